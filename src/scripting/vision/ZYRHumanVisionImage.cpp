// The vision picture: a panorama from the eyes, cut to the head's field and marked for the line of sight.
#include <cmath>

#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "math/Transformation.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRViewpoint.h"
#include "scene/ZYRVisEnvMapGenerator.h"
#include "scripting/vision/ZYRHumanVisionPanel.h"

namespace {

/// A key that counts only when it holds a JSON integer.
/// Enough for a zone of 1200 pixels over the default field of 120 degrees, from a panorama of 3600 by 1800.
constexpr double kMostPixelsPerDegree = 10;

// A missing key and a value of any other JSON type both read as 0, so a limit sent as a string
// counts as no limit at all.
int IntegerOnly(const json::JSON& parameters, std::string_view key) {
    if (!parameters.hasKey(key)) return 0;
    const json::JSON& value = parameters.at(key);
    return value.JSONType() == json::JSON::Class::Integral ? int(value.ToInt()) : 0;
}

/// A key read through the value's own conversion.
int Converted(const json::JSON& value) {
    return int(value.ToInt());
}

// The static null outlives the call, so a reference can be returned for a missing key as well.
// Otherwise the result points into `parameters` and lives no longer than it.
const json::JSON& Member(const json::JSON& parameters, std::string_view key) {
    static const json::JSON null;
    return parameters.hasKey(key) ? parameters.at(key) : null;
}

// Chains with Member: a missing colour comes in as null, is no array, and gives null again for
// each component.
const json::JSON& Element(const json::JSON& array, std::size_t index) {
    static const json::JSON null;
    return array.JSONType() == json::JSON::Class::Array && index < array.size() ? array.at(index) : null;
}

// The middle axis is perpendicular to the other two, but sight and up are only normalized, not
// made perpendicular to each other. The result is therefore a pure rotation only when they already
// were.
ZYRMath3x3Matrix FrameOf(const ZYRMathVector& sight, const ZYRMathVector& up) {
    const ZYRMathVector forward = sight.Normalized(), upward = up.Normalized();
    return {forward, Cross(upward, forward).Normalized(), upward};
}

// The image size and bytes per pixel; its centre (cx, cy); the offset of the line of sight from
// that centre (ox, oy); the cone's radius r, all in pixels; and q, the pixels per degree.
struct Marks {
    int w, h, bytes;
    double cx, cy, ox, oy, r, q;
};

/// Each of the disc's points, in image pixels, that lies in the image.
template <class Visit>
void ForDisc(const Marks& m, Visit visit) {
    // Walks the whole square around the disc and leaves the choice to `visit`, which gets the
    // squared distance from the centre and the pixel's byte offset. A radius of 2 gives the steps
    // -2.5, -1.5, -0.5, 0.5 and 1.5 on each axis.
    for (double j = -m.r - 0.5; j <= m.r; j += 1) {
        for (double i = -m.r - 0.5; i <= m.r; i += 1) {
            const int column = int(std::floor(i + m.cx + m.ox + 0.5)), row = int(std::floor(j + m.cy + m.oy + 0.5));
            if (column < 0 || row < 0 || column >= m.w || row >= m.h) continue;
            visit(i * i + j * j, std::size_t(row * m.w + column) * m.bytes);
        }
    }
}

// Writes three bytes, so a fourth byte of the pixel keeps its value.
void Put(std::uint8_t* pixel, const ZYRHumanVisionPanel::Color& color) {
    for (int c = 0; c < 3; ++c) pixel[c] = std::uint8_t(color[c]);
}

/// The (2k + 1)² box mean of each byte, off the k-pixel border, from running sums: the same integers as the direct sum.
void Blur(std::span<const std::uint8_t> source, std::span<std::uint8_t> target, int w, int h, int bytes, int k) {
    // Without a kernel, or when no pixel has a full window around it, the target keeps what it
    // holds.
    if (k <= 0 || w <= 2 * k || h <= 2 * k) return;
    const int side = 2 * k + 1;
    const long long area = (long long)side * side;
    // One row and one column more than the image: they stay 0, so a window that touches the top or
    // left edge needs no special case. For k = 1 the window around (1, 1) is at(3, 3) - at(0, 3) -
    // at(3, 0) + at(0, 0), the sum of nine pixels. The table is refilled for each colour.
    std::vector<long long> sums(std::size_t(w + 1) * (h + 1));
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < h; ++y) {
            long long row = 0;
            for (int x = 0; x < w; ++x) {
                row += source[(std::size_t(y) * w + x) * bytes + c];
                sums[std::size_t(y + 1) * (w + 1) + x + 1] = sums[std::size_t(y) * (w + 1) + x + 1] + row;
            }
        }
        const auto at = [&](int x, int y) { return sums[std::size_t(y) * (w + 1) + x]; };
        for (int y = k; y < h - k; ++y) {
            for (int x = k; x < w - k; ++x) {
                const long long total =
                    at(x + k + 1, y + k + 1) - at(x - k, y + k + 1) - at(x + k + 1, y - k) + at(x - k, y - k);
                target[(std::size_t(y) * w + x) * bytes + c] = std::uint8_t(total / area);
            }
        }
    }
}

}  // namespace

