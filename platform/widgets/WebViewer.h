// The web viewer: pages of HTML from files or from text, without any network. Their <script> blocks run in a page
// world of their own, which has no DOM and reaches nothing of the program: `window.postMessage(name, ...texts)` and
// `console.log(...)` are all that it says to the outside. A link to "javascript:code" runs the code there.
#pragma once

#include <string>
#include <vector>

#include "widgets/Widget.h"

/// The texts of a page's `window.postMessage`, its first argument included.
class ZYRVidJSMessageEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRVidJSMessageEventArgs, ZYRSYPEventArgs);

    explicit ZYRVidJSMessageEventArgs(std::vector<ZYRUnicodeString> messages) : _messages(std::move(messages)) {}
    const std::vector<ZYRUnicodeString>& GetMessages() const { return _messages; }

private:
    std::vector<ZYRUnicodeString> _messages;
};

/// The text of an event of a page: its address, title, error or console line.
class ZYRVidWebEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRVidWebEventArgs, ZYRSYPEventArgs);

    explicit ZYRVidWebEventArgs(ZYRUnicodeString text = {}) : _text(std::move(text)) {}
    const ZYRUnicodeString& GetText() const { return _text; }

private:
    ZYRUnicodeString _text;
};

namespace ZYRVidWeb {
/// What becomes of a link that a page opens in a new window.
enum PopupBehavior { OpenInViewer = 0, Ignore = 1 };
}  // namespace ZYRVidWeb

class ZYRVidCtlWebViewer : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlWebViewer, ZYRVidCtl);

    /// The home page loads when the viewer is built, with the auto-load flag.
    explicit ZYRVidCtlWebViewer(const ZYRUnicodeString& homeURL = {}, ZYRCommand* father = nullptr,
                                const ZYRString& name = {});
    ~ZYRVidCtlWebViewer() override;

    /// Build has started the viewer.
    ZYR_EVENT(Start, ZYRVidWebEventArgs);
    /// A page begins to load, has its address, its title, its content (DOMReady, before its scripts run), and has
    /// loaded with its scripts run; or could not load, with the reason.
    ZYR_EVENT(LoadStart, ZYRVidWebEventArgs);
    ZYR_EVENT(URLUpdate, ZYRVidWebEventArgs);
    ZYR_EVENT(TitleUpdate, ZYRVidWebEventArgs);
    ZYR_EVENT(DOMReady, ZYRVidWebEventArgs);
    ZYR_EVENT(LoadEnd, ZYRVidWebEventArgs);
    ZYR_EVENT(LoadError, ZYRVidWebEventArgs);
    /// A line of `console.log`, with the console message flag; a script error is one too.
    ZYR_EVENT(ConsoleMessage, ZYRVidWebEventArgs);
    /// A page's `window.postMessage`.
    ZYR_EVENT(JSMessage, ZYRVidJSMessageEventArgs);
    /// A right click, with the context menu flag.
    ZYR_EVENT(ContextMenu, ZYRVidMouseEventArgs);
    /// A server asks for a login. Without a network none ever does, and it is never raised.
    ZYR_EVENT(Auth, ZYRVidWebEventArgs);

    /// Starts the viewer once, and loads the home page with the auto-load flag. E_FAIL when it was started before.
    HRESULT Build();
    void SetHomeURL(const ZYRUnicodeString& url);
    ZYRUnicodeString GetHomeURL() const;
    /// A local file, by path or file URL. Other addresses fail with LoadError, as there is no network.
    HRESULT LoadURL(const ZYRUnicodeString& url);
    /// Shows HTML; its relative links and pictures are taken from the base URL's folder.
    HRESULT LoadContent(const ZYRUnicodeString& html, const ZYRUnicodeString& baseURL);
    /// Runs a script in the page's world; `sourceName` names it in errors. E_FAIL without a page or with scripts off.
    HRESULT RunJavaScript(const ZYRUnicodeString& code, const ZYRUnicodeString& sourceName, int firstLine = 1);
    /// Loads the page again, with the reload flag. There is no cache, whatever `ignoreCache` says.
    HRESULT Refresh(int ignoreCache = 0);
    ZYRUnicodeString GetURL() const;
    ZYRUnicodeString GetTitle() const;

    // Flags; non-zero is on.
    /// On by default: the page's scripts run.
    void SetUseJavaScriptFlag(int on);
    /// On by default: console lines are raised as ConsoleMessage.
    void SetEnableConsoleMessageFlag(int on);
    /// On by default: a right click shows the viewer's menu and raises ContextMenu.
    void SetUseContextMenuFlag(int on);
    /// The right click raises ContextMenu and shows no menu, for the twin's own.
    void SetOverrideContextMenuActionsFlag(int on);
    /// On by default: Ctrl and the wheel zoom the page.
    void SetAllowZoomFlag(int on);
    /// On by default: F5 and Refresh load the page again.
    void SetAllowReloadFlag(int on);
    /// On by default: Build loads the home page.
    void SetAutoLoadFlag(int on);
    /// On by default: a page from a file may show the pictures of other local files.
    void SetFileAccessFromFileURLsFlag(int on);
    /// The page's background lets what lies behind the viewer show through.
    void SetTransparencyFlag(int on);
    /// Kept for the twins, with nothing to govern here: no page streams media, mixes in insecure content or reaches
    /// another origin, and nothing animates.
    void SetAllowInsecureContentFlag(int on);
    void SetSameOriginPolicyFlag(int on);
    void SetEnableAudioMediaStream(int on);
    void SetEnableVideoMediaStream(int on);
    void SetMaxFramerate(int framesPerSecond);
    void SetPopupBehavior(ZYRVidWeb::PopupBehavior behavior);

    struct Settings {
        int useJavaScript = 1, consoleMessages = 1, contextMenu = 1, overrideContextMenu = 0, zoom = 1, reload = 1,
            autoLoad = 1, fileAccess = 1, transparency = 0, insecureContent = 0, sameOrigin = 1, audio = 0, video = 0;
        int maxFramerate = 60;
        ZYRVidWeb::PopupBehavior popups = ZYRVidWeb::OpenInViewer;
    };
    const Settings& GetSettings() const;

    class Page;

private:
    Page& GetPage() const;
};
