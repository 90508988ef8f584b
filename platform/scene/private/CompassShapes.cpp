/*
 * Draws the compass from its current state and, during a drag, from the GizmoDrag. The far halves
 * of the rings come before the squares, and the near halves, arrows and centre after them. Sizes
 * are given in pixels and multiplied by the length of a pixel at the origin, so the compass keeps
 * its size on screen at any distance. At rest the compass's switches decide which elements show;
 * during a drag the handles other than the one in use are left out.
 */
#include "scene/private/CompassShapes.h"

#include "core/Text.h"

namespace {

// In pixels from the origin.
constexpr double kCenterRadius = 7;
constexpr double kShaftStart = 14;
constexpr double kShaftEnd = 86;
constexpr double kArrowTip = 104;
constexpr double kArrowRadius = 6;
constexpr double kLabelDistance = 116;
constexpr double kSquareStart = 22;
constexpr double kSquareEnd = 42;
constexpr double kAxleReach = 24;
constexpr double kFreeRingRadius = 78;

/// An arrow that points at the eye, or a square seen edge on, could not be dragged with any control, and is left out.
constexpr double kSteepestArrow = 0.985;
// Both limits are compared with dot products. For vectors of length 1, 0.985 leaves out arrows
// within about 10 degrees of the sight, and 0.15 squares within about 9 degrees of edge on.
constexpr double kFlattestSquare = 0.15;

constexpr ZYRColorRGBA kNeutralColor{70, 80, 94};

class CompassShapes {
public:
    // The element in use takes precedence over the hovered one, so hovering cannot move the
    // highlight during a drag.
    CompassShapes(GizmoDrawing& drawing, const ZYR3DCompass& compass, const GizmoDrag* drag)
        : _drawing(drawing),
          _compass(compass),
          _drag(drag),
          _axis(compass.GetPosition()),
          _pixel(drawing.GetView().PixelSizeAt(_axis.origin)),
          _toEye(-drawing.GetView().SightTo(_axis.origin)),
          _active(compass.GetElementInUse().value_or(CompassElement(compass.GetHoveredElement()))) {}

    void Draw() {
        if (_drag) DrawTrace();
        for (int i = 0; i < 3; ++i) DrawRingBehind(i);
        for (int i = 0; i < 3; ++i) DrawSquare(i);
        for (int i = 0; i < 3; ++i) DrawRingInFront(i);
        for (int i = 0; i < 3; ++i) DrawArrow(i);
        DrawCenter();
        _drawing.SetReadout(Readout());
    }

private:
    bool Shows(CompassElement element) const { return _drag ? element == _active : _compass.IsOn(element); }
    // The remainder lets callers ask for axis i + 1 when i is 2, which gives axis 0.
    ZYRMathVector Direction(int i) const { return _axis.Direction(i % 3).Normalized(); }
    ZYRMathPoint Along(int i, double pixels) const { return _axis.origin + Direction(i) * (pixels * _pixel); }

    GizmoDrawing::Style StyleOf(CompassElement element, ZYRColorRGBA color, float width, int alpha = 255) const {
        const bool active = element == _active;
        // The active element is drawn 1.3 times as wide, 2.6 becoming about 3.4, but keeps the
        // given alpha, so the far half of a ring stays faint.
        return {int(element), (active ? kActiveElementColor : color).WithAlpha(alpha), active ? width * 1.3f : width};
    }

    void DrawArrow(int i) {
        const CompassElement element = Nth(CompassElement::TranslateFirst, i);
        // The steepness test is skipped during a drag, so the arrow in use does not vanish when it
        // comes to point at the eye.
        if (!Shows(element) || (!_drag && std::abs(Dot(Direction(i), _toEye)) > kSteepestArrow)) return;

        const ZYRMathPoint neck = Along(i, kShaftEnd);
        // Perpendicular to both the arrow and the sight, so the triangle of the head shows its
        // full width to the eye.
        const ZYRMathVector side = ZYRMathDirection(Cross(Direction(i), _toEye)) * (kArrowRadius * _pixel);
        const GizmoDrawing::Style head = StyleOf(element, kAxisColors[i], 0);
        _drawing.Stroke(StyleOf(element, kAxisColors[i], 2.6f), {Along(i, kShaftStart), neck});
        _drawing.Fill(head, {neck + side, Along(i, kArrowTip), neck - side});
        _drawing.Fill(head, GizmoDrawing::Arc(neck, Direction(i), side));
        // The label has a switch of its own, but also goes when its arrow is left out.
        if (_compass.IsOn(Nth(CompassElement::LabelFirst, i))) {
            _drawing.Label(kAxisColors[i], Along(i, kLabelDistance), kAxisNames[i]);
        }
    }

    void DrawSquare(int i) {
        const CompassElement element = Nth(CompassElement::PlaneFirstSecond, i);
        const ZYRMathVector normal = Cross(Direction(i), Direction(i + 1));
        if (!Shows(element) || (!_drag && std::abs(Dot(normal, _toEye)) < kFlattestSquare)) return;

        // On the eye's side of both axes, where the three squares do not cover each other.
        const auto towardsEye = [&](int k) { return Direction(k) * std::copysign(_pixel, Dot(Direction(k), _toEye)); };
        const auto corner = [&](double u, double v) {
            return _axis.origin + towardsEye(i) * u + towardsEye(i + 1) * v;
        };
        // Takes the colour of the axis that the square does not span: square 0 lies between axes 0
        // and 1 and gets colour 2.
        _drawing.Fill(StyleOf(element, kAxisColors[(i + 2) % 3], 1.2f, 110),
                      {corner(kSquareStart, kSquareStart), corner(kSquareEnd, kSquareStart),
                       corner(kSquareEnd, kSquareEnd), corner(kSquareStart, kSquareEnd)});
    }

