// The option control for collisions: of the body with an object that the user picks, and with itself.
#pragma once

#include "posing/manipulators/ZYRHumanContactCtl.h"

class ZYRHumanCollisionVidCtl : public ZYRHumanContactCtl {
    ZYR_COMPONENT(ZYRHumanCollisionVidCtl, ZYRHumanVidCtl);

    explicit ZYRHumanCollisionVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    HRESULT Initialize() override;
    void TemplateDataUpdated() override;
    /// What is shown of the collisions follows a change that was no move, such as an undo.
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;

    bool StopsOnCollision() const { return _stopOnCollision; }

    /// Clears what the last test showed, and gives the tool for the next: rigid parts during a drag, the skin itself at
    /// its end. Null when there is nothing to test.
    ZYRHumanCollisionWithObjectTool* GetCollisionTool(bool duringDrag);
    /// Brings the tool's body up to the pose.
    void UpdateCollisionTool(ZYRHumanCollisionWithObjectTool* collisionTool);
    /// How many parts of the body meet the object; negative on failure. With `keepLastFree` a free posture is noted,
    /// and a colliding one goes back to the last such when the control stops on collision. `show` draws the clash.
    int ComputeCollisions(ZYRHumanCollisionWithObjectTool* collisionTool, bool keepLastFree, bool show);
    /// The whole object test of one move, from GetCollisionTool on. A `passive` move is never taken back.
    int DoCollisions(bool duringDrag, bool passive);
    /// E_FAIL while self collision is off.
    HRESULT ComputeSelfCollisions();

    /// Passes the report on to the posing section; without one, tests and refreshes the skin by itself.
    void BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint);
    void CheckForSelfCollision() { BonesHaveMoved(MoveType::Move, false, nullptr); }

private:
    struct ObjectTools {
        ZYRHumanCollisionWithObjectTool realTime, full;
    };
    struct FreePosture {
        std::vector<double> angles;
        ZYRMathTransformation root;
    };

    void _OnCollision(bool checked);
    void _OnNoFullCollisions(bool checked);
    void _OnSelfCollision(bool checked);

    ZYRMathTransformation GetPlacement() const;
    ZYRBVHTreeSet BuildBody(BodyShape shape, float minWeight) const;
    void TestAtOnce();
    void stopCollision();
    void StopSelfCollision();

    void OnObjectPicked() override;
    void OnMeshesRebuilt() override;
    void StopObjectWork() override { stopCollision(); }
    void StopAllWork() override;

    std::optional<ObjectTools> _tools;
    std::optional<ZYRHumanSelfCollisionsTool> _selfTool;
    bool _fullCollisions = true;
    bool _realTimeCollisions = true;
    bool _stopOnCollision = false;
    std::optional<FreePosture> _lastFree;
};
