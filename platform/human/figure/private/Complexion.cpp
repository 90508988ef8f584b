/*
 * Colours the skin of a body, the small pictures of each choice in a skin slot, and the eye. The
 * tables below supply both the names offered for a slot and the numbers that draw them, so a row's
 * position is the index that a recipe stores. SkinPainter looks up its rows once, then maps a
 * point of the body to a colour by sending it to the hand, the body, the ear or the face. The face
 * is built in layers, each taking the colour so far and returning it changed, so their order
 * decides what covers what. The icons bypass the body and ask for points of the face directly,
 * with the same layers.
 */
#include "human/figure/private/Complexion.h"

#include "human/figure/private/Face.h"
#include "human/figure/private/Paint.h"

using namespace FaceLines;

namespace {

struct Speckles {
    std::string_view name;
    /// The distance between two, in millimetres.
    double spacing;
    // The radius is in millimetres too; a strength of 0 skips the speckles altogether.
    double radius, strength;
};

struct Lips {
    std::string_view name;
    FigureColor color;
    /// At 0 the lips are only a redder shade of the skin.
    double opacity;
};

// In millimetres: the thickness is half the brow's height where it is fullest, and the arch is how
// far its highest part rises above the base line.
struct Eyebrows {
    std::string_view name;
    double thickness, arch;
};

// How strongly the hair colour covers the skin at each place. A row with a beard needs a moustache
// above 0 as well, because WithBeard returns early without one.
struct Hairs {
    std::string_view name;
    double moustache, beard, body;
};

// Rows may be added at the end, but moving one changes what stored indices mean. The first row is
// also the fallback for an index out of range.
constexpr Speckles kSpeckles[] = {
    {"None", 1, 0, 0}, {"Light", 4, 1.1, 0.3}, {"Freckles", 3.2, 1.3, 0.55}, {"Moles", 12, 1.7, 1}};
constexpr Lips kLips[] = {{"Natural", {}, 0},
                          {"Pale", {0.87F, 0.66F, 0.62F}, 0.55},
                          {"Rose", {0.84F, 0.34F, 0.48F}, 0.75},
                          {"Coral", {0.86F, 0.38F, 0.32F}, 0.65},
                          {"Red", {0.68F, 0.15F, 0.19F}, 0.8},
                          {"Plum", {0.46F, 0.18F, 0.26F}, 0.7}};
constexpr Eyebrows kEyebrows[] = {
    {"Natural", 2.8, 2.4}, {"Thin", 1.7, 3.2}, {"Thick", 4.0, 2.2}, {"Arched", 2.3, 3.8}, {"None", 0, 0}};
constexpr Hairs kHairs[] = {{"None", 0, 0, 0},
                            {"Stubble", 0.2, 0.2, 0},
                            {"Moustache", 0.9, 0.08, 0},
                            {"Beard", 0.85, 0.85, 0},
                            {"Body", 0.1, 0.1, 0.35}};

/// Multiplied into the skin where it is in shade, and where blood shows through.
constexpr FigureColor kShade{0.62F, 0.48F, 0.45F};
constexpr FigureColor kFlush{1.0F, 0.74F, 0.74F};

// The reference points into a constant table, so a painter may keep it after the recipe is gone.
template <class Entry, std::size_t size>
const Entry& Chosen(const Entry (&entries)[size], int index) {
    return entries[index >= 0 && index < int(size) ? index : 0];
}

template <class Entry, std::size_t size>
std::vector<std::string> NamesOf(const Entry (&entries)[size]) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.emplace_back(entry.name);
    return names;
}

class SkinPainter {
public:
    // Colours, strengths and rows are taken from the recipe here, so later changes to it don't
    // reach the painter. The shape is only referred to and must outlive it.
    SkinPainter(const BodyShape& shape, const FigureRecipe& recipe)
        : _shape(shape),
          _skin(recipe.skin.color),
          _hair(recipe.hairColor),
          _speckles(Chosen(kSpeckles, recipe.skin[SkinSlot::Speckles])),
          _lips(Chosen(kLips, recipe.skin[SkinSlot::Mouth])),
          _eyebrows(Chosen(kEyebrows, recipe.skin[SkinSlot::Eyebrows])),
          _hairs(Chosen(kHairs, recipe.skin[SkinSlot::Hairs])),
          _strengths(recipe.skin.strengths) {}

