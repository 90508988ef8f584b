/*
 * Runs two check buttons that a style template supplies, looking them up by name at each use.
 * Clicks reach the handlers registered at the end and go on to the parent as events. The symmetry
 * button has two modes, kept in _skeletonDriven: UpdateSymmetryFromSkeleton enters the one in
 * which a click flips the human's own flag, and LeaveSkeletonMode ends it. While in that mode, a
 * subscription to the skeleton command re-evaluates whether the button may be used, and
 * _savedSymmetry holds the flag to put back after a forced change.
 */
#include "skeleton/ZYRVidCtlHumanFooterSection.h"

#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "human/skeleton/Joint.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "widgets/Buttons.h"

namespace {

using Joints = std::vector<ZYRRTHumanSkeletonJoint*>;

// A joint whose auxID is not -1 is left out even when it has a symmetric joint.
bool HasOrdinaryTwin(const ZYRRTHumanSkeletonJoint* joint) {
    return joint->GetSymetricJoint() && joint->auxID == -1;
}

// The link is read from the side of the others: the joint counts when one of them names it as its
// symmetric joint. Its own link is not consulted.
bool IsTwinOfAny(const ZYRRTHumanSkeletonJoint* joint, const Joints& others) {
    return std::ranges::any_of(others, [joint](const auto* other) { return other->GetSymetricJoint() == joint; });
}

}  // namespace

// An empty text leaves what the widget already has, so a caller can set some of the four texts and
// keep the rest. The widget is handed back for use in the same expression.
ZYRVidCtlButton* HanUIServices::initWidgetLabelTooltip(ZYRVidCtlButton* widget, const ZYRUnicodeString& label,
                                                       const ZYRUnicodeString& tooltip,
                                                       const ZYRUnicodeString& shortHelp,
                                                       const ZYRUnicodeString& longHelp) {
    HAN_REQUIRE(widget, nullptr);
    if (!label.empty()) widget->SetLabel(label);
    if (!tooltip.empty()) widget->SetTooltip(tooltip);
    if (!shortHelp.empty()) widget->SetTooltipShortHelp(shortHelp);
    if (!longHelp.empty()) widget->SetTooltipLongHelp(longHelp);
    return widget;
}

ZYRVidCtlHumanFooterSection::ZYRVidCtlHumanFooterSection(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
    SetCustomStyle("ZYRVidCtlHumanFooterSection.sypstyle");
}

// Puts this class in front of the base chain: level 0 or less is its own name, level 1 is level 0
// of ZYRVidWidget, and so on. The qualified call goes straight to ZYRVidWidget, past an override
// in a class between the two.
ZYRString ZYRVidCtlHumanFooterSection::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

void ZYRVidCtlHumanFooterSection::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    for (const std::string part : {"SymmetryBtn", "AttachCamBtn"}) {
        const auto text = [&](const char* role) {
            // The key is the button's name followed by the role, for example "SymmetryBtn" and
            // ".Label" give "SymmetryBtn.Label". Renaming a button therefore means renaming its
            // catalogue entries too.
            return ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", part + role, {}, "");
        };
        HanUIServices::initWidgetLabelTooltip(RetrieveSypNamedObject<ZYRVidCtlButton>(part), text(".Label"),
                                              text(".TooltipTitle"), text(".TooltipShortHelp"),
                                              text(".TooltipLongHelp"));
    }
}

ZYRStatusChange ZYRVidCtlHumanFooterSection::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    // The camera command can start or stop while the panel is inactive, so its state is read
    // afresh from the header here. Without a header the button shows released.
    SetAttachCameraState(CameraToggle() && CameraToggle()->GetCmdState() == CheckState::Pressed);
    return status;
}

ZYRStatusChange ZYRVidCtlHumanFooterSection::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    // The short circuit keeps an inactive panel from touching the mode. LeaveSkeletonMode returns
    // true on every path, so it stands here as a step that must come before the base class
    // deactivates.
    if (!IsActivated() || !LeaveSkeletonMode()) return ZYRStatusChange::NothingToDo;
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

