// The command behind the creation toggle. It turns the validated template into a new human under the active product,
// which the user then places; or, when a human is in work, into that human's new body, in the pose that it had.
#include "PrivateInterfaces/HanDlgServices.h"
#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Environment.h"
#include "edition/ZYRHumanCreationBaseCmd.h"
#include "edition/ZYRHumanGlobalEditionPanelCmd.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "framework/ZYRHumanMoveOnCreateCmd.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"

namespace {

/// Null when there is no editor, or its UI-active object is no product.
Ref<ZYRIPLMNavOccurrence> ActiveProduct() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    const ZYRPathElement* path = editor ? editor->GetUIActiveObject() : nullptr;
    return path ? Query<ZYRIPLMNavOccurrence>(path->GetLeaf()) : nullptr;
}

/// Opens the edition panel, unless it is open.
class HumanEditionCallBack : public ZYRVivoSchedulerTask {
public:
    int Execute() override {
        ZYRCommandHeader* header = ZYRHumanGlobalEditionPanelCmd::GetOpeningHeader();
        // The state is checked when the task runs and not when it is queued, so a panel opened in
        // between is not started again.
        if (header && header->GetCmdState() == CheckState::Released) header->StartCommand();
        return 0;
    }
};

void ReframeOnIdle() {
    ZYRAfrStartCommand("Reframe");
    // The reframing is done in any case; the edition panel follows only in the human application,
    // with no switch against it, no recording, and a human as the active object.
    if (!HanPLMServices::IsInHumanApp() || IsSwitchSet("ZYRHumanDisableStartupEditionPanel")) return;
    const Ref<ZYRIPLMNavOccurrence> active = ActiveProduct();
    if (!HanRTServices::IsRecord() && active && HanPLMServices::IsErgoHumanRef(active->GetReference())) {
        ZYRRTHumanGlobal::GetHumanGlobal().GetScheduler().AddTask(MakeRef<HumanEditionCallBack>());
    }
}

}  // namespace

// Works in one of two ways, told apart by whether a human is carried. Initialize takes the human
// in work, if there is one, and a validation then refills it. Otherwise the active product is
// checked, and a validation adds a human there and starts its placement. During the placement the
// gallery's window is closed, but this command lives on to follow the move and to select the human
// at its end.
class ZYRHumanCreationCmd : public ZYRHumanCreationBaseCmd {
    ZYR_COMPONENT(ZYRHumanCreationCmd, ZYRHumanCreationBaseCmd);

    ZYRHumanCreationCmd() : ZYRHumanCreationBaseCmd(nullptr, "ZYRHumanCreationCmdHdr") {
        SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-t-Human.htm");
    }

    HRESULT Initialize() override;
    HRESULT CreateHuman(const HumanTemplate& tmpl) override;
    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;

private:
    void OnEnd() override;
    HRESULT TakeHumanInWork(ZYRIPLMNavOccurrence& occurrence);
    HRESULT CheckActiveProduct();
    HRESULT Refuse(const std::string& error);
    HRESULT CreateNewHuman(const HumanTemplate& tmpl);
    HRESULT RefillHuman(const HumanTemplate& tmpl);
    void StartPlacement();
    void OnPlacementEnded();

    // Weak: the placement is a command of its own, ended through EndCommand, and may be gone
    // before this one.
    WeakRef<ZYRHumanMoveOnCreateCmd> _placement;
    Subscriptions _subscriptions;
};

HRESULT ZYRHumanCreationCmd::Initialize() {
    ZYRHumanCreationBaseCmd::Initialize();
    ZYRIPLMNavOccurrence* inWork = HanPLMServices::GetCurrentErgoHuman();
    // A human in work decides the way, whatever the active product is. Both checks tell the user
    // why they refuse.
    HRESULT result = inWork ? TakeHumanInWork(*inWork) : CheckActiveProduct();

    if (SUCCEEDED(result) && IsFastLaunchRequested()) {
        RegisterCommand(Registration::Exclusive);
        result = FastLaunch();
    } else if (SUCCEEDED(result) && !GetMainWindow() && SUCCEEDED(CreateMainPanel(OnClose::EndCommand))) {
        RegisterCommand(Registration::Exclusive);
        RequestStatusChange(ZYRCommandMessage::ActivateShared);
        return S_OK;
    } else {
        // Reached after a refused check, when a window exists already, or when the panel could not
        // be made.
        result = E_FAIL;
    }
    RequestDelayedDestruction();
    return result;
}

