/*
 * Checks how the text values of an XML interface description are parsed, and how a whole interface
 * is generated, rebuilt and dropped. The value tests need no window: they wrap one key and value
 * in an element and hand it straight to the static helpers. The generation tests write XML to a
 * scratch file, let the manager fill the shared ui reference and settle the bench before looking
 * at widgets. Later builds in a test reuse that reference, which shows what a rebuild replaces and
 * what a failed reading keeps.
 */
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "scene/ZYRViewer.h"
#include "support/WidgetBench.h"
#include "widgets/Inputs.h"

namespace {

using Helpers = ZYRGenericUIHelpers;

Ref<Helpers::Element> With(const char* key, const char* value) {
    const auto element = ZYRInstantiateComponent<ZYRIGenericParametersUI>("ZYRGenericParametersUI");
    const auto property = ZYRInstantiateComponent<ZYRIGenericParameterUI>("ZYRGenericParameterUI");
    property->Init(key, value);
    element->AddParameter(property);
    return element;
}

class GenericUI : public WidgetBench {
protected:
    // The interface is released while the bench still stands; left to the member's own destructor,
    // it would go after the bench is torn down.
    void TearDown() override {
        ui.Reset();
        WidgetBench::TearDown();
    }

    HRESULT Build(std::string_view xml, ZYRCommand* father = nullptr) {
        const HRESULT result = manager->GenerateUIFromPath(WriteScratchFile("ui.xml", xml), father, ui);
        Settle();
        return result;
    }

    // Declared before ui, so it is destroyed after the interface it generated.
    const Ref<ZYRIGenericUIManager> manager = ZYRVivoExpGenericFactory::GetGenericUIManager();
    Ref<ZYRIGenericUI> ui;
};

constexpr char kSmallWindow[] = R"(<RootUI Name="Root" Type="ZYRVidFraPanel">
  <UI Name="MainWidget" Type="ZYRVidLayGrid"><UI Name="First" Type="ZYRVidCtlButton"/></UI></RootUI>)";

}  // namespace

TEST(GenericUIValues, Colours) {
    constexpr ZYRVidColor kept(1, 2, 3);
    // 300 wraps round a byte to 44, and an unreadable channel counts as 0, but an unreadable alpha
    // as 255. Three numbers are too few. An unknown contrast role still returns S_OK and leaves
    // the colour as it was.
    const std::tuple<const char*, HRESULT, ZYRVidColor> cases[] = {
        {"255,0,0,128", S_OK, {255, 0, 0, 128}},
        {"300,x,7,y", S_OK, {44, 0, 7, 255}},
        {"255,0,0", E_FAIL, kept},
        {"contrast:WindowForeground,200", S_OK, {ZYRVidColorRole::WindowForeground, 200}},
        {"contrast:BrightForeground", S_OK, {ZYRVidColorRole::BrightForeground, 0}},
        {"contrast:Other,200", S_OK, kept},
    };
    for (const auto& [text, result, expected] : cases) {
        ZYRVidColor color = kept;
        // The key is spelled COLOR and asked for as Color, so this lookup must ignore case.
        EXPECT_EQ(Helpers::GetColorValue(*With("COLOR", text), "Color", color), result) << text;
        EXPECT_EQ(color, expected) << text;
    }
}

TEST(GenericUIValues, PointsListsFlagsAndMessages) {
    EXPECT_EQ(Helpers::GetDimension(*With("Dimension", " 120, 40px")), ZYRMathPoint2Df(120, 40));
    // Unreadable numbers have different defaults: 0 for the first, 100 for the second. Without a
    // comma, as below, the result is a default point.
    EXPECT_EQ(Helpers::GetDimension(*With("Dimension", "x,y")), ZYRMathPoint2Df(0, 100));
    EXPECT_EQ(Helpers::GetDimension(*With("Dimension", "120")), ZYRMathPoint2Df());
    ZYRMathPointf point;
    Helpers::GetZYRMathPointf(*With("P", "1,-2"), "P", point);
    EXPECT_EQ(ZYRMathPoint(point), ZYRMathPoint(1, -2, 100));

    std::vector<ZYRUnicodeString> list;
    Helpers::GetListOfStringValues(*With("L", "a, b,,c"), "L", list);
    // The list ends at the first empty item, so c is lost, and the blank before b is kept.
    EXPECT_EQ(list, (std::vector<ZYRUnicodeString>{"a", " b"}));
    EXPECT_FALSE(Helpers::IsVisible(*With("Visible", "FALSE ")));
    EXPECT_TRUE(Helpers::IsVisible(*With("Visible", "0")));

    ZYRUnicodeString text;
    Helpers::GetStringValueFromNLS(*With("T", "ZYRVidWidget/OkButton.Label/more"), "T", text);
    // An unknown key reports success but leaves the text alone, so OK from the call before is
    // still there.
    EXPECT_EQ(Helpers::GetStringValueFromNLS(*With("T", "ZYRVidWidget/Unknown"), "T", text), S_OK);
    EXPECT_EQ(text, "OK");
}

