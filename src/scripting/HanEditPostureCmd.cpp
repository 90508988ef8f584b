/*
 * Lets a script drive the posing of a human. The constructor builds a hidden-from-script posing
 * section, loads the presets and then the command's script, which calls back through the methods
 * registered at the end. Queries answer with JSON text, while most actions look up the section
 * again and forward to it, as it may be gone. Widgets are named by the ids under which the widget
 * manager knows them.
 */
#include "scripting/HanEditPostureCmd.h"

#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "panels/ZYRVidCtlHumanTabbedListView.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "posing/panel/ZYRHumanPosturesVidCtl.h"
#include "script/Json.h"
#include "script/MethodTable.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "widgets/Containers.h"

HanEditPostureCmd::HanEditPostureCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanCmdTemplate(father, name, true) {
    HumanData* human = GetHumanData();
    // Without a valid human the constructor stops here: there is no section and no script, and the
    // methods have to cope with that.
    if (!human || !human->valid || IsEnding()) return;
    auto* section = new ZYRHumanPosingSectionCtl(this, "PosturesSrcVidCtl");
    _pPosturesSrcVidCtl = section;
    section->SetHuman(GetHumanOccurrence(), human, nullptr);
    section->Activate(nullptr, nullptr);
    // Checked only after the section has its human and is active. If the panel is missing, the
    // script is not loaded.
    HAN_REQUIRE(section->GetPosturesVidCtl());
    // Has to come before the script is loaded, so that the presets are there when it asks for
    // them.
    _scan_init_datamodel();
    loadCustomCmdJS("HanEditPostureCmd", "HanEditPostureCmd", true);
    Activate(nullptr, nullptr);
}

HanEditPostureCmd::HanEditPostureCmd() : HanEditPostureCmd(nullptr, ZYRString(ClassName())) {}

HanEditPostureCmd::~HanEditPostureCmd() {
    RequestDelayedDestruction();
}

void HanEditPostureCmd::OnEnd() {
    ZYRHumanCmdTemplate::OnEnd();
    // The pointer is cleared right after the request, so a late call from the script finds no
    // section instead of one that is about to go.
    if (ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get()) section->RequestDelayedDestruction();
    _pPosturesSrcVidCtl = nullptr;
}

HRESULT HanEditPostureCmd::_scan_init_datamodel() {
    HumanData* human = GetHumanData();
    HAN_REQUIRE(human && human->human, E_FAIL);
    const std::string& skeletonID = human->human->GetSkeletonID();
    HAN_REQUIRE(!skeletonID.empty(), E_UNEXPECTED);
    // The presets depend on both the skeleton and the sex of the human. They are read once and
    // kept, so GetPosturePresets() does not load anything.
    _presets = ZYRHumanUIRscServices::LoadPosturePresets(skeletonID.c_str(), human->skeleton->female);
    HAN_ASSERT(_presets.valid);
    return S_OK;
}

std::string HanEditPostureCmd::GetPosturePresets() {
    HAN_TRACE("GetPosturePresets");
    json::JSON root;
    for (std::size_t i = 0; i < _presets.groups.size(); ++i) {
        const PosturePresetGroup& group = _presets.groups[i];
        json::JSON& entry = root["groups"][i];
        // The script gets the bare number of the enumerator, so reordering that enum changes what
        // it reads.
        entry["type"] = static_cast<int>(group.type);
        entry["name"] = std::string(group.name);
        entry["nls"] = std::string(group.label);
    }
    for (const PosturePreset& posture : _presets.postures) {
        // A posture names its group by index, which is why the loop above writes each group at its
        // own index. One with group 1 lands in the "postures" of the second entry; a group without
        // postures has no such key.
        root["groups"][static_cast<std::size_t>(posture.group)]["postures"].append(
            json::JSON{"n", std::string(posture.name), "i", std::string(posture.icon)});
    }
    return root.dump(1, "  ");
}

std::string HanEditPostureCmd::GetHumanEditionState() {
    HAN_TRACE("GetHumanEditionState");
    HumanData* human = GetHumanData();
    json::JSON state;
    // Without a human the answer is false rather than an error.
    state["symmetry"] = human && human->symmetry;
    return state.dump(1, "  ");
}

int HanEditPostureCmd::SetSymmetry(int on) {
    HAN_TRACE("SetSymmetry");
    HumanData* human = GetHumanData();
    HAN_REQUIRE(human && GetSkeletonCmd(), E_FAIL);
    // Any value but 0 switches it on. The flag is set before the two calls below, so that both
    // work with the new state.
    human->symmetry = on != 0;
    GetSkeletonCmd()->RefreshCSOWithSymmetry();
    if (ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get())
        section->SymmetryChangedAction(human->symmetry, true);
    return 0;
}

