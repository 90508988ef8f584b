// The headset's view in the Headset window: it draws what the headset sees, and turns the desk's keys and mouse into
// the simulated headset's input (HeadsetWindow.h lists them).
#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>
#include <map>

#include "headset/HeadsetState.h"
#include "scene/private/ViewerWidget.h"

class HeadsetScene;
class QFrame;
class QLabel;
class ZYRIVUIController;

/// The headset's view: draws the headset's frame, and turns the desktop's keys and mouse into the headset's input.
class HeadsetView : public ViewerWidget {
public:
    HeadsetView(ZYRViewer& viewer, HeadsetScene& scene);
    Headset::Hand GetActiveHand() const { return _active; }
    std::function<void()> onActiveHandChanged;
    QSize sizeHint() const override { return {640, 400}; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ShowKeys();
    static ZYRIVUIController* UI();
    void TouchPad(Headset::Hand hand, int zone, bool down, bool click) const;
    static int ZoneOf(int key);
    bool OnChooserKey(int key);
    /// Whether the key drives the headset. A key let go before a tick read its press is let go after that tick.
    bool OnKey(const QKeyEvent& event, bool down);
    static bool IsHeadsetKey(int key);
    bool Apply(int key, Qt::KeyboardModifiers modifiers, bool down);

    HeadsetScene& _scene;
    QFrame* _focusFrame = nullptr;
    QLabel* _keysHint = nullptr;
    Headset::Hand _active = Headset::Hand::Right;
    QPointF _last;
    int _pressedPad = 0;
    Headset::Hand _padHand = Headset::Hand::Right;
    std::int64_t _padPressedAt = -1;
    /// The tick count at each key's last press.
    std::map<int, std::int64_t> _keyPressedAt;
};
