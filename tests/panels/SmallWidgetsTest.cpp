/*
 * Drives small panel widgets the way a program and a user would, and checks what they show and
 * report. Callbacks write to a log that is compared as one string, so a missing, repeated or
 * misplaced report fails the test as surely as a wrong one. Widgets are reached by name, both for
 * simulated clicks and for reading their texts.
 */
#include "framework/ZYRHumanAppearancePreferenceWidget.h"
#include "panels/HanFileChooser.h"
#include "panels/UIBuilder.h"
#include "panels/ZYRVidCtlHumanFlatButtonIcon.h"
#include "panels/ZYRVidCtlHumanTabbedListView.h"
#include "support/WidgetBench.h"

using SmallWidgets = WidgetBench;

TEST_F(SmallWidgets, FlatButtonShowsItsPropertiesAndReportsOnlyChanges) {
    auto* button = Show(new ZYRVidCtlHumanFlatButtonIcon(nullptr, "Flat"), {120, 40});
    for (const char* property : {"Label", "LabelVisibleFlag", "OnAndOverTexture", "TextureSize"}) {
        _watches += button->WatchProperty(property, [=, this] { Log(property); });
    }
    // The first call also turns the label's visible flag on, hence two entries in the log; the
    // second changes nothing and is silent.
    button->SetLabel("Body");
    button->SetLabel("Body");
    button->SetOnTexture("I_VidPlay");
    // The first on texture also fills the empty on-and-over texture. This second one does not
    // replace it, so that property is logged once and keeps I_VidPlay.
    button->SetOnTexture("I_VidPause");
    button->SetTextureSize({24, 24});
    // A difference of 0.00001 is within the tolerance and does not count as a change.
    button->SetTextureSize({24.00001, 24});
    EXPECT_EQ(TakeLog(), "Label LabelVisibleFlag OnAndOverTexture TextureSize");
    EXPECT_EQ(button->GetOnAndOverTexture(), "I_VidPlay");

    constexpr Rgb kAccent{0x1f, 0x7a, 0xe0};
    // None of the accent colour is there yet, so the pixels counted later are owed to the two
    // properties set next.
    EXPECT_EQ(Grab("Flat").Count(kAccent), 0);
    button->SetProperty("OffTexture", "I_VidPlay");
    button->SetProperty("UnderlineVisibleFlag", 1);
    Settle();
    EXPECT_GT(Grab("Flat").Count(kAccent), 100);
    button->SetDisableFlag(true);
    EXPECT_FALSE(IsEnabled("Flat"));
}

TEST_F(SmallWidgets, TabbedListViewAnswersForItsCurrentPage) {
    auto* tabs = new ZYRVidCtlHumanTabbedListView;
    {
        const ExpectedDiagnostics noPage;
        EXPECT_FALSE(tabs->GetCurrentSelectedListView());
    }
    const ZYRVidCtlListView* standing = tabs->AddListView("Stand", "Standing", {}, {});
    ZYRVidCtlListView* seated = tabs->AddListView("Sit", "Seated", {}, {});
    ZYRSYPDataBlockFactory factory;
    factory.AddProperty("IconPixelImage");
    for (const char* text : {"TooltipType", "TooltipTitle", "TooltipShortHelp", "TooltipLongHelp"})
        factory.AddProperty(text);
    const auto model = MakeRef<ZYRVidMdlStandardList>();
    model->Append(factory.CreateDataBlock());
    seated->SetSourceModel(model);
    Watch(Show(tabs, {300, 200}), tabs->TabSelected());
    // The first page added is current without any click.
    EXPECT_EQ(tabs->GetCurrentSelectedListView(), standing);

    Click("SitTab");
    // The page is already current, so the second click must not signal again.
    Click("SitTab");
    EXPECT_EQ(TakeLog(), "TabSelected");
    EXPECT_EQ(tabs->GetCurrentSelectedListView(), seated);
    EXPECT_EQ(tabs->GetCurrentTabName(), "Sit");
    // The standing list was given no model, so a count of one shows that the seated list is the
    // one on screen.
    EXPECT_EQ(ItemCount("ListView"), 1);
}

