/*
 * Puts a QSlider behind the abstract slider control and adds an exact number, real ranges, tick
 * marks and events for the user's gestures. The user's moves and the setters all end in Show,
 * which clamps the number, stores it and moves the handle. ChangeByUser then raises ValueChanged
 * by itself, while SetValueAsDouble raises it on request. A drag, a key or a wheel step runs
 * between BeginGesture and EndGesture, so DragStarted precedes the changes and DragEnded follows
 * them. A handler of DragStarted may call RefuseDrag, and the gesture then changes nothing.
 */
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "core/Scoped.h"
#include "widgets/Inputs.h"
#include "widgets/private/Peer.h"

namespace {

using Role = ZYRVidColorRole;

/// The positions of a slider over real numbers.
constexpr int kRealPositions = 10000;
// Stays below the largest 32-bit int, so that PositionOf can cast a whole number within the bounds
// without overflow.
constexpr double kLargestValue = 1e9;
constexpr int kMostTicks = 100;
constexpr double kHandleRadius = 7;

/// Qt's slider counts whole positions and moves the handle; the exact value is kept here.
class SliderNative final : public QSlider {
public:
    explicit SliderNative(ZYRVidCtlAbstractSlider& owner) : QSlider(Qt::Horizontal), _owner(owner) {
        // Has Qt repaint when the pointer enters or leaves, which the thicker ring in paintEvent
        // depends on.
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        // Qt's own range ends at 99, so the defaults below, 0 to 100, have to be handed over once.
        Rescale();
        // Qt emits this signal for setValue and setRange too, hence the flag. In a real range the
        // position is turned back into a number: with 0 to 5, position 2500 gives 1.25. Otherwise
        // the position is the number.
        connect(this, &QSlider::valueChanged, this, [this](int position) {
            if (!_settingByCode) ChangeByUser(real ? low + (high - low) * position / kRealPositions : position);
        });
    }

    QSize sizeHint() const override { return Oriented({120, 22}); }
    QSize minimumSizeHint() const override { return Oriented({40, 22}); }

    /// Returns whether the value has changed.
    bool Show(double number) {
        // NaN would pass through clamp, since comparisons with it are false, so it becomes the low
        // end first.
        number = std::clamp(std::isnan(number) ? low : number, low, high);
        // Whole numbers lose their fraction towards zero: 7.9 becomes 7 and -7.9 becomes -7.
        const double previous = std::exchange(exact, real ? number : std::trunc(number));
        // Without the flag the signal of setValue would come back through ChangeByUser and
        // overwrite the exact number with the rounded one: 0.12344 in a real range of 0 to 1 sits
        // at position 1234 and would turn into 0.1234.
        const ScopedFlag byCode(_settingByCode);
        setValue(PositionOf(exact));
        // Numbers are compared, not positions, so a change too small to move the handle still
        // counts.
        return exact != previous;
    }

    /// After a change of the range or of the kind of numbers.
    void Rescale() {
        const ScopedFlag byCode(_settingByCode);
        setRange(PositionOf(low), PositionOf(high));
        // Fits the number into the new range. The result of Show is dropped, so a number moved by
        // new bounds raises no ValueChanged here.
        Show(exact);
        update();
    }

    /// Ends the gesture that is beginning: the value stays, and the rest of it changes nothing.
    void RefuseGesture() {
        // Works while BeginGesture is raising DragStarted, as that has already set _inGesture.
        // Clearing it again keeps the later EndGesture silent, so a refused gesture has no
        // DragEnded.
        if (!_inGesture) return;
        _refused = true;
        _inGesture = false;
    }

