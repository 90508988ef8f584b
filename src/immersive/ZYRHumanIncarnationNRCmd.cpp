/*
 * Drives one incarnation from choosing a human to giving it back, with _step deciding what a press
 * of the trigger means. MoveCB fills _preselectedHuman from the controller ray; a press takes that
 * human, saves its pose and connects it, and the behaviour this yields is what later calls of
 * MoveCB drive. Without body tracking the first press completes the change, otherwise a second one
 * aligns the views. Cancel runs the way back, and its order matters: the reason is read, then the
 * pose and the panel are restored, and only then are the references dropped that those steps use.
 */
#include "immersive/ZYRHumanIncarnationNRCmd.h"

#include "immersive/VRRoutines.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "frame/Editor.h"
#include "framework/HanCommandContext.h"
#include "headset/HeadsetWindow.h"
#include "headset/Picking.h"
#include "human/collision/Collision.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "immersive/ZYRHumanIVIncarnationInit.h"
#include "model/Selection.h"
#include "scene/ZYRViewer.h"

namespace {

// Read once at load.
const bool kTeleport = IsSwitchSet("PROTO_INCARNATION_TELEPORT");
// Without this switch the panel's InitHumanToVRViewpoint setting has no effect in
// _SynchronisePress, and InitializeVRViewToHuman runs.
const bool kInitOption = IsSwitchSet("PROTO_INIT_OPTION");
// Selects which of two resets of the interaction context the connection uses.
const bool kRoomFront = IsSwitchSet("USE_VRROOM_FRONT");

/// The one incarnation that runs; the skill set starts at most one.
WeakRef<ZYRHumanIncarnationNRCmd>& Running() {
    static WeakRef<ZYRHumanIncarnationNRCmd> running;
    return running;
}

// Null while no editor is current. The presses assert on that and stop, whereas _StopIncarnation
// just skips the highlight, since an end must go through in any case.
ZYRHSO* HighlightedSet() {
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    return editor ? editor->GetHSO() : nullptr;
}

}  // namespace

ZYRHumanIncarnationNRCmd::ZYRHumanIncarnationNRCmd() : ZYRIVBaseCmd("ZYRHumanIncarnationNRCmd", 0) {
    Running() = this;
    RequestStatusChange(ZYRCommandMessage::ActivateShared);
    _EnterSelectionStep();
}

// Drops references and the guidance only. Giving back the pose, the buttons and the interaction
// context is the work of _StopIncarnation, which Cancel calls.
ZYRHumanIncarnationNRCmd::~ZYRHumanIncarnationNRCmd() {
    // A destruction without Cancel leaves the panel without a reference: it holds this command weakly.
    _ReleaseAll();
}

ZYRHumanIncarnationNRCmd* ZYRHumanIncarnationNRCmd::GetRunning() {
    return Running().Get();
}

// The first cause that holds wins, so the order of the tests is part of the result: with the
// headset unplugged and the session ended too, the message is Unplugged. Null, for no human taken,
// is what keeps Cancel silent.
const char* ZYRHumanIncarnationNRCmd::_EndReason() const {
    if (!_human) return nullptr;
    // Undone past its creation or deleted, the human has left the product that held it.
    if (!_human->valid || !_human->human || (_ergoHumanOccurrence && !_ergoHumanOccurrence->GetFather()))
        return "IncarnationNR.Ended.HumanRemoved";
    if (!Headset::HeadsetSystem::Get().GetState().connected) return "IncarnationNR.Ended.Unplugged";
    const ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
    if (panel && (panel->IsClosing() || panel->IsDestructionRequested())) return "IncarnationNR.Ended.PanelClosed";
    const ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    if (!session || !session->IsRunning() || !session->Scenario()->IsActive())
        return "IncarnationNR.Ended.SessionEnded";
    // Human, headset, panel and session are all still there, so the user simply left.
    return "IncarnationNR.Ended.Left";
}