TEST_F(SmallWidgets, AppearanceWidgetTakesOnlyMaterials) {
    auto* holder = Show(new ZYRVidCtl);
    holder->SetCustomStyle(StyleFile("template Default\n  ZYRHumanAppearancePreferenceWidget Look"));
    auto* widget = holder->RetrieveSypNamedObject<ZYRHumanAppearancePreferenceWidget>("Look");
    // The strong reference ends with the lambda. From then on the weak one stays valid just as
    // long as the widget holds the material.
    const WeakRef<ZYRIRenderingMaterial> material = [&] {
        const auto made = MakeRef<ZYRIRenderingMaterial>();
        widget->SetProperty("Material", made);
        return WeakRef<ZYRIRenderingMaterial>(made);
    }();
    // An object of another type is ignored and does not clear the material; null, further down,
    // does release it.
    widget->SetProperty("Material", MakeRef<ZYRIRmaAppearanceState>());
    ASSERT_TRUE(material);
    EXPECT_EQ(widget->GetMaterial(), material.Get());
    widget->SetProperty("Material", nullptr);
    EXPECT_FALSE(material);
}

TEST_F(SmallWidgets, FileChooserCallsItsFatherUnlessCancelled) {
    struct Asker : ZYRCommand {
        // The pointer is the last member of the query, handed back untouched. What it points to
        // must outlive the dialog.
        void OnChosen(const ZYRUnicodeString& path, void* chosen) { *static_cast<std::string*>(chosen) = path; }
    };
    auto* asker = new Asker;
    std::string chosen;
    // The third filter title has no pattern to go with it.
    QueryFileName query{"Chooser", "Choose", {"Text", "Pictures", "Unpaired"}, {"*.txt", "*.png"}, &chosen};

    HanFileChooser::QueryOpenFileName(asker, &Asker::OnChosen, query);
    Settle();
    CancelFileDialog();
    EXPECT_EQ(chosen, "");

    HanFileChooser::QuerySaveFileName(asker, &Asker::OnChosen, query);
    Settle();
    // Index 1 is the second filter, Pictures. The next dialog opened with the same query starts
    // with it.
    ChooseFile(TemporaryPath("new.png"), 1);
    EXPECT_EQ(chosen, TemporaryPath("new.png"));
    EXPECT_FALSE(IsFileDialogShown());

    HanFileChooser::QueryOpenFileName(asker, &Asker::OnChosen, query);
    Settle();
    EXPECT_EQ(Text("fileTypeCombo"), "Pictures (*.png)");
    // The dialog goes with its father, so it cannot call back into a destroyed command.
    asker->RequestDelayedDestruction();
    Settle();
    EXPECT_FALSE(IsFileDialogShown());
}

TEST_F(SmallWidgets, BuilderNestsItsWidgetsAndCallsBackForTheUserOnly) {
    UIBuilder builder;
    bool expanded = true;
    // The expander keeps the address of the flag and writes to it when the user folds it, so the
    // flag must outlive the widget.
    builder.pushContainer(uiNewExpander("Skin", &expanded));
    builder.pushCollection(new ZYRVidLayStack);
    const auto* swatch = uiPushButton(builder, "Red", {}, {}, {1, 0, 0, 1}, {40, 40},
                                      [this](auto& button, auto*) { Log(button.GetName()); });
    uiPushButton(builder, "Bare", {}, {}, {}, {-1, -1}, {});
    HanVidCombo* combo = uiPushCombo(builder);
    combo->SetName("Combo");
    for (const char* line : {"a", "b", "c"}) combo->SetLine(line);
    combo->onSelected = [this](HanVidCombo& self, auto* args) {
        // The arguments are null when the selection came from code; the exclamation mark records
        // that.
        Log(self.GetLine(self.GetSelectedIndex()) + (args ? "" : "!"));
    };
    builder.pop();
    builder.pop();
    // Two pushes allow two pops; the third has nothing to take off and says so.
    EXPECT_FALSE(builder.pop());
    Show(builder.root);

    combo->SetSelectedIndex(0, true);
    combo->SetSelectedIndex(0, true);
    combo->SetSelectedIndex(1, false);
    ChooseInCombo("Combo", 2);
    Click("Red");
    EXPECT_EQ(TakeLog(), "a! c Red");
    // The button got no label, so it shows its name.
    EXPECT_EQ(Text("Bare"), "Bare");
    const ZYRPixelImage& image = *swatch->GetIconPixelImage();
    // The swatch is transparent at this point near its left edge and solid red near the top right.
    EXPECT_EQ(image.GetPixel(4, 50).alpha, 0);
    EXPECT_EQ(image.GetPixel(94, 5), ZYRColorRGBA(255, 0, 0, 255));
    Click("SkinHeader");
    EXPECT_FALSE(expanded);
}
