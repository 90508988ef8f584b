/*
 * Plays through the link between a human's joints and a lever: the connection is chosen and linked
 * in the editor's panel, then the lever is moved by the player, by a drag or by a direct command
 * while the hand follows. A link stores where the part lies relative to the joint, and
 * HandAndItsPlace turns that offset back into the place where the hand has to be. The helpers
 * build on each other, so the hand must hold the handle before it is linked, and the link must
 * exist before following starts. Following is asked for through a static function, and cases that
 * leave it on switch it off before they end. Later cases cover hidden products, a closed document
 * and which object is worked in.
 */
#include <gmock/gmock.h>

#include "command/Undo.h"
#include "core/Settings.h"
#include "human/plm/Connections.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanEvents.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/IKMember.h"
#include "model/Document.h"
#include "model/Mechanism.h"
#include "scripting/mechanism/HanToggleHumKinConnectionCbk.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

// These two names serve to press the command headers, and the second also to read whether the
// follow entry is checked.
constexpr const char* kEditConnection = "HanEditHumKinConnectionCmdHdr";
constexpr const char* kFollow = "HanToggleHumKinConnectionCbkHdr";
/// Where the tree shows the human's connections: beside the human, not under its root.
constexpr const char* kLinksInTree = "Scene of Human.1/Links to mechanism";
// The panel numbers its rows from 0, so the widgets run from JointName0 to JointName5, with part
// names and buttons numbered alike.
constexpr int kJoints = 6;