ZYRStatusChange ZYRHumanIncarnationNRCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // A human that was taken says why it is given back; the choosing of one ends silently.
    if (const char* reason = _EndReason()) {
        // Another command's start that cancels this one says which took over.
        const bool taken = from && from != this && from != _pMainVRCmdJS.Get();
        VRRoutines::AnnounceEnd(taken ? "IncarnationNR.Ended.Taken" : reason, taken ? from : nullptr);
    }
    // Must follow the announcement: it clears _human, after which _EndReason could only return
    // null.
    _StopIncarnation();
    return ZYRIVBaseCmd::Cancel(from, notification);
}

ZYRString ZYRHumanIncarnationNRCmd::GetResourceFilename(int index) const {
    return index <= 0 ? ZYRString("ZYRHumanIncarnationNRCmd") : ZYRString();
}

// The state graph has a single state; the progress of the command is kept in _step, which the
// callbacks test themselves.
void ZYRHumanIncarnationNRCmd::BuildGraph() {
    GetInitialState("InitialState");
}

void ZYRHumanIncarnationNRCmd::_EnterSelectionStep() {
    CreateMoveGestureRecognizerCB();
    CreateButtonGestureRecognizerCB();
    for (const Headset::Hand hand : Headset::kBothHands) {
        _grab[hand].trigger = nullptr;
        _grab[hand].hold = nullptr;
    }
    _humanMovable = nullptr;
    _step = Select;
    if (ZYRIVUIController* ui = GetUIController()) ui->DisplayControllerRay(ZYRImmersiveServices::PrimaryHandID());
    _DisplayHelperText(true);
    HanIVServices::SetHighlightActivation(true);
}

// Tried again at each press until a panel is held, so a panel opened after this command is still
// found. The link is made in both directions, and _StopIncarnation undoes the panel's side.
void ZYRHumanIncarnationNRCmd::_FindPanelCommand() {
    if (_pMainVRCmdJS.Get()) return;
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    if (!editor) return;
    const std::vector<ZYRCommand*> found = HanUIServices::GetRegisteredCommandsFor(editor, "ZYRHumanHMDNRCmdJS");
    // No panel is an accepted case and passes the assertion silently; two or more trip it. Neither
    // links a panel, and _PanelInt then gives 0 for each option.
    if (found.size() != 1) {
        HAN_ASSERT_MESSAGE(found.size() < 2, "retrievedCmds.size() < 2");
        return;
    }
    _pMainVRCmdJS = Cast<ZYRHumanHMDNRCmdJS>(found.front());
    if (ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get()) panel->SetIncarnationVRCmd(this);
}

int ZYRHumanIncarnationNRCmd::_PanelInt(const char* key) const {
    const ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
    return panel ? int(panel->GetPanelSettings().at(key).ToInt()) : 0;
}

void ZYRHumanIncarnationNRCmd::ButtonOnPress() {
    _FindPanelCommand();
    if (_step == Select) {
        // Taking the human must succeed before any option is read or the session is touched; a
        // failure leaves the step at Select, so the user can press again.
        if (_preselectedHuman && SUCCEEDED(_SelectHumanToIncarnate(_preselectedHuman))) _SelectPress();
        // Returns even after success, so that one press takes one step: the press that enters
        // Synchronise does not also run _SynchronisePress.
        return;
    }
    if (_step == Synchronise) _SynchronisePress();
}

