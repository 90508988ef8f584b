#include "human/figure/private/Paint.h"

#include <cstring>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

Pixel ToPixel(const FigureColor& color) {
    const auto byte = [](float value) { return std::uint8_t(std::clamp(value, 0.F, 1.F) * 255 + 0.5F); };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

struct Canvas {
    Canvas(int width_, int height_, const FigureColor& ground)
        : width(width_), height(height_), pixels(width * height, ToPixel(ground)), painted(width * height) {}

    void Fill(const Triangle& triangle, const Surface& surface, const Brush& brush) {
        std::array<double, 3> x, y;
        for (int i = 0; i < 3; ++i) {
            x[i] = triangle[i].uv.x * double(width) - 0.5;
            y[i] = triangle[i].uv.y * double(height) - 0.5;
        }
        const double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (std::abs(area) < ZYREpsilon) return;
        const auto anchor = [&](int i) { return surface.points[triangle[i].point].anchor; };
        const int lastRow = std::min(int(std::ranges::max(y)), height - 1),
                  lastColumn = std::min(int(std::ranges::max(x)), width - 1);
        for (int row = std::max(int(std::ceil(std::ranges::min(y))), 0); row <= lastRow; ++row) {
            for (int column = std::max(int(std::ceil(std::ranges::min(x))), 0); column <= lastColumn; ++column) {
                const double b = ((column - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (row - y[0])) / area;
                const double c = ((x[1] - x[0]) * (row - y[0]) - (column - x[0]) * (y[1] - y[0])) / area;
                if (std::min({b, c, 1 - b - c}) < -1e-6) continue;
                pixels[row * width + column] = ToPixel(brush(anchor(0) * (1 - b - c) + anchor(1) * b + anchor(2) * c));
                painted[row * width + column] = 1;
            }
        }
    }

    /// Spreads the paint by a pixel, so that filtering does not draw the ground into the seams.
    void Bleed() {
        const std::vector<char> before = painted;
        for (int at = width; at < width * (height - 1); ++at) {
            if (!before[at]) continue;
            for (const int neighbour : {at - 1, at + 1, at - width, at + width}) {
                if (painted[neighbour]) continue;
                pixels[neighbour] = pixels[at];
                painted[neighbour] = 1;
            }
        }
    }

    std::shared_ptr<const FigureImage> ToImage() const {
        auto image =
            std::make_shared<FigureImage>(FigureImage{width, height, std::vector<std::uint8_t>(pixels.size() * 4)});
        std::memcpy(image->pixels.data(), pixels.data(), image->pixels.size());
        return image;
    }

    int width, height;
    std::vector<Pixel> pixels;
    std::vector<char> painted;
};

}  // namespace

double Spots(const ZYRMathVector& inCells, double radius, int seed) {
    const int i = int(std::floor(inCells.x)), j = int(std::floor(inCells.y)), k = int(std::floor(inCells.z));
    const auto random = [&](int which) { return Hash(i + 977 * which, j + 131 * seed, k); };
    const auto within = [&](int which) { return Mix(radius, 1 - radius, random(which)); };
    const ZYRMathVector centre{i + within(0), j + within(1), k + within(2)};
    const double size = radius * Mix(0.45, 1, random(3));
    return SmoothStep(size, 0.7 * size, (inCells - centre).Norm());
}

std::shared_ptr<const FigureImage> PaintSurface(int width, int height, const FigureColor& ground,
                                                const Surface& surface, const Brush& brush, const PointTest& zone) {
    Canvas canvas(width, height, ground);
    for (const Triangle& triangle : surface.triangles)
        if (!zone ||
            std::ranges::any_of(triangle, [&](const Corner& corner) { return zone(surface.points[corner.point]); }))
            canvas.Fill(triangle, surface, brush);
    for (int pass = 0; pass < 3; ++pass) canvas.Bleed();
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
