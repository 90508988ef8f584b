/*
 * Keeps the state of one pointer and one keyboard, and puts it into the mouse, wheel and key
 * events it sends. MoveTo comes first, since it sets the window and the screen position that later
 * presses and wheel turns use; keys go to the active popup or window instead. Event time is a
 * counter rather than a clock, so whether two clicks make a double click does not depend on how
 * fast the test runs.
 */
#include "support/VirtualInput.h"

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QMimeData>
#include <QWidget>

namespace {

constexpr std::pair<Qt::Key, Qt::KeyboardModifier> kModifiers[] = {
    {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Alt, Qt::AltModifier}};

}  // namespace

void VirtualInput::MoveTo(const QWidget& widget, QPoint position) {
    // While a button is down the window stays the one already in use, so a drag that leaves it
    // still reports there, as with a real mouse grab.
    if (!_buttons || !_window) _window = widget.window()->windowHandle();
    _position = widget.mapToGlobal(position);
    SendMouse(QEvent::MouseMove, Qt::NoButton);
}

void VirtualInput::Press(Qt::MouseButton button, Pace pace) {
    // Moves the counter past the double-click limit: with an interval of 400 ms, a slow press
    // comes over 800 ms after the last event, a quick one 1 ms after.
    if (pace == Pace::Slow) _milliseconds += 2 * QApplication::doubleClickInterval();
    // A window manager gives the focus to the window that is clicked.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool clicked = _window && window->windowHandle() == _window && window->windowType() != Qt::Popup;
        if (clicked && !window->isActiveWindow()) QApplication::setActiveWindow(window);
    }
    _buttons |= button;
    SendMouse(QEvent::MouseButtonPress, button);
}

void VirtualInput::Release(Qt::MouseButton button) {
    // Cleared before sending, because Qt's release event lists only the buttons that are still
    // down.
    _buttons &= ~button;
    SendMouse(QEvent::MouseButtonRelease, button);
}

void VirtualInput::Wheel(int notches) {
    // One event a notch, so -3 sends three single steps down; it stops early if a step destroys
    // the window.
    for (int notch = 0; notch < std::abs(notches) && _window; ++notch) {
        const QPoint turn(0, notches > 0 ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep);
        QWheelEvent event(_window->mapFromGlobal(_position), _position, {}, turn, _buttons, _modifiers,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);  // Or else it would not pass on to the parents of a widget.
        qApp->notify(_window, &event);
    }
}

void VirtualInput::Strike(QKeyCombination combination) {
    // Modifiers the test already holds are left out, so they are neither pressed twice nor let go
    // at the end.
    const Qt::KeyboardModifiers added = combination.keyboardModifiers() & ~_modifiers;
    const auto setAdded = [&](bool down) {
        for (const auto& [key, modifier] : kModifiers) {
            if (added & modifier) SetModifier(key, down);
        }
    };
    setAdded(true);
    // Key codes below Key_Escape are characters. The added modifiers count by now, so A alone
    // bears the text "a" and Ctrl+A bears none.
    const bool printable = combination.key() < Qt::Key_Escape && !(_modifiers & ~Qt::ShiftModifier);
    const QString text = printable ? QString(QChar(combination.key())).toLower() : QString();
    SendKey(QEvent::KeyPress, combination.key(), text);
    SendKey(QEvent::KeyRelease, combination.key(), text);
    setAdded(false);
}

void VirtualInput::Type(const QString& text) {
    for (const QChar character : text) {
        // Qt's letter keys have the upper-case codes, so "a" is sent as Key_A with the text "a".
        SendKey(QEvent::KeyPress, character.toUpper().unicode(), character);
        SendKey(QEvent::KeyRelease, character.toUpper().unicode(), character);
    }
}

void VirtualInput::SetModifier(Qt::Key key, bool down) {
    // As from the window system, the event of a modifier key bears the modifiers from before it.
    SendKey(down ? QEvent::KeyPress : QEvent::KeyRelease, key);
    for (const auto& [modifierKey, modifier] : kModifiers) {
        if (modifierKey == key) _modifiers.setFlag(modifier, down);
    }
}

void VirtualInput::SetKey(Qt::Key key, bool down) {
    const bool printable = key < Qt::Key_Escape && !(_modifiers & ~Qt::ShiftModifier);
    SendKey(down ? QEvent::KeyPress : QEvent::KeyRelease, key, printable ? QString(QChar(key)).toLower() : QString());
    if (down) {
        _keys.push_back(key);
    } else {
        _keys.removeOne(key);
    }
}

// SetKey takes each key off the list, which ends the loop. Modifiers go last, so the other
// releases still bear them.
void VirtualInput::ReleaseEverything() {
    while (!_keys.isEmpty()) SetKey(_keys.back(), false);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (_buttons & button) Release(button);
    }
    for (const auto& [key, modifier] : kModifiers) {
        if (_modifiers & modifier) SetModifier(key, false);
    }
}

void VirtualInput::Drop(const QWidget& widget, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QWindow* window = widget.window()->windowHandle();
    const QPoint position = widget.mapTo(widget.window(), widget.rect().center());

    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    // A window that refuses the enter event gets no drop.
    if (!enter.isAccepted()) return;
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

void VirtualInput::SendMouse(QEvent::Type type, Qt::MouseButton button) {
    // What was pressed may have closed its window; the button must still come up.
    if (!_window || !_window->isVisible()) _window = QGuiApplication::topLevelAt(_position);
    if (!_window) return;
    qt_handleMouseEvent(_window, _window->mapFromGlobal(_position), _position, _buttons, button, type, _modifiers,
                        ++_milliseconds);
}

void VirtualInput::SendKey(QEvent::Type type, int key, const QString& text) {
    // An open popup takes the keys before the active window does; with neither, the event is not
    // sent.
    const QWidget* focus = QApplication::activePopupWidget();
    if (!focus) focus = QApplication::activeWindow();
    if (focus) qt_handleKeyEvent(focus->windowHandle(), type, key, _modifiers, text);
}
