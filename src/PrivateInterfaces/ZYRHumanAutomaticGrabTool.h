// Closes the fingers of one hand around an object until they touch it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "human/collision/Collision.h"
#include "human/skeleton/Posture.h"
#include "scene/ZYRVisuAnimation.h"

class ZYRIMovable;
struct HumanData;

/// The postures that the tool keeps of its hand.
enum class GrabPostureIndex {
    /// As it was before a grab or a collision test.
    Stored,
    /// To return to when a grab finds nothing.
    Reset,
    /// The open hand.
    Initial,
    Closed,
};

struct GrabFingerData {
    struct Phalanx {
        ZYRMathVector& operator[](GrabPostureIndex slot) { return postures[size_t(slot)]; }
        const ZYRMathVector& operator[](GrabPostureIndex slot) const { return postures[size_t(slot)]; }

        ZYRRTHumanSkeletonJoint* joint = nullptr;
        /// Local Euler angles.
        std::array<ZYRMathVector, 4> postures{};
        /// When the finger was built.
        double initialFlexion = 0;
    };

    /// From the hand outwards.
    std::vector<Phalanx> phalanges;
    /// Its body is this finger alone. Copies of a grab tool share it.
    std::shared_ptr<ZYRHumanCollisionWithObjectTool> collisionTool;
    /// The last animated search found contact.
    bool inContact = false;
};

class ZYRHumanAutomaticGrabTool {
public:
    ZYRHumanAutomaticGrabTool() = default;
    ZYRHumanAutomaticGrabTool(const ZYRHumanAutomaticGrabTool&) = default;
    ZYRHumanAutomaticGrabTool& operator=(const ZYRHumanAutomaticGrabTool&) = default;
    ~ZYRHumanAutomaticGrabTool() { StopAnimation(); }

    void BuildFingerStructureForCollision(HumanData* human, ZYRIMovable* humanMovable,
                                          ZYRRTHumanSkeletonJoint* jointHand);

    /// A joint that `posture` lacks keeps what it had in that slot.
    void SetPosture(GrabPostureIndex slot, const PostureMap& posture);
    void SetHandResetPosture(const PostureMap& posture) { SetPosture(GrabPostureIndex::Reset, posture); }
    void SetHandInitialPosture(const PostureMap& posture) { SetPosture(GrabPostureIndex::Initial, posture); }
    void SetHandClosedPosture(const PostureMap& posture) { SetPosture(GrabPostureIndex::Closed, posture); }
    void StoreCurrentPosture(GrabPostureIndex slot);
    void ApplyPosture(GrabPostureIndex slot) const;

    /// Closes each phalanx from the open hand towards the closed one until it meets the object, to within the share
    /// `tolerance` of that way, and plays the result in the current viewer. Without contact, a hand that was grabbing
    /// lets go.
    HRESULT BlendHandPoseUntilClash(HumanData* human, ZYRIMovable* humanMovable, const ZYRPolyVisuSimpleClashOper* oper,
                                    bool makeUndoStep, double tolerance);
    /// Bends each phalanx at once by up to `maxPercent` of its closing limit, stopping at contact; `contacts` grows by
    /// the number of those that met the object. E_FAIL, the fingers posed all the same, when none did.
    HRESULT SimpleFingerClash(HumanData* human, ZYRIMovable* humanMovable, const ZYRPolyVisuSimpleClashOper* oper,
                              int maxPercent, int& contacts);

    /// An animation that is stopped early makes no undo step.
    void StopAnimation();

    /// Without it, a search leaves the fingers at their contact at once, and makes no undo step.
    bool animate = true;
    /// In milliseconds: of a first grab or a release, and of a hand that holds on.
    double grabDuration = 800;
    double regrabDuration = 200;

private:
    HRESULT AnimateGrab(HumanData& human, const std::vector<bool>& collided, bool makeUndoStep);

    bool _grabbing = false;
    std::vector<GrabFingerData> _fingers;
    ZYRVisuAnimationWeakRef _animation;
};