void ZYRHumanIncarnationNRCmd::_SelectPress() {
    ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
    bool elbow = false, chest = false;
    if (panel) {
        _KeepOrResetMainViewpoint(true);
        const bool fpv = _PanelInt("IncarnationHMD.MocapMainViewerFPV") != 0;
        ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
        // Acts only on a difference. With the sync off and fpv set, the viewpoint is kept and the
        // sync turned on; with the sync on and fpv clear, the viewpoint is given back and the sync
        // turned off.
        if (session && session->IsSyncMainViewPointActive() != fpv) {
            _KeepOrResetMainViewpoint(fpv);
            session->SwitchSynchMainViewPointWithHMD(fpv);
        }
        _viewing.mainViewerSync = _PanelInt("IncarnationHMD.MocapMainViewerSync") != 0;
        elbow = _PanelInt("IncarnationHMD.ElbowAiPrediction") != 0;
        chest = _PanelInt("IncarnationHMD.ChestAiPrediction") != 0;
        _tracking.bodyPart = _PanelInt("IncarnationHMD.BodyPart");
        // The trackers' list shows the body's set-ups in their order.
        const std::vector<int>& setups = MocapType::OfBody(_tracking.bodyPart);
        const int index = _PanelInt("IncarnationHMD.AdditionalTrackersIndex");
        // An index outside the list leaves mocapType as it was. With three set-ups, 0 to 2 are
        // taken, while -1 and 3 change nothing.
        const bool listed = index >= 0 && index < int(setups.size());
        if (_tracking.bodyPart == HeadAndHands) {
            // No reference pose is needed here. Clearing bodyTracked makes the connection below
            // reset the interaction context at once and lets MoveCB pass over the guidance.
            _step = Incarnated;
            _tracking.bodyTracked = false;
            _tracking.mocapType = 0;
        } else if (_tracking.bodyPart == UpperBody) {
            _tracking.bodyTracked = _tracking.additionalTrackers = true;
            if (listed) _tracking.mocapType = setups[index];
            // The first upper-body set-up does without additional trackers but still synchronises.
            // Its step has to be set here, because the last line of this method sets it only for
            // additional trackers.
            if (index == 0) {
                _tracking.additionalTrackers = false;
                _step = Synchronise;
            }
        } else if (_tracking.bodyPart == FullBody) {
            _tracking.bodyTracked = _tracking.additionalTrackers = true;
            if (listed) _tracking.mocapType = setups[index];
        }
    }

    _ConnectHumanToImmersiveSession();
    // The behaviour, not the returned HRESULT, tells whether the connection stands.
    if (!_pBehaviorVive) {
        // Nothing can go on: the human goes back to whom it was edited by, and the user may choose again.
        HAN_ASSERT_MESSAGE(false, "_pBehaviorVive");
        _RestoreHumanInitialState();
        _step = Select;
        _tracking.bodyTracked = _tracking.additionalTrackers = false;
        if (ZYRIVUIController* ui = GetUIController()) ui->DisplayControllerRay(ZYRImmersiveServices::PrimaryHandID());
        HanIVServices::SetHighlightActivation(true);
        _DisplayHelperText(true);
        return;
    }
    if (panel) _pBehaviorVive->_other_use_trackers = panel->GetOtherUseTrackers();
    _pBehaviorVive->ActivateAiManager(elbow, chest);
    _DisplayHelperText(true);

    if (_step == Incarnated) {
        ZYRHSO* highlighted = HighlightedSet();
        if (!HAN_ASSERT_MESSAGE(highlighted, "pHSO")) return;
        highlighted->Empty();
        HanIVServices::SetHighlightActivation(false);
        _AddPrimaryButtons();
        if (kTeleport) _AddTeleportButton();
        _DisplayHelperText(false);
    } else {
        // Made only now because it needs the behaviour that the connection has just supplied. An
        // existing one is reused, but the reference frames are taken anew from the human's posture
        // each time.
        if (!_guidance.display)
            _guidance.display = std::make_unique<ZYRHumanIVIncarnationInit>(_pBehaviorVive, GetRepDisplayer());
        _guidance.display->InitPosture(HanIVServices::kReferencePosture);
    }
    if (ZYRIVUIController* ui = GetUIController()) ui->HideControllerRay(ZYRImmersiveServices::PrimaryHandID());
    // Full body, and upper body with an index of 1 or more, get here still in Select. Without this
    // line the next press would choose a human again instead of synchronising.
    if (_tracking.additionalTrackers) _step = Synchronise;
}

