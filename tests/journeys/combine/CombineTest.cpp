/*
 * Opens the body-part and prop catalogues of the editing panel by simulated clicks, then checks
 * the outcome from three sides: the human's recipe, its skinned vertices and the pixels on screen.
 * The fixture reads whichever human its driver currently points to, so a test that adds a second
 * one must keep hold of the first. Most journeys share one order: open the panel, open a part's
 * catalogue, choose a style, then walk the undo stack and compare with values copied before the
 * choice. Comparisons of vertices and of whole looks are exact, without tolerance. The last two
 * tests call helper functions directly and need no window.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "appearance/ZYRVivoHEPropsNavigator.h"
#include "human/plm/Combiner.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"
#include "scene/ZYRPixelImage.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using ::testing::HasSubstr;

// kFrameBlue equals 31, 122, 224, the blue that several tests below declare again under local
// names. Where it is compared through At the match must be exact, so a frame drawn one unit off
// fails.
constexpr Rgb kCheckGreen{0x2e, 0x9d, 0x5b}, kForbiddenRed{0xc8, 0x40, 0x2f}, kFrameBlue{0x1f, 0x7a, 0xe0};

/// What a human shows: each mesh's name, skinned vertices and colour, and the pixels of each texture slot.
struct Look {
    // Kept in the order in which the human lists its meshes, so a mere change of order counts as a
    // difference.
    std::vector<std::string> meshes;
    // One flat run for all meshes: three floats for each vertex of a mesh, then the colour
    // components of its materials, then the next mesh.
    std::vector<float> skins;
    // One entry for each slot, whether or not it holds an image, so an index means the same slot
    // in two looks with the same meshes and materials.
    std::vector<std::string> textures;
    // The defaulted comparison uses plain float equality, so a rebuilt mesh has to give back
    // identical numbers, not merely close ones.
    friend bool operator==(const Look&, const Look&) = default;
};

// Copies everything out of the human, so a look taken before an edit stays valid after its meshes
// and images are replaced.
Look LookOf(const HumanData& data) {
    Look look;
    for (const auto& mesh : data.human->GetSkinnedMeshes()) {
        look.meshes.push_back(mesh->GetMeshName());
        for (const ZYRMathPointf& vertex : mesh->GetSkinnedPositions())
            look.skins.insert(look.skins.end(), {vertex.x, vertex.y, vertex.z});
        for (const ZYRRTHumanMaterial& material : mesh->materials) {
            look.skins.insert(look.skins.end(), material.color.begin(), material.color.end());
            for (const HanTexture& texture : material.textures) {
                std::string described = texture.path;
                if (const ZYRPixelImage* image = texture.image) {
                    const std::span<const std::uint8_t> pixels = image->GetPixels();
                    // The size is part of the text because equal bytes can belong to different
                    // shapes: 2x8 and 4x4 hold the same number of pixels. Building the string from
                    // a range keeps zero bytes, which a C string would cut at.
                    described += " " + std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight()) +
                                 " " + std::string(pixels.begin(), pixels.end());
                }
                look.textures.push_back(std::move(described));
            }
        }
    }
    return look;
}

/// Which meshes differ, for a failure's message: the whole looks are too long to print.
std::string Differences(const Look& expected, const Look& actual) {
    // With other meshes the slot numbers no longer correspond, so listing them would mislead.
    if (expected.meshes != actual.meshes) return "other meshes";
    std::string text;
    if (expected.skins != actual.skins) text += "other vertices or colours; ";
    // Slots are numbered through all meshes and materials in turn: if the first mesh has one
    // material with two slots, slot 2 is the first of the second mesh.
    for (std::size_t i = 0; i < expected.textures.size() && i < actual.textures.size(); ++i)
        if (expected.textures[i] != actual.textures[i]) text += "texture slot " + std::to_string(i) + " differs; ";
    return text.empty() ? "the same" : text;
}

// The readers below look the human up at each call, because a change of brick rebuilds its meshes
// and an older pointer to one may dangle.
class Combine : public PosingDriver<Journey> {
protected:
    void OpenCombine() {
        OpenPosture();
        Click("CombineSectionBtn");
        Settle();
    }

    // An empty string means that the set has no brick in the recipe: after the cap is chosen
    // Worn("Hat") gives "cap", and after the remover it gives "".
    std::string Worn(const std::string& set) const {
        const auto& bricks = human->human->GetRecipe().bricks;
        const auto found = std::ranges::find(bricks, set, &FigureBrick::set);
        return found == bricks.end() ? "" : found->style;
    }

    /// The groups of part overlays under the human's representation.
    int PickerGroups() const {
        // Only direct children are looked at, and each one that casts to a bag adds 1. The count
        // therefore shows overlays that a rebuild left behind or added twice.
        int groups = 0;
        for (const Ref<ZYR3DRep>& child : human->human->GetRep()->GetChildren())
            groups += bool(Cast<ZYR3DBagRep>(child.Get()));
        return groups;
    }

    /// Picks the mesh in the tree and imports a plain red picture onto it.
    void ImportRedTexture(const std::string& node) {
        const Ref<ZYRPixelImage> red = ZYRPixelImage::Create(64, 64, ZYRPixelImage::Format::RGB);
        red->Fill({220, 20, 20});
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // afterwards that the texture has really arrived.
        ASSERT_TRUE(SUCCEEDED(red->WriteToFile("PNG", TemporaryPath("red.png"))));
        // The mesh is picked before the command starts, since the command is given no other
        // target, and the file must already be on disk when it is chosen.
        ClickInTree(node);
        PressHeader("ZYRHumanImportTextureCmdHdr");
        ChooseFile(TemporaryPath("red.png"));
    }

    // Looks at the first material only, which must exist. A mesh that is not found reads as not
    // imported.
    bool Imported(const std::string& mesh) const {
        const ZYRRTHuman& rt = *human->human;
        const ZYRRTHumanSkinnedMesh* found = rt.GetSkinnedMesh(rt.GetSkinnedMeshIndexFromName(mesh));
        return found && found->materials.front().diffuse().imported;
    }

    // Returns the image's address rather than its content, so two humans can be tested for sharing
    // one picture, not just for having equal ones.
    static const ZYRPixelImage* SkinPicture(const HumanData& data) {
        return data.human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image;
    }

    // Returns a copy, which can still be compared once the mesh has been rebuilt.
    std::vector<ZYRMathPointf> Vertices(const std::string& mesh) const {
        const ZYRRTHuman& rt = *human->human;
        const ZYRRTHumanSkinnedMesh* found = rt.GetSkinnedMesh(rt.GetSkinnedMeshIndexFromName(mesh));
        // A missing mesh gives an empty list. A test that checks every vertex must first rule that
        // out, as such a check passes on an empty list.
        if (!found) return {};
        const auto positions = found->GetSkinnedPositions();
        return {positions.begin(), positions.end()};
    }
};

TEST_F(Combine, TheNavigatorShowsABodyWithAButtonForEachPart) {
    OpenCombine();
    Screenshot("combine-navigator");
    EXPECT_TRUE(IsShown("BackgroundPicture"));
    for (const char* part : {"Hair", "Top", "LeftGloves", "RightGloves", "Bottom", "Shoes", "PropsButton"})
        EXPECT_TRUE(IsShown(part)) << part;
    EXPECT_EQ(Text("Top"), "Top");
    EXPECT_EQ(Text("PropsButton"), "Props");
    EXPECT_EQ(Text("RightGloves"), "R. glove") << "each hand's button says which it is";
    EXPECT_EQ(Text("LeftGloves"), "L. glove");

    // The two blues lie 11, 32 and 54 apart in red, green and blue, so the tolerance of 12 used
    // below cannot take one for the other.
    constexpr Rgb kText{31, 122, 224}, kMouseOver{20, 90, 170};
    Hover("NavigatorArea/Top");
    EXPECT_GT(Grab("NavigatorArea/Top").Count(kMouseOver, 12), 10) << "the hovered button darkens";
    EXPECT_EQ(Grab("NavigatorArea/Top").Count(kText, 12), 0);
    EXPECT_EQ(Grab("NavigatorArea/Bottom").Count(kMouseOver, 12), 0);
    // Moving to another button is what ends the first hover, so this one step checks both the
    // button left and the button entered.
    Hover("NavigatorArea/Bottom");
    EXPECT_GT(Grab("NavigatorArea/Top").Count(kText, 12), 10) << "and comes back when left";
    EXPECT_GT(Grab("NavigatorArea/Bottom").Count(kMouseOver, 12), 10);
}

TEST_F(Combine, ThePropsButtonKeepsItsLabelAndShowsWhileThePropsAreOpen) {
    constexpr Rgb kActivated{31, 122, 224}, kLabel{40, 46, 56};
    OpenCombine();
    const Picture closed = Grab("PropsButton");
    EXPECT_EQ(Text("PropsButton"), "Props");
    EXPECT_GT(closed.Count(kLabel, 40), 30) << "its label and image are drawn";
    // A handful of matching pixels is let through, and the open state must show more than 25, so
    // the two states cannot overlap.
    EXPECT_LT(closed.Count(kActivated, 30), 5);

    Click("PropsButton");
    ASSERT_TRUE(IsShown("PropsNavigator/Hat"));
    const Picture open = Grab("PropsButton");
    Screenshot("combine-props-open");
    EXPECT_GT(open.Count(kActivated, 30), 25) << "the activated image";
    EXPECT_GT(open.Count(kLabel, 40), 20) << "the label stays";

    CloseWindow("PropsNavigator/Hat");
    EXPECT_LT(Grab("PropsButton").Count(kActivated, 30), 5) << "closing its window gives back the plain image";
    // The first click opens the window again and the second closes it by the button, the other way
    // out beside the window's own closing above.
    Click("PropsButton");
    Click("PropsButton");
    EXPECT_FALSE(IsShown("PropsNavigator/Hat"));
    EXPECT_LT(Grab("PropsButton").Count(kActivated, 30), 5);
}

TEST_F(Combine, ABrickChosenInItsCatalogueIsWornAndUndoneExactly) {
    OpenCombine();
    // The elbow is bent before anything is recorded, so the comparisons below also prove that a
    // rebuild keeps a pose other than the default one.
    Joint(JointId::Forearm).SetFAPAngles(ToRadians(40), 0, 0, true);
    human->human->UpdateSkinningVisu();
    const std::vector<ZYRMathPointf> polo = Vertices("Top");
    const ZYRMathPoint hand = PositionOf(JointId::Hand);
    ASSERT_EQ(Worn("Top"), "polo");
    const int groups = PickerGroups();
    EXPECT_EQ(groups, int(human->human->GetSkinnedMeshes().size()) - 1) << "one for each mesh but the eyes";

    Click("Top");
    Screenshot("combine-catalogue");
    ASSERT_TRUE(IsShown("Top/shirt"));
    EXPECT_EQ(BoundsOf("Top/shirt").width > 0, true);
    // Finds the mesh anew at each call and hands back a raw pointer. A counted reference kept here
    // would hold the old representation alive and defeat the check that it has gone.
    const auto topRep = [&] {
        ZYRRTHuman& rt = *human->human;
        return rt.GetSkinnedMesh(rt.GetSkinnedMeshIndexFromName("Top"))->visurep.Get();
    };
    // Held weakly so that the test can watch the representation end without prolonging its life.
    const WeakRef<ZYR3DRep> poloRep = topRep();
    Click("Top/shirt");
    EXPECT_EQ(Worn("Top"), "shirt");
    EXPECT_NE(Vertices("Top"), polo);
    EXPECT_NE(topRep(), poloRep.Get()) << "the shirt has a representation of its own";
    EXPECT_FALSE(poloRep) << "and the polo's has gone";
    EXPECT_EQ(Distance(PositionOf(JointId::Hand), hand), 0) << "the pose stays";
    EXPECT_EQ(UndoTitle(), "Change body part");
    EXPECT_EQ(PickerGroups(), groups);
    // Taken before the pointer moves onto the chest, so the difference counted next comes from the
    // highlight and not from the change of top.
    const Picture shirt = Grab();
    MoveTo(Project(MiddleOfBone(JointId::Spine2)));
    EXPECT_GT(Grab().Differences(shirt), 200) << "hovering lights the new top";
    Screenshot("combine-shirt");

    Undo();
    EXPECT_EQ(Worn("Top"), "polo");
    EXPECT_EQ(Vertices("Top"), polo);
    EXPECT_EQ(PickerGroups(), groups) << "the pickers follow the rebuild without doubling";
    Redo();
    EXPECT_EQ(Worn("Top"), "shirt");
}

TEST_F(Combine, HoveringAPartLightsItAloneAndAClickOpensItsCatalogue) {
    OpenCombine();
    const Pixel forearm = Project(MiddleOfBone(JointId::Forearm));
    const Pixel otherForearm = Project(MiddleOfBone(JointId::Right(JointId::Forearm)));
    const Picture before = Grab();

    MoveTo(forearm);
    const Picture lit = Grab();
    Screenshot("combine-hover");
    // Adds up the change of the three channels: from 100, 100, 100 to 120, 115, 110 gives 45,
    // which passes the limit of 40 although no single channel moved that far.
    const auto change = [](Rgb a, Rgb b) {
        return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
    };
    EXPECT_GT(change(lit.At(forearm), before.At(forearm)), 40);
    EXPECT_EQ(lit.At(otherForearm), before.At(otherForearm));
    EXPECT_GT(lit.Differences(before), 200);

    // The point lies 900 out on the negative y side, clear of the body, so leaving it must restore
    // the picture to the last pixel.
    MoveTo(Project(ZYRMathPoint(0, -900, 0)));
    EXPECT_EQ(Grab().Differences(before), 0);

    ClickAt(forearm);
    EXPECT_TRUE(IsShown("Top/shirt"));
    ClickAt(forearm);
    EXPECT_FALSE(IsShown("Top/shirt")) << "a second click closes it";
}

TEST_F(Combine, TheFramedTopOpensItsColoursAndRedIsOneStep) {
    OpenCombine();
    const Pixel chest = Project(MiddleOfBone(JointId::Spine2));
    const Rgb blue = Grab().At(chest);
    // Copied, since the recipe changes below. It relies on the top being the second brick of the
    // starting recipe; the last check finds the brick by its set instead, so it does not depend on
    // the order after the undo.
    const FigureColor former = human->human->GetRecipe().bricks[1].color;
    Click("NavigatorArea/Top");
    const Picture framed = Grab("Top/polo");
    // Samples one pixel in from each side at half height: for a width of 100 these are x = 1 and x
    // = 98. A frame cut off on either side would fail.
    for (const int x : {1, framed.width - 2})
        EXPECT_EQ(framed.At({x, framed.height / 2}), kFrameBlue) << "the frame of the worn top shows whole, at " << x;
    Click("Top/polo");
    ASSERT_TRUE(IsShown("Red")) << "the framed top opens its colours";
    Screenshot("combine-colours");
    for (const char* colour : {"Navy", "Green", "Grey"}) EXPECT_TRUE(IsShown(colour)) << colour;
    ASSERT_TRUE(IsShown("Worn")) << "the colour that he wears is offered too";
    const Picture worn = Grab("Worn");
    EXPECT_EQ(worn.At({1, worn.height / 2}), kFrameBlue) << "and framed";
    EXPECT_GT(worn.Count({59, 120, 189}, 45), 200) << "painted in that colour";
    const Picture navy = Grab("Navy");
    EXPECT_NE(navy.At({1, navy.height / 2}), kFrameBlue);

    Click("Red");
    const Rgb red = Grab().At(chest);
    // The channels are compared with each other, with a margin of 40, because lighting shifts the
    // absolute values on the body: red 150 against blue 100 passes.
    EXPECT_GT(red.red, red.blue + 40);
    EXPECT_GT(blue.blue, blue.red + 40);
    EXPECT_EQ(Worn("Top"), "polo");
    EXPECT_EQ(UndoTitle(), "Change colour");
    // The colours stay open after a choice, so they are closed before the next step.
    PressKey("Esc");
    EXPECT_FALSE(IsShown("Red"));
    Undo();
    EXPECT_EQ(Grab().At(chest), blue);
    const auto& bricks = human->human->GetRecipe().bricks;
    EXPECT_EQ(std::ranges::find(bricks, "Top", &FigureBrick::set)->color, former);
}

TEST_F(Combine, APartsButtonPressedAgainClosesItsCatalogue) {
    OpenCombine();
    Click("Top");
    ASSERT_TRUE(IsShown("Top/shirt"));
    // The open catalogue is also addressed as "Top", so the button is named here with the area
    // that holds it.
    Click("NavigatorArea/Top");
    EXPECT_FALSE(IsShown("Top/shirt"));

    Click("NavigatorArea/Top");
    Click("NavigatorArea/Bottom");
    EXPECT_TRUE(IsShown("Bottom/jeans"));
    EXPECT_FALSE(IsShown("Top/shirt")) << "one part's catalogue at a time";
}

TEST_F(Combine, ADockedCatalogueStaysWhileOthersComeAndGo) {
    OpenCombine();
    Click("NavigatorArea/Top");
    // Measured while the catalogue still floats. Docking must carry it more than 400 to the right:
    // from x = 300 it has to end beyond 700.
    const Bounds floating = BoundsOf("Top/shirt");
    Click("Top/DockButton");
    ASSERT_TRUE(IsShown("Top/shirt"));
    EXPECT_GT(BoundsOf("Top/shirt").x, floating.x + 400) << "docked beside the view";

    Click("NavigatorArea/Bottom");
    EXPECT_TRUE(IsShown("Bottom/jeans"));
    EXPECT_TRUE(IsShown("Top/shirt")) << "the docked catalogue stays";
    Click("PropsButton");
    EXPECT_TRUE(IsShown("PropsNavigator/Hat"));
    EXPECT_FALSE(IsShown("Bottom/jeans")) << "the props take the place of the floating catalogue";
    EXPECT_TRUE(IsShown("Top/shirt"));
    Click("PropsNavigator/Hat");
    Click("Hat/DockButton");
    Click("NavigatorArea/Shoes");
    EXPECT_TRUE(IsShown("Shoes/boots"));
    EXPECT_TRUE(IsShown("PropsNavigator/Hat")) << "the props stay beside a docked catalogue of theirs";
    EXPECT_TRUE(IsShown("Hat/cap"));
    Screenshot("combine-docked");
    // Closing the props takes their docked hat catalogue along, while the docked top catalogue,
    // which is no prop's, must still answer the click that follows.
    Click("PropsButton");
    EXPECT_FALSE(IsShown("Hat/cap"));
    Click("Top/shirt");
    EXPECT_EQ(Worn("Top"), "shirt");

    Click("NavigatorArea/Top");
    EXPECT_FALSE(IsShown("Top/shirt")) << "its button still closes it";
}

TEST_F(Combine, WithSymmetryTheRightGloveFollowsTheLeftAndWithoutItGoesItsOwnWay) {
    constexpr Rgb kButtonBlue{31, 122, 224}, kNoColor{160, 160, 160};
    OpenCombine();
    ASSERT_TRUE(IsChecked("SymmetryBtn"));
    // Projected once for the whole test, which holds because nothing here docks a window or moves
    // the human.
    const Pixel rightHand = Project(MiddleOfBone(JointId::Right(JointId::Hand)));
    EXPECT_EQ(Grab("NavigatorArea/RightGloves").Count(kButtonBlue, 40), 0) << "grey";
    EXPECT_GT(Grab("NavigatorArea/RightGloves").Count(kNoColor, 30), 10);
    EXPECT_GT(Grab("NavigatorArea/LeftGloves").Count(kButtonBlue, 40), 10);
    Screenshot("combine-symmetric-gloves");

    Click("NavigatorArea/RightGloves");
    EXPECT_FALSE(IsShown("RightGloves/gloves"));
    EXPECT_FALSE(IsShown("LeftGloves/gloves")) << "the grey button does nothing";
    // With symmetry on, the right hand in the view leads to the left catalogue, unlike the right
    // button, which does nothing. Both ways in have to be checked.
    ClickAt(rightHand);
    ASSERT_TRUE(IsShown("LeftGloves/gauntlets")) << "the right hand opens the left hand's catalogue";
    EXPECT_FALSE(IsShown("RightGloves/gauntlets"));
    Click("LeftGloves/gauntlets");
    EXPECT_EQ(Worn("LeftGloves"), "gauntlets");
    EXPECT_EQ(Worn("RightGloves"), "gauntlets") << "the glove goes on both hands";
    const std::vector<ZYRMathPointf> rightGlove = Vertices("RightGloves");
    // all_of is true for an empty range, so without this the check on the side of the hand would
    // pass with no glove at all.
    ASSERT_FALSE(rightGlove.empty());
    // The sign of y tells the hands apart: the right glove lies wholly below zero and the left one
    // wholly above.
    EXPECT_TRUE(std::ranges::all_of(rightGlove, [](const ZYRMathPointf& p) { return p.y < 0; })) << "on its own hand";
    EXPECT_TRUE(std::ranges::all_of(Vertices("LeftGloves"), [](const ZYRMathPointf& p) { return p.y > 0; }));
    Undo();
    EXPECT_EQ(Worn("LeftGloves"), "");
    EXPECT_EQ(Worn("RightGloves"), "") << "one step for both hands";

    Click("SymmetryBtn");
    EXPECT_GT(Grab("NavigatorArea/RightGloves").Count(kButtonBlue, 40), 10);
    Click("NavigatorArea/RightGloves");
    ASSERT_TRUE(IsShown("RightGloves/mitts")) << "its own catalogue";
    EXPECT_FALSE(IsShown("LeftGloves/mitts"));
    Click("RightGloves/mitts");
    EXPECT_EQ(Worn("RightGloves"), "mitts");
    EXPECT_EQ(Worn("LeftGloves"), "") << "that hand only";
    Click("RightGloves/mitts");
    ClickAt(rightHand);
    EXPECT_TRUE(IsShown("RightGloves/mitts")) << "the right hand opens its own catalogue";
}

TEST_F(Combine, ASealedSuitCoversTheGlovesUntilAPlainTopComesBack) {
    constexpr Rgb kButtonBlue{31, 122, 224};
    const auto lit = [&](const char* button) { return Grab(button).Count(kButtonBlue, 40) > 10; };
    OpenCombine();
    // Symmetry is turned off so that both glove buttons start out blue. Otherwise the right one
    // would be grey already and could not show that the suit covers it.
    Click("SymmetryBtn");
    // Projected when clicked: a docked catalogue narrows the view.
    const auto leftHand = [&] { return Project(Lerp(PositionOf(JointId::Hand), PositionOf(JointId::Middle1), 0.6)); };
    Click("NavigatorArea/LeftGloves");
    Click("LeftGloves/DockButton");
    ASSERT_TRUE(IsShown("LeftGloves/gloves"));
    EXPECT_TRUE(lit("NavigatorArea/LeftGloves") && lit("NavigatorArea/RightGloves"));

    Click("NavigatorArea/Top");
    Click("Top/hazmat");
    EXPECT_EQ(Worn("Top"), "hazmat");
    EXPECT_FALSE(IsShown("LeftGloves/gloves")) << "the covered part's catalogue closes, docked as it is";
    EXPECT_FALSE(lit("NavigatorArea/LeftGloves"));
    EXPECT_FALSE(lit("NavigatorArea/RightGloves"));
    Screenshot("combine-covered");
    Click("NavigatorArea/LeftGloves");
    EXPECT_FALSE(IsShown("LeftGloves/gloves")) << "its button does nothing";
    ClickAt(leftHand());
    EXPECT_FALSE(IsShown("LeftGloves/gloves")) << "nor does the hand, which the suit's sleeve now is";

    // The click on the sleeve may have toggled the top's catalogue, and pressing its button while
    // it is open would close it, so the button is pressed only if needed.
    if (!IsShown("Top/polo")) Click("NavigatorArea/Top");
    Click("Top/polo");
    EXPECT_TRUE(lit("NavigatorArea/LeftGloves") && lit("NavigatorArea/RightGloves")) << "they come back";
    ClickAt(leftHand());
    EXPECT_TRUE(IsShown("LeftGloves/gloves")) << "the bare hand is the glove's again";
    EXPECT_FALSE(IsShown("Top/polo"));
}

TEST_F(Combine, PropsComeAndGoFromTheirWindowAndAHoodRulesOutGlassesAndCoversTheHair) {
    OpenCombine();
    Click("PropsButton");
    ASSERT_TRUE(IsShown("PropsNavigator/Hat"));
    EXPECT_GE(BoundsOf("PropsNavigator/Hat").width, 85);
    // The reference for the greyed hair button, taken while no hat is worn.
    const Picture bareHair = Grab("NavigatorArea/Hair");

    Click("PropsNavigator/Hat");
    ASSERT_TRUE(IsShown("Hat/cap"));
    EXPECT_GT(Grab("Hat/Remover").Count(kFrameBlue), 100)
        << "with no hat on, the remover is framed, scrolled into view";
    Click("Hat/cap");
    EXPECT_EQ(Worn("Hat"), "cap");
    EXPECT_EQ(Grab("Hat/Remover").Count(kFrameBlue), 0) << "only the cap is framed now";
    EXPECT_EQ(UndoTitle(), "Change prop");
    EXPECT_GT(Grab("PropsNavigator/Hat").Count(kCheckGreen), 80) << "the check badge";

    Click("Hat/hood");
    EXPECT_EQ(Worn("Hat"), "hood");
    Screenshot("combine-hood");
    EXPECT_GT(Grab("PropsNavigator/Glasses").Count(kForbiddenRed), 250) << "the forbidden frame";
    EXPECT_THAT(TooltipOf("PropsNavigator/Glasses"), HasSubstr("Not with a protective hood."));
    Click("PropsNavigator/Glasses");
    EXPECT_FALSE(IsShown("Glasses/glasses"));
    EXPECT_GT(Grab("NavigatorArea/Hair").Differences(bareHair), 10) << "greyed";
    Click("NavigatorArea/Hair");
    EXPECT_FALSE(IsShown("Hair/short"));

    // The remover clears the hat's place in the recipe, and with the hood gone the glasses can be
    // opened again.
    Click("Hat/Remover");
    EXPECT_EQ(Worn("Hat"), "");
    Click("PropsNavigator/Glasses");
    EXPECT_TRUE(IsShown("Glasses/glasses"));

    // The three choices, cap, hood and none, are three steps, so the undos pass through them
    // backwards: hood, cap, then nothing.
    Undo();
    EXPECT_EQ(Worn("Hat"), "hood");
    Undo();
    EXPECT_EQ(Worn("Hat"), "cap");
    Undo();
    EXPECT_EQ(Worn("Hat"), "");
}

TEST_F(Combine, APropClickedInTheViewOpensItsOwnCatalogueWithItsRemover) {
    OpenCombine();
    Click("PropsButton");
    Click("PropsNavigator/Hat");
    Click("Hat/cap");
    ASSERT_EQ(Worn("Hat"), "cap");
    // Closes the props and the hat catalogue with them, so that what opens next can only come from
    // the click in the view.
    Click("PropsButton");
    ASSERT_FALSE(IsShown("PropsNavigator/Hat"));
    ASSERT_FALSE(IsShown("Hat/cap"));

    ClickAt(Project(PositionOf(JointId::HeadTop)));
    ASSERT_TRUE(IsShown("Hat/Remover")) << "the cap's catalogue is a catalogue of props";
    Click("Hat/Remover");
    EXPECT_EQ(Worn("Hat"), "");
    EXPECT_EQ(UndoTitle(), "Change prop");
    Undo();
    EXPECT_EQ(Worn("Hat"), "cap");

    // Closing by the window's own button must also clear what the view remembers as open.
    // Otherwise the next click on the cap would count as the second one and close instead of open.
    Click("Hat/CloseButton");
    EXPECT_FALSE(IsShown("Hat/cap"));
    ClickAt(Project(PositionOf(JointId::HeadTop)));
    EXPECT_TRUE(IsShown("Hat/cap")) << "closed by its window, the catalogue opens again at the next click";
}

TEST_F(Combine, LongHairSwingsWhileTheBoxIsTickedAndStopsWithThePanel) {
    OpenCombine();
    Click("NavigatorArea/Hair");
    Click("Hair/long");
    ASSERT_EQ(Worn("Hair"), "long");
    const std::vector<ZYRMathPointf> rest = Vertices("Hair");
    // The greatest distance of any hair vertex from its resting place, paired by index, so one
    // moving strand is enough to show a swing.
    const auto swing = [&] {
        const std::vector<ZYRMathPointf> now = Vertices("Hair");
        double most = 0;
        for (std::size_t i = 0; i < now.size() && i < rest.size(); ++i)
            most = std::max(most, double(Distance(now[i], rest[i])));
        return most;
    };
    // Moves the whole human by 400 and lets time pass. The skinned positions do not include the
    // place of the occurrence, which is why the swing stays 0 after a push while the box is off.
    const auto push = [&] {
        occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(400, 0, 0)) * occurrence->GetAbsPosition());
        Advance(0.1);
    };

    push();
    EXPECT_EQ(swing(), 0) << "still while the box is off";
    const int version = human->dataRef->GetVersion();
    Click("EnableDynamicMesh");
    EXPECT_TRUE(IsChecked("EnableDynamicMesh"));
    EXPECT_EQ(human->dataRef->GetVersion(), version + 1) << "the document must keep the switch";
    Advance(0.1);
    push();
    EXPECT_GT(swing(), 5);
    Click("EnableDynamicMesh");
    // No time passes between the click and this check, so unticking must itself put the hair back
    // at rest.
    EXPECT_EQ(swing(), 0);
    push();
    EXPECT_EQ(swing(), 0);

    Click("EnableDynamicMesh");
    Advance(0.1);
    push();
    EXPECT_GT(swing(), 5);
    // The box is left ticked, so it is the closing of the panel that has to end the animation.
    CloseWindow("CombineSectionBtn");
    // Compared with the shape at closing rather than with the resting one, as the test asks only
    // that nothing moves any more.
    const std::vector<ZYRMathPointf> closed = Vertices("Hair");
    push();
    EXPECT_EQ(Vertices("Hair"), closed) << "the animation ended with the panel";
}

TEST_F(Combine, ADoubleClickedPropIsWornAsOneStepAndOpensItsColours) {
    OpenCombine();
    Click("PropsButton");
    Click("PropsNavigator/Hat");
    ASSERT_TRUE(IsShown("Hat/cap"));
    // The first click puts the cap on and the second, now on a worn brick, opens its colours. Only
    // the first may add an undo step.
    DoubleClick("Hat/cap");
    EXPECT_EQ(Worn("Hat"), "cap");
    EXPECT_EQ(UndoTitle(), "Change prop");
    EXPECT_GT(Grab("PropsNavigator/Hat").Count(kCheckGreen), 80);
    ASSERT_TRUE(IsShown("Red")) << "the worn cap's colours";
    Screenshot("combine-cap-colours");

    // Searches the recipe at each call and returns a copy of the colour. It may be called only
    // while a hat is worn, as the result of the search is used directly.
    const auto capColor = [&] {
        return std::ranges::find(human->human->GetRecipe().bricks, "Hat", &FigureBrick::set)->color;
    };
    const FigureColor former = capColor();
    Click("Red");
    EXPECT_EQ(UndoTitle(), "Change colour");
    EXPECT_NE(capColor(), former);
    PressKey("Esc");
    Undo();
    EXPECT_EQ(capColor(), former);
    Undo();
    EXPECT_EQ(Worn("Hat"), "") << "one step put it on";
}

TEST_F(Combine, AnImportedTextureIsAskedAboutAndComesBackWithTheFormerTop) {
    AddHuman();
    // Returns a copy of the material, so it has to be called again after each change. The mesh
    // must exist.
    const auto topMaterial = [&] {
        ZYRRTHuman& rt = *human->human;
        return *rt.GetSkinnedMesh(rt.GetSkinnedMeshIndexFromName("Top"))->GetMaterial();
    };
    ImportRedTexture("Top mesh");
    ASSERT_TRUE(topMaterial().diffuse().imported);
    const std::vector<ZYRMathPointf> polo = Vertices("Top");

    // The import was made on the mesh picked in the tree, so the human itself is selected again
    // before its editing opens.
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Click("CombineSectionBtn");
    Click("NavigatorArea/Top");
    // The answer is set up before the click, because the question appears while that click is
    // being handled.
    ExpectPopup(Answer::No);
    Click("Top/shirt");
    EXPECT_EQ(Worn("Top"), "polo");
    EXPECT_EQ(Vertices("Top"), polo);
    EXPECT_TRUE(topMaterial().diffuse().imported);
    EXPECT_EQ(UndoTitle(), "Import texture") << "a refusal adds no step";

    // One answer serves the whole double click: after the first click the imported texture is
    // gone, so the second has nothing to ask about.
    ExpectPopup(Answer::Yes);
    DoubleClick("Top/shirt");
    EXPECT_EQ(Worn("Top"), "shirt");
    EXPECT_FALSE(topMaterial().diffuse().imported);
    EXPECT_EQ(UndoTitle(), "Change body part");

    PressKey("Esc");
    Undo();
    EXPECT_EQ(Worn("Top"), "polo");
    EXPECT_EQ(Vertices("Top"), polo);
    EXPECT_TRUE(topMaterial().diffuse().imported);
    EXPECT_EQ(UndoTitle(), "Import texture");
}

TEST_F(Combine, ABodyPartAndItsColourUndoneAndRedoneGiveBackEveryMeshAndPictureExactly) {
    // Another man of the same body, aside, who shares the figure that it generates and its pictures.
    AddHuman();
    // Bound to the first human before the panel opens on a second one. From then on human means
    // the edited man and other stays the bystander.
    const HumanData& other = *human;
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(0, 1200, 0)));
    OpenCombine();
    // Index 0 is the bystander and index 1 the edited man. Both are read at the time of the call,
    // through whatever human points to then.
    const auto looks = [&] { return std::vector{LookOf(other), LookOf(*human)}; };
    const auto expectLooks = [&](const std::vector<Look>& expected, const char* when) {
        const std::vector<Look> now = looks();
        EXPECT_TRUE(now[0] == expected[0]) << when << ", the other man: " << Differences(expected[0], now[0]);
        EXPECT_TRUE(now[1] == expected[1]) << when << ", the edited man: " << Differences(expected[1], now[1]);
    };
    ASSERT_EQ(SkinPicture(other), SkinPicture(*human)) << "the two men share the pictures of their body";
    // A skin of his own first, so that the rebuilt skin must be mixed from his make-up, not taken from the other's.
    Click("MakeupSectionBtn");
    Click(Item("MakeupLayStack/SkinColorContent", 6));
    ASSERT_NE(SkinPicture(other), SkinPicture(*human));
    Click("CombineSectionBtn");
    const std::vector<Look> before = looks();

    Click("NavigatorArea/Top");
    Click("Top/shirt");
    ASSERT_EQ(UndoTitle(), "Change body part");
    const std::vector<Look> shirt = looks();
    // This and the similar check after the colour prove that each choice changed something.
    // Without them the undo comparisons could pass on edits that did nothing.
    ASSERT_NE(shirt[1].skins, before[1].skins);
    Click("Top/shirt");
    ASSERT_TRUE(IsShown("Red")) << "the framed shirt opens its colours";
    Click("Red");
    ASSERT_EQ(UndoTitle(), "Change colour");
    const std::vector<Look> red = looks();
    ASSERT_NE(red[1].textures, shirt[1].textures);
    // The bystander is always expected to match before[0]: an edit that wrote into the shared
    // figure would show up on him first.
    expectLooks({before[0], red[1]}, "after the choices");

    // The colours stay open after a choice and would take the click that closes them.
    PressKey("Esc");
    // Undo and redo go through the toolbar here and through the keys at the end, so both ways are
    // covered.
    Click("Toolbar/Undo");
    expectLooks({before[0], shirt[1]}, "the colour undone");
    Click("Toolbar/Undo");
    expectLooks(before, "the body part undone");
    Click("Toolbar/Redo");
    expectLooks({before[0], shirt[1]}, "the body part redone");
    Click("Toolbar/Redo");
    expectLooks({before[0], red[1]}, "the colour redone");
    // A newcomer of the same body is made from the figure that the two share, which the edits must have left as it was.
    HumanData* const edited = human;
    AddHuman();
    EXPECT_TRUE(LookOf(*human) == before[0]) << "the newcomer: " << Differences(before[0], LookOf(*human));
    // Adding the newcomer moved human to him. It is set back because looks reads it at each call
    // and would otherwise compare the wrong man.
    human = edited;
    Undo();
    Undo();
    expectLooks(before, "both undone by the keys");
}

TEST_F(Combine, WithSymmetryTheOtherGlovesImportedTextureIsAskedAboutAndComesBackWithTheFormerGloves) {
    OpenCombine();
    Click("NavigatorArea/LeftGloves");
    Click("LeftGloves/gloves");
    ASSERT_EQ(Worn("RightGloves"), "gloves");
    CloseWindow("CombineSectionBtn");
    ImportRedTexture("RightGloves mesh");
    ASSERT_TRUE(Imported("RightGloves"));
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Click("CombineSectionBtn");
    // Taken with the imported texture in place, so the comparison after the undo covers the
    // texture's pixels as well as the gloves.
    const Look before = LookOf(*human);

    Click("NavigatorArea/LeftGloves");
    // The click is on the left glove, but the texture at stake is on the right one, which symmetry
    // is about to replace.
    ExpectPopup(Answer::Yes);
    Click("LeftGloves/mitts");
    EXPECT_EQ(Worn("RightGloves"), "mitts") << "the right hand follows the left";
    EXPECT_FALSE(Imported("RightGloves"));
    EXPECT_EQ(UndoTitle(), "Change body part");
    const Look mitts = LookOf(*human);

    Undo();
    EXPECT_TRUE(Imported("RightGloves")) << "the user's texture comes back with the former gloves";
    Screenshot("combine-glove-texture-back");
    EXPECT_TRUE(LookOf(*human) == before) << Differences(before, LookOf(*human));
    Redo();
    EXPECT_TRUE(LookOf(*human) == mitts) << Differences(mitts, LookOf(*human));
}

TEST(PropsNavigator, SaysWhyASetIsForbiddenAndFindsTheTitleAfterTheQualifier) {
    struct Case {
        int kind;
        const char* condition;
        const char* conflict;
        const char* tooltip;
    };
    // The cases differ by one input at a time: the hood's own sentence needs both the props kind
    // and the hood, other conflicts name the set, and an empty conflict falls back to the general
    // sentence.
    for (const Case& c : {
             Case{BrickSet::Props, "Hat.hood", "Hat", "Not with a protective hood."},
             Case{BrickSet::Props, "Hat.beret", "Hat", "Not available beside the Hat"},
             Case{BrickSet::BodyPart, "Hat.hood", "Hat", "Not available beside the Hat"},
             Case{BrickSet::Props, "Hat.beret", "", "Not with what the human wears."},
         })
        EXPECT_EQ(ForbiddenPropsTooltip(c.kind, c.condition, c.conflict), c.tooltip) << c.condition;

    // The key is built from what follows the last dot or percent sign, or from the whole name if
    // there is none: "Glasses%Sun.Black" gives "Black" and "Props.Glasses%Sun" gives "Sun".
    EXPECT_EQ(PropsCatalogTitleKey("Hat"), "HatCatalogTitle");
    EXPECT_EQ(PropsCatalogTitleKey("Glasses%Sun.Black"), "BlackCatalogTitle");
    EXPECT_EQ(PropsCatalogTitleKey("Props.Glasses%Sun"), "SunCatalogTitle");
}

TEST(GreyImage, StepsByTheImagesOwnPixelSizeAndKeepsItsAlpha) {
    for (const auto format : {ZYRPixelImage::Format::RGB, ZYRPixelImage::Format::RGBA}) {
        const auto image = ZYRPixelImage::Create(3, 2, format);
        image->Fill({200, 100, 0, 40});
        const auto grey = GreyImage(*image);
        ASSERT_EQ(grey->GetFormat(), format);
        // Reads the second row, where a wrong step has had a full row to add up: with 3 pixels a
        // row takes 9 bytes in RGB and 12 in RGBA.
        for (int x = 0; x < 3; ++x) {
            const ZYRColorRGBA pixel = grey->GetPixel(x, 1);
            // For red 200 and green 100 this is 42 + 72 = 114. Blue is 0 in the picture, so its
            // weight does not enter the expected value.
            EXPECT_EQ(int(pixel.red), int(0.21 * 200 + 0.72 * 100));
            EXPECT_EQ(pixel.green, pixel.red);
            EXPECT_EQ(pixel.blue, pixel.red);
            // RGB stores no alpha, so its pixels read as opaque, 255, while RGBA must give back
            // the 40 it was filled with.
            EXPECT_EQ(int(pixel.alpha), format == ZYRPixelImage::Format::RGBA ? 40 : 255);
        }
    }
    // A luminance pixel has a single channel. At the last pixel, (1, 1), a conversion that took
    // three channels would read past the end of the image.
    const auto luminance = ZYRPixelImage::Create(2, 2, ZYRPixelImage::Format::Luminance);
    luminance->Fill({90, 90, 90, 255});
    EXPECT_EQ(GreyImage(*luminance)->GetPixel(1, 1).red, 90) << "read within the image";
}

}  // namespace