HRESULT ZYRHumanCreationCmd::TakeHumanInWork(ZYRIPLMNavOccurrence& occurrence) {
    SetHuman(&occurrence, nullptr);
    // There must be something to build into: the human is itself a reference, or has one.
    if (!_humanData || !(_humanData->is_reference || _humanData->dataRef)) return Refuse("ErrorMsg.NoRep");
    // A human that is still empty is filled without a question; only one with a body counts as
    // overwritten.
    SetOverwriteMode(_humanData->valid);
    // Once the human's data goes, the gallery has nothing left to fill, so the command ends with
    // it.
    _subscriptions += Subscribe(HanPLMServices::GetHumanRootFromHumanInstance(_humanData->inst_provider),
                                ZYRHumanDataContainerRemoving::ClassName(), [this] { RequestDelayedDestruction(); });
    return S_OK;
}

HRESULT ZYRHumanCreationCmd::CheckActiveProduct() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    HAN_REQUIRE(editor, E_FAIL);
    const Ref<ZYRIPLMNavOccurrence> product = ActiveProduct();
    // A human can only be added below a product that takes children, so no product and a terminal
    // one are both refused. The switch lifts this check, and creation may then go on without a
    // father.
    const bool isAssembly = product && !product->GetReference()->IsTerminal();
    return isAssembly || IsSwitchSet("Human_PrdNoCkeck") ? S_OK : Refuse("ErrorMsg.NotPrd");
}

HRESULT ZYRHumanCreationCmd::Refuse(const std::string& error) {
    // One key serves both texts: "ErrorMsg.NotPrd" gives "ErrorMsg.NotPrd.Title" and
    // "ErrorMsg.NotPrd.Message".
    HanDlgServices::showPopupError(Text(error + ".Title"), Text(error + ".Message"));
    return E_FAIL;
}

HRESULT ZYRHumanCreationCmd::CreateHuman(const HumanTemplate& tmpl) {
    if (!DisplayOverwriteConfirmationPopup()) {
        RequestDelayedDestruction();
        // The user said no, which is not an error: S_FALSE passes the FAILED test in
        // ValidationButtonClicked, so the gallery closes instead of waiting for another choice.
        return S_FALSE;
    }
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame()) frame->SetBusyCursor();
    // The carried human picks the way, which is why a failed creation must let go of its human
    // again.
    return _humanData ? RefillHuman(tmpl) : CreateNewHuman(tmpl);
}

HRESULT ZYRHumanCreationCmd::CreateNewHuman(const HumanTemplate& tmpl) {
    // The user may have activated another object since the gallery opened.
    if (FAILED(CheckActiveProduct())) return E_FAIL;

    // Opened before the human is made, so that one undo takes back the human, its place under the
    // father and its body.
    AddUndoTransaction();
    HumanData* human = HanPLMFactory::InstanciateHuman();
    const Ref<ZYRIPLMNavOccurrence> father = ActiveProduct();
    // Without a father the human is carried with no occurrence, and is not placed later on. If no
    // human could be made, none is carried, and the base CreateHuman reports that and fails.
    SetHuman(human && father ? father->AddProduct(human->dataRef) : nullptr, human);

    if (FAILED(ZYRHumanCreationBaseCmd::CreateHuman(tmpl))) {
        // The base withdraws the step when the template is at fault, but not when the human itself
        // is refused. This covers both, and does nothing if the step has gone.
        RemoveUndoTransaction();
        // Otherwise the next validation would find a carried human and try to refill it.
        SetHuman(nullptr, nullptr);
        return E_FAIL;
    }
    if (_humanOccurrence && !IsSwitchSet("Human_NoDropAfterCreate")) {
        StartPlacement();
    } else {
        // Detached, because the command may end before the idle moment comes; the function uses
        // nothing of the command.
        ZYRApplication::OnIdle(ReframeOnIdle).Detach();
    }
    return S_OK;
}