// Extends the posing driver with the lever's parts, the panel's rows and measurements in the
// scene. Parts are looked up anew at each call, so no helper holds on to a product across an undo.
class Mechanism : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }

    // Selects the human before the editor is started, and leaves it selected. The link buttons
    // therefore start disabled until another part is picked.
    void Open() {
        AddHuman();
        ClickHuman();
        PressHeader(kEditConnection);
        Advance(0.2);
        ASSERT_TRUE(IsShown("KinConnectionPanel"));
    }
    ZYRIPLMNavOccurrence* Lever() const { return Editor()->GetDocument()->FindProduct("Lever"); }
    // Compares aliases among the direct children. A missing child records a failure and gives the
    // father back, so a chained lookup such as the handle's still has an object to work on.
    ZYRIPLMNavOccurrence* Child(ZYRIPLMNavOccurrence* father, std::string_view alias) const {
        for (ZYRIPLMNavOccurrence* child : father->GetChildren()) {
            if (child->GetAlias() == alias) return child;
        }
        ADD_FAILURE() << "No " << alias << " under " << std::string(father->GetAlias());
        return father;
    }
    ZYRIPLMNavOccurrence* LeverHandle() const { return Child(Child(Lever(), "Arm"), "Grip"); }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }

    /// The row of the attachable joint that the panel calls so.
    int RowOf(const std::string& joint) {
        // Looks the row up by its label, so the cases do not depend on the order in which the
        // panel lists the joints. An unknown name is reported and gives row 0.
        for (int row = 0; row < kJoints; ++row) {
            if (Text("JointName" + std::to_string(row)) == joint) return row;
        }
        ADD_FAILURE() << "No row for " << joint;
        return 0;
    }
    std::string PartOf(const std::string& joint) { return Text("JointPart" + std::to_string(RowOf(joint))); }
    // A human without connections gives an empty array, so callers can count without testing for
    // null.
    SpecObjectArray Connections() const {
        const auto connections = HanPLMServicesConnection::getAllMechanismConnection(human);
        return connections ? *connections : SpecObjectArray();
    }
    /// The link of a joint under the human's first connection; null when there is none.
    Ref<ZYRISpecObject> LinkOf(int jointId) const {
        const SpecObjectArray connections = Connections();
        if (connections.empty()) return nullptr;
        int lookOnly = 0;
        return HanPLMServicesConnection::getLinkToBoneUnderMechanismLink(human, connections.front(),
                                                                         Joint(jointId).GetName(), lookOnly);
    }
    // Row 1 of the combo is the lever; before the choice the combo reads None.
    void ChooseLever() {
        ChooseInCombo("MechanismCombo", 1);
        Settle();
    }
    ZYRMechanismRepOccurrence& LeverMechanism() const {
        return *Lever()->GetChildrenOfClass<ZYRMechanismRepOccurrence>().front();
    }
    /// Puts the right hand on the lever's handle, by the hand's IK member, in an overhand grip: the hand of the T-pose
    /// turned a quarter about the vertical, palm down and fingers forward. The arm holds that grip over the lever's
    /// whole travel; the grip that a drag of the hand's position alone leaves, with the shoulder's twist at its limit,
    /// it cannot hold past a third of it.
    void HoldTheHandle() {
        // The target is given in the human's own frame, while the handle's position is known in
        // the scene, so the human's placement is inverted first. For an unturned human standing at
        // x = 500 and a handle at x = 1200, the grip is at x = 700.
        const ZYRRTHumanSkeletonJoint& hand = Joint(Right(JointId::Hand));
        const ZYRMathPoint grip = occurrence->GetAbsPosition().Inverse() * LeverHandle()->GetAbsPosition().GetOrigin();
        // The rotation stands on the left, which turns the hand about the vertical axis of the
        // human's frame. On the right it would turn about the hand's own axis instead.
        const ZYRMath3x3Matrix overhand =
            ZYRMath3x3Matrix::Rotation({0, 0, 1}, ToRadians(90)) * hand.GetJointWMatrix().GetMatrix();
        // The member must report that it reached the target. A hand that stopped short would be
        // linked with an offset that does not match the grip the following cases rely on.
        ASSERT_EQ(Skeleton().GetMemberIK(hand.isEndJointOfIKID)->SetTargetWMatrix(grip, overhand),
                  ZYRRTHumanCCDIKMember::Reached);
        // Brings the skin up to the new pose, because the skin measurements read the skinned
        // positions and not the joints.
        human->human->UpdateSkinningVisu();
        Settle();
    }
    /// The right hand in the scene, and where the handle and the stored offset say that it must be.
    std::pair<ZYRMathTransformation, ZYRMathTransformation> HandAndItsPlace() const {
        // The stored offset is the inverse of the hand times the handle, so the handle times the
        // inverse of the offset gives the hand back. Without rotation, a hand at 100 and a handle
        // at 130 store 30; when the handle moves to 200, the hand belongs at 170. Without a stored
        // matrix the identity is used, which puts the place at the handle itself.
        const ZYRMathTransformation hand = occurrence->GetAbsPosition() * Joint(Right(JointId::Hand)).GetJointWMatrix();
        const auto offset = HanPLMServicesConnection::getAttrMatrix(LinkOf(Right(JointId::Hand)), 1);
        return {hand, LeverHandle()->GetAbsPosition() * offset.value_or(ZYRMathTransformation()).Inverse()};
    }
    // The first rotation transposed times the second is the turn between them, and the length of
    // its rotation vector is the angle. Equal rotations give 0, a quarter turn about some axis
    // gives 90.
    static double Degrees(const ZYRMathTransformation& a, const ZYRMathTransformation& b) {
        return ToDegrees((a.GetMatrix().Transposed() * b.GetMatrix()).ToRotationVector().Norm());
    }
    static double Distance(const std::pair<ZYRMathTransformation, ZYRMathTransformation>& handAndPlace) {
        return (handAndPlace.first.GetOrigin() - handAndPlace.second.GetOrigin()).Norm();
    }
    static double Distance(const ZYRMathPoint& a, const ZYRMathPoint& b) { return (a - b).Norm(); }
    /// A point of the body's skin, in the scene.
    ZYRMathPoint SkinPoint(std::size_t index) const {
        // Skinned positions are in the human's frame; the occurrence's placement takes them into
        // the scene, where the hand is measured too.
        const ZYRMathPointf point = human->human->GetSkinnedMesh(0)->GetSkinnedPositions()[index];
        return occurrence->GetAbsPosition() * ZYRMathPoint(point.x, point.y, point.z);
    }
    /// How far the body's skin comes to a point of the scene.
    double SkinGap(const ZYRMathPoint& point) const {
        // The smallest distance from the point to a skin vertex, found by trying them all.
        // Infinity is the starting value, so a mesh without vertices gives infinity and fails a
        // later comparison.
        const auto positions = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        double gap = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < positions.size(); ++i) gap = std::min(gap, Distance(SkinPoint(i), point));
        return gap;
    }
    /// Opens the editor, chooses the lever, holds the handle with the right hand and links it.
    void LinkTheHeldHandle() {
        // The order matters: linking stores the offset of that moment, so the hand has to hold the
        // handle first. Following then keeps this grip and does not pull the hand to a new one.
        Open();
        ChooseLever();
        HoldTheHandle();
        // The hand hides the handle in the view, so it is picked in the tree.
        ClickInTree("Lever/Arm/Grip");
        Click("LinkBtn" + std::to_string(RowOf("Right hand")));
        Settle();
        ASSERT_EQ(PartOf("Right hand"), "Grip");
    }
    // The header works as a switch, so this turns following on or off depending on its state and
    // makes no claim about the outcome. StartFollowing does the same and then insists that
    // following is on.
    void StartOrStopFollowing() {
        ClickInTree("Human.1");
        PressHeader(kFollow);
        Settle();
    }
    void StartFollowing() {
        ClickInTree("Human.1");
        PressHeader(kFollow);
        Settle();
        ASSERT_TRUE(HanToggleHumKinConnectionCbk::IsFollowing());
    }
    // Picks the handle with a click in the view, so nothing may cover it there. The hand is not
    // moved first, so the link stores whatever distance lies between the two.
    void LinkHandleTo(const std::string& joint) {
        ClickAt(Project(LeverHandle()->GetAbsPosition().GetOrigin()));
        Settle();
        Click("LinkBtn" + std::to_string(RowOf(joint)));
        Settle();
    }
};