    /// Most of the atlas is plain skin, and need not be visited.
    bool Paints(const SurfacePoint& point) const {
        // Must accept each place where the call operator can give something other than plain skin:
        // the head from just behind the ears forward, the fingers for their nails, and the whole
        // body once body hair has any strength.
        const bool faceOrEar = point.regions[Regions::Neck] > 0.5 && _shape.head.FromBody(point.anchor).x > -32;
        return _hairs.body * Strength(SkinSlot::Hairs) > 0 || faceOrEar ||
               std::abs(point.anchor.y) > _shape.joints[JointId::Thumb3].y;
    }

    FigureColor operator()(const ZYRMathVector& anchor) const {
        const ZYRMathVector onHead = _shape.head.FromBody(anchor);
        // Tested before the height, since a hand lower than the head would otherwise be coloured
        // by Body. Hand and Ear get the point mirrored to the left and so need only one side; Body
        // and Face get it as it is, so that strands and speckles differ between the sides.
        if (std::abs(anchor.y) > _shape.hand.origin.y) return Hand(OnLeft(anchor));
        if (onHead.z < -150) return Body(anchor);
        // The jaw shades the neck.
        const double underJaw =
            Bell((onHead.z + 76 + 0.6 * onHead.x) / 15) * SmoothStep(-20, 15, onHead.x) * SmoothStep(80, 55, onHead.x);
        // Ear also serves the back of the head and neck: its shading starts only at 60 mm from the
        // middle, which leaves plain skin nearer in.
        const FigureColor color = onHead.x < 5 ? Ear(OnLeft(onHead)) : Face(onHead);
        return Mix(color, color * kShade, 0.22 * underJaw);
    }

    /// Of the front of the face, in the head's frame: y to the left, z up, millimetres. The face is taken as a
    /// sphere's cap, so that patterns laid out in space cross it as they cross the skin.
    FigureColor OnFace(double y, double z) const {
        return Face(ZYRMathVector(kFaceFront - (y * y + z * z) / kFaceCurvature, y, z));
    }

private:
    // A sphere of radius R falls away by about d²/2R near its top, so 160 gives a radius of 80 mm.
    // At y = -30, z = -6 the depth is 72 - 936/160 = 66.15.
    static constexpr double kFaceFront = 72, kFaceCurvature = 160;

    FigureColor Body(const ZYRMathVector& p) const {
        const ZYRMathVector left = OnLeft(p);
        // The comparison counts as 0 or 1 and keeps this hair off the back.
        const double chest = Bell(left.y / 90, (p.z - _shape.joints[JointId::UpperArm].z + 90) / 90) * (p.x > 0);
        const double forearm = Bell((left.y - _shape.joints[JointId::Forearm].y - 110) / 110);
        const double shin = Bell((p.z - _shape.joints[JointId::Calf].z + 150) / 170);
        const double strands = Noise((p.x + p.y) / 3, (p.z + p.x) / 7);
        // The greatest of the three, not their sum, so that overlapping patches grow no denser.
        return Mix(_skin, _hair, Strength(SkinSlot::Hairs) * _hairs.body * std::max({chest, forearm, shin}) * strands);
    }

