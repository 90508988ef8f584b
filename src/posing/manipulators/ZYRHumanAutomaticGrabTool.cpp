#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "human/runtime/RTHuman.h"
#include "model/Product.h"
#include "posing/manipulators/PostureEdit.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRVizViewer.h"

namespace {

using Phalanx = GrabFingerData::Phalanx;

constexpr float kFingerMinWeight = 0.011f;

class ZYRHumanAutomaticGrabAnimation : public ZYRVisuAnimation {
    ZYR_COMPONENT(ZYRHumanAutomaticGrabAnimation, ZYRVisuAnimation);

    ZYRHumanAutomaticGrabAnimation(HumanData& human, int duration, PostureMap start, PostureMap target,
                                   bool makeUndoStep)
        : ZYRVisuAnimation(float(duration)), _human(human.human), _start(std::move(start)), _target(std::move(target)) {
        if (makeUndoStep) _edit = PostureEdit(human);
    }

    void GoToStep() override {
        if (!_human) return End();
        const double factor = GetProgress();
        _human->GetSkeleton()->BlendPosture(_start, _target, factor);
        if (factor >= 1) _edit.Commit(PosingText("Pose_AutomaticGrab.UndoTitle"));
        _human->UpdateSkinningVisu();
        HanVisuServices::ViewerDrawForce();
        if (factor >= 1) End();
    }

private:
    WeakRef<ZYRRTHuman> _human;
    PostureMap _start, _target;
    PostureEdit _edit;
};

/// Tests one finger against the object while its phalanges close in turn.
class FingerProbe {
public:
    FingerProbe(const GrabFingerData& finger, ZYRRTHumanSkeleton& skeleton, const ZYRIMovable& movable,
                const ZYRPolyVisuSimpleClashOper& oper)
        : _tool(*finger.collisionTool), _skeleton(skeleton), _placement(movable.GetAbsPosition()), _oper(oper) {}
    FingerProbe(const FingerProbe&) = delete;
    ~FingerProbe() { _tool.body.bvhActivateAll(); }

    /// The phalanx before it may rest on the object already, and must not stop this one.
    void MoveOnTo(const Phalanx& phalanx) { _tool.body.bvhDesactivateTree(phalanx.joint->GetFather()->GetJointID()); }

