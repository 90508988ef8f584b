/*
 * Drives the make-up section of a human's edition panel as a user would and compares four views of
 * the result: the rows the lists show as chosen, the skin look in the human's recipe, the count on
 * the undo stack and the pixels drawn. Each case starts with Open, which sets the occurrence and
 * the human that the other helpers read. Most cases then take a reference picture or step count
 * before they click, so the order of grabbing and clicking matters. Some choices must make exactly
 * one undo step, while effects and the save option must make none.
 */
#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "command/Undo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanEffects.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/HumanFixture.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "widgets/Layouts.h"
#include "widgets/ListView.h"

namespace {

// Widget names of the lists under MakeupLayStack. They are joined to that prefix for item counts,
// while List looks them up bare inside the section.
constexpr const char* kLists[] = {"SkinColorContent", "SpecklesContent", "LipsColorContent",
                                  "EyebrowsContent",  "BodyHairContent", "EffectsContent"};

class Makeup : public PosingDriver<Journey> {
protected:
    /// Adds the human and opens its make-up section.
    void Open(const HumanTemplate& humanTemplate = DefaultHumanTemplate(false)) {
        // The human is selected before the edition button is pressed, and the panel gets a moment
        // to open before its section button is clicked. A case that skipped this would have no
        // section for List to find.
        occurrence = HanPLMFactory::AddHuman(humanTemplate);
        human = HanPLMServices::GetHumanData(occurrence);
        Settle();
        Editor()->Select(occurrence->GetPath());
        PressHeader(kEditionButton);
        Advance(0.1);
        Click("MakeupSectionBtn");
    }
    // Takes the first creation template that is parametric and not female. When there is none the
    // failure is recorded but does not stop the case, which goes on with an empty template.
    static HumanTemplate ParametricMan() {
        for (const HumanTemplateData& data : ZYRHumanUIRscServices::GetHumanCreationList()) {
            if (data.tmpl.type == FigureKind::Parametric && !data.tmpl.female) return data.tmpl;
        }
        ADD_FAILURE() << "No parametric man";
        return {};
    }

    // Goes through the commands registered under the panel's name and passes over those whose
    // SectionContent does not hold a make-up section as its first child. The first section found
    // decides the answer, so a wrong list name comes back from there without the failure message
    // below, which reports a missing section.
    ZYRVidCtlListView* List(const char* name) const {
        for (ZYRCommand* command : HanUIServices::GetRegisteredCommands("ZYRHumanGlobalEditionPanelCmd")) {
            const auto* panel = Cast<ZYRHumanVidCtl>(command);
            const auto* shown = panel ? Cast<ZYRVidLayLayer>(panel->FindSypNamedObject("SectionContent")) : nullptr;
            if (const auto* section = shown ? Cast<ZYRHumanMakeupSectionCtl>(shown->GetAt(0)) : nullptr)
                return Cast<ZYRVidCtlListView>(section->FindSypNamedObject(name));
        }
        ADD_FAILURE() << "No make-up section";
        return nullptr;
    }
    /// The selected rows of a list.
    std::vector<int> Chosen(const char* name) const {
        // An empty result stands for a missing list, a list without a selection model and a list
        // with nothing selected alike. Expecting a definite row, such as {0}, therefore fails in
        // each of these cases.
        std::vector<int> rows;
        const ZYRVidCtlListView* list = List(name);
        if (!list || !list->GetSelectionModel()) return rows;
        for (const ZYRVidMdlIndex& index : list->GetSelectionModel()->GetSelectedIndexes()) rows.push_back(index.row);
        return rows;
    }
    // Rows count as in Chosen: a click on Entry("LipsColorContent", 4) is expected to make Chosen
    // give {4}.
    std::string Entry(const char* list, int row) const { return Item(std::string("MakeupLayStack/") + list, row); }

    // Read from the recipe and not from the widgets, so a list that shows a choice without storing
    // it is noticed. The copy returned stays as it was when later clicks change the recipe.
    SkinLook Look() const { return human->starter->GetDoc()->getRecipe().skin; }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }

