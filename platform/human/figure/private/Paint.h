// Paints textures by asking for the colour of places on a surface, so that patterns need not know the layout of the
// texture and run on across its seams.
#pragma once

#include <functional>
#include <memory>

#include "human/figure/Figure.h"
#include "human/figure/private/Curves.h"
#include "human/figure/private/Surface.h"

inline FigureColor Mix(const FigureColor& a, const FigureColor& b, double t) {
    return {float(Mix(a.r, b.r, t)), float(Mix(a.g, b.g, t)), float(Mix(a.b, b.b, t))};
}

inline FigureColor operator*(const FigureColor& a, const FigureColor& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

inline FigureColor operator*(const FigureColor& color, double factor) {
    return Mix(FigureColor{0, 0, 0}, color, factor);
}

/// How much of a pixel `softness` wide is covered, at a signed distance from an outline that is negative inside.
inline double Coverage(double distance, double softness) {
    return SmoothStep(softness, -softness, distance);
}

/// Spots of random size and place, one in each cell of a grid: 1 inside one, 0 outside. `radius` is in cells.
double Spots(const ZYRMathVector& inCells, double radius, int seed = 0);

using Brush = std::function<FigureColor(const ZYRMathVector& anchor)>;

/// A texture of `ground`, with the triangles of `surface` painted; only those that touch `zone` if one is given.
std::shared_ptr<const FigureImage> PaintSurface(int width, int height, const FigureColor& ground,
                                                const Surface& surface, const Brush& brush, const PointTest& zone = {});

/// A texture painted by its own coordinates.
std::shared_ptr<const FigureImage> PaintPicture(int width, int height,
                                                const std::function<FigureColor(double u, double v)>& brush);
