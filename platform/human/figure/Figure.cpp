/*
 * Turns a recipe into meshes, textures and joint positions. GenerateFigure derives one BodyShape
 * from the recipe, MakeModels builds the skin, eyes and bricks from it in parallel tasks, and each
 * model then has its covered triangles sorted to the end before ToMesh turns it into vertices
 * bound to joints. Scaling and proportions come last, on the finished meshes. The order of the
 * models matters: the skin is first and the eyes second, and the binding is chosen by that
 * position. MixSkinTexture repeats just the skin's steps, so its image fits the skin mesh of the
 * same recipe.
 */
#include "human/figure/Figure.h"

#include <algorithm>
#include <future>

#include "core/Text.h"
#include "human/figure/Proportions.h"
#include "human/figure/private/Body.h"
#include "human/figure/private/Bricks.h"
#include "human/figure/private/Complexion.h"
#include "human/figure/private/Face.h"
#include "human/figure/private/Weights.h"

namespace {

constexpr float kSkinGloss = 0.2F;

using Binding = std::function<void(FigureVertex&, const SurfacePoint&)>;

/// Moves the triangles that outer layers hide to the end, and gives the number of the others.
std::size_t SortOutHidden(Surface& surface, int layer, const std::vector<BrickModel>& bricks) {
    // Near an edge the layer below may be seen through the opening.
    constexpr double kMargin = 10;
    // One flag a point; a point covered by several outer bricks needs only one of them to lie
    // deeper than the margin.
    std::vector<char> hidden(surface.points.size());
    for (const BrickModel& brick : bricks)
        if (brick.cover && brick.layer > layer)
            for (std::size_t i = 0; i < hidden.size(); ++i)
                hidden[i] = hidden[i] || brick.cover(surface.points[i]) > kMargin;
    // A triangle counts as hidden only when all three corners are, so one that straddles the edge
    // of a garment stays visible. The partition is stable, which keeps the triangles of both
    // groups in their former order.
    const auto rest = std::ranges::stable_partition(surface.triangles, [&](const Triangle& triangle) {
        return !std::ranges::all_of(triangle, [&](const Corner& corner) { return hidden[corner.point]; });
    });
    // `rest` is the second group, the hidden triangles: with 100 triangles of which 30 are hidden,
    // the result is 70.
    return surface.triangles.size() - rest.size();
}

/// Makes one vertex for each point and texture coordinate, numbered in the order in which the triangles use them.
FigureMesh ToMesh(const BrickModel& model, std::size_t visibleTriangles, const Binding& bind) {
    constexpr float kSamePlace = 1e-5F;
    FigureMesh mesh;
    mesh.name = model.name;
    mesh.displayName = model.displayName;
    mesh.material = model.material;
    // Holds only because SortOutHidden has already put the visible triangles first and the loop
    // below emits indices in that same order.
    mesh.visibleIndexCount = 3 * visibleTriangles;
    // For each point, the vertices made from it so far. A point used with the coordinates (0, 0.5)
    // and (1, 0.5) gets two vertices, while a third use at (0, 0.5) takes up the first again.
    std::vector<std::vector<std::uint32_t>> verticesOfPoint(model.surface.points.size());
    for (const Triangle& triangle : model.surface.triangles) {
        for (const Corner& corner : triangle) {
            std::vector<std::uint32_t>& made = verticesOfPoint[corner.point];
            const auto same = std::ranges::find_if(
                made, [&](std::uint32_t i) { return (mesh.vertices[i].uv - corner.uv).Norm() < kSamePlace; });
            if (same != made.end()) {
                mesh.indices.push_back(*same);
                continue;
            }
            const SurfacePoint& point = model.surface.points[corner.point];
            FigureVertex vertex{ZYRMathPoint(point.position), point.normal, corner.uv};
            // Runs once for each new vertex and depends only on the point, so the copies along a
            // seam get the same joints and weights and do not drift apart when the body moves.
            bind(vertex, point);
            made.push_back(std::uint32_t(mesh.vertices.size()));
            mesh.indices.push_back(made.back());
            mesh.vertices.push_back(vertex);
            // Pushed together with the vertex, so `freedom` is either empty or exactly as long as
            // `vertices`.
            if (model.freedom) mesh.freedom.push_back(float(model.freedom(point)));
        }
    }
    return mesh;
}

// Each eye hangs rigidly on one joint. The side with y above 0 takes JointId::Eye, and the other
// side its right-hand counterpart.
void BindToEye(FigureVertex& vertex, const SurfacePoint& point) {
    vertex.joints[0] = float(point.position.y > 0 ? JointId::Eye : JointId::Right(JointId::Eye));
    vertex.weights[0] = 1;
}

// A parametric figure names hair by its style and clothes by their set in lower case: the style
// "shirt" of the set "Top" becomes "body.clothes.top".
std::string MeshName(FigureKind kind, const FigureBrick& brick) {
    if (kind != FigureKind::Parametric) return brick.set;
    return brick.set == "Hair" ? "body.hair." + brick.style : "body.clothes." + ToLowerAscii(brick.set);
}

BrickModel Named(std::string name, std::string displayName) {
    BrickModel model;
    model.name = std::move(name);
    model.displayName = std::move(displayName);
    return model;
}

// Scales about the origin, which lies at the height of the soles, so the figure stays on the
// ground. Normals keep their direction under a uniform factor and are left alone.
void Scale(Figure& figure, double factor) {
    for (FigureMesh& mesh : figure.meshes)
        for (FigureVertex& vertex : mesh.vertices) vertex.position = Lerp(ZYRMathPoint(), vertex.position, factor);
    for (ZYRMathPoint& joint : figure.jointPositions) joint = Lerp(ZYRMathPoint(), joint, factor);
}

// Works on its own copy of the surface. Both the skin mesh and MixSkinTexture go through here; a
// step added to only one of them would make the texture miss the mesh.
Surface ModelSkin(Surface smooth, const BodyShape& shape) {
    ModelFace(smooth, shape);
    MarkLandmarks(smooth, shape);
    Sculpt(smooth, shape);
    return smooth;
}

/// The skin, the eyes and the bricks that exist. They do not depend on one another, and are made side by side.
std::vector<BrickModel> MakeModels(const FigureRecipe& recipe, const BodyShape& shape) {
    const bool parametric = recipe.kind == FigureKind::Parametric;
    // The tasks below hold references to this and to other locals. A future from std::async waits
    // for its task when destroyed, and the futures are declared after what they use, so the locals
    // outlive the tasks even when an exception leaves the function.
    const Surface smooth = SmoothBody(shape);
    std::future<BrickModel> skin = std::async([&] {
        BrickModel model = Named(parametric ? "body" : "Body", "Body");
        model.surface = ModelSkin(smooth, shape);
        model.material = {PaintSkin(model.surface, shape, recipe), kSkinGloss};
        return model;
    });

    // Clothes and hair are fitted to a body without the modelled face and landmarks, so they need
    // not wait for the skin task.
    Surface sculpted = smooth;
    Sculpt(sculpted, shape);
    const Tailor tailor(shape, sculpted);
    const Hairdresser hairdresser(shape, sculpted, recipe);
    std::vector<std::future<std::optional<BrickModel>>> bricks;
    for (const FigureBrick& brick : recipe.bricks)
        bricks.push_back(std::async(
            [&] { return Tailor::Offers(brick.set, brick.style) ? tailor.Make(brick) : hairdresser.Make(brick); }));

    BrickModel eyes = Named(parametric ? "body.eyes" : "Eyes", "Eyes");
    eyes.surface = ModelEyes(shape);
    eyes.material = {PaintEye(recipe.eyeColor), 1};

    std::vector<BrickModel> models;
    models.push_back(skin.get());
    models.push_back(std::move(eyes));
    // Results are collected in the recipe's order, whichever task ends first, so `bricks[i]` still
    // belongs to `recipe.bricks[i]` when the names are set.
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        std::optional<BrickModel> model = bricks[i].get();
        if (!model) continue;
        model->name = MeshName(recipe.kind, recipe.bricks[i]);
        model->displayName = recipe.bricks[i].set;
        models.push_back(std::move(*model));
    }
    return models;
}

}  // namespace