TEST_F(GenericUI, DimensionsInPercentOfTheViewer) {
    ZYRViewer::GetCurrentViewer()->SetGraphicSize({1000, 600});
    // Percentages refer to the 1000 by 600 viewer, and a number after a plus adds pixels: 0+120 is
    // 0 + 120. Max takes the larger of computed and given size per direction, so 100 by 60 against
    // 300 by 20 gives 300 by 60. A width that comes to 0 fails and changes nothing; a text without
    // a comma succeeds and changes nothing.
    const std::tuple<const char*, HRESULT, ZYRMathPoint2Df> cases[] = {
        {"50,25", S_OK, {500, 150}},    {"0+120,50", S_OK, {120, 300}}, {"50,+40", S_OK, {500, 40}},
        {"10,10 Max", S_OK, {300, 60}}, {"+50,x", S_OK, {500, 600}},    {"0,50", E_FAIL, {300, 20}},
        {"0+x,50", E_FAIL, {300, 20}},  {"50", S_OK, {300, 20}},
    };
    for (const auto& [text, result, expected] : cases) {
        ZYRMathPoint2Df size(300, 20);
        EXPECT_EQ(Helpers::GetDimensionInPercentage(*With("DimensionInPercentage", text), size), result) << text;
        EXPECT_EQ(size, expected) << text;
    }
}

TEST_F(GenericUI, AFailedReadingLeavesTheBuiltUIAlone) {
    ASSERT_EQ(Build(kSmallWindow), S_OK);
    EXPECT_EQ(manager->GenerateUIFromPath("", nullptr, ui), E_INVALIDARG);
    {
        const ExpectedDiagnostics diagnostics;
        EXPECT_EQ(manager->GenerateUI("Unknown.xml", nullptr, ui, {}), E_INVALIDARG);
        EXPECT_TRUE(diagnostics.Mention("missing layout: UISettings/Unknown.xml"));
    }
    EXPECT_EQ(manager->GenerateUIFromPath(ScratchPath("missing.xml"), nullptr, ui), E_FAIL);
    EXPECT_EQ(Build("<Other/>"), E_FAIL);
    // The text breaks off after the root was described, so a window built while reading would show
    // up as Half.
    EXPECT_EQ(Build(R"(<RootUI Name="Half" Type="ZYRVidFraPanel"><UI Name="MainWidget")"), E_FAIL);
    EXPECT_TRUE(IsShown("Root/First"));
    EXPECT_FALSE(IsShown("Half"));
}

TEST_F(GenericUI, ARebuildForgetsTheOldElementsEvenAfterTheUserClosedTheWindow) {
    Build(kSmallWindow);
    CloseWindow("First");
    // Closing the window empties the root, although the ui object itself lives on and can be
    // filled again.
    EXPECT_FALSE(ui->GetRootUI());
    Build(R"(<RootUI Name="Root" Type="ZYRVidFraPanel"><UI Name="MainWidget" Type="ZYRVidLayStack"/></RootUI>)");
    // The name is the same in both layouts, so the type tells whether the parameters are those of
    // the new one.
    EXPECT_EQ(ui->GetGenericParametersUI("MainWidget")->GetType(), "ZYRVidLayStack");
    EXPECT_FALSE(ui->GetUI("First"));
    EXPECT_FALSE(ui->GetUI("mainwidget"));
    EXPECT_EQ(ui->GetUICmd("Root"), ui->GetRootUI());

    // Dropping the reference takes the window away: whoever builds an interface must hold it as
    // long as it is to be seen.
    ui.Reset();
    Settle();
    EXPECT_FALSE(IsShown("Root"));
}

TEST_F(GenericUI, NamesFathersAndPropertiesFollowTheOrderOfTheAttributes) {
    Build(R"(<RootUI Name="Root" Type="ZYRVidFraPanel"><UI Name="MainWidget" Type="ZYRVidLayStack">
      <Wrapper><UI Name="Spin" Visible="false" Type="ZYRVidCtlSpinBox" MinimumValue="5" MaximumValue="3.9"/></Wrapper>
      <UI Name="Miscased" Type="zyrvidctlbutton"/>
      <UI Name="Inner" Type="ZYRVidLayStack"><UI Name="Untyped"/><UI Name="Strayed" Type="ZYRVidCtlButton"/></UI>
    </UI></RootUI>)");
    EXPECT_TRUE(IsShown("Spin")) << "what precedes the type is lost";
    // The attributes act in order: the minimum of 5 is followed by a maximum of 3.9, cut to 3,
    // which pulls the value down. The unknown Wrapper element does not keep its child from being
    // built.
    EXPECT_EQ(Cast<ZYRVidCtlSpinBox>(ui->GetUI("Spin"))->GetValue(), 3);
    EXPECT_FALSE(ui->GetUI("Miscased"));
    // An element without a type disturbs the nesting: the sibling after it lands in the father of
    // Inner, not in Inner.
    EXPECT_EQ(ui->GetUI("Strayed")->GetFatherWidget(), ui->GetUI("MainWidget"));
}

TEST_F(GenericUI, AControlGoesIntoTheCallersLayoutOnlyIfThatIsOfItsFatherType) {
    constexpr char kControl[] = R"(<UI Name="Part" Type="ZYRVidCtl" FatherType="zyrvidlaygrid" Dimension="20,10"
        Position="2" HAlignment="RIGHT" VAlignment="bottom"/>)";
    Build(kControl, Show(new ZYRVidLayGrid, {200, 100}));
    // Right and bottom in a 200 by 100 grid: 200 - 20 = 180 and 100 - 10 = 90. The father type
    // matches although it is written in lower case.
    EXPECT_EQ(Place("Part"), "180,90 20x10");
    Build(kControl, Show(new ZYRVidLayStack));
    // With a stack as father the control is still made, but it is left without a father.
    EXPECT_FALSE(ui->GetUI("Part")->GetFatherWidget());
}
