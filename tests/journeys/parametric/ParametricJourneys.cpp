/*
 * Edits a parametric human figure through its identity panel and checks the parameters, the
 * skinned vertices, the displayed numbers and the undo steps together. A test opens the figure
 * with OpenParametricMan, takes copies of the state, acts on the panel, and compares again after
 * Undo and Redo. Undo is mostly held to an exact vertex match, while an edit that computes the
 * body anew gets a small tolerance. Some features depend on environment variables, which are set
 * before the figure is opened. A few tests call the panel section directly, for controls that are
 * not laid out.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>

#include "PrivateInterfaces/HanUIServices.h"
#include "appearance/ZYRHumanIdentitySectionCtl.h"
#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "core/Files.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/BoneScaling.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/StatureStandard.h"
#include "human/skeleton/JointTable.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

// Joins the vertices of all meshes in mesh order, so the same index means the same vertex as long
// as the meshes stay the same. The result is a copy and keeps its values through later edits.
std::vector<ZYRMathPointf> Vertices(const HumanData& human) {
    std::vector<ZYRMathPointf> vertices;
    for (const auto& mesh : human.human->GetSkinnedMeshes())
        for (const ZYRMathPointf& position : mesh->GetSkinnedPositions()) vertices.push_back(position);
    return vertices;
}

/// The largest distance between the same vertex of two bodies, or infinity when they differ in their vertices.
double LargestShift(const std::vector<ZYRMathPointf>& a, const std::vector<ZYRMathPointf>& b) {
    if (a.size() != b.size()) return std::numeric_limits<double>::infinity();
    double largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, Distance(ZYRMathPoint(a[i]), ZYRMathPoint(b[i])));
    return largest;
}

// Reads the number at the start and ignores a unit after it, so "70 kg" gives 70. Text that does
// not start with a number makes stod throw.
double NumberIn(const std::string& text) {
    return std::stod(text);
}

// Works on one figure, held in `occurrence` and `human`. OpenParametricMan has to come first,
// because the other helpers read that figure or the panel it opens.
class Parametric : public PosingDriver<Journey> {
protected:
    /// Adds the parametric man in casual clothes and opens his identity.
    /// `adjust` changes the parameters of the gallery's figure, as the gallery does for some.
    void OpenParametricMan(bool female = false, const std::function<void(IsoParams&)>& adjust = {}) {
        HumanTemplate body =
            CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
        body.iso_params = defaultIsoParams(female ? 1 : 0, 2);
        body.iso_params->SetClothes("clothsets.Casual");
        // Runs after the defaults and the clothes are set, so the caller can override both, and
        // before the figure is created from the template.
        if (adjust) adjust(*body.iso_params);
        occurrence = HanPLMFactory::AddHuman(body);
        ASSERT_TRUE(occurrence);
        human = HanPLMServices::GetHumanData(occurrence);
        Settle();
        // The figure is selected before the edition panel opens, so that the panel has it to show.
        Editor()->Select(occurrence->GetPath());
        PressHeader(kEditionButton);
        Advance(0.1);
        ASSERT_TRUE(human->human->iso);
    }
    const IsoParams& Iso() const { return *human->human->iso; }
    /// The parametric section inside the identity that the open panel shows.
    ZYRHumanIsoHumanSectionCtl* Section() const {
        // Walks from a registered panel to its SectionContent layer and to the identity that is
        // the layer's first child. A command that fails a step is passed over, and the search goes
        // on with the next.
        for (ZYRCommand* command : HanUIServices::GetRegisteredCommands("ZYRHumanGlobalEditionPanelCmd")) {
            const auto* panel = Cast<ZYRHumanVidCtl>(command);
            const auto* shown = panel ? Cast<ZYRVidLayLayer>(panel->FindSypNamedObject("SectionContent")) : nullptr;
            if (const auto* identity = shown ? Cast<ZYRHumanIdentitySectionCtl>(shown->GetAt(0)) : nullptr)
                return identity->GetIsoHumanSection();
        }
        ADD_FAILURE() << "No parametric section";
        return nullptr;
    }
    double Weight(const std::string& name) const { return Iso().weights.at(name); }
    /// Where on the screen the pad puts a polar position.
    Pixel OnPad(float radius, float angle) {
        // The circle's middle lies at 128,142 inside the widget and its radius is 110 pixels. The
        // sine is subtracted because y grows downwards on the screen: radius 1 at a quarter turn
        // gives 128,32.
        const Bounds pad = BoundsOf("MorphManip");
        return {pad.x + int(std::lround(128 + 110 * radius * std::cos(angle))),
                pad.y + int(std::lround(142 - 110 * radius * std::sin(angle)))};
    }
    void ClickOnPad(float radius, float angle) {
        MoveTo(OnPad(radius, angle), "MainWindow");
        Press();
        Release();
    }
    /// The mean distance of the upper arms' skin from their bone, by the left shoulder and elbow.
    double UpperArmGirth() const {
        const ZYRMathPoint shoulder = Joint(JointId::UpperArm).GetJointWMatrix().GetOrigin();
        const ZYRMathPoint elbow = Joint(JointId::Forearm).GetJointWMatrix().GetOrigin();
        // Only the first skinned mesh is measured.
        const auto& skin = human->human->GetSkinnedMeshes().front()->GetSkinnedPositions();
        const ZYRMathVector axis = (elbow - shoulder).Normalized();
        const double length = Distance(shoulder, elbow);
        double sum = 0;
        int count = 0;
        for (const ZYRMathPointf& p : skin) {
            const ZYRMathVector d = ZYRMathPoint(p) - shoulder;
            const double along = Dot(d, axis);
            // Keeps the middle of the bone, away from the skin around shoulder and elbow. For a
            // bone of length 300 that is the stretch from 90 to 210.
            if (along < 0.3 * length || along > 0.7 * length) continue;
            // Taking away the part along the axis leaves the distance at right angles to the bone.
            // Points farther off than 80 are taken for other parts of the body.
            const double off = (d - along * axis).Norm();
            if (off > 80) continue;
            sum += off;
            ++count;
        }
        // Gives 0 when no vertex qualifies, instead of dividing by zero.
        return count ? sum / count : 0;
    }
};

TEST_F(Parametric, TheIdentityOfTheParametricManEditsHisBodyTypeOnThePad) {
    OpenParametricMan();
    EXPECT_TRUE(IsShown("HeightValSpinBox"));
    EXPECT_TRUE(IsShown("WeightValSpinBox"));
    EXPECT_FALSE(IsShown("HeightVal"));
    EXPECT_FALSE(IsShown("ScaleEditor"));
    EXPECT_FALSE(IsShown("GenderVal"));
    EXPECT_TRUE(IsShown("MorphManip"));
    EXPECT_TRUE(IsShown("reset"));
    Screenshot("parametric-identity");
    // The popup is announced before the button that raises it is pressed.
    ExpectPopup();
    PressHeader("Help");
    ASSERT_FALSE(Popups().empty());
    EXPECT_THAT(Popups().back().message, testing::HasSubstr("For a parametric body")) << "Help speaks of the pad";

    const std::vector<ZYRMathPointf> before = Vertices(*human);
    const double girth = UpperArmGirth(), weight = NumberIn(Text("WeightValSpinBox"));
    // The top of the circle is the pure bodybuilded shape, so the other weights drop to 0. The
    // tolerance of 0.02 covers rounding to whole pixels, as one pixel is about 0.009 of the
    // radius.
    ClickOnPad(1, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(Weight("bodybuilded"), 1, 0.02);
    EXPECT_NEAR(Weight("standard"), 0, 0.02);
    EXPECT_NEAR(Weight("obese"), 0, 0.02);
    EXPECT_NEAR(Weight("starved"), 0, 0.02);
    EXPECT_GT(UpperArmGirth(), girth * 1.05) << "the upper arms grow";
    EXPECT_GT(NumberIn(Text("WeightValSpinBox")), weight) << "and the body weighs more";
    EXPECT_EQ(UndoTitle(), "Change body");
    Screenshot("parametric-bodybuilt");

    // Undo must bring back the very same vertices, so the shift is exactly 0. The reset further
    // down computes the body again and is therefore allowed a tiny difference.
    Undo();
    EXPECT_EQ(LargestShift(Vertices(*human), before), 0) << "the body is back, vertex for vertex";
    EXPECT_FLOAT_EQ(Iso().polar.radius, 0);
    EXPECT_DOUBLE_EQ(Weight("standard"), 1);
    EXPECT_DOUBLE_EQ(NumberIn(Text("WeightValSpinBox")), weight);
    Redo();
    EXPECT_NEAR(Weight("bodybuilded"), 1, 0.02);

    Click("reset");
    EXPECT_DOUBLE_EQ(Weight("standard"), 1);
    EXPECT_FLOAT_EQ(Iso().polar.radius, 0);
    EXPECT_LT(LargestShift(Vertices(*human), before), 1e-9) << "an edit of its own, through the constraints";
}

TEST_F(Parametric, ATypedHeightRegrowsTheBodyAndIsOneStep) {
    OpenParametricMan();
    const std::vector<ZYRMathPointf> before = Vertices(*human);
    const std::string height = Text("HeightValSpinBox"), weight = Text("WeightValSpinBox");

    Type("HeightValSpinBox", "1900");
    // ComputeHeight is in metres and the box in millimetres. The skeleton may be off by 1 percent,
    // while the box has to show the typed height within 1.
    EXPECT_NEAR(human->skeleton->ComputeHeight() * 1000, 1900, 19);
    EXPECT_NEAR(NumberIn(Text("HeightValSpinBox")), 1900, 1);
    EXPECT_GT(NumberIn(Text("WeightValSpinBox")), NumberIn(weight)) << "the weight follows";
    EXPECT_EQ(UndoTitle(), "Change height");
    Screenshot("parametric-tall");

    Undo();
    EXPECT_EQ(Text("HeightValSpinBox"), height);
    EXPECT_EQ(Text("WeightValSpinBox"), weight);
    EXPECT_NEAR(human->skeleton->ComputeHeight() * 1000, NumberIn(height), 2);
    EXPECT_EQ(Vertices(*human).size(), before.size());

    // 3000 lies beyond the tallest stature, which is the one at percentile 99.999 for this age, so
    // the box falls back to that.
    Type("HeightValSpinBox", "3000");
    const double tallest = HumanAnthro::ComputeWHOHeight(99.999, Iso().age, 1);
    EXPECT_NEAR(NumberIn(Text("HeightValSpinBox")), tallest, 1) << "the percentile stops at its bound";
    const std::string title = UndoTitle();
    Undo();
    Redo();
    // The body is already at the bound, so 3100 changes nothing and must not add a step. If it
    // did, the single Undo would only return to the tallest stature and not to the first height.
    Type("HeightValSpinBox", "3100");
    Undo();
    EXPECT_NEAR(human->skeleton->ComputeHeight() * 1000, NumberIn(height), 2) << "no second step beyond the bound";
    EXPECT_EQ(title, "Change height");
}

TEST_F(Parametric, UndoOfATypedHeightGivesBackAStatureThatWasNotItsPercentiles) {
    // A calibration or the anthropometry tester sets the stature alone, and the measures lengthen single bones.
    OpenParametricMan(true);
    const std::string forearm = JointTable()[JointId::Forearm].name;
    // The bone length and the stature are written directly, not through the panel. The figure is
    // then regenerated, its height and weight are updated, and only after that is the event sent
    // that lets the panel show the result.
    human->starter->EditRecipe().bones[forearm].length = 40;
    human->human->iso->height = 1.747;
    ASSERT_EQ(RegenerateIsoFigure(human->human), S_OK);
    HanPLMServices::UpdatePLMHeightWeight(human);
    human->events->DispatchIsoMorphUpdated();
    Settle();
    // Makes sure that the length survived regenerating; otherwise the later checks on it would
    // mean nothing.
    ASSERT_DOUBLE_EQ(human->human->GetRecipe().bones.at(forearm).length, 40);
    const std::vector<ZYRMathPointf> before = Vertices(*human);
    const std::string height = Text("HeightValSpinBox");
    ASSERT_DOUBLE_EQ(Iso().height, 1.747);

    Type("HeightValSpinBox", "1356");
    EXPECT_EQ(UndoTitle(), "Change height");
    EXPECT_DOUBLE_EQ(human->human->GetRecipe().bones.at(forearm).length, 0) << "the bones take the body's own";
    const std::vector<ZYRMathPointf> typed = Vertices(*human);

    Undo();
    // An undo that worked the stature out from a percentile again would miss 1.747, so the old
    // value itself has to come back.
    EXPECT_DOUBLE_EQ(Iso().height, 1.747);
    EXPECT_DOUBLE_EQ(human->human->GetRecipe().bones.at(forearm).length, 40);
    EXPECT_EQ(LargestShift(Vertices(*human), before), 0) << "the body is back, vertex for vertex";
    EXPECT_EQ(Text("HeightValSpinBox"), height);
    Redo();
    EXPECT_EQ(LargestShift(Vertices(*human), typed), 0);
}

TEST_F(Parametric, UndoOfATypedHeightGivesBackABodyMixedOnThePad) {
    OpenParametricMan(true);
    // 2.2 radians is about 126 degrees, up and to the left of the middle, so the body is not one
    // of the pure shapes. The click lands on 89,89 inside the pad.
    ClickOnPad(0.6f, 2.2f);
    ASSERT_EQ(UndoTitle(), "Change body");
    const std::vector<ZYRMathPointf> before = Vertices(*human);
    Type("HeightValSpinBox", "1356");
    ASSERT_EQ(UndoTitle(), "Change height");
    const std::vector<ZYRMathPointf> typed = Vertices(*human);
    // Takes back only the height; the mix made on the pad is an earlier step and has to stay.
    Undo();
    EXPECT_EQ(LargestShift(Vertices(*human), before), 0) << "the body is back, vertex for vertex";
    Redo();
    EXPECT_EQ(LargestShift(Vertices(*human), typed), 0);
}

TEST_F(Parametric, AnAgeDragChangesTheBodyAsItGoesAndIsOneStep) {
    OpenParametricMan();
    const std::vector<ZYRMathPointf> before = Vertices(*human);
    const std::string title = UndoTitle();
    const Bounds slider = BoundsOf("age_slider");
    // The handle's middle travels between 8 pixels from either end of the slider. With a width of
    // 216, a fraction of 0.5 gives 8 + 100 = 108.
    const auto at = [&](double fraction) {
        return Pixel{slider.x + int(8 + fraction * (slider.width - 16)), slider.y + slider.height / 2};
    };
    const double first = 18, last = 80;
    // The drag has to begin where the handle stands: age 25 is at (25 - 18) / 62, or 0.11 of the
    // way. Age 70 further down is at 52 / 62, or 0.84.
    MoveTo(at((Iso().age - first) / (last - first)), "MainWindow");
    Press();
    MoveTo(at(0.5), "MainWindow");
    const std::vector<ZYRMathPointf> midway = Vertices(*human);
    EXPECT_GT(LargestShift(midway, before), 1) << "the body changes during the drag";
    MoveTo(at((70 - first) / (last - first)), "MainWindow");
    Release();
    // The tolerance of 1.5 years is there because the pointer moves in whole pixels.
    EXPECT_NEAR(Iso().age, 70, 1.5);
    EXPECT_GT(LargestShift(Vertices(*human), midway), 0.1);
    EXPECT_EQ(UndoTitle(), "Change body");
    Undo();
    // A step for each move would leave "Change body" of the same drag on top, or an age between 25
    // and 70.
    EXPECT_EQ(UndoTitle(), title) << "one step for the whole drag";
    EXPECT_DOUBLE_EQ(Iso().age, 25);
    EXPECT_EQ(LargestShift(Vertices(*human), before), 0);
}

TEST_F(Parametric, ATypedWeightMovesTheCursorTowardsStarvedAndShowsAgain) {
    OpenParametricMan();
    const double weight = NumberIn(Text("WeightValSpinBox"));
    // The body must weigh clearly more than 70, so that the typed weight is a loss and pulls
    // towards starved.
    ASSERT_GT(weight, 72);
    Type("WeightValSpinBox", "70");
    EXPECT_EQ(NumberIn(Text("WeightValSpinBox")), 70);
    EXPECT_EQ(HanPLMServices::ComputeWeight(human->human), 70) << "the body weighs what was typed";
    // Minus 150 degrees points left and down from the middle. The typed weight fixes this
    // direction, and the radius is what gets adjusted until the weight fits.
    EXPECT_NEAR(Iso().polar.angle, -5 * std::numbers::pi / 6, 1e-4);
    EXPECT_GT(Iso().polar.radius, 0.02);
    EXPECT_GT(Weight("starved"), 0.02);
    EXPECT_EQ(UndoTitle(), "Change body");
    Screenshot("parametric-70kg");
    Undo();
    EXPECT_EQ(NumberIn(Text("WeightValSpinBox")), weight);
    EXPECT_FLOAT_EQ(Iso().polar.radius, 0);
}

TEST_F(Parametric, TheWomanHasAFemaleSkeletonAndAnotherBody) {
    // Adds a hair mesh to the parameters, so that the change of gender has something to exchange.
    // It appears on the body as body.hair.parted.
    OpenParametricMan(false, [](IsoParams& params) { params.AddMesh("body.hair.M_hair", {-1, 0, 0, 0}); });
    const auto meshes = [&] {
        std::vector<std::string> names;
        for (const auto& mesh : human->human->GetSkinnedMeshes()) names.push_back(mesh->GetMeshName());
        return names;
    };
    EXPECT_THAT(meshes(), testing::Contains("body.hair.parted"));
    const std::vector<ZYRMathPointf> before = Vertices(*human);
    ChooseInCombo("GenderCombo", 1);
    EXPECT_TRUE(human->skeleton->female);
    EXPECT_THAT(meshes(), testing::Contains("body.hair.bun")) << "the woman's counterpart of the added hair";
    EXPECT_THAT(meshes(), testing::Not(testing::Contains("body.hair.parted")));
    EXPECT_THAT(meshes(), testing::Contains("body.clothes.top"));
    // The entry in the parameters is exchanged as well as the mesh on the body. Otherwise the next
    // regeneration would bring the man's hair back.
    EXPECT_EQ(Iso().meshes.front().name, "body.hair.W_hair_bun") << "and so it stays when the body is made again";
    EXPECT_DOUBLE_EQ(Iso().gender, 1);
    // Passes too when the two bodies differ in their number of vertices, since the shift is then
    // infinite.
    EXPECT_GT(LargestShift(Vertices(*human), before), 10);
    EXPECT_LT(NumberIn(Text("HeightValSpinBox")), 1700) << "a woman of the same percentile";
    EXPECT_EQ(UndoTitle(), "Change body");
    Screenshot("parametric-woman");
    Undo();
    EXPECT_FALSE(human->skeleton->female);
    EXPECT_DOUBLE_EQ(Iso().gender, 0);
    EXPECT_THAT(meshes(), testing::Contains("body.hair.parted"));
    EXPECT_EQ(LargestShift(Vertices(*human), before), 0);
}

TEST_F(Parametric, ClosingThePanelInAPadDragKeepsWhatChanged) {
    OpenParametricMan();
    const std::string title = UndoTitle();
    MoveTo(OnPad(0, 0), "MainWindow");
    Press();
    MoveTo(OnPad(0.8F, std::numbers::pi_v<float> / 2), "MainWindow");
    // Closes the panel while the mouse button is still down. The release that follows arrives when
    // the pad is already going away, and the change so far must neither be lost nor miss its undo
    // step.
    PressHeader(kEditionButton);
    Release();
    Advance(0.1);
    EXPECT_FALSE(IsShown("MorphManip"));
    EXPECT_GT(Weight("bodybuilded"), 0.5);
    EXPECT_NE(UndoTitle(), title) << "the drag so far is a step";
}

TEST_F(Parametric, SwatchesColourTheSkinAndTheHairInOneStepEach) {
    OpenParametricMan();
    // The same wait comes before both portraits, so that each is grabbed after the picture has had
    // time to follow the body.
    Advance(0.6);
    const Picture light = Grab("PortraitPic");
    const Rgb dark{105, 74, 56};
    // Some pixels may be near the dark colour already, such as hair or shadow, so the test
    // compares the increase and not the count alone.
    const int before = light.Count(dark, 40);

    Click("skin.color.dark");
    EXPECT_TRUE(IsChecked("skin.color.dark"));
    EXPECT_FALSE(IsChecked("skin.color.light"));
    EXPECT_EQ(UndoTitle(), "Change body");
    Advance(0.6);
    const Picture face = Grab("PortraitPic");
    // The increase has to exceed a twentieth of the picture: 2000 pixels for a portrait of 200 by
    // 200.
    EXPECT_GT(face.Count(dark, 40), before + face.width * face.height / 20) << "the face takes the swatch's colour";
    Screenshot("parametric-dark-skin");

    Click("skin.color.dark");
    EXPECT_TRUE(IsChecked("skin.color.dark")) << "clicked again, it stays chosen";
    // The second click takes the weight down to 0 while the swatch stays checked, so a check mark
    // does not imply a positive weight.
    EXPECT_DOUBLE_EQ(Iso().skinColors.at("skin.color.dark"), 0);
    EXPECT_FALSE(Vertices(*human).empty()) << "and the body still renders";

    // Kept as a copy, because the recipe changes with the next click.
    const FigureColor hair = human->human->GetRecipe().hairColor;
    Click("hair.color.blond");
    EXPECT_TRUE(IsChecked("hair.color.blond"));
    EXPECT_NE(human->human->GetRecipe().hairColor, hair);
    EXPECT_GT(human->human->GetRecipe().hairColor.r, 0.7F) << "sRGB of the linear blond";
    Undo();
    EXPECT_EQ(human->human->GetRecipe().hairColor, hair);
    EXPECT_FALSE(IsChecked("hair.color.blond"));
}

TEST_F(Parametric, FeatureWeightsAreSavedWithADotAndLoadedBlended) {
    setenv("HanGenFeatures", "1", 1);
    // If the system lacks this locale, setlocale changes nothing and the test goes on with the
    // current one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a decimal comma, where the system has it
    OpenParametricMan();
    const Bounds footer = BoundsOf("FooterSection");
    for (const char* box : {"blend_spin", "cheeks_spin"}) {
        const Bounds bounds = BoundsOf(box);
        EXPECT_LE(bounds.x + bounds.width, footer.x + footer.width) << box << ": the panel must not scroll sideways";
    }
    const std::vector<ZYRMathPointf> plain = Vertices(*human);
    DragSlider("nose_slider", 0.8);
    // The slider's own steps and whole pixels keep the value from being exactly 0.8; the exact
    // value is read below for the comparison with the file.
    EXPECT_NEAR(Iso().features.at("nose"), 0.8, 0.011);
    EXPECT_GT(LargestShift(Vertices(*human), plain), 0.5) << "the nose changes";
    EXPECT_EQ(UndoTitle(), "Change body");
    const double nose = Iso().features.at("nose");

    const std::string file = TemporaryPath("features");
    Click("Save");
    ASSERT_TRUE(IsFileDialogShown());
    // The name is given without an ending, and the save adds .txt to it.
    ChooseFile(file);
    const std::optional<std::string> saved = ReadEntireFile(file + ".txt");
    ASSERT_TRUE(saved);
    char expected[64];
    // The expected text is put together from whole numbers, because %f would write a comma under
    // the German locale. A weight of 0.8 becomes "nose 0.800000".
    std::snprintf(expected, sizeof expected, "nose %d.%06d\n", int(nose), int(std::lround((nose - int(nose)) * 1e6)));
    EXPECT_EQ(*saved, expected);

    Click("Reset");
    EXPECT_TRUE(Iso().features.empty());
    EXPECT_LT(LargestShift(Vertices(*human), plain), 1e-3);
    // The blend factor is set before loading and multiplies the weights read: 0.8 comes in as 0.4.
    DragSlider("blend_slider", 0.5);
    Click("Load");
    ChooseFile(file + ".txt");
    EXPECT_NEAR(Iso().features.at("nose"), 0.5 * nose, 0.011) << "the loaded weights, blended";

    const std::map<std::string, double> loaded = Iso().features;
    Click("Load");
    ASSERT_TRUE(IsFileDialogShown());
    CancelFileDialog();
    EXPECT_EQ(Iso().features, loaded);
    // The first Undo takes back the cancelled load and shows no difference. The second takes back
    // the real one and leaves the empty features from the reset. Two Redos then restore both.
    Undo();
    EXPECT_EQ(Iso().features, loaded) << "the cancelled load is a step of its own, which changes nothing";
    Undo();
    EXPECT_TRUE(Iso().features.empty()) << "then the load is taken back";
    Redo();
    Redo();

    const std::map<std::string, double> before = Iso().features;
    const std::string huge = TemporaryPath("huge.txt");
    // Two mebibytes of text that is no feature list. Loading it is expected to raise a popup and
    // to leave the weights alone.
    ASSERT_TRUE(WriteEntireFile(huge, std::string(2 << 20, 'x')));
    ExpectPopup();
    Click("Load");
    ChooseFile(huge);
    EXPECT_EQ(Iso().features, before) << "a file too large to read changes nothing";
    // The locale belongs to the whole process, so it is set back; otherwise reading and printing
    // numbers in later tests could use a comma.
    std::setlocale(LC_ALL, "C");
}

TEST_F(Parametric, AnotherClothesSetReplacesTheMeshesInOneStep) {
    // Both variables are set before the panel opens, and the test then clicks the swatches of
    // these two sets.
    setenv("HanGenHumanNaked", "1", 1);
    setenv("HanGenHumanWorker", "1", 1);
    OpenParametricMan();
    const auto meshNames = [&] {
        std::vector<std::string> names;
        for (const auto& mesh : human->human->GetSkinnedMeshes()) names.push_back(mesh->GetMeshName());
        return names;
    };
    const std::vector<std::string> dressed = meshNames();
    // Without clothes at the start, the check that none are left after the click would prove
    // nothing.
    ASSERT_TRUE(
        std::ranges::any_of(dressed, [](const std::string& name) { return name.starts_with("body.clothes."); }));
    EXPECT_TRUE(IsChecked("clothsets.Casual"));

    Click("clothsets.naked");
    EXPECT_TRUE(IsChecked("clothsets.naked"));
    EXPECT_FALSE(IsChecked("clothsets.Casual"));
    EXPECT_TRUE(
        std::ranges::none_of(meshNames(), [](const std::string& name) { return name.starts_with("body.clothes."); }));
    EXPECT_EQ(UndoTitle(), "Change body");
    Screenshot("parametric-naked");
    Undo();
    EXPECT_EQ(meshNames(), dressed);
    EXPECT_TRUE(IsChecked("clothsets.Casual"));

    // Gives the style of the first brick of a set, or an empty string when the recipe has none.
    const auto style = [&](std::string_view set) {
        for (const FigureBrick& brick : human->human->GetRecipe().bricks)
            if (brick.set == set) return brick.style;
        return std::string();
    };
    const std::vector<ZYRMathPointf> casual = Vertices(*human);
    Click("clothsets.FactoryWorker");
    EXPECT_TRUE(IsChecked("clothsets.FactoryWorker"));
    EXPECT_EQ(style("Top"), "workjacket");
    EXPECT_EQ(style("Shoes"), "boots");
    EXPECT_THAT(meshNames(), testing::Contains("body.clothes.top"));
    // LargestShift returns infinity when the vertex counts differ, which is what other clothes
    // lead to.
    EXPECT_TRUE(std::isinf(LargestShift(Vertices(*human), casual))) << "other clothes, of other vertices";
    EXPECT_EQ(UndoTitle(), "Change body");
    Screenshot("parametric-worker");
}

TEST_F(Parametric, TheSpinBoxesShowTheUnitsOfTheSettings) {
    OpenParametricMan();
    const double millimetres = NumberIn(Text("HeightValSpinBox"));
    PressHeader("Settings");
    // The combos are set by index: 3 shows lengths in inches and 1 shows weights in pounds, as the
    // endings below confirm.
    ChooseInCombo("LENGTHCombo", 3);
    ChooseInCombo("MASSCombo", 1);
    Click("OkButton");
    EXPECT_THAT(Text("HeightValSpinBox"), testing::EndsWith(" in"));
    EXPECT_THAT(Text("HeightValSpinBox"), testing::MatchesRegex("[0-9]+\\.[0-9] in")) << "one decimal for inches";
    // One decimal of an inch is 2.54 mm, so the converted height can differ by up to about that
    // much.
    EXPECT_NEAR(NumberIn(Text("HeightValSpinBox")) * 25.4, millimetres, 2.6);
    EXPECT_THAT(Text("WeightValSpinBox"), testing::MatchesRegex("[0-9]+ lb"));

    // 74.8 * 25.4 is 1899.92. The typed number is taken in the displayed unit and converted before
    // the body grows.
    Type("HeightValSpinBox", "74.8");  // 1900 mm
    EXPECT_NEAR(human->skeleton->ComputeHeight() * 1000, 1900, 19);
    EXPECT_NEAR(NumberIn(Text("HeightValSpinBox")), 74.8, 0.1);
}

}  // namespace

TEST_F(Parametric, LengthsScaleTheBonesOfTheirGroupsAndLengthChangedSetsThemBack) {
    OpenParametricMan();
    ZYRHumanIsoHumanSectionCtl* section = Section();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->get_proportion_infos("Fingers").size(), 10U) << "five fingers and their mirrors";
    // The 2 fits the square roots below: a factor of 4 for the arms gives the hand a scale of 2,
    // and 2.25 gives 1.5.
    EXPECT_EQ(section->get_proportion_infos("Arms").front().second, 2);

    auto& table = human->human->boneScales;
    // A leftover scale on a bone outside the arms, to see that ScaleLengths sets it back to 1.
    table["J_Neck"].scale = 3;
    section->ScaleLengths({{"Arms", 4}});
    EXPECT_DOUBLE_EQ(table.at("L_Hand").scale, 2);
    EXPECT_DOUBLE_EQ(table.at("R_Hand").scale, 2);
    EXPECT_DOUBLE_EQ(table.at("J_Neck").scale, 1) << "every other entry is set back";
    // The same group given twice multiplies: the roots of 4 and 9 give 2 * 3 = 6. The scale of 2
    // from the call before does not add to it, or the result would be 12.
    section->ScaleLengths({{"Arms", 4}, {"Arms", 9}});
    EXPECT_DOUBLE_EQ(table.at("L_Hand").scale, 6) << "both factors";

    const double forearm = Joint(JointId::Hand).GetJointLength();
    const std::vector<ZYRMathPointf> before = Vertices(*human);
    section->ScaleLengths({{"Arms", 2.25}});
    // ScaleLengths fills the table, and this call carries the scales over to the skeleton and the
    // skin.
    ASSERT_EQ(HanBoneScaling::ApplyBoneScaling(human), S_OK);
    EXPECT_NEAR(Joint(JointId::Hand).GetJointLength(), 1.5 * forearm, 1e-6);
    EXPECT_NEAR(Joint(JointId::Right(JointId::Hand)).GetJointLength(), 1.5 * forearm, 1e-6);
    // The forearm grows by half its length, so the hands should move by about 0.5 of it; 0.4
    // leaves some room.
    EXPECT_GT(LargestShift(Vertices(*human), before), 0.4 * forearm) << "the hands' skin goes with them";

    // No length slider is laid out: a change gives every bone its own length again.
    section->LengthChanged(*section->GetWeightSliders().front());
    EXPECT_DOUBLE_EQ(table.at("L_Hand").scale, 1);
    EXPECT_NEAR(Joint(JointId::Hand).GetJointLength(), forearm, 1e-6);
    EXPECT_LT(LargestShift(Vertices(*human), before), 1e-3);
}

TEST_F(Parametric, APercentileBodyKeepsItsMassThroughAnEdit) {
    // The extra weight is put into the parameters before the figure exists, as the panel's pad is
    // not used to set it.
    OpenParametricMan(false, [](IsoParams& params) { params.weights["95th"] = 1; });
    const double heavy = NumberIn(Text("WeightValSpinBox"));
    // The 95 here is a weight in the box's unit, not the percentile.
    EXPECT_GT(heavy, 95) << "the survey's 95th percentile man";
    DragSlider("age_slider", 0.6);
    EXPECT_GT(Iso().age, 30);
    // An edit that derived the mass from the body type alone would drop the extra weight of this
    // man.
    EXPECT_NEAR(NumberIn(Text("WeightValSpinBox")), heavy, 1) << "the edit keeps his mass";
    Undo();
    EXPECT_DOUBLE_EQ(NumberIn(Text("WeightValSpinBox")), heavy);
}

TEST_F(Parametric, TheSkinColourSlidersMixTheSwatchesColours) {
    setenv("HanGenAdvancedSkinColor", "1", 1);
    OpenParametricMan();
    // The colours are copied at each stage, so that later stages and the undos can be compared
    // with them.
    const FigureColor light = human->human->GetRecipe().skin.color;
    DragSlider("skin.color.dark_slider", 1);
    EXPECT_NEAR(Iso().skinColors.at("skin.color.dark"), 1, 1e-9);
    EXPECT_TRUE(IsChecked("skin.color.dark"));
    const FigureColor dark = human->human->GetRecipe().skin.color;
    EXPECT_LT(dark.r, light.r - 0.3F);
    EXPECT_EQ(UndoTitle(), "Change body");

    // Both sliders now stand at 1, and the mix divides by their sum, so each colour counts half.
    // With a red of 0.41 for dark, the result would be (0.41 + 0.89) / 2 = 0.65.
    DragSlider("skin.color.light_slider", 1);
    const FigureColor mixed = human->human->GetRecipe().skin.color;
    EXPECT_NEAR(mixed.r, (dark.r + 0.89F) / 2, 0.01) << "half of each";
    EXPECT_TRUE(IsChecked("skin.color.light")) << "the first swatch of the mix";
    EXPECT_FALSE(IsChecked("skin.color.dark"));
    Screenshot("parametric-skin-mix");

    // Unlike a slider, a swatch clears the other weights, which leaves one entry in the map.
    Click("skin.color.medium");
    EXPECT_DOUBLE_EQ(Iso().skinColors.at("skin.color.medium"), 1);
    EXPECT_EQ(Iso().skinColors.size(), 1U) << "a swatch takes the whole skin";
    EXPECT_DOUBLE_EQ(NumberIn(Text("skin.color.light_spin")), 0) << "and the sliders follow";
    // The first Undo brings back the mix and the second the dark skin alone, so each slider drag
    // and the swatch are separate steps.
    Undo();
    EXPECT_EQ(human->human->GetRecipe().skin.color, mixed);
    Undo();
    EXPECT_EQ(human->human->GetRecipe().skin.color, dark);
}

TEST_F(Parametric, MasksFadeTheLayersOverTheSkinInOneStepEach) {
    OpenParametricMan();
    ZYRHumanIsoHumanSectionCtl* section = Section();
    ASSERT_TRUE(section);
    // Both lambdas read the figure anew at each call, so they follow edits and undos. `before`
    // keeps the first texture for comparing its pixels.
    const auto strength = [&](SkinSlot slot) { return human->human->GetRecipe().skin.Strength(slot); };
    const auto skin = [&] { return human->human->GetSkinnedMesh(0)->GetFigureMesh().material.texture; };
    const auto before = skin();
    EXPECT_EQ(strength(SkinSlot::Eyebrows), 1);

    // No mask slider is laid out: one of the pad's sliders stands in for one, under a mask's name. The section sets
    // it to the weight of that name after each change, so it is given its value before each.
    HanVidSlider& slider = *section->GetWeightSliders().front();
    // The slider's own name is remembered, because the section finds the weight by name; it is put
    // back before the undos.
    const ZYRString name = slider.GetName();
    // Set silently, so that the slider's own handler does not edit the body type in between.
    slider.SetValue(0.25, false);
    slider.SetName("Eyebrows");
    section->MaskFactorChanged(slider);
    EXPECT_DOUBLE_EQ(Iso().masks.at("Eyebrows"), 0.25);
    EXPECT_DOUBLE_EQ(strength(SkinSlot::Eyebrows), 0.25);
    EXPECT_NE(skin()->pixels, before->pixels) << "the eyebrows fade";
    EXPECT_EQ(UndoTitle(), "Change body");

    // A name with a slash shares one weight between two masks: 0.25 goes to the second, Mouth, and
    // the remaining 0.75 to the first, Eyebrows. This replaces the 0.25 that Eyebrows had before.
    slider.SetName("Eyebrows/Mouth");
    slider.SetValue(0.25, false);
    section->MaskWeightChanged(slider);
    EXPECT_DOUBLE_EQ(strength(SkinSlot::Eyebrows), 0.75);
    EXPECT_DOUBLE_EQ(strength(SkinSlot::Mouth), 0.25);
    slider.SetName("Wings");
    section->MaskFactorChanged(slider);
    EXPECT_FALSE(Iso().masks.contains("Wings")) << "an unknown mask is passed over";
    slider.SetName(name);

    // One Undo for each of the three calls above, the one with the unknown mask included.
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(strength(SkinSlot::Eyebrows), 1);
    EXPECT_EQ(skin()->pixels, before->pixels);
}