void ZYRHumanIncarnationNRCmd::_SynchronisePress() {
    ZYRHSO* highlighted = HighlightedSet();
    if (!HAN_ASSERT_MESSAGE(highlighted, "pHSO")) return;
    highlighted->Empty();
    HanIVServices::SetHighlightActivation(false);
    if (!HAN_ASSERT_MESSAGE(_pBehaviorVive, "_pBehaviorVive")) return;
    // Has to come before the views are aligned, so that _StopIncarnation can put back the context
    // as it was. It does nothing if the connection has already kept one.
    _KeepCurrentInteractionContextMatrix();
    _step = Incarnated;
    // Exactly one of the two alignments runs. The first needs the switch, a panel and a nonzero
    // setting together.
    if (kInitOption && _pMainVRCmdJS.Get() && _PanelInt("IncarnationHMD.InitHumanToVRViewpoint") != 0) {
        _pBehaviorVive->InitializeHumanToVRView();
    } else {
        _pBehaviorVive->InitializeVRViewToHuman();
    }
    if (_tracking.bodyPart == UpperBody) _pBehaviorVive->SetFeetSoftConstraints();
    _AddPrimaryButtons();
    if (kTeleport) _AddTeleportButton();
    _DisplayControllerUI(false);
    _DisplayHelperText(false);
    CreateAnalogGestureRecognizerCB();
    // ButtonOnPress has no step left to take once incarnated. From here the trigger is read by the
    // recognizers made next, one set per hand, for closing the fingers.
    DestroyButtonGestureRecognizerCB();
    _CreateTriggerGestureRecognizers();
    _InitAutomaticGrabTool();
    if (_guidance.display) _guidance.display->ShowInitiationInfo(false, false, &_guidance.ready);
    // Hides the head that the user now looks out of. It stays visible when the desktop view is to
    // be redrawn along, and nothing is done if it is hidden already.
    if (!_viewing.mainViewerSync && _viewing.headMeshesVisible) _SetVisibilityHeadMesh(false);
}

// Goes through the picks in their order and through each path's elements; the first human found
// wins. Paths are searched because the ray meets some part of a human, while the human itself is
// an occurrence further along the same path.
void ZYRHumanIncarnationNRCmd::_PreSelectHumanModel(const ZYRMathTransformation& location) {
    ZYRVisManager* visManager = ZYRVisManager::GetVisManager();
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    ZYRHSO* highlighted = editor ? editor->GetHSO() : nullptr;
    if (!HAN_ASSERT_MESSAGE(visManager && editor && highlighted, "pVisManager && pEditor && pHSO")) return;
    std::vector<ZYRPickPath> picks;
    ZYRImmersiveServices::PickAtDistance(location, ZYRImmersiveServices::GetStylusPickingDirection(), picks);
    for (const ZYRPickPath& pick : picks) {
        const Ref<ZYRPathElement> path = visManager->GeneratePathElementFromPickPath(pick);
        if (!path) continue;
        for (ZYRBaseUnknown* object : *path) {
            auto* occurrence = Cast<ZYRIPLMNavOccurrence>(object);
            if (!occurrence) continue;
            // The ray still rests on the same human. Leaving here keeps the highlight and gives
            // one haptic pulse per newly met human, not one per frame.
            if (occurrence == _preselectedHuman) return;
            if (!HanPLMServices::IsErgoHumanRef(occurrence->GetReference())) continue;
            _preselectedHuman = occurrence;
            highlighted->Empty();
            if (const Ref<ZYRPathElement> humanPath = ZYRIBuildPath(occurrence)) highlighted->AddElement(humanPath);
            ZYRNRHapticFeedback::LaunchControllerFeedback(ZYRImmersiveServices::PrimaryHandID(), 1);
            return;
        }
    }
    // No pick led to a human, so a press now does nothing.
    _preselectedHuman = nullptr;
    highlighted->Empty();
}

