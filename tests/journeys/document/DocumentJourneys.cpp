/*
 * These journeys drive a workstation document with mouse, keys, menus and dropped files, then
 * check what the tree, undo title, skin and rendered picture show. The fixture adds to the posing
 * driver the human's place in the scene, a byte copy of its skin and a filter for menu entries.
 * Each test first brings in a human, and the helpers read it through the shared `human` and
 * `occurrence`. File drops reach a small import command defined here, whose static list lets its
 * test read the arguments after the command has gone.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "framework/ZYRHumanMoveOnCreateCmd.h"
#include "human/plm/Connections.h"
#include "human/plm/HumanUndo.h"
#include "model/Document.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"
#include "widgets/Values.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DocumentJourney : public PosingDriver<Journey> {
protected:
    ZYRMathPoint Place() const { return occurrence->GetAbsPosition().GetOrigin(); }
    // Copies the raw bytes of the positions, so comparing two results is bit for bit, with no
    // tolerance, and an earlier copy stays as it was when the skin moves on.
    std::string SkinBytes() const {
        const auto positions = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        return {reinterpret_cast<const char*>(positions.data()), positions.size_bytes()};
    }
    /// The open menu's entries after its first separator: those that the library has added.
    std::vector<std::string> OwnMenuEntries() {
        std::vector<std::string> entries = MenuEntries();
        // Stops short of the separator itself, which is why the expected lists start with "-". A
        // menu without a separator gives an empty list.
        entries.erase(entries.begin(), std::ranges::find(entries, "-"));
        // Closes the menu, so the tests must right-click again before they choose an entry.
        PressKey("Esc");
        return entries;
    }
};

TEST_F(DocumentJourney, TheTreeShowsTheWorkstationAndAHumansContent) {
    AddHuman();
    EXPECT_THAT(TreeChildren(), ElementsAre("Floor", "Table", "Seat", "Box", "Handle", "Lever", "Human.1"));
    EXPECT_THAT(TreeChildren("Human.1/Manikin"),
                ElementsAre("Shape", "Postures", "Animations", "Attachments", "Skeleton"));
    EXPECT_EQ(TreeChildren("Skeleton").size(), Skeleton().listJoints.size());
    EXPECT_EQ(TreeChildren("Shape").size(), human->human->GetSkinnedMeshes().size());
    Screenshot("document");
}

TEST_F(DocumentJourney, ANewHumanFollowsThePointerUntilALeftClick) {
    AddHuman();
    constexpr double kFeetBelowOrigin = 300;
    // Lowers the skeleton inside the human's own frame, so that its feet and its origin part. On
    // the table at z 900 the origin must then be at 1200, and the lowest point, about -300 in that
    // frame, brings the sum back to 900.
    Skeleton().SetRootPosition(Skeleton().GetRootWMatrix().GetOrigin() - ZYRMathK * kFeetBelowOrigin);
    human->human->UpdateSkinningVisu();
    auto* placement = new ZYRHumanMoveOnCreateCmd(nullptr, occurrence);
    ASSERT_EQ(placement->Initialize(), S_OK);
    // The subscription is held in a local so that it lasts through the clicks below. Destruction
    // is delayed because the request comes from within the command's own notification.
    const Subscription ended = Subscribe(placement, ZYRHumanOccMoveEndedNotification::ClassName(),
                                         [placement] { placement->RequestDelayedDestruction(); });

    const ZYRMathPoint onTable(800, -450, 900), onFloor(-300, -700, 0), behindIt(-420, -760, 0);
    for (const ZYRMathPoint& spot : {onTable, onFloor, behindIt}) {
        MoveTo(Project(spot));
        EXPECT_LT(Distance(Place(), spot + ZYRMathK * kFeetBelowOrigin), 25);
        EXPECT_NEAR(Place().z + *human->human->ComputeLowestHeight(), spot.z, 0.5);
    }
    // With Ctrl down the origin itself goes to the floor instead of the feet, so z is 0 here
    // rather than 300.
    HoldKey(Keyboard::Ctrl);
    EXPECT_NEAR(Place().z, 0, 0.5);
    ReleaseKey(Keyboard::Ctrl);
    // A right click must neither open a menu nor set the human down. The left click that follows
    // still takes him from `behindIt` to `onFloor`, some 134 away and so well beyond the tolerance
    // of 25.
    ClickAt(Project(behindIt), Mouse::Right);
    EXPECT_THAT(MenuEntries(), IsEmpty());

    ClickAt(Project(onFloor));
    // The pointer goes on to the table, but the human must stay where the click left him.
    MoveTo(Project(onTable));
    EXPECT_LT(Distance(Place(), onFloor + ZYRMathK * kFeetBelowOrigin), 25);
    ClickAt(Project(PositionOf(JointId::Spine3)));
    EXPECT_THAT(SelectedInTree(), ElementsAre("Human.1"));

    EXPECT_EQ(UndoTitle(), "Place human");
    Undo();
    EXPECT_EQ(Place(), ZYRMathPoint());
    // An empty title after a single undo shows that the pointer moves and the Ctrl hold left no
    // steps of their own.
    EXPECT_EQ(UndoTitle(), "");
}

TEST_F(DocumentJourney, TheRootOnePostureAndThreePosturesHaveTheirMenus) {
    AddHuman();
    Editor()->SetUIActiveObject(*human->dataRef->feat.root->GetPath());
    RightClickInTree("Manikin");
    Screenshot("root-menu");
    EXPECT_THAT(OwnMenuEntries(), ElementsAre("-", "ZYRHumanCreationCmdChkHdr", kEditionButton, "-", "Export to"));

    for (int i = 0; i < 3; ++i) {
        RightClickInTree("Postures");
        ChooseInMenu("ZYRHumanCreatePostureHdr");
    }
    RightClickInTree("Posture.2");
    Screenshot("posture-menu");
    EXPECT_THAT(OwnMenuEntries(), ElementsAre("-", "ZYRHumanChildReorderMoveUpHdr", "ZYRHumanChildReorderMoveDownHdr",
                                              "ZYRHumanUpdatePostureHdr", "ZYRHumanChildDuplicateHdr"));
    RightClickInTree("Posture.2");
    ChooseInMenu("ZYRHumanChildReorderMoveUpHdr");
    EXPECT_THAT(TreeChildren("Postures"), ElementsAre("Posture.2", "Posture.1", "Posture.3"));

    // Posture.2 is still selected from its right click, so these two Ctrl clicks make three, and
    // the right click on Posture.3 must keep them all.
    ClickInTree("Posture.1", Keyboard::Ctrl);
    ClickInTree("Posture.3", Keyboard::Ctrl);
    RightClickInTree("Posture.3");
    EXPECT_THAT(OwnMenuEntries(), ElementsAre("-", "ZYRHumanCompileAnimationHdr"));
    RightClickInTree("Posture.3");
    ChooseInMenu("ZYRHumanCompileAnimationHdr");
    EXPECT_THAT(TreeChildren("Animation.1"), ElementsAre("Posture.2", "Posture.1", "Posture.3"));
}

TEST_F(DocumentJourney, AClickOnTheSkinOfAMovedHumanSelectsTheBoneUnderIt) {
    OpenPosture();
    // Turned by a radian about the vertical and shifted, the human's frame no longer agrees with
    // the scene's, so a pick that confuses the two goes astray.
    occurrence->SetPosition({ZYRMath3x3Matrix::Rotation(ZYRMathK, -1), {-200, -600, 0}});
    Settle();
    // Beside the bone's own line, and near enough to the elbow for a wrong line of sight to find the upper arm.
    for (const int forearm : {int(JointId::Forearm), JointId::Right(JointId::Forearm)}) {
        const int hand = Joint(forearm).GetChildren().front()->GetJointID();
        // A point 15% of the way from the forearm's joint to the hand's, then 28 up: on a forearm
        // of 250 that is 37.5 along.
        ClickAt(Project(Lerp(PositionOf(forearm), PositionOf(hand), 0.15) + ZYRMathK * 28));
        EXPECT_THAT(HanPLMServices::GetBonesFromCSO(human, false), ElementsAre(&Joint(forearm)));
    }
}

TEST_F(DocumentJourney, ASecondEditingCommandAsksBeforeItEndsTheFirst) {
    OpenPosture();
    HanPLMServicesConnection::AttachProduct(HanPLMServices::GetBone(human->dataRef->feat.root, "L_Hand"),
                                            Editor()->GetDocument()->FindProduct("Box"));
    Settle();
    const std::string attachment = TreeChildren("Attachments").at(0);

    // The answer has to be lined up before the double-click that raises the question. No leaves
    // the panel as the editing command; Yes, further down, hands over to the attachment's command.
    ExpectPopup(Answer::No);
    DoubleClickInTree(attachment);
    EXPECT_TRUE(IsChecked(kEditionButton));
    EXPECT_STREQ(human->editingCommand->IsA(), "ZYRHumanGlobalEditionPanelCmd");

    ExpectPopup(Answer::Yes);
    DoubleClickInTree(attachment);
    EXPECT_FALSE(IsChecked(kEditionButton));
    ASSERT_TRUE(human->editingCommand);
    EXPECT_STREQ(human->editingCommand->IsA(), "HanProductAttachmentCmd");
}

TEST_F(DocumentJourney, APresetIsUndoneExactlyAndADamagedOneChangesNothing) {
    AddHuman();
    // Writes the text to a scratch file, applies it as a preset and settles before returning, so
    // callers can compare skin and picture at once.
    const auto apply = [this](const std::string& content) {
        const std::string file = WriteScratchFile("pose.qdp", content);
        const HRESULT result = HanUIServices::SetPresetPosture(human->inst_provider, file, ESymValue::Both, "Test");
        Settle();
        return result;
    };
    const std::string rest = SkinBytes();
    const Picture restPicture = Grab();
    ASSERT_EQ(apply("BONE L_UpperArm 0.3 0.7 -0.9\nBONE J_Spine1 0 0.4 0.1\n"), S_OK);
    const std::string posed = SkinBytes();
    EXPECT_GT(Grab().Differences(restPicture), 1000);

    Undo();
    EXPECT_TRUE(SkinBytes() == rest);
    EXPECT_EQ(Grab().Differences(restPicture), 0);
    Redo();
    EXPECT_TRUE(SkinBytes() == posed);
    // Back to rest with nothing left to undo, which the empty title and zero angles in the loop
    // below rely on.
    Undo();

    for (const std::string& damage :
         {std::string("BONE R_Hand 1 x 0"), std::string("BONE R_Hand 1"), "BONE " + std::string(500, 'a') + " 0 0 0"}) {
        // A good line comes before the damaged one. If lines were applied as they were read,
        // L_Hand would already be bent by 0.5 when the failure came.
        EXPECT_EQ(apply("BONE L_Hand 0.5 0 0\n" + damage), E_FAIL);
        EXPECT_EQ(Joint(JointId::Hand).GetJointLEulerAngles(), ZYRMathVector());
        EXPECT_EQ(UndoTitle(), "");
    }
}

TEST_F(DocumentJourney, TheFigureAndItsPortraitFollowTheSkinColourAndItsUndo) {
    AddHuman();
    // The margin of 40 separates green from ordinary skin: the colour set below, 40, 200, 60,
    // passes since 200 is more than 80.
    const auto isGreen = [](auto color) { return color.green > color.red + 40; };
    const auto expectGreen = [&](bool green) {
        Settle();
        const Ref<ZYRPixelImage> portrait = HanPLMServices::GetHumanPortraitFromKDB(human->human);
        const ZYRColorRGBA cheek = portrait->GetPixel(60, 66);
        EXPECT_EQ(cheek.alpha, 255);
        EXPECT_EQ(isGreen(cheek), green);
        EXPECT_EQ(isGreen(Grab().At(Project(MiddleOfBone(JointId::Forearm)))), green);
    };
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
    expectGreen(false);

    ASSERT_EQ(HanUIServices::SetSkinColor(human->inst_provider, {40, 200, 60, 9}), S_OK);
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
    expectGreen(true);
    // No portrait update is requested from here on, so undo and redo must refresh the portrait
    // themselves.
    Undo();
    expectGreen(false);
    Redo();
    expectGreen(true);
    ZYRVidColor color;
    HanUIServices::GetSkinColor(human->inst_provider, color);
    EXPECT_EQ(color, ZYRVidColor(40, 200, 60));
}

/// Stands for the animation module's import command: adds an animation, and notes its arguments.
class ImportCommand : public ZYRCommand {
public:
    ImportCommand() : ZYRCommand(nullptr, "Import", ZYRCommandMode::Parallel) {
        const ZYRAfrCommandHeaderArgs& args = ZYRAfrGetArguments();
        // The reference stays valid because nothing else is appended while the loop adds the names
        // of the arguments equal to 1.
        std::string& start = starts.emplace_back(args.GetValue<std::string>("filepath").value_or(""));
        for (const auto& [name, value] : args) {
            if (Unbox<int>(value) == 1) start += ' ' + name;
        }
        // The mere presence of the argument means that the caller holds the transaction, and
        // opening another would split a drop of several files into separate steps.
        if (!args.Contains("NoUndoRedoTransaction")) ZYRVivoExpHumanUndoRedo::BeginTransaction("Import");
        CreateHumanFeature(HumanFeatureType::kAnimation, HanPLMServices::GetCurrentHuman()->dataRef->feat.animation_set,
                           "FeatAnimation");
        RequestDelayedDestruction();
    }

    static inline std::vector<std::string> starts;
};
// Registered under the name by which the drop starts its import, so the drops below land in
// `starts`.
ZYR_REGISTER_AS("ZYRHumanImportAnimationCmd", ImportCommand);

TEST_F(DocumentJourney, DroppedAnimationsAreImportedAndSeveralMakeOneStep) {
    AddHuman();
    ClickInTree("Human.1");
    DropFiles({"/walk.bvh"});
    // Two files at once get both flags and share one step, while a single file gets none and opens
    // its own. Four animations therefore go to three on the first undo and to one on the second.
    DropFiles({"/run.BVH", "/jump.hanim"});
    DropFiles({"/sit.hanim"});
    EXPECT_THAT(ImportCommand::starts, ElementsAre("/walk.bvh", "/run.BVH NoEdit NoUndoRedoTransaction",
                                                   "/jump.hanim NoEdit NoUndoRedoTransaction", "/sit.hanim"));
    Undo();
    EXPECT_EQ(UndoTitle(), "Drop files");
    EXPECT_EQ(TreeChildren("Animations").size(), 3u);
    Undo();
    EXPECT_THAT(TreeChildren("Animations"), ElementsAre("Animation.1"));
}

}  // namespace
