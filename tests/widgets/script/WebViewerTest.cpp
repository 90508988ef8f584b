// The web viewer: local pages, their scripts in a sandboxed world, and the events that scripts subscribe to.
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "support/WidgetBench.h"
#include "widgets/WebViewer.h"
#include "widgets/private/Bridge.h"

namespace {

// Shows a web viewer in the widget bench and checks it through a text log of its events.
// ShowViewer subscribes handlers that append each event to the log in the order it is raised, with
// its text in brackets. The tests then load pages, run scripts or send input, and compare or
// search what TakeLog returns. TakeLog also empties the log, so each check sees just what happened
// since the previous one.
class WebViewer : public WidgetBench {
protected:
    ZYRVidCtlWebViewer* ShowViewer(const ZYRUnicodeString& home = {}) {
        auto* viewer = Show(new ZYRVidCtlWebViewer(home, nullptr, "Web"), {360, 240});
        for (const auto* event :
             {&viewer->Start(), &viewer->LoadStart(), &viewer->URLUpdate(), &viewer->TitleUpdate(), &viewer->DOMReady(),
              &viewer->LoadEnd(), &viewer->LoadError(), &viewer->ConsoleMessage()}) {
            // An event with empty text is logged by its bare name, so a page without a title gives
            // "TitleUpdate" and not "TitleUpdate()". The event pointer is captured by value
            // because the loop variable is gone when the handler runs.
            _watches += viewer->AddHandler(*event, [this, event](ZYRVidWebEventArgs& args) {
                Log(std::string(event->name) + (args.GetText().empty() ? "" : "(" + args.GetText() + ")"));
            });
        }
        // Messages have an argument type of their own, so this handler cannot join the loop above.
        _watches += viewer->AddHandler(viewer->JSMessage(), [this](ZYRVidJSMessageEventArgs& args) {
            std::string texts;
            // The comma goes in only once some text is there: three arguments give "ready,1,two",
            // and a call without arguments gives "JSMessage[]".
            for (const ZYRUnicodeString& text : args.GetMessages()) texts += (texts.empty() ? "" : ",") + text;
            Log("JSMessage[" + texts + "]");
        });
        Watch(viewer, viewer->ContextMenu());
        return viewer;
    }
};

}  // namespace

TEST_F(WebViewer, APageShowsAndItsScriptsSpeakOnlyThroughMessagesAndTheConsole) {
    auto* viewer = ShowViewer();
    // One script tag is in lower case and the other in capitals with a type attribute, and both
    // have to run. The undefined function is called last, since its error ends that script.
    viewer->LoadContent(R"(<html><head><title>Hello</title></head><body style="background: #fde">
        <h1>Greetings</h1><p>A page of the panel.</p>
        <script>window.postMessage("ready", 1, "two"); window.postMessage();</script>
        <SCRIPT type="text/javascript">
            console.log("sandbox", typeof require, typeof __es, typeof document);
            undefinedFunction();
        </SCRIPT></body></html>)",
                        "file:///pages/");
    // Both scripts run between DOMReady and LoadEnd, in page order, and the error in the second
    // does not keep LoadEnd from coming. The three "undefined" are the results of typeof, so the
    // names probed do not exist for a page.
    EXPECT_EQ(TakeLog(),
              "LoadStart(file:///pages/) URLUpdate(file:///pages/) TitleUpdate(Hello) DOMReady(file:///pages/) "
              "JSMessage[ready,1,two] JSMessage[] ConsoleMessage(sandbox undefined undefined undefined) "
              "ConsoleMessage(ReferenceError: undefinedFunction is not defined) LoadEnd(file:///pages/)");
    EXPECT_EQ(viewer->GetTitle(), "Hello");
    const auto& browser = static_cast<const QTextBrowser&>(*NativeWidget(viewer));
    EXPECT_FALSE(browser.toPlainText().contains("postMessage")) << "scripts are not shown";
    Screenshot("web");
    const Picture page = Grab("Bench/Web");
    // The pixel near the corner stands for the background. In a picture of 360 by 240, fewer than
    // 86,200 of the 86,400 pixels may match it, so at least 201 must differ.
    EXPECT_LT(page.Count(page.At({2, 2}), 6), page.width * page.height - 200) << "the text shows";

    EXPECT_EQ(viewer->RunJavaScript("window.postMessage('again', 6 * 7)", "twin.js"), S_OK);
    EXPECT_EQ(TakeLog(), "JSMessage[again,42]");
    // The result tells that the script was accepted, not that it ran through: a syntax error still
    // returns S_OK and shows up in the log alone. With scripts switched off, as below, the call
    // itself fails.
    EXPECT_EQ(viewer->RunJavaScript("syntax error here", "twin.js"), S_OK);
    EXPECT_TRUE(TakeLog().starts_with("ConsoleMessage(SyntaxError")) << "a page's errors are its console's";

    viewer->SetEnableConsoleMessageFlag(0);
    viewer->SetUseJavaScriptFlag(0);
    EXPECT_EQ(viewer->RunJavaScript("window.postMessage('no')", "twin.js"), E_FAIL);
    viewer->LoadContent("<p>Quiet</p><script>window.postMessage('no')</script>", "file:///pages/");
    // The missing title leaves TitleUpdate without text, and neither a message nor a console line
    // may appear. The address is the one loaded before, and no URLUpdate is expected for it.
    EXPECT_EQ(TakeLog(), "LoadStart(file:///pages/) TitleUpdate DOMReady(file:///pages/) LoadEnd(file:///pages/)");
}

