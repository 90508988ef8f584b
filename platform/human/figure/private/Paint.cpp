/*
 * Turns colour functions into images of four bytes per pixel. PaintSurface draws each triangle at
 * its texture coordinates on a Canvas and asks the brush for a colour at the matching place on the
 * surface, then lets the paint bleed over the edges. PaintPicture asks its brush directly for each
 * pixel and needs no bleeding, as no pixel is left as ground. Spots is a pattern for brushes to
 * use.
 */
#include "human/figure/private/Paint.h"

#include <cstring>
#include <utility>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

inline Pixel ToPixel(const FigureColor& color) {
    // Clamping comes first, since a brush may brighten a colour beyond 1 and the conversion to a
    // byte would not hold it. Adding 0.5 rounds: 0.5 becomes 128.
    const auto byte = [](float value) { return std::uint8_t(std::clamp(value, 0.F, 1.F) * 255 + 0.5F); };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

struct Canvas {
    Canvas(int width_, int height_, const FigureColor& ground)
        : width(width_), height(height_), pixels(width * height, ToPixel(ground)), painted(width * height) {}

    void Fill(const Triangle& triangle, const Surface& surface, const Brush& brush) {
        std::array<double, 3> x, y;
        for (int i = 0; i < 3; ++i) {
            // Half a pixel is taken off so that whole numbers fall on pixel centres.
            x[i] = triangle[i].uv.x * double(width) - 0.5;
            y[i] = triangle[i].uv.y * double(height) - 0.5;
        }
        const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        // Triangles without area in the texture would cause a division by zero. The sign is kept,
        // so both windings work.
        if (std::abs(area) < ZYREpsilon) return;
        // The shares of the second and third corner change by this much from one pixel to the next.
        const double bAcross = (y[2] - y[0]) / area, bDown = (x[0] - x[2]) / area;
        const double cAcross = (y[0] - y[1]) / area, cDown = (x[1] - x[0]) / area;
        const ZYRMathVector origin = surface.points[triangle[0].point].anchor;
        const ZYRMathVector toB = surface.points[triangle[1].point].anchor - origin;
        const ZYRMathVector toC = surface.points[triangle[2].point].anchor - origin;

        // Gives the whole pixels between the extremes, held to the canvas: 2.3 to 5.7 gives 3 to
        // 5.
        const auto span = [](const std::array<double, 3>& at, int size) {
            return std::pair(std::max(Floor(std::ranges::min(at)) + 1, 0),
                             std::min(Floor(std::ranges::max(at)), size - 1));
        };
        const auto [left, right] = span(x, width);
        const auto [top, bottom] = span(y, height);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const double b = (column - x[0]) * bAcross + (row - y[0]) * bDown;
                const double c = (column - x[0]) * cAcross + (row - y[0]) * cDown;
                // The small tolerance keeps rounding from leaving a pixel on a shared edge
                // unpainted by both triangles.
                if (std::min(std::min(b, c), 1 - b - c) > -1e-6)
                    Set(row * width + column, ToPixel(brush(origin + toB * b + toC * c)));
            }
        }
    }

    /// Spreads the paint by a few pixels, so that filtering does not draw the ground into the seams.
    void Bleed() {
        constexpr int kReach = 3;
        for (int pass = 0; pass < kReach; ++pass) {
            // Taking the list away first means that a pass handles only the pixels of the one
            // before, so the paint grows by one pixel per pass.
            for (const int at : std::exchange(wet, {})) {
                for (const int neighbour : {at - 1, at + 1, at - width, at + width})
                    if (neighbour >= 0 && neighbour < width * height && !painted[neighbour]) Set(neighbour, pixels[at]);
            }
        }
    }

    // Paint goes through here so that the colour, the mark and the list for Bleed stay in step.
    void Set(int at, const Pixel& pixel) {
        pixels[at] = pixel;
        painted[at] = 1;
        wet.push_back(at);
    }

    std::shared_ptr<const FigureImage> ToImage() const {
        auto image =
            std::make_shared<FigureImage>(FigureImage{width, height, std::vector<std::uint8_t>(pixels.size() * 4)});
        std::memcpy(image->pixels.data(), pixels.data(), image->pixels.size());
        return image;
    }

    // These must be declared before the vectors, whose sizes are computed from them in the
    // constructor.
    int width, height;
    std::vector<Pixel> pixels;
    std::vector<char> painted;
    /// The pixels painted since the paint last spread.
    std::vector<int> wet;
};

}  // namespace

double Spots(const ZYRMathVector& inCells, double radius, int seed) {
    const int i = Floor(inCells.x), j = Floor(inCells.y), k = Floor(inCells.z);
    const auto random = [&](int which) { return Hash(i + 977 * which, j + 131 * seed, k); };
    // A centre at least `radius` from the cell's walls, with a size of at most `radius`, keeps a
    // spot within its cell, so no neighbouring cells need a look. This takes a radius of at most
    // 0.5: with 0.2, centres lie between 0.2 and 0.8.
    const auto within = [&](int which) { return Mix(radius, 1 - radius, random(which)); };
    const ZYRMathVector centre{i + within(0), j + within(1), k + within(2)};
    const double size = radius * Mix(0.45, 1, random(3));
    return SmoothStep(size, 0.7 * size, (inCells - centre).Norm());
}

std::shared_ptr<const FigureImage> PaintSurface(int width, int height, const FigureColor& ground,
                                                const Surface& surface, const Brush& brush, const PointTest& zone) {
    Canvas canvas(width, height, ground);
    // One corner in the zone is enough to paint a triangle; without a zone all are painted. Where
    // triangles overlap in the texture, the later one wins.
    for (const Triangle& triangle : surface.triangles)
        if (!zone ||
            std::ranges::any_of(triangle, [&](const Corner& corner) { return zone(surface.points[corner.point]); }))
            canvas.Fill(triangle, surface, brush);
    canvas.Bleed();
    return canvas.ToImage();
}

std::shared_ptr<const FigureImage> PaintPicture(int width, int height,
                                                const std::function<FigureColor(double u, double v)>& brush) {
    Canvas canvas(width, height, {});
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            canvas.pixels[row * width + column] = ToPixel(brush((column + 0.5) / width, (row + 0.5) / height));
    return canvas.ToImage();
}