    /// Where two pictures differ: the smallest box that holds every differing pixel, or nothing.
    static std::optional<Bounds> Changed(const Picture& a, const Picture& b) {
        // Stays empty until a pixel differs, which lets callers test the result as a yes or no
        // before they read the box.
        std::optional<Bounds> box;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const Rgb p = a.At({x, y}), q = b.At({x, y});
                // A pixel counts when at least one channel differs by more than 8: 100 against 108
                // is taken as equal, 100 against 109 is not. This keeps slight shading noise out
                // of the box.
                if (std::max({std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue)}) <= 8)
                    continue;
                if (!box) box = Bounds{x, y, 1, 1};
                // Right and bottom are the edges just past the box and must be taken before x and
                // y move. With the box {5, 2, 1, 1} and a new pixel at (3, 4), right is 6 and
                // bottom 5, so the box becomes {3, 2, 3, 3}. Moving x first would give right as 4
                // and lose column 5.
                const int right = std::max(box->x + box->width, x + 1), bottom = std::max(box->y + box->height, y + 1);
                box->x = std::min(box->x, x);
                box->y = std::min(box->y, y);
                box->width = right - box->x;
                box->height = bottom - box->y;
            }
        return box;
    }
    // Projected afresh at each call, so it follows the head if the pose or the view changes
    // between two pictures.
    Pixel HeadInView() const { return Project(PositionOf(JointId::Head)); }
};

TEST_F(Makeup, TheDefaultManShowsEveryGroupWithHisChoices) {
    Open();
    Screenshot("makeup-default-man");
    for (const char* group :
         {"SkinColor", "Speckles", "LipsColor", "Eyebrows", "BodyHair", "Texture", "Effects", "Options"})
        EXPECT_TRUE(IsShown(group)) << group;
    // This group appears when HanVariableDbgRenderingFeature is switched on, as the last case
    // does; here the switch is left alone.
    EXPECT_FALSE(IsShown("Appearance"));
    EXPECT_EQ(Text("SkinColor"), "Skin colour");

    for (const char* list : kLists) EXPECT_GT(ItemCount("MakeupLayStack/" + std::string(list)), 1) << list;
    EXPECT_EQ(ItemCount("MakeupLayStack/EffectsContent"), effectListSize);
    // One row for each mouth texture, so a row number is also the value stored in the recipe's
    // mouth slot. The lips checks below rely on that.
    EXPECT_EQ(ItemCount("MakeupLayStack/LipsColorContent"), int(SkinSlotTextures(SkinSlot::Mouth).size()));
    EXPECT_EQ(Chosen("SkinColorContent"), std::vector{1}) << "his own #e5b596";
    EXPECT_EQ(Chosen("LipsColorContent"), std::vector{Look()[SkinSlot::Mouth]});
    // Stops the case if the name is not empty, since the next line is about a name that the list
    // cannot match.
    ASSERT_TRUE(human->human->GetEffectName().empty()) << "a fresh man's effect names no entry";
    EXPECT_EQ(Chosen("EffectsContent"), std::vector{0}) << "a name that matches no entry shows the first";
    EXPECT_EQ(Text("DeleteTextures"), "Delete textures");
}

// The groups that choose a skin colour or a layer of the skin are hidden for this kind of human;
// textures, effects and options remain.
TEST_F(Makeup, TheParametricManOffersTexturesEffectsAndOptionsOnly) {
    Open(ParametricMan());
    Screenshot("makeup-parametric-man");
    for (const char* group : {"SkinColor", "Speckles", "LipsColor", "Eyebrows", "BodyHair"})
        EXPECT_FALSE(IsShown(group)) << group;
    for (const char* group : {"Texture", "Effects", "Options"}) EXPECT_TRUE(IsShown(group)) << group;
}

TEST_F(Makeup, ALipsColourChangesTheLipsAloneAsOneStep) {
    Open();
    const SkinLook before = Look();
    const Picture shown = Grab();
    const std::size_t steps = Steps();
    const int red = 4;
    // If red were already chosen, the click would change nothing, and the checks for a new step
    // and a changed picture would fail for the wrong reason.
    ASSERT_NE(before[SkinSlot::Mouth], red);

    Click(Entry("LipsColorContent", red));
    Screenshot("makeup-red-lips");
    EXPECT_EQ(Look()[SkinSlot::Mouth], red);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Change lip colour");
    // Compared with the picture taken before the click. One box around all differing pixels shows
    // that nothing else changed: a single altered pixel on a hand would stretch it far beyond the
    // 40 pixels allowed.
    const std::optional<Bounds> changed = Changed(shown, Grab());
    ASSERT_TRUE(changed) << "the lips look the same";
    const Pixel head = HeadInView();
    EXPECT_LT(std::abs(changed->x + changed->width / 2 - head.x), 30);
    EXPECT_LT(changed->width, 40);
    EXPECT_LT(changed->height, 40);

    // Clicking the row that is already chosen must neither add a step nor clear the selection.
    Click(Entry("LipsColorContent", red));
    EXPECT_EQ(Steps(), steps + 1) << "the chosen item again";
    EXPECT_EQ(Chosen("LipsColorContent"), std::vector{red});

    PressKey("Ctrl+Z");
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(Chosen("LipsColorContent"), std::vector{before[SkinSlot::Mouth]});
    EXPECT_FALSE(Changed(shown, Grab()));
}

