/*
 * Runs the compass's drags and decides where it stands. BeginDragOf records the start, DragTo
 * applies the motion since then to the compass and its target, and FinishDrag closes the move;
 * listeners hear of each stage. They may call back into the compass meanwhile, so the drag's state
 * is shared and flagged against re-entry. At rest the position comes from the target, unless a
 * client holds the compass or following is off.
 */
#include "scene/ZYR3DCompass.h"

#include "scene/private/CompassShapes.h"

namespace {

/// The bits of the elements that `element` stands for: its members, or itself.
unsigned long MembersOf(CompassElement element) {
    // Sets `count` bits from the element's own number upwards: three from number 5 give 7 << 5,
    // which is 224. The members of a group must therefore be numbered in succession.
    const auto run = [](CompassElement first, int count) { return ((1ul << count) - 1) << int(first); };
    switch (element) {
        case CompassElement::Translations:
            return run(CompassElement::TranslateFirst, 6) | run(CompassElement::TranslateFree, 1);
        case CompassElement::Rotations:
            return run(CompassElement::RotateFirst, 4);
        case CompassElement::Labels:
            return run(CompassElement::LabelFirst, 3);
        case CompassElement::Axles:
            return run(CompassElement::AxleFirst, 3);
        default:
            // None and values beyond Origin have no bits, so they are never on and switching them
            // does nothing.
            return element > CompassElement::None && element <= CompassElement::Origin ? run(element, 1) : 0;
    }
}

GizmoDrag DragOf(CompassElement element, const ZYRMathAxis& axis, const Projection& view,
                 const ZYRMathPoint2Df& press) {
    const auto drag = [&](GizmoDrag::Kind kind, const ZYRMathVector& direction) {
        return GizmoDrag(kind, {axis.origin, direction}, kCompassRingRadius, view, press);
    };
    for (int i = 0; i < 3; ++i) {
        const ZYRMathVector& direction = axis.Direction(i);
        if (element == Nth(CompassElement::TranslateFirst, i)) return drag(GizmoDrag::Kind::Slide, direction);
        if (element == Nth(CompassElement::RotateFirst, i)) return drag(GizmoDrag::Kind::Turn, direction);
        if (element == Nth(CompassElement::PlaneFirstSecond, i)) {
            // The plane's normal is the cross product of its two axes. For i = 2 these are the
            // third and the first, and the normal is the second.
            return drag(GizmoDrag::Kind::Glide, Cross(direction, axis.Direction((i + 1) % 3)));
        }
    }
    // What no axis or plane has claimed moves relative to the screen, with the line of sight as
    // its direction.
    return drag(element == CompassElement::RotateFree ? GizmoDrag::Kind::Tumble : GizmoDrag::Kind::Glide,
                view.GetCamera().sight);
}

}  // namespace

struct ZYR3DCompass::Drag {
    CompassElement element;
    GizmoDrag pointer;
    ZYRMathAxis start;
    ZYRModifiers modifiers;
    /// Null when a client holds the compass.
    std::shared_ptr<ZYRCompassTarget> target;
    // Where the target was at the press. Each step starts from here again, so rounding errors do
    // not add up.
    ZYRMathTransformation targetStart;
    // Set as soon as FinishDrag begins; from then on further steps, refusals and a second finish
    // are ignored.
    bool finishing = false;
    // A position set while the drag is finishing takes precedence over the one that the motion
    // gives.
    bool positionWasSet = false;
    bool refused = false;
};

ZYR3DCompass::ZYR3DCompass() {
    _elements.set();
    SwitchOff(CompassElement::Axles);
}

ZYR3DCompass::~ZYR3DCompass() = default;

void ZYR3DCompass::Destroy() {
    // A listener may drop the last other reference while the compass is still being taken down.
    const Ref<ZYR3DCompass> keepAlive = this;
    FinishDrag();
    DispatchCallbacks(this, DESTROYED());
    _target.reset();
    SetViewpoint(nullptr);
}

void ZYR3DCompass::SetTarget(std::shared_ptr<ZYRCompassTarget> target) {
    // The old target must get the EndMove that belongs to its BeginMove. A drag that moves no
    // target goes on.
    if (_drag && _drag->target && _drag->target != target) FinishDrag();
    _target = std::move(target);
    FollowTarget();
    RequestRedraw();
}

void ZYR3DCompass::FollowTarget() {
    if (_target && _followsTarget && !_drag) SetPosition(_target->GetPlacement().ToAxis());
}

void ZYR3DCompass::SetPosition(const ZYRMathAxis& position) {
    if (_drag && _drag->finishing) _drag->positionWasSet = true;
    if (std::exchange(_position, position) != position) RequestRedraw();
}