    bool Touches() { return !Clashes().empty(); }
    std::vector<Clash> Clashes() {
        updateBodyPositions(_skeleton, _placement, _tool.body);
        return _oper.Test(_tool.body, false);
    }

private:
    ZYRHumanCollisionWithObjectTool& _tool;
    ZYRRTHumanSkeleton& _skeleton;
    const ZYRMathTransformation _placement;
    const ZYRPolyVisuSimpleClashOper& _oper;
};

/// True when the phalanx met the object on its way from the open posture to the closed one.
bool BlendUntilContact(const Phalanx& phalanx, FingerProbe& probe, double tolerance) {
    const auto blend = [&](double factor) {
        phalanx.joint->SetJointLEulerAngles(
            Lerp(phalanx[GrabPostureIndex::Initial], phalanx[GrabPostureIndex::Closed], factor));
    };
    probe.MoveOnTo(phalanx);
    double free = 0, blocked = 1;
    do {
        const double middle = (free + blocked) / 2;
        blend(middle);
        (probe.Touches() ? blocked : free) = middle;
    } while (blocked - free > tolerance);
    blend((free + blocked) / 2);
    return blocked < 1;
}

/// The flexion that 100 percent stands for, towards the closed hand or away from it.
double FullFlexion(const ZYRRTHumanSkeletonJoint& joint, bool closing) {
    if (!joint.IsLimitsEnabled(Degree::Flexion)) return ZYRPI;
    const auto [low, high] = joint.GetRange(Degree::Flexion);
    return std::abs(closing ? high : low);
}

/// Bends a phalanx by `percent`, but never opens it beyond its posture when the finger was built.
void Bend(const Phalanx& phalanx, int percent) {
    ZYRRTHumanSkeletonJoint& joint = *phalanx.joint;
    const double closed = FullFlexion(joint, true);
    const double initialPercent = closed > 0 ? phalanx.initialFlexion * 100 / closed : 0;
    percent = joint.HasDOF(Degree::Flexion) ? int(std::max<double>(percent, initialPercent)) : 0;
    joint.SetFAPAngles(percent * FullFlexion(joint, percent > 0) / 100, 0, 0, true);
}

/// The steps, in percent, of the walk that looks for a phalanx's first contact. Along a closing, contact need not
/// come and stay: a phalanx that dips onto a surface and curls away from it meets it only in between, where a search
/// by halves alone, which trusts that what touches at some closing touches at every greater one, can step over it.
constexpr int kWalkStep = 2;

/// The last phalanx of the finger, by its index from the hand, whose part meets the object; -1 for none.
int FarthestTouching(const std::vector<Clash>& clashes, const std::vector<Phalanx>& phalanges) {
    int farthest = -1;
    for (const Clash& clash : clashes)
        for (int i = 0; i < int(phalanges.size()); ++i)
            if (phalanges[i].joint->GetJointID() == clash.jointID) farthest = std::max(farthest, i);
    return farthest;
}

/// Bends a phalanx from its open posture towards `maxPercent` and leaves it at the last percentage before its first
/// contact, or at its start when it touches there already. Gives the index of the farthest phalanx whose part met the
/// object, or -1 when nothing did.
int BendUntilContact(const GrabFingerData& finger, size_t index, FingerProbe& probe, int maxPercent) {
    const Phalanx& phalanx = finger.phalanges[index];
    probe.MoveOnTo(phalanx);
    int free = -1, blocked = -1, touching = -1;
    for (int percent = 0; blocked < 0 && free < maxPercent; percent = std::min(percent + kWalkStep, maxPercent)) {
        Bend(phalanx, percent);
        const int farthest = FarthestTouching(probe.Clashes(), finger.phalanges);
        (farthest >= 0 ? blocked : free) = percent;
        touching = std::max(touching, farthest);
    }
    while (blocked >= 0 && free >= 0 && blocked - free > 1) {
        const int middle = free + (blocked - free) / 2;
        Bend(phalanx, middle);
        const int farthest = FarthestTouching(probe.Clashes(), finger.phalanges);
        (farthest >= 0 ? blocked : free) = middle;
        if (farthest >= 0) touching = farthest;
    }
    if (blocked >= 0 && free >= 0) Bend(phalanx, free);
    return touching;
}

}  // namespace

void ZYRHumanAutomaticGrabTool::BuildFingerStructureForCollision(HumanData* human, ZYRIMovable* humanMovable,
                                                                 ZYRRTHumanSkeletonJoint* jointHand) {
    HAN_REQUIRE(human && human->valid && humanMovable);
    _fingers.clear();
    HAN_REQUIRE(jointHand);
    const size_t nbFingers = jointHand->GetChildren().size();
    HAN_ASSERT(nbFingers == 5);

    for (ZYRRTHumanSkeletonJoint* joint : jointHand->GetChildren()) {
        GrabFingerData& finger = _fingers.emplace_back();
        JointList joints;
        while (joint && !joint->is_end_site) {
            joints.push_back(joint);
            finger.phalanges.push_back({joint, {}, joint->GetFAPAngles().flexion});
            HAN_ASSERT(joint->GetChildren().size() <= 1);
            joint = joint->GetChildren().empty() ? nullptr : joint->GetChildren().front();
        }
        finger.collisionTool = std::make_shared<ZYRHumanCollisionWithObjectTool>();
        finger.collisionTool->body =
            buildBodyMeshes(*human->human, humanMovable->GetAbsPosition(), joints, BodyShape::Rigid, kFingerMinWeight);
    }
    StoreCurrentPosture(GrabPostureIndex::Reset);
}

void ZYRHumanAutomaticGrabTool::SetPosture(GrabPostureIndex slot, const PostureMap& posture) {
    for (GrabFingerData& finger : _fingers) {
        for (Phalanx& phalanx : finger.phalanges) {
            const ZYRRTHumanSkeletonJoint* joint = phalanx.joint;
            if (HAN_ASSERT(posture.count(joint->_joint_name))) phalanx[slot] = posture.at(joint->_joint_name);
        }
    }
}

void ZYRHumanAutomaticGrabTool::StoreCurrentPosture(GrabPostureIndex slot) {
    for (GrabFingerData& finger : _fingers)
        for (Phalanx& phalanx : finger.phalanges) phalanx[slot] = phalanx.joint->GetJointLEulerAngles();
}

