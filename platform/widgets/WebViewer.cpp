/*
 * Shows HTML in a QTextBrowser and runs its script blocks in a separate script world. LoadURL
 * reads a local file and LoadContent takes text; both end in Page::Show, which splits the page,
 * displays the markup and then runs the scripts one after the other. Page holds the state
 * (settings, address, title, HTML and world), while the outer class translates calls and texts.
 * What scripts post or log gathers in a list inside the world and is raised as events after each
 * run. A world lasts until the next page is shown or the viewer's page is destroyed, and is made
 * only when a script has to run.
 */
#include "widgets/WebViewer.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QWheelEvent>
#include <atomic>

#include "core/Files.h"
#include "script/Script.h"
#include "widgets/private/Peer.h"
#include "widgets/private/WebPage.h"

namespace {

/// What a page world has in place of a browser's globals. The page can reach neither the program nor modules.
constexpr char kPagePrelude[] = R"((function (global) {
    const said = [];
    const text = function (value) {
        if (typeof value === 'string') return value;
        const json = value === undefined ? undefined : JSON.stringify(value);
        return json === undefined ? String(value) : json;
    };
    global.__pageSaid = function () { return said.splice(0, said.length); };
    global.window = global;
    global.postMessage = function (...values) { said.push(['message'].concat(values.map(String))); };
    global.console = {};
    ['log', 'info', 'warn', 'error', 'debug'].forEach(function (kind) {
        global.console[kind] = function (...values) { said.push(['console', values.map(text).join(' ')]); };
    });
    global.__pageRun = function (code) {
        try {
            (0, eval)(code);
        } catch (error) {
            said.push(['console', String(error)]);
        }
    };
    delete global.require;
    delete global.__es;
})(this))";

// 8 << 20 is 8,388,608, the bound Load gives to ReadEntireFile.
constexpr std::size_t kMaxPage = 8 << 20;

// Shared by the pages of the whole process, so that two viewers, or two pages of one viewer, get
// different world names. The first is number 0.
std::atomic<int> worldCounter{0};

// An address without a scheme counts as local too, so a relative path such as `pages/a.html`
// passes, while `http:` does not.
bool IsLocal(const QUrl& url) {
    return url.isLocalFile() || url.scheme().isEmpty();
}

}  // namespace