TEST_F(Makeup, ADarkerSkinColourDarkensFaceAndHands) {
    Open();
    const SkinLook before = Look();
    const Picture shown = Grab();
    Click(Entry("SkinColorContent", 6));
    // The recipe holds colour channels as fractions of one, so the byte 0x77, which is 119, is
    // expected as about 0.467.
    EXPECT_NEAR(Look().color.r, 0x77 / 255.F, 1e-3);
    const Rgb face = Grab().At(HeadInView()), formerFace = shown.At(HeadInView());
    // The three channels together must fall by more than 60, an average of 20 each, so a faint
    // change of shade is not enough.
    EXPECT_LT(face.red + face.green + face.blue, formerFace.red + formerFace.green + formerFace.blue - 60);
    const Rgb hand = Grab().At(Project(PositionOf(JointId::Hand))),
              formerHand = shown.At(Project(PositionOf(JointId::Hand)));
    EXPECT_LT(hand.red + hand.green + hand.blue, formerHand.red + formerHand.green + formerHand.blue - 60);
    EXPECT_EQ(UndoTitle(), "Change skin colour");
    Undo();
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(Chosen("SkinColorContent"), std::vector{1});
}

TEST_F(Makeup, ALayerOverAnImportedTextureAsksFirst) {
    Open();
    ZYRRTHumanSkinnedMesh& skin = *human->human->GetSkinnedMesh(0);
    const Ref<ZYRPixelImage> red = ZYRPixelImage::Create(64, 64, ZYRPixelImage::Format::RGB);
    red->Fill({220, 20, 20});
    // The picture must be on disk before the import, because the file chooser is answered with its
    // path.
    ASSERT_TRUE(SUCCEEDED(red->WriteToFile("PNG", TemporaryPath("red.png"))));
    ClickInTree(skin.GetDisplayName() + " mesh");
    Click("ImportBtn");
    ChooseFile(TemporaryPath("red.png"));
    // Precondition for both answers below: without an imported texture on the skin there would be
    // nothing to ask about.
    ASSERT_TRUE(skin.GetMaterial()->diffuse().imported);
    const Picture imported = Grab();
    const std::size_t steps = Steps();

    const int freckles = 2;
    ExpectPopup(Answer::No);
    Click(Entry("SpecklesContent", freckles));
    EXPECT_EQ(Popups().size(), 1u);
    // The click has to be taken back in the list as well. A row left selected after the refusal
    // would show a choice that the recipe does not hold.
    EXPECT_EQ(Chosen("SpecklesContent"), std::vector{0});
    EXPECT_EQ(Look()[SkinSlot::Speckles], 0);
    EXPECT_EQ(Grab().Differences(imported), 0);
    EXPECT_EQ(Steps(), steps);

    ExpectPopup(Answer::Yes);
    Click(Entry("SpecklesContent", freckles));
    EXPECT_EQ(Look()[SkinSlot::Speckles], freckles);
    EXPECT_FALSE(skin.GetMaterial()->diffuse().imported);
    EXPECT_GT(Grab().Differences(imported), 500) << "the red is gone";
    EXPECT_EQ(UndoTitle(), "Change speckles");

    // A single undo has to bring back the imported picture and clear the layer together, since
    // both changed under the one answer.
    Undo();
    EXPECT_TRUE(skin.GetMaterial()->diffuse().imported);
    EXPECT_EQ(Look()[SkinSlot::Speckles], 0);
    EXPECT_EQ(Grab().Differences(imported), 0);
}

