/*
 * Turns posed humans and scene objects into placed triangle meshes, tests them against each other,
 * and draws and marks what meets. Meshes stay in the frame of their joint or representation, so a
 * move changes only the placement; after a change of posture updateBodyPositions must run before
 * the next test. ObjectToCollide owns the object's trees, while a clash operator only points to a
 * tree set and so sees changes made in place. Each tool holds its own body and its own lines, and
 * drops old marks before it sets new ones.
 */
#include "human/collision/Collision.h"

#include <algorithm>

#include "human/collision/private/CollisionMesh.h"
#include "human/plm/HumanInterfaces.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "model/ModelObject.h"
#include "model/Product.h"
#include "scene/Markers.h"
#include "scene/ZYRViewer.h"

namespace {

using Triangle = CollisionMesh::Triangle;
using Part = ZYRBVHTreeSet::Part;

/// The joint that moves a triangle most, and its mean weight.
std::pair<int, float> HeaviestJoint(std::span<const FigureVertex> vertices, std::span<const std::uint32_t> corners) {
    std::array<float, JointId::Count> weights{};
    std::pair<int, float> heaviest{JointId::None, 0.f};
    for (const std::uint32_t corner : corners) {
        const FigureVertex& vertex = vertices[corner];
        // The first joint id out of range ends this vertex's list; later slots are not read.
        for (size_t i = 0; i < vertex.joints.size() && vertex.joints[i] >= 0 && vertex.joints[i] < weights.size();
             ++i) {
            const int id = int(vertex.joints[i]);
            // A third of each corner's weight makes the sum a mean: 0.9, 0.6 and 0.3 for one joint
            // give 0.3 + 0.2 + 0.1 = 0.6.
            weights[id] += vertex.weights[i] / 3;
            if (weights[id] > heaviest.second) heaviest = {id, weights[id]};
        }
    }
    return heaviest;
}

/// Calls `visit(mesh, placement)` for each mesh that `rep` shows; `above` places the frame that `rep` lies in.
template <class Visitor>
void ForEachMesh(ZYR3DRep& rep, const ZYRMathTransformation& above, const ZYR3DRep* ignored, const Visitor& visit) {
    // Stopping here leaves out everything below a hidden or ignored bag too.
    if (&rep == ignored || rep.IsHidden()) return;
    if (const auto* mesh = Cast<VisPrimitiveGroupRep>(&rep)) {
        visit(*mesh, above);
    } else if (const auto* bag = Cast<ZYR3DBagRep>(&rep)) {
        for (ZYR3DRep* child : bag->GetChildren()) ForEachMesh(*child, above * bag->GetMatrix(), ignored, visit);
    }
}

// Multiplies the matrices from the root down to the parent. The matrix of `rep` itself is left
// out, because ForEachMesh applies a bag's matrix on the way to its children and would otherwise
// apply it twice.
ZYRMathTransformation PlacementAbove(const ZYRRep& rep) {
    const ZYR3DBagRep* parent = rep.GetParent();
    return parent ? PlacementAbove(*parent) * parent->GetMatrix() : ZYRMathTransformation();
}

std::shared_ptr<const CollisionMesh> CopyOf(const ZYRMeshData& data) {
    std::vector<Triangle> triangles(data.indices.size() / 3);
    // An incomplete last triangle is dropped: 7 indices give 2 triangles and the loop reads 6.
    // Index 4 becomes corner 1 of triangle 1.
    for (size_t i = 0; i < 3 * triangles.size(); ++i) triangles[i / 3][i % 3] = data.positions[data.indices[i]];
    const auto mesh = std::make_shared<const CollisionMesh>(std::move(triangles));
    mesh->Prepare();  // Now rather than in the middle of a drag.
    return mesh;
}

/// The first joint of the region of the body that a joint lies in: the trunk, the head, or a bone of a limb with all
/// that ends it.
const ZYRRTHumanSkeletonJoint* RegionOf(const ZYRRTHumanSkeletonJoint* joint) {
    using namespace JointId;
    // The walk up the fathers ends at one of these, on either side, so each joint must be one or
    // have one among its ancestors.
    constexpr int kFirstJoints[] = {Hips, Neck, UpperArm, Forearm, Hand, Thigh, Calf, Foot};
    const auto isThis = [&](int id) { return joint->GetJointID() == id || joint->GetJointID() == Right(id); };
    return std::ranges::any_of(kFirstJoints, isThis) ? joint : RegionOf(joint->GetFather());
}

bool AreNeighbours(const ZYRRTHumanSkeletonJoint* first, const ZYRRTHumanSkeletonJoint* second) {
    const ZYRRTHumanSkeletonJoint *a = RegionOf(first), *b = RegionOf(second);
    const auto hangsFrom = [](auto* region, auto* other) {
        return region->GetFather() && RegionOf(region->GetFather()) == other;
    };
    // Both thighs hang from the root and neither from the other, so hangsFrom misses them. Asking
    // for a father that has no father keeps out mirrored pairs that start further from the root.
    const bool thighs = a->GetSymetricJoint() == b && !a->GetFather()->GetFather();
    return a == b || hangsFrom(a, b) || hangsFrom(b, a) || thighs;
}

}  // namespace

