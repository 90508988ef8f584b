/*
 * Drives widgets through the WidgetBench fixture and checks what shows on the screen: windows
 * built from XML descriptions, a picture catalogue, a round pad, sliders with spin boxes and a
 * banner over the view. The tests act with clicks, typing, keys and drags, then compare bounds,
 * texts and pixel colours. Callbacks append short marks to a log, so one string comparison checks
 * both which callbacks ran and their order. Where a test waits for a widget before measuring or
 * clicking it, it calls Settle first.
 */
#include <cstdlib>
#include <map>

#include "core/Files.h"
#include "core/Text.h"
#include "panels/HanTopBanner.h"
#include "panels/UIBuilder.h"
#include "panels/ZYRVivoHEScrollableCatalog.h"
#include "support/WidgetBench.h"

namespace {

using Panels = WidgetBench;

constexpr Rgb kAccent{0x1f, 0x7a, 0xe0};

// Compares whole trimmed lines, so a part whose name merely contains the searched one is not
// counted. Each match adds 1 because the comparison yields a bool.
int Occurrences(const std::string& parts, const std::string& name) {
    int count = 0;
    for (const std::string_view line : SplitLines(parts)) count += trim(line) == name;
    return count;
}

// One description serves all window types by replacing its WINDOW_TYPE placeholder. If the file
// cannot be read, value() throws and the test fails there.
std::string EveryKindIn(std::string_view windowType) {
    return ReplaceAll(ReadEntireFile(DESCRIPTIONS "/UISettings/EveryKind.xml").value(), "WINDOW_TYPE", windowType);
}

// Records its callbacks in `log`: a digit for a clicked item, "!" for a double click and "x" for
// closing. The tests create it with new and end it with RequestDelayedDestruction, not delete.
class Catalogue : public ZYRVivoHEScrollableCatalog {
public:
    Catalogue(const char* layoutFile, int count)
        : ZYRVivoHEScrollableCatalog("Hats", ZYRCommandMode::Parallel, "Hats", layoutFile, nullptr) {
        setenv("ZYRGraphicPath", DESCRIPTIONS, 1);
        const auto picture = ZYRPixelImage::Create(128, 128, ZYRPixelImage::Format::RGB);
        picture->Fill({240, 200, 120, 255});
        // The picture must be on disk before the loop adds items that refer to it. The item with
        // the missing picture is refused with E_FAIL.
        EXPECT_EQ(picture->WriteToFile("PNG", ScratchPath("hat.png")), S_OK);
        EXPECT_EQ(AddItem("Unreadable", ScratchPath("missing.png"), false), E_FAIL);
        // Only item 1 gets true as its last argument; the test looks for the plus badge on Hat1.
        for (int i = 0; i < count; ++i) AddItem("Hat" + std::to_string(i), ScratchPath("hat.png"), i == 1);
        Activate(nullptr, nullptr);
    }

    HRESULT IconClicked(int index) override {
        // Counts the clicks that arrive while the busy cursor is on, which shows that the cursor
        // is set before this callback runs.
        busyClicks += Panels::IsBusy();
        log += std::to_string(index);
        // Item 1 refuses its click, so that a test can see the frame stay on the item clicked
        // before.
        return index == 1 ? E_FAIL : S_OK;
    }
    HRESULT IconDoubleClicked(int) override {
        log += "!";
        return S_OK;
    }
    void CatalogClosed() override { log += "x"; }

    std::string log;
    int busyClicks = 0;
};

/// A tip that the setting of that name turns off.
void ShowTip(const char* setting, bool keep = false) {
    // A setting that is not in this table makes at() throw, so a new tip needs its title here
    // first.
    const std::map<std::string, std::string> titles = {
        {"ShowTopBannerIK", "Pose a whole limb"}, {"ShowTopBannerFK", "Turn one joint"}, {"ShowTopBannerGrab", "Grab"}};
    ShowTopBanner("QEVGeneralSettings", setting, nullptr, "Banner",
                  {"ContextBar", titles.at(setting), "Drag the cube of a hand or a foot to pose the whole limb.",
                   "Do not show again", "I_VidInformation", "I_VidClose"},
                  keep);
}

}  // namespace