HRESULT ZYRHumanIncarnationNRCmd::_SelectHumanToIncarnate(ZYRIPLMNavOccurrence* occurrence) {
    if (!occurrence) occurrence = HanPLMServices::GetCurrentErgoHuman();
    if (!occurrence) return E_FAIL;
    // The former human is let go before the new one is checked, so a failure below leaves none
    // taken.
    _SetIncarnatedHuman(nullptr, nullptr, nullptr);
    HumanData* data = HanPLMServices::GetHumanData(occurrence);
    if (!data || !data->is_reference || !data->valid) return E_FAIL;
    ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
    ZYRCommand* editing = data->editingCommand.Get();
    // A human has one editing command. Another one that holds it is asked to end before the panel
    // takes its place; the panel itself is spared.
    if (editing && editing != panel) editing->RequestDelayedDestruction();
    SetHumanEditingCommand(data, panel, true);
    // Its attached-products set is one of the features that every human has.
    _SetIncarnatedHuman(occurrence, data, nullptr);
    if (!_human || !_human->skeleton) return E_FAIL;
    // Read before the connection, while the human still has its own pose.
    // _RestoreHumanInitialState puts both values back.
    _savedPose.hip = _human->skeleton->GetRootWMatrix().GetOrigin();
    _savedPose.jointAngles = _human->skeleton->GetJointsLEulerAngles();
    return S_OK;
}

// Given data is used as it is; otherwise it is looked up from the occurrence. Three nulls clear
// the taken human here and in the panel alike.
void ZYRHumanIncarnationNRCmd::_SetIncarnatedHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data,
                                                   ZYRIMovable* movable) {
    _ergoHumanOccurrence = occurrence;
    _movable = nullptr;
    _human = data ? data : (occurrence ? HanPLMServices::GetHumanData(occurrence) : nullptr);
    if (ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get()) panel->SetHuman(occurrence, _human, nullptr);
    _movable = movable ? Ref<ZYRIMovable>(movable) : Query<ZYRIMovable>(occurrence);
}

HRESULT ZYRHumanIncarnationNRCmd::_ConnectHumanToImmersiveSession() {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    IVISUIInteractionContext* context = scenario ? scenario->GetInteractionContext() : nullptr;
    if (!context) return E_FAIL;
    if (!_human || !_human->valid || context->GetNumberOfUsers() != 1) return E_FAIL;
    // Cleared first, so that the test after the call tells a new behaviour from a former one.
    _pBehaviorVive = nullptr;
    HanIVServices::ConnectHumanToIVSUI(_pBehaviorVive, Cast<IVISUIScenarioMultipipe>(scenario), 0, _human,
                                       _tracking.mocapType, _movable, getOpenGLSystemTransfo());
    if (!_pBehaviorVive) return E_FAIL;
    _connected = true;
    // A tracked body whose initialisation is pending leaves the context untouched: the user has
    // yet to match the reference pose, and _SynchronisePress aligns the views afterwards.
    if (!_tracking.bodyTracked || !_pBehaviorVive->_initialisation_pending) {
        _KeepCurrentInteractionContextMatrix();
        kRoomFront ? _pBehaviorVive->ResetInteractionCtxWithVRroom() : _pBehaviorVive->ResetInteractionCtxForOnlyHead();
    }
    _SetUserScale();
    return S_OK;
}

void ZYRHumanIncarnationNRCmd::_KeepCurrentInteractionContextMatrix() {
    if (IVISUIInteractionContext* context = GetInteractiveContext()) {
        if (!_viewing.savedInteractionContext) _viewing.savedInteractionContext = context->GetTransformation();
    }
}

