/*
 * Poses a human figure through mouse, keyboard and panel, and checks the pose, constraints,
 * compass and undo steps that result. SetUp opens the posture and puts the starting state at the
 * bottom of a history. A test then acts, checks, and calls ExpectStep after an undo step to add
 * the new state; ExpectUndoWalksBack later undoes those steps one by one and compares. The history
 * has to match the undo stack when that walk begins, or states are compared with the wrong step.
 * DragCompass and TurnCompass complete their gesture, whereas PullCompass and TurnRing leave the
 * handle held until Release, so that a test can look at the figure in mid-drag.
 */
#include "frame/Layout.h"
#include "scene/Markers.h"
#include "scene/ZYRV3DCtlHandleRotation.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using enum CompassElement;
using Group = SkeletonGroup;

// A pixel with no object under it: the look-at click is refused here.
constexpr Pixel kSky{20, 200};
constexpr ZYRMathPoint kBoxTop(540, 330, 1100);
constexpr int kRightHand = JointId::Right(JointId::Hand);

// Keeps the state history beside the driver's gestures. The helpers that take points expect scene
// coordinates, while the skeleton reports eyes and look-at target in the figure's own, hence the
// InScene calls.
class RobotJourney : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        // The posture must be open before Remember, which reads the skeleton. The state noted here
        // is the one that the last undo of a walk must restore.
        Journey::SetUp();
        OpenPosture();
        Remember();
    }

    /// Notes the state that the last undo step has led to.
    void Remember() { _history.push_back(Skeleton().GetState()); }
    // Matches part of the title only, so "Root motion" also accepts a title that goes on with a
    // joint name. Call it once for a step and before the next change, since it notes the state as
    // it is now.
    void ExpectStep(const std::string& title) {
        EXPECT_NE(UndoTitle().find(title), std::string::npos) << UndoTitle();
        Remember();
    }
    /// Undoes every noted step, each of which must restore its state exactly.
    void ExpectUndoWalksBack() {
        // The first pop drops the current state, which needs no undo. With S0, S1 and S2 noted, S2
        // is dropped, one undo must give S1, the next S0, and the loop ends after two undos.
        for (_history.pop_back(); !_history.empty(); _history.pop_back()) {
            Undo();
            EXPECT_TRUE(Skeleton().GetState() == _history.back()) << "step " << _history.size();
        }
        // A title left over here means that some action added a step that the test did not note.
        EXPECT_EQ(UndoTitle(), "");
    }

    /// Brings the left hand well within reach, in front of the shoulder.
    void BendLeftArm() {
        // Leaves the left arm selected, so callers can click constraint buttons at once. The step
        // is already noted here and must not be noted again.
        ClickEffector(MemberId::LeftArm);
        DragCompass(TranslateSecond, {0, -300, 0});
        ExpectStep("Drag limb");
    }
    // Turns the swivel ring by an angle in radians. A limb must be selected, because the ring is
    // taken to be the last gizmo of the main viewpoint; with another gizmo there, the cast to a
    // reference throws std::bad_cast.
    void SwivelElbow(double angle) {
        const auto& ring =
            dynamic_cast<const ZYRV3DCtlHandleRotation&>(*Viewer()->GetMainViewpoint()->GetGizmos().back());
        const ZYRMathAxis axis = ring.GetLay3DConstraints().axis;
        TurnRing(ring, ZYRV3DCtlHandleRotation::kRing, {axis.origin, axis.third}, angle);
        Release();
    }
    // Aims at a spot 35 units along y from the figure's origin. Going through InScene keeps the
    // click on target after the figure has been moved.
    void ClickRoot() { ClickAt(Project(InScene({0, 35, 0}))); }

    // Null while the member has no constraint, so check it before use wherever that is in
    // question.
    ZYRRTHumanSkeletonConstraint* ConstraintOf(int member) const {
        return Skeleton().GetMemberIK(member)->getConstraint();
    }
    // The angle in degrees, seen from between the eyes, from the look-at target to the given scene
    // point. Distance plays no part: a point twice as far along the same line still gives 0.
    double GazeErrorTo(const ZYRMathPoint& point) const {
        const ZYRMathPoint eyes = InScene(Skeleton().GetMiddleOfEyes());
        return ToDegrees(AngleBetween(InScene(Skeleton().GetLookAtTarget()) - eyes, point - eyes));
    }
    // The threshold of 0.01 keeps rounding noise from counting as a turn.
    bool IsTurned(int jointId) const { return Joint(jointId).GetJointLEulerAngles().Norm() > 0.01; }

