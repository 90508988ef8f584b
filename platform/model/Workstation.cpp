/*
 * Builds the furniture as coloured triangle meshes and adds it to a father product. Each shape
 * function puts boxes and cylinders together in the product's own frame; AddWorkstation then wraps
 * the result in a new reference, with a title from the message catalogue, and gives it a place.
 * The lever is added apart, because it is a small tree of products with a joint between them.
 */
#include "model/Workstation.h"

#include "core/Catalogues.h"
#include "model/Mechanism.h"

namespace {

constexpr std::uint32_t kConcrete = 0xD9DCE0, kBeech = 0xD8B88A, kSteel = 0x5B6470, kFabric = 0x3F6C9E,
                        kCardboard = 0xC08A4E, kSafetyYellow = 0xE8B020;
constexpr double kTableHeight = 900;
constexpr int kCylinderSides = 32;

// Positions and normals grow together, which keeps one normal for each position. Faces do not
// share vertices, so edges stay sharp.
std::uint32_t AddVertex(ProductMesh& mesh, const ZYRMathPoint& position, const ZYRMathVector& normal) {
    mesh.positions.emplace_back(position);
    mesh.normals.emplace_back(normal);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

/// A flat convex face, its corners counter-clockwise about the normal.
void AddFace(ProductMesh& mesh, const std::vector<ZYRMathPoint>& corners, const ZYRMathVector& normal) {
    const std::uint32_t first = AddVertex(mesh, corners[0], normal);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const std::uint32_t vertex = AddVertex(mesh, corners[i], normal);
        // A fan about the first corner, which is why the face must be convex: four corners from
        // index 4 give 4, 5, 6 and 4, 6, 7.
        if (i > 1) mesh.indices.insert(mesh.indices.end(), {first, vertex - 1, vertex});
    }
}

void AddLegs(ProductShape& shape, double x, double y, double height, double radius) {
    for (const double legX : {-x, x}) {
        for (const double legY : {-y, y}) {
            shape.push_back(MakeProductCylinder({legX, legY, 0}, {legX, legY, height}, radius, kSteel));
        }
    }
}

ProductShape Floor() {
    return {MakeProductBox({-3000, -3000, -20}, {3000, 3000, 0}, kConcrete)};
}

ProductShape Table() {
    ProductShape shape = {MakeProductBox({-350, -700, kTableHeight - 30}, {350, 700, kTableHeight}, kBeech)};
    // The legs end at 870, where the top begins, and stay within its edge: 300 + 22 is less than
    // 350.
    AddLegs(shape, 300, 650, kTableHeight - 30, 22);
    return shape;
}

ProductShape Seat() {
    ProductShape shape = {MakeProductBox({-210, -220, 410}, {210, 220, 450}, kFabric),
                          MakeProductBox({-220, -220, 620}, {-185, 220, 860}, kFabric)};
    AddLegs(shape, 180, 190, 410, 13);
    // The posts bridge the gap from the cushion's top at 450 to the back's lower edge at 620. With
    // radius 11 about x = -198 they stay within the back's thickness, -220 to -185.
    for (const double y : {-190, 190}) shape.push_back(MakeProductCylinder({-198, y, 450}, {-198, y, 620}, 11, kSteel));
    return shape;
}

ProductShape Box() {
    return {MakeProductBox({-110, -150, 0}, {110, 150, 200}, kCardboard)};
}

ProductShape Handle() {
    return {MakeProductCylinder({0, 0, 10}, {0, 0, 300}, 20, kSafetyYellow),
            MakeProductCylinder({0, 0, 0}, {0, 0, 10}, 55, kSteel)};
}

// The lever stands at the table's near edge, right of a human who stands at the origin, within reach of his right
// hand: its arm is upright at command 0 and tips towards him about the Y axis of its base, 0 to 60 degrees.
constexpr ZYRMathVector kLeverPlace{400, -420, kTableHeight};
constexpr double kHingeHeight = 80, kArmLength = 260, kLeverTravel = 60;

ProductShape LeverBase() {
    // A foot with two cheeks. They rise to 95, past the hinge at 80, and their inner sides at y =
    // -30 and 30 meet the ends of the arm's pin.
    return {MakeProductBox({-60, -45, 0}, {60, 45, 40}, kSteel),
            MakeProductBox({-20, -45, 40}, {20, -30, kHingeHeight + 15}, kSteel),
            MakeProductBox({-20, 30, 40}, {20, 45, kHingeHeight + 15}, kSteel)};
}

ProductShape LeverArm() {
    // Drawn in the frame of the lever, already at hinge height, so the arm is added without a
    // position of its own. It reaches from 80 to 340.
    return {MakeProductCylinder({0, -30, kHingeHeight}, {0, 30, kHingeHeight}, 14, kSteel),
            MakeProductBox({-10, -12, kHingeHeight}, {10, 12, kHingeHeight + kArmLength}, kSafetyYellow)};
}

ProductShape LeverHandle() {
    return {MakeProductCylinder({0, -70, 0}, {0, 70, 0}, 16, kFabric)};
}

void AddLever(ZYRIPLMProducts& father) {
    const auto title = [](const char* key) { return ZYRMsgCatalog::BuildMessage("ZYRModel", key); };
    const auto lever = MakeRef<ZYRMechanismReference>(title("Lever"));
    const Ref<ZYRIPLMNavOccurrence> product = father.AddProduct(lever, ZYRMathTransformation(kLeverPlace));
    product->AddProduct(MakeRef<ZYRIPLMNavReference>(title("LeverBase"), LeverBase()));
    const Ref<ZYRIPLMNavOccurrence> arm =
        product->AddProduct(MakeRef<ZYRIPLMNavReference>(title("LeverArm"), LeverArm()));
    // A child of the arm, so it swings with it. Its centre at 80 + 260 + 16 = 356 lets the grip of
    // radius 16 rest on the arm's end at 340.
    arm->AddProduct(MakeRef<ZYRIPLMNavReference>(title("LeverHandle"), LeverHandle()),
                    ZYRMathTransformation(ZYRMathVector(0, 0, kHingeHeight + kArmLength + 16)));
    // The range is in radians and negative: a positive turn about Y would tip the upright arm
    // towards +X, away from the human at the origin.
    lever->GetMechanism()->AddJoint(title("LeverHinge"), *arm,
                                    {.kind = MechanismJointKind::Revolute,
                                     .centre = {0, 0, kHingeHeight},
                                     .axis = {0, 1, 0},
                                     .from = 0,
                                     .to = -ToRadians(kLeverTravel)});
}

}  // namespace

