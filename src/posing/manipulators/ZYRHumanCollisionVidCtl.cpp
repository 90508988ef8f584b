/*
 * Tests the posed human for clashes with a picked object and with itself, and can put back the
 * last posture that was free of them. For the object, GetCollisionTool picks either rigid meshes
 * that are moved along with the joints or the skinned surface, which is rebuilt for its test.
 * UpdateCollisionTool must then bring that tool to the present posture before ComputeCollisions
 * counts the clashes. _tools and _selfTool are filled while their kind of test is on, and empty
 * otherwise.
 */
#include "posing/manipulators/ZYRHumanCollisionVidCtl.h"

#include "core/Environment.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "widgets/Introspection.h"

namespace {

// These three names are shared because each button is bound in TemplateDataUpdated and unchecked
// again when its work stops.
constexpr const char* kCollisionButton = "CollisionButton";
constexpr const char* kStopButton = "StopOnCollision";
constexpr const char* kSelfButton = "SelfCollision";

/// Against an object all of the surface counts. Against itself, the folds between joints do not.
constexpr float kObjectMinWeight = 0.01f, kSelfMinWeight = 0.5f;

}  // namespace

ZYR_INTROSPECT(ZYRHumanCollisionVidCtl) {}

ZYRHumanCollisionVidCtl::ZYRHumanCollisionVidCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanContactCtl(father, name, "ObjectToCollide") {
    SetCustomStyle("ZYRHumanCollisionVidCtl.sypstyle");
}

void ZYRHumanCollisionVidCtl::TemplateDataUpdated() {
    BindButton(kCollisionButton, [this](bool checked) { _OnCollision(checked); });
    // The two "No" buttons work in reverse: checking one turns its test off.
    BindButton("NoFullCollisions", [this](bool checked) { _OnNoFullCollisions(checked); });
    BindButton("NoRTCollisions", [this](bool checked) { _realTimeCollisions = !checked; });
    BindButton(kSelfButton, [this](bool checked) { _OnSelfCollision(checked); });
    BindButton(kStopButton, [this](bool checked) { _stopOnCollision = checked; });
    if (auto* button = RetrieveSypNamedObject<ZYRVidWidget>("ReachabilitySphere"))
        button->SetVisibleFlag(HumanDevelopmentStage());
}

