// The soft steps, bells and curves with which shapes are sculpted and textures painted.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

constexpr double Square(double x) {
    return x * x;
}

/// Several times faster than std::floor, which is a call on the oldest processors that we build for.
constexpr int Floor(double x) {
    return int(x) - (x < int(x));
}

constexpr double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

/// 0 at `from`, 1 at `to`, and level at both. `from` may be the greater.
constexpr double SmoothStep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// 1 at the origin, 1/e at a distance of 1.
inline double Bell(double x, double y = 0) {
    const double squared = x * x + y * y;
    return squared > 12 ? 0 : std::exp(-squared);
}

/// The greater of the two, with the corner rounded where they differ by less than `width`.
inline double SmoothMax(double a, double b, double width) {
    return std::max(a, b) + Square(std::max(width - std::abs(a - b), 0.0)) / (4 * width);
}

/// The length of (x, y), without the cost of std::hypot.
inline double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

struct Knot {
    double x, y;
};

/// A smooth curve through knots in rising order of x, level at and beyond both ends.
inline double Curve(std::initializer_list<Knot> knots, double x) {
    const Knot* first = knots.begin();
    const Knot* last = knots.end() - 1;
    if (x <= first->x) return first->y;
    if (x >= last->x) return last->y;
    const Knot* a = first;
    while (a[1].x < x) ++a;
    const Knot* b = a + 1;
    const auto slope = [&](const Knot* k) {
        return k == first || k == last ? 0 : (k[1].y - k[-1].y) / (k[1].x - k[-1].x);
    };
    const double span = b->x - a->x;
    const double t = (x - a->x) / span;
    return Mix(a->y, b->y, t * t * (3 - 2 * t)) + span * t * (1 - t) * ((1 - t) * slope(a) - t * slope(b));
}

/// A number in [0, 1) that looks random and depends on the arguments alone.
constexpr double Hash(int a, int b = 0, int c = 0) {
    std::uint32_t h = std::uint32_t(a) * 0x8DA6B343U ^ std::uint32_t(b) * 0xD8163841U ^ std::uint32_t(c) * 0xCB1AB31FU;
    h = (h ^ h >> 15) * 0x2C1B3C6DU;
    h = (h ^ h >> 13) * 0x297A2D39U;
    return (h ^ h >> 16) / 4294967296.0;
}

/// Smooth noise in [0, 1) with features about one unit wide.
inline double Noise(double x, double y = 0) {
    const int i = Floor(x), j = Floor(y);
    const double s = SmoothStep(0, 1, x - i);
    return Mix(Mix(Hash(i, j), Hash(i + 1, j), s), Mix(Hash(i, j + 1), Hash(i + 1, j + 1), s), SmoothStep(0, 1, y - j));
}