void AddWorkstation(ZYRIPLMProducts& father) {
    // Places are in the father's frame. The table covers x from 330 to 1030, which leaves the
    // origin free; the box and the handle have their bottoms at z = 0, so kTableHeight stands them
    // on its top.
    static constexpr struct {
        const char* key;
        ProductShape (*shape)();
        ZYRMathVector place;
    } kProducts[] = {
        {"Floor", Floor, {0, 0, 0}},
        {"Table", Table, {680, 0, 0}},
        {"Seat", Seat, {-1500, -250, 0}},
        {"Box", Box, {540, 330, kTableHeight}},
        {"Handle", Handle, {420, -250, kTableHeight}},
    };
    for (const auto& [key, shape, place] : kProducts) {
        father.AddProduct(MakeRef<ZYRIPLMNavReference>(ZYRMsgCatalog::BuildMessage("ZYRModel", key), shape()),
                          ZYRMathTransformation(place));
    }
    AddLever(father);
}

// Each coordinate of low must be below that of high: an empty extent gives a face no direction for
// its normal, and a swapped pair turns the winding against the normals.
ProductMesh MakeProductBox(const ZYRMathPoint& low, const ZYRMathPoint& high, std::uint32_t rgb) {
    ProductMesh mesh;
    mesh.rgb = rgb;
    const ZYRMathPoint centre = Lerp(low, high, 0.5);
    const auto half = [&](int axis) {
        ZYRMathVector vector;
        // The remainder wraps the axes round, so that u and v follow each axis in cyclic order:
        // for Z they are X and Y.
        vector[axis % 3] = (high - centre)[axis % 3];
        return vector;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (const double side : {-1, 1}) {
            // The side flips u along with out, so u × v points outwards on both faces: Y × Z gives
            // +X, and -Y × Z gives -X.
            const ZYRMathVector out = side * half(axis), u = side * half(axis + 1), v = half(axis + 2);
            const ZYRMathPoint middle = centre + out;
            AddFace(mesh, {middle - u - v, middle + u - v, middle + u + v, middle - u + v}, out.Normalized());
        }
    }
    return mesh;
}

ProductMesh MakeProductCylinder(const ZYRMathPoint& from, const ZYRMathPoint& to, double radius, std::uint32_t rgb) {
    ProductMesh mesh;
    mesh.rgb = rgb;
    // The two ends must differ, or the axis has no direction.
    const ZYRMathVector axis = (to - from).Normalized(), u = AnyPerpendicular(axis), v = Cross(axis, u);
    std::vector<ZYRMathPoint> bottom, top;
    for (int side = 0; side < kCylinderSides; ++side) {
        const double angle = ZYR2PI * side / kCylinderSides;
        const ZYRMathVector out = u * std::cos(angle) + v * std::sin(angle);
        // Inserting at the front reverses the ring, so the bottom cap runs counter-clockwise about
        // -axis, as AddFace needs.
        bottom.insert(bottom.begin(), from + out * radius);
        top.push_back(to + out * radius);
        const std::uint32_t low = AddVertex(mesh, bottom.front(), out), high = AddVertex(mesh, top.back(), out);
        // Each side adds a low and a high vertex, so the next low one is two further on. The last
        // side, with low = 62, wraps to 64 % 64 = 0. This counts on the wall being the first thing
        // in the mesh.
        const std::uint32_t next = (low + 2) % (2 * kCylinderSides);
        mesh.indices.insert(mesh.indices.end(), {low, next, next + 1, low, next + 1, high});
    }
    // The caps get vertices of their own, with flat normals, while the wall's normals point
    // outwards from the axis and shade it round.
    AddFace(mesh, bottom, -axis);
    AddFace(mesh, top, axis);
    return mesh;
}
