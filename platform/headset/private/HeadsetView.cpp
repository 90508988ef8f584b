/*
 * Turns keyboard, mouse and wheel events on a desktop widget into the input state of a simulated
 * headset. Speeds and trigger state go into HeadsetSystem's DeskControls, while poses, pad values
 * and button states go straight into its desk State. One controller is active at a time, and keys,
 * wheel and drags act on it, whereas a click on a pad button acts on the hand that owns the
 * button. Chooser keys and clicks are tried first and go to the running session's UI controller,
 * followed by a scene refresh. Presses take effect at once; releases pass through
 * HeadsetSystem::Release with the tick of their press.
 */
#include "headset/private/HeadsetView.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/Catalogues.h"
#include "core/Clock.h"
#include "headset/HumanBehavior.h"
#include "headset/Motions.h"
#include "headset/Session.h"
#include "headset/private/HeadsetScene.h"

using namespace Headset;

namespace {

QString Text(std::string_view key) {
    return QString::fromStdString(ZYRMsgCatalog::BuildMessage("ZYRHeadset", key, {}));
}

// Desktop speeds.
constexpr double kWalkSpeed = 1200;      // mm/s
constexpr double kRiseSpeed = 600;       // mm/s
constexpr double kRollSpeed = 0.8;       // rad/s
constexpr double kLookPerPixel = 0.005;  // rad
constexpr double kTurnPerPixel = 0.01;   // rad
constexpr double kDepthPerNotch = 50;    // mm
constexpr double kTravelPerNotch = 0.1;

/// A key that moves the headset while it is held, the speed it changes and by how much a second.
struct MotionKey {
    int key;
    // A pointer to member, so that one statement in Apply serves every row of the table.
    double DeskControls::*speed;
    double perSecond;
};
// Opposite keys carry opposite speeds for the same member, so holding both cancels out. Each key
// may appear once, since the lookup stops at the first match.
constexpr MotionKey kMotionKeys[] = {
    {Qt::Key_W, &DeskControls::walk, kWalkSpeed},           {Qt::Key_S, &DeskControls::walk, -kWalkSpeed},
    {Qt::Key_D, &DeskControls::strafe, kWalkSpeed},         {Qt::Key_A, &DeskControls::strafe, -kWalkSpeed},
    {Qt::Key_E, &DeskControls::rise, kRiseSpeed},           {Qt::Key_Q, &DeskControls::rise, -kRiseSpeed},
    {Qt::Key_BracketLeft, &DeskControls::roll, kRollSpeed}, {Qt::Key_BracketRight, &DeskControls::roll, -kRollSpeed},
};

/// The motion key's row; null for another key.
const MotionKey* MotionOf(int key) {
    // Searches by the rows' key member. The result points into a table that lives as long as the
    // program, so it can be kept.
    const auto found = std::ranges::find(kMotionKeys, key, &MotionKey::key);
    return found != std::end(kMotionKeys) ? found : nullptr;
}

/// Draws the headset's frame, and turns the desk's keys and mouse into the headset's input.
class DeskView final : public HeadsetView {
public:
    DeskView(ZYRViewer& viewer, HeadsetScene& scene) : HeadsetView(viewer), _scene(scene) {
        setFocusPolicy(Qt::StrongFocus);
        // Whether the view has the keys: a frame about it while it has, a hint to click it while it has not.
        _focusFrame = new QFrame(this);
        _focusFrame->setObjectName("KeysFrame");
        // The frame covers the whole view when shown; without this it would take the clicks and
        // drags meant for the view below.
        _focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        _focusFrame->setStyleSheet("QFrame { border: 3px solid rgb(80, 150, 230); background: transparent; }");
        _focusFrame->hide();
        _keysHint = new QLabel(Text("KeysHint"), this);
        _keysHint->setObjectName("KeysHint");
        _keysHint->setAttribute(Qt::WA_TransparentForMouseEvents);
        _keysHint->setStyleSheet(
            "QLabel { color: white; background: rgba(30, 34, 40, 200); padding: 4px 8px; border-radius: 3px; }");
        // ShowKeys centres the hint by its own width and height, and no layout sizes it, so its
        // size must be settled here.
        _keysHint->adjustSize();
        // Small enough that, docked in a small window, the desktop's view keeps a share of the room.
        setMinimumSize(300, 240);
    }