void ZYRHumanIncarnationNRCmd::MoveCB() {
    // The primary hand changed: its buttons and its trigger's text go to the new one.
    if (ZYRImmersiveServices::PrimaryHand() != _buttons.helperHand) {
        if (!_buttons.controls.empty()) _AddPrimaryButtons();
        // Also takes over helperHand, even when no text is to be shown, so a change of hand is
        // handled once and not at each frame.
        _DisplayHelperText(_step != Incarnated);
    }
    if (_step == Select) {
        const Headset::State& state = Headset::HeadsetSystem::Get().GetState();
        if (IVISUIInteractionContext* context = GetInteractiveContext()) {
            _PreSelectHumanModel(context->ToModel(state.controllers[ZYRImmersiveServices::PrimaryHand()]));
        }
    }
    if (!_connected) return;
    if (!HAN_ASSERT_MESSAGE(_pBehaviorVive, "_pBehaviorVive")) return;
    if (!HAN_ASSERT_MESSAGE(_human && _human->human, "_human && _human->human")) return;
    // Until the initialisation is done the human is not driven at all; the frame serves the
    // guidance and ends here.
    if (_pBehaviorVive->_initialisation_pending && _tracking.bodyTracked) {
        if (_guidance.display) {
            // The second argument is headOnly: a set-up without forearm trackers has only the head
            // checked.
            _guidance.display->ShowInitiationInfo(
                true, !HanIVServices::IsMocapTypeContain(_tracking.mocapType, "Forearms"), &_guidance.ready);
            // The text that asks for the trigger appears once the pose matches and goes again when
            // it is lost.
            _DisplayHelperText(_guidance.ready);
        }
        return;
    }
    _CaptureFrame();
    _pBehaviorVive->ControlPassiveOnPosture(_tracking.bodyTracked, _tracking.bodyTracked, _tracking.additionalTrackers,
                                            false);
    if (!_GrabFrame()) return;
    _TeleportFrame();
    // Comes after the fingers and the teleported hip, so that the mesh is computed from the
    // frame's final pose.
    _human->human->UpdateSkinningVisu();
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    ZYRViewer* desktop = scenario ? scenario->GetViewer() : nullptr;
    if (desktop && GetHeadsetViewer() && _viewing.mainViewerSync && _viewing.humanShown) desktop->Draw();
}

void ZYRHumanIncarnationNRCmd::_StopIncarnation() {
    // Needs _human, and so must precede _RestoreHumanInitialState, which clears it.
    if (_human && !_viewing.headMeshesVisible) _SetVisibilityHeadMesh(true);
    _SetShowIncarnatedHumanRep(true);
    _StopCountdownInHeadSet();
    _ShowCaptureFlash(false);
    _StopRecording();
    // Tests the tracking choices, which the next lines reset; moved below them, the constraints
    // would stay.
    if (_pBehaviorVive && _tracking.bodyTracked && _tracking.bodyPart == UpperBody)
        _pBehaviorVive->ResetFeetSoftConstraints();
    _tracking.additionalTrackers = false;
    _tracking.bodyPart = HeadAndHands;
    if (_step == Incarnated) {
        _KeepOrResetMainViewpoint(false);
        if (_viewing.savedInteractionContext) SetInteractiveContextLocation(*_viewing.savedInteractionContext);
    } else if (_step == Select) {
        if (ZYRIVUIController* ui = GetUIController()) ui->HideControllerRay(ZYRImmersiveServices::PrimaryHandID());
    }
    if (kTeleport) _RemoveTeleportButton();
    _RemovePrimaryButtons();
    DestroyMoveGestureRecognizerCB();
    DestroyAnalogGestureRecognizerCB();
    if (ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0)) {
        session->GetTrackerUIController()->SetTriggerText(ZYRImmersiveServices::PrimaryHand(), {});
    }
    _RestoreHumanInitialState();
    // Goes through the panel reference, so it must run before _ReleaseAll drops it.
    if (ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get()) panel->SetIncarnationVRCmd(nullptr);
    _ReleaseAll();
    _connected = false;
    _DisplayControllerUI(true);
    _StopTeleport();
    if (ZYRHSO* highlighted = HighlightedSet()) highlighted->Empty();
    HanIVServices::SetHighlightActivation(true);
}