/// The preview of panel descriptions is a developer's tool, offered only at the development stage.
class Preview : public Panels {
protected:
    void SetUp() override {
        // The variable is set before the bench starts and removed after it has stopped, so it
        // covers the bench's whole life and does not reach later tests.
        setenv("HumanDevelopmentStage", "1", 1);
        Panels::SetUp();
    }
    void TearDown() override {
        Panels::TearDown();
        unsetenv("HumanDevelopmentStage");
    }
};

TEST_F(Preview, ShowsOneWindowLaidOutAsDescribed) {
    PressHeader("ZYRGenericUIToolsWidgetCmdHdr");
    // The path is typed once. Each round below rewrites the same file, so the update button has to
    // read it again.
    Type("TextEditor", ScratchPath("preview.xml"));
    for (const char* window : {"ZYRVidFraDialog", "ZYRVidFraPanel", "ZYRVidFraLabel", "ZYRVidFraDialogBox"}) {
        SCOPED_TRACE(window);
        WriteScratchFile("preview.xml", EveryKindIn(window));
        Click("UpdateButton");
        // The second click must replace the preview and not add another, hence the count of
        // exactly one below.
        Click("UpdateButton");
        Screenshot(std::string("preview-") + window);
        ASSERT_EQ(Occurrences(DescribeParts(), "Preview"), 1);
        for (const char* part : {"Text", "Button", "Push", "Check", "Box", "RadioA", "Line", "Combo", "Progress",
                                 "Group/Editor", "Expander/Scroll/Flow/TileC"}) {
            EXPECT_TRUE(IsShown(std::string("Preview/") + part)) << part;
        }
        EXPECT_FALSE(IsShown("Hidden") || IsShown("Popup"));
        EXPECT_EQ(Text("Spin") + ' ' + Text("Real"), "4 0.25");

        // The expected layout has two columns with a gap of 8. Real ends at the right edge of
        // Slider, and Sides spans both columns and the gap.
        const Bounds line = BoundsOf("Line"), slider = BoundsOf("Slider"), real = BoundsOf("Real");
        const Bounds sides = BoundsOf("Sides"), corner = BoundsOf("Corner");
        EXPECT_EQ(slider.x, line.x + line.width + 8);
        EXPECT_EQ(real.x + real.width, slider.x + slider.width);
        EXPECT_EQ(sides.width, line.width + 8 + slider.width);
        EXPECT_EQ((Pixel{corner.x, corner.y}), (Pixel{sides.x + sides.width - 35, sides.y + 13}));
    }
    Click("RadioA");
    Click("RadioB");
    EXPECT_FALSE(IsChecked("RadioA"));

    // A closed preview comes back with the next update, but closing the editor takes the preview
    // with it.
    CloseWindow("Preview");
    Click("UpdateButton");
    EXPECT_TRUE(IsShown("Preview"));
    CloseWindow("TextEditor");
    EXPECT_FALSE(IsShown("Preview") || IsShown("TextEditor"));
}

TEST_F(Preview, OfATruncatedDescriptionGivesAnErrorAndNoWindow) {
    const std::string whole = EveryKindIn("ZYRVidFraPanel");
    PressHeader("ZYRGenericUIToolsWidgetCmdHdr");
    // Half of the text leaves the XML cut off in the middle, so it cannot be read as a whole
    // description.
    Type("TextEditor", WriteScratchFile("half.xml", whole.substr(0, whole.size() / 2)));
    Click("UpdateButton");
    EXPECT_FALSE(IsShown("Preview"));
    EXPECT_NE(Text("Prompt").find("half.xml"), std::string::npos);
}