private:
    // Oldest state first; the last entry is the state after the latest noted step.
    std::vector<SkeletonState> _history;
};

TEST_F(RobotJourney, TheHandFollowsTheCompassAndStaysWhileTheElbowSwivels) {
    // Turned and shifted like this, the figure's coordinates differ from the scene's, so mixing up
    // the two would fail the checks below.
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMath3x3Matrix::Rotation(ZYRMathK, -0.4), {-100, 50, 0}));
    const ZYRMathPoint start = PositionOf(JointId::Hand), rightHand = PositionOf(kRightHand);
    ClickEffector(MemberId::LeftArm);
    Screenshot("ik-selected");
    PullCompass(TranslateSecond, {0, -300, 0});
    Screenshot("ik-dragging");
    // Checked while the compass is still held: the hand has to keep up during the drag, not just
    // arrive at its end.
    EXPECT_LT(Distance(PositionOf(JointId::Hand), Compass().GetPosition().origin), 1);
    Release();
    const ZYRMathPoint hand = PositionOf(JointId::Hand), elbow = PositionOf(JointId::Forearm);
    EXPECT_NEAR(Distance(hand, start), 300, 30);
    // Compared exactly, since without symmetry the other arm must not be touched at all.
    EXPECT_EQ(PositionOf(kRightHand), rightHand);
    ExpectStep("Drag limb");

    SwivelElbow(0.5);
    Screenshot("ik-swivelled");
    EXPECT_LT(Distance(PositionOf(JointId::Hand), hand), 1);
    EXPECT_GT(Distance(PositionOf(JointId::Forearm), elbow), 40);
    ExpectStep("Swivel limb");

    const ZYRMath3x3Matrix palm = Joint(JointId::Hand).GetJointWMatrix().GetMatrix();
    TurnCompass(RotateFirst, 0.3);
    EXPECT_LT(Distance(PositionOf(JointId::Hand), hand), 1);
    // New orientation times the transposed old one gives the turn in the figure's frame, as a
    // vector along the axis whose length is the angle. The occurrence's position then brings it
    // into the scene, where a turn of 0.3 about the compass's first axis should read (0.3, 0, 0).
    const ZYRMathVector turn =
        occurrence->GetAbsPosition() *
        (Joint(JointId::Hand).GetJointWMatrix().GetMatrix() * palm.Transposed()).ToRotationVector();
    EXPECT_LT((turn - ZYRMathI * 0.3).Norm(), 0.05);
    ExpectStep("Drag limb");
    ExpectUndoWalksBack();
    // The compass must return with the hand, not stay where the last drag left it.
    EXPECT_LT(Distance(Compass().GetPosition().origin, start), 1e-6);
}

TEST_F(RobotJourney, WithSymmetryTheOtherArmMirrorsAndSharesTheConstraint) {
    // Switching symmetry on is not an undo step, so nothing is noted for it.
    Click("SymmetryBtn");
    BendLeftArm();
    Click("SoftType");
    ExpectStep("Soft constraint");
    DragCompass(TranslateThird, {0, 0, -150});
    ExpectStep("Drag limb");
    SwivelElbow(0.4);
    ExpectStep("Swivel limb");

    for (int id : {JointId::UpperArm, JointId::Forearm, JointId::Hand}) EXPECT_TRUE(Joint(id).IsMirrored());
    // Asserted rather than expected, because the next check dereferences the constraint.
    ASSERT_TRUE(ConstraintOf(MemberId::RightArm));
    EXPECT_LT(Distance(ConstraintOf(MemberId::RightArm)->GetTargetWPosition(), PositionOf(kRightHand)), 1e-6);
    // The left arm is the selected one, yet the right arm loses its constraint too, and a single
    // undo step covers both.
    Click("ClearConstraints");
    EXPECT_FALSE(ConstraintOf(MemberId::RightArm));
    ExpectStep("Remove constraint");
    ExpectUndoWalksBack();
}