HRESULT ZYRHumanIncarnationNRCmd::_RestoreHumanInitialState() {
    HRESULT result = E_FAIL;
    if (_human && _human->valid && _human->skeleton) {
        ZYRRTHumanSkeleton& skeleton = *_human->skeleton;
        // Angles are put back only if their count still fits the skeleton: 50 joints need 150
        // values. Otherwise the joints stay as they are.
        if (_savedPose.jointAngles.size() == 3 * skeleton.listJoints.size())
            skeleton.SetJointsLEulerAngles(_savedPose.jointAngles);
        ZYRMathTransformation hip = skeleton.GetRootWMatrix();
        // Only the hip's position is restored; the rest of the root's matrix is kept as read after
        // the angles were set. An empty angle list means that no pose was saved, and the hip then
        // stays where it is.
        if (!_savedPose.jointAngles.empty()) hip.SetOrigin(_savedPose.hip);
        skeleton.SetRootWMatrix(hip);
        _human->human->UpdateSkinningVisu();
        ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
        // Gives up the editing only while the panel holds it, so a command that has taken the
        // human over since keeps it.
        if (panel && _human->editingCommand.Get() == panel) SetHumanEditingCommand(_human, nullptr, false);
        _SetIncarnatedHuman(nullptr, nullptr, nullptr);
        if (panel) panel->SetHuman(nullptr, nullptr, nullptr);
        result = S_OK;
    }
    // Done on failure too, so that a later call cannot apply this pose to another human.
    _savedPose.jointAngles.clear();
    HanUIServices::ViewerDrawForce(nullptr);
    _human = nullptr;
    return result;
}

// Runs from _StopIncarnation and again from the destructor, so each step must bear being repeated.
void ZYRHumanIncarnationNRCmd::_ReleaseAll() {
    _human = nullptr;
    _ergoHumanOccurrence = nullptr;
    _movable = nullptr;
    _pMainVRCmdJS = nullptr;
    _capture.header = nullptr;
    _recording.command = nullptr;
    _preselectedHuman = nullptr;
    _DestroyGrabListeners();
    if (_guidance.display) {
        // The guidance holds a plain pointer to the behaviour, so it is taken down and destroyed
        // before that reference is dropped.
        _guidance.display->ShowInitiationInfo(false, false, &_guidance.ready);
        _guidance.display.reset();
    }
    _pBehaviorVive = nullptr;
    _viewing.bodyVertexBackups.clear();
    _viewing.savedInteractionContext.reset();
}

void ZYRHumanIncarnationNRCmd::_DisplayHelperText(bool show) {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    ZYRIVTrackerUIController* trackers = session ? session->GetTrackerUIController() : nullptr;
    if (!trackers) return;
    const Headset::Hand primary = _buttons.helperHand = ZYRImmersiveServices::PrimaryHand();
    // Both hands are cleared first; otherwise the text would remain on the former primary hand
    // after a change.
    trackers->SetTriggerText(Headset::Hand::Right, {});
    trackers->SetTriggerText(Headset::Hand::Left, {});
    if (!show) return;
    // Incarnated maps to the empty key, for which no text is set.
    const char* key = _step == Select        ? "IncarnationNR.SelectHumanHelper"
                      : _step == Synchronise ? "IncarnationNR.SyncBtnHelper"
                                             : "";
    if (*key) trackers->SetTriggerText(primary, ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", key, {}, ""));
}

// While the stick is in use the controllers are shown in place of the human, and AnalogEndedCB
// swaps them back. _StopIncarnation shows both, so an end in the middle leaves nothing hidden.
void ZYRHumanIncarnationNRCmd::AnalogBeganCB() {
    _DisplayControllerUI(true);
    _SetShowIncarnatedHumanRep(false);
}

void ZYRHumanIncarnationNRCmd::AnalogEndedCB() {
    _DisplayControllerUI(false);
    _SetShowIncarnatedHumanRep(true);
}

// The secondary stick acts like the first one with the teleport switch and is ignored without it.
// Began and ended test the same constant, so the two stay paired.
void ZYRHumanIncarnationNRCmd::SecAnalogBeganCB() {
    if (!kTeleport) return;
    AnalogBeganCB();
}

void ZYRHumanIncarnationNRCmd::SecAnalogEndedCB() {
    if (!kTeleport) return;
    AnalogEndedCB();
}

ZYR_REGISTER(ZYRHumanIncarnationNRCmd);
ZYR_REGISTER_IMPLEMENTATION(ZYRHumanIncarnationNRCmd, ZYRHumanIncarnationPanelClient);