std::optional<CompassElement> ZYR3DCompass::GetElementInUse() const {
    return _drag ? std::optional(_drag->element) : std::nullopt;
}

bool ZYR3DCompass::IsPrimaryModifierDown() const {
    return _drag && _drag->modifiers.shift;
}

bool ZYR3DCompass::IsSecondaryModifierDown() const {
    return _drag && _drag->modifiers.control;
}

void ZYR3DCompass::SetHeld(bool held) {
    if (_held == held) return;
    // A drag does not pass from one holder to the next. A client that lets go has no use for its end any more.
    if (held) FinishDrag();
    _drag.reset();
    _motion = {};
    _held = held;
    // Letting go hides the parameters; taking hold does not show them.
    _coordinateParametersShown &= held;
    RequestRedraw();
}

bool ZYR3DCompass::IsOn(CompassElement element) const {
    // A group counts as on when at least one of its members is.
    return _elements.to_ulong() & MembersOf(element);
}

void ZYR3DCompass::Switch(CompassElement element, bool on) {
    const unsigned long before = _elements.to_ulong();
    _elements = on ? before | MembersOf(element) : before & ~MembersOf(element);
    if (_elements != before) RequestRedraw();
}

void ZYR3DCompass::SetCoordinatePanelShown(bool shown) {
    if (std::exchange(_coordinatePanelShown, shown) != shown) RequestRedraw();
}

void ZYR3DCompass::ShowCoordinateParameters() {
    _coordinateParametersShown = !_coordinateParametersShown;
    RequestRedraw();
}

void ZYR3DCompass::SetFollowsTarget(bool follows) {
    _followsTarget = follows;
    FollowTarget();
}

ZYRMathAxis ZYR3DCompass::GetPosition() const {
    // A client that gives the compass back leaves it at the origin; its place is then on the target again.
    return _target && _followsTarget && !_held && !_drag ? _target->GetPlacement().ToAxis() : _position;
}

void ZYR3DCompass::Describe(GizmoDrawing& drawing) const {
    if (IsShown()) DrawCompass(drawing, *this, _drag ? &_drag->pointer : nullptr);
}

void ZYR3DCompass::BeginDragOf(int element, const Projection& view, const ZYRMouseEvent& press) {
    if (!IsShown() || (_movesTarget && _target && _target->RefusesMove())) return;
    // Must precede the new `_drag`: GetPosition then still asks a followed target, whereas
    // `_position` may be out of date.
    _position = GetPosition();
    _motion = {};
    const auto taken = CompassElement(element);
    const auto drag = std::make_shared<Drag>(Drag{taken,
                                                  DragOf(taken, _position, view, press.position),
                                                  _position,
                                                  press.modifiers,
                                                  _movesTarget ? _target : nullptr,
                                                  {}});
    // Set before anyone is told, so that a listener of BEGIN_MOVE can query the element in use or
    // call RefuseDrag.
    _drag = drag;
    if (drag->target) {
        drag->targetStart = drag->target->GetPlacement();
        drag->target->BeginMove();
    }
    DispatchCallbacks(this, BEGIN_MOVE());
    // The refusal is acted on only after the dispatch, so END_MOVE still follows BEGIN_MOVE.
    if (drag->refused) FinishDrag();
}

void ZYR3DCompass::RefuseDrag() {
    if (!_drag || _drag->finishing) return;
    _drag->refused = true;
    // With the motion cleared, FinishDrag also arrives at the start position.
    _motion = {};
    _position = _drag->start;
}

void ZYR3DCompass::DragTo(const Projection& view, const ZYRMouseEvent& motion) {
    // This copy keeps the drag alive if a callback below resets `_drag`.
    const std::shared_ptr<Drag> drag = _drag;
    if (!drag || drag->finishing || drag->refused) return;
    drag->modifiers = motion.modifiers;
    _motion = drag->pointer.MoveTo(view, motion.position);
    // The motion counts from the press, not from the last step. Pulled by 10 and then on to 15, a
    // compass that began at 100 goes to 110 and then 115.
    _position = _motion * drag->start;
    if (drag->target) drag->target->SetPlacement(_motion * drag->targetStart);
    DispatchCallbacks(this, MOVE());
    RequestRedraw();
}

void ZYR3DCompass::FinishDrag() {
    const std::shared_ptr<Drag> drag = _drag;
    if (!drag || std::exchange(drag->finishing, true)) return;
    if (drag->target) drag->target->EndMove();
    DispatchCallbacks(this, END_MOVE());
    // Worked out anew because listeners can change `_motion` through GetCurrentTransformation. It
    // is skipped if one of them has set a position, or if SetHeld has dropped this drag meanwhile.
    if (_drag == drag && !drag->positionWasSet) _position = _motion * drag->start;
    _drag.reset();
    _motion = {};
    RequestRedraw();
}