TEST_F(RobotJourney, APinnedHandStaysInTheSceneUntilItsConstraintIsMadeLocal) {
    BendLeftArm();
    const ZYRMathPoint pinned = PositionOf(JointId::Hand);
    Click("HardType");
    ExpectStep("Hard constraint");
    EXPECT_TRUE(IsChecked("HardType") && IsChecked("AbsoluteType") && !IsChecked("SoftType"));
    Screenshot("constraint-hard");

    // Selecting the hip takes the compass off the hand, so the pixel at the pinned point shows the
    // cube of the hard constraint, which must be clearly red.
    ClickEffector(MemberId::Hip);
    const Rgb cube = Grab().At(Project(pinned));
    EXPECT_TRUE(cube.red > 150 && cube.green < 80 && cube.blue < 80)
        << cube.red << ' ' << cube.green << ' ' << cube.blue;
    const ZYRMathPoint hips = PositionOf(JointId::Hips);
    DragCompass(TranslateThird, {0, 0, -80});
    EXPECT_NEAR(PositionOf(JointId::Hips).z, hips.z - 80, 15);
    EXPECT_LT(Distance(PositionOf(JointId::Hand), pinned), 1);
    ExpectStep("Drag limb");

    // This moves the whole figure, and the pinned hand must still hold its place in the scene.
    // Root drags add no undo step, so neither this one nor the one back is noted.
    ClickRoot();
    DragCompass(TranslateSecond, {0, -80, 0});
    EXPECT_NEAR(occurrence->GetAbsPosition().GetVector().y, -80, 15);
    EXPECT_LT(Distance(PositionOf(JointId::Hand), pinned), 1);
    DragCompass(TranslateSecond, {0, 80, 0});

    ClickEffector(MemberId::LeftArm);
    Click("LocalType");
    // A constraint made local refers to the hips at first, and it stays hard.
    EXPECT_EQ(Text("LocalTypeOptions"), Joint(JointId::Hips).GetDisplayName());
    EXPECT_TRUE(IsChecked("HardType"));
    Screenshot("constraint-local");
    ClickRoot();
    DragCompass(TranslateFirst, {-200, 0, 0});
    // Now that the target is tied to the hips, the hand travels with the figure instead of staying
    // at the pinned point.
    EXPECT_NEAR(PositionOf(JointId::Hand).x, pinned.x - 200, 30);

    // The click on LocalType was the one step not noted. Undoing it by hand brings the undo stack
    // level with the history again, as the walk back requires.
    Undo();
    EXPECT_EQ(ConstraintOf(MemberId::LeftArm)->GetKind(), ConstraintKind::IKWorld);
    ExpectUndoWalksBack();
    EXPECT_EQ(Display().GetRep({Group::IKConstraints, MemberId::LeftArm}), nullptr);
}

TEST_F(RobotJourney, TheRootMovesTheHumanWithNoStepAndAnUndoBeforeLeavesItWhereItWent) {
    ClickBone(JointId::Calf);
    TurnCompass(RotateThird, 0.6);
    ExpectStep("Turn bone");
    const std::string title = UndoTitle();
    ClickRoot();
    DragCompass(TranslateFirst, {-250, 0, 0});
    const ZYRMathTransformation moved = occurrence->GetAbsPosition();
    EXPECT_NEAR(moved.GetVector().x, -250, 30);
    EXPECT_EQ(UndoTitle(), title) << "the move is no step of its own";
    // Takes back the turn of the calf alone: flexion returns to 0 while the figure stays at about
    // -250.
    Undo();
    EXPECT_EQ(occurrence->GetAbsPosition(), moved) << "nor part of the step before it";
    EXPECT_NEAR(Joint(JointId::Calf).GetFAPAngles().flexion, 0, 1e-9);
}

