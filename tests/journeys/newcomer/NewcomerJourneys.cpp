// What a person new to the program meets on the way through the tour: settings that cannot be kept, images too large
// to import, and a player that leaves a pose behind.
#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/Files.h"
#include "human/skeleton/Skeleton.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

using testing::HasSubstr;

namespace {

class Newcomer : public PosingDriver<Journey> {
protected:
    bool SelectingAHandShowsABanner() {
        OpenPosture();
        ClickEffector(0);
        return IsShown("BannerButton");
    }

    /// Unchecks the banner of the hands in the settings dialog, and keeps the choice.
    void HideTheHandsBanner() {
        PressHeader("Settings");
        Click("ShowTopBannerIK");
        Click("OkButton");
    }
};

TEST_F(Newcomer, SettingsThatCannotBeSavedAreToldOnceAndStillApply) {
    // The folder of the settings is a plain file.
    ASSERT_TRUE(ZYRCreateDirectory(TemporaryPath("config")));
    ASSERT_TRUE(WriteEntireFile(TemporaryPath("config/manikin"), "not a folder"));
    Restart();

    ExpectPopup();
    HideTheHandsBanner();
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].title, "Settings Not Saved");
    EXPECT_THAT(Popups()[0].message, HasSubstr(TemporaryPath("config/manikin") + " is a file"));
    EXPECT_THAT(Popups()[0].message, HasSubstr("until you quit"));
    EXPECT_FALSE(SelectingAHandShowsABanner()) << "the choice holds for the session";

    // Told once: another change says nothing more.
    PressHeader("Settings");
    Click("ShowTopBannerFK");
    Click("OkButton");
    EXPECT_EQ(Popups().size(), 1U);
}

TEST_F(Newcomer, SettingsInAFolderThatIsReadOnlySayWhichFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const std::string folder = TemporaryPath("config/manikin");
    ASSERT_TRUE(ZYRCreateDirectory(folder));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Restart();

    ExpectPopup();
    HideTheHandsBanner();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].message, HasSubstr("you may not write to " + folder));
}

/// A PNG file whose header says `width` × `height`, with hardly any pixels after it: enough for a reader to know the
/// size.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    const auto crc = [](std::string_view bytes) {
        std::uint32_t value = 0xFFFFFFFF;
        for (const char byte : bytes) {
            value ^= std::uint8_t(byte);
            for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (0xEDB88320 & (0 - (value & 1)));
        }
        return ~value;
    };
    const auto big = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return big(std::uint32_t(data.size())) + type + data + big(crc(type + data));
    };
    constexpr char kEightBitRgb[] = {8, 2, 0, 0, 0};
    const std::string header = big(width) + big(height) + std::string(kEightBitRgb, sizeof kEightBitRgb);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", std::string(16, '\0')) + chunk("IEND", "");
}

TEST_F(Newcomer, AnImageTooLargeToImportIsCalledSoWithTheLimit) {
    AddHuman();
    ClickInTree(human->human->GetSkinnedMesh(0)->GetDisplayName() + " mesh");
    const auto original = human->human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image;
    ASSERT_TRUE(WriteEntireFile(TemporaryPath("huge.png"), PngHeader(20000, 20000)));

    ExpectPopup();
    PressHeader("ZYRHumanImportTextureCmdHdr");
    ChooseFile(TemporaryPath("huge.png"));
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].message, HasSubstr("too large"));
    EXPECT_THAT(Popups()[0].message, HasSubstr("16384 pixels"));
    EXPECT_EQ(human->human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image, original);
    EXPECT_NE(UndoTitle(), "Import texture");
}

