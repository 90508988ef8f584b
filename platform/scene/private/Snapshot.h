// A scene graph flattened for one view: what is shown, where, and with which look. Drawing and picking both start here,
// so that what can be hit is exactly what can be seen. It holds no references and lasts for one frame or one pick.
#pragma once

#include "scene/MeshRep.h"
#include "scene/ZYRPickPath.h"
#include "scene/private/Projection.h"

enum class Emphasis { None, Lowlighted, Preselected, Selected };

/// The attributes of a leaf, with all that it inherits.
struct Look {
    std::optional<ZYRColorRGBA> color;
    bool colorIsForced = false;
    Emphasis emphasis = Emphasis::None;
    bool pickable = true;
    int priority = 0;
};

struct Snapshot {
    struct Node {
        ZYR3DRep* rep;
        /// -1 at the root.
        int parent;
    };

    struct Surface {
        VisPrimitiveGroupRep* mesh;
        ZYRMathTransformation placement;
        /// In the scene's frame.
        ZYRMathBox box;
        Look look;
        int node;

        /// It lies in or under the floor's plane, as a slab does that others stand on.
        bool IsGround() const { return box.high.z < 2; }
    };

    /// A line primitive, or a cuboid.
    struct Marker {
        /// In the scene's frame and in front of the camera. Of lines, two for each segment. Of a cuboid, its eight
        /// corners; bit k of the index says whether the corner lies at the far end of edge k.
        std::vector<ZYRMathPoint> points;
        bool isCuboid;
        int thickness;
        LineStyle lineStyle;
        Look look;
        int node;
    };

    enum class Highlights { Shown, LeftOut };
    /// Whether the representations that are only work aids (ZYRRep::IsWorkAid) are taken.
    enum class Aids { Shown, LeftOut };

    Snapshot(ZYR3DRep& root, const Projection& projection, Highlights highlights = Highlights::Shown,
             Aids aids = Aids::Shown);

    /// The representations of the path lie below the root.
    ZYRPickPath Pick(const ZYRMathPoint2Df& pixel) const;
    /// Every pickable surface that comes within `radius` of `centre`, nearest first, each at its point nearest to it.
    std::vector<ZYRPickPath> PickInSphere(const ZYRMathPoint& centre, double radius) const;
    /// Around the surfaces but the ground; without any, around all that is shown.
    ZYRMathBox GetBoxOfInterest() const;

    Projection view;
    std::vector<Node> nodes;
    std::vector<Surface> surfaces;
    /// Invisible ones, which are picked and not drawn.
    std::vector<Surface> pickOnlySurfaces;
    /// In the order in which they are drawn.
    std::vector<Marker> markers;
};
