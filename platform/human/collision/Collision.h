// Collision tests between a human's body and the objects of the scene, on their real triangles.
#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "human/skeleton/Joint.h"

class CollisionMesh;
class ZYR3DCustomRep;
class ZYR3DRep;
class ZYRIHumanXPlatformObject;
class ZYRRTHuman;
class ZYRViewer;

/// Triangle meshes placed in the scene: a body with one part for each joint, or an object with one for each mesh.
struct ZYRBVHTreeSet {
    struct Part {
        std::shared_ptr<const CollisionMesh> mesh;
        ZYRMathTransformation placement;
        /// Of a body's part.
        int jointID = JointId::None;
        /// Of an object's part: the shape revision of the representation that it copies.
        std::uint64_t revision = 0;
        bool active = true;
    };

    /// Leaves a joint's part out of the tests, until bvhActivateAll.
    void bvhDesactivateTree(int jointID);
    void bvhActivateAll();

    std::vector<Part> parts;
};

enum class BodyShape {
    /// Each part keeps its T-pose shape and goes with its joint: built once, then only placed.
    Rigid,
    /// The skin as the last UpdateSkinningVisu left it.
    Skinned,
};

/// The visible skin and clothes of `joints`, placed in the scene. A triangle belongs to the joint that moves it most,
/// provided that joint has at least `minWeight` of it.
ZYRBVHTreeSet buildBodyMeshes(const ZYRRTHuman& human, const ZYRMathTransformation& placement, const JointList& joints,
                              BodyShape shape, float minWeight);
/// Puts each part where its joint is now.
void updateBodyPositions(const ZYRRTHumanSkeleton& skeleton, const ZYRMathTransformation& placement,
                         ZYRBVHTreeSet& body);

/// Where a body's part meets something.
struct Clash {
    int jointID = JointId::None;
    /// Each two points, in the scene, are a piece of the line along which the surfaces cross.
    std::vector<ZYRMathPoint> intersection;
};

/// Tests bodies against one object.
class ZYRPolyVisuSimpleClashOper {
public:
    /// The lines of intersection take longer than the mere fact.
    enum class Detail { Contact, Intersections };

    ZYRPolyVisuSimpleClashOper(const ZYRBVHTreeSet& object, Detail detail) : _object(object), _detail(detail) {}

    /// One clash for each active part of `body` that meets the object.
    std::vector<Clash> Test(const ZYRBVHTreeSet& body, bool withIntersections) const;

private:
    const ZYRBVHTreeSet& _object;
    Detail _detail;
};

/// An object that the user chose to grab or to collide with.
class ObjectToCollide {
public:
    /// What lies in `ignored`, the human's own representation, is no part of the object.
    ObjectToCollide(ZYRIHumanXPlatformObject& object, ZYRPolyVisuSimpleClashOper::Detail detail, ZYR3DRep* ignored);
    ObjectToCollide(const ObjectToCollide&) = delete;
    ObjectToCollide& operator=(const ObjectToCollide&) = delete;
    ~ObjectToCollide();

    /// Brings the trees to the object's present position and shape. One that has left its document has none.
    void updateObjectPosition();
    bool HasSurface() const { return !_trees.parts.empty(); }
    const ZYRPolyVisuSimpleClashOper& GetOperator() const { return _operator; }

    const Ref<ZYRIHumanXPlatformObject> movable_obj;

private:
    WeakRef<ZYR3DRep> _ignored;
    ZYRBVHTreeSet _trees;
    ZYRPolyVisuSimpleClashOper _operator;
};

/// The lines along which surfaces cross, drawn in the current viewer for as long as this object holds them.
class IntersectionDisplay {
public:
    IntersectionDisplay();
    IntersectionDisplay(const IntersectionDisplay&) = delete;
    IntersectionDisplay& operator=(const IntersectionDisplay&) = delete;
    ~IntersectionDisplay();

    /// In place of those that it showed before.
    void Show(const std::vector<Clash>& clashes);
    void Clear();

private:
    WeakRef<ZYRViewer> _viewer;
    Ref<ZYR3DCustomRep> _lines;
};

class ZYRHumanCollisionWithObjectTool {
public:
    /// How many parts of the body meet the object. With `show`, their intersections are drawn and their joints marked.
    int testCollisions(ZYRRTHumanSkeleton& skeleton, const ZYRPolyVisuSimpleClashOper& oper, bool show);
    /// Takes the lines and the marks away.
    void clearIntersectionsReps(ZYRRTHumanSkeleton& skeleton);

    ZYRBVHTreeSet body;

private:
    IntersectionDisplay _display;
};

class ZYRHumanSelfCollisionsTool {
public:
    /// How many pairs of parts meet. Their intersections are drawn and their joints marked.
    int testCollisions(ZYRRTHumanSkeleton& skeleton);
    void clearIntersectionsReps(ZYRRTHumanSkeleton& skeleton);

    ZYRBVHTreeSet body;
    /// Leaves out the pairs that touch in any ordinary posture: those of one region of the body, or of two that adjoin.
    bool skipsNeighbours = false;

private:
    IntersectionDisplay _display;
};