HRESULT ZYRHumanCollisionVidCtl::Initialize() {
    if (const HRESULT result = ZYRHumanContactCtl::Initialize(); FAILED(result)) return result;
    HAN_REQUIRE(HasValidHuman(), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZYRHumanCollisionVidCtl::UpdateView(ZYRCommand* sender, bool propagate) {
    if (IsActivated() && HasValidHuman() && propagate) {
        // Passive, so a refresh shows the clashes but neither records a free posture nor puts one
        // back. The comparison also leaves out -1, the result of a failed test.
        if (DoCollisions(false, true) > 0) _humanData->UpdateSkeletonDisplay();
        ComputeSelfCollisions();
    }
    return ZYRHumanContactCtl::UpdateView(sender, propagate);
}

ZYRMathTransformation ZYRHumanCollisionVidCtl::GetPlacement() const {
    return _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation();
}

ZYRBVHTreeSet ZYRHumanCollisionVidCtl::BuildBody(BodyShape shape, float minWeight) const {
    return buildBodyMeshes(*_humanData->human, GetPlacement(), _humanData->skeleton->listJoints, shape, minWeight);
}

ZYRHumanCollisionWithObjectTool* ZYRHumanCollisionVidCtl::GetCollisionTool(bool duringDrag) {
    if (!_object || !_tools || !HasValidHuman()) return nullptr;
    // Both tools are cleared, whichever is chosen next: a drag may have left marks from the
    // real-time tool that the full test at its end would not remove.
    _tools->realTime.clearIntersectionsReps(*_humanData->skeleton);
    _tools->full.clearIntersectionsReps(*_humanData->skeleton);
    if (!duringDrag && _fullCollisions) {
        // Emptied here and filled again by UpdateCollisionTool, so this tool must not be tested in
        // between.
        _tools->full.body = {};
        return &_tools->full;
    }
    // Null means no test, which is the case during a drag with real-time collisions off. After a
    // drag with full collisions off, the rigid meshes serve instead.
    return duringDrag && !_realTimeCollisions ? nullptr : &_tools->realTime;
}

void ZYRHumanCollisionVidCtl::UpdateCollisionTool(ZYRHumanCollisionWithObjectTool* collisionTool) {
    HAN_REQUIRE(collisionTool);
    HAN_REQUIRE(_tools && HasValidHuman());
    if (collisionTool == &_tools->full) {
        // The skin has to follow the joints first, because the body is built from the skinned
        // shape.
        _humanData->human->UpdateSkinningVisu();
        collisionTool->body = BuildBody(BodyShape::Skinned, kObjectMinWeight);
    } else {
        updateBodyPositions(*_humanData->skeleton, GetPlacement(), collisionTool->body);
    }
}

int ZYRHumanCollisionVidCtl::ComputeCollisions(ZYRHumanCollisionWithObjectTool* collisionTool, bool keepLastFree,
                                               bool show) {
    HAN_REQUIRE(collisionTool, -1);
    HAN_REQUIRE(_object && HasValidHuman(), -1);
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // The object may have moved since the last test.
    _object->updateObjectPosition();
    const int count = collisionTool->testCollisions(skeleton, _object->GetOperator(), show);
    // Callers that only want the count leave here, before the posture or _lastFree can change.
    if (!keepLastFree) return count;

    if (count == 0) {
        _lastFree = {skeleton.GetJointsLEulerAngles(), skeleton.GetRootWMatrix()};
    } else if (_stopOnCollision && _lastFree) {
        // Angles and root go back together, since either may have caused the clash. The returned
        // count is still that of the refused posture, and the tool's body is now out of date until
        // UpdateCollisionTool runs again.
        skeleton.SetJointsLEulerAngles(_lastFree->angles);
        skeleton.SetRootWMatrix(_lastFree->root);
    }
    return count;
}

int ZYRHumanCollisionVidCtl::DoCollisions(bool duringDrag, bool passive) {
    HAN_REQUIRE(_humanData && _humanData->human, -1);
    ZYRHumanCollisionWithObjectTool* tool = GetCollisionTool(duringDrag);
    if (!tool) return 0;
    UpdateCollisionTool(tool);
    // What is shown at the end of a move is the clash of the posture that stays.
    if (!passive && !duringDrag && _stopOnCollision && ComputeCollisions(tool, true, false) > 0) {
        _humanData->human->UpdateSkinningVisu();
        UpdateCollisionTool(tool);
    }
    return ComputeCollisions(tool, !passive, true);
}

HRESULT ZYRHumanCollisionVidCtl::ComputeSelfCollisions() {
    HAN_REQUIRE(HasValidHuman(), E_UNEXPECTED);
    // Callers ignore this result, so they can ask for the self test without checking whether it is
    // on.
    if (!_selfTool) return E_FAIL;
    updateBodyPositions(*_humanData->skeleton, GetPlacement(), _selfTool->body);
    _selfTool->testCollisions(*_humanData->skeleton);
    _humanData->UpdateSkeletonDisplay();
    return S_OK;
}

void ZYRHumanCollisionVidCtl::BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint) {
    HAN_REQUIRE(HasValidHuman());
    // Within a posing section the call goes to the base class, and none of the tests below run
    // from here.
    if (GetPosingSection()) return ZYRHumanOptionCtl::BonesHaveMoved(moveType, passive, joint);
    if (moveType == MoveType::Begin) return;
    // Only Move counts as dragging, so End is the moment at which the full test can run.
    DoCollisions(moveType == MoveType::Move, passive);
    // Skin and self test come after DoCollisions, which may have put back an earlier posture.
    _humanData->human->UpdateSkinningVisu();
    ComputeSelfCollisions();
}

void ZYRHumanCollisionVidCtl::_OnCollision(bool checked) {
    HAN_REQUIRE(HasValidHuman());
    if (!checked) return stopCollision();

    stopListeningCollisionObject();
    // emplace discards the tools of an earlier run. The rigid body is built once here and later
    // only moved, while the full one waits for its first test.
    _tools.emplace().realTime.body = BuildBody(BodyShape::Rigid, kObjectMinWeight);
    ListenForObject(ZYRPolyVisuSimpleClashOper::Detail::Intersections);
    ShowBanner({"ShowTopBannerCollision", false, "SelectForCollision", "ClickOnSomethingToCollide"});
}

void ZYRHumanCollisionVidCtl::_OnNoFullCollisions(bool checked) {
    HAN_REQUIRE(HasValidHuman());
    _fullCollisions = !checked;
    // Tests again with the newly chosen tool, so that the marks on show match the setting.
    TestAtOnce();
}

void ZYRHumanCollisionVidCtl::_OnSelfCollision(bool checked) {
    HAN_REQUIRE(HasValidHuman());
    if (!checked) return StopSelfCollision();
    // A fresh tool replaces any earlier one, which lets OnMeshesRebuilt call this again to renew
    // the body. The flag is set before the first test runs.
    _selfTool.emplace().skipsNeighbours = true;
    _selfTool->body = BuildBody(BodyShape::Rigid, kSelfMinWeight);
    ComputeSelfCollisions();
}

void ZYRHumanCollisionVidCtl::OnObjectPicked() {
    CloseBanner();
    TestAtOnce();
}

void ZYRHumanCollisionVidCtl::TestAtOnce() {
    ZYRHumanCollisionWithObjectTool* tool = GetCollisionTool(false);
    if (!tool) return;
    UpdateCollisionTool(tool);
    // Counts as an active test: a free posture is recorded, and with the stop option on, a
    // clashing one is replaced by the last free one. The skin is therefore updated afterwards.
    ComputeCollisions(tool, true, true);
    _humanData->human->UpdateSkinningVisu();
}

void ZYRHumanCollisionVidCtl::OnMeshesRebuilt() {
    if (_tools) {
        // The rigid body was built from the old meshes and would not follow by being moved. The
        // full one needs no care here, as each of its tests rebuilds it.
        _tools->realTime.body = BuildBody(BodyShape::Rigid, kObjectMinWeight);
        DoCollisions(false, true);
    }
    if (_selfTool) _OnSelfCollision(true);
}

void ZYRHumanCollisionVidCtl::stopCollision() {
    ForgetObject();
    if (_tools && HasValidHuman()) {
        // The marks are cleared through the tool, so this has to come before the reset. A second
        // call finds _tools empty and skips it.
        _tools->realTime.clearIntersectionsReps(*_humanData->skeleton);
        _humanData->UpdateSkeletonDisplay();
    }
    _tools.reset();
    // Stopping on collision does not outlast the test, so the next run starts with the option off
    // and its button unchecked.
    _stopOnCollision = false;
    SetChecked(kStopButton, false);
    SetChecked(kCollisionButton, false);
}

void ZYRHumanCollisionVidCtl::StopSelfCollision() {
    if (_selfTool && HasValidHuman()) {
        // As in stopCollision, the marks go before the tool that clears them.
        _selfTool->clearIntersectionsReps(*_humanData->skeleton);
        _humanData->UpdateSkeletonDisplay();
    }
    _selfTool.reset();
    SetChecked(kSelfButton, false);
}

void ZYRHumanCollisionVidCtl::StopAllWork() {
    stopCollision();
    StopSelfCollision();
}
