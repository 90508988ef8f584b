/*
 * Shows a popup as a top-level Qt window next to the widget it belongs to, or at the pointer when
 * there is none. Opening fixes the anchor rectangle, and the place is computed from it then and
 * again whenever the layout changes. Every way of closing ends in the window's hideEvent, which
 * tells a hide by code from one by the user through the peer's visible flag and raises the
 * matching events. The setters for side, alignment and offset only store values, which take effect
 * at the next placement.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "widgets/Containers.h"
#include "widgets/private/Peer.h"
#include "widgets/private/PeerLayout.h"

namespace {

constexpr int kMargin = 8;
// Qt's right and bottom edges are the last pixels inside a rectangle, so a distance of 2 leaves
// one free pixel between anchor and popup.
constexpr int kDistanceFromAnchor = 2;

class PopupNative final : public QWidget {
public:
    // It has no Qt parent, so it floats above other windows. The owner is still under construction
    // here and may only be referenced.
    explicit PopupNative(ZYRVidCtlPopup& owner) : QWidget(nullptr, Qt::Popup), _owner(owner) {
        setAttribute(Qt::WA_NoMouseReplay);
    }

    void Open() {
        // Taken once per opening. Were it read anew at each placement, a popup anchored at the
        // pointer would jump after the mouse when its content changes size.
        _anchor = Anchor();
        Place();
        show();
        // Gives the keyboard to the first child that takes it, unless a child already has the
        // focus.
        if (!focusWidget()) focusNextChild();
    }

    bool snaps = true, centered = false, staysOnScreen = true, extracted = false;
    ZYRVidSide side = ZYRVidSide::Bottom;
    ZYRVidSnapAlignment alignment = ZYRVidSnapAlignment::Start;
    ZYRUnicodeString look = "Default";
    QPoint offset;

protected:
    bool event(QEvent* event) override {
        // The content has changed its needs while the popup is open, so it is sized and placed
        // again around the same anchor.
        if (event->type() == QEvent::LayoutRequest && isVisible()) Place();
        return QWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        // A window that does not hide by itself ignores Enter and Esc too.
        if (windowType() != Qt::Popup) return;
        if (key == Qt::Key_Escape) {
            const DispatchScope scope;
            // Comes before the hide, so listeners get Dismissed first, then AutoHidden and Closed
            // from hideEvent. Enter closes without Dismissed.
            _owner.Raise(ZYRVidCtlPopup::Dismissed());
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) hide();
    }

    void hideEvent(QHideEvent* event) override {
        // The window system has hidden the window, for instance by minimizing it; the popup still
        // counts as open.
        if (event->spontaneous()) return;
        const DispatchScope scope;
        // SetVisibleFlag(false) clears the flag before it hides the window. If it is still true
        // here, the hide came from elsewhere, such as a click outside or a key, and AutoHidden is
        // due.
        const bool byUser = std::exchange(_owner.GetPeer().visible, false);
        _owner.DispatchModifyProperty("Visible");
        if (byUser) _owner.Raise(ZYRVidCtlPopup::AutoHidden());
        _owner.Raise(ZYRVidCtlPopup::Closed());
    }

private:
    void Place() {
        const QSize size = _owner.GetPeer().Preferred();
        QRect area(Corner(_anchor, size) + offset, size);
        // The offset is already included, so it cannot push the popup off the screen. When the
        // centre of the anchor lies on no screen, the place stays as computed.
        if (const QScreen* shown = QGuiApplication::screenAt(_anchor.center()); shown && staysOnScreen) {
            area.moveTopLeft(KeepInside(area.topLeft(), size, shown->availableGeometry()));
        }
        setGeometry(area);
    }

    /// On the screen.
    QRect Anchor() const {
        const ZYRVidWidget* widget = _owner.GetFatherWidget();
        // The father may itself be a widget even when there is no father widget to ask for.
        if (!widget) widget = Cast<ZYRVidWidget>(_owner.GetFather());
        const QWidget* native = NativeWidget(widget);
        return native ? QRect(native->mapToGlobal(QPoint()), native->size()) : QRect(QCursor::pos(), QSize(1, 1));
    }

    // Later moves override earlier ones on their axis, so snapping must come last. Take an anchor
    // at (100, 100) of 50 x 20 and a popup of 80 x 40. With side Bottom and alignment Start it
    // lands at (100, 121); with End its right edge moves to 149, which gives (70, 121). With side
    // Top and Start its bottom edge is 98, which gives (100, 59).
    QPoint Corner(const QRect& anchor, QSize size) const {
        QRect area(anchor.topLeft(), size);
        // End aligns along the edge that the popup touches: right edges for Top and Bottom, bottom
        // edges for Left and Right.
        const bool across = side == ZYRVidSide::Top || side == ZYRVidSide::Bottom;
        if (alignment == ZYRVidSnapAlignment::Center) area.moveCenter(anchor.center());
        if (alignment == ZYRVidSnapAlignment::End && across) area.moveRight(anchor.right());
        if (alignment == ZYRVidSnapAlignment::End && !across) area.moveBottom(anchor.bottom());
        if (centered) area.moveCenter(anchor.center());
        if (snaps && side == ZYRVidSide::Top) area.moveBottom(anchor.top() - kDistanceFromAnchor);
        if (snaps && side == ZYRVidSide::Bottom) area.moveTop(anchor.bottom() + kDistanceFromAnchor);
        if (snaps && side == ZYRVidSide::Left) area.moveRight(anchor.left() - kDistanceFromAnchor);
        if (snaps && side == ZYRVidSide::Right) area.moveLeft(anchor.right() + kDistanceFromAnchor);
        return area.topLeft();
    }

    ZYRVidCtlPopup& _owner;
    QRect _anchor;
};

PopupNative& Native(const ZYRVidCtlPopup& popup) {
    return NativeOf<PopupNative>(popup);
}

}  // namespace

ZYRVidCtlPopup::ZYRVidCtlPopup(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new PopupNative(*this)}) {
    ZYRVidPeer& peer = GetPeer();
    peer.floats = true;
    // Starts closed, so that the first SetVisibleFlag(true) counts as a change.
    peer.visible = false;
    peer.background = ZYRVidColorRole::Base;
    peer.border = ZYRVidColor(0xb9, 0xc1, 0xcd);
    SetPopupCompactFlag(false);
}

void ZYRVidCtlPopup::SetVisibleFlag(bool visible) {
    // The flag is exchanged before the window moves, as hideEvent depends on it. A repeated call
    // does nothing, nor does any call once destruction is requested.
    if (IsDestructionRequested() || std::exchange(GetPeer().visible, visible) == visible) return;
    // hideEvent reports the change of Visible on this path; only opening reports it here.
    if (!visible) return Native(*this).hide();
    Native(*this).Open();
    DispatchModifyProperty("Visible");
}

void ZYRVidCtlPopup::SetAutoHideFlag(bool autoHide) {
    // Qt hides a window when its flags change, so choose this before opening.
    Native(*this).setWindowFlags(autoHide ? Qt::Popup : Qt::Tool | Qt::FramelessWindowHint);
}

void ZYRVidCtlPopup::SetConsumeMouseEventFlag(bool consume) {
    // When set, the click that closes the popup is not passed on to the widget beneath it.
    Native(*this).setAttribute(Qt::WA_NoMouseReplay, consume);
}

void ZYRVidCtlPopup::SetSnapFlag(bool snap) {
    Native(*this).snaps = snap;
}

void ZYRVidCtlPopup::SetSnapSide(ZYRVidSide side) {
    Native(*this).side = side;
}

void ZYRVidCtlPopup::SetSnapCenteredFlag(bool centered) {
    Native(*this).centered = centered;
}

ZYRVidSide ZYRVidCtlPopup::GetSnapSide() const {
    return Native(*this).side;
}

void ZYRVidCtlPopup::SetSnapAlignment(ZYRVidSnapAlignment alignment) {
    Native(*this).alignment = alignment;
}

ZYRVidSnapAlignment ZYRVidCtlPopup::GetSnapAlignment() const {
    return Native(*this).alignment;
}

void ZYRVidCtlPopup::SetExtractedFlag(bool extracted) {
    Native(*this).extracted = extracted;
    // An extracted popup stays open until code hides it, as it is a tool window then.
    SetAutoHideFlag(!extracted);
}

bool ZYRVidCtlPopup::GetExtractedFlag() const {
    return Native(*this).extracted;
}

// Each branch sets colours, radius and margins anew, since the former look may have left its own:
// going from Tooltip to Menu must bring the radius from 4 back to 0. An unknown name returns false
// before anything has changed.
bool ZYRVidCtlPopup::SetLook(const ZYRUnicodeString& look) {
    ZYRVidPeer& peer = GetPeer();
    if (look == "Default") {
        peer.background = ZYRVidColorRole::Base;
        peer.foreground = ZYRVidColor();
        peer.radius = 0;
        SetPopupCompactFlag(false);
    } else if (look == "Tooltip") {
        peer.background = ZYRVidColor(0x2b, 0x33, 0x3f);
        peer.foreground = ZYRVidColorRole::BrightForeground;
        peer.radius = 4;
        SetMargins(6, 4, 6, 4);
    } else if (look == "Menu") {
        peer.background = ZYRVidColorRole::Base;
        peer.foreground = ZYRVidColor();
        peer.radius = 0;
        SetPopupCompactFlag(true);
    } else {
        return false;
    }
    Native(*this).look = look;
    Native(*this).setStyleSheet(look == "Tooltip" ? "* { color: white; }" : "");
    peer.ApplyColors();
    return true;
}

ZYRUnicodeString ZYRVidCtlPopup::GetLook() const {
    return Native(*this).look;
}

void ZYRVidCtlPopup::SetPositionOffset(const ZYRMathPoint2Df& offset) {
    const QSize forwards = ToQSize(offset), backwards = ToQSize(offset * -1);
    // Needs ToQSize to give zero for a negative length. An offset of (-5, 3) then yields (0, 3)
    // and (5, 0), and their difference restores (-5, 3).
    Native(*this).offset = {forwards.width() - backwards.width(), forwards.height() - backwards.height()};
}

void ZYRVidCtlPopup::SetPopupCompactFlag(bool compact) {
    const int margin = compact ? 1 : kMargin;
    SetMargins(margin, margin, margin, margin);
}

void ZYRVidCtlPopup::SetConstraintUpdateAllowedFlag(bool allowed) {
    // False lets the popup reach beyond the edges of the screen.
    Native(*this).staysOnScreen = allowed;
}

ZYR_INTROSPECT(ZYRVidCtlPopup) {
    meta.Tag("Popup");
    meta.Property("Side", nullptr, &Self::SetSnapSide, {"Top", "Bottom", "Right", "Left"});
    meta.Property("Centered", nullptr, &Self::SetSnapCenteredFlag);
    meta.Event(Self::Closed());
    meta.Event(Self::Dismissed());
}