Ref<ZYRPixelImage> ZYRHumanVisionPanel::CreateImageForVision(json::JSON& parameters, ZYRHumanMovable* human) {
    // The panel may be open with nobody selected, or after its human has gone: there is nothing to see through.
    if (!human) return nullptr;
    HumanData* data = human->GetHumanData();
    HAN_REQUIRE(data && data->human, nullptr);
    ZYRRTHumanSkeleton* skeleton = data->skeleton;
    HAN_REQUIRE(skeleton, nullptr);
    ZYRRTHumanSkeletonJoint* head = skeleton->GetJoint(_headJointName);
    // In a replay the head may not be found by its name; the second joint in the list then stands
    // for it.
    if (!head && HanRTServices::IsReplay() && skeleton->listJoints.size() > 1) head = skeleton->listJoints[1];
    if (!head) return nullptr;

    HumanVision vision;
    if (FAILED(ZYRVivoExpHumanUIServices::GetVisionFromHuman(human, head, vision))) return nullptr;
    // The cross product test below rejects axes that are parallel or null, from which FrameOf
    // could build no frame.
    ZYRMathVector sight = vision.frameY, sightUp = vision.frameX;
    // Without a line of sight that the runtime turns, the head's own frame stands for it.
    if (!skeleton->GetJoint("SHeLos") || Cross(sight, sightUp).Norm() < 1e-9) sight = vision.sight, sightUp = vision.up;

    const int windowY = IntegerOnly(parameters, "window_y");
    const int left = IntegerOnly(parameters, "head_mask_left_limit");
    const int right = IntegerOnly(parameters, "head_mask_right_limit");
    const int up = IntegerOnly(parameters, "head_mask_up_limit");
    const int low = IntegerOnly(parameters, "head_mask_low_limit");
    const int eyeDistance = IntegerOnly(parameters, "camera_eye_distance");
    const int coneAngle = IntegerOnly(parameters, "vision_cone_angle");
    const int maskLimit = IntegerOnly(parameters, "vision_mask_limit");
    const int maskBlend = IntegerOnly(parameters, "vision_mask_blend");
    const int circleWidth = IntegerOnly(parameters, "vision_circle_width");
    const json::JSON& circle = Member(parameters, "vision_circle_color");
    const Color circleColor = {
        Element(circle, 0).JSONType() == json::JSON::Class::Integral ? Converted(Element(circle, 0)) : 0,
        Converted(Element(circle, 1)), Converted(Element(circle, 2))};
    const int lineWidth = Converted(Member(parameters, "view_area_delimitation_line_width"));
    const json::JSON& line = Member(parameters, "view_area_delimitation_line_color");
    const Color lineColor = {Converted(Element(line, 0)), Converted(Element(line, 1)), Converted(Element(line, 2))};
    const int k = Converted(Member(parameters, "blur_conv_kernel_size"));

    // Both spans divide; a field of no width or height has no picture.
    const double V = up + low, H = left + right;
    if (V <= 0 || H <= 0) return nullptr;
    // Pixels per degree, so that the field's height fills the zone; a narrow field is shown coarser rather than cut
    // from a panorama of billions of pixels, which would hold the program for hours or exceed what can be drawn.
    const double q = std::min(windowY / V, kMostPixelsPerDegree);
    // The panorama is sized to the same scale as the picture, with an even height and a width
    // divisible by four. A zone of 600 pixels over V = 120 and H = 180 gives q = 5, P = 900, Hp =
    // 2 * 451 = 902 and Wp = 4 * 451 = 1804.
    const int P = int(q * H);
    const int Hp = int(2 * std::floor(std::min(90 * windowY / V, 90 * kMostPixelsPerDegree) + 1));
    const int Wp = int(4 * std::floor(90 * P / H + 1));

    // The rotation from the head's frame to that of the line of sight, which is how far the eyes
    // are turned in the head.
    ZYRMathTransformation turn(FrameOf(vision.sight, vision.up).Inverse() * FrameOf(sight, sightUp));
    // Axes that are not quite perpendicular would distort the angles read below. If the repair
    // fails, the matrix is used as it is.
    if (ZYRMathTransformation fixed = turn; !turn.IsIsometry() && fixed.MakeIsometry() == fixed.kMadeIsometry)
        turn = fixed;
    const ZYRMathVector euler = turn.GetEulerAngles();
    const double gh = -euler.x * 180 / ZYRPI;
    const double gv = -euler.z * 180 / ZYRPI - (up - low) * 0.5;

    ZYRViewer* viewer = HanUIServices::GetViewer();
    if (!viewer) return nullptr;
    const std::optional<ZYRVisInfiniteEnvironment> environment =
        ZYRVisRenderingQualityManager::CloneInfiniteEnvironment(*viewer, 1);
    ZYRCamera camera = viewer->GetMain3DViewpoint()->GetCamera();
    // The eye distance is scaled with the human, so the camera moves forward in proportion to the
    // body.
    const ZYRMathPoint eye = vision.eye + sight.Normalized() * (eyeDistance * double(data->human->humanScale));
    camera.eye = eye;
    camera.sight = ZYRMathDirection(sight);
    camera.up = ZYRMathDirection(sightUp);
    HAN_TRACE("Camera poosition: %g, %g, %g", eye.x, eye.y, eye.z);
    HAN_TRACE("Camera direction: %g, %g, %g", camera.sight.x, camera.sight.y, camera.sight.z);
    ZYRVisEnvMapGenerator::GPUData gpu;
    const Ref<ZYRVisTexture> texture = ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
        camera, ZYRVisEnvMapGenerator::SupportConfig(*viewer), environment, 1, Wp, Hp, gpu);
    const Ref<ZYRPixelImage> panorama = texture ? IVisTextureExporter::Export(*texture) : nullptr;
    if (!panorama) return nullptr;

    // The panorama looks along the line of sight, so the head's field shifts against it by the
    // gaze angle. With Wp = 1804, left = right = 90 and gh = 10, the columns run from 400 to 1302.
    Ref<ZYRPixelImage> image =
        panorama->CreateSubImage(int((180 - left - gh) * Wp / 360), int((90 - low - gv) * Hp / 180),
                                 int((180 + right - gh) * Wp / 360), int((90 + up - gv) * Hp / 180));
    if (!image) return nullptr;
    // The blur needs unchanged pixels to read while it writes, and the cone is restored from them
    // afterwards. Without a copy the plain cut is returned, with no blur, mask or lines.
    const Ref<ZYRPixelImage> duplicate = image->Duplicate();
    if (!duplicate) return image;

    const std::span<const std::uint8_t> source = duplicate->GetPixels();
    const std::span<std::uint8_t> target = image->GetPixelsToModify();
    const int w = image->GetWidth(), h = image->GetHeight(), bytes = image->GetBitsPerPixel() / 8;
    const Marks marks{w, h, bytes, w / 2.0, h / 2.0, q * gh, q * gv, q * coneAngle, q};

    Blur(source, target, w, h, bytes, k);
    // The blur covered the whole picture; this puts the sharp pixels back inside the cone, so it
    // must come after it.
    ForDisc(marks, [&](double d2, std::size_t at) {
        if (d2 <= marks.r * marks.r) std::copy_n(&source[at], 3, &target[at]);
    });
    // The width is compared with squared distances, so the ring gets thinner as the cone grows.
    // With r = 150 and a width of 300 it lies between about 149 and 151 pixels from the centre.
    ForDisc(marks, [&](double d2, std::size_t at) {
        if (std::abs(d2 - marks.r * marks.r) < circleWidth) Put(&target[at], circleColor);
    });

    // Squared, to be compared with d2 without a root. Colours are untouched up to the blend
    // radius, fade from there on, and are black from the limit.
    const double B2 = std::pow(q * maskBlend, 2), L2 = std::pow(q * maskLimit, 2);
    const double cx = marks.cx, cy = marks.cy, lw = cx * cx * lineWidth;
    for (double y = -cy; y < cy; y += 1) {
        const int row = int(std::floor(y + cy + 0.5));
        if (row < 0 || row >= h) continue;
        for (double x = -cx; x < cx; x += 1) {
            const int column = int(std::floor(x + cx + 0.5));
            if (column < 0 || column >= w) continue;
            const double d2 = std::pow(x - marks.ox, 2) + std::pow(y - marks.oy, 2);
            // The ellipse inscribed in the picture, multiplied out to avoid divisions: negative
            // inside, 0 on the curve, positive outside. With cx = 400 and cy = 300, the point
            // (320, 180) gives 0 and (320, 200) gives 1.216e9, which counts as line only for a
            // lineWidth of 7600 or more.
            const double e = x * x * cy * cy + y * y * cx * cx - cx * cx * cy * cy;
            if (!(e > 0 || d2 >= B2)) continue;
            std::uint8_t* pixel = &target[std::size_t(row * w + column) * bytes];
            // The condition holds only when L2 exceeds B2, so the division is never by zero. t
            // falls from 1 to 0 outwards and acts twice, towards grey and towards black: at t =
            // 0.5 the pixel (200, 100, 0) has grey 100 and becomes (75, 50, 25).
            if (B2 <= d2 && d2 < L2) {
                const double t = (L2 - d2) / (L2 - B2);
                const int grey = (pixel[0] + pixel[1] + pixel[2]) / 3;
                for (int c = 0; c < 3; ++c) pixel[c] = std::uint8_t(int((pixel[c] * t + (1 - t) * grey) * t));
            }
            if (d2 >= L2) pixel[0] = pixel[1] = pixel[2] = 0;
            // Comes after the mask so that the line and the area outside the ellipse keep their
            // colours even where the mask has turned the pixel black.
            if (e > lw) {
                Put(pixel, _contourColor);
            } else if (e > 0) {
                Put(pixel, lineColor);
            }
        }
    }
    return image;
}
