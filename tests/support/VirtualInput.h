// A mouse and a keyboard whose events enter Qt where the window system's do, so that Qt itself finds the widget under
// the pointer, grabs, gives the focus, tells double clicks and triggers shortcuts.
#pragma once

#include <QKeyCombination>
#include <QPointer>
#include <QUrl>
#include <QWindow>

class QWidget;

class VirtualInput {
public:
    /// How soon after the last click a press comes; a quick one makes a double click.
    enum class Pace { Slow, Quick };

    void MoveTo(const QWidget& widget, QPoint position);
    /// Where the pointer is, on the screen.
    QPoint GetPosition() const { return _position; }
    void Press(Qt::MouseButton button, Pace pace = Pace::Slow);
    void Release(Qt::MouseButton button);
    void Wheel(int notches);

    void Strike(QKeyCombination combination);
    void Type(const QString& text);
    /// Presses or releases Shift, Ctrl or Alt.
    void SetModifier(Qt::Key key, bool down);
    /// Presses or releases any other key, which stays down until it is released.
    void SetKey(Qt::Key key, bool down);

    /// Lets go of every button and key that is still down.
    void ReleaseEverything();

    static void Drop(const QWidget& widget, const QList<QUrl>& urls);

private:
    void SendMouse(QEvent::Type type, Qt::MouseButton button);
    void SendKey(QEvent::Type type, int key, const QString& text = {});

    QPointer<QWindow> _window;
    QPoint _position;  ///< On the screen.
    Qt::MouseButtons _buttons;
    Qt::KeyboardModifiers _modifiers;
    QList<Qt::Key> _keys;  ///< Held by SetKey.
    int _milliseconds = 0;
};
