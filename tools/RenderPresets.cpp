// render_presets FOLDER [SIZE]: draws the icon of every preset posture, with the default man and the default woman.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "core/Files.h"
#include "core/Text.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/Offscreen.h"

namespace {

// Poses one human per sex in each preset posture in turn and writes an icon of its right hand or
// its whole body. The drawing functions collect the vertices that matter and let Frame fit a
// camera around them. Icons are drawn larger by the oversampling factor and then reduced, so 144
// pixels are drawn as 288. The first failure ends the run.
constexpr int kIconSize = 144, kOversampling = 2;

/// A parallel view along `sight` that the mesh just fills.
ZYRCamera Frame(const ZYRMeshData& mesh, const ZYRMathDirection& sight, const ZYRMathVector& up) {
    // The axes are right, up and backwards, as columns: the transposed matrix takes points into
    // the view and the matrix itself takes them back. The sight must not be parallel to up, or the
    // cross product has no direction.
    const ZYRMathVector right = Cross(sight, up).Normalized();
    const ZYRMath3x3Matrix view(right, Cross(right, sight), -sight);
    ZYRMathBox box;
    // Goes through the indices and not the positions, so vertices that no triangle uses do not
    // widen the frame. DrawHand relies on this, as it drops triangles but keeps all positions.
    for (const std::uint32_t index : mesh.indices)
        box.Extend(ZYRMathPoint(view.Transposed() * ZYRMathPoint(mesh.positions[index]).AsVector()));

    ZYRCamera camera;
    camera.projection = ProjectionType::Parallel;
    camera.sight = sight;
    camera.up = up;
    // The larger side counts because the icons are square. For an extent of 100, focus times the
    // tangent is 54, which leaves 4 beyond the half extent of 50 on either side.
    camera.focus = 0.54 * std::max(box.Size().x, box.Size().y) / std::tan(ToRadians(camera.angle));
    // The middle of the box is turned back into the scene, then the eye steps back from it against
    // the sight.
    camera.eye = ZYRMathPoint(view * box.Center().AsVector()) - sight * camera.focus;
    return camera;
}

Ref<ZYRPixelImage> DrawBody(ZYRRTHuman& human, int size) {
    ZYRMeshData all;
    for (const auto& mesh : human.GetSkinnedMeshes()) {
        for (const ZYRMathPointf& position : mesh->GetSkinnedPositions()) {
            // Each position gets one index so that Frame counts it. The indices form no real
            // triangles: this mesh is for measuring, and the picture is drawn from the human's own
            // representation.
            all.indices.push_back(std::uint32_t(all.positions.size()));
            all.positions.push_back(position);
        }
    }
    return RenderImage(*human.GetRep(), Frame(all, {-0.62, 0.78, -0.16}, ZYRMathK), size, size);
}

/// The right hand alone with its wrist, fingers up. A grip reads best from the thumb's side, a gesture from the palm's.
Ref<ZYRPixelImage> DrawHand(ZYRRTHuman& human, bool isGrip, int size) {
    constexpr double kWristLength = 30;
    // The hand lies on the lower side in y: with its origin at -700, the cut is at -670 and
    // smaller values belong to the hand.
    const double cut = human.GetSkeleton()->GetRestFrames()[JointId::Right(JointId::Hand)].GetOrigin().y + kWristLength;
    const VisPrimitiveGroupRep& skin = *human.GetSkinnedMesh(0)->visurep;
    ZYRMeshData hand = skin.GetMesh();
    hand.indices.clear();
    const auto isOfHand = [&](std::uint32_t index) { return hand.positions[index].y < cut; };
    // Takes three indices, one triangle, at a time, so their number must be a multiple of three. A
    // triangle with a single vertex on the hand's side is kept whole.
    for (auto rest = std::span(skin.GetMesh().indices); !rest.empty(); rest = rest.subspan(3))
        if (std::ranges::any_of(rest.first(3), isOfHand))
            hand.indices.insert(hand.indices.end(), &rest[0], &rest[0] + 3);
    // Draws the outer vertices of the kept triangles onto the cut, which gives the wrist a
    // straight edge. With the cut at -670, a vertex at -650 moves to -670.
    for (ZYRMathPointf& position : hand.positions) position.y = std::min(position.y, float(cut));

    const ZYRMathVector sight = isGrip ? ZYRMathVector(-0.97, 0.05, 0.22) : ZYRMathVector(-0.45, 0.08, 0.89);
    // Has to be computed before the mesh is moved away in the next statement.
    const ZYRCamera camera = Frame(hand, sight, -ZYRMathJ);
    return RenderImage(*VisPrimitiveGroupRep::CreateRep(std::move(hand), skin.GetMaterial()), camera, size, size);
}

bool RenderAll(bool female, const std::string& folder, int size) {
    const RecipeResult loaded = LoadRecipe(DefaultHumanTemplate(female));
    if (!loaded.recipe) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return false;
    }
    // Declared before the human that is built on it, so that it is destroyed after it.
    HumanData data;
    const auto human = MakeRef<ZYRRTHuman>(data, *loaded.recipe);
    // Taken before any preset is applied, as the common starting point of them all.
    const SkeletonState tPose = human->GetSkeleton()->GetState();
    const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(human->GetSkeletonID().c_str(), female);

    for (const PosturePreset& preset : presets.postures) {
        PostureMap posture;
        // A failed read is only noted here; the check after drawing reports it together with the
        // other failures.
        const bool read =
            SUCCEEDED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(presets.folder + preset.file, posture));
        // Without this reset, joints that the posture does not mention would keep the angles of
        // the previous preset.
        human->GetSkeleton()->SetState(tPose);
        human->GetSkeleton()->SetJointsLEulerAngles(posture);
        // Has to follow the joint changes, since the drawing functions read the skinned vertices.
        human->UpdateSkinningVisu();

        const PosturePresetGroup& group = presets.groups[preset.group];
        const Ref<ZYRPixelImage> image = group.type == PostureType::Hand
                                             ? DrawHand(*human, group.name == "Grip", size * kOversampling)
                                             : DrawBody(*human, size * kOversampling);
        const std::string path = JoinPath(folder, ZYRFilePath(preset.icon).basename + ".png");
        if (!read || !image || FAILED(image->CreateZoomedImage(size, size)->WriteToFile("PNG", path))) {
            std::fprintf(stderr, "Cannot draw %s into %s\n", preset.file.c_str(), path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    // Without a size the default applies. A size that is not a number ends up as nullopt, just
    // like a wrong number of arguments, and both print the usage.
    const std::optional<int> size = argc == 3 ? ParseInt(argv[2]) : argc == 2 ? std::optional(kIconSize) : std::nullopt;
    if (!size) {
        std::fputs("Usage: render_presets FOLDER [SIZE]\n", stderr);
        return EXIT_FAILURE;
    }
    return RenderAll(false, argv[1], *size) && RenderAll(true, argv[1], *size) ? EXIT_SUCCESS : EXIT_FAILURE;
}
