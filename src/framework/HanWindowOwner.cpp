/*
 * Holds the main and secondary windows of one owner command and decides what closing them does. A
 * window is kept as a weak reference together with its subscriptions to the closing events, which
 * lead back to the close handler. Both destroy methods take this record out before they ask the
 * window to end, so an event raised on the way finds the window no longer listed.
 */
#include "framework/HanWindowOwner.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "widgets/Windows.h"

HRESULT HanWindowOwner::CreateMainPanel(OnClose onClose) {
    HAN_TRACE("ENTER");
    auto* panel = new ZYRVidFraPanel(&_owner);
    const HRESULT rc = SetupMainPanel(panel);
    if (FAILED(rc)) {
        HAN_ASSERT_MESSAGE(E_NOTIMPL != rc, "You must implement SetupMainPanel method");
        // The panel has not become the main window yet, so nothing else would end it. The previous
        // main window stays in place when the setup fails.
        panel->RequestDelayedDestruction();
        return rc;
    }
    // The setup's own success code is handed back, so a result such as S_FALSE reaches the caller.
    return SUCCEEDED(SetMainWindow(panel, onClose)) ? rc : E_UNEXPECTED;
}

HRESULT HanWindowOwner::SetMainWindow(ZYRVidFraWindow* window, OnClose onClose) {
    // Comes before the null test: passing null is a way to clear the main window.
    DestroyMainWindow();
    if (!window) return S_FALSE;
    _mainWindow = Watch(*window, onClose);
    window->SetFather(&_owner);
    return S_OK;
}

HRESULT HanWindowOwner::DestroyMainWindow() {
    ZYRVidFraWindow* window = std::exchange(_mainWindow, {}).window;
    if (!window) return S_FALSE;
    // A window ends its content, and a panel outlives its window.
    if (window->GetApplicativeWidget() == &_owner) window->SetApplicativeWidget(nullptr);
    window->SetFather(nullptr);
    window->RequestDelayedDestruction();
    return S_OK;
}

HRESULT HanWindowOwner::AddSecondaryWindow(ZYRVidFraWindow* window, OnClose onClose) {
    if (!window) return S_OK;
    if (window == GetMainWindow()) return E_INVALIDARG;
    // A window added twice keeps its first record, and with it the first `onClose`; the second
    // choice is ignored.
    if (IndexOf(window) < std::ssize(_secondaryWindows)) return S_FALSE;
    _secondaryWindows.push_back(Watch(*window, onClose));
    return S_OK;
}

ZYRVidFraWindow* HanWindowOwner::GetSecondaryWindow(int index) const {
    if (index < 0) {
        if (_negativeIndex == NegativeIndex::OutOfBounds) return nullptr;
        // Falls through to the bounds test, so asking for the first window of an empty list still
        // gives null.
        index = 0;
    }
    return index < std::ssize(_secondaryWindows) ? _secondaryWindows[index].window.Get() : nullptr;
}

HRESULT HanWindowOwner::DestroySecondaryWindow(int index) {
    if (index < 0 || index >= std::ssize(_secondaryWindows)) return E_FAIL;
    // Copied out because the erase below destroys the record that holds it.
    WeakRef<ZYRVidFraWindow> window = _secondaryWindows[index].window;
    _secondaryWindows.erase(_secondaryWindows.begin() + index);
    EndCommand(window);
    return S_OK;
}

void HanWindowOwner::DestroyAllWindows() {
    while (!_secondaryWindows.empty()) DestroySecondaryWindow(0);
    DestroyMainWindow();
}

HRESULT HanWindowOwner::RequestParentUpdateView(bool propagate) {
    ZYRCommand* father = _owner.GetFather();
    if (!father) return S_FALSE;
    // A panel or a command that shows windows.
    auto* view = dynamic_cast<HanWindowOwner*>(father);
    if (!view) return E_FAIL;
    view->UpdateView(&_owner, propagate);
    return S_OK;
}

HanWindowOwner::WatchedWindow HanWindowOwner::Watch(ZYRVidFraWindow& window, OnClose onClose) {
    WatchedWindow watched{&window, {}};
    // Either event leads to the same handler, so a window that is destroyed without being closed
    // first is handled too.
    for (const ZYREventName event :
         {ZYRVidFraWindow::GetCloseNotification(), ZYRVidFraWindow::ZYRVID_BOX_DESTRUCTION_REQUESTED()}) {
        watched.closing += Subscribe(&window, event, [this, &window, onClose] { OnWindowClosed(&window, onClose); });
    }
    return watched;
}

void HanWindowOwner::OnWindowClosed(ZYRVidFraWindow* window, OnClose onClose) {
    if (onClose == OnClose::EndCommand) {
        // A parallel command is asked to destroy itself, while one in another mode is cancelled.
        // Its remaining windows go in both cases.
        if (_owner.GetStartMode() == ZYRCommandMode::Parallel) {
            _owner.RequestDelayedDestruction();
        } else {
            _owner.Cancel(&_owner, nullptr);
        }
        DestroyAllWindows();
    } else if (window == GetMainWindow()) {
        DestroyMainWindow();
    } else {
        // For a window that is no longer listed, IndexOf gives the list's size, which
        // DestroySecondaryWindow refuses without touching anything.
        DestroySecondaryWindow(IndexOf(window));
    }
}

int HanWindowOwner::IndexOf(const ZYRVidFraWindow* window) const {
    const auto found = std::ranges::find(_secondaryWindows, window, [](const auto& held) { return held.window.Get(); });
    return static_cast<int>(found - _secondaryWindows.begin());
}