TEST_F(Newcomer, ThePoseThatThePlayerLeavesIsOneStepOfUndo) {
    constexpr double kBend = 1.2;
    AddHuman();
    const auto bend = [this] { return Joint(JointId::Forearm).GetFAPAngles()[Degree::Flexion]; };
    for (const double fraction : {0.0, 1.0}) {
        Joint(JointId::Forearm).SetFAPAngles(kBend * fraction, 0, 0, true);
        createFeaturePosture(human, human->dataRef->feat.posture_set);
    }
    // The pose before playing is neither posture.
    Joint(JointId::Forearm).SetFAPAngles(kBend * 0.3, 0, 0, true);
    human->human->UpdateSkinningVisu();
    Settle();
    const std::string before = UndoTitle();

    ClickInTree("Postures/Posture.1");
    ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    PressHeader("Play");
    Advance(0.5);
    Click("ClosePlayer");
    EXPECT_NEAR(bend(), 0, 1e-9) << "the human is left in the first posture";
    EXPECT_EQ(UndoTitle(), "Pose from playing");

    Undo();
    EXPECT_NEAR(bend(), kBend * 0.3, 1e-9);
    EXPECT_EQ(UndoTitle(), before);
    Redo();
    EXPECT_NEAR(bend(), 0, 1e-9);
}

}  // namespace
namespace {

/// The tour's steps, as the README tells them. Two of them write the README's pictures: run with MANIKIN_SCREENSHOTS
/// set after a change of the bodies or the panels, and copy readme-posed.png and readme-player.png from there to
/// docs/images as posed.png and player.png (grab.png comes from the desk's journey of Reach).
class Tour : public PosingDriver<Journey> {
protected:
    /// Creates the first figure of a gallery list, and stands it where the README places it, or `where` on the floor.
    void CreateFromTheGallery(const std::string& list, const ZYRMathPoint& where = {0, 0, 0}) {
        PressHeader("ZYRHumanCreationCmdChkHdr");
        Click(Item(list, 0));
        Click("BtnValidate");
        ClickAt(Project(where));
        occurrence = HanPLMServices::GetErgoHumanFromCSO();
        ASSERT_TRUE(occurrence);
        human = HanPLMServices::GetHumanData(occurrence);
    }
};

// The grab step: a man from the gallery stands on the floor a forearm's length behind the middle of the table's near
// edge; then the three arrows of the right hand's compass bring it beside the handle, and Reach closes it round it.

TEST_F(Tour, TheGrabStepWorksFromTheReadmesPlacement) {
    const ZYRMathPoint handle(420, -250, 900);
    CreateFromTheGallery("ManSection/ListView");

    PressHeader(kEditionButton);
    Click("PostureSectionBtn");
    if (!IsShown("AutoGrab")) Click("GrabExpander/Header");
    Click("AutoGrab");
    ClickAt(Project(handle + ZYRMathK * 150));
    EXPECT_EQ(Text("GrabbedObject"), "Handle");

    const auto flexion = [&] { return Joint(Right(JointId::Middle2)).GetFAPAngles().flexion; };
    ClickEffector(MemberId::RightArm);
    // Green towards the handle's line, red forward to it, blue down to the middle of its height.
    DragCompass(CompassElement::TranslateSecond, {0, 445, 0});
    DragCompass(CompassElement::TranslateFirst, {340, 0, 0});
    Advance(1);
    EXPECT_EQ(flexion(), 0) << "the hand is still above the handle";
    DragCompass(CompassElement::TranslateThird, {0, 0, -245});
    Advance(1);
    // The arrows leave the hand beside the handle, its palm turned as the arm's reach left it; Reach turns the palm
    // to the handle, as the README's step says.
    Click("ReachObject");
    Advance(1.5);
    Screenshot("tour-grab");
    EXPECT_GT(flexion(), 0.5) << "the fingers close around the handle";
    const ZYRMathPoint wrist = PositionOf(Right(JointId::Hand));
    EXPECT_LT(Distance(ZYRMathPoint(wrist.x, wrist.y, 0), ZYRMathPoint(handle.x, handle.y, 0)), 150);
    EXPECT_EQ(UndoTitle(), "Grab");

    // The hand closed on the handle, seen from above the human's right shoulder.
    Editor()->GetCSO()->Empty();
    if (IsShown("BannerButton")) Click("BannerButton");
    Viewer()->GetMain3DViewpoint()->SetCamera(ZYRCamera::LookingAt(wrist + ZYRMathVector(-500, -450, 550), wrist, 12));
    Advance(0.3);
    EXPECT_GT(flexion(), 0.5) << "the grab outlasts the selection";
    Screenshot("tour-grab-close", "View");
}

TEST_F(Tour, BothFeetPinnedHardStayOnTheFloorWhileThePelvisGoesDown) {
    ResizeWindow(1440, 810);
    // Between the seat and the table, where nothing hides her feet.
    CreateFromTheGallery("WomanSection/ListView", {-700, -250, 0});
    PressHeader(kEditionButton);
    Click("PostureSectionBtn");
    Click(Item("BodyListViewTab/Standing", 0));
    Advance(0.3);
    const ZYRMathPoint feet[] = {PositionOf(JointId::Foot), PositionOf(Right(JointId::Foot))};
    for (const int leg : {MemberId::LeftLeg, MemberId::RightLeg}) {
        ClickEffector(leg);
        Click("HardType");
        ASSERT_TRUE(Skeleton().GetMemberIK(leg)->getConstraint()) << leg;
        // The sky, which puts away the compass that may cover the other foot's cube.
        ClickAt({700, 200});
    }
    ClickEffector(MemberId::Hip);
    const ZYRMathPoint hips = PositionOf(JointId::Hips);
    DragCompass(CompassElement::TranslateThird, {0, 0, -250});
    Advance(0.5);
    EXPECT_LT(PositionOf(JointId::Hips).z, hips.z - 150);
    EXPECT_LT(Distance(PositionOf(JointId::Foot), feet[0]), 1);
    EXPECT_LT(Distance(PositionOf(Right(JointId::Foot)), feet[1]), 1);
    for (const int calf : {int(JointId::Calf), Right(JointId::Calf)})
        EXPECT_GT(std::abs(Joint(calf).GetFAPAngles().flexion), 0.5) << "the knees bend";
    // The pelvis goes anywhere by itself: where it lags the compass the pins hold it, and moving nearer is no help.
    EXPECT_THAT(Text("Prompt"), HasSubstr("pinned hands and feet hold the pelvis"));
    EXPECT_THAT(Text("Prompt"), testing::Not(HasSubstr("nearer")));
    Screenshot("readme-posed");
}

TEST_F(Tour, TwoPosturesSavedFromThePanelPlayInTurn) {
    ResizeWindow(1440, 810);
    CreateFromTheGallery("WomanSection/ListView");
    PressHeader(kEditionButton);
    Click("PostureSectionBtn");
    const int thigh = Right(JointId::Thigh);
    const auto flexion = [&] { return Joint(thigh).GetFAPAngles().flexion; };
    Click("AddCustomPostureBtn");
    const double standing = flexion();
    Click(Item("BodyListViewTab/Standing", 3));
    Advance(0.3);
    ASSERT_GT(std::abs(flexion() - standing), 0.1) << "Walking swings a thigh";
    const double walking = flexion();
    Click("AddCustomPostureBtn");

    ClickInTree("Postures/Posture.1");
    ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    PressHeader("Play");
    Advance(0.5);
    EXPECT_GT(std::abs(flexion() - standing), 0.01) << "on the way";
    EXPECT_GT(std::abs(flexion() - walking), 0.01) << "on the way";
    Screenshot("readme-player");
}

TEST_F(Tour, ANearMissOfACompassArrowTakesItAndAnOrbitAcrossTheViewIsHalfATurn) {
    OpenPosture();
    ClickEffector(MemberId::RightArm);
    const ZYRMathPoint wrist = PositionOf(Right(JointId::Hand));
    const ZYRCamera before = Viewer()->GetMain3DViewpoint()->GetCamera();
    // A press eight pixels to the side of the middle of the blue arrow's shaft, past its stroke, still takes it.
    const std::optional<ZYRMathPoint2Df> head = Compass().FindPixelOf(CompassElement::TranslateThird);
    ASSERT_TRUE(head);
    const Pixel origin = Project(Compass().GetPosition().origin);
    const double dx = head->x - origin.x, dy = head->y - origin.y, length = std::hypot(dx, dy);
    const Pixel nearMiss{int(std::lround(origin.x + 0.6 * dx - 8 * dy / length)),
                         int(std::lround(origin.y + 0.6 * dy + 8 * dx / length))};
    Drag(nearMiss, nearMiss + Pixel{0, 60});
    EXPECT_EQ(Viewer()->GetMain3DViewpoint()->GetCamera(), before) << "the view did not orbit";
    EXPECT_LT(PositionOf(Right(JointId::Hand)).z, wrist.z - 20);

    // Empty sky, from one side of the view to the other.
    const Bounds view = BoundsOf("View");
    const double heading = std::atan2(before.sight.y, before.sight.x);
    Drag({5, 30}, {view.width - 5, 30});
    const ZYRCamera after = Viewer()->GetMain3DViewpoint()->GetCamera();
    const double turned = std::remainder(std::atan2(after.sight.y, after.sight.x) - heading, 2 * ZYRPI);
    EXPECT_NEAR(std::abs(turned), ZYRPI, 0.1);
}

TEST_F(Tour, FirstPersonShowsTheFloorAheadOfANewHuman) {
    AddHuman();
    Editor()->Select(occurrence->GetPath());
    PressHeader("ZYRHumanCameraAttachmentCmdChkHdr");
    Advance(1);
    const ZYRCamera camera = Viewer()->GetMain3DViewpoint()->GetCamera();
    ASSERT_LT(Distance(camera.eye, InScene(Skeleton().GetMiddleOfEyes())), 50);
    ASSERT_LT(std::abs(camera.sight.z), 0.05) << "the eyes look level";
    // The floor ahead and the far edge of the table's top are in the lower half of the view.
    const Bounds view = BoundsOf("View");
    for (const ZYRMathPoint& point : {ZYRMathPoint(2500, 0, 0), ZYRMathPoint(1020, 0, 900)}) {
        const Pixel pixel = Project(point);
        EXPECT_GT(pixel.y, view.height / 2) << point.x;
        EXPECT_LT(pixel.y, view.height) << point.x;
    }
    Screenshot("first-person-new-human");
}

TEST_F(Tour, TheFirstPersonWindowShowsTheTableAheadWhateverTheMainViewsZoom) {
    AddHuman();
    Editor()->Select(occurrence->GetPath());
    MoveTo({BoundsOf("View").width - 50, 400});
    Wheel(3);
    ASSERT_LT(Viewer()->GetMain3DViewpoint()->GetCamera().angle, ZYRCamera::kDefaultAngle);
    PressHeader("ZYRHumanCameraAttachmentViewerCmdChkHdr");
    Advance(1);
    Settle();
    Screenshot("first-person-window");
    // The table's top, the box and the handle fill much of the lower half; the upper half is the sky.
    const Picture seen = Grab("FirstPersonViewer");
    int table = 0;
    for (int y = seen.height / 2; y < seen.height; ++y) {
        for (int x = 0; x < seen.width; ++x) {
            const Rgb colour = seen.At({x, y});
            table += colour.red > colour.blue + 40;
        }
    }
    EXPECT_GT(table, seen.width * seen.height / 20);
}

TEST_F(Tour, ThePanesComeBackToTheirWidthsAfterASmallWindow) {
    ResizeWindow(1440, 810);
    OpenPosture();
    const int tree = BoundsOf("Tree").width, panel = BoundsOf("FooterSection").width;
    ResizeWindow(200, 200);
    ASSERT_LT(BoundsOf("Tree").width, tree);
    ResizeWindow(1440, 810);
    EXPECT_NEAR(BoundsOf("Tree").width, tree, 2);
    EXPECT_NEAR(BoundsOf("FooterSection").width, panel, 2);
}

TEST_F(Tour, SeveralSelectedBonesAreCountedAndListedInTheTooltip) {
    ResizeWindow(1440, 810);
    OpenPosture();
    const int bones[] = {JointId::Right(JointId::Hand), JointId::Right(JointId::Forearm),
                         JointId::Right(JointId::UpperArm)};
    ClickBone(bones[0]);
    ClickBone(bones[1], Keyboard::Ctrl);
    ClickBone(bones[2], Keyboard::Ctrl);
    Screenshot("several-bones");
    EXPECT_EQ(Text("SelectionLabel"), Joint(bones[0]).GetDisplayName() + " and 2 more");
    const std::string all = TooltipOf("SelectionLabel");
    for (const int bone : bones) EXPECT_THAT(all, HasSubstr(Joint(bone).GetDisplayName()));
}

TEST_F(Tour, TheGalleryTellsEachFiguresNameAndStature) {
    PressHeader("ZYRHumanCreationCmdChkHdr");
    const std::string median = TooltipOf(Item("ManSection/ListView", 0));
    EXPECT_THAT(median, HasSubstr("The median man"));
    EXPECT_THAT(median, HasSubstr("Stature 1755 mm, the 50th percentile"));
    const std::string tall = TooltipOf(Item("ManSection/ListView", 1));
    EXPECT_THAT(tall, HasSubstr("A tall, slim man"));
    EXPECT_THAT(tall, HasSubstr("Stature 1850 mm"));

    Click(Item("ManSection/ListView", 1));
    EXPECT_THAT(Text("InfoText"), HasSubstr("A tall, slim man"));
    EXPECT_THAT(Text("InfoText"), HasSubstr("Stature 1850 mm"));
}

TEST_F(Tour, AfterEditingTheStatusLineSaysWhatAClickDoesAndHowToGetBack) {
    OpenPosture();
    PressHeader(kEditionButton);
    EXPECT_THAT(Text("Prompt"), HasSubstr("a click selects one of its parts"));
    EXPECT_THAT(Text("Prompt"), HasSubstr("double-click Workstation in the tree"));
    DoubleClickInTree("Workstation");
    EXPECT_THAT(Text("Prompt"), testing::Not(HasSubstr("Working inside")));
}

}  // namespace