// The part stays in the set and is still placed with the others, so it can come back without a
// rebuild.
void ZYRBVHTreeSet::bvhDesactivateTree(int jointID) {
    for (Part& part : parts)
        if (part.jointID == jointID) part.active = false;
}

void ZYRBVHTreeSet::bvhActivateAll() {
    for (Part& part : parts) part.active = true;
}

ZYRBVHTreeSet buildBodyMeshes(const ZYRRTHuman& human, const ZYRMathTransformation& placement, const JointList& joints,
                              BodyShape shape, float minWeight) {
    const ZYRRTHumanSkeleton& skeleton = *human.GetSkeleton();
    // The frames must be of the same pose as the corners: rest frames for rest positions, current
    // matrices for skinned ones. updateBodyPositions then applies the current joint matrix, which
    // returns a skinned corner to where it was and carries a rigid one along with its joint.
    const auto& frames = shape == BodyShape::Rigid ? skeleton.GetRestFrames() : skeleton.GetJointsWMatrix();
    std::array<std::optional<ZYRMathTransformation>, JointId::Count> intoJoint;
    for (const ZYRRTHumanSkeletonJoint* joint : joints)
        intoJoint[joint->GetJointID()] = frames[joint->GetJointID()].RigidInverse();

    std::array<std::vector<Triangle>, JointId::Count> triangles;
    for (const auto& mesh : human.GetSkinnedMeshes()) {
        if (mesh->excluded) continue;
        const std::span<const FigureVertex> vertices = mesh->GetFigureMesh().vertices;
        const std::span<const ZYRMathPointf> skinned = mesh->GetSkinnedPositions();
        for (auto rest = mesh->GetVisibleIndices(); rest.size() >= 3; rest = rest.subspan(3)) {
            const auto [id, weight] = HeaviestJoint(vertices, rest.first(3));
            // A triangle whose heaviest joint was not asked for is dropped, not passed on to its
            // next heaviest.
            if (id == JointId::None || weight < minWeight || !intoJoint[id]) continue;
            Triangle& triangle = triangles[id].emplace_back();
            for (int i = 0; i < 3; ++i) {
                const ZYRMathPoint corner = shape == BodyShape::Rigid ? vertices[rest[i]].position : skinned[rest[i]];
                triangle[i] = *intoJoint[id] * corner;
            }
        }
    }

    ZYRBVHTreeSet body;
    for (int id = 0; id < JointId::Count; ++id)
        if (!triangles[id].empty())
            body.parts.push_back({std::make_shared<const CollisionMesh>(std::move(triangles[id])), {}, id});
    updateBodyPositions(skeleton, placement, body);
    return body;
}

void updateBodyPositions(const ZYRRTHumanSkeleton& skeleton, const ZYRMathTransformation& placement,
                         ZYRBVHTreeSet& body) {
    // Replaces the placement rather than adding to it, so repeated calls do not drift. The joint
    // is an index here, so parts copied from an object's meshes, whose joint is None, must not be
    // passed.
    for (Part& part : body.parts) part.placement = placement * skeleton.GetJointsWMatrix()[part.jointID];
}

std::vector<Clash> ZYRPolyVisuSimpleClashOper::Test(const ZYRBVHTreeSet& body, bool withIntersections) const {
    std::vector<Clash> clashes;
    for (const Part& part : body.parts) {
        if (!part.active) continue;
        Clash clash{part.jointID, {}};
        // Lines need both the caller's wish and an operator made for them; with Detail::Contact
        // the clashes come back with an empty intersection.
        auto* lines = withIntersections && _detail == Detail::Intersections ? &clash.intersection : nullptr;
        bool met = false;
        // Without lines, the first meeting settles the part and the rest of the object is skipped.
        // With lines, every part of the object is tested to gather them all, and Meets stands
        // before `|| met` so that it still runs after a meeting.
        for (const Part& other : _object->parts)
            if (!met || lines) met = part.mesh->Meets(part.placement, *other.mesh, other.placement, lines) || met;
        if (met) clashes.push_back(std::move(clash));
    }
    return clashes;
}