TEST_F(RobotJourney, EachConstraintButtonChangesOneThingAndUndoShowsOnTheButtons) {
    // The rows build on each other, so their order matters: each gives the whole record expected
    // after its click, with one property changed from the row before. OrientationType works as a
    // toggle, clearing positionOnly in the second row and setting it again in the fifth.
    const struct {
        const char* button;
        ConstraintKind kind;
        bool hard, positionOnly;
    } clicks[] = {
        {"PositionType", ConstraintKind::IKWorld, false, true},
        {"OrientationType", ConstraintKind::IKWorld, false, false},
        {"HardType", ConstraintKind::IKWorld, true, false},
        {"LocalType", ConstraintKind::IKLocal, true, false},
        {"OrientationType", ConstraintKind::IKLocal, true, true},
        {"SoftType", ConstraintKind::IKLocal, false, true},
        {"AbsoluteType", ConstraintKind::IKWorld, false, true},
        {"LocalType", ConstraintKind::IKLocal, false, true},
    };
    ClickEffector(MemberId::LeftArm);
    for (const auto& [button, kind, hard, positionOnly] : clicks) {
        Click(button);
        // Notes the state without checking a title; each click still has to be exactly one undo
        // step for the walk back to match.
        Remember();
        const ConstraintRecord& record = ConstraintOf(MemberId::LeftArm)->GetRecord();
        EXPECT_EQ(std::tie(record.kind, record.hard, record.positionOnly), std::tie(kind, hard, positionOnly))
            << button;
        EXPECT_EQ(IsChecked("OrientationType"), !positionOnly) << button;
        EXPECT_EQ(IsShown("LocalTypeOptions"), IsLocal(kind)) << button;
    }

    ChooseInCombo("LocalTypeOptions", 2);
    const ZYRRTHumanSkeletonJoint& reference = Joint(ConstraintOf(MemberId::LeftArm)->GetReferenceJointID());
    EXPECT_EQ(Text("LocalTypeOptions"), reference.GetDisplayName());
    // The step title uses the joint's GetName, whereas the combo box shows its display name.
    ExpectStep("local to " + reference.GetName());
    Click("IKCoordinateParam");
    EXPECT_TRUE(Compass().AreCoordinateParametersShown());
    Screenshot("compass-coordinates");
    ExpectStep("Edit constraint");
    ExpectUndoWalksBack();
    // With the first click undone there is no constraint left, and the panel has to show that as
    // well.
    EXPECT_FALSE(IsChecked("PositionType") || IsShown("LocalTypeOptions"));
}

TEST_F(RobotJourney, AJointOffersItsOwnRingsAndStopsOnItsLimit) {
    const ZYRRTHumanSkeletonJoint& knee = Joint(JointId::Calf);
    ClickBone(JointId::Calf);
    EXPECT_TRUE(Compass().IsOn(RotateThird));
    EXPECT_FALSE(Compass().IsOn(RotateSecond) || Compass().IsOn(RotateFree) || Compass().IsOn(Translations));
    Screenshot("direct-selected");

    TurnCompass(RotateThird, 0.8);
    EXPECT_NEAR(knee.GetFAPAngles().flexion, 0.8, 0.05);
    ExpectStep("Turn bone");

    const ZYRMathAxis axis = Compass().GetPosition();
    // From 0.8, a turn of -2.5 would lead to -1.7, but flexion must stop at the low end of its
    // range. The ring stays held, so the out-of-limit colour can be seen before Release brings
    // back the highlight.
    TurnRing(Compass(), int(RotateThird), {axis.origin, axis.third}, -2.5);
    EXPECT_NEAR(knee.GetFAPAngles().flexion, knee.GetRange(Degree::Flexion).low, 1e-3);
    const ZYRRep& bone = *Display().GetSkeletonJoint3DRep(JointId::Calf);
    EXPECT_EQ(bone.GetGraphicAttributeSet().color, SkeletonRepBuilder::kOutOfLimitAndContactColor);
    Release();
    EXPECT_TRUE(bone.IsHighlighted());
    ExpectStep("Turn bone");
    ExpectUndoWalksBack();
}

TEST_F(RobotJourney, TurningAJointCarriesALocalConstraintAndASelectedTwin) {
    ClickEffector(MemberId::LeftLeg);
    Click("LocalType");
    // Ctrl adds the left thigh to the right one already selected, so a single turn must move both
    // as mirror images.
    ClickInTree(Joint(JointId::Right(JointId::Thigh)).GetDisplayName());
    ClickInTree(Joint(JointId::Thigh).GetDisplayName(), Keyboard::Ctrl);
    TurnCompass(RotateThird, 0.6);
    EXPECT_NEAR(Joint(JointId::Thigh).GetFAPAngles().flexion, 0.6, 0.05);
    EXPECT_TRUE(Joint(JointId::Thigh).IsMirrored());
    EXPECT_LT(Distance(ConstraintOf(MemberId::LeftLeg)->GetTargetWPosition(), PositionOf(JointId::Foot)), 1e-6);
}

