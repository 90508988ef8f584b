// The Qt widget behind a toolkit window: it mounts itself in the host's window, and keeps its size and place there.
#pragma once

#include <QDockWidget>
#include <QPointer>
#include <optional>

#include "widgets/Windows.h"

class ZYRVidFraWindow::Frame final : public QWidget {
public:
    enum class Fold { Open, Collapsed, Minimized };

    explicit Frame(ZYRVidFraWindow& owner);
    ~Frame() override;

    /// Builds the title bar and the rest of the template "WindowFrame", once the owner has its peer.
    void Build();
    template <class T = ZYRVidWidget>
    T& Part(std::string_view name) const {
        return *_chrome->RetrieveSypNamedObject<T>(name);
    }

    /// Shows, hides, docks or floats the window, as its owner's flags now say.
    void Remount();
    /// Takes it out of the host's window.
    void Unmount();
    /// Applies its size and, when it floats, its place.
    void Place();
    void SetFold(Fold fold);
    void ApplyOpacity();
    /// The next Place forgets where the user has moved it, or the size that it has settled on.
    void ForgetPosition() { _movedTo.reset(); }
    /// Floats it against that side of the other window's frame, level with its top or its left edge, until the user
    /// moves it.
    void PlaceBeside(const Frame& other, ZYRVidSide side);
    void ForgetSize() { _settledSize.reset(); }

    QSize sizeHint() const override;

    ZYRVidDockArea dockArea = ZYRVidDockArea::None;
    int dockNumber = -1;
    bool dockStretched = true;
    ZYRVidLaySideAttachConstraints constraints;
    /// The view in which it floats, when that is not the host's.
    QPointer<QWidget> viewArea;
    WeakRef<ZYRVidCtlButton> defaultButton;
    Qt::Orientations stretchable = Qt::Horizontal | Qt::Vertical;
    ZYRUnicodeString iconName;
    int opacity = 255, discretion = 0;
    bool showsIcon = false, movable = true, resizable = true, decorated = true;
    bool autoClose = false, active = false, compact = false, modal = false;
    /// Floating, it keeps to the widest stretch of the view along its row that the other floating windows leave free,
    /// as a tip does, which no panel may hide.
    bool keepsClear = false;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowDrags(ZYRVidWidget& handle, void (Frame::*apply)(QPoint moved));
    /// Folds or unfolds it for the user, who is told so.
    void FoldByUser(Fold fold);
    /// Raises Activated or Deactivated when the focus has come in or gone out since it was last seen.
    void TellFocus();
    void MoveBy(QPoint moved);
    void ResizeBy(QPoint moved);
    void MountInDock();
    void MountFloating();
    QWidget* ViewArea() const;
    /// Within a room of that size.
    QSize WantedSize(QSize room) const;
    /// The widest part of `view`, from side to side of its row, that no other floating window covers; `view` itself
    /// when none is in the way.
    QRect FreeStretchOf(const QRect& view) const;

    ZYRVidFraWindow& _owner;
    Ref<ZYRVidCtl> _chrome;
    QPointer<QDockWidget> _dock;
    QPointer<QWidget> _scrim;
    QMetaObject::Connection _focusChanged;
    bool _remounting = false;
    /// Whether the keyboard focus was last seen inside.
    bool _focused = false;
    Subscription _hostChanging;
    Subscriptions _handlers;
    Fold _fold = Fold::Open;
    bool _mounted = false;
    bool _extracted = false;
    std::optional<QPoint> _movedTo;
    std::optional<QSize> _settledSize;
    QRect _dragStart;
    ZYRMathPoint2Df _pressedAt;
};