TEST_F(Mechanism, TheLeverIsChosenAsOneStepThatUndoTakesBack) {
    Open();
    Screenshot("kin-connection-panel");
    std::vector<std::string> joints;
    for (int row = 0; row < kJoints; ++row) {
        joints.push_back(Text("JointName" + std::to_string(row)));
        EXPECT_EQ(Text("JointPart" + std::to_string(row)), "not linked");
    }
    EXPECT_EQ(joints.size(), 6u);
    for (const char* joint : {"Right hand", "Left hand", "Right foot", "Left foot", "Head"}) {
        EXPECT_NE(std::ranges::find(joints, joint), joints.end()) << joint;
    }
    EXPECT_EQ(Text("MechanismCombo"), "None");
    EXPECT_FALSE(IsEnabled("LinkBtn0")) << "the selected human cannot hold itself";

    // Counted after the editor has opened, so that what opening it may have done does not count
    // towards the choice.
    const std::size_t steps = Steps();
    ChooseLever();
    EXPECT_EQ(Text("MechanismCombo"), "Lever");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Kinematic connection");
    ASSERT_EQ(Connections().size(), 1u);
    EXPECT_EQ(Connections().front()->GetAlias(), "Lever") << "the connection is named after its mechanism";
    EXPECT_EQ(HanPLMServicesConnection::getAttrRepOccurrenceToMechanism(Connections().front(), nullptr),
              Lever()->GetRepOccurrences().front());
    EXPECT_THAT(TreeChildren(kLinksInTree), testing::ElementsAre("Lever")) << "the tree shows the connection";

    Undo();
    EXPECT_EQ(Text("MechanismCombo"), "None");
    // The undo clears the name but leaves the connection in place, since its first entry is still
    // read here.
    EXPECT_EQ(HanPLMServicesConnection::getAttrRepOccurrenceToMechanism(Connections().front(), nullptr), nullptr);
    Redo();
    EXPECT_EQ(Text("MechanismCombo"), "Lever");
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(Mechanism, AHandLinkedToTheHandleKeepsItsOffsetAndUndoFreesIt) {
    Open();
    ChooseLever();
    const std::size_t steps = Steps();
    // A click on an empty spot of the view clears the selection, and without a selected part there
    // is nothing to link.
    ClickAt({1300, 150});
    Settle();
    EXPECT_FALSE(IsEnabled("LinkBtn" + std::to_string(RowOf("Right hand")))) << "nothing selected";
    LinkHandleTo("Right hand");
    Screenshot("kin-connection-linked");
    EXPECT_EQ(PartOf("Right hand"), "Grip");
    EXPECT_EQ(Steps(), steps + 1);

    const Ref<ZYRISpecObject> link = LinkOf(Right(JointId::Hand));
    ASSERT_TRUE(link);
    EXPECT_EQ(HanPLMServicesConnection::getLinkForMechanismPart(link, nullptr), LeverHandle());
    // The offset worked out independently: the handle is brought into the human's frame, then into
    // the hand's. The comparison covers all the coefficients, so the turn must agree as well as
    // the position.
    const ZYRMathTransformation expected = Joint(Right(JointId::Hand)).GetJointWMatrix().Inverse() *
                                           (occurrence->GetAbsPosition().Inverse() * LeverHandle()->GetAbsPosition());
    const auto stored = HanPLMServicesConnection::getAttrMatrix(link, human->human->humanScale);
    ASSERT_TRUE(stored);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(stored->GetCoefficients()[i], expected.GetCoefficients()[i], 1e-6) << i;

    EXPECT_THAT(TreeChildren(std::string(kLinksInTree) + "/Lever"), testing::ElementsAre("Right hand"));
    Screenshot("kin-connection-tree");

    Undo();
    EXPECT_EQ(PartOf("Right hand"), "not linked");
    EXPECT_FALSE(LinkOf(Right(JointId::Hand)));
    EXPECT_THAT(TreeChildren(std::string(kLinksInTree) + "/Lever"), testing::IsEmpty());
    Redo();
    EXPECT_EQ(PartOf("Right hand"), "Grip");
    EXPECT_TRUE(LinkOf(Right(JointId::Hand)));

    // A new count, because the undo and redo above have moved along the stack. Unlinking the hand
    // brings it to one more, and unlinking all to two more, although no link is left by then.
    const std::size_t linked = Steps();
    Click("UnlinkBtn" + std::to_string(RowOf("Right hand")));
    Settle();
    EXPECT_EQ(PartOf("Right hand"), "not linked");
    EXPECT_EQ(Steps(), linked + 1);
    Click("UnlinkAllBtn");
    Settle();
    EXPECT_EQ(Steps(), linked + 2) << "unlinking all is one step, even when nothing is linked";
}

TEST_F(Mechanism, PickModeShowsThePointerInMillimetresAndLinksTheClickedPart) {
    Open();
    ChooseLever();
    const std::size_t steps = Steps();
    Click("PickBtn" + std::to_string(RowOf("Left hand")));
    // The point is projected to a pixel and the pointer put there; the prompt has to give back the
    // height of the surface under it.
    MoveTo(Project({700, 200, 900}));
    Settle();
    EXPECT_THAT(Text("Prompt"), testing::HasSubstr("z 900 mm")) << "the table's top";
    // In inches the pointer shows the decimals of the human's height in them.
    ZYRSysSettingRepository& units = *ZYRSysSettingRepository::GetRepository("cke");
    units.WriteAttr("LENGTH", "in");
    MoveTo(Project({690, 200, 900}));
    Settle();
    // 900 mm divided by 25.4 is 35.433, shown with two decimals as 35.43.
    EXPECT_THAT(Text("Prompt"), testing::HasSubstr("z 35.43 in"));
    // Put back at once, since the setting lives in a shared repository and would otherwise change
    // the texts checked after it.
    units.WriteAttr("LENGTH", "mm");
    PressKey("Escape");
    Settle();
    EXPECT_THAT(Text("Prompt"), testing::Not(testing::HasSubstr("mm")));
    ASSERT_TRUE(IsShown("KinConnectionPanel")) << "Esc ends pick mode, not the panel";
    // Clicks the very part that pick mode would have linked, so a mode that survived Esc would
    // show itself as a link and a step.
    ClickAt(Project(LeverHandle()->GetAbsPosition().GetOrigin()));
    Settle();
    EXPECT_EQ(PartOf("Left hand"), "not linked") << "Esc linked nothing";
    EXPECT_EQ(Steps(), steps);

    // Clears the selection left by the previous click, so the link can come from the click in pick
    // mode alone.
    ClickAt({1300, 150});
    Click("PickBtn" + std::to_string(RowOf("Right hand")));
    ClickAt(Project(LeverHandle()->GetAbsPosition().GetOrigin()));
    Settle();
    EXPECT_EQ(PartOf("Right hand"), "Grip");
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_THAT(Text("Prompt"), testing::Not(testing::HasSubstr("Click the part"))) << "pick mode has ended";
    // Aims 20 above the origin of the base, another part of the lever. If pick mode were still on,
    // the row would change from Grip to this part.
    ClickAt(Project(Child(Lever(), "Base")->GetAbsPosition().GetOrigin() + ZYRMathVector(0, 0, 20)));
    Settle();
    EXPECT_EQ(PartOf("Right hand"), "Grip") << "a later click links nothing";
}

TEST_F(Mechanism, WhileFollowingIsOnTheHandStaysOnThePlayedLever) {
    LinkTheHeldHandle();
    const std::size_t steps = Steps();
    // The distance from the hand joint to the nearest skin before anything moves. It serves as the
    // reference for the frames below, where a skin left behind by the hand would change it.
    const double skinGap = SkinGap(HandAndItsPlace().first.GetOrigin());

    // The menu shows it as well: the icon of a checked entry stands on a tile of the selection's colour.
    const auto tiledInTheMenu = [this] {
        // Opens the menu, counts the pixels close to the tile's colour behind the entry's icon,
        // and closes the menu again with Esc. If the entry is not found the count stays 0, which
        // the check for more than 100 would catch.
        ClickMenuTitle("Tools");
        const Picture menu = GrabMenu();
        int tile = 0;
        for (const DrawnEntry& entry : DrawnMenuEntries())
            if (entry.name == kFollow) tile = menu.Within(entry.icon).Count({0xe0, 0xed, 0xfc}, 4);
        PressKey("Esc");
        return tile;
    };
    EXPECT_EQ(tiledInTheMenu(), 0);
    StartFollowing();
    EXPECT_TRUE(IsChecked(kFollow)) << "the entry is pressed while following is on";
    EXPECT_GT(tiledInTheMenu(), 100);
    Click("PlayBtn");
    Settle();
    EXPECT_TRUE(IsShown("PlayerBar"));
    EXPECT_EQ(Lever()->GetCurrentTechnoRep(), Lever()->GetRepOccurrences().front())
        << "the played mechanism is its product's current representation";
    // The largest error over the whole run is kept, so a single bad frame among good ones is
    // enough to fail.
    double worstMillimetres = 0, worstDegrees = 0, worstSkin = 0, lastCommand = 0;
    // Ninety frames of a thirtieth of a second make three seconds of play, by which time the
    // command has to stand at 1, the end of the travel.
    for (int frame = 0; frame < 90; ++frame) {
        Advance(1.0 / 30);
        const auto [hand, place] = HandAndItsPlace();
        worstMillimetres = std::max(worstMillimetres, (hand.GetOrigin() - place.GetOrigin()).Norm());
        worstDegrees = std::max(worstDegrees, Degrees(hand, place));
        worstSkin = std::max(worstSkin, std::abs(SkinGap(hand.GetOrigin()) - skinGap));
        lastCommand = LeverMechanism().GetCommand();
    }
    Screenshot("mechanism-followed");
    EXPECT_EQ(lastCommand, 1) << "the lever went over its whole travel";
    EXPECT_LT(worstMillimetres, 1.0);
    EXPECT_LT(worstDegrees, 0.5);
    EXPECT_LT(worstSkin, 15.0) << "the skin goes with the hand";
    EXPECT_EQ(Steps(), steps) << "playing and following make no undo step";

    PressHeader(kFollow);
    Settle();
    EXPECT_FALSE(IsChecked(kFollow));
    // Following has just been switched off. The lever is played again and must move, while the
    // hand may not shift by more than rounding.
    const ZYRMathTransformation before = HandAndItsPlace().first;
    Click("PlayBtn");
    Advance(0.5);
    EXPECT_LT((HandAndItsPlace().first.GetOrigin() - before.GetOrigin()).Norm(), 1e-9) << "following is off";
    EXPECT_GT(LeverMechanism().GetCommand(), 0);

    PressHeader(kFollow);
    Settle();
    EXPECT_TRUE(IsChecked(kFollow));
    // A solve poses the human and skins it once. The handle's moves of a frame come to the follower together, and
    // the arm's, which holds no joint, bring none.
    int skinnings = 0, moves = 0;
    const Subscription skinned = Subscribe(human->events, ZYRHumanSkinningUpdated::ClassName(), [&] { ++skinnings; });
    // Both subscriptions are held in named locals, so they keep counting until the case ends. They
    // compare how often the human was skinned with how often the handle moved.
    const Subscription moved = Subscribe(LeverHandle(), ZYRIMovable::MOVED(), [&] { ++moves; });
    Click("PlayBtn");
    Settle();
    for (int frame = 0; frame < 5; ++frame) {
        // Reset for each frame, so the bounds hold frame by frame. At least one skinning shows
        // that the follower reacted, and no more than the handle's moves shows that it did not
        // solve twice for one.
        skinnings = moves = 0;
        Advance(1.0 / 30);
        EXPECT_GE(skinnings, 1) << "frame " << frame;
        EXPECT_LE(skinnings, moves) << "at most one solve for each move of the handle; frame " << frame;
        EXPECT_LT(Distance(HandAndItsPlace()), 1.0) << "it follows again";
    }
    // Switches following off again, so that the case does not end with it on.
    PressHeader(kFollow);
    Settle();
}

TEST_F(Mechanism, TheHandComesAlongWhenTheLeverIsDraggedAndGoesBackWithItsUndo) {
    LinkTheHeldHandle();
    StartFollowing();
    // Both positions are kept from before the drag, because the undo below has to bring the arm
    // and the hand back to them.
    const ZYRMathPoint handBefore = HandAndItsPlace().first.GetOrigin();
    const ZYRMathPoint armBefore = Child(Lever(), "Arm")->GetAbsPosition().GetOrigin();
    ClickInTree("Lever/Arm");
    Settle();
    const std::size_t steps = Steps();
    DragCompass(CompassElement::TranslateFirst, {-60, 0, 0});
    Settle();
    Screenshot("mechanism-dragged");
    // The drag is made with the pointer, so a shift between -70 and -50 is accepted for the 60
    // asked for.
    EXPECT_NEAR(Child(Lever(), "Arm")->GetAbsPosition().GetOrigin().x - armBefore.x, -60, 10);
    EXPECT_GT(Distance(HandAndItsPlace().first.GetOrigin(), handBefore), 40) << "the hand came along";
    EXPECT_LT(Distance(HandAndItsPlace()), 1.0);
    EXPECT_EQ(Steps(), steps + 1) << "the drag is one step, and the hand's poses are none";

    Undo();
    Settle();
    EXPECT_LT(Distance(Child(Lever(), "Arm")->GetAbsPosition().GetOrigin(), armBefore), 1e-6);
    // The hand has no undo step of its own and returns because the follower solves for the
    // restored lever. It is therefore allowed up to 1.0, where the arm itself must be back to
    // within a millionth.
    EXPECT_LT(Distance(HandAndItsPlace().first.GetOrigin(), handBefore), 1.0) << "the hand went back with the lever";
    Redo();
    Settle();
    EXPECT_LT(Distance(HandAndItsPlace()), 1.0);
    PressHeader(kFollow);
    Settle();
}

TEST_F(Mechanism, BothHandsOnTheHandleRefuseAMirrorThatWouldMoveTheHeldHand) {
    Open();
    ChooseLever();
    LinkHandleTo("Right hand");
    LinkHandleTo("Left hand");
    ASSERT_EQ(PartOf("Left hand"), "Grip");
    // The editor's panel is closed before the edition panel is opened for the mirror button.
    CloseWindow("KinConnectionPanel");
    Settle();

    ClickInTree("Human.1");
    PressHeader(kEditionButton);
    Advance(0.1);
    // Clicked only when it is not yet pressed, since the section may already be open with the
    // panel.
    if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
    Advance(0.1);
    ClickBone(JointId::Foot);
    Settle();
    EXPECT_TRUE(IsEnabled("MirrorBtn")) << "the right foot is free";
    // Selects the left hand. Its mirror image would be written to the right hand, which is linked,
    // while the foot chosen before has a free counterpart.
    ClickBone(JointId::Hand);
    Settle();
    Screenshot("mirror-refused");
    EXPECT_FALSE(IsEnabled("MirrorBtn")) << "mirroring the left hand would move the right one, which the lever holds";
}

TEST_F(Mechanism, AHiddenProductIsNeitherDrawnNorPickedUntilUndoShowsItAgain) {
    // Projected while the lever is visible and used for both clicks below. The same pixel must
    // pick nothing of the lever while it is hidden and the handle once it is shown.
    const Pixel handle = Project(LeverHandle()->GetAbsPosition().GetOrigin());
    ClickInTree("Lever");
    Settle();
    const Picture before = Grab();
    RightClickInTree("Lever");
    Screenshot("lever-menu");
    EXPECT_THAT(MenuEntries(), testing::Contains("HideShow"));
    ChooseInMenu("HideShow");
    Settle();
    Screenshot("lever-hidden");
    EXPECT_FALSE(Lever()->IsShown());
    EXPECT_TRUE(LeverHandle()->IsHiddenInScene()) << "what is under a hidden product is hidden with it";
    EXPECT_GT(Grab().Differences(before), 200) << "the lever is no longer drawn";
    EXPECT_EQ(UndoTitle(), "Hide/Show");
    Undo();
    EXPECT_TRUE(Lever()->IsShown());
    // Up to 19 differing pixels are tolerated after the undo, against more than 200 that hiding
    // must change.
    EXPECT_LT(Grab().Differences(before), 20) << "drawn again";

    Redo();
    ClickAt(handle);
    Settle();
    EXPECT_THAT(SelectedInTree(), testing::Not(testing::Contains("Grip"))) << "a hidden product is not picked";
    Undo();
    ClickAt(handle);
    Settle();
    EXPECT_THAT(SelectedInTree(), testing::ElementsAre("Grip"));
}

TEST_F(Mechanism, AHiddenHumanNeitherPlaysTheLeverNorStartsFollowing) {
    Open();
    ChooseLever();
    LinkHandleTo("Right hand");
    ASSERT_EQ(PartOf("Right hand"), "Grip");
    RightClickInTree("Human.1");
    ChooseInMenu("HideShow");
    Settle();
    // Precondition for the refusals below. The link was made beforehand, so a hidden human is the
    // one thing that stands in the way of playing and following.
    ASSERT_TRUE(HanPLMServices::IsHumanHidden(occurrence));

    Click("PlayBtn");
    Settle();
    EXPECT_FALSE(IsShown("PlayerBar")) << "nothing plays for a hidden human";
    PressHeader(kFollow);
    Settle();
    EXPECT_FALSE(HanToggleHumKinConnectionCbk::IsFollowing());

    // The same menu entry shows the human again. The link has survived the hiding, so following
    // starts without a new one.
    RightClickInTree("Human.1");
    ChooseInMenu("HideShow");
    Settle();
    ClickInTree("Human.1");
    PressHeader(kFollow);
    Settle();
    EXPECT_TRUE(HanToggleHumKinConnectionCbk::IsFollowing()) << "shown again, it follows";
    PressHeader(kFollow);
    Settle();
}

TEST_F(Mechanism, ClosingTheDocumentWhileTheLeverPlaysStopsFollowingAndReleasesTheEntry) {
    LinkTheHeldHandle();
    StartFollowing();
    Click("PlayBtn");
    Advance(0.3);
    ASSERT_TRUE(IsShown("PlayerBar"));
    CloseDocument();
    Settle();
    // Lets time run on after the document is closed, so a player or follower that was still
    // registered would get a frame to act in.
    Advance(0.3);
    EXPECT_FALSE(HanToggleHumKinConnectionCbk::IsFollowing());
    EXPECT_FALSE(IsChecked(kFollow));
    EXPECT_FALSE(IsShown("PlayerBar"));
    EXPECT_FALSE(IsShown("KinConnectionPanel"));
}

TEST_F(Mechanism, OnlyTheStartThatSwitchedFollowingOnEndsItAndOneRegistrationServesEveryStart) {
    LinkTheHeldHandle();
    // On, off and on again: one registration, so one solve for one move of the handle.
    for (int start = 0; start < 3; ++start) StartOrStopFollowing();
    // Three presses end with following on, whichever registrations the first two left behind. A
    // second one would show as a second solve in the count below.
    ASSERT_TRUE(HanToggleHumKinConnectionCbk::IsFollowing());
    int skinnings = 0;
    const Subscription skinned = Subscribe(human->events, ZYRHumanSkinningUpdated::ClassName(), [&] { ++skinnings; });
    // One direct update shows how many notifications a single skinning sends. The exchange reads
    // that number and sets the counter back to 0, so if one update sends 1, one move of the lever
    // must send 1 as well, and 2 would mean two solves.
    human->human->UpdateSkinningVisu();
    const int perSolve = std::exchange(skinnings, 0);
    // Moves the lever once without the player, so exactly one change reaches the follower.
    LeverMechanism().SetCommand(0.2);
    Settle();
    EXPECT_EQ(skinnings, perSolve);

    // A start on another human, which has no link, changes nothing and ends at once: its end leaves following on.
    const ZYRIPLMNavOccurrence* first = occurrence;
    // Replaces the occurrence and the human that the helpers use, which is why the first
    // occurrence was kept above. The humans are told apart by their names in the tree from here
    // on.
    AddHuman();
    ASSERT_NE(occurrence, first);
    ClickInTree("Human.2");
    PressHeader(kFollow);
    Settle();
    EXPECT_TRUE(HanToggleHumKinConnectionCbk::IsFollowing());
    EXPECT_TRUE(IsChecked(kFollow)) << "the entry stays pressed while following is on";
    // The first human's start is the one that switched following on, so pressing the entry for it
    // ends following and releases the entry.
    ClickInTree("Human.1");
    PressHeader(kFollow);
    Settle();
    EXPECT_FALSE(HanToggleHumKinConnectionCbk::IsFollowing());
    EXPECT_FALSE(IsChecked(kFollow));
}

}  // namespace