    FigureColor Hand(const ZYRMathVector& p) const {
        for (int finger = 0; finger < 5; ++finger) {
            // Relies on the order of the joint ids: the five tips follow one another, and the last
            // joints of neighbouring fingers are three apart, with the thumb first.
            const ZYRMathVector tip = _shape.Joint(JointId::ThumbTip + finger);
            if ((p - tip).SquareNorm() > Square(24)) continue;
            const ZYRMathVector along = (tip - _shape.Joint(JointId::Thumb3 + 3 * finger)).Normalized();
            const ZYRMathVector back =
                Reject(finger == 0 ? ZYRMathVector(0.6, -0.6, 0.55) : ZYRMathK, along).Normalized();
            // Dividing by the hand's scale makes nails grow with the hand.
            const ZYRMathVector d = (p - tip) / _shape.hand.scale.x;
            if (Dot(d, back) < 0) continue;
            // An ellipse centred 8 mm short of the tip, with 1 at its edge. Along the finger's
            // axis, 1.5 mm short of the tip gives 6.5/6.5 = 1.
            const double outline = Length((Dot(d, along) + 8) / 6.5, Dot(d, Cross(along, back)) / 4.8);
            // The dark rim has faded to about 0.002 of its strength by here, so the cut leaves no
            // seam.
            if (outline > 1.4) continue;
            const FigureColor nail = Mix(_skin, {0.96F, 0.80F, 0.78F}, 0.55 * Coverage(outline - 1, 0.12));
            return Mix(nail, nail * kShade, 0.25 * Bell((outline - 1.05) / 0.14));
        }
        return _skin;
    }

    FigureColor Ear(const ZYRMathVector& p) const {
        const double bowl = Bell((p.x + 9) / 8, (p.z - 1) / 13) * SmoothStep(60, 68, p.y);
        return Mix(Mix(_skin, _skin * kFlush, 0.3 * SmoothStep(76, 88, p.y)), _skin * kShade, 0.55 * bowl);
    }

    FigureColor Face(const ZYRMathVector& p) const {
        const double y = std::abs(p.y), z = p.z;
        const double flush =
            Mix(0.22, 0.36, _shape.gender) * Bell((y - 44) / 19, (z + 16) / 17) + 0.2 * Bell(y / 14, (z + 17) / 12);
        FigureColor color = Mix(_skin, _skin * kFlush, flush);
        if (_speckles.strength > 0) {
            // Widely spaced speckles, the moles, may lie anywhere on the face; the others gather
            // around the nose and cheeks.
            const double density = _speckles.spacing > 10 ? 1 : Bell(y / 52, (z + 5) / 22);
            // Scaled so that the spacing becomes one unit: light speckles have a radius of 1.1/4 =
            // 0.275.
            const double spot = Spots(p / _speckles.spacing, _speckles.radius / _speckles.spacing);
            color = Mix(color, color * kShade, Strength(SkinSlot::Speckles) * _speckles.strength * density * spot);
        }
        // The beard goes on before the mouth, so that the lips are painted over it. The limits on
        // y and z save work and must stay wide enough to hold what each layer draws.
        if (z < 5) color = WithBeard(color, p);
        if (z < -10 && y < 40) color = WithMouth(WithNostrils(color, y, z), y, z);
        if (z > -5 && z < 50) color = WithEyebrow(WithLashes(color, y, z), y, z);
        return color;
    }

    FigureColor WithBeard(const FigureColor& color, const ZYRMathVector& p) const {
        if (_hairs.moustache <= 0) return color;
        const double y = std::abs(p.y), above = AboveMouth(y, p.z);
        // The ellipse bends down towards its ends: its middle is at z = -38.5 in the centre and at
        // -47.5 where y = 28. The last factor keeps hair off the lips' parting.
        const double moustache =
            Coverage(Length(y / 29, (p.z + 38.5 + 9 * Square(y / 28)) / 7) - 1, 0.2) * SmoothStep(1, 4, above);
        // The beard's upper edge: below the mouth in the middle, rising to the sideburns.
        const double cheekLine = Curve({{0, -64}, {14, -66}, {27, -56}, {36, -42}, {52, -33}, {70, -8}}, y);
        // The last factor ends the beard under the jaw: at x = 60 it fades between z = -93 and
        // -105.
        const double beard =
            Coverage(p.z - cheekLine, 5) * SmoothStep(5, 22, p.x) * SmoothStep(-4, 8, p.z + 68 + 0.55 * p.x);
        const double strands = Mix(0.8, 1.1, Noise(p.y / 0.9, p.z / 3));
        return Mix(color, _hair,
                   Strength(SkinSlot::Hairs) *
                       std::min(std::max(_hairs.moustache * moustache, _hairs.beard * beard) * strands, 1.0));
    }