TEST_F(Makeup, AnEffectChangesTheDrawingWithoutAStep) {
    Open();
    const Picture plain = Grab();
    const std::size_t steps = Steps();
    // Starts at 1 because row 0 is the plain drawing, which serves as the reference and is chosen
    // again at the end.
    for (int effect = 1; effect < effectListSize; ++effect) {
        Click(Entry("EffectsContent", effect));
        EXPECT_EQ(human->human->GetEffectName(), effectList[effect].name);
        EXPECT_GT(Grab().Differences(plain), 500) << effectList[effect].name;
        Screenshot(std::string("makeup-effect-") + effectList[effect].name);
    }
    EXPECT_EQ(Steps(), steps);
    Click(Entry("EffectsContent", 0));
    EXPECT_EQ(Grab().Differences(plain), 0);
}

TEST_F(Makeup, DeletedTexturesOfTheDefaultManComeBackAtTheNextPress) {
    Open();
    const Picture textured = Grab();
    Click("DeleteTextures");
    // The default man's textures can be restored, so nothing is asked; the parametric man's
    // deletion below does ask.
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Text("DeleteTextures"), "Restore textures");
    EXPECT_TRUE(IsEnabled("DeleteTextures"));
    const Rgb face = Grab().At(HeadInView());
    // The darkest channel must be above 150, and red and blue must lie within 30 of each other.
    // The first rules out a dark face, the second a skin tone, in which red clearly outweighs
    // blue.
    EXPECT_GT(std::min({face.red, face.green, face.blue}), 150) << "plain white, lit";
    EXPECT_LT(std::abs(face.red - face.blue), 30);

    Click("DeleteTextures");
    EXPECT_EQ(Text("DeleteTextures"), "Delete textures");
    EXPECT_EQ(Grab().Differences(textured), 0);
}

TEST_F(Makeup, DeletedTexturesOfTheParametricManStayWhite) {
    Open(ParametricMan());
    ExpectPopup(Answer::Yes);
    Click("DeleteTextures");
    EXPECT_EQ(Popups().size(), 1u);
    Screenshot("makeup-parametric-white");
    EXPECT_EQ(Text("DeleteTextures"), "Restore textures");
    // The label changes as for the default man, but the button is disabled, since these textures
    // cannot be brought back by it.
    EXPECT_FALSE(IsEnabled("DeleteTextures"));
    for (const auto& mesh : human->human->GetSkinnedMeshes()) {
        EXPECT_FALSE(mesh->visurep->GetMaterial().texture) << mesh->GetMeshName();
        EXPECT_EQ(mesh->visurep->GetMaterial().color, (ZYRColorRGBA{255, 255, 255}));
    }
}

TEST_F(Makeup, AnotherQualityIsOneStepThatUndoRestores) {
    Open(ParametricMan());
    // Vertex counts per mesh serve as a fingerprint of the level: they differ between levels and
    // must be the same again after the undo.
    const auto counts = [&] {
        std::vector<std::size_t> sizes;
        for (const auto& mesh : human->human->GetSkinnedMeshes()) sizes.push_back(mesh->GetVertices().size());
        return sizes;
    };
    const std::vector<std::size_t> medium = counts();
    const ZYRMathPoint hand = PositionOf(JointId::Hand);
    ASSERT_TRUE(IsShown("QualityCombo"));
    EXPECT_EQ(Text("QualityCombo"), "Medium");
    const std::size_t steps = Steps();

    // Row 1 is Medium, the level already in use, so choosing it must leave the undo stack alone.
    ChooseInCombo("QualityCombo", 1);
    EXPECT_EQ(Steps(), steps) << "the current level changes nothing";

    ChooseInCombo("QualityCombo", 2);
    EXPECT_EQ(human->human->GetLevelOfDetail(), 2);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Change quality");
    EXPECT_NE(counts(), medium) << "another level is another mesh";
    // The meshes are replaced, yet the joint may move by no more than rounding, which shows that
    // the pose was carried over to the new body.
    EXPECT_LT(Distance(PositionOf(JointId::Hand), hand), 1e-6) << "the pose is kept";
    Screenshot("makeup-quality-high");

    PressKey("Ctrl+Z");
    EXPECT_EQ(human->human->GetLevelOfDetail(), 1);
    EXPECT_EQ(Text("QualityCombo"), "Medium") << "the combo follows the body";
    EXPECT_EQ(counts(), medium);
    Redo();
    EXPECT_EQ(human->human->GetLevelOfDetail(), 2);
    EXPECT_EQ(Text("QualityCombo"), "High");
}