TEST_F(RobotJourney, ThePelvisChosenInTheTreeMovesAndTurnsTheBody) {
    ClickInTree(Joint(JointId::Hips).GetDisplayName());
    const ZYRMathPoint hips = PositionOf(JointId::Hips);
    // The compass's own axis is used instead of a scene axis, so the expected motion is right
    // however the compass is oriented on the joint.
    const ZYRMathVector motion = Compass().GetPosition().first * 150;
    DragCompass(TranslateFirst, motion);
    EXPECT_LT(Distance(PositionOf(JointId::Hips), hips + motion), 10);
    ExpectStep("Turn bone");

    const ZYRMathVector axle = Compass().GetPosition().third;
    TurnCompass(RotateThird, 0.5);
    // Reads the full orientation of the hips as the turn itself, which holds because they start
    // out unrotated.
    EXPECT_LT((Joint(JointId::Hips).GetJointWMatrix().GetMatrix().ToRotationVector() - axle * 0.5).Norm(), 0.05);
    ExpectStep("Turn bone");
    ExpectUndoWalksBack();
}

TEST_F(RobotJourney, AHardConstraintRefusesWhatASoftOneYieldsTo) {
    // The second pass starts from the pose the first one left, so the foot's position is read
    // afresh each time.
    for (const std::string type : {"HardType", "SoftType"}) {
        SCOPED_TRACE(type);
        ClickEffector(MemberId::LeftLeg);
        Click(type);
        const ZYRMathPoint foot = PositionOf(JointId::Foot);
        ClickEffector(MemberId::Hip);
        DragCompass(TranslateThird, {0, 0, 200});
        // Lifting the hip by 200 must leave a hard-constrained foot within 1 of its place and pull
        // a soft one away.
        EXPECT_EQ(Distance(PositionOf(JointId::Foot), foot) < 1, type == "HardType");
        // The compass has to end on the hips where they really are, even if the drag asked for
        // more than the constraint allowed.
        EXPECT_LT(Distance(Compass().GetPosition().origin, PositionOf(JointId::Hips)), 1e-6);
    }
}

TEST_F(RobotJourney, TheGazeFollowsItsCubeWithEyesHeadOrSpine) {
    ClickHandle({Group::LookAt});
    EXPECT_FALSE(Compass().IsOn(Rotations) || IsEnabled("OrientationType"));
    for (const std::string type : {"Eyes", "Head", "Spine"}) {
        SCOPED_TRACE(type);
        Click(type);
        EXPECT_TRUE(IsChecked(type));
        // Taken after the click, because choosing the type is an undo step of its own and the undo
        // below must take back just the drag.
        const SkeletonState before = Skeleton().GetState();
        // Eyes alone get a shorter drag, 200 against 500, as they must still meet the target to
        // within 1 degree without help from head or spine.
        PullCompass(TranslateSecond, {0, type == "Eyes" ? 200.0 : 500.0, 0});
        EXPECT_LT(GazeErrorTo(Compass().GetPosition().origin), 1);
        Release();
        Screenshot("look-at-" + type);
        EXPECT_TRUE(IsTurned(JointId::Eye));
        // The types are cumulative: Eyes turns the eyes, Head adds the head, and Spine adds the
        // spine to both.
        EXPECT_EQ(IsTurned(JointId::Head), type != "Eyes");
        EXPECT_EQ(IsTurned(JointId::Spine3), type == "Spine");
        Undo();
        EXPECT_TRUE(Skeleton().GetState() == before);
    }
    // The drags are already undone, so this takes back the last choice of type, from Spine to
    // Head.
    Undo();
    EXPECT_TRUE(IsChecked("Head"));

    const SkeletonState before = Skeleton().GetState();
    // Ctrl makes this drag use the eyes alone although Head is chosen. One undo must restore both
    // the pose and the choice.
    HoldKey(Keyboard::Ctrl);
    DragCompass(TranslateSecond, {0, 200, 0});
    ReleaseKey(Keyboard::Ctrl);
    EXPECT_TRUE(IsChecked("Eyes") && !IsTurned(JointId::Head));
    Undo();
    EXPECT_TRUE(Skeleton().GetState() == before);
}

