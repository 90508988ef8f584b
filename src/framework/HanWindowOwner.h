// The windows of a panel (ZYRHumanVidCtl) or of a command that shows some (ZYRHumanBaseUICmd): one main window and any
// number of secondary ones, all closed when their owner ends.
#pragma once

#include <vector>

#include "command/Command.h"

class ZYRVidFraPanel;
class ZYRVidFraWindow;

/// What closing a window does.
enum class OnClose { DestroyWindow, EndCommand };

/// What GetSecondaryWindow answers for an index below zero: a command has none there, a panel gives its first.
enum class NegativeIndex { OutOfBounds, First };

class HanWindowOwner {
public:
    HanWindowOwner(const HanWindowOwner&) = delete;
    HanWindowOwner& operator=(const HanWindowOwner&) = delete;

    /// Builds a panel, has SetupMainPanel fill it and makes it the main window.
    virtual HRESULT CreateMainPanel(OnClose onClose);
    virtual HRESULT SetupMainPanel(ZYRVidFraPanel*) { return E_NOTIMPL; }

    /// Destroys the previous main window; S_FALSE for a null one.
    HRESULT SetMainWindow(ZYRVidFraWindow* window, OnClose onClose);
    ZYRVidFraWindow* GetMainWindow() const { return _mainWindow.window; }
    HRESULT DestroyMainWindow();

    HRESULT AddSecondaryWindow(ZYRVidFraWindow* window, OnClose onClose);
    /// Null past the last; for a negative index, as the owner's NegativeIndex says.
    ZYRVidFraWindow* GetSecondaryWindow(int index) const;
    HRESULT DestroySecondaryWindow(int index);

    /// Refreshes the controls from the model. With `propagate`, a panel passes it on to its children but `sender`.
    virtual HRESULT UpdateView(ZYRCommand* sender, bool propagate) = 0;
    /// S_FALSE without father; E_FAIL when the father has no view.
    HRESULT RequestParentUpdateView(bool propagate);

protected:
    HanWindowOwner(ZYRCommand& owner, NegativeIndex negativeIndex) : _owner(owner), _negativeIndex(negativeIndex) {}
    virtual ~HanWindowOwner() = default;

    void DestroyAllWindows();

private:
    struct WatchedWindow {
        WeakRef<ZYRVidFraWindow> window;
        Subscriptions closing;
    };

    WatchedWindow Watch(ZYRVidFraWindow& window, OnClose onClose);
    void OnWindowClosed(ZYRVidFraWindow* window, OnClose onClose);
    /// The number of secondary windows, for one that is not among them.
    int IndexOf(const ZYRVidFraWindow* window) const;

    ZYRCommand& _owner;
    const NegativeIndex _negativeIndex;
    WatchedWindow _mainWindow;
    std::vector<WatchedWindow> _secondaryWindows;
};