void ZYRHumanAutomaticGrabTool::ApplyPosture(GrabPostureIndex slot) const {
    for (const GrabFingerData& finger : _fingers)
        for (const Phalanx& phalanx : finger.phalanges) phalanx.joint->SetJointLEulerAngles(phalanx[slot]);
}

HRESULT ZYRHumanAutomaticGrabTool::BlendHandPoseUntilClash(HumanData* human, ZYRIMovable* humanMovable,
                                                           const ZYRPolyVisuSimpleClashOper* oper, bool makeUndoStep,
                                                           double tolerance) {
    HAN_REQUIRE(human && human->valid && humanMovable && oper, E_FAIL);
    HAN_REQUIRE(tolerance > 0, E_FAIL);
    human->skeleton->ResetAllJointsFailedTo(true, true, true);
    StoreCurrentPosture(GrabPostureIndex::Stored);
    ApplyPosture(GrabPostureIndex::Initial);

    std::vector<bool> collided;
    for (const GrabFingerData& finger : _fingers) {
        FingerProbe probe(finger, *human->skeleton, *humanMovable, *oper);
        bool met = false;
        for (const Phalanx& phalanx : finger.phalanges) met = BlendUntilContact(phalanx, probe, tolerance) || met;
        collided.push_back(met);
    }
    return animate ? AnimateGrab(*human, collided, makeUndoStep) : S_OK;
}

HRESULT ZYRHumanAutomaticGrabTool::AnimateGrab(HumanData& human, const std::vector<bool>& collided, bool makeUndoStep) {
    using enum GrabPostureIndex;
    const bool any = std::ranges::count(collided, true) > 0;
    PostureMap start, target;
    for (size_t i = 0; i < _fingers.size(); ++i) {
        for (Phalanx& phalanx : _fingers[i].phalanges) {
            if (any && !_grabbing) phalanx[Reset] = phalanx[Stored];
            const ZYRMathVector contact = phalanx.joint->GetJointLEulerAngles();
            start[phalanx.joint->GetName()] = collided[i] && _fingers[i].inContact ? contact : phalanx[Stored];
            target[phalanx.joint->GetName()] = collided[i] ? contact : phalanx[any ? Closed : Reset];
        }
        _fingers[i].inContact = collided[i];
    }
    ApplyPosture(Stored);
    if (!any && !_grabbing) return S_OK;

    StopAnimation();
    const auto* viewer = Cast<ZYR3DViewer>(ZYRViewer::GetCurrentViewer());
    HAN_REQUIRE(viewer, E_FAIL);
    ZYRVizViewer* vizViewer = viewer->GetVizViewer();
    HAN_REQUIRE(vizViewer, E_FAIL);

    const int duration = int(any && _grabbing ? regrabDuration : grabDuration);
    const auto animation =
        MakeRef<ZYRHumanAutomaticGrabAnimation>(human, duration, std::move(start), std::move(target), makeUndoStep);
    _animation = animation;
    vizViewer->AddAnimation(animation);
    _grabbing = any;
    return S_OK;
}

HRESULT ZYRHumanAutomaticGrabTool::SimpleFingerClash(HumanData* human, ZYRIMovable* humanMovable,
                                                     const ZYRPolyVisuSimpleClashOper* oper, int maxPercent,
                                                     int& contacts) {
    HAN_REQUIRE(human && human->valid && humanMovable, E_FAIL);
    const int before = contacts;
    for (const GrabFingerData& finger : _fingers) {
        for (const Phalanx& phalanx : finger.phalanges) Bend(phalanx, oper ? 0 : maxPercent);
        if (!oper) continue;
        FingerProbe probe(finger, *human->skeleton, *humanMovable, *oper);
        // The phalanges that carry the part on which the finger stopped stay where they touch; those beyond it close.
        int held = -1;
        for (size_t i = 0; i < finger.phalanges.size(); ++i) {
            if (int(i) <= held) continue;
            const int touching = BendUntilContact(finger, i, probe, maxPercent);
            contacts += touching >= 0;
            held = std::max(held, touching);
        }
    }
    return contacts > before ? S_OK : E_FAIL;
}

void ZYRHumanAutomaticGrabTool::StopAnimation() {
    if (ZYRVisuAnimation* animation = std::exchange(_animation, nullptr)) animation->End();
}