    bool real = false;
    double low = 0, high = 100, exact = 0;
    double step = 0;  ///< 0 stands for 1, or for a hundredth of a real range.
    double tickSpacing = 0;
    ZYRVidTickPosition ticks = ZYRVidTickPosition::NoTicks;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return event->ignore();
        // A refused press is taken, so that the handle neither jumps nor follows the pointer.
        if (BeginGesture()) QSlider::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // Without tracking Qt changes the value only on release, so QSlider goes first and
        // DragEnded comes after that last ValueChanged.
        QSlider::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) EndGesture();
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Counts of steps for StepBy. Home and End ask for far more than the range holds and rely
        // on its clamp to stop at the end. QSlider's own key handling is bypassed, so keys move
        // the exact number and not a rounded position.
        static const std::map<int, double> kSteps = {
            {Qt::Key_Left, -1},      {Qt::Key_Down, -1},   {Qt::Key_Right, 1},    {Qt::Key_Up, 1},
            {Qt::Key_PageDown, -10}, {Qt::Key_PageUp, 10}, {Qt::Key_Home, -1e18}, {Qt::Key_End, 1e18},
        };
        if (!kSteps.contains(event->key())) return event->ignore();
        StepBy(kSteps.at(event->key()));
    }

    /// Only the slider last clicked takes the wheel, so that scrolling a panel edits nothing on the way.
    void wheelEvent(QWheelEvent* event) override {
        if (window()->focusWidget() != this) return event->ignore();
        // Fine wheels send less than a full step at a time, so the angle is summed and the rest
        // kept. With 120 to a step, three events of 50 give 50, 100 and 150: one step on the
        // third, and 30 left over.
        _wheelAngle += event->angleDelta().y();
        StepBy(_wheelAngle / QWheelEvent::DefaultDeltasPerStep);
        _wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
    }

    // A slider that is hidden or disabled in the middle of a drag gets no release.
    void hideEvent(QHideEvent*) override { EndGesture(); }
    void changeEvent(QEvent* event) override {
        QSlider::changeEvent(event);
        // Other kinds of change arrive here too, but EndGesture is silent outside a gesture.
        if (!isEnabled()) EndGesture();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = isEnabled() ? ThemeColor(Role::Accent) : QColor(0xb4bcc7);
        // Without tracking the handle runs ahead of the value during a drag, so it is drawn at the
        // slider position and not at the exact number.
        const QPointF handle = CentreAt(sliderPosition());
        painter.setPen(QPen(ThemeColor(Role::Border), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(CentreAt(minimum()), CentreAt(maximum()));
        PaintTicks(painter);
        painter.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap));
        // The accent bar starts at zero, or at the end of the range nearest to it: in the middle
        // for -50 to 50, at the low end for 10 to 20.
        painter.drawLine(CentreAt(PositionOf(std::clamp(0.0, low, high))), handle);

        const bool lively = isEnabled() && (underMouse() || hasFocus());
        painter.setPen(QPen(accent, lively ? 2.4 : 1.6));
        painter.setBrush(isSliderDown() ? accent : ThemeColor(Role::Base));
        painter.drawEllipse(handle, kHandleRadius - 0.6, kHandleRadius - 0.6);
    }