    /// From the origin to where ring `i` passes from behind it to in front of it.
    ZYRMathVector RingStart(int i) const {
        // Seen straight along the axis the cross product vanishes, and any start will do, since
        // RingAngleInFront then asks for the whole ring.
        const ZYRMathVector across = Cross(_toEye, Direction(i));
        return (across.Norm() > 1e-3 ? across.Normalized() : AnyPerpendicular(Direction(i))) *
               (kCompassRingRadius * _pixel);
    }

    /// All of a ring that faces the eye, or is in use.
    double RingAngleInFront(int i) const { return _drag || std::abs(Dot(Direction(i), _toEye)) > 0.9 ? ZYR2PI : ZYRPI; }

    void DrawRingBehind(int i) {
        const CompassElement element = Nth(CompassElement::RotateFirst, i);
        if (!Shows(element)) return;
        // Comes before the return below, so that the axle is also drawn when the whole ring counts
        // as in front.
        if (_compass.IsOn(Nth(CompassElement::AxleFirst, i))) {
            _drawing.Stroke({0, kAxisColors[i].WithAlpha(170), 1.4f}, {Along(i, -kAxleReach), Along(i, kAxleReach)});
        }
        if (RingAngleInFront(i) == ZYR2PI) return;
        // RingStart is the sight crossed with the axis, so a positive turn about the axis leads
        // towards the eye and this negative half turn runs behind the origin.
        _drawing.Stroke(StyleOf(element, kAxisColors[i], 1.6f, 80),
                        GizmoDrawing::Arc(_axis.origin, Direction(i), RingStart(i), -ZYRPI));
    }

    void DrawRingInFront(int i) {
        const CompassElement element = Nth(CompassElement::RotateFirst, i);
        if (!Shows(element)) return;
        _drawing.Stroke(StyleOf(element, kAxisColors[i], 2.6f),
                        GizmoDrawing::Arc(_axis.origin, Direction(i), RingStart(i), RingAngleInFront(i)));
    }

    void DrawCenter() {
        if (Shows(CompassElement::RotateFree)) {
            _drawing.Stroke(StyleOf(CompassElement::RotateFree, kNeutralColor, 1.4f, 120),
                            _drawing.Circle(_axis.origin, kFreeRingRadius));
        }
        if (Shows(CompassElement::TranslateFree)) {
            _drawing.Fill(StyleOf(CompassElement::TranslateFree, {255, 255, 255}, 1.4f, 120),
                          _drawing.Circle(_axis.origin, kCenterRadius));
        }
        // Asks the compass directly rather than Shows, so the origin's circle stays during a drag.
        // Its radius of 8.5 leaves a gap around the centre disc of 7.
        if (_compass.IsOn(CompassElement::Origin)) {
            _drawing.Stroke({0, kNeutralColor, 1.2f}, _drawing.Circle(_axis.origin, kCenterRadius + 1.5));
        }
    }

    /// The way that it has come, or the sector that it has swept.
    void DrawTrace() {
        const ZYRMathLine& start = _drag->GetAxis();
        if (_drag->GetKind() == GizmoDrag::Kind::Turn) {
            // Whole turns are dropped and the sign is kept: 450 degrees fills a sector of 90, and
            // -450 one of -90. The origin added below closes the arc into a sector.
            std::vector<ZYRMathPoint> sector =
                GizmoDrawing::Arc(_axis.origin, start.direction, _drag->GetFirstSpoke() * (kCompassRingRadius * _pixel),
                                  std::fmod(_drag->GetAngle(), ZYR2PI));
            sector.push_back(_axis.origin);
            _drawing.Fill({0, kActiveElementColor.WithAlpha(70)}, sector);
        } else if (_drag->GetKind() != GizmoDrag::Kind::Tumble) {
            _drawing.Stroke({0, kNeutralColor.WithAlpha(170), 1.2f, LineStyle::Dashed}, {start.origin, _axis.origin});
        }
    }

    std::string Readout() const {
        std::string text;
        const auto add = [&](const char* name, double value, const char* unit) {
            text += (text.empty() ? "" : "     ") + (name + (" " + FormatFixed(value, 1))) + unit;
        };
        if (_compass.AreCoordinateParametersShown()) {
            for (int i = 0; i < 3; ++i) add(kAxisNames[i], _axis.origin[i], " mm");
        }
        // The angle is not reduced here, so a turn of 450 degrees reads 450 although its sector
        // shows 90.
        if (_drag && _compass.IsCoordinatePanelShown()) {
            IsTranslation(_active) ? add("Δ", Distance(_drag->GetAxis().origin, _axis.origin), " mm")
                                   : add("Δ", ToDegrees(_drag->GetAngle()), "°");
        }
        return text;
    }

    GizmoDrawing& _drawing;
    const ZYR3DCompass& _compass;
    const GizmoDrag* _drag;
    // Must stay declared before `_pixel` and `_toEye`, which are initialised from it in the order
    // of declaration.
    ZYRMathAxis _axis;
    /// In millimetres, at the origin.
    double _pixel;
    ZYRMathVector _toEye;
    CompassElement _active;
};

}  // namespace

// The shapes are built anew for each call, because position, pixel size and sight are read once,
// in the constructor.
void DrawCompass(GizmoDrawing& drawing, const ZYR3DCompass& compass, const GizmoDrag* drag) {
    CompassShapes(drawing, compass, drag).Draw();
}