ZYRVidCtlButton* ZYRVidCtlHumanFooterSection::SymmetryButton() const {
    return RetrieveSypNamedObject<ZYRVidCtlButton>("SymmetryBtn");
}

void ZYRVidCtlHumanFooterSection::SetSymmetryState(bool on) {
    ZYRVidCtlButton* pSymmetryBtn = SymmetryButton();
    HAN_REQUIRE(pSymmetryBtn);
    pSymmetryBtn->SetCheckState(on);
}

void ZYRVidCtlHumanFooterSection::SetAttachCameraState(bool on) {
    auto* pAttachCamBtn = RetrieveSypNamedObject<ZYRVidCtlButton>("AttachCamBtn");
    HAN_REQUIRE(pAttachCamBtn);
    pAttachCamBtn->SetCheckState(on);
}

void ZYRVidCtlHumanFooterSection::UpdateSymmetryFromSkeleton() {
    HumanData* human = _humanData;
    HAN_REQUIRE(human);
    // Saved before GuardConnectedBones runs, which reads this value and may then clear the human's
    // flag.
    _savedSymmetry = human->symmetry;
    _selectionChanged.Reset();
    _skeletonManipCmd = ZYRHumanSkeleton3DManipCmd::Of(human);

    // With this switch set the button is never disabled for held bones: there is no subscription
    // and no first check.
    if (!IsSwitchSet("Human_EnableSymmetryCnx")) {
        ZYRVidCtlButton* pSymmetryBtn = SymmetryButton();
        HAN_REQUIRE(pSymmetryBtn);
        _selectionChanged =
            Subscribe(_skeletonManipCmd, ZYRCSOChangeNotification::ClassName(), this, &Self::OnSelectionChanged);
        GuardConnectedBones(*pSymmetryBtn);
    }
    // Reads the flag again instead of using _savedSymmetry, because GuardConnectedBones may just
    // have turned it off.
    SetSymmetryState(human->symmetry);
    _skeletonDriven = true;
}

// Sets the button's state on entering the mode, by a coarser test than OnSelectionChanged: a
// connection together with any selected bone disables it. If symmetry was on it is also forced
// off; if it was off there is nothing to force.
void ZYRVidCtlHumanFooterSection::GuardConnectedBones(ZYRVidCtlButton& button) {
    Joints held;
    const bool blocked = HanPLMServices::MultiConnectionExists(_humanData, held) &&
                         !HanPLMServices::GetBonesFromCSO(_humanData, true).empty();
    button.SetEnableFlag(!blocked);
    if (blocked && _savedSymmetry) ImposeSymmetry(false);
}

void ZYRVidCtlHumanFooterSection::OnSelectionChanged() {
    ZYRVidCtlButton* pSymmetryBtn = SymmetryButton();
    HumanData* human = _humanData;
    HAN_REQUIRE(pSymmetryBtn);
    HAN_REQUIRE(human);
    const bool checked = pSymmetryBtn->GetCheckState();

    Joints held;
    if (!HanPLMServices::MultiConnectionExists(human, held)) {
        // An enabled button was not blocked, so there is nothing to undo. A blocked one gets the
        // saved choice back: saved on and now unchecked, for example, turns symmetry on again and
        // tells the parent.
        if (pSymmetryBtn->GetEnableFlag()) return;
        pSymmetryBtn->SetEnableFlag(true);
        if (_savedSymmetry != checked) ImposeSymmetry(_savedSymmetry);
        return;
    }

    const Joints selected = HanPLMServices::GetBonesFromCSO(human, true);
    // With L selected, R its symmetric joint and an auxID of -1, a held R makes both tests true
    // and a checked button is disabled. If just L itself is held, the second test fails and the
    // button stays enabled. An unchecked button stays enabled in either case.
    const bool reachesHeldBone = std::ranges::any_of(selected, HasOrdinaryTwin) &&
                                 std::ranges::any_of(held, [&](auto* bone) { return IsTwinOfAny(bone, selected); });
    pSymmetryBtn->SetEnableFlag(!(checked && reachesHeldBone));
}