// Takes the scripts out before it looks for the title, so that a `<title>` written inside a
// script's string is not mistaken for the page's own. For `<title> A  B
// </title><script>x()</script>` the scripts are `x()`, the title is `A B`, and the title element
// stays in the shown text.
WebPageParts SplitWebPage(const QString& page) {
    // The lazy `.*?` ends a block at its nearest closing tag; a greedy match would join two
    // scripts and swallow the markup between them.
    static const QRegularExpression scriptBlock(
        R"(<script\b[^>]*>(.*?)</script\s*>)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression titleBlock(
        R"(<title\b[^>]*>(.*?)</title\s*>)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    WebPageParts parts;
    // Only the text between the tags is taken. A block with nothing but a `src` attribute
    // therefore adds an empty script, and the file it names is not fetched.
    for (auto match = scriptBlock.globalMatch(page); match.hasNext();) parts.scripts << match.next().captured(1);
    parts.shown = QString(page).remove(scriptBlock);
    // A script left open hides the rest of the page, as a browser would.
    static const QRegularExpression openScript(
        R"(<script\b.*)", QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // This has to follow the removal of the closed blocks, since the pattern runs from the first
    // `<script` to the end of the text and would take everything after a closed script as well.
    parts.shown.remove(openScript);
    const auto titled = titleBlock.match(parts.shown);
    parts.title = titled.hasMatch() ? titled.captured(1).simplified() : QString();
    return parts;
}

class ZYRVidCtlWebViewer::Page final : public QTextBrowser {
public:
    explicit Page(ZYRVidCtlWebViewer& owner) : _owner(owner) {
        // With its own link handling on, QTextBrowser would go to the target by itself, past the
        // load events and the script handling. Switched off, it still emits anchorClicked, and the
        // handler below decides.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            // A button of the page: its script runs in the page's world, as the page's own scripts do.
            if (link.scheme() == "javascript") return void(Run(link.path(QUrl::FullyDecoded)));
            const QUrl target = url.resolved(link);
            // A link that differs from the current page only in its fragment scrolls there. The
            // page is not loaded again, so its script world and state stay as they are.
            if (link.hasFragment() && target.adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment)) {
                return scrollToAnchor(link.fragment());
            }
            _owner.LoadURL(target.toString().toStdString());
        });
    }

    // The world is held by a plain pointer and belongs to the service, so it has to be given back
    // by hand.
    ~Page() override { ReleaseWorld(); }

    QSize sizeHint() const override { return {320, 240}; }
    QSize minimumSizeHint() const override { return {60, 40}; }

    /// Loads the text of a page from a local file; false, with LoadError raised, when there is none.
    bool Load(const QUrl& address) {
        // Raised before the checks, so a load that fails still gives LoadStart and then LoadError,
        // with no LoadEnd. The page shown before stays, as nothing is stored until Show.
        Raise(LoadStart(), address.toString());
        if (!IsLocal(address)) return Fail("No network: " + address.toString());
        // toLocalFile turns a file URL into a path; an address without a scheme has only its path
        // part to offer.
        const std::string path = (address.isLocalFile() ? address.toLocalFile() : address.path()).toStdString();
        const std::optional<std::string> text = ReadEntireFile(path, kMaxPage);
        if (!text) return Fail("Cannot read " + QString::fromStdString(path));
        // The address is made absolute here, so the later events and GetURL give a full file URL
        // even if the caller passed a relative path. The last argument is false because LoadStart
        // has already been raised.
        Show(QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())),
             QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()), false);
        return true;
    }

    /// Shows the page and runs its scripts.
    void Show(const QString& page, const QUrl& address, bool announceStart = true) {
        if (announceStart) Raise(LoadStart(), address.toString());
        // Kept whole, with its scripts, so that Refresh can show it again.
        html = page;
        if (std::exchange(url, address) != address) Raise(URLUpdate(), address.toString());

        const WebPageParts parts = SplitWebPage(page);
        // The old page's world goes before the new page's scripts run, so no variable or function
        // passes from one page to the next. Run makes a new world when the first script needs it.
        ReleaseWorld();
        document()->setBaseUrl(address.adjusted(QUrl::RemoveFilename));
        setHtml(parts.shown);
        // The exchange stores the new title and hands back the old one for the comparison, so two
        // pages in a row with the same title raise one TitleUpdate.
        if (std::exchange(title, parts.title) != parts.title) Raise(TitleUpdate(), parts.title);
        Raise(DOMReady(), address.toString());
        // Read after DOMReady, so a handler of that event can still switch the scripts on or off
        // for this page.
        if (settings.useJavaScript) {
            for (const QString& script : parts.scripts) Run(script);
        }
        Raise(LoadEnd(), address.toString());
    }

    /// Runs a script in the page's world, made for it if need be.
    bool Run(const QString& code) {
        // Tested before the world is made, so with scripts off no world is created.
        if (!settings.useJavaScript) return false;
        if (!_world) {
            _world = ES::WorldService::Get().NewWorld("ZYRVidCtlWebViewer_" + std::to_string(worldCounter++));
            // Without the script engine the page's scripts do not run; the engine has said why.
            if (!_world) return false;
            // Evaluated once for each world and before any page code, because the lines below look
            // up `__pageRun` and `__pageSaid`, which it defines.
            _world->Evaluate(kPagePrelude);
        }
        ES::World* world = _world;
        const ES::Function run = ES::Function::Cast(world->GetGlobalObject().Get("__pageRun"));
        // The code travels as a string and is evaluated in the global scope, so a `var` or
        // function of one script is there for the next. An exception is caught inside `__pageRun`
        // and becomes a console line, so Run still returns true for a script that threw.
        run.Call({ES::String::New(*world, code.toStdString())});
        TellWhatWasSaid(*world);
        return true;
    }

    void ReleaseWorld() {
        // The pointer is cleared before the service is called, and a second call finds null and
        // does nothing.
        if (_world) ES::WorldService::Get().Release(std::exchange(_world, nullptr));
    }

    // Returns false so that Load can report and leave in one statement.
    bool Fail(const QString& reason) {
        Raise(LoadError(), reason);
        return false;
    }

    Settings settings;
    QString html, title;
    QUrl url;
    // Set by the first Build and not cleared again.
    bool built = false;

