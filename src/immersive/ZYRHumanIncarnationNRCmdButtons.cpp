// The incarnation's primary-hand buttons, posture capture and recording, finger grab and teleport. The incarnation
// itself calls these at the points where they belong; until they are built they offer nothing.
#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "human/collision/Collision.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"

void ZYRHumanIncarnationNRCmd::_AddPrimaryButtons() {}
void ZYRHumanIncarnationNRCmd::_RemovePrimaryButtons() {}
void ZYRHumanIncarnationNRCmd::_AddTeleportButton() {}
void ZYRHumanIncarnationNRCmd::_RemoveTeleportButton() {}
void ZYRHumanIncarnationNRCmd::_StopCountdownInHeadSet() {}
void ZYRHumanIncarnationNRCmd::_ShowCaptureFlash(bool) {}
void ZYRHumanIncarnationNRCmd::_CreateTriggerGestureRecognizers() {}
void ZYRHumanIncarnationNRCmd::_InitAutomaticGrabTool() {}
void ZYRHumanIncarnationNRCmd::_DestroyGrabListeners() {}
void ZYRHumanIncarnationNRCmd::_CaptureFrame() {}
void ZYRHumanIncarnationNRCmd::_TeleportFrame() {}
void ZYRHumanIncarnationNRCmd::_StopRecording() {
    _recordingStarted = false;
    _recordingRequested = false;
}
void ZYRHumanIncarnationNRCmd::_StopTeleport() {
    _teleportActive = false;
}

bool ZYRHumanIncarnationNRCmd::_GrabFrame() {
    return true;
}