TEST_F(WebViewer, ItLoadsLocalFilesOnlyAndStartsOnItsHomePage) {
    const std::string home = WriteScratchFile("home.html",
                                              "<title>Home</title><p>Home page</p>"
                                              "<a href='other.html'>Other</a>");
    // It lies beside the home page, so that the relative link there resolves to it.
    WriteScratchFile("other.html", "<title>Other</title><script>window.postMessage('other')</script>");
    auto* viewer = ShowViewer(home);
    EXPECT_EQ(viewer->Build(), S_OK);
    const std::string url = "file://" + home;
    // Start carries the path as it was given, while the loading events carry the file URL made
    // from it.
    EXPECT_EQ(TakeLog(), "Start(" + home + ") LoadStart(" + url + ") URLUpdate(" + url +
                             ") TitleUpdate(Home) DOMReady(" + url + ") LoadEnd(" + url + ")");
    EXPECT_EQ(viewer->Build(), E_FAIL);

    auto& browser = static_cast<QTextBrowser&>(*NativeWidget(viewer));
    // The found cursor stands at the end of the word, so 8 pixels to the left lies on the link.
    // cursorRect counts from the viewport, hence the viewport's own offset is added for the mouse.
    const QRect link = browser.cursorRect(browser.document()->find("Other"));
    MoveTo({link.x() + browser.viewport()->x() - 8, link.center().y() + browser.viewport()->y()}, "Web");
    Press();
    Release();
    EXPECT_EQ(viewer->GetTitle(), "Other");
    EXPECT_TRUE(TakeLog().find("JSMessage[other]") != std::string::npos);

    EXPECT_EQ(viewer->LoadURL("https://example.org/"), E_FAIL);
    // LoadStart comes even for an address that is then refused, so listeners get a start and an
    // error but no LoadEnd.
    EXPECT_EQ(TakeLog(), "LoadStart(https://example.org/) LoadError(No network: https://example.org/)");
    EXPECT_EQ(viewer->LoadURL(home + ".missing"), E_FAIL);
    EXPECT_TRUE(TakeLog().find("LoadError(Cannot read") != std::string::npos);

    viewer->SetAllowReloadFlag(0);
    EXPECT_EQ(viewer->Refresh(1), E_FAIL);
    viewer->SetAllowReloadFlag(1);
    // The click comes first so that the viewer has the keyboard when F5 is pressed.
    Click("Web");
    PressKey("F5");
    EXPECT_TRUE(TakeLog().find("LoadEnd(file://") != std::string::npos);
}

TEST_F(WebViewer, ARightClickRaisesContextMenuAndFlagsReadBack) {
    auto* viewer = ShowViewer();
    viewer->LoadContent("<p>Menu</p>", "");
    // Drops the loading events, so that the comparison below sees the menu alone.
    TakeLog();
    viewer->SetOverrideContextMenuActionsFlag(1);
    RightClick("Web");
    EXPECT_EQ(TakeLog(), "ContextMenu");
    // This flag wins over the override, which is still set: the same click now raises nothing.
    viewer->SetUseContextMenuFlag(0);
    RightClick("Web");
    EXPECT_EQ(TakeLog(), "");

    viewer->SetSameOriginPolicyFlag(0);
    // 256 shows up any narrowing: kept in a bool it would read back as 1, and in a byte as 0.
    viewer->SetAllowInsecureContentFlag(256);
    viewer->SetEnableAudioMediaStream(1);
    viewer->SetMaxFramerate(30);
    viewer->SetPopupBehavior(ZYRVidWeb::Ignore);
    viewer->SetTransparencyFlag(1);
    const ZYRVidCtlWebViewer::Settings& settings = viewer->GetSettings();
    EXPECT_EQ(settings.sameOrigin, 0);
    EXPECT_EQ(settings.insecureContent, 256) << "flags pass as integers";
    EXPECT_EQ(settings.audio, 1);
    EXPECT_EQ(settings.maxFramerate, 30);
    EXPECT_EQ(settings.popups, ZYRVidWeb::Ignore);
    EXPECT_FALSE(static_cast<const QTextBrowser&>(*NativeWidget(viewer)).viewport()->autoFillBackground());
}