protected:
    // Supplies the pictures and other resources that the document asks for. An empty variant means
    // refused: for an address that is not local, or, with fileAccess off, for a page that is
    // itself a local file.
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl resolved = document()->baseUrl().resolved(name);
        if (!IsLocal(resolved) || (!settings.fileAccess && url.isLocalFile())) return {};
        return QTextBrowser::loadResource(type, resolved);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        // With the flag off, the click is swallowed and no ContextMenu event is raised.
        if (!settings.contextMenu) return event->accept();
        ZYRVidMouseEventArgs args(
            {static_cast<float>(event->globalPos().x()), static_cast<float>(event->globalPos().y())});
        _owner.Dispatch(ContextMenu(), args);
        // The event is raised first, so a handler can consume it and keep the built-in menu from
        // opening.
        if (settings.overrideContextMenu || args.IsConsumed()) return event->accept();
        QTextBrowser::contextMenuEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override {
        // Accepting the event stops it here: the page does not zoom and the wheel does not pass on
        // to a parent widget. Without Ctrl the page scrolls as usual.
        if ((event->modifiers() & Qt::ControlModifier) && !settings.zoom) return event->accept();
        QTextBrowser::wheelEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // F5 is consumed even when Refresh declines because the reload flag is off.
        if (event->key() == Qt::Key_F5) {
            _owner.Refresh();
            return event->accept();
        }
        QTextBrowser::keyPressEvent(event);
    }

private:
    template <class Args>
    void Raise(const ZYRSYPEventOf<Args>& event, const QString& text) {
        _owner.Raise(event, text.toStdString());
    }

    /// Raises what the page's scripts have said since the last time, in order. The page's world may end meanwhile.
    void TellWhatWasSaid(ES::World& world) {
        // `__pageSaid` empties its list as it returns it, so each entry is raised at most once.
        const ES::Function said = ES::Function::Cast(world.GetGlobalObject().Get("__pageSaid"));
        const ES::Array entries = ES::Array::Cast(said.Call({}));
        // All texts are copied out of the world before the first event. A handler may load another
        // page, which releases this world, and `entries` could not be read after that.
        std::vector<std::pair<bool, std::vector<ZYRUnicodeString>>> lines;
        for (int i = 0; i < entries.Length(); ++i) {
            const ES::Array entry = ES::Array::Cast(entries.Get(i));
            std::vector<ZYRUnicodeString> texts;
            // Entry 0 is the kind and the texts start at 1. `window.postMessage('save', 3)`
            // arrives as `message`, `save`, `3` and is raised with the two texts `save` and `3`.
            for (int k = 1; k < entry.Length(); ++k) texts.push_back(entry.Get(k).ToString());
            lines.emplace_back(entry.Get(0).ToString() == "console", std::move(texts));
        }
        for (auto& [console, texts] : lines) {
            // The console flag governs console lines only. With it off they are dropped, not kept
            // for later, since the list in the world is already empty.
            if (!console) {
                _owner.Raise(JSMessage(), std::move(texts));
            } else if (settings.consoleMessages) {
                _owner.Raise(ConsoleMessage(), texts.empty() ? ZYRUnicodeString() : texts.front());
            }
        }
    }

    ZYRVidCtlWebViewer& _owner;
    // Null until a script first runs for the page, and again after ReleaseWorld.
    ES::World* _world = nullptr;
};