HRESULT ZYRHumanCreationCmd::RefillHuman(const HumanTemplate& tmpl) {
    const HumanData* human = _humanData;
    // The pose is copied out before the build, which replaces the skeleton that holds it. A human
    // without a valid body has no pose to keep.
    const bool retarget = human->valid && human->skeleton;
    const std::string formerSkeleton = retarget ? human->skeleton->GetID() : "";
    const std::vector<double> formerAngles =
        retarget ? human->skeleton->GetJointsLEulerAngles() : std::vector<double>();

    if (const HRESULT built = ZYRHumanCreationBaseCmd::CreateHuman(tmpl); FAILED(built)) return built;

    if (!retarget) {
        ZYRApplication::OnIdle(ReframeOnIdle).Detach();
    } else if (human->editable && human->skeleton) {
        // The skeleton is now the new one. The former angles are told apart by the former
        // skeleton's ID, since the two may differ in their joints.
        HanRetargetingServices::DoRetargeting(formerSkeleton, human->skeleton, formerAngles);
        HAN_REQUIRE(human->human, E_FAIL);
        // Comes after the pose is set, so that the skin is shown in it.
        human->human->UpdateSkinningVisu();
    }
    return S_OK;
}

void ZYRHumanCreationCmd::StartPlacement() {
    _placement = new ZYRHumanMoveOnCreateCmd(this, _humanOccurrence);
    // If the placement cannot start, the human stays where it was created, and the validation ends
    // the command in the usual way.
    if (FAILED(_placement->Initialize())) return EndCommand(_placement);

    // Set while CreateHuman is still running: ValidationButtonClicked reads it right afterwards
    // and then closes only the window.
    _destroyOnValidation = false;
    SetPromptMessage(Text("StatusBar.Place.Message"));
    _subscriptions +=
        Subscribe(_placement, ZYRHumanOccMoveEndedNotification::ClassName(), this, &Self::OnPlacementEnded);
    // After an undo the moves would belong to no step, and the next one takes the human away.
    _subscriptions +=
        ZYROmbUndoRedoObserverServices::ObserverSubscription([this](auto) { RequestDelayedDestruction(); });
}

void ZYRHumanCreationCmd::OnPlacementEnded() {
    // Dropped first, so that ending the placement cannot call back into this method, nor an undo
    // from here on request the end.
    _subscriptions.Reset();
    EndCommand(_placement);
    if (GetEditor()) {
        const Ref<ZYRPathElement> path = HanPLMServices::GetPathElement(_humanOccurrence);
        // Both sets are emptied before they are filled, which leaves the new human as the only
        // element in each.
        GetEditorCSO()->Empty();
        GetEditorHSO()->Empty();
        GetEditorCSO()->AddElement(path);
        GetEditorHSO()->AddElement(path);
    }
    RequestDelayedDestruction();
}

ZYRStatusChange ZYRHumanCreationCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // The placement is cancelled with nobody listening, or its end could pass for a finished move
    // and select the human. It goes before the base class, which withdraws the undo step and with
    // it the human being moved.
    _subscriptions.Reset();
    if (_placement) _placement->Cancel(from, notification);
    return ZYRHumanCreationBaseCmd::Cancel(from, notification);
}

void ZYRHumanCreationCmd::OnEnd() {
    _subscriptions.Reset();
    // A placement still under way must not outlive the command that follows it, however that
    // command comes to end.
    EndCommand(_placement);
    ZYRHumanCreationBaseCmd::OnEnd();
}

ZYR_REGISTER(ZYRHumanCreationCmd);
