// The toolkit's windows. They float inside the application's main window, over the 3D view, or are docked in it.
#pragma once

#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Layouts.h"

class ZYRVizViewer;

enum class ZYRVidDockArea { None = 1, Top = 2, Bottom = 4, Left = 8, Right = 16 };

/// A title bar, whose close button is named "CloseButton", over one widget. It is hidden until it is made visible.
class ZYRVidFraWindow : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidFraWindow, ZYRVidCtl);

    ~ZYRVidFraWindow() override;

    /// Published when the user closes the window. It then hides, and with auto-close ends itself.
    static constexpr ZYREventName GetCloseNotification() { return "ZYRVidFraWindowClose"; }
    /// Published once, however the window ends.
    static constexpr ZYREventName ZYRVID_BOX_DESTRUCTION_REQUESTED() { return DESTRUCTION_REQUESTED(); }

    /// The user has closed it, after the close notification.
    ZYR_EVENT(Closed, ZYRSYPEventArgs);
    /// The user has folded it into its title bar, by its collapse or its minimize button, or has unfolded it.
    ZYR_EVENT(Minimized, ZYRSYPEventArgs);
    ZYR_EVENT(Restored, ZYRSYPEventArgs);
    /// No gesture of these windows makes one fill the main window: it is never raised.
    ZYR_EVENT(Maximized, ZYRSYPEventArgs);
    /// The user has taken it out of the main window onto the desktop, with its extract button, or put it back.
    ZYR_EVENT(Extracted, ZYRSYPEventArgs);
    ZYR_EVENT(Inserted, ZYRSYPEventArgs);
    /// The keyboard focus has come into the window, by a click or a key; or has left it.
    ZYR_EVENT(Activated, ZYRSYPEventArgs);
    ZYR_EVENT(Deactivated, ZYRSYPEventArgs);
    /// It has been shown or hidden, by the user or by code.
    ZYR_EVENT(VisibleStateChanged, ZYRSYPEventArgs);
    /// The user has moved it, or code has docked it elsewhere.
    ZYR_EVENT(PlaceChangedEvt, ZYRSYPEventArgs);

    enum DockPolicy { KeepPlace = 0, Stretched = 1 };

    void RequestDelayedDestruction() override;
    void SetVisibleFlag(bool visible) override;
    /// Of the whole window; docked, only its depth counts. It never exceeds the main window.
    void SetDimension(const ZYRMathPoint2Df& size) override;
    /// Shows and unfolds the window, in front of the others.
    void EnsureVisible();
    /// Acts as the close button does.
    void Close();

    /// The content ends with the window, unless it is taken out (null) before.
    void SetApplicativeWidget(ZYRVidWidget* widget) { SetEmbeddedWidget(widget); }
    /// Where the content lies in a window larger than it needs; stretched by default.
    void SetHorizontalAlignment(ZYRVidAlignment alignment);
    void SetVerticalAlignment(ZYRVidAlignment alignment);
    ZYRVidWidget* GetApplicativeWidget() const { return GetEmbeddedWidget(); }
    /// The button that Enter presses; may be null.
    void SetDefaultButton(ZYRVidCtlButton* button);

    void SetTitle(const ZYRUnicodeString& title);
    ZYRUnicodeString GetTitle() const;
    void SetIconName(const ZYRUnicodeString& name);
    void SetShowIconInTitleBar(bool shown);

    void Dock(ZYRVidDockArea area);
    /// Docks it with a policy: stretched, it grows with its dock, else it keeps its dimension. A number of 0 or more
    /// puts it at that place among the windows of the area, one after the other; below 0, after all of them.
    HRESULT Dock(ZYRVidDockArea area, DockPolicy policy, int number);
    ZYRVidDockArea GetDockArea() const;
    /// Whether it lies in a dock of the main window rather than floating.
    bool GetDockedFlag() const { return GetDockArea() != ZYRVidDockArea::None; }
    DockPolicy GetDockPolicy() const;
    int GetDockNumber() const;
    /// Floats it against that side of the other window, level with its top or left edge, until the user moves it.
    /// Nothing while it is docked or the other is not shown.
    void AttachToWindow(const ZYRVidFraWindow& other, ZYRVidSide side);
    /// Where it floats in the 3D view, until the user moves it; by default near the top-left corner.
    void SetFloatConstraints(const ZYRVidLaySideAttachConstraints& constraints);
    /// Whether a docked window may grow beyond its dimension; both are on by default.
    void SetVerticallyStretchableFlag(bool stretchable);
    void SetHorizontallyStretchableFlag(bool stretchable);

    /// On by default.
    void SetCloseButtonFlag(bool shown);
    void SetMovableFlag(bool movable);
    void SetResizableFlag(bool resizable);
    bool GetResizableFlag() const;
    void SetUseMarginsFlag(bool margins);
    void SetTitleBarVisibleFlag(bool shown);
    /// The frame around a floating window.
    void SetDecorationFlag(bool shown);

    /// Off by default.
    void SetAutoCloseFlag(bool autoClose);
    bool GetAutoCloseFlag() const;
    /// It takes the keyboard focus when it is shown.
    void SetActiveFlag(bool active);
    /// Where it has no dimension, its size keeps following its content.
    void SetCompactFlag(bool compact);
    bool GetCompactFlag() const;
    /// Buttons that fold it into its title bar, at full width or as small as can be.
    void SetCollapsibleFlag(bool collapsible);
    void SetMinimizeButtonFlag(bool shown);
    /// A button with which the user docks it at the right of the main window, and floats it again; off by default.
    void SetDockButtonFlag(bool shown);

    /// From 0 to 255.
    void SetOpacity(int opacity);

    class Frame;

