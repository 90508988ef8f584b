// What a person sees on the desk and should understand at once: the vision picture, the Combine section's body, hidden
// products in the tree, the player's lists, the bone readouts, Create Human replacing a human, and what the posture
// section says of the floor, Symmetry and a straight limb.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include <QApplication>
#include <QWidget>

#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanFeatures.h"
#include "scene/ZYRV3DCtlHandleRotation.h"
#include "scene/ZYRViewpoint.h"
#include "scripting/vision/ZYRHumanVisionPanel.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

using testing::HasSubstr;

namespace {

class Finish : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }
    /// Creates the gallery's first man where the README stands him, facing the table.
    void CreateAtTheTable() {
        PressHeader("ZYRHumanCreationCmdChkHdr");
        Click(Item("ManSection/ListView", 0));
        Click("BtnValidate");
        ClickAt(Project({0, 0, 0}));
        occurrence = HanPLMServices::GetErgoHumanFromCSO();
        ASSERT_TRUE(occurrence);
        human = HanPLMServices::GetHumanData(occurrence);
    }
};

// From the tour's place at the table: the sky that the human sees darkens steadily upwards from the line of sight to
// the frame, as the view's backdrop does, with no lighter band where one face of the panorama meets the next; the
// table low in the field keeps its colour and the lever's grip shows.
TEST_F(Finish, TheVisionPictureShowsTheTableAndTheGripUnderASkyWithoutSeams) {
    CreateAtTheTable();
    ClickMenuTitle("Tools");
    ChooseInMenu("ZYRHumanVisionPanelHdr");
    Advance(0.5);
    Screenshot("vision-sky");
    const auto& panels = ZYRHumanVisionPanel::GetRunningPanels();
    ASSERT_FALSE(panels.empty());
    const ZYRPixelImage* image = panels.back()->GetShownImage();
    ASSERT_TRUE(image);
    // Row 0 is the bottom; from just above the ring to just below the frame, up the middle column.
    const int column = image->GetWidth() / 2, h = image->GetHeight();
    const auto brightness = [&](int row) {
        const ZYRColorRGBA c = image->GetPixel(column, row);
        return c.red + c.green + c.blue;
    };
    const int above = h * 3 / 4 + 6;
    int darkest = brightness(above), rise = 0;
    for (int row = above; row < h - 4; ++row) {
        rise = std::max(rise, brightness(row) - darkest);
        darkest = std::min(darkest, brightness(row));
    }
    EXPECT_LT(rise, 6) << "the sky grows lighter again above the line of sight";

    // The table top, low in the field, keeps its wood colour, and the lever's blue grip shows.
    int wood = 0, blue = 0;
    for (int row = 0; row < h / 2; ++row) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            const ZYRColorRGBA c = image->GetPixel(x, row);
            wood += c.red > c.blue + 40 && c.green + 15 < c.red;
            blue += c.blue > c.red + 40;
        }
    }
    EXPECT_GT(wood, 7200) << "the table fades to grey";
    EXPECT_GT(blue, 5) << "the lever's grip cannot be made out";
}

// The Combine section's body is a map of the parts, which stays as it is drawn; it shows no clothes, so that it is
// not taken for what the human wears, before a top is chosen or after.
TEST_F(Finish, TheCombineBodyIsAMapOfThePartsInOneToneWhateverIsWorn) {
    OpenPosture();
    Click("CombineSectionBtn");
    const auto colourful = [&] {
        const Picture map = Grab("BackgroundPicture");
        int count = 0;
        for (const Rgb& p : map.pixels)
            count += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 48;
        return count;
    };
    EXPECT_EQ(colourful(), 0) << "the body picture shows the colours of clothes";
    Click("Top");
    Click("Top/shirt");
    ASSERT_EQ(UndoTitle(), "Change body part");
    Screenshot("combine-map");
    EXPECT_EQ(colourful(), 0);
}

// A product hidden from its context menu is marked in the tree, selected or not, and Hide/Show again takes the mark
// away. The lever's grip and the table's handle have names of their own.
TEST_F(Finish, HideShowMarksTheProductInTheTreeAndEachPartHasItsOwnName) {
    EXPECT_THAT(TreeChildren("Lever/Arm"), testing::ElementsAre("Grip"));
    EXPECT_THAT(TreeChildren(), testing::Contains("Handle"));
    // Box and Seat draw the same icon while both are shown; their labels differ, so only the icons are compared.
    const auto icon = [&](const std::string& node) {
        const Picture row = GrabTreeRow(node);
        return row.Within({0, 0, 24, row.height});
    };
    const Picture shown = icon("Seat");
    ASSERT_EQ(icon("Box").Differences(shown), 0);
    ClickInTree("Box");
    const Picture selected = icon("Box");
    RightClickInTree("Box");
    ChooseInMenu("HideShow");
    Screenshot("tree-hidden-selected", "Tree");
    EXPECT_GT(icon("Box").Differences(selected), 20) << "the selected hidden product looks as before";
    ClickInTree("Table");
    EXPECT_GT(icon("Box").Differences(shown), 20) << "the hidden product looks as before";
    RightClickInTree("Box");
    ChooseInMenu("HideShow");
    ClickInTree("Table");
    EXPECT_EQ(icon("Box").Differences(shown), 0) << "shown again, it has its own icon back";
}