ObjectToCollide::ObjectToCollide() = default;

// The operator keeps the address of _trees, so later updates must change that same set; this is
// also why the object cannot be copied.
ObjectToCollide::ObjectToCollide(ZYRIHumanXPlatformObject& object, ZYRPolyVisuSimpleClashOper::Detail detail,
                                 ZYR3DRep* ignored)
    : movable_obj(&object),
      _ignored(ignored),
      _operator(std::make_unique<ZYRPolyVisuSimpleClashOper>(_trees, detail)),
      _objects(1) {
    updateObjectPosition();
}

ObjectToCollide::~ObjectToCollide() = default;

void ObjectToCollide::updateObjectPosition() {
    // Emptied first, so that the early return leaves no surface; the old parts are set aside for
    // their meshes.
    const std::vector<Part> former = std::exchange(_trees.parts, {});
    const auto* inModel = movable_obj ? Cast<ModelObject>(movable_obj->GetMovable()) : nullptr;
    ZYR3DRep* rep = !movable_obj || (inModel && !inModel->GetDocument()) ? nullptr : movable_obj->GetRep();
    if (!rep) return;

    ForEachMesh(*rep, PlacementAbove(*rep), _ignored, [&](const VisPrimitiveGroupRep& mesh, const auto& placement) {
        if (mesh.GetMesh().indices.size() < 3) return;
        const std::uint64_t revision = mesh.GetShapeRevision();
        // An equal revision stands for an equal shape: the former mesh is shared, with the
        // hierarchy it has built, and only the placement is new. Moving an object therefore copies
        // no triangles.
        const auto known = std::ranges::find(former, revision, &Part::revision);
        _trees.parts.push_back(
            {known == former.end() ? CopyOf(mesh.GetMesh()) : known->mesh, placement, JointId::None, revision});
    });
}

ZYRMathBox ObjectToCollide::GetBox() const {
    ZYRMathBox box;
    for (const Part& part : _trees.parts) box.Extend(part.placement * part.mesh->GetBox());
    return box;
}

// Copies without looking for a known revision, but stores it so that a later updateObjectPosition
// can reuse the mesh.
void ObjectToCollide::AddTrees(ZYR3DRep& rep) {
    ForEachMesh(rep, PlacementAbove(rep), _ignored, [&](const VisPrimitiveGroupRep& mesh, const auto& placement) {
        if (mesh.GetMesh().indices.size() < 3) return;
        _trees.parts.push_back({CopyOf(mesh.GetMesh()), placement, JointId::None, mesh.GetShapeRevision()});
    });
}

HRESULT ObjectToCollide::AddTrees(const HumanData* otherHuman) {
    // movable_obj must be set to the other human's occurrence before the call, as its position
    // places the body.
    ZYRIMovable* movable = movable_obj ? movable_obj->GetMovable() : nullptr;
    if (!otherHuman || !otherHuman->valid || !movable) return E_INVALIDARG;
    const ZYRRTHuman& human = *otherHuman->human;
    ZYRBVHTreeSet body =
        buildBodyMeshes(human, movable->GetAbsPosition(), human.GetSkeleton()->listJoints, BodyShape::Skinned, 0.f);
    std::ranges::move(body.parts, std::back_inserter(_trees.parts));
    return S_OK;
}

HRESULT ObjectToCollide::createObjectVisuTreeSet(ZYR3DRep* rep) {
    if (!rep) return E_INVALIDARG;
    _trees.parts.clear();
    AddTrees(*rep);
    _objects = 1;
    return S_OK;
}

// The set is emptied before the argument is checked, so a failure leaves no trees and a count of
// 0. The overload for a representation refuses null first and keeps the old set.
HRESULT ObjectToCollide::createObjectVisuTreeSet(const HumanData* otherHuman) {
    _trees.parts.clear();
    _objects = 0;
    const HRESULT added = AddTrees(otherHuman);
    if (SUCCEEDED(added)) _objects = 1;
    return added;
}

HRESULT ObjectToCollide::updateObjectVisuTreeSet(ZYR3DRep* rep, int count) {
    // A set of 2 objects accepts only 3; a second call with 3 then finds 3 held and is refused.
    if (!rep || count != _objects + 1) return E_INVALIDARG;
    AddTrees(*rep);
    ++_objects;
    return S_OK;
}

HRESULT ObjectToCollide::updateObjectVisuTreeSet(const HumanData* otherHuman, int count) {
    if (count != _objects + 1) return E_INVALIDARG;
    const HRESULT added = AddTrees(otherHuman);
    // A failure adds no trees and leaves the count alone, so the same `count` can be tried again.
    if (SUCCEEDED(added)) ++_objects;
    return added;
}