protected:
    ZYRVidFraWindow(ZYRCommand* father, const ZYRString& name);

    Frame& GetFrame() const;
};

class ZYRVidFraPanel : public ZYRVidFraWindow {
    ZYR_COMPONENT(ZYRVidFraPanel, ZYRVidFraWindow);

    explicit ZYRVidFraPanel(ZYRCommand* father = nullptr, const ZYRString& name = {}) : ZYRVidFraWindow(father, name) {}
};

enum class ZYRVidStandardButtons { None = 0, Ok = 1 };

/// A window in the middle of the view, with standard buttons that close it.
class ZYRVidFraDialog : public ZYRVidFraWindow {
    ZYR_COMPONENT(ZYRVidFraDialog, ZYRVidFraWindow);

    explicit ZYRVidFraDialog(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetStandardButtons(ZYRVidStandardButtons buttons);
    /// While it shows, the rest of the main window takes no clicks.
    void SetModalFlag(bool modal);
};

/// A window that follows a point of the scene in the current viewer.
class ZYRVidFraLabel : public ZYRVidFraWindow {
    ZYR_COMPONENT(ZYRVidFraLabel, ZYRVidFraWindow);

    explicit ZYRVidFraLabel(ZYRCommand* father = nullptr, const ZYRString& name = {}) : ZYRVidFraWindow(father, name) {}

    void SetAnchorPoint(const ZYRMathPoint& inScene);
    /// From the anchor to the window's top-left corner.
    void SetOffsetPoint(const ZYRMathPoint2Df& pixels);

private:
    void FollowAnchor();

    std::optional<ZYRMathPoint> _anchor;
    ZYRMathPoint2Df _offset;
    Subscription _viewerUpdated;
};

/// A window that belongs to one viewer, and is placed in it by its float constraints.
class ZYRVidFraDialogBox : public ZYRVidFraWindow {
    ZYR_COMPONENT(ZYRVidFraDialogBox, ZYRVidFraWindow);

    explicit ZYRVidFraDialogBox(ZYRCommand* father = nullptr, const ZYRString& name = {})
        : ZYRVidFraWindow(father, name) {}

    /// Null stands for the host's view.
    void InsertInViewer(ZYRVizViewer* viewer);
    void SetBarTitleFlag(bool shown) { SetTitleBarVisibleFlag(shown); }
    /// A button that takes it out of the main window, onto the desktop, and back.
    void SetExtractButtonFlag(bool shown);
    /// From 0 to 3: how far it fades while the pointer is elsewhere.
    void SetDiscretionLevel(int level);
};