// Page receives `*this` before the base class is constructed, so its constructor may only keep the
// reference and must not call the owner.
ZYRVidCtlWebViewer::ZYRVidCtlWebViewer(const ZYRUnicodeString& homeURL, ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new Page(*this)}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    SetHomeURL(homeURL);
}

ZYRVidCtlWebViewer::~ZYRVidCtlWebViewer() = default;

// This class has no fields of its own; what it needs is in the native page, which it reaches
// through here.
ZYRVidCtlWebViewer::Page& ZYRVidCtlWebViewer::GetPage() const {
    return NativeOf<Page>(*this);
}

const ZYRVidCtlWebViewer::Settings& ZYRVidCtlWebViewer::GetSettings() const {
    return GetPage().settings;
}

HRESULT ZYRVidCtlWebViewer::Build() {
    Page& page = GetPage();
    // Marked as built before any event, so a Start handler that calls Build again gets E_FAIL and
    // does not recurse.
    if (std::exchange(page.built, true)) return E_FAIL;
    Raise(Start(), GetHomeURL());
    // The flag and the home address are read after Start, so its handlers can still change both. A
    // home page that cannot be loaded raises LoadError, and Build returns S_OK all the same.
    if (page.settings.autoLoad && !GetHomeURL().empty()) LoadURL(GetHomeURL());
    return S_OK;
}

void ZYRVidCtlWebViewer::SetHomeURL(const ZYRUnicodeString& url) {
    // Stored as a dynamic property of the Qt widget. Setting it loads nothing, and after Build it
    // has no effect on the page shown.
    GetPage().setProperty("homeURL", ToQString(url));
}

ZYRUnicodeString ZYRVidCtlWebViewer::GetHomeURL() const {
    return GetPage().property("homeURL").toString().toStdString();
}

HRESULT ZYRVidCtlWebViewer::LoadURL(const ZYRUnicodeString& url) {
    const QString text = ToQString(url);
    // Text that starts with `/` is taken as a path, so a `#` or `%` in a file name stays part of
    // the name. Other text is parsed as a URL, where those characters have a meaning.
    const QUrl address = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return GetPage().Load(address) ? S_OK : E_FAIL;
}

HRESULT ZYRVidCtlWebViewer::LoadContent(const ZYRUnicodeString& html, const ZYRUnicodeString& baseURL) {
    const QString base = ToQString(baseURL);
    // The base URL also becomes the page's address, as GetURL reports it. It is not read, so it
    // need not be local.
    GetPage().Show(ToQString(html), base.startsWith('/') ? QUrl::fromLocalFile(base) : QUrl(base));
    return S_OK;
}

HRESULT ZYRVidCtlWebViewer::RunJavaScript(const ZYRUnicodeString& code, const ZYRUnicodeString& sourceName,
                                          int firstLine) {
    // The source name and line only place the script in the errors of its page.
    const QString placed =
        QStringLiteral("%1\n//# sourceURL=%2:%3").arg(ToQString(code), ToQString(sourceName)).arg(firstLine);
    // S_OK says that the script was run, not that it succeeded; its exception comes as a
    // ConsoleMessage.
    return GetPage().Run(placed) ? S_OK : E_FAIL;
}

HRESULT ZYRVidCtlWebViewer::Refresh(int) {
    Page& page = GetPage();
    // With neither an address nor HTML, no page has been shown yet and there is nothing to load
    // again.
    if (!page.settings.reload || (page.url.isEmpty() && page.html.isEmpty())) return E_FAIL;
    // The file is read anew, so changes made to it since the last load appear.
    if (page.url.isLocalFile() && ZYRFileAccess(page.url.toLocalFile().toStdString())) {
        return page.Load(page.url) ? S_OK : E_FAIL;
    }
    page.Show(page.html, page.url);
    return S_OK;
}