    FigureColor WithNostrils(const FigureColor& color, double y, double z) const {
        const double nostril = Bell((y - Mix(8, 7, _shape.gender)) / 3.6, (z + 25.6) / 1.5);
        return Mix(color, color * kShade * kShade, 0.6 * nostril + 0.12 * Bell(y / 15, (z + 28) / 3));
    }

    FigureColor WithMouth(FigureColor color, double y, double z) const {
        const double above = AboveMouth(y, z);
        // Negative between the outer edges of the two lips, and positive above or below them.
        const double outside = std::max(above - UpperLip(y, _shape.gender), -above - LowerLip(y, _shape.gender));
        const double within = SmoothStep(kMouthHalfWidth + 1, kMouthHalfWidth - 2, y);
        const FigureColor natural = _skin * FigureColor{0.92F, 0.70F, 0.73F};
        const FigureColor lips =
            Mix(natural, _lips.color, Strength(SkinSlot::Mouth) * _lips.opacity) * (above > 0 ? 0.94 : 1);
        color = Mix(color, lips, Mix(0.75, 1, _shape.gender) * within * Coverage(outside, 1));
        // The parting is drawn last and reaches 1 mm further out than the lips, which marks the
        // corners of the mouth.
        const double line = Bell(above / 0.75) * SmoothStep(kMouthHalfWidth + 2, kMouthHalfWidth - 1, y);
        return Mix(color, lips * kShade * 0.7, 0.8 * line);
    }

    FigureColor WithLashes(FigureColor color, double y, double z) const {
        const double outside = FromEyeOpening(y, z);
        const double across = y - kEyeCentre.y;
        const double upper = SmoothStep(-1.5, 1.5, z - kEyeCentre.z + 1 - 0.07 * across);
        const double crease = upper * Bell((outside - 4.2) / 0.9) * Bell(Square(across / 15));
        color = Mix(color, color * kShade, 0.2 * Bell(outside / 6) + 0.25 * crease);
        // The upper lashes thicken outwards: 11 mm outside the eye's centre they are half as wide
        // again, 1.2 instead of 0.8 for a man.
        const double width = Mix(0.1, Mix(0.8, 1.6, _shape.gender) * (1 + across / 22), upper);
        const FigureColor lash = Mix(color * kShade, {0.10F, 0.07F, 0.06F}, Mix(0.15, 0.9, upper));
        return Mix(color, lash, Coverage(outside - width, 0.5));
    }

    FigureColor WithEyebrow(const FigureColor& color, double y, double z) const {
        // The brow has already faded out at y = 57, so stopping at 58 cuts nothing off.
        if (_eyebrows.thickness <= 0 || z < 22 || y > 58) return color;
        // For a man with natural eyebrows, the middle at y = 37 lies at 33 + 2.4 = 35.4.
        const double middle = Mix(33, 34, _shape.gender) +
                              _eyebrows.arch * Curve({{4, 0.1}, {21, 0.7}, {37, 1}, {53, -0.2}, {66, -1.8}}, y);
        const double halfHeight = _eyebrows.thickness * Curve({{11, 0.75}, {19, 1}, {38, 0.85}, {55, 0.15}}, y);
        const double ends = SmoothStep(10, 16, y) * SmoothStep(57, 52, y);
        const double strands = Mix(0.78, 0.98, Noise((z - 0.5 * y) / 0.7, y / 5));
        return Mix(color, _hair * 0.85,
                   Strength(SkinSlot::Eyebrows) * ends * strands * Coverage(std::abs(z - middle) - halfHeight, 0.9));
    }

    // The slot's value is the index, so the slots must number 0 to 3.
    double Strength(SkinSlot slot) const { return _strengths[static_cast<int>(slot)]; }

    const BodyShape& _shape;
    const FigureColor _skin, _hair;
    const Speckles& _speckles;
    const Lips& _lips;
    const Eyebrows& _eyebrows;
    const Hairs& _hairs;
    const std::array<double, 4> _strengths;
};

}  // namespace