TEST_F(Panels, CatalogueIsSizedByItsItemsAndFramesTheClickedOne) {
    // Returns the digits of the framed items, such as "02" for the first and last. The threshold
    // of 500 pixels keeps a few accent-coloured pixels, such as those of a badge, from passing for
    // a frame.
    const auto framed = [this] {
        std::string items;
        for (const char* item : {"0", "1", "2"})
            items += Grab(std::string("Hat") + item).Count(kAccent) > 500 ? item : "";
        return items;
    };
    auto* large = new Catalogue("Catalogue.xml", 10);
    Settle();
    // Ten items give a height of 565 and three give 347, while the width stays 122.
    EXPECT_EQ((Pixel{BoundsOf("Hats").width, BoundsOf("Hats").height}), (Pixel{122, 565}));
    large->RequestDelayedDestruction();
    EXPECT_EQ(large->log, "");

    auto* catalogue = new Catalogue("Catalogue.xml", 3);
    Settle();
    EXPECT_EQ((Pixel{BoundsOf("Hats").width, BoundsOf("Hats").height}), (Pixel{122, 347}));
    EXPECT_GT(Grab("Hat1").Count(kAccent, 40), 0) << "the plus badge";
    Click("Hat0");
    EXPECT_EQ(framed(), "0");
    Click("Hat2");
    Click("Hat1");
    EXPECT_EQ(framed(), "2") << "a refused click changes nothing";
    EXPECT_EQ(catalogue->busyClicks, 3);
    EXPECT_FALSE(IsBusy()) << "the busy cursor goes when the click is done";
    EXPECT_EQ(BoundsOf("Hat2").width, 100);
    Screenshot("catalogue");

    CloseWindow("Hats");
    catalogue->Activate(nullptr, nullptr);
    Settle();
    DoubleClick("Hat0");
    EXPECT_EQ(framed(), "0");
    // The log grows as 0, 2, 1 from the clicks, x from closing and 0! from the double click. What
    // may follow is left open.
    EXPECT_TRUE(catalogue->log.starts_with("021x0!")) << catalogue->log;
    catalogue->Desactivate(nullptr, nullptr);
    EXPECT_FALSE(IsShown("Hats"));
    catalogue->RequestDelayedDestruction();
}

TEST_F(Panels, CatalogueAsAPopupOrWithoutALayout) {
    auto* popup = new Catalogue("PopupCatalogue.xml", 3);
    Settle();
    Click("Hat2");
    PressKey("Esc");
    EXPECT_EQ(popup->log, "2x");
    popup->RequestDelayedDestruction();

    // Has to exist before the catalogue is built, so that it can collect the message about the
    // missing layout.
    const ExpectedDiagnostics diagnostics;
    (new Catalogue("Missing.xml", 3))->RequestDelayedDestruction();
    EXPECT_TRUE(diagnostics.Mention("missing layout: UISettings/Missing.xml"));
}

TEST_F(Panels, PadCursorStopsOnTheCircle) {
    UIBuilder builder;
    HanVid2DManip* pad = Show(ui2DManip(builder, "Pad", 256, 16, true, "I_VidQuestion", "I_VidPlay"));
    pad->onPress = [this](auto&, auto*) { Log("press"); };
    pad->onDrag = [this](auto&, auto*) { Log("drag"); };
    pad->onRelease = [this](auto&, auto*) { Log("release"); };

    ClickAt({0, 0});
    // The 16-pixel cursor is centred in the 256-pixel pad, so it starts at 120,120. The press
    // lands 3 pixels off its middle on both axes.
    MoveTo({131, 125}, "Pad");
    Press();
    Release();
    EXPECT_EQ(TakeLog(), "press drag release");
    EXPECT_EQ(Place("Cursor"), "120,120 16x16") << "taking the cursor off its middle does not move it";

    // The pointer's coordinates are first limited to the pad's square, giving (1, 1), and then to
    // the circle, hence 45 degrees and not the 29 of the straight line. The cursor's middle can
    // travel 120 pixels: 128 + 120 * 0.7071 - 8 is 205, and 128 - 120 * 0.7071 - 8 is 35.
    Drag({128, 128}, {400, -20}, Mouse::Left, "Pad");
    EXPECT_NEAR(pad->GetCursorPosPolar().x, 1, 1e-6);
    EXPECT_NEAR(pad->GetCursorPosPolar().y, ZYRPI / 4, 1e-6);
    EXPECT_EQ(Place("Cursor"), "205,35 16x16");

    // A press away from the cursor moves it there: (68 - 128) / 120 is -0.5, and (128 - 188) / 120
    // is -0.5 with y pointing up.
    MoveTo({68, 188}, "Pad");
    Press();
    EXPECT_EQ(pad->GetCursorPos(), V2(-0.5, -0.5));
    Release();
}