// The player bar lies at the foot of the window; its lists open within the window, upwards.
TEST_F(Finish, ThePlayersListsOpenWithinTheWindow) {
    AddHuman();
    for (const double bend : {0.0, 1.2}) {
        Joint(JointId::Forearm).SetFAPAngles(bend, 0, 0, true);
        createFeaturePosture(human, human->dataRef->feat.posture_set);
    }
    Settle();
    ClickInTree("Postures/Posture.1");
    ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    PressHeader("Play");
    for (const char* list : {"LoopMode", "PlayerSpeed"}) {
        Click(list);
        const QWidget* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup) << list << " did not open";
        Screenshot(std::string("player-list-") + list);
        const QRect window = popup->parentWidget() ? popup->parentWidget()->window()->geometry() : QRect();
        EXPECT_LE(popup->geometry().bottom(), window.bottom()) << list << " hangs below the window";
        PressKey("Escape");
    }
    ChooseInCombo("LoopMode", 2);
    EXPECT_EQ(Text("LoopMode"), "Back and forth") << "a line is still chosen";
}

// A bone's degree readout shows the angle and takes no typing: its tooltip and the slider's say how to set a degree
// exactly, and the arrow keys on the slider's handle do it, one step of undo each.
TEST_F(Finish, TheBoneReadoutsSayHowToSetAnExactAngleAndTheKeysDoIt) {
    OpenPosture();
    ClickBone(JointId::Forearm);
    for (const char* part : {"LabelRow2", "SliderRow2"})
        EXPECT_THAT(TooltipOf(part), HasSubstr("arrow keys: one degree a step")) << part;
    const auto degrees = [&] { return Joint(JointId::Forearm).GetFAPAngles().flexion * 180 / ZYRPI; };
    const double before = degrees();
    Click("SliderRow2");
    ASSERT_NEAR(degrees(), before, 0.5) << "the click on the handle turns nothing";
    PressKey("Right");
    PressKey("Right");
    EXPECT_NEAR(std::abs(degrees() - before), 2, 0.01);
    EXPECT_EQ(UndoTitle(), "Turn joint");
    Undo();
    EXPECT_NEAR(std::abs(degrees() - before), 1, 0.01) << "each key is one step of undo";
}

// With a human merely selected, Create Human replaces its figure: the button's tooltip says so before it is pressed,
// the gallery's button and the status line while it is open, and with nothing selected it adds a human again.
TEST_F(Finish, CreateHumanSaysWhenItReplacesTheSelectedHuman) {
    CreateAtTheTable();
    // Placing the new human and moving it later with its compass ("Move Human.1") are told apart.
    EXPECT_EQ(UndoTitle(), "Place the new human");
    ClickInTree("Human.1");
    EXPECT_THAT(TooltipOf("ZYRHumanCreationCmdChkHdr"),
                HasSubstr("With a human selected or edited, the figure replaces"));
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Click(Item("ManSection/ListView", 1));
    Screenshot("create-replace");
    EXPECT_EQ(Text("BtnValidate"), "Replace the current human");
    EXPECT_THAT(Text("Prompt"), HasSubstr("replace the current human"));
    CloseWindow("BtnValidate");

    DoubleClickInTree("Workstation");
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Click(Item("ManSection/ListView", 1));
    EXPECT_EQ(Text("BtnValidate"), "Create");
}

// Seen from high above there is no sky to click: the status line offers the floor too, and a click on the floor puts
// the compass away and selects nothing.
TEST_F(Finish, FromAHighViewAClickOnTheFloorPutsTheCompassAway) {
    OpenPosture();
    ClickEffector(MemberId::LeftLeg);
    ASSERT_TRUE(Compass().IsShown());
    EXPECT_THAT(Text("Prompt"), HasSubstr("click the floor or the sky to put the compass away"));
    Viewer()->GetMain3DViewpoint()->SetCamera(ZYRCamera::LookingAt({1500, -1500, 3500}, {0, 0, 500}, 30));
    Settle();
    ClickAt({150, 600});
    EXPECT_FALSE(Compass().IsShown());
    EXPECT_THAT(SelectedInTree(), testing::IsEmpty());
}

