// Solids from open meshes, the dynamic meshes' simulation, and their parameter files.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>

#include "human/figure/Figure.h"
#include "human/geometry/DynMesh.h"
#include "human/geometry/HanDynMesh.h"
#include "human/geometry/Solids.h"

namespace {

/// A box of 100 mm without its lid: the shape of a sleeve or a trouser leg, as far as the exporter cares.
WeldedMesh OpenBox() {
    WeldedMesh box;
    for (int corner = 0; corner < 8; ++corner)
        box.points.emplace_back(100.0 * (corner & 1), 100.0 * (corner >> 1 & 1), 100.0 * (corner >> 2 & 1));
    const ZYRMathPoint centre(50, 50, 50);
    // Each quad as two triangles, turned to face away from the centre.
    const auto quad = [&](int a, int b, int c, int d) {
        const ZYRMathVector normal = Cross(box.points[b] - box.points[a], box.points[c] - box.points[a]);
        if (Dot(normal, box.points[a] - centre) < 0) std::swap(b, d);
        box.triangles.push_back({a, b, c});
        box.triangles.push_back({a, c, d});
    };
    quad(0, 1, 3, 2);  // bottom
    quad(0, 1, 5, 4);
    quad(2, 3, 7, 6);
    quad(0, 2, 6, 4);
    quad(1, 3, 7, 5);
    return box;
}

/// Each edge is run along once each way, so that the surface bounds a solid.
bool IsClosed(const WeldedMesh& mesh) {
    std::map<std::pair<int, int>, int> runs;
    for (const auto& [a, b, c] : mesh.triangles)
        for (const auto& edge : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) ++runs[edge];
    for (const auto& [edge, count] : runs)
        if (count != 1 || !runs.contains({edge.second, edge.first})) return false;
    return !runs.empty();
}

double Volume(const WeldedMesh& mesh) {
    double volume = 0;
    for (const auto& [a, b, c] : mesh.triangles)
        volume += Dot(mesh.points[a].AsVector(), Cross(mesh.points[b].AsVector(), mesh.points[c].AsVector())) / 6;
    return volume;
}

TEST(Solids, EveryVariantIsClosedAndTheirShapesDiffer) {
    constexpr double kBox = 1e6, kOffset = 2;
    struct Variant {
        double offset;
        EdgeMode mode;
    };
    constexpr Variant kVariants[] = {{0, EdgeMode::Soft},
                                     {0, EdgeMode::Hard},
                                     {kOffset, EdgeMode::Soft},
                                     {kOffset, EdgeMode::Hard},
                                     {kOffset, EdgeMode::HardWithSoftOffset}};
    std::vector<WeldedMesh> solids;
    for (const auto& [offset, mode] : kVariants) {
        WeldedMesh solid = OpenBox();
        offset == 0 ? FillHoles(solid, mode) : Thicken(solid, offset, mode);
        EXPECT_TRUE(IsClosed(solid)) << solids.size();
        EXPECT_GT(Volume(solid), 0) << "inside out: " << solids.size();
        solids.push_back(std::move(solid));
    }
    // A flat lid fills the box exactly, a dome a little more. A wall holds at most its area times its thickness, and
    // less on so coarse a box, whose corners push it out along their diagonals.
    EXPECT_NEAR(Volume(solids[1]), kBox, 1e-6);
    EXPECT_GT(Volume(solids[0]), kBox * 1.01);
    constexpr double kWall = 5e4 * kOffset;
    for (std::size_t i = 2; i < solids.size(); ++i) {
        EXPECT_GT(Volume(solids[i]), 0.25 * kWall) << i;
        EXPECT_LT(Volume(solids[i]), 1.1 * kWall) << i;
    }
    EXPECT_NE(Volume(solids[2]), Volume(solids[3]));
    EXPECT_NE(Volume(solids[3]), Volume(solids[4]));

    // Hard edges are shaded sharp, so their points are doubled along them.
    EXPECT_GT(ToProductMesh(solids[1], EdgeMode::Hard).positions.size(),
              ToProductMesh(solids[1], EdgeMode::Soft).positions.size());
}

TEST(Solids, APieceThatCannotBoundASolidIsDroppedAndSaidSo) {
    WeldedMesh mesh = OpenBox();
    EXPECT_TRUE(RemoveNonManifoldPieces(mesh));
    const std::size_t whole = mesh.triangles.size();
    // A second triangle that runs the same way along an edge of the first.
    const int apex = int(mesh.points.size());
    mesh.points.emplace_back(300, 300, 300);
    mesh.triangles.push_back({mesh.triangles[0][0], mesh.triangles[0][1], apex});
    EXPECT_FALSE(RemoveNonManifoldPieces(mesh));
    EXPECT_LT(mesh.triangles.size(), whole + 1);
}

/// A strip of cloth hanging from a held top row, in the human's frame.
FigureMesh HangingStrip() {
    constexpr int kColumns = 4, kRows = 6;
    constexpr float kSpacing = 20;
    FigureMesh mesh;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            FigureVertex& vertex = mesh.vertices.emplace_back();
            vertex.position = ZYRMathPointf(kSpacing * float(column), 0, -kSpacing * float(row));
            vertex.uv = {float(column) / (kColumns - 1), float(row) / (kRows - 1)};
            mesh.freedom.push_back(float(row) / (kRows - 1));
        }
    }
    for (std::uint32_t row = 0; row + 1 < kRows; ++row) {
        for (std::uint32_t column = 0; column + 1 < kColumns; ++column) {
            const std::uint32_t a = row * kColumns + column, b = a + 1, c = a + kColumns, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    }
    return mesh;
}