TEST_F(Panels, SliderAndItsSpinBoxFollowEachOther) {
    UIBuilder builder;
    builder.push(new ZYRVidLayStack);
    UISliderParams params{"Weight", 0, 70, 40, 140, 1, 320, 28, false, true, true, " kg"};
    HanVidSlider* weight = uiPushSlider(builder, "Weight", params);
    params.label = "Age";
    // The null entry checks that aligning labels passes over gaps in the list.
    HanVidSlider* sliders[] = {weight, nullptr, uiPushSlider(builder, "Age", params)};
    AlignSlidersLabels(sliders);
    weight->onValueChanged = [this](HanVidSlider& slider, auto*) { Log(FormatNumber(slider.GetValue())); };
    weight->onDragEnded = [this](auto&, auto*) { Log("ended"); };
    Show(builder.root);
    EXPECT_EQ(BoundsOf("Weight_slider").x, BoundsOf("Age_slider").x);

    DragSlider("Weight_slider", 1);
    EXPECT_EQ(Text("Weight_spin"), "140 kg");
    EXPECT_TRUE(TakeLog().ends_with("140 ended"));

    Type("Weight_spin", "90");
    EXPECT_EQ(TakeLog(), "90");
    // 90 is the middle of 40 to 140, so the click falls on the handle and changes no value; only
    // the end of the drag is logged.
    Click("Weight_slider");
    EXPECT_EQ(TakeLog(), "ended") << "the handle had followed to the middle";

    // The last argument decides whether onValueChanged runs: 52.7 is logged, cut down to 52, while
    // 60 is set silently.
    weight->SetValue(52.7, true);
    weight->SetValue(60, false);
    EXPECT_EQ(TakeLog(), "52");
}

TEST_F(Panels, BannerButtonTurnsItOffForGood) {
    ShowTip("ShowTopBannerIK");
    Settle();
    Screenshot("banner");
    const Bounds view = BoundsOf("View"), banner = BoundsOf("Banner");
    EXPECT_NEAR(banner.x + banner.width / 2, view.x + view.width / 2, 1);
    EXPECT_EQ(banner.y, view.y + 10);

    Click("BannerButton");
    EXPECT_FALSE(IsShown("Banner"));
    // The restart shows that the choice outlives the session.
    Restart();
    ShowTip("ShowTopBannerFK");
    EXPECT_TRUE(IsShown("Banner"));
    ShowTip("ShowTopBannerIK");
    EXPECT_FALSE(IsShown("Banner")) << "the old one goes although the new one is off";
}

TEST_F(Panels, KeptBannerStaysUntilItIsClosed) {
    ShowTip("ShowTopBannerGrab", true);
    // Neither of these two banners may replace the kept one, whose title must still be there.
    ShowTip("ShowTopBannerFK");
    ShowTopBanner("Other", nullptr, "Banner", {}, false);
    EXPECT_EQ(Text("BannerTitle"), "Grab");
    CloseTopBannerCmd(GetMainTopBannerCmd(nullptr));
    EXPECT_FALSE(IsShown("Banner"));
    EXPECT_FALSE(GetMainTopBannerCmd(nullptr));
}