TEST_F(Mechanism, ThePlayedLeverIsWorkedInUntilThePlayerClosesWhichGivesTheHumanBack) {
    OpenPosture();
    // Copies the elements of the active path, so the list can still be compared after the editor
    // has moved to another object and back.
    const auto activeObjects = [this] {
        const ZYRPathElement& path = *Editor()->GetUIActiveObject();
        return std::vector<ZYRBaseUnknown*>(path.begin(), path.end());
    };
    const std::vector<ZYRBaseUnknown*> worked = activeObjects();
    // The posture panel works in the human, and this must hold at the outset for the later
    // comparison with the saved path to mean anything.
    ASSERT_TRUE(Editor()->GetUIActiveObject()->Contains(occurrence));
    // The editor takes the human over from the panel, and the human stays the object worked in.
    PressHeader(kEditConnection);
    Advance(0.2);
    ASSERT_TRUE(IsShown("KinConnectionPanel"));
    ChooseLever();

    Click("PlayBtn");
    Advance(0.3);
    // The leaf of the active path is the mechanism itself and not its product, in contrast to the
    // double click at the end, which makes the product active.
    EXPECT_EQ(Editor()->GetUIActiveObject()->GetLeaf(), &LeverMechanism()) << "the lever is worked in while it plays";
    EXPECT_THAT(Text("Prompt"), testing::HasSubstr("Lever"));
    EXPECT_GT(LeverMechanism().GetCommand(), 0);
    Screenshot("mechanism-lever-worked-in");
    Click("ClosePlayer");
    Settle();
    EXPECT_EQ(activeObjects(), worked) << "closing the player gives the human back";
    EXPECT_TRUE(IsShown("KinConnectionPanel"));

    // The panel opened while the lever plays works in the human, and closing the player leaves it so.
    Click("PlayBtn");
    Advance(0.3);
    ClickInTree("Human.1");
    // The answer must be prepared before the press, because opening the panel while the lever
    // plays asks first.
    ExpectPopup(Answer::Yes);
    PressHeader(kEditionButton);
    Advance(0.2);
    ASSERT_TRUE(IsChecked(kEditionButton));
    Click("PostureSectionBtn");
    Settle();
    EXPECT_TRUE(LeverMechanism().GetCommand() > 0 && IsShown("PlayerBar")) << "the lever plays on";
    Screenshot("mechanism-played-beside-panel");
    Click("ClosePlayer");
    Settle();
    // The panel has taken the human as the object worked in, so the closing player has nothing to
    // give back and must leave the path alone.
    EXPECT_EQ(activeObjects(), worked);
    EXPECT_TRUE(IsChecked(kEditionButton)) << "the panel stays open";
    EXPECT_TRUE(IsChecked("PostureSectionBtn")) << "at its section";

    // What the user makes active while the lever plays stays so when the player closes.
    PressHeader(kEditConnection);
    Advance(0.2);
    Click("PlayBtn");
    Settle();
    // The double click makes the lever product active during play. Closing the player must not put
    // the human back over this later choice.
    DoubleClickInTree("Lever");
    Settle();
    Click("ClosePlayer");
    Settle();
    EXPECT_EQ(Editor()->GetUIActiveObject()->GetLeaf(), Lever());
}

TEST_F(Mechanism, NoHumanIsMadeInsideThePlayedLeverAndOneIsMadeBesideItOnceThePlayerCloses) {
    Open();
    ChooseLever();
    Click("PlayBtn");
    Settle();
    // Selecting the table does not change the object worked in, which is still the played lever,
    // so creation is refused in spite of the selection.
    ClickInTree("Table");
    ExpectPopup();
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Settle();
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back().title, "A human cannot be created here");
    // The creation panel's confirm button must not appear, which shows that the command stopped at
    // the message.
    EXPECT_FALSE(IsShown("BtnValidate"));

    Click("ClosePlayer");
    Settle();
    // No panel worked in the human before this play, so closing the player leads back to the
    // document's root, where a human may be made.
    EXPECT_EQ(Editor()->GetUIActiveObject()->GetLeaf(), Editor()->GetDocument()->GetRoot());
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Click("BtnValidate");
    Settle();
    // The name follows Human.1 from Open. Had the refused attempt made a human after all, that one
    // would bear this name and its father would not be the root.
    ZYRIPLMNavOccurrence* made = Editor()->GetDocument()->FindProduct("Human.2");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetFather(), Editor()->GetDocument()->GetRoot()) << "beside the lever, not in it";
}