TEST_F(RobotJourney, AConstrainedGazeFollowsItsCubeAndThenHoldsItsTarget) {
    BendLeftArm();
    Click("LocalType");
    ClickHandle({Group::LookAt});
    Click("Spine");
    Click("SoftType");
    const ZYRMathPoint hand = PositionOf(JointId::Hand);
    DragCompass(TranslateSecond, {0, -500, 0});
    // A copy, so the check after the hip drag compares with the target as it was at this moment.
    const ZYRMathPoint target = Skeleton().pLookAtConstraint->GetTargetWPosition();
    EXPECT_NEAR(target.y, -500, 20);
    EXPECT_GT(Distance(PositionOf(JointId::Hand), hand), 20) << "the spine carries a local constraint along";
    EXPECT_LT(Distance(ConstraintOf(MemberId::LeftArm)->GetTargetWPosition(), PositionOf(JointId::Hand)), 1e-6);

    ClickEffector(MemberId::Hip);
    DragCompass(TranslateThird, {0, 0, -150});
    EXPECT_LT(GazeErrorTo(target), 1);
}

TEST_F(RobotJourney, AClickOnAnObjectTurnsTheGazeUntilEscape) {
    ClickHandle({Group::LookAt});
    Click("LookAtClick");
    MoveTo(kSky);
    // With no cursor set, value_or supplies a default one, and the comparison fails instead of
    // reading an empty optional.
    EXPECT_EQ(Viewer()->GetCursor().value_or(ZYRCursor()).imageName, "I_QEVLookAtClickFailed.png");
    ClickAt(kSky);
    EXPECT_FALSE(IsTurned(JointId::Eye));
    // A click that hits nothing must leave the picking mode on, since the rest of the test depends
    // on it.
    ASSERT_TRUE(IsShown("LookAtClick"));

    const Pixel box = Project(kBoxTop);
    MoveTo(box);
    EXPECT_EQ(Viewer()->GetCursor().value_or(ZYRCursor()).imageName, "I_QEVLookAtClickSucceeded.png");
    ClickAt(box);
    Screenshot("look-at-click");
    EXPECT_LT(GazeErrorTo(kBoxTop), 2);
    // Turning the gaze by a click is not recorded as an undo step.
    EXPECT_EQ(UndoTitle(), "");

    PressKey("Esc");
    EXPECT_FALSE(IsChecked("LookAtClick") || Viewer()->GetCursor());
    // Once the mode has ended, a click selects again, and the compass moves to the clicked bone.
    ClickBone(JointId::Calf);
    EXPECT_LT(Distance(Compass().GetPosition().origin, PositionOf(JointId::Calf)), 1e-6);
}

TEST_F(RobotJourney, DraggingTheCyclopEyeBendsTheSpineAndTakesItsConstraintAlong) {
    ClickHandle({Group::CyclopEye});
    Click("HardType");
    ExpectStep("Hard constraint");
    const ZYRMathPoint eyes = Skeleton().GetMiddleOfEyes();
    DragCompass(TranslateFirst, {150, 0, 0});
    Screenshot("cyclop-eye");
    EXPECT_NEAR(Skeleton().GetMiddleOfEyes().x, eyes.x + 150, 30);
    EXPECT_TRUE(IsTurned(JointId::Spine1) || IsTurned(JointId::Spine2));
    // Even a hard constraint must follow when its own handle is dragged, so its target ends up on
    // the head.
    EXPECT_TRUE(IsNear(Skeleton().pCyclopEyeConstraint->GetTargetWMatrix(), Skeleton().GetHeadMatrix(), 1e-6));
    ExpectStep("Drag limb");
    ExpectUndoWalksBack();
}

