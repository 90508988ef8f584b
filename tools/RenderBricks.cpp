// render_bricks FOLDER: draws the thumbnail of every brick of the combinable figures, and the picture of each body that
// its navigator lays its buttons over, from the real figures.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "core/Files.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/Combiner.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "scene/Offscreen.h"

namespace {

constexpr int kThumbnailSide = 128, kColorSide = 80, kOversampling = 2;
constexpr float kViewAngle = 9;
constexpr double kViewAzimuth = ToRadians(-18), kViewElevation = ToRadians(8);
constexpr const char* kSets[] = {"Hair", "Top", "LeftGloves", "RightGloves", "Bottom", "Shoes", "Hat", "Glasses"};
/// The sets that are drawn by one side alone, which fills the picture better: +1 the left, -1 the right.
int SideDrawn(std::string_view set) {
    if (set == "LeftGloves" || set == "Shoes") return 1;
    return set == "RightGloves" ? -1 : 0;
}
constexpr FigureColor kNewBrickColor{0.42F, 0.47F, 0.55F}, kNewBrickTrim{0.25F, 0.27F, 0.31F};

/// The arms down, so that the gloves are drawn as they are mostly seen.
void StandAtEase(ZYRRTHuman& human) {
    using namespace JointId;
    for (const int id : {int(UpperArm), Right(UpperArm)})
        human.GetSkeleton()->GetJoint(id)->SetFAPAngles(0, ToRadians(-72), 0, true);
    human.UpdateSkinningVisu();
}

struct Box {
    ZYRMathPoint low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};

    void Add(const ZYRMathPointf& p) {
        low = {std::min(low.x, double(p.x)), std::min(low.y, double(p.y)), std::min(low.z, double(p.z))};
        high = {std::max(high.x, double(p.x)), std::max(high.y, double(p.y)), std::max(high.z, double(p.z))};
    }
    ZYRMathPoint Middle() const { return Lerp(low, high, 0.5); }
    double Span() const { return std::max({high.y - low.y, high.z - low.z, high.x - low.x}); }
};

bool Write(const Ref<ZYRPixelImage>& image, int width, int height, const std::string& path) {
    if (image && ZYRCreateDirectory(ZYRFilePath(path).directory) &&
        SUCCEEDED(image->CreateZoomedImage(width, height)->WriteToFile("PNG", path)))
        return true;
    std::fprintf(stderr, "Cannot draw or write %s\n", path.c_str());
    return false;
}

Ref<ZYRPixelImage> Photograph(ZYR3DRep& rep, const ZYRMathPoint& target, double span, int width, int height) {
    const ZYRMathDirection toEye(std::cos(kViewAzimuth), std::sin(kViewAzimuth), std::tan(kViewElevation));
    const ZYRMathPoint eye = target + toEye * (span / 2 / std::tan(ToRadians(kViewAngle)));
    return RenderImage(rep, ZYRCamera::LookingAt(eye, target, kViewAngle), width * kOversampling,
                       height * kOversampling);
}

bool RenderBrick(FigureRecipe recipe, const std::string& set, const std::string& style, const std::string& path,
                 const BrickTexture* texture = nullptr) {
    FigureBrick brick{set, style, kNewBrickColor, kNewBrickTrim};
    if (const auto worn = std::ranges::find(recipe.bricks, set, &FigureBrick::set); worn != recipe.bricks.end()) {
        brick.color = worn->color;
        brick.trim = worn->trim;
    }
    if (texture) brick.color = texture->color;
    const int side = texture ? kColorSide : kThumbnailSide;
    recipe.Choose(brick);
    HumanData data;
    const auto human = MakeRef<ZYRRTHuman>(data, recipe);
    StandAtEase(*human);
    ZYRRTHumanSkinnedMesh* mesh = human->GetSkinnedMesh(human->GetSkinnedMeshIndexFromName(set));
    if (!mesh) {
        std::fprintf(stderr, "No mesh for %s.%s\n", set.c_str(), style.c_str());
        return false;
    }
    const int drawn = SideDrawn(set);
    Box box;
    for (const ZYRMathPointf& p : mesh->GetSkinnedPositions())
        if (drawn * p.y >= 0) box.Add(p);
    const Ref<ZYRPixelImage> image = Photograph(*mesh->visurep, box.Middle(), 1.1 * box.Span(), side, side);
    return Write(image, side, side, path);
}

bool RenderBody(const FigureRecipe& recipe, const std::string& path) {
    constexpr int kWidth = 180, kHeight = 400;
    HumanData data;
    const auto human = MakeRef<ZYRRTHuman>(data, recipe);
    StandAtEase(*human);
    const double stature = human->GetSkeleton()->GetRestFrames()[JointId::HeadTop].GetOrigin().z;
    const Ref<ZYRPixelImage> image =
        Photograph(*human->GetRep(), ZYRMathPoint(0, 0, stature / 2), 1.05 * stature, kWidth, kHeight);
    return Write(image, kWidth, kHeight, path);
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: render_bricks FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    const std::string folder = argv[1];
    for (const bool female : {false, true}) {
        const RecipeResult loaded = LoadRecipe(DefaultHumanTemplate(female));
        if (!loaded.recipe) return EXIT_FAILURE;
        const std::string document = "Kalvo" + loaded.recipe->SkeletonID();
        if (!RenderBody(*loaded.recipe, JoinPath(folder, "pictures/I_" + document + "_Body2DNavigator.png")))
            return EXIT_FAILURE;
        for (const std::string set : kSets) {
            const std::string setFolder = JoinPath(folder, "bricks/" + document + "/" + set);
            for (const std::string& style : BrickStyles(set)) {
                if (!RenderBrick(*loaded.recipe, set, style, JoinPath(setFolder, style + ".png"))) return EXIT_FAILURE;
                for (const BrickTexture& texture : BrickTexturesOf(set)) {
                    const std::string path = setFolder + "/_n_textures/_n_ui/" + style + "_" + texture.name + ".png";
                    if (!RenderBrick(*loaded.recipe, set, style, path, &texture)) return EXIT_FAILURE;
                }
            }
        }
    }
    return EXIT_SUCCESS;
}
