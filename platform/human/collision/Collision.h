// Collision tests between a human's body and the objects of the scene, on their real triangles.
#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "human/skeleton/Joint.h"
#include "math/Geometry.h"

class CollisionMesh;
class ZYR3DCustomRep;
class ZYR3DRep;
class ZYRIHumanXPlatformObject;
class ZYRRTHuman;
class ZYRViewer;
struct HumanData;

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

    ZYRPolyVisuSimpleClashOper(const ZYRBVHTreeSet& object, Detail detail) : _object(&object), _detail(detail) {}

    /// One clash for each active part of `body` that meets the object.
    std::vector<Clash> Test(const ZYRBVHTreeSet& body, bool withIntersections) const;
    /// The object's trees, from now on.
    void SetFirstOperand(const ZYRBVHTreeSet& object) { _object = &object; }
    const ZYRBVHTreeSet& GetFirstOperand() const { return *_object; }

private:
    const ZYRBVHTreeSet* _object;
    Detail _detail;
};

/// An object that the user chose to grab or to collide with; or a set of objects that a hand touched one after
/// another, which starts empty and which they join as they are touched.
class ObjectToCollide {
public:
    /// An empty set, without a clash operator until createCollisionOperator.
    ObjectToCollide();
    /// What lies in `ignored`, the human's own representation, is no part of the object.
    ObjectToCollide(ZYRIHumanXPlatformObject& object, ZYRPolyVisuSimpleClashOper::Detail detail, ZYR3DRep* ignored);
    ObjectToCollide(const ObjectToCollide&) = delete;
    ObjectToCollide& operator=(const ObjectToCollide&) = delete;
    ~ObjectToCollide();

    /// Brings the trees to the object's present position and shape. One that has left its document has none.
    void updateObjectPosition();
    bool HasSurface() const { return !_trees.parts.empty(); }
    /// Around the object's meshes where updateObjectPosition last found them, in the scene; empty without a surface.
    ZYRMathBox GetBox() const;
    /// Of an object given at construction, or the one that createCollisionOperator made.
    const ZYRPolyVisuSimpleClashOper& GetOperator() const { return *_operator; }

    // The set, one object after another.

    /// The set's trees become the meshes that `rep` shows, where they are now. E_INVALIDARG for a null rep.
    HRESULT createObjectVisuTreeSet(ZYR3DRep* rep);
    /// The same with another human's skin as it is posed now, placed by movable_obj (that human's occurrence).
    HRESULT createObjectVisuTreeSet(const HumanData* otherHuman);
    /// Adds the newest object's trees; `count` counts the objects of the set with it, so that each joins once.
    /// E_INVALIDARG when it is not one more than the set held.
    HRESULT updateObjectVisuTreeSet(ZYR3DRep* rep, int count);
    HRESULT updateObjectVisuTreeSet(const HumanData* otherHuman, int count);
    ZYRBVHTreeSet* GetTreeSet() { return &_trees; }
    int CountObjects() const { return _objects; }

    /// Makes the set's clash operator, which tests bodies against `first`. The bodies come with each test, so `second`
    /// must be null; `contact` tests touching alone and `intersections` also draws the lines of crossing; the clearance
    /// must be 0, since surfaces touch only where they meet. Null for other arguments.
    ZYRPolyVisuSimpleClashOper* createCollisionOperator(ZYRBVHTreeSet* first, ZYRBVHTreeSet* second, bool contact,
                                                        bool intersections, double clearance);
    /// Has the operator test against `first` from now on.
    static void collisionSetFirstOperand(ZYRPolyVisuSimpleClashOper* oper, ZYRBVHTreeSet* first);
    /// Null before createCollisionOperator.
    ZYRPolyVisuSimpleClashOper* GetCollisionOperator() const { return _operator.get(); }
    /// Empties the set: no object, no trees, no operator.
    void clear();

    /// The object touched last.
    Ref<ZYRIHumanXPlatformObject> movable_obj;

private:
    void AddTrees(ZYR3DRep& rep);
    HRESULT AddTrees(const HumanData* otherHuman);

    WeakRef<ZYR3DRep> _ignored;
    ZYRBVHTreeSet _trees;
    std::unique_ptr<ZYRPolyVisuSimpleClashOper> _operator;
    int _objects = 0;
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