std::vector<std::string> SkinSlotTextures(SkinSlot slot) {
    switch (slot) {
        case SkinSlot::Speckles:
            return NamesOf(kSpeckles);
        case SkinSlot::Mouth:
            return NamesOf(kLips);
        case SkinSlot::Eyebrows:
            return NamesOf(kEyebrows);
        case SkinSlot::Hairs:
            return NamesOf(kHairs);
    }
    return {};
}

std::shared_ptr<const FigureImage> PaintSkin(const Surface& skin, const BodyShape& shape, const FigureRecipe& recipe) {
    constexpr int kAtlasSize = 1024;
    const SkinPainter painter(shape, recipe);
    // Passed by reference, the painter isn't copied; both callbacks are valid only until this
    // function returns.
    return PaintSurface(kAtlasSize, kAtlasSize, recipe.skin.color, skin, std::cref(painter),
                        [&](const SurfacePoint& point) { return painter.Paints(point); });
}

std::vector<std::shared_ptr<const FigureImage>> PaintSkinSlotIcons(const FigureRecipe& recipe, SkinSlot slot,
                                                                   int size) {
    /// Where each slot shows on the face: the centre of the square (y, z) and its half side, in millimetres.
    struct Window {
        double y, z, halfSide;
    };
    // In the order of the slots' values, like the strengths. Negative y is the figure's right,
    // which appears on the left of the picture.
    constexpr Window kWindows[] = {{-30, -6, 34}, {0, -31, 20}, {-30, 33, 24}, {0, -36, 42}};
    if (!BodyShapesAreReadable() || size < 1) return {};
    const BodyShape shape = BodyShape::Of(recipe);
    const Window& window = kWindows[static_cast<int>(slot)];
    std::vector<std::shared_ptr<const FigureImage>> icons;
    FigureRecipe shown = recipe;
    for (int texture = 0; texture < std::ssize(SkinSlotTextures(slot)); ++texture) {
        // Only this slot varies; the recipe's other choices stay visible in each icon, and the
        // icons come in the order of the names.
        shown.skin[slot] = texture;
        const SkinPainter painter(shape, shown);
        icons.push_back(PaintPicture(size, size, [&](double u, double v) {
            // v runs downwards while z points up, hence the minus. For the eyebrows, u = v = 0 is
            // y = -54, z = 57.
            return painter.OnFace(window.y + (u - 0.5) * 2 * window.halfSide,
                                  window.z - (v - 0.5) * 2 * window.halfSide);
        }));
    }
    return icons;
}

std::shared_ptr<const FigureImage> PaintEye(const FigureColor& iris) {
    constexpr double kIrisRadius = 6.3, kPupilRadius = 2.6;
    return PaintPicture(128, 128, [&](double u, double v) {
        const double y = (u - 0.5) * 2 * kEyeRadius, z = (0.5 - v) * 2 * kEyeRadius;
        const double radius = Length(y, z);
        // Noise varies quickly with the angle and slowly with the radius, which draws streaks
        // running out from the pupil.
        const double fibres = Noise(std::atan2(z, y) * 9, radius / 3);
        const FigureColor ring =
            iris * (Mix(0.85, 1.25, fibres) * Mix(0.45, 1, SmoothStep(kIrisRadius, kIrisRadius - 1.6, radius)));
        // From here the layers go from back to front: the white, which reddens outwards, then the
        // iris, then the pupil.
        FigureColor color = Mix({0.93F, 0.91F, 0.89F}, {0.80F, 0.70F, 0.68F}, SmoothStep(8, 15, radius));
        color = Mix(color, ring, Coverage(radius - kIrisRadius, 0.3));
        color = Mix(color, {0.03F, 0.03F, 0.04F}, Coverage(radius - kPupilRadius, 0.3));
        // The shadow of the upper lid, and a catchlight.
        color = color * Mix(1, 0.6, SmoothStep(1, 6, z));
        // Added after the lid's shadow so as not to be dimmed by it; it sits across the pupil's
        // edge, 2.7 mm from the centre.
        return Mix(color, {1, 1, 1}, 0.85 * Coverage(Length(y + 1.9, z - 1.9) - 0.8, 0.3));
    });
}
