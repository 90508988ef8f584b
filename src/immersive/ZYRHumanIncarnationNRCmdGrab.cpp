// The incarnated human's hands close on what their palms touch while the triggers are held, each phalanx stopping on
// the object, and the controllers vibrate the more phalanges touch. Nothing is attached or moved. A button of the
// secondary pad switches the session's teleport mode.
#include <array>
#include <cmath>

#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "human/collision/Collision.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HumanInterfaces.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "human/skeleton/IKMember.h"
#include "human/skeleton/Skeleton.h"
#include "immersive/VRRoutines.h"
#include "immersive/ZYRHumanIVGestureRecognizers.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "scene/ZYRRayPick.h"
#include "scene/ZYRViewer.h"

using namespace Headset;
using namespace ZYRImmersiveServices;

namespace {

/// How far from the middle knuckle, along the palm's normal, a hand reaches for what it touches: two thirds of the
/// hand's length.
constexpr double kReachOfHand = 0.67;

constexpr const char* kTeleportButton = "HumanTeleportBtn";

const bool kTeleportOffered = IsSwitchSet("PROTO_INCARNATION_TELEPORT");
/// Read at load with the others; the grab picks what the palm touches whether it is set or not.
[[maybe_unused]] const bool kGrabPickContact = IsSwitchSet("GRAB_DEV_PICK_CONTACT");

/// The figure's arm that a hand of the headset drives.
int ArmOf(Hand hand) {
    return hand == Hand::Right ? MemberId::RightArm : MemberId::LeftArm;
}

/// The figure's joint of that name on the hand's side.
int JointOf(Hand hand, int leftJoint) {
    return hand == Hand::Right ? JointId::Right(leftJoint) : leftJoint;
}

/// The hand whose trigger a button is.
Hand HandOfTrigger(std::uint32_t button) {
    return button == RightTriggerButton ? Hand::Right : Hand::Left;
}

/// Both hands, the primary one first, as their recognizers are registered.
std::array<Hand, kHands> PrimaryFirst() {
    const Hand primary = PrimaryHand();
    return {primary, OtherHand(primary)};
}

/// From the wrist to the tip of the middle finger, as the figure stands at rest, in millimetres.
double HandLength(const ZYRRTHumanSkeleton& skeleton, Hand hand) {
    const auto& rest = skeleton.GetRestFrames();
    return Distance(rest[JointOf(hand, JointId::Hand)].GetOrigin(),
                    rest[JointOf(hand, JointId::MiddleTip)].GetOrigin());
}

/// The haptic amplitude for a number of phalanges in contact: none gives 0, 17 nearly 1.
double Amplitude(int contacts) {
    return std::tan(contacts * 1.471 / 17.0) / 10.0;
}

/// The first occurrence along the ray that is not of the hand's own human, with the other human it is, if any.
Ref<ZYRIPLMNavOccurrence> FirstTouched(ZYRViewer& viewer, const ZYRMathLine& ray, double reach, HumanData* self,
                                       HumanData*& otherHuman) {
    for (const ZYRPickPath& pick : PickAlongRay(viewer.GetMain3DViewpoint()->GetRootRep(), ray, 0.0001, reach)) {
        const VRRoutines::PickedOccurrence picked = VRRoutines::OccurrenceOfPick(pick);
        // The hand's own body is in the way of every pick; it is never what the hand takes.
        if (picked.human == self) continue;
        otherHuman = picked.human;
        if (picked.occurrence) return picked.occurrence;
    }
    otherHuman = nullptr;
    return nullptr;
}

}  // namespace