    Hand GetActiveHand() const override { return _active; }

    QSize sizeHint() const override { return {640, 400}; }

protected:
    // Keys reach this widget as any other's do; they are not the embedded viewer's.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // False lets the event go on to its receiver, before the base class's filter could take
        // it.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) return false;
        return ViewerWidget::eventFilter(receiver, event);
    }

    bool event(QEvent* event) override {
        // Tab picks the controller rather than moving the focus.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            // Handled before the base class sees it, because QWidget's own event handling uses Tab
            // to move the focus. The release needs no such detour.
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
        return ViewerWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!OnKey(*event, true)) ViewerWidget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (!OnKey(*event, false)) ViewerWidget::keyReleaseEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        ViewerWidget::focusInEvent(event);
        // Runs after the base handler, as in the two handlers below; hasFocus already gives the
        // new state by then.
        ShowKeys();
    }
    void focusOutEvent(QFocusEvent* event) override {
        ViewerWidget::focusOutEvent(event);
        ShowKeys();
    }
    void resizeEvent(QResizeEvent* event) override {
        ViewerWidget::resizeEvent(event);
        ShowKeys();
    }

    void mousePressEvent(QMouseEvent* event) override {
        setFocus(Qt::MouseFocusReason);
        _last = event->position();
        // Cleared on each press, so a drag that begins off the pad buttons moves the controller.
        _pressedPad = 0;
        if (event->button() == Qt::LeftButton) {
            // The chooser is asked before the pad buttons, so where both lie under the pointer the
            // chooser's entry wins and no pad is touched.
            if (const int entry = _scene.ChooserEntryAt(event->position()); entry >= 0) {
                if (ZYRIVUIController* ui = UI()) ui->Choose(entry);
                _scene.Refresh();
                return;
            }
            if (const auto [hand, zone] = _scene.PadButtonAt(event->position()); zone > 0) {
                _pressedPad = zone;
                _padHand = hand;
                _padPressedAt = HeadsetSystem::Get().GetTickCount();
                TouchPad(hand, zone, true, true);
            }
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointF delta = event->position() - _last;
        _last = event->position();
        State& desk = HeadsetSystem::Get().Desk();
        if (event->buttons() & Qt::RightButton) {
            // Qt's y grows downwards, hence the negated y here and in the branches below. A drag
            // of 100 pixels gives an angle of 0.5 rad. With both buttons held, looking wins over
            // moving the controller.
            Look(desk.head, -delta.x() * kLookPerPixel, -delta.y() * kLookPerPixel);
        } else if ((event->buttons() & Qt::LeftButton) && !_pressedPad) {
            Pose& controller = desk.controllers[_active];
            if (event->modifiers() & Qt::ControlModifier) {
                TurnInView(controller, desk.head, -delta.x() * kTurnPerPixel, -delta.y() * kTurnPerPixel);
            } else {
                // Measured at the controller's own depth, and anew for each move, so that the
                // controller keeps up with the pointer whether it is near or far.
                const double scale = _scene.MillimetresPerPixel(controller.position);
                MoveInView(controller, desk.head, delta.x() * scale, -delta.y() * scale, 0);
            }
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && _pressedPad) {
            // The hand and zone are copied into the callback because _pressedPad is zeroed right
            // below, and the callback may run later. The QPointer turns null if the view is
            // destroyed in the meantime.
            HeadsetSystem::Get().Release(_padPressedAt, [view = QPointer(this), hand = _padHand, zone = _pressedPad] {
                if (view) view->TouchPad(hand, zone, false, true);
            });
        }
        _pressedPad = 0;
    }

    void wheelEvent(QWheelEvent* event) override {
        // Qt reports 120 units for a usual wheel notch, so one notch moves the controller 50 mm in
        // depth; finer devices give fractions.
        const double notches = event->angleDelta().y() / 120.0;
        DeskControls& controls = HeadsetSystem::Get().Controls();
        const Hand hand = _active;
        if ((event->modifiers() & Qt::ShiftModifier) && controls.triggerHeld[hand]) {
            // Qt turns a vertical wheel with Shift into a horizontal one.
            const double shifted = (event->angleDelta().y() + event->angleDelta().x()) / 120.0;
            // Travel runs from 0 to 1. Space sets it to 1.0, so three notches back leave 0.7, and
            // further turning stops at the ends.
            controls.triggerTravel[hand] =
                std::clamp(controls.triggerTravel[hand] + shifted * kTravelPerNotch, 0.0, 1.0);
        } else {
            State& desk = HeadsetSystem::Get().Desk();
            MoveInView(desk.controllers[hand], desk.head, 0, 0, notches * kDepthPerNotch);
        }
        // Accepted in both cases, so that the wheel does not also scroll a parent widget.
        event->accept();
    }

private:
    // Frame and hint exclude each other. Both are placed and raised each time, since a resize
    // moves the edges and the hint's centre.
    void ShowKeys() {
        const bool keys = hasFocus();
        _focusFrame->setGeometry(rect());
        _focusFrame->setVisible(keys);
        _focusFrame->raise();
        _keysHint->move((width() - _keysHint->width()) / 2, height() - _keysHint->height() - 6);
        _keysHint->setVisible(!keys);
        _keysHint->raise();
    }

    static ZYRIVUIController* UI() {
        // Null unless a session is running, so callers check it: without a session the chooser
        // keys fall through to the pad.
        ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
        return session && session->IsRunning() ? session->UIController(0) : nullptr;
    }

    void TouchPad(Hand hand, int zone, bool down, bool click) const {
        State& desk = HeadsetSystem::Get().Desk();
        // Letting go puts both axes back to the centre, whatever the zone.
        const auto [x, y] = down ? PadPosition(zone) : std::pair(0.0, 0.0);
        desk.AnalogValue(PadX(hand)) = x;
        desk.AnalogValue(PadY(hand)) = y;
        desk.touched[hand] = down;
        // A touch without a click leaves the button as it is, while letting go always clears it.
        // So a release needs no memory of whether the press clicked, even if Shift changed in
        // between.
        if (click || !down) desk.ButtonState(PadButton(hand)) = down && click;
    }

    // Zones count from 1, so that 0 can mean a key that is not for the pad; callers rely on that.
    static int ZoneOf(int key) {
        switch (key) {
            case Qt::Key_Left:
                return 1;
            case Qt::Key_Up:
                return 2;
            case Qt::Key_Right:
                return 3;
            case Qt::Key_Down:
                return 4;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return 5;
            default:
                return 0;
        }
    }

    bool OnChooserKey(int key) {
        ZYRIVUIController* ui = UI();
        // With the chooser closed, the same arrows and Enter work the pad instead.
        if (!ui || !ui->IsChooserOpen()) return false;
        switch (key) {
            case Qt::Key_Up:
                ui->Highlight(ui->GetHighlighted() - 1);
                break;
            case Qt::Key_Down:
                ui->Highlight(ui->GetHighlighted() + 1);
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                ui->Choose(ui->GetHighlighted());
                break;
            case Qt::Key_Escape:
                ui->CloseChooser();
                break;
            default:
                // Other keys keep driving the headset while the chooser is open: Left and Right
                // still reach the pad, and W still walks.
                return false;
        }
        _scene.Refresh();
        return true;
    }

    /// Whether the key drives the headset. A key let go before a tick read its press is let go after that tick.
    bool OnKey(const QKeyEvent& event, bool down) {
        const int key = event.key();
        // Repeats are swallowed before they reach Apply; otherwise holding W would add 1200 mm/s
        // again with each repeat, and one release would take back just one of them. A repeated
        // Escape goes to the base class.
        if (event.isAutoRepeat()) return key != Qt::Key_Escape;
        HeadsetSystem& system = HeadsetSystem::Get();
        if (down) {
            _keyPressedAt[key] = system.GetTickCount();
            return OnChooserKey(key) || Apply(key, event.modifiers(), true);
        }
        // The release is answered now although Apply may run later, so the key must be recognised
        // here without Apply's result.
        if (!IsHeadsetKey(key)) return false;
        const auto pressed = _keyPressedAt.find(key);
        // -1 stands for a release whose press this view never got.
        const std::int64_t pressedAt = pressed == _keyPressedAt.end() ? -1 : pressed->second;
        system.Release(pressedAt, [view = QPointer(this), key, modifiers = event.modifiers()] {
            if (view) view->Apply(key, modifiers, false);
        });
        return true;
    }

    // Must name every key that Apply handles. One missing here would be applied on its press, but
    // its release would never reach Apply.
    static bool IsHeadsetKey(int key) {
        if (MotionOf(key)) return true;
        switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Space:
            case Qt::Key_G:
            case Qt::Key_M:
            case Qt::Key_Escape:
                return true;
            default:
                return ZoneOf(key) != 0;
        }
    }

    bool Apply(int key, Qt::KeyboardModifiers modifiers, bool down) {
        HeadsetSystem& system = HeadsetSystem::Get();
        DeskControls& controls = system.Controls();
        State& desk = system.Desk();
        const double sign = down ? 1 : -1;
        // A held motion key adds its speed to the desk's controls; its release takes it back.
        if (const MotionKey* motion = MotionOf(key)) {
            // W then S gives 1200 - 1200 = 0; letting go of S adds 1200 back and the walk goes on.
            // This holds as long as each press is matched by one release.
            controls.*(motion->speed) += sign * motion->perSecond;
            return true;
        }
        switch (key) {
            case Qt::Key_Tab:
                // Acts on the press alone, or the release would switch straight back.
                if (down) {
                    _active = OtherHand(_active);
                    if (onActiveHandChanged) onActiveHandChanged();
                }
                return true;
            case Qt::Key_Space:
                // Letting go clears this flag but leaves the travel at its last value; nothing
                // here snaps it to zero.
                controls.triggerHeld[_active] = down;
                if (down) {
                    controls.triggerTravel[_active] = 1.0;
                    controls.triggerPulling[_active] = true;
                }
                return true;
            case Qt::Key_G:
                desk.ButtonState(GripButton(_active)) = down;
                return true;
            case Qt::Key_M:
                if (down) {
                    if (ZYRIVUIController* ui = UI()) ui->OpenChooser();
                    _scene.Refresh();
                }
                return true;
            case Qt::Key_Escape:
                if (down) system.StopReplay();
                return true;
            default:
                break;
        }
        if (const int zone = ZoneOf(key)) {
            // Shift with a pad key rests the finger on the zone without pressing the pad's button.
            const bool click = !(modifiers & Qt::ShiftModifier);
            TouchPad(_active, zone, down, click);
            return true;
        }
        return false;
    }

    // Held by reference, so the scene must outlive the view.
    HeadsetScene& _scene;
    QFrame* _focusFrame = nullptr;
    QLabel* _keysHint = nullptr;
    Hand _active = Hand::Right;
    QPointF _last;
    // The zone held down by the left mouse button, 0 for none. While it is set, a left drag does
    // not move the controller.
    int _pressedPad = 0;
    Hand _padHand = Hand::Right;
    std::int64_t _padPressedAt = -1;
    /// The tick count at each key's last press.
    std::map<int, std::int64_t> _keyPressedAt;
};

}  // namespace

// Callers see just the HeadsetView interface. The view comes from a plain new and no parent is
// passed here, so the caller has to see to its lifetime.
HeadsetView* HeadsetView::Make(ZYRViewer& viewer, HeadsetScene& scene) {
    return new DeskView(viewer, scene);
}