Figure GenerateFigure(const FigureRecipe& recipe) {
    constexpr std::size_t kEyes = 1;
    // Without the body shapes the result has no meshes and no joints; callers must check for that
    // before they index mesh 0.
    if (!BodyShapesAreReadable()) return {};
    const BodyShape shape = ShapeOf(recipe);
    std::vector<BrickModel> models = MakeModels(recipe, shape);

    Figure figure{{}, {shape.joints.begin(), shape.joints.end()}};
    const Binding toBody = [&](FigureVertex& vertex, const SurfacePoint& point) { BindToBody(vertex, point, shape); };
    for (BrickModel& model : models) {
        // Reorders triangles but not points, so it does not disturb the cover tests of the models
        // that follow.
        const std::size_t visible = SortOutHidden(model.surface, model.layer, models);
        // The number of meshes made so far is the index of the current one, which is how the eyes
        // are recognised.
        figure.meshes.push_back(ToMesh(model, visible, figure.meshes.size() == kEyes ? BindToEye : toBody));
    }
    // The first corner decides for the whole triangle, by its heaviest joint, since the joints of
    // a vertex are sorted by weight.
    for (FigureMesh& mesh : figure.meshes)
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
            mesh.parts.push_back(PartOfJoint(int(mesh.vertices[mesh.indices[i]].joints[0])));

    if (const double factor = ScaleOf(recipe, shape); factor != 1) Scale(figure, factor);
    ApplyProportions(figure, recipe);
    return figure;
}

std::shared_ptr<const FigureImage> MixSkinTexture(const FigureRecipe& recipe) {
    if (!BodyShapesAreReadable()) return nullptr;
    const BodyShape shape = ShapeOf(recipe);
    return PaintSkin(ModelSkin(SmoothBody(shape), shape), shape, recipe);
}

std::vector<std::string> BrickStyles(std::string_view set) {
    std::vector<std::string> styles = Tailor::Styles(set);
    return styles.empty() ? Hairdresser::Styles(set) : styles;
}