private:
    QSize Oriented(QSize size) const { return orientation() == Qt::Horizontal ? size : size.transposed(); }

    // A whole number is its own position; a real one is its share of the range, so 1.25 in 0 to 5
    // gives 2500. An empty range gives 0 instead of dividing by zero.
    int PositionOf(double number) const {
        if (!real) return static_cast<int>(number);
        return high > low ? qRound((number - low) / (high - low) * kRealPositions) : 0;
    }

    // Asks the style where the handle would lie at this position, so that track, ticks and handle
    // are drawn where QSlider looks for the pointer, in either orientation.
    QPointF CentreAt(int position) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.sliderPosition = position;
        const QRectF handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        return orientation() == Qt::Horizontal ? QPointF(handle.center().x(), height() / 2.0)
                                               : QPointF(width() / 2.0, handle.center().y());
    }

    void PaintTicks(QPainter& painter) const {
        using enum ZYRVidTickPosition;
        // A spacing of zero would keep the loop below from ending. A range of 0 to 100 still shows
        // ticks at spacing 1, but none at 0.5, which makes 200 intervals.
        if (ticks == NoTicks || tickSpacing <= 0 || (high - low) / tickSpacing > kMostTicks) return;
        const QPointF across = orientation() == Qt::Horizontal ? QPointF(0, 1) : QPointF(1, 0);
        painter.setPen(ThemeColor(Role::Border).darker(115));
        // Multiplying, rather than adding the spacing up, keeps rounding errors from growing along
        // the track.
        for (int i = 0; low + i * tickSpacing <= high; ++i) {
            const QPointF centre = CentreAt(PositionOf(low + i * tickSpacing));
            // Above and Left name the same side of the track, as do Below and Right; BothSides
            // passes both tests.
            if (ticks != Below && ticks != Right) painter.drawLine(centre - across * 6, centre - across * 9);
            if (ticks != Above && ticks != Left) painter.drawLine(centre + across * 6, centre + across * 9);
        }
    }

    void StepBy(double steps) {
        // A real range of 0 to 5 without a step moves by 0.05. Whole numbers move by at least 1: a
        // step of 0.3 counts as 1, and 2.6 as 3.
        const double size = real ? (step > 0 ? step : (high - low) / 100) : std::max(1.0, std::round(step));
        const double target = std::clamp(exact + steps * size, low, high);
        // The order matters: at the end of the range no event is raised at all, and during a mouse
        // drag a key must not reach EndGesture below, which would end that drag. Only then is
        // DragStarted raised.
        if (target == exact || _inGesture || !BeginGesture()) return;
        ChangeByUser(target);
        EndGesture();
    }

    void ChangeByUser(double number) {
        // The number is stored before anyone is told, so handlers read the new one.
        if (!Show(number)) return;
        _owner.DispatchModifyProperty("Value");
        _owner.Raise(ZYRVidCtlAbstractSlider::ValueChanged());
    }

    /// False when a DragStarted handler refused the gesture, which is then over.
    bool BeginGesture() {
        // Set before the event is raised, because RefuseGesture does nothing outside a gesture.
        if (std::exchange(_inGesture, true)) return true;
        _refused = false;
        _owner.Raise(ZYRVidCtlAbstractSlider::DragStarted());
        return !_refused;
    }

    void EndGesture() {
        // The flag is cleared first, so a handler that hides or disables the slider causes no
        // second DragEnded.
        if (std::exchange(_inGesture, false)) _owner.Raise(ZYRVidCtlAbstractSlider::DragEnded());
    }

    ZYRVidCtlAbstractSlider& _owner;
    bool _settingByCode = false;
    bool _inGesture = false;
    bool _refused = false;
    int _wheelAngle = 0;
};

SliderNative& Native(const ZYRVidCtlAbstractSlider& slider) {
    return NativeOf<SliderNative>(slider);
}

// Infinity becomes 1e9 and NaN becomes 0, so the range, step and tick arithmetic works on finite
// numbers.
double Bound(double number) {
    return std::isnan(number) ? 0 : std::clamp(number, -kLargestValue, kLargestValue);
}

}  // namespace

// The native widget receives a reference to an owner still under construction, so its constructor
// may store it but not call it.
ZYRVidCtlAbstractSlider::ZYRVidCtlAbstractSlider(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new SliderNative(*this)}) {}