TEST_F(Makeup, TheSaveOptionMarksTheTexturesWithoutAStep) {
    Open();
    const std::size_t steps = Steps();
    const auto streamed = [&] {
        int count = 0;
        // The flag adds 0 or 1, so the sum equals the number of meshes when each one is marked and
        // 0 when none is.
        for (const auto& mesh : human->human->GetSkinnedMeshes()) count += mesh->GetMaterial()->streamable;
        return count;
    };
    EXPECT_FALSE(IsChecked("SaveKRVCBox"));
    Click("SaveKRVCBox");
    EXPECT_TRUE(human->human->saveKRV);
    EXPECT_EQ(streamed(), int(human->human->GetSkinnedMeshes().size()));
    EXPECT_EQ(Steps(), steps);
    Click("SaveKRVCBox");
    EXPECT_FALSE(human->human->saveKRV);
    EXPECT_EQ(streamed(), 0);
}

TEST_F(Makeup, AClosedGroupStaysClosedInTheNextPanel) {
    Open();
    Click("SpecklesHeader");
    EXPECT_FALSE(IsShown("SpecklesContent"));
    PressHeader(kEditionButton);
    // Confirms that the press closed the panel. Otherwise the next press would close it instead of
    // opening a new one, and the closed group would prove nothing about remembering.
    ASSERT_FALSE(IsChecked(kEditionButton));
    PressHeader(kEditionButton);
    Click("MakeupSectionBtn");
    EXPECT_FALSE(IsShown("SpecklesContent"));
    EXPECT_TRUE(IsShown("LipsColorContent"));
}

TEST_F(Makeup, AnAppearanceOfTheTopDrawsItInItsColourUntilItIsDeleted) {
    // Must be on before Open, so that the section is built with the appearance group. It is held
    // by a local and so lasts until the case ends.
    const ScopedSwitch appearances("HanVariableDbgRenderingFeature");
    Open();
    ZYRRTHumanSkinnedMesh& top = *human->human->GetSkinnedMesh(human->human->GetSkinnedMeshIndexFromName("Top"));
    EXPECT_TRUE(IsShown("Appearance"));
    EXPECT_FALSE(IsEnabled("AppearanceCreateBtn")) << "nothing selected";

    ClickInTree(top.GetDisplayName() + " mesh");
    EXPECT_TRUE(IsEnabled("AppearanceCreateBtn"));
    EXPECT_FALSE(IsEnabled("AppearanceDeleteBtn"));

    ExpectPopup(Answer::No);
    Click("AppearanceCreateBtn");
    EXPECT_TRUE(IsShown("AppearanceCreateBtn")) << "refused";
    EXPECT_FALSE(IsShown("AppearanceEditor"));

    ExpectPopup(Answer::Yes);
    Click("AppearanceCreateBtn");
    Screenshot("makeup-appearance-editor");
    // The new appearance is the mesh's last child in the tree. After the deletion below, one child
    // is left.
    EXPECT_EQ(TreeChildren(top.GetDisplayName()).back(), "Appearance.1");
    ASSERT_TRUE(IsShown("AppearanceEditor"));
    EXPECT_TRUE(IsShown("AppearanceEditBtn"));
    EXPECT_FALSE(IsShown("AppearanceCreateBtn"));
    EXPECT_TRUE(IsEnabled("AppearanceDeleteBtn"));

    Click("AppearanceEditor/Color1");
    EXPECT_EQ(top.visurep->GetMaterial().color, (ZYRColorRGBA{200, 40, 40}));
    EXPECT_FALSE(top.visurep->GetMaterial().texture);
    // The spine joint lies inside the body, so the point is moved 150 along x towards the front
    // before it is projected onto the chest.
    const Rgb chest = Grab().At(Project(PositionOf(JointId::Spine2) + ZYRMathVector(150, 0, 0)));
    EXPECT_GT(chest.red, 2 * chest.blue) << "drawn red";
    // The first mesh is the skin; that it keeps its texture shows that the colour did not spread
    // to the other meshes.
    const ZYRGraphicMaterial skin = human->human->GetSkinnedMesh(0)->visurep->GetMaterial();
    EXPECT_TRUE(skin.texture) << "only the top";

    Click("AppearanceDeleteBtn");
    EXPECT_TRUE(top.visurep->GetMaterial().texture);
    EXPECT_EQ(TreeChildren(top.GetDisplayName()).size(), 1u);
    EXPECT_TRUE(IsShown("AppearanceCreateBtn"));
    EXPECT_TRUE(IsEnabled("AppearanceCreateBtn"));
    EXPECT_FALSE(IsShown("AppearanceEditBtn"));
}

}  // namespace
