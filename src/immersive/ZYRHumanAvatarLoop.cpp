// The avatar in the headset: the scenario and its handlers, the connection of the avatar to the user, and the step
// that each headset update runs.
#include <algorithm>
#include <cmath>

#include "core/Environment.h"
#include "core/Files.h"
#include "headset/AvatarSection.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "immersive/ZYRHumanAvatarCmd.h"
#include "scene/ZYRViewer.h"

using namespace Headset;

namespace {

// The order here is the order in which the left pad steps through the postures. A file that does
// not load drops out of _handPostures, so an index there may not match one here.
constexpr const char* kHandPostures[] = {"H_Basic_Vive.qdp", "H_Basic_Fist.qdp", "H_Basic_Flat.qdp",
                                         "H_Basic_Index.qdp", "H_Basic_Relax.qdp"};
constexpr std::uint32_t kLeftZone = 1, kRightZone = 3, kDownZone = 4;
/// The buttons whose pressed state the controller flags keep, in the flags' order.
constexpr std::uint32_t kFlagButtons[] = {Button::RightGrip,   Button::RightTrigger, Button::LeftGrip,
                                          Button::LeftTrigger, Button::RightPad,     Button::LeftPad};

}  // namespace

// Brings the avatar back to the unconnected state before a new scenario is created. With
// _incarnated false, _Run first lets an update pass and then connects.
void ZYRHumanAvatarCmd::_Start() {
    if (!HAN_ASSERT_MESSAGE(transientHumanDataRef, "transientHumanData")) return;
    UnregisterAllScenario();
    if (!Avatar()) return;
    _behaviour.Reset();
    _pBehaviorVive.Reset();
    _wait = _incarnated = false;
    // A start that finds no headset saves no clipping, so that the stop gives back nothing.
    _savedClipping.reset();
    // With this switch set, the start ends after the old state is cleared: there is no scenario
    // and there are no handlers.
    if (IsSwitchSet("HumanVR_NoVR")) return;
    CreateScenario();
    if (!_scenario) {
        if (_pCtl) _pCtl->SetStopped();
        return;
    }
    // The controllers' own models never show: the avatar's hands stand for them.
    if (IVISUIBehavior* models = _scenario->GetBehavior(IVISUIScenario::kRenderModelBehaviour))
        models->SetActive(false);
    // The handlers come last because a head move leads straight into _Run, which needs the state
    // set up above.
    AddIVCallbacks();
}

// Undoes the start. _IncarnateHuman calls it too when there is no interaction context, so it must
// cope with a connection that was never made.
void ZYRHumanAvatarCmd::_Stop() {
    // The viewpoint is restored before the saved clipping is dropped on the next line.
    if (_vizViewer.Get()) _RestoreViewpointInformation();
    _savedClipping.reset();
    _wait = _incarnated = false;
    // The handlers go before the behaviour and the scenario, so that no device or head event
    // reaches _Run while these are being released.
    RemoveIVCallbacks();
    _behaviour.Reset();
    _pBehaviorVive.Reset();
    EndScenario();
    if (ZYRRTHuman* avatar = Avatar()) {
        HanIVServices::ResetToTPosePosture(avatar->GetSkeleton());
        avatar->UpdateSkinningVisu();
    }
    if (ZYRViewer* viewer = ZYRViewer::GetCurrentViewer()) viewer->Draw();
}

// Device handlers are added before the checks on user and headset, so a failure code can still
// leave buttons and pads connected. The head handler, which drives _Run, needs both a first user
// and a headset.
HRESULT ZYRHumanAvatarCmd::AddIVCallbacks() {
    if (!_scenario) return E_FAIL;
    for (int index = 0; index < _scenario->GetNumberOfDevices(); ++index) {
        if (IVISUIDevice* device = _scenario->GetDevice(index)) {
            AddButtonHandler(device, &Self::_OnButtonEvent);
            AddAnalogHandler(device, &Self::_OnControllerAnalogEvent);
        }
    }
    IVISUIInteractionContext* context = _scenario->GetInteractionContext();
    if (!HAN_ASSERT_MESSAGE(context, "spInteractionContext != ((ZYRBaseUnknown*)0)")) return E_UNEXPECTED;
    if (!context->GetUser(0)) return E_UNEXPECTED;
    if (!Headset()) return E_FAIL;
    AddHeadHandler(&Self::_OnHeadMoveCB);
    return S_OK;
}

