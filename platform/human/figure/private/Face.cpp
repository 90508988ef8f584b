/*
 * Shapes a face onto a finished body surface and builds the two eyeballs to sit behind its lids.
 * The line functions in FaceLines say where the eye opening and the mouth run, and ModelFace uses
 * them twice: first to cut mesh edges along those lines, then, through the relief functions, to
 * push the skin out or in. Relief is a depth along x in the head's frame, worked out for one half
 * of the face and mirrored through the absolute value of y. Refining and cutting come before the
 * deformation, so that there are points where the relief bends sharply.
 */
#include "human/figure/private/Face.h"

#include "human/figure/private/Curves.h"

namespace FaceLines {

// Each lid is a circle through both corners of the eye, 14 either side of the centre. A rise of
// 6.2 gives a radius of (196 + 38.44) / 12.4, about 18.9. The smooth maximum of the two distances
// is negative only inside both circles.
double FromEyeOpening(double y, double z) {
    constexpr double kHalfWidth = 14;
    const double across = y - kEyeCentre.y;
    const double up = z - kEyeCentre.z + 1.0 - 0.07 * across;
    const auto fromArc = [&](double height, double rise, double shift) {
        const double radius = (Square(kHalfWidth) + Square(rise)) / (2 * rise);
        return Length(across + shift, height + radius - rise) - radius;
    };
    return SmoothMax(fromArc(up, 6.2, 0.6), fromArc(-up, 4.5, -0.6), 0.8);
}

// The line turns up towards the corners: 2.6 at y = 25. Holding y at 32 stops it from climbing on
// across the cheek.
double AboveMouth(double y, double z) {
    const double smile = 2.6 * Square(std::min(y, 32.0) / kMouthHalfWidth);
    return z + 50 - smile + 0.7 * Bell(y / 5);
}

namespace {

// Falls from 1 in the middle to 0 at the corner. The floor at 0 matters to LowerLip, where a
// fractional power of a negative number would give NaN.
double LipTaper(double y) {
    return std::max(1 - Square(y / kMouthHalfWidth), 0.0);
}

}  // namespace

double UpperLip(double y, double gender) {
    return Mix(6.2, 7.8, gender) * LipTaper(y) - 1.3 * Bell(y / 3.2);
}

double LowerLip(double y, double gender) {
    return Mix(7.8, 9.4, gender) * std::pow(LipTaper(y * 1.04), 0.8);
}

}  // namespace FaceLines

namespace {

using namespace FaceLines;

/// How far behind the face's front a feature may reach.
constexpr double kFaceBack = 20;

// Needs y >= 0, which WithFeatures ensures, because y is raised to the power 2.15. The cube root
// of summed cubes blends bridge and wing without piling them up: 10 and 10 give about 12.6, not
// 20.
double NoseRelief(double y, double z, double gender) {
    const double ridge = Curve({{-33, 0}, {-28, 4.5}, {-23, 16}, {-17, 22}, {-10, 20.5}, {3, 12}, {17, 4}, {34, 0}}, z);
    const double width = Curve({{-30, 8}, {-17, 12.5}, {0, 11.5}, {20, 11}}, z) * Mix(1, 0.88, gender);
    const double bridge = ridge * Mix(1, 0.82, gender) * std::exp(-std::pow(y / width, 2.15));
    const double fromWing = Square((y - Mix(11.5, 10, gender)) / 8) + Square((z + 20.5) / 7.5);
    const double wing = Mix(10, 8.5, gender) * std::exp(-std::pow(fromWing, 1.6));
    return std::cbrt(bridge * bridge * bridge + wing * wing * wing);
}

double MouthRelief(double y, double z, double gender) {
    const double above = AboveMouth(y, z);
    const double fullness = Mix(1, 1.2, gender) * Bell(Square(y / 22)) * Bell(y / 30);
    const double upper = above - 0.6 * UpperLip(y, gender), lower = above + 0.5 * LowerLip(y, gender);
    // Each lip has two widths, so that it falls off gently towards the skin and steeply towards
    // the parting.
    const double lips = 3.4 * Bell(upper / (upper > 0 ? 8 : 3)) + 4.0 * Bell(lower / (lower < 0 ? 5.5 : 3));
    const double parting = 1.3 * Bell(above / 1.4) * SmoothStep(kMouthHalfWidth + 3, kMouthHalfWidth - 3, y);
    const double corner = 1.3 * Bell((y - kMouthHalfWidth - 1) / 5, above / 6);
    const double philtrum = 0.8 * Bell(y / 3.5, (z + 39) / 6);
    return 4 * Bell(y / 30, (z + 46) / 22) + lips * fullness - parting - corner - philtrum;
}

double BoneRelief(double y, double z, double gender) {
    const double brow = Mix(2.6, 0.4, gender) * Bell((y - 32) / 24, (z - 36) / 11);
    const double socket = 6 * Bell((y - 24) / 22, (z - 17) / 17);
    const double cheek = Mix(3.5, 6, gender) * Bell((y - 40) / 20, (z + 16) / 21);
    const double chin =
        Mix(5, 3.5, gender) * Bell(y / Mix(22, 17, gender), (z + 82) / 12) - 2 * Bell(y / 20, (z + 66) / 6);
    return brow - socket + cheek + chin;
}

/// Lays the skin at depth `x` over the eyeball, and sinks it behind the eyeball inside the opening.
double WithEyelids(double x, double y, double z) {
    const double across = y - kEyeCentre.y, up = z - kEyeCentre.z;
    // Near the centre this follows the eyeball: 10 away it drops by about 3.4, where the sphere
    // drops by 3.5. The tanh then levels it off at 11, where the sphere would turn away.
    const double lid = kEyeCentre.x + kEyeRadius + 1.6 - 11 * std::tanh((Square(across) + Square(up)) / 310);
    const double nearEye = SmoothStep(2.0, 0.7, Length(across / 15, up / 10));
    // Mid-eye the lid depth is 88.1 and the eyeball's front is at 86.5; sinking the skin by 6 to
    // 82.1 lets the eyeball show.
    return Mix(x, lid, nearEye) - 6 * SmoothStep(0.3, -2.2, FromEyeOpening(y, z));
}

ZYRMathVector WithFeatures(ZYRMathVector p, double gender) {
    const double y = std::abs(p.y), z = p.z;
    const double relief = BoneRelief(y, z, gender) + NoseRelief(y, z, gender) + MouthRelief(y, z, gender);
    // Fades the features in between x = 20 and x = 50, so that no step forms at the sides of the
    // head.
    p.x = Mix(p.x, WithEyelids(p.x + relief, y, z), SmoothStep(kFaceBack, kFaceBack + 30, p.x));
    return p;
}

/// Moves the features of the face across it, the eyes and all, by a factor of their distance from its middle that
/// fades out towards the cheeks; the cheeks and the back of the head stay.
ZYRMathVector Spread(ZYRMathVector p, double spread) {
    const double onFace = SmoothStep(kFaceBack, kFaceBack + 30, p.x) * SmoothStep(64, 40, std::abs(p.y));
    p.y *= Mix(1, spread, onFace);
    return p;
}

}  // namespace