void ZYRHumanIncarnationNRCmd::_CreateTriggerGestureRecognizers() {
    for (const Hand hand : PrimaryFirst()) {
        HandGrab& grab = _grab[hand];
        if (grab.trigger || grab.hold) continue;
        auto* trigger = new ZYRHumanIVTriggerPressGestureRecognizer(this);
        auto* hold = new ZYRHumanIVButtonHoldGestureRecognizer(this);
        grab.trigger = trigger;
        grab.hold = hold;
        trigger->SetButtonID(TriggerButton(hand));
        // The grips are taken by the hold recognizers, without an effect of their own.
        hold->SetButtonID(GripButton(hand));
        ZYRIVNotificationRouter::Get().Register(trigger);
        ZYRIVNotificationRouter::Get().Register(hold);
        Subscriptions& callbacks = grab.callbacks;
        callbacks += Subscribe(trigger, ZYRIVGestureRecognizer::GetGestureBeganNotification(), this,
                               &Self::OnTriggerPressBeganCB);
        callbacks += Subscribe(trigger, ZYRIVGestureRecognizer::GetGestureEndedNotification(), this,
                               &Self::OnTriggerPressEndedCB);
    }
}

void ZYRHumanIncarnationNRCmd::_InitAutomaticGrabTool() {
    HAN_REQUIRE(_human && "_human");
    HAN_REQUIRE(_ergoHumanOccurrence && "_ergoHumanOccurrence");
    _humanMovable = newZYRHumanMovable(_ergoHumanOccurrence, _human);
    if (!_humanMovable) return;
    for (const Hand hand : {Hand::Left, Hand::Right}) {
        HandGrab& grab = _grab[hand];
        grab.tool = std::make_unique<ZYRHumanAutomaticGrabTool>();
        // Each frame poses the fingers at once: there is no animation to play between two frames.
        grab.tool->animate = false;
        const ZYRRTHumanCCDIKMember* arm = _human->skeleton->GetMemberIK(ArmOf(hand));
        grab.tool->BuildFingerStructureForCollision(_human, _humanMovable->GetZYRIMovable(), arm->pEndJoint);
        grab.listening = std::make_unique<ObjectToCollide>();
        grab.setStarted = false;
    }
}

void ZYRHumanIncarnationNRCmd::OnTriggerPressBeganCB(const ZYRCallbackEvent& event) {
    HAN_REQUIRE(event.publisher && "ipCommand");
    const auto* trigger = Cast<ZYRHumanIVTriggerPressGestureRecognizer>(event.publisher);
    if (!trigger) return;
    const Hand hand = HandOfTrigger(trigger->GetButtonID());
    _grab[hand].pressed = true;
    _PrepareAutomaticGrabPickObject(hand);
}

void ZYRHumanIncarnationNRCmd::OnTriggerPressEndedCB(const ZYRCallbackEvent& event) {
    HAN_REQUIRE(event.publisher && "ipCommand");
    const auto* trigger = Cast<ZYRHumanIVTriggerPressGestureRecognizer>(event.publisher);
    if (!trigger) return;
    HandGrab& grab = _grab[HandOfTrigger(trigger->GetButtonID())];
    grab.pressed = false;
    if (!grab.tool) return;
    HAN_REQUIRE(grab.listening && "_listeningGrabObjects[triggerIndex]");
    int contacts = 0;
    grab.tool->SimpleFingerClash(_human, _humanMovable->GetZYRIMovable(), grab.listening->GetCollisionOperator(), 0,
                                 contacts);
}