// Uses _humanData without a check, so callers must have made sure of it. Flag and button change
// before the event, so a parent that handles it finds the new state.
void ZYRVidCtlHumanFooterSection::ImposeSymmetry(bool on) {
    _humanData->symmetry = on;
    SetSymmetryState(on);
    Raise(ToggleSymmetry());
}

void ZYRVidCtlHumanFooterSection::UpdateSymmetryFromStarter() {
    HumanData* human = _humanData;
    HAN_REQUIRE(human);
    // Must come before the starter's value is shown, since leaving the mode can itself set the
    // check state.
    if (_skeletonDriven) LeaveSkeletonMode();
    bool on = false;
    // A failed query shows as off. The right operand is evaluated after the call, so it sees the
    // value the call wrote.
    SetSymmetryState(SUCCEEDED(HanUIServices::IsSymmetryActivated(human->inst_provider, on)) && on);
}

bool ZYRVidCtlHumanFooterSection::LeaveSkeletonMode() {
    // A disabled button marks a block that is still in force, and the saved flag is then put back.
    // With an enabled button the human keeps the flag as it stands, including what the user chose
    // meanwhile.
    if (ZYRVidCtlButton* button = SymmetryButton(); button && !button->GetEnableFlag()) {
        button->SetEnableFlag(true);
        HumanData* human = _humanData;
        // The exchange writes the saved flag and returns the former one. With false on the human
        // and true saved, it writes true, finds a difference and checks the button; equal values
        // leave the button alone. No event is raised.
        if (human && std::exchange(human->symmetry, _savedSymmetry) != _savedSymmetry)
            button->SetCheckState(_savedSymmetry);
    }
    _selectionChanged.Reset();
    _skeletonManipCmd.Reset();
    _skeletonDriven = false;
    return true;
}

void ZYRVidCtlHumanFooterSection::OnToggleSymmetry() {
    HumanData* human = _humanData;
    // The skeleton command that the footer follows may end before the panel does, and its human with it: the
    // symmetry is then the panel's again.
    if (_skeletonDriven && !(human && _skeletonManipCmd)) LeaveSkeletonMode();
    if (_skeletonDriven) {
        // The check above guarantees both the human and the command here. The flag flips before
        // the refresh and the event, so command and parent alike find the new value.
        human->symmetry = !human->symmetry;
        _skeletonManipCmd->RefreshCSOWithSymmetry();
    }
    Raise(ToggleSymmetry());
}

void ZYRVidCtlHumanFooterSection::OnToggleAttachCam() {
    Raise(ToggleAttachCam());
}

ZYR_INTROSPECT(ZYRVidCtlHumanFooterSection) {
    meta.Tag("zk-human-footer-section", "zkuiHuman");
    meta.Handler("OnToggleSymmetry", &Self::OnToggleSymmetry);
    meta.Handler("OnToggleAttachCam", &Self::OnToggleAttachCam);
}

// A header of that name which is not a check header counts as none, because the callers rely on
// its pressed state or on its toggling.
ZYRCommandHeader* CameraToggle() {
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanCameraAttachmentCmdChkHdr");
    return header && header->IsCheckHeader() ? header : nullptr;
}

// The same call serves for on and off, as a check header flips with each start. Without the header
// nothing happens.
void ToggleCameraAttachment(const HanCommandContext& parent) {
    if (const ZYRCommandHeader* header = CameraToggle()) {
        ZYRAfrStartCommand(header->GetName(), {{"ErgoHumanOccurrence", parent.GetHumanOccurrence()},
                                               {"ZYRHumanMovable", parent.GetHumanMovable()}});
    }
}