// With Symmetry on, a click on a hand's cube selects both arms: the selection's label says it is Symmetry's doing,
// and its tooltip how to pose one side alone.
TEST_F(Finish, ASelectionWidenedBySymmetrySaysSo) {
    OpenPosture();
    ClickEffector(MemberId::RightArm);
    EXPECT_THAT(Text("SelectionLabel"), testing::Not(HasSubstr("Symmetry")));
    Click("SymmetryBtn");
    ClickEffector(MemberId::RightArm);
    ASSERT_EQ(SelectedInTree().size(), 6u) << "both arms";
    Screenshot("symmetry-selection");
    EXPECT_THAT(Text("SelectionLabel"), HasSubstr("Right hand + 5, Symmetry on"));
    EXPECT_THAT(TooltipOf("SelectionLabel"), HasSubstr("Switch Symmetry off"));
}

// The elbow's ring on a straight arm turns the arm about its own line, which shows nothing: the status line says so
// while it is held, and says nothing of it on a bent arm.
TEST_F(Finish, TheElbowRingOnAStraightArmSaysWhyNothingMoves) {
    OpenPosture();
    ClickEffector(MemberId::LeftArm);
    const auto holdRing = [&] {
        const auto& ring =
            dynamic_cast<const ZYRV3DCtlHandleRotation&>(*Viewer()->GetMainViewpoint()->GetGizmos().back());
        const ZYRMathAxis axis = ring.GetLay3DConstraints().axis;
        TurnRing(ring, ZYRV3DCtlHandleRotation::kRing, {axis.origin, axis.third}, 0.5);
    };
    holdRing();
    Screenshot("straight-ring");
    EXPECT_THAT(Text("Prompt"), HasSubstr("The limb is straight"));
    Release();

    DragCompass(CompassElement::TranslateSecond, {0, -300, 0});
    const ZYRMathPoint elbow = PositionOf(JointId::Forearm);
    holdRing();
    EXPECT_THAT(Text("Prompt"), testing::Not(HasSubstr("straight")));
    Release();
    EXPECT_GT(Distance(PositionOf(JointId::Forearm), elbow), 40) << "the bent arm's elbow swings";
}

}  // namespace

// A posture's thumbnail shows the whole human as a figure, whatever the view shows: saved from a close-up looking
// down at the head, it fills the picture, with the grey around it on every side, and shows more than hair.
TEST_F(Finish, APosturesThumbnailFramesTheWholeHumanFromAClose_up) {
    CreateAtTheTable();
    PressHeader(kEditionButton);
    Click("PostureSectionBtn");
    // Up over the human, then in towards the head, until the shirt fills the view.
    Drag({BoundsOf("View").width - 60, 200}, {BoundsOf("View").width - 60, 500});
    MoveTo(Project(PositionOf(JointId::Head)));
    Wheel(10);
    Settle();
    Screenshot("thumbnail-close-up");
    ASSERT_GT(-Viewer()->GetMain3DViewpoint()->GetSightDirection().z, 0.7) << "a view from high above";
    Click("AddCustomPostureBtn");
    const std::string saved = Item("CustomPosturesListView", 0) + "/Thumbnail";
    Hover(saved);
    Wheel(-10);  // to the end of the panel, where the whole thumbnail shows
    MoveTo({40, 40});
    Screenshot("thumbnail-saved", saved);

    const Picture thumbnail = Grab(saved);
    const Rgb grey = thumbnail.At({thumbnail.width / 2, 3});
    int left = thumbnail.width, right = -1, top = thumbnail.height, bottom = -1;
    std::set<int> colours;
    for (int y = 0; y < thumbnail.height; ++y) {
        for (int x = 0; x < thumbnail.width; ++x) {
            const Rgb c = thumbnail.At({x, y});
            if (std::abs(c.red - grey.red) + std::abs(c.green - grey.green) + std::abs(c.blue - grey.blue) < 30)
                continue;
            // The rounded corners of the frame are not the figure.
            if (std::min(x, thumbnail.width - 1 - x) + std::min(y, thumbnail.height - 1 - y) < 8) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            colours.insert(c.red / 64 * 16 + c.green / 64 * 4 + c.blue / 64);
        }
    }
    ASSERT_GE(right, 0) << "an empty thumbnail";
    EXPECT_GT(left, 1);
    EXPECT_GT(top, 1);
    EXPECT_LT(right, thumbnail.width - 2);
    EXPECT_LT(bottom, thumbnail.height - 2) << "the figure is cut at the thumbnail's edge";
    EXPECT_GT(bottom - top, thumbnail.height * 3 / 4) << "a standing figure fills the thumbnail's height";
    EXPECT_GE(colours.size(), 4u) << "a blob of one colour";
}