void ModelFace(Surface& body, const BodyShape& shape) {
    using PlaceTest = bool (*)(double y, double z);
    // The features are laid out on the head, where they cut the same edges on every body, and then spread with the
    // eyes.
    const double spread = shape.face.scale.y / shape.head.scale.y;
    const auto onFace = [&](const SurfacePoint& point) { return OnLeft(shape.head.FromBody(point.anchor)); };
    // A PlaceTest is a plain function pointer, so the tests passed in must not capture anything.
    const auto zone = [&](PlaceTest test) {
        return [&, test](const SurfacePoint& point) {
            const ZYRMathVector p = onFace(point);
            return p.x > kFaceBack && test(p.y, p.z);
        };
    };
    const auto cutAlong = [&](double (*line)(double, double), std::initializer_list<double> levels, PlaceTest test) {
        // Subtracting the level moves the wanted contour to zero, where CutAlong looks for it.
        for (const double level : levels)
            CutAlong(
                body, [&](const SurfacePoint& point) { return line(onFace(point).y, onFace(point).z) - level; },
                zone(test));
    };
    Refine(body, zone([](double y, double z) { return y < 64 && z > -92 && z < 52; }));
    // These places lie within the first zone, so nose, mouth and eyes are refined a second time.
    Refine(body, zone([](double y, double z) {
               return (y < 24 && z > -36 && z < 10) || Length(y / 34, (z + 50) / 18) < 1 ||
                      Length((y - 32) / 24, (z - 16) / 16) < 1;
           }));
    cutAlong(FromEyeOpening, {-1.2, 0.3}, [](double y, double z) { return Length(y - 32, z - 16) < 24; });
    cutAlong(AboveMouth, {0}, [](double y, double z) { return y < 30 && std::abs(z + 50) < 10; });

    Deform(body, [&](const ZYRMathVector& p, const SurfacePoint& point) {
        const ZYRMathVector onHead = shape.head.FromBody(p);
        if (point.regions[Regions::Head] <= 0 || onHead.x <= kFaceBack) return p;
        return shape.head.ToBody(Spread(WithFeatures(onHead, shape.gender), spread));
    });
}

Surface ModelEyes(const BodyShape& shape) {
    Surface eyes;
    for (const double side : {1.0, -1.0}) {
        const ZYRMathVector centre{kEyeCentre.x, side * kEyeCentre.y, kEyeCentre.z};
        // Ring angles run from 0 at the pupil to 180 degrees; halfway along they have reached only
        // 67.5.
        Surface eye = Tube(20, 10, [&](double across, double along) {
            // The rings lie closer in front, where the eye is seen.
            const double fromPupil = ZYRPI * along * Mix(0.5, 1, along), round = ZYR2PI * across;
            const ZYRMathVector out{std::cos(fromPupil), std::sin(fromPupil) * std::cos(round),
                                    std::sin(fromPupil) * std::sin(round)};
            return shape.face.ToBody(centre + out * kEyeRadius);
        });
        for (Triangle& triangle : eye.triangles) {
            for (Corner& corner : triangle) {
                const ZYRMathVector out =
                    (shape.face.FromBody(eye.points[corner.point].position) - centre) / kEyeRadius;
                // The back of the eye takes the colour of the picture's rim.
                const double reach = out.x > 0 ? 0.49 : 0.49 / std::max(Length(out.y, out.z), ZYREpsilon);
                corner.uv = {0.5 + reach * out.y, 0.5 - reach * out.z};
            }
        }
        eyes.Append(eye);
    }
    return eyes;
}
