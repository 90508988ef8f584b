#include "immersive/ZYRHumanIncarnationNRCmd.h"

#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "core/Dictionary.h"
#include "human/collision/Collision.h"
#include "immersive/ZYRHumanIVIncarnationInit.h"

namespace {

/// The one incarnation that runs; the skill set starts at most one.
WeakRef<ZYRHumanIncarnationNRCmd>& Running() {
    static WeakRef<ZYRHumanIncarnationNRCmd> running;
    return running;
}

}  // namespace

ZYRHumanIncarnationNRCmd::ZYRHumanIncarnationNRCmd() : ZYRIVBaseCmd("ZYRHumanIncarnationNRCmd", 0) {
    Running() = this;
    RequestStatusChange(ZYRCommandMessage::ActivateShared);
    _EnterSelectionStep();
}

ZYRHumanIncarnationNRCmd::~ZYRHumanIncarnationNRCmd() {
    _ReleaseAll();
}

ZYRHumanIncarnationNRCmd* ZYRHumanIncarnationNRCmd::GetRunning() {
    return Running().Get();
}

ZYRStatusChange ZYRHumanIncarnationNRCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    _StopIncarnation();
    return ZYRIVBaseCmd::Cancel(from, notification);
}

ZYRString ZYRHumanIncarnationNRCmd::GetResourceFilename(int index) const {
    return index <= 0 ? ZYRString("ZYRHumanIncarnationNRCmd") : ZYRString();
}

void ZYRHumanIncarnationNRCmd::BuildGraph() {
    GetInitialState("InitialState");
}

void ZYRHumanIncarnationNRCmd::_EnterSelectionStep() {
    CreateMoveGestureRecognizerCB();
    CreateButtonGestureRecognizerCB();
    _step = Select;
}

void ZYRHumanIncarnationNRCmd::MoveCB() {}
void ZYRHumanIncarnationNRCmd::ButtonOnPress() {}
void ZYRHumanIncarnationNRCmd::AnalogBeganCB() {}
void ZYRHumanIncarnationNRCmd::AnalogEndedCB() {}
void ZYRHumanIncarnationNRCmd::SecAnalogBeganCB() {}
void ZYRHumanIncarnationNRCmd::SecAnalogEndedCB() {}
void ZYRHumanIncarnationNRCmd::OnPanelSettingsChanged(const json::JSON&) {}
void ZYRHumanIncarnationNRCmd::_StopIncarnation() {}
void ZYRHumanIncarnationNRCmd::_ReleaseAll() {
    _init.reset();
    _pBehaviorVive.Reset();
}

ZYR_REGISTER(ZYRHumanIncarnationNRCmd);
ZYR_REGISTER_IMPLEMENTATION(ZYRHumanIncarnationNRCmd, ZYRHumanIncarnationPanelClient);
