#include "human/plm/BrickPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"
#include "scene/Offscreen.h"

namespace {

constexpr int kOversampling = 2;
constexpr float kViewAngle = 9;
constexpr double kViewAzimuth = ToRadians(-18), kViewElevation = ToRadians(8);
constexpr FigureColor kNewBrickColor{0.42F, 0.47F, 0.55F}, kNewBrickTrim{0.25F, 0.27F, 0.31F};

/// The sets that are drawn by one side alone, which fills the picture better: +1 the left, -1 the right.
int SideDrawn(std::string_view set) {
    if (set == "LeftGloves" || set == "Shoes") return 1;
    return set == "RightGloves" ? -1 : 0;
}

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

ZYRMathDirection ToEye() {
    return {std::cos(kViewAzimuth), std::sin(kViewAzimuth), std::tan(kViewElevation)};
}

/// The span to frame so that every point is seen, with a little to spare, from where the picture is taken: the box's
/// own span is not enough for a tall brick seen from above, whose near toe looks lower and larger than its back.
double SpanSeeing(std::span<const ZYRMathPointf> points, const Box& box, int drawn) {
    const ZYRMathDirection toEye = ToEye(), right(Cross(ZYRMathK, toEye)), up(Cross(toEye, right));
    const double slope = std::tan(ToRadians(kViewAngle)) / 1.03;
    double distance = 1.1 * box.Span() / 2 / std::tan(ToRadians(kViewAngle));
    for (const ZYRMathPointf& p : points) {
        if (drawn * p.y < 0) continue;
        const ZYRMathVector offset = ZYRMathPoint(p.x, p.y, p.z) - box.Middle();
        const double across = std::max(std::abs(Dot(offset, right)), std::abs(Dot(offset, up)));
        distance = std::max(distance, across / slope + Dot(offset, toEye));
    }
    return 2 * distance * std::tan(ToRadians(kViewAngle));
}

Ref<ZYRPixelImage> Photograph(ZYR3DRep& rep, const ZYRMathPoint& target, double span, int width, int height) {
    const ZYRMathPoint eye = target + ToEye() * (span / 2 / std::tan(ToRadians(kViewAngle)));
    const Ref<ZYRPixelImage> image =
        RenderImage(rep, ZYRCamera::LookingAt(eye, target, kViewAngle), width * kOversampling, height * kOversampling);
    return image ? image->CreateZoomedImage(width, height) : nullptr;
}

/// One slate tone in the lightness of each pixel: the body reads as a map of its parts, not as the clothes it wore
/// when it was drawn.
void Monochrome(ZYRPixelImage& image) {
    constexpr std::array<double, 3> kShadow{62, 78, 102}, kLight{226, 233, 243};
    const std::span<std::uint8_t> bytes = image.GetPixelsToModify();
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        const double lightness = (0.3 * bytes[at] + 0.59 * bytes[at + 1] + 0.11 * bytes[at + 2]) / 255;
        // Lighter than it was, so that the buttons' blue stands out over it.
        const double tone = std::pow(lightness, 0.6);
        for (int c = 0; c < 3; ++c) bytes[at + c] = std::uint8_t(std::lround(std::lerp(kShadow[c], kLight[c], tone)));
    }
}

}  // namespace

Ref<ZYRPixelImage> PaintBrick(FigureRecipe recipe, const std::string& set, const std::string& style, int side,
                              const FigureColor* color) {
    FigureBrick brick{set, style, kNewBrickColor, kNewBrickTrim};
    if (const auto worn = std::ranges::find(recipe.bricks, set, &FigureBrick::set); worn != recipe.bricks.end()) {
        brick.color = worn->color;
        brick.trim = worn->trim;
    }
    if (color) brick.color = *color;
    recipe.Choose(brick);
    HumanData data;
    const auto human = MakeRef<ZYRRTHuman>(data, recipe);
    StandAtEase(*human);
    ZYRRTHumanSkinnedMesh* mesh = human->GetSkinnedMesh(human->GetSkinnedMeshIndexFromName(set));
    if (!mesh) return nullptr;
    const int drawn = SideDrawn(set);
    Box box;
    for (const ZYRMathPointf& p : mesh->GetSkinnedPositions())
        if (drawn * p.y >= 0) box.Add(p);
    return Photograph(*mesh->visurep, box.Middle(), SpanSeeing(mesh->GetSkinnedPositions(), box, drawn), side, side);
}

Ref<ZYRPixelImage> PaintBody(const FigureRecipe& recipe, int width, int height) {
    HumanData data;
    const auto human = MakeRef<ZYRRTHuman>(data, recipe);
    StandAtEase(*human);
    const double stature = human->GetSkeleton()->GetRestFrames()[JointId::HeadTop].GetOrigin().z;
    Ref<ZYRPixelImage> image =
        Photograph(*human->GetRep(), ZYRMathPoint(0, 0, stature / 2), 1.05 * stature, width, height);
    if (image && image->GetFormat() == ZYRPixelImage::Format::RGBA) Monochrome(*image);
    return image;
}