ZYRVidCtlSlider::ZYRVidCtlSlider(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlAbstractSlider(father, name) {}

// A request to notify raises ValueChanged even if the number stays the same; the property is
// reported only when it changes.
void ZYRVidCtlAbstractSlider::SetValueAsDouble(double value, bool notify) {
    if (Native(*this).Show(value)) DispatchModifyProperty("Value");
    if (notify) Raise(ValueChanged());
}

void ZYRVidCtlAbstractSlider::RefuseDrag() {
    Native(*this).RefuseGesture();
}

double ZYRVidCtlAbstractSlider::GetValueAsDouble() const {
    return Native(*this).exact;
}

void ZYRVidCtlAbstractSlider::SetDoubleFlag(bool real) {
    Native(*this).real = real;
    Native(*this).Rescale();
}

void ZYRVidCtlAbstractSlider::SetMinimumValue(double minimum) {
    SliderNative& native = Native(*this);
    native.low = Bound(minimum);
    // Keeps low at or below high, which std::clamp requires: a minimum of 150 on 0 to 100 gives
    // 150 to 150, and a later maximum of 200 opens the range again.
    native.high = std::max(native.high, native.low);
    native.Rescale();
}

void ZYRVidCtlAbstractSlider::SetMaximumValue(double maximum) {
    SliderNative& native = Native(*this);
    native.high = Bound(maximum);
    native.low = std::min(native.low, native.high);
    native.Rescale();
}

double ZYRVidCtlAbstractSlider::GetMinimumValue() const {
    return Native(*this).low;
}

double ZYRVidCtlAbstractSlider::GetMaximumValue() const {
    return Native(*this).high;
}

void ZYRVidCtlAbstractSlider::SetSingleStepValue(double step) {
    Native(*this).step = Bound(step);
}

void ZYRVidCtlAbstractSlider::SetPercentage(float percent) {
    const SliderNative& native = Native(*this);
    // In a range of 10 to 50, 25 percent gives 20. Show drops the fraction if the slider holds
    // whole numbers.
    SetValueAsDouble(native.low + (native.high - native.low) * std::clamp(percent, 0.0f, 100.0f) / 100);
}

float ZYRVidCtlAbstractSlider::GetPercentage() const {
    const SliderNative& native = Native(*this);
    return native.high > native.low ? static_cast<float>(100 * (native.exact - native.low) / (native.high - native.low))
                                    : 0;
}

bool ZYRVidCtlAbstractSlider::GetDoubleSliderFlag() const {
    return Native(*this).real;
}

double ZYRVidCtlSlider::GetTickInterval() const {
    return Native(*this).tickSpacing;
}

ZYRVidTickPosition ZYRVidCtlSlider::GetTickPosition() const {
    return Native(*this).ticks;
}

void ZYRVidCtlSlider::SetTickInterval(double interval) {
    Native(*this).tickSpacing = Bound(interval);
    Native(*this).update();
}

void ZYRVidCtlSlider::SetTickPosition(ZYRVidTickPosition position) {
    Native(*this).ticks = position;
    Native(*this).update();
}

void ZYRVidCtlAbstractSlider::SetTrackingFlag(bool tracking) {
    Native(*this).setTracking(tracking);
}

bool ZYRVidCtlAbstractSlider::GetTrackingFlag() const {
    return Native(*this).hasTracking();
}

void ZYRVidCtlAbstractSlider::SetOrientation(ZYRVidOrientation orientation) {
    Native(*this).setOrientation(orientation == ZYRVidOrientation::Vertical ? Qt::Vertical : Qt::Horizontal);
    GetPeer().Invalidate();
}

ZYRVidOrientation ZYRVidCtlAbstractSlider::GetOrientation() const {
    return Native(*this).orientation() == Qt::Vertical ? ZYRVidOrientation::Vertical : ZYRVidOrientation::Horizontal;
}

ZYR_INTROSPECT(ZYRVidCtlAbstractSlider) {
    for (const auto* event : {&Self::DragStarted(), &Self::ValueChanged(), &Self::DragEnded()}) meta.Event(*event);
}

ZYR_INTROSPECT(ZYRVidCtlSlider) {
    meta.Tag("Slider");
    meta.Property("Real", nullptr, &Self::SetDoubleFlag);
    meta.Property("Minimum", &Self::GetMinimumValue, &Self::SetMinimumValue);
    meta.Property("Maximum", &Self::GetMaximumValue, &Self::SetMaximumValue);
    meta.Property("Step", nullptr, &Self::SetSingleStepValue);
    meta.Property("TickInterval", nullptr, &Self::SetTickInterval);
    meta.Property("Ticks", nullptr, &Self::SetTickPosition, {"NoTicks", "BothSides", "Above", "Below"});
    meta.Property("Value", &Self::GetValueAsDouble);
    // SetValueAsDouble takes a second parameter, so a lambda wraps it and leaves notify at its
    // default.
    DeclareSetter<double>(meta, "Value", [](Self& self, double value) { self.SetValueAsDouble(value); });
}