TEST_F(RobotJourney, TheRootLinePointsAtTheChosenJointAndUndoRestoresIt) {
    // The line is the last child of the root motion display, and its last point is the end. It is
    // looked up anew on each call, so no pointer is kept across steps that may change the display.
    const auto lineEnd = [&] {
        const auto* line = Cast<ZYR3DCustomRep>(Display().GetRep({Group::RootMotion})->GetChildren().back().Get());
        return line->GetGPs().front().primitive.points.back();
    };
    ChooseInCombo("RootMotionOptions", 4);
    // The entry is chosen by index, so this makes sure that it is the foot before everything below
    // relies on it.
    ASSERT_EQ(Text("RootMotionOptions"), Joint(JointId::Foot).GetDisplayName());
    EXPECT_EQ(lineEnd(), PositionOf(JointId::Foot));
    ExpectStep("Root motion " + Joint(JointId::Foot).GetDisplayName());

    Click("RootMotionResetOffset");
    // Resetting the offset puts the chosen joint on the scene's origin.
    EXPECT_LT(Distance(PositionOf(JointId::Foot), {}), 1e-6);
    ExpectStep("Root motion");
    Click("RootMotionLockOffset");
    ExpectStep("Root motion");
    ClickBone(JointId::Calf);
    TurnCompass(RotateThird, 0.5);
    EXPECT_LT(Distance(PositionOf(JointId::Foot), {}), 1e-6) << "the locked foot stays, and the body moves";
    ExpectStep("Turn bone");
    ClickInTree(Joint(JointId::Foot).GetDisplayName());
    const ZYRMathVector motion = Compass().GetPosition().third * 100;
    DragCompass(TranslateThird, motion);
    // The foot starts at the origin, so the motion vector is also the point where it should end.
    EXPECT_LT(Distance(PositionOf(JointId::Foot), ZYRMathPoint(motion)), 10) << "a drag takes the lock along";
    ExpectStep("Turn bone");

    ExpectUndoWalksBack();
    EXPECT_EQ(lineEnd(), PositionOf(JointId::Hips));
    EXPECT_EQ(Text("RootMotionOptions"), Joint(JointId::Hips).GetDisplayName());
    EXPECT_FALSE(IsChecked("RootMotionLockOffset"));
}

TEST_F(RobotJourney, ClosingThePanelInADragGivesTheCompassBack) {
    ClickEffector(MemberId::LeftArm);
    PullCompass(TranslateSecond, {0, -200, 0});
    // The request is made with the compass still held. The later mouse move and release must then
    // change neither the pose nor the undo stack.
    human->editingCommand->RequestDelayedDestruction();
    const ZYRMathPoint hand = PositionOf(JointId::Hand);
    MoveTo(kSky);
    Release();
    EXPECT_EQ(PositionOf(JointId::Hand), hand);
    EXPECT_EQ(UndoTitle(), "");
    EXPECT_FALSE(Compass().IsHeld() || human->skeletonCommand);
    EXPECT_EQ(Viewer()->GetMainViewpoint()->GetGizmos().size(), 1u);

    ClickAt(Project(kBoxTop));
    DragCompass(TranslateThird, {0, 0, 200});
    const Ref<ZYRIMovable> box = Editor()->GetCSO()->GetElements().at(0)->FindElement<ZYRIMovable>();
    // The 1100 is the box's own position after the lift, about 900 + 200, and not the height of
    // the point clicked.
    EXPECT_NEAR(box->GetAbsPosition().GetVector().z, 1100, 10) << "it moves products again";
}

TEST_F(RobotJourney, ARobotThatEndsBehindAnotherDocumentStillGivesTheCompassBack) {
    ClickEffector(MemberId::LeftArm);
    // Taken before the other document opens, so the check is made on this document's compass, and
    // the reference keeps it alive until then.
    const Ref<ZYR3DCompass> compass = &Compass();
    ZYRFrmLayout::GetCurrentLayout()->OpenDocument();
    // Opening the other document may already have ended the command, hence the test for null.
    if (human->editingCommand) human->editingCommand->RequestDelayedDestruction();
    EXPECT_FALSE(compass->IsHeld());
}

TEST_F(RobotJourney, ClosingTheDocumentInADragEndsEverything) {
    ClickEffector(MemberId::LeftArm);
    PullCompass(TranslateSecond, {0, -200, 0});
    // Weak references let both objects be destroyed and turn empty when they are; strong ones
    // would keep them alive and defeat the check.
    const WeakRef<ZYRHumanSkeleton3DManipCmd> display = &Display();
    const WeakRef<ZYRRTHuman> figure = human->human;
    ZYRFrmLayout::GetCurrentLayout()->CloseEditor(Editor());
    // Lets pending work finish before the references are examined.
    Settle();
    EXPECT_FALSE(display || figure);
}

}  // namespace