void ZYRHumanAvatarCmd::_OnButtonEvent(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
    // The cast of a null pointer gives null, so it can stand before the two checks.
    const auto* button = dynamic_cast<IVDeviceEventArgs*>(args);
    if (!HAN_ASSERT_MESSAGE(args, "iArgs") || !HAN_ASSERT_MESSAGE(button, "buttonArgs")) return;
    const bool pressed = button->GetButtonState() == 1;
    const std::uint32_t id = button->GetID();
    const auto* flag = std::ranges::find(kFlagButtons, id);
    // Other buttons leave here, since the end position would give an index outside the flags.
    if (flag == std::end(kFlagButtons)) return;
    // The position in kFlagButtons is the index of the flag: LeftTrigger is the fourth entry, so
    // it sets _controllerFlags[3].
    _controllerFlags[flag - std::begin(kFlagButtons)] = pressed;
    // Letting go of the right pad drops the reference, so the next press measures its turn from
    // where the controller is then.
    if (id == Button::RightPad && !pressed) _rotationReferenceTaken = false;
}

void ZYRHumanAvatarCmd::_OnControllerAnalogEvent(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
    const auto* analog = dynamic_cast<IVDeviceEventArgs*>(args);
    if (!HAN_ASSERT_MESSAGE(analog, "iArgs")) return;
    const std::uint32_t id = analog->GetID();
    // Values of the left pad are stored too, for checkLeftTrackpadButton, but only the right pad
    // asks _Run to move the user.
    if (StorePadValue(*analog) && (id == Analog::RightPadX || id == Analog::RightPadY)) _rightPadMoved = true;
}

void ZYRHumanAvatarCmd::_OnHeadMoveCB(ZYRBaseUnknown*, ZYRSYPEventArgs*) {
    _Run();
}

// Connects the avatar to the single user, sets its posture and then takes over the viewpoint. An
// early return leaves the later stages undone, and _Run drives the avatar only if _behaviour was
// set.
void ZYRHumanAvatarCmd::_IncarnateHuman() {
    if (!HAN_ASSERT_MESSAGE(transientHumanDataRef, "transientHumanData")) return;
    IVISUIInteractionContext* context = _scenario ? _scenario->GetInteractionContext() : nullptr;
    if (!context) return _Stop();
    _interactionContext = context;
    HumanData* avatar = GetAvatar();
    if (!avatar || !avatar->skeleton) return;
    // With no user or with several, no connection is made, and a _behaviour that is still null
    // ends the method below.
    if (context->GetNumberOfUsers() == 1) {
        HanIVServices::ConnectAvatarToIVSUI(_behaviour, _scenario, context->GetUser(0), avatar, nullptr,
                                            getOpenGLSystemTransfo());
    }
    if (!_behaviour) return;
    HanIVServices::ApplyDefaultVRPosture(_behaviour, avatar);
    if (IsSwitchSet("HumanVR_UseHANIK")) HanIVServices::AddIKDefaultVRPostures(_behaviour, avatar);
    if (IsSwitchSet("HumanVR_AVATAR_DEMO")) _GetHandPostureSet();
    ZYRVizViewer* vizViewer = _GetVizViewer();
    if (!vizViewer || !vizViewer->GetViewer()) return;
    _pBehaviorVive = _behaviour;
    SetVRViewpointAsViewer();
    if (!vizViewer->GetViewer()->GetMain3DViewpoint()) return;
    // The desktop shows the avatar as its box says; shown, the user stands a few steps before the desktop's eye
    // rather than at it, so that the desktop sees the avatar whole.
    if (_showAvatar && _interactionContext) {
        constexpr double kBeforeTheEye = 2500;  // mm
        const ZYRMathDirection sight = vizViewer->GetViewer()->GetMain3DViewpoint()->GetSightDirection();
        ZYRMathVector ahead(sight.x, sight.y, 0);
        // A sight straight up or down has no horizontal part to normalize, so the user then stays
        // in place. A sight of (0.6, 0, -0.8) gives (0.6, 0, 0), which normalizes to (1, 0, 0) and
        // moves the user 2500 mm along x.
        if (ahead.SquareNorm() > 1e-12) {
            ZYRMathTransformation placement = _interactionContext->GetTransformation();
            // Only the position changes; the orientation of the context is kept.
            placement.SetVector(placement.GetVector() + ahead.Normalized() * kBeforeTheEye);
            _interactionContext->SetTransformation(placement);
        }
    }
    HanIVServices::SetTransientAvatarVisible(*transientHumanDataRef, _showAvatar);
}