int HanEditPostureCmd::FillPostures(int id, bool body) {
    ZYRHumanWidgetManager* manager = GetWidgetManager();
    HAN_REQUIRE(manager, -1);
    auto* list = manager->GetWidget<ZYRVidCtlHumanTabbedListView>(id);
    HumanData* human = GetHumanData();
    ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get();
    // The script gets a negative number for a failure, here as for the missing manager above, and
    // 0 for success.
    HAN_REQUIRE(human && human->valid && human->skeleton && list && section, E_FAIL);
    ZYRHumanPosturesVidCtl* postures = section->GetPosturesVidCtl();
    HAN_REQUIRE(postures, E_FAIL);
    list->SetCustomStyle("ZYRVidCtlHumanTabbedListView.sypstyle", "Default");
    // Whether the list got any content is not passed on: a human without presets also gives 0.
    if (body) {
        postures->_FillBodyListView(list);
    } else {
        postures->_FillHandListView(list);
    }
    return 0;
}

int HanEditPostureCmd::FillBodyPostures(int id) {
    HAN_TRACE("FillBodyPostures");
    return FillPostures(id, true);
}

int HanEditPostureCmd::FillHandPostures(int id) {
    HAN_TRACE("FillHandPostures");
    return FillPostures(id, false);
}

int HanEditPostureCmd::AddMotionRootWidget(int id) {
    HAN_TRACE("AddMotionRootWidget");
    ZYRHumanWidgetManager* manager = GetWidgetManager();
    HAN_REQUIRE(manager, -1);
    auto* expander = manager->GetWidget<ZYRVidCtlExpander>(id);
    HumanData* human = GetHumanData();
    ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get();
    HAN_REQUIRE(human && human->valid && human->skeleton && expander && section, E_FAIL);
    section->_HUE_AddMotionRootWidget(expander);
    return 0;
}

int HanEditPostureCmd::OnBodySelectorClicked() {
    HAN_TRACE("OnBodySelectorClicked");
    // Without a section the click is ignored and still answers 0, unlike the actions that go
    // through Pose().
    if (ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get()) section->_OnBodySelectorClicked();
    return 0;
}

int HanEditPostureCmd::OnLeftHandSelectorClicked() {
    HAN_TRACE("OnLeftHandSelectorClicked");
    HumanData* human = GetHumanData();
    if (ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get()) {
        // With symmetry on, the left selector stands for both hands.
        if (human && human->symmetry) {
            section->_OnBothHandsSelectorClicked();
        } else {
            section->_OnLeftHandSelectorClicked();
        }
    }
    return 0;
}

int HanEditPostureCmd::OnRightHandSelectorClicked() {
    HAN_TRACE("OnRightHandSelectorClicked");
    if (ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get()) section->_OnRightHandSelectorClicked();
    return 0;
}

// Shared by the buttons that need nothing but a human and a section. The action is a pointer to a
// section method without arguments or result, so its outcome is unknown here: 0 says only that it
// was called.
int HanEditPostureCmd::Pose(void (ZYRHumanPosingSectionCtl::*action)()) {
    ZYRHumanPosingSectionCtl* section = _pPosturesSrcVidCtl.Get();
    HAN_REQUIRE(GetHumanData() && section, E_FAIL);
    (section->*action)();
    return 0;
}

int HanEditPostureCmd::OnMirrorClicked() {
    HAN_TRACE("OnMirrorClicked");
    return Pose(&ZYRHumanPosingSectionCtl::_OnMirrorClicked);
}

int HanEditPostureCmd::OnSetTPoseClicked() {
    HAN_TRACE("OnSetTPoseClicked");
    return Pose(&ZYRHumanPosingSectionCtl::_OnSetTPose);
}

int HanEditPostureCmd::OnSwitchClicked() {
    HAN_TRACE("OnSwitchClicked");
    return Pose(&ZYRHumanPosingSectionCtl::_OnSwitchClicked);
}

int HanEditPostureCmd::OnToggleAttachCam() {
    HAN_TRACE("OnToggleAttachCam");
    return 0;
}

// The strings are the names that the script calls, so they have to stay in step with it even when
// a C++ method is renamed. FillPostures() and Pose() are left out, as they only serve the methods
// listed here.
ES_CLASS(HanEditPostureCmd, "ZYRHumanCmdTemplate") {
    es.Method("GetPosturePresets", &Self::GetPosturePresets);
    es.Method("GetHumanEditionState", &Self::GetHumanEditionState);
    es.Method("SetSymmetry", &Self::SetSymmetry);
    es.Method("FillBodyPostures", &Self::FillBodyPostures);
    es.Method("FillHandPostures", &Self::FillHandPostures);
    es.Method("AddMotionRootWidget", &Self::AddMotionRootWidget);
    es.Method("OnBodySelectorClicked", &Self::OnBodySelectorClicked);
    es.Method("OnLeftHandSelectorClicked", &Self::OnLeftHandSelectorClicked);
    es.Method("OnRightHandSelectorClicked", &Self::OnRightHandSelectorClicked);
    es.Method("OnMirrorClicked", &Self::OnMirrorClicked);
    es.Method("OnSetTPoseClicked", &Self::OnSetTPoseClicked);
    es.Method("OnSwitchClicked", &Self::OnSwitchClicked);
    es.Method("OnToggleAttachCam", &Self::OnToggleAttachCam);
}

ZYR_REGISTER(HanEditPostureCmd);