void ZYRHumanIncarnationNRCmd::_PrepareAutomaticGrabPickObject(Hand side) {
    HAN_REQUIRE(_human && "_human");
    ZYRRTHumanSkeleton& skeleton = *_human->skeleton;
    const ZYRRTHumanCCDIKMember* arm = skeleton.GetMemberIK(ArmOf(side));
    HAN_REQUIRE(arm && "pArmIK");
    const ZYRRTHumanSkeletonJoint* hand = arm->pEndJoint;
    HAN_REQUIRE(hand && "pArmIK->pEndJoint");
    HAN_REQUIRE(hand->GetChildren().size() > 4 && "pHand.size()>4");
    // Every figure here has the same hand: the middle finger is the one of that name, whatever the skeleton.
    const ZYRRTHumanSkeletonJoint* middle = skeleton.GetJoint(JointOf(side, JointId::Middle1));
    HAN_REQUIRE(middle && "pMiddle");

    const ZYRMathTransformation placement = _movable ? _movable->GetAbsPosition() : ZYRMathTransformation();
    const ZYRMathPoint from = placement * middle->GetJointWMatrix().GetOrigin();
    // The palm faces minus the hand's abduction axis on the left and plus it on the right, on every figure.
    ZYRMathVector palm = hand->GetWVector(Degree::Abduction);
    if (side == Hand::Left) palm = -palm;
    HumanData* otherHuman = nullptr;
    const Ref<ZYRIPLMNavOccurrence> hit = _PickAtContact(from, placement.GetMatrix() * palm, otherHuman);
    if (!hit) return;

    const Ref<ZYRI3DGeoVisu> visu = Query<ZYRI3DGeoVisu>(hit.Get());
    HAN_REQUIRE(visu && "objectToGrabGeoVisu");
    ZYR3DRep* rep = visu->GetRep();
    if (!rep) return;

    HandGrab& grab = _grab[side];
    ObjectToCollide& set = *grab.listening;
    std::vector<ZYR3DRep*>& grabbed = grab.grabbed;
    if (std::ranges::find(grabbed, rep) != grabbed.end()) return;
    set.movable_obj = HanPLMFactory::CreatePLMOccurrenceObject(hit);
    HAN_REQUIRE(set.movable_obj && "_listeningGrabObjects[iRightHand]->movable_obj");
    if (!grab.setStarted) {
        // The set counts as started, and the object as listed, only once the trees and the operator exist: a failure
        // leaves the next touch to try again.
        const HRESULT filled = otherHuman ? set.createObjectVisuTreeSet(otherHuman) : set.createObjectVisuTreeSet(rep);
        if (FAILED(filled) || !set.createCollisionOperator(set.GetTreeSet(), nullptr, true, false, 0.0)) return;
        grab.setStarted = true;
        grabbed.push_back(rep);
        return;
    }
    const int count = int(grabbed.size()) + 1;
    const HRESULT added =
        otherHuman ? set.updateObjectVisuTreeSet(otherHuman, count) : set.updateObjectVisuTreeSet(rep, count);
    if (FAILED(added)) return;
    grabbed.push_back(rep);
    ObjectToCollide::collisionSetFirstOperand(set.GetCollisionOperator(), set.GetTreeSet());
}

Ref<ZYRIPLMNavOccurrence> ZYRHumanIncarnationNRCmd::_PickAtContact(const ZYRMathPoint& point,
                                                                   const ZYRMathVector& direction,
                                                                   HumanData*& otherHuman) const {
    otherHuman = nullptr;
    HAN_REQUIRE(_human && "_human", nullptr);
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    ZYRViewer* viewer = session && session->Scenario() ? session->Scenario()->GetViewer() : nullptr;
    HAN_REQUIRE(viewer && "pVisManager", nullptr);
    // Both hands are as long; the left one stands for them.
    const float reach = float(kReachOfHand * HandLength(*_human->skeleton, Hand::Left));
    return FirstTouched(*viewer, {point, ZYRMathDirection(direction)}, reach, _human, otherHuman);
}

bool ZYRHumanIncarnationNRCmd::_GrabFrame() {
    for (const Hand hand : PrimaryFirst()) {
        HandGrab& grab = _grab[hand];
        if (!grab.pressed || !grab.trigger || !grab.tool) continue;
        const int closing = int(grab.trigger->GetLastTriggerValue() * 100.0);
        HAN_REQUIRE(grab.listening && "_listeningGrabObjects[triggerIndex]", false);
        int contacts = 0;
        grab.tool->SimpleFingerClash(_human, _humanMovable->GetZYRIMovable(), grab.listening->GetCollisionOperator(),
                                     closing, contacts);
        if (_pBehaviorVive) _pBehaviorVive->HapticPulse(std::uint32_t(hand), Amplitude(contacts));
    }
    return true;
}

