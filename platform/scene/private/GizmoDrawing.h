// A gizmo as flat shapes on the screen. It is painted and hit-tested from the same shapes.
#pragma once

#include <string>
#include <vector>

#include "scene/ZYRRep.h"
#include "scene/private/Projection.h"

class ZYRGizmo;

inline constexpr ZYRColorRGBA kAxisColors[] = {{226, 64, 72}, {64, 170, 70}, {44, 116, 232}};
inline constexpr const char* kAxisNames[] = {"X", "Y", "Z"};
/// Of the element under the pointer or in use.
inline constexpr ZYRColorRGBA kActiveElementColor{255, 190, 0};

class GizmoDrawing {
public:
    enum class Kind { Stroke, Fill, Label };

    struct Style {
        /// 0 for a shape that cannot be taken.
        int element = 0;
        ZYRColorRGBA color;
        /// Of a stroke, or of a fill's opaque outline.
        float width = 0;
        LineStyle lineStyle = LineStyle::Solid;

        bool operator==(const Style&) const = default;
    };

    struct Shape {
        Kind kind;
        Style style;
        std::vector<ZYRMathPoint2Df> pixels;
        std::string text;

        bool operator==(const Shape&) const = default;
    };

    struct Hit {
        int element;
        /// In pixels; the smallest wins.
        float distance;
    };

    GizmoDrawing(const ZYRGizmo& gizmo, const Projection& view);

    const Projection& GetView() const { return _view; }

    // Points are in the scene's frame. A shape that reaches behind the camera is left out.
    void Stroke(const Style& style, const std::vector<ZYRMathPoint>& points) { Add(Kind::Stroke, style, points); }
    void Fill(const Style& style, const std::vector<ZYRMathPoint>& outline) { Add(Kind::Fill, style, outline); }
    void Label(ZYRColorRGBA color, const ZYRMathPoint& center, const char* text);
    /// A line of text for the view's coordinate panel.
    void SetReadout(std::string text) { _readout = std::move(text); }

    /// The points from `center + from` round `unitAxis`, over `angle`.
    static std::vector<ZYRMathPoint> Arc(const ZYRMathPoint& center, const ZYRMathVector& unitAxis,
                                         const ZYRMathVector& from, double angle = ZYR2PI);
    /// A circle that faces the camera.
    std::vector<ZYRMathPoint> Circle(const ZYRMathPoint& center, double radiusInPixels) const;

    const std::vector<Shape>& GetShapes() const { return _shapes; }
    const std::string& GetReadout() const { return _readout; }
    std::optional<Hit> HitTest(const ZYRMathPoint2Df& pixel) const;

private:
    void Add(Kind kind, const Style& style, const std::vector<ZYRMathPoint>& points, const char* text = "");

    Projection _view;
    std::vector<Shape> _shapes;
    std::string _readout;
};

struct GizmoHit {
    ZYRGizmo* gizmo = nullptr;
    int element = 0;
};

/// The element of any of the viewer's gizmos that a press at `pixel` takes.
GizmoHit PickGizmo(const ZYRViewer& viewer, const ZYRMathPoint2Df& pixel);