/// How far the strip's free end is from its skinned place after the human has been carried `motion` in
/// `steps`, then held still for `rest` steps.
double SwingAfter(const DynMeshParams& params, const ZYRMathVector& motion, int steps, int rest) {
    const FigureMesh strip = HangingStrip();
    DynMeshSimulation simulation(strip, params);
    std::vector<ZYRMathPointf> positions;
    double swing = 0;
    for (int step = 0; step <= steps + rest; ++step) {
        positions.clear();
        for (const FigureVertex& vertex : strip.vertices) positions.push_back(vertex.position);
        simulation.Apply(positions);
        swing = Distance(positions.back(), strip.vertices.back().position);
        simulation.Step(ZYRMathTransformation(motion * (double(std::min(step, steps)) / steps)));
    }
    return swing;
}

TEST(DynMeshSimulation, AMovingHumanSwingsItsMeshByItsParametersAndAStillOneGetsItsShapeBack) {
    const ZYRMathVector motion(300, 0, 0);
    const DynMeshParams normal;
    const double swing = SwingAfter(normal, motion, 10, 0);
    EXPECT_GT(swing, 5);
    EXPECT_LT(SwingAfter(normal, motion, 10, 600), 0.01);

    DynMeshParams heavy = normal, stiff = normal;
    heavy.density *= 10;
    stiff.wfix *= 100;
    EXPECT_GT(SwingAfter(heavy, motion, 10, 0), swing * 1.2);
    EXPECT_LT(SwingAfter(stiff, motion, 10, 0), swing * 0.8);
}

TEST(DynMeshParams, TheFileHoldsOneFieldALineWithAPointForDecimals) {
    DynMeshParams params;
    EXPECT_EQ(FormatDynMeshParams(params),
              "density 0.000043000000\nwfix 10000.000000\nwedge 10.000000\nwbend 0.000000\niterations 10\n"
              "bending 1\ndamping 0.001000\ntexexp 1.000000\n");
    params.coincidenceIndices = {3, 7};
    const std::string text = FormatDynMeshParams(params);
    EXPECT_TRUE(text.ends_with("texexp 1.000000\ncoincidence 10000.000000 3 7\n")) << text;
    EXPECT_EQ(ParseDynMeshParams(text), params);

    for (const char* bad : {"density\n", "density x\n", "wfix -1\n", "colour 3\n", "density 1 2\n"})
        EXPECT_FALSE(ParseDynMeshParams(bad)) << bad;
    EXPECT_EQ(ParseDynMeshParams("wedge 3\n")->wedge, 3);
}

TEST(HanDynMesh, AFileStaysInTheSwitchsFolder) {
    EXPECT_FALSE(HanDynMesh::GetFilePath("055", "hair", "txt")) << "without the switch";
    setenv(HanDynMesh::kFolderSwitch, "/tmp/physics", 1);
    EXPECT_EQ(HanDynMesh::GetFilePath("055", "hair", "txt"), "/tmp/physics/055/phys.hair.txt");
    EXPECT_EQ(HanDynMesh::GetFilePath("055", HanDynMesh::kAllMeshes, "txt"), "/tmp/physics/phys.Global.txt");
    for (const auto& [skeleton, mesh] : {std::pair("..", "hair"), std::pair("055", "../../etc/x"),
                                         std::pair("a/b", "hair"), std::pair("055", "a\\b"), std::pair("", "hair")})
        EXPECT_FALSE(HanDynMesh::GetFilePath(skeleton, mesh, "obj")) << skeleton << ' ' << mesh;
    EXPECT_FALSE(HanDynMesh::GetFilePath("055", std::string(4100, 'h'), "obj"));
    unsetenv(HanDynMesh::kFolderSwitch);
}

}  // namespace