void ZYRHumanIncarnationNRCmd::_DestroyGrabListeners() {
    for (const Hand hand : PrimaryFirst()) {
        HandGrab& grab = _grab[hand];
        grab.callbacks.Reset();
        for (ZYRIVGestureRecognizer* recognizer :
             {static_cast<ZYRIVGestureRecognizer*>(std::exchange(grab.trigger, nullptr)),
              static_cast<ZYRIVGestureRecognizer*>(std::exchange(grab.hold, nullptr))}) {
            if (!recognizer) continue;
            ZYRIVNotificationRouter::Get().Unregister(recognizer);
            recognizer->RequestDelayedDestruction();
        }
        grab.pressed = false;
    }
    for (const Hand hand : {Hand::Left, Hand::Right}) {
        HandGrab& grab = _grab[hand];
        grab.tool.reset();
        if (grab.listening) grab.listening->clear();
        grab.listening.reset();
        grab.grabbed.clear();
        grab.setStarted = false;
    }
    _humanMovable.Reset();
}

void ZYRHumanIncarnationNRCmd::_RemoveTeleportButton() {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    if (ZYRIVTrackerUIController* pads = session ? session->GetTrackerUIController() : nullptr)
        pads->RemoveAnalogButton(SecondaryHandID(), kTeleportButton);
}

void ZYRHumanIncarnationNRCmd::_AddTeleportButton() {
    _RemoveTeleportButton();
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    ZYRIVTrackerUIController* pads = session ? session->GetTrackerUIController() : nullptr;
    if (_step != Incarnated || !pads) return;
    const std::string key =
        _teleportActive ? "IncarnationNR.HumanTeleportBtnaHelper" : "IncarnationNR.HumanTeleportBtnHelper";
    const char* icon =
        _teleportActive ? "I_HumanIncarnationVR_HumanTeleportBtn_a.png" : "I_HumanIncarnationVR_HumanTeleportBtn.png";
    ZYRNRUIControl* control =
        pads->AddAnalogButton(SecondaryHandID(), NRPosition::Center, kTeleportButton,
                              ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", key, {}, ""), icon, icon);
    if (HAN_ASSERT_MESSAGE(control, "i_pSupport"))
        control->AddEventHandler(ZYRNRUIControl::SelectEvent, MakeMethodHandler(this, &Self::_LeftCenterButtonClicked));
}

void ZYRHumanIncarnationNRCmd::_LeftCenterButtonClicked(ZYRBaseUnknown*, ZYRSYPEventArgs*) {
    HAN_REQUIRE(_pBehaviorVive && "_pBehaviorVive");
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    if (_step != Incarnated || !session) return;
    if (_teleportActive) {
        session->SetTeleportActivity(false);
        _AddPrimaryButtons();
    } else {
        HAN_REQUIRE(_pBehaviorVive->_iv_interaction_ctx &&
                    "((ZYRBaseUnknown*)0) != _pBehaviorVive->_iv_interaction_ctx");
        _RemovePrimaryButtons();
        session->SetTeleportActivity(true);
        _pBehaviorVive->_teleport_reference = _pBehaviorVive->_iv_interaction_ctx->GetTransformation();
    }
    _teleportActive = !_teleportActive;
    _AddTeleportButton();
}

void ZYRHumanIncarnationNRCmd::_TeleportFrame() {
    if (kTeleportOffered && _teleportActive && _tracking.bodyPart == UpperBody && _pBehaviorVive)
        _pBehaviorVive->UpdateUpperbodyHipForTeleport();
}

void ZYRHumanIncarnationNRCmd::_StopTeleport() {
    if (!_teleportActive) return;
    _teleportActive = false;
    if (ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0))
        session->SetTeleportActivity(false);
}
