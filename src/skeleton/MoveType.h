#pragma once

class ZYRRTHumanSkeletonJoint;

/// The phase of a gesture that moves bones, as it is reported to the posing section.
enum class MoveType { Begin = -1, Move = 0, End = 1 };

/// The father of a robot that hears of the bones that the robot moves: the posing section.
class HanBonesMovedListener {
public:
    /// A `passive` motion neither grabs nor is stopped by a collision. `joint` is the one that moved, when known.
    virtual void BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint) = 0;

protected:
    ~HanBonesMovedListener() = default;
};