ZYRUnicodeString ZYRVidCtlWebViewer::GetURL() const {
    return GetPage().url.toString().toStdString();
}

ZYRUnicodeString ZYRVidCtlWebViewer::GetTitle() const {
    return GetPage().title.toStdString();
}

void ZYRVidCtlWebViewer::SetUseJavaScriptFlag(int on) {
    // Takes effect at the next script. What earlier scripts did stays, and the world is not
    // released.
    GetPage().settings.useJavaScript = on;
}

void ZYRVidCtlWebViewer::SetEnableConsoleMessageFlag(int on) {
    GetPage().settings.consoleMessages = on;
}

void ZYRVidCtlWebViewer::SetUseContextMenuFlag(int on) {
    GetPage().settings.contextMenu = on;
}

void ZYRVidCtlWebViewer::SetOverrideContextMenuActionsFlag(int on) {
    GetPage().settings.overrideContextMenu = on;
}

void ZYRVidCtlWebViewer::SetAllowZoomFlag(int on) {
    GetPage().settings.zoom = on;
}

void ZYRVidCtlWebViewer::SetAllowReloadFlag(int on) {
    GetPage().settings.reload = on;
}

void ZYRVidCtlWebViewer::SetAutoLoadFlag(int on) {
    GetPage().settings.autoLoad = on;
}

void ZYRVidCtlWebViewer::SetFileAccessFromFileURLsFlag(int on) {
    // Consulted each time the document asks for a resource; a page already shown is not loaded
    // again.
    GetPage().settings.fileAccess = on;
}

void ZYRVidCtlWebViewer::SetTransparencyFlag(int on) {
    Page& page = GetPage();
    page.settings.transparency = on;
    // The viewport paints a background of its own over the frame's, so both it and the style sheet
    // have to change for what lies behind to show.
    page.viewport()->setAutoFillBackground(!on);
    page.setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel);
    page.setStyleSheet(on ? "QTextBrowser { background: transparent; }" : "");
}

void ZYRVidCtlWebViewer::SetAllowInsecureContentFlag(int on) {
    // Only stored, to be read back through GetSettings, like the settings of the setters below.
    GetPage().settings.insecureContent = on;
}

void ZYRVidCtlWebViewer::SetSameOriginPolicyFlag(int on) {
    GetPage().settings.sameOrigin = on;
}

void ZYRVidCtlWebViewer::SetEnableAudioMediaStream(int on) {
    GetPage().settings.audio = on;
}

void ZYRVidCtlWebViewer::SetEnableVideoMediaStream(int on) {
    GetPage().settings.video = on;
}

void ZYRVidCtlWebViewer::SetMaxFramerate(int framesPerSecond) {
    GetPage().settings.maxFramerate = framesPerSecond;
}

void ZYRVidCtlWebViewer::SetPopupBehavior(ZYRVidWeb::PopupBehavior behavior) {
    GetPage().settings.popups = behavior;
}

ZYR_INTROSPECT(ZYRVidCtlWebViewer) {
    meta.Tag("WebViewer");
    meta.Property("HomeURL", &Self::GetHomeURL, &Self::SetHomeURL);
    // One loop can hold these events because they share an argument type. JSMessage and
    // ContextMenu carry other types and are declared apart.
    for (const auto* event :
         {&Self::Start(), &Self::LoadStart(), &Self::URLUpdate(), &Self::TitleUpdate(), &Self::DOMReady(),
          &Self::LoadEnd(), &Self::LoadError(), &Self::ConsoleMessage(), &Self::Auth()}) {
        meta.Event(*event);
    }
    meta.Event(Self::JSMessage());
    meta.Event(Self::ContextMenu());
}