// The operator points to `first`, which must outlive it. Success destroys the earlier operator and
// with it the pointers handed out before; a refusal leaves it in place.
ZYRPolyVisuSimpleClashOper* ObjectToCollide::createCollisionOperator(ZYRBVHTreeSet* first, ZYRBVHTreeSet* second,
                                                                     bool contact, bool intersections,
                                                                     double clearance) {
    if (!first || second || clearance != 0.0) return nullptr;
    using Detail = ZYRPolyVisuSimpleClashOper::Detail;
    // Only `contact` without `intersections` gives Detail::Contact; the other three combinations
    // give Detail::Intersections.
    _operator = std::make_unique<ZYRPolyVisuSimpleClashOper>(
        *first, intersections || !contact ? Detail::Intersections : Detail::Contact);
    return _operator.get();
}

void ObjectToCollide::collisionSetFirstOperand(ZYRPolyVisuSimpleClashOper* oper, ZYRBVHTreeSet* first) {
    if (oper && first) oper->SetFirstOperand(*first);
}

// GetOperator must not be called after this until createCollisionOperator has made a new operator.
void ObjectToCollide::clear() {
    _trees.parts.clear();
    _operator.reset();
    movable_obj.Reset();
    _objects = 0;
}

IntersectionDisplay::IntersectionDisplay() = default;

IntersectionDisplay::~IntersectionDisplay() {
    Clear();
}

void IntersectionDisplay::Show(const std::vector<Clash>& clashes) {
    // Must come before _viewer changes, since the old lines have to leave the viewer they were
    // added to.
    Clear();
    _viewer = ZYRViewer::GetCurrentViewer();
    if (clashes.empty() || !_viewer) return;

    const ZYRGraphicAttributeSet attributes{.color = ZYRColorRGBA{255, 0, 0}, .pickable = false, .thickness = 3};
    _lines = ZYR3DCustomRep::CreateRep();
    _lines->SetGraphicAttributeSet(attributes);
    for (const Clash& clash : clashes) _lines->AddGP(ZYR3DLineGP(clash.intersection), attributes);
    _viewer->AddRep(_lines);
    _viewer->Draw();
}

void IntersectionDisplay::Clear() {
    // The viewer is held weakly; if it has gone, the lines are simply released.
    if (_lines && _viewer) {
        _viewer->RemoveRep(_lines);
        _viewer->Draw();
    }
    _lines.Reset();
}

int ZYRHumanCollisionWithObjectTool::testCollisions(ZYRRTHumanSkeleton& skeleton,
                                                    const ZYRPolyVisuSimpleClashOper& oper, bool show) {
    const std::vector<Clash> clashes = oper.Test(body, show);
    // Without `show` nothing is cleared, so the marks and lines of an earlier call remain.
    if (show) {
        clearIntersectionsReps(skeleton);
        for (const Clash& clash : clashes) skeleton.GetJoint(clash.jointID)->inContact = true;
        _display.Show(clashes);
    }
    return int(clashes.size());
}

void ZYRHumanCollisionWithObjectTool::clearIntersectionsReps(ZYRRTHumanSkeleton& skeleton) {
    for (ZYRRTHumanSkeletonJoint* joint : skeleton.listJoints) joint->inContact = false;
    _display.Clear();
}

int ZYRHumanSelfCollisionsTool::testCollisions(ZYRRTHumanSkeleton& skeleton) {
    clearIntersectionsReps(skeleton);
    std::vector<Clash> clashes;
    for (auto a = body.parts.begin(); a != body.parts.end(); ++a) {
        // Starting after `a` visits each pair once: 4 parts give 6 pairs.
        for (auto b = a + 1; b != body.parts.end(); ++b) {
            ZYRRTHumanSkeletonJoint *first = skeleton.GetJoint(a->jointID), *second = skeleton.GetJoint(b->jointID);
            if (!a->active || !b->active || (skipsNeighbours && AreNeighbours(first, second))) continue;
            Clash clash{a->jointID, {}};
            if (!a->mesh->Meets(a->placement, *b->mesh, b->placement, &clash.intersection)) continue;
            // The clash names only the first joint, so both are marked here.
            first->inSelfContact = second->inSelfContact = true;
            clashes.push_back(std::move(clash));
        }
    }
    _display.Show(clashes);
    return int(clashes.size());
}

void ZYRHumanSelfCollisionsTool::clearIntersectionsReps(ZYRRTHumanSkeleton& skeleton) {
    for (ZYRRTHumanSkeletonJoint* joint : skeleton.listJoints) joint->inSelfContact = false;
    _display.Clear();
}