// Connects the avatar if needed, moves the user by the right pad, handles the left pad, then
// drives and draws the avatar. The order lets the avatar follow a move within the same update.
void ZYRHumanAvatarCmd::_Run() {
    if (!HAN_ASSERT_MESSAGE(transientHumanDataRef, "transientHumanData")) return;
    if (!_incarnated) {
        // The first update after a start or a change only waits; the next connects the avatar and drives it.
        if (!_wait) {
            _wait = true;
            return;
        }
        _wait = false;
        // Set before the call because _IncarnateHuman may call _Stop, whose false must remain. A
        // connection that fails in another way is not tried again while this stays true.
        _incarnated = true;
        _IncarnateHuman();
    }
    ZYRRTHuman* avatar = Avatar();
    if (avatar && _behaviour) {
        if (_rightPadMoved && _interactionContext) {
            ZYRMathTransformation hand, physical, head;
            // A failed reading leaves _rightPadMoved set, so the pad's move is taken up by a later
            // update. This update drives and draws nothing.
            if (FAILED(_behaviour->ComputeRightHandController(hand)) ||
                FAILED(_behaviour->ComputeRightHandPhysicalController(physical)) ||
                FAILED(_behaviour->ComputeHeadController(head)))
                return;
            double speed = kSpeed;
            ZYRMath3x3Matrix turn;
            if (_controllerFlags[RightPad]) {
                speed = kHeldSpeed;
                // The first pass with the pad held only records the controller's placement, so
                // that the press itself turns nothing.
                if (!_rotationReferenceTaken) {
                    _rotationReferenceTaken = true;
                    _rotationReference = physical.RigidInverse();
                } else {
                    // The product is the controller's rotation since the press. The reference is
                    // not renewed while the pad is held, so a controller kept at an angle turns
                    // the user further with each pad move.
                    const ZYRMathVector angles = (_rotationReference * physical).GetMatrix().ToEuler();
                    turn = ZYRMath3x3Matrix::FromEuler(angles * kTurnShare);
                }
            }
            const ZYRMath3x3Matrix& axes = hand.GetMatrix();
            const Trackpad& pad = _trackpads[Hand::Right];
            // The pad moves the user along the hand's own axes: a pad at (0.5, 0) gives half the
            // speed along column 0, and one at (0, 1) the full speed against column 2.
            const ZYRMathVector move = speed * (pad.x * axes.Column(0) - pad.y * axes.Column(2));
            const ZYRMathTransformation placement = _interactionContext->GetTransformation();
            const ZYRMathTransformation about(placement.GetMatrix(), head.GetVector());
            // Read from the right: the old placement, the move, then the turn. Placing the turn
            // between about and its inverse makes the head the pivot, so the user turns on the
            // spot and does not swing around the origin of the context.
            _interactionContext->SetTransformation(about * ZYRMathTransformation(turn) * about.Inverse() *
                                                   ZYRMathTransformation(move) * placement);
            // Clearing the pad makes one report move the user once; the next move waits for a new
            // value.
            _trackpads[Hand::Right] = {};
            _rightPadMoved = false;
        }
        if (_controllerFlags[LeftPad] && IsSwitchSet("HumanVR_AVATAR_DEMO")) {
            const std::uint32_t zone = checkLeftTrackpadButton();
            if (zone == kDownZone) ResetToVRGround();
            if ((zone == kLeftZone || zone == kRightZone) && !_handPostures.empty()) {
                const std::size_t count = _handPostures.size();
                // Adding count - 1 steps back without the unsigned index going below zero. With
                // five postures, left from 0 gives (0 + 4) % 5 = 4, and right from 4 gives (4 + 1)
                // % 5 = 0.
                _currentHandPosture = (_currentHandPosture + (zone == kLeftZone ? count - 1 : 1)) % count;
                avatar->GetSkeleton()->SetJointsLEulerAngles(_handPostures[_currentHandPosture]);
            }
            // The flag is cleared here so that one press acts once, however long the pad is held.
            _controllerFlags[LeftPad] = false;
        }
        _behaviour->ControlActive();
        // This repeats at each update for as long as both triggers are held.
        if (IsSwitchSet("HumanVR_Multitrackers") && _controllerFlags[RightTrigger] && _controllerFlags[LeftTrigger])
            _behaviour->CalibrateTracksForControlActive();
    }
    if (avatar) avatar->UpdateSkinningVisu();
    if (_showAvatar) {
        if (ZYRVizViewer* viewer = _GetVizViewer(); viewer && viewer->GetViewer()) viewer->GetViewer()->Draw();
    }
}

std::uint32_t ZYRHumanAvatarCmd::checkLeftTrackpadButton() const {
    // The left pad reads as the right one does, and has no centre zone.
    const Trackpad& pad = _trackpads[Hand::Left];
    const std::uint32_t zone = VRRoutines::TrackpadZone(pad.x, pad.y, false);
    // A zone number above kDownZone counts as no zone.
    return zone <= kDownZone ? zone : 0;
}

// Returns S_OK even when no posture was loaded, which is why _Run checks for an empty set before
// it steps.
HRESULT ZYRHumanAvatarCmd::_GetHandPostureSet() {
    ZYRRTHuman* avatar = Avatar();
    if (!avatar) return E_INVALIDARG;
    for (const char* name : kHandPostures) {
        const std::optional<std::string> file = ZYRFindPath(std::string("poses/VR_Avatar/") + name, ZYRGraphicPath);
        PostureMap posture;
        // A file that is not found, cannot be read or holds no joints is passed over, so the
        // others stay usable.
        if (file && SUCCEEDED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(*file, posture)) && !posture.empty())
            _handPostures.push_back(std::move(posture));
    }
    _currentHandPosture = 0;
    return S_OK;
}
