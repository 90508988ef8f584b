/*
 * Plays pointer, tree and view mode actions on the drawn skeleton and checks that the editor's
 * selection, the tree and the drawn reps agree. SetUp opens the posture section, so each test
 * starts with a skeleton on display. Selected() reads the selection from the editor, while Bone()
 * and Rep() reach into the drawing for the hidden and highlighted states. Hovering also reveals
 * reps, so tests move the pointer to kSky before they judge what the selection alone keeps
 * visible.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "frame/Layout.h"
#include "scene/Markers.h"
#include "skeleton/ZYRHuman3DManipulator.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Group = SkeletonGroup;

// A pixel with nothing to pick: moving here ends hovering, and a plain click here drops the
// selection.
constexpr Pixel kSky{20, 200};
constexpr int kRightForearm = JointId::Right(JointId::Forearm);

class SkeletonJourney : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        OpenPosture();
    }

    // Both helpers dereference the result unchecked, and the display returns null for a rep that
    // the current view mode does not draw. Use them only for what is drawn, and ask Display()
    // directly where null is a possible answer.
    ZYR3DBagRep& Bone(int id) const { return *Display().GetSkeletonJoint3DRep(id); }
    ZYR3DBagRep& Rep(Group group, int index = 0) const { return *Display().GetRep({group, index}); }

    /// The names of the selected bones and manipulators.
    std::vector<std::string> Selected() const {
        // Keeps the order of the editor's selection, on which the ElementsAre checks rely.
        // Manipulators give their own name; any other leaf must offer ZYRISpecObject.
        std::vector<std::string> names;
        for (const ZYRPathElement* path : Editor()->GetCSO()->GetElements()) {
            const auto* manipulator = Cast<ZYRHuman3DManipulator>(path->GetLeaf());
            names.push_back(manipulator ? std::string(manipulator->GetName())
                                        : std::string(Query<ZYRISpecObject>(path->GetLeaf())->GetName()));
        }
        return names;
    }
    std::string Name(int id) const { return Joint(id).GetName(); }
    // The tree lists bones under this display name, whereas Selected() reports Name().
    std::string Label(int id) const { return Joint(id).GetDisplayName(); }

    /// The largest distance from the middle of a limb's drawn bone to the skin around it.
    double WidestGapToSkin() const {
        // Takes the distance to the nearest skin vertex for each of four bones and returns the
        // largest. With gaps of 30, 35, 40 and 300 it returns 300, so a single bone that lags
        // behind its skin is enough to fail the limit of 70.
        double widest = 0;
        for (int id : {int(JointId::Forearm), kRightForearm, int(JointId::Calf), int(JointId::Neck)}) {
            // The bounding box is in the coordinates of the bone's parent, so the parent's matrix
            // takes its centre into the scene, where the vertices are compared.
            const ZYRMathPoint drawn = Bone(id).GetParent()->GetMatrix() * Bone(id).GetBoundingBox().Center();
            double nearest = ZYRMathBox::Far;
            for (const ZYRMathPoint vertex : human->human->GetSkinnedMesh(0)->GetSkinnedPositions())
                nearest = std::min(nearest, Distance(drawn, InScene(vertex)));
            widest = std::max(widest, nearest);
        }
        return widest;
    }
};

TEST_F(SkeletonJourney, HoveringTheSkinRevealsItsBoneUntilThePointerLeaves) {
    MoveTo(kSky);
    const Picture before = Grab();
    EXPECT_TRUE(Bone(JointId::Forearm).IsHidden());

    // The offset of 20 puts the pointer on the skin beside the bone, so the skin has to lead to
    // the bone.
    MoveTo(Project(MiddleOfBone(JointId::Forearm) + ZYRMathK * 20));
    EXPECT_FALSE(Bone(JointId::Forearm).IsHidden());
    EXPECT_GT(Grab().Differences(before), 40);
    Screenshot("skeleton-hover");

    // The revealed bone now lies under the pointer itself; picking it instead of the skin must not
    // count as leaving it.
    MoveTo(Project(MiddleOfBone(JointId::Forearm)));
    EXPECT_FALSE(Bone(JointId::Forearm).IsHidden()) << "the pointer is on the bone itself";
    MoveTo(Project(MiddleOfBone(JointId::UpperArm)));
    EXPECT_TRUE(Bone(JointId::Forearm).IsHidden());
    EXPECT_FALSE(Bone(JointId::UpperArm).IsHidden());

    MoveTo(kSky);
    EXPECT_EQ(Grab().Differences(before), 0);
}

TEST_F(SkeletonJourney, ControlClickAddsAndDropsBonesAndTheHipSelectsItsEffector) {
    ClickBone(JointId::Forearm);
    ClickBone(JointId::Calf, Keyboard::Ctrl);
    // With the pointer away, the two bones can stay visible only because they are selected.
    MoveTo(kSky);
    EXPECT_THAT(Selected(), ElementsAre(Name(JointId::Forearm), Name(JointId::Calf)));
    EXPECT_THAT(SelectedInTree(), UnorderedElementsAre(Label(JointId::Forearm), Label(JointId::Calf)));
    for (int id : {JointId::Forearm, JointId::Calf}) EXPECT_TRUE(Bone(id).IsHighlighted() && !Bone(id).IsHidden());
    Screenshot("skeleton-two-bones");

    ClickBone(JointId::Calf, Keyboard::Ctrl);
    MoveTo(kSky);
    EXPECT_THAT(Selected(), ElementsAre(Name(JointId::Forearm)));
    EXPECT_TRUE(!Bone(JointId::Calf).IsHighlighted() && Bone(JointId::Calf).IsHidden());

    // The hips are an exception: a click on this bone selects the hip effector in its place.
    ClickBone(JointId::Hips);
    EXPECT_THAT(Selected(), ElementsAre("CCD_Hip"));
    EXPECT_TRUE(Rep(Group::Effectors, MemberId::Hip).IsHighlighted());
}

TEST_F(SkeletonJourney, SymmetrySelectsBothSidesAndKeepsThePickedOneWhenSwitchedOff) {
    Click("SymmetryBtn");
    ClickEffector(MemberId::LeftArm);
    const std::string left = Skeleton().GetMemberIK(MemberId::LeftArm)->GetName();
    EXPECT_THAT(Selected(), ElementsAre(left, Skeleton().GetMemberIK(MemberId::RightArm)->GetName()));
    EXPECT_TRUE(Bone(JointId::Forearm).IsHighlighted() && Bone(kRightForearm).IsHighlighted());
    Click("SymmetryBtn");
    EXPECT_THAT(Selected(), ElementsAre(left));
    EXPECT_FALSE(Bone(kRightForearm).IsHighlighted());

    // Now the right side is picked first and symmetry follows. The left bone is still listed
    // first, so the order here is not the order of picking, yet switching symmetry off has to
    // remember that the right one was picked.
    ClickBone(kRightForearm);
    Click("SymmetryBtn");
    EXPECT_THAT(Selected(), ElementsAre(Name(JointId::Forearm), Name(kRightForearm)));
    Click("SymmetryBtn");
    EXPECT_THAT(Selected(), ElementsAre(Name(kRightForearm)));
}

TEST_F(SkeletonJourney, ABoneChosenInTheTreeIsSelectedInTheView) {
    ClickInTree(Label(JointId::Thigh));
    EXPECT_THAT(Selected(), ElementsAre(Name(JointId::Thigh)));
    EXPECT_TRUE(Bone(JointId::Thigh).IsHighlighted());
    EXPECT_LT(Distance(Compass().GetPosition().origin, PositionOf(JointId::Thigh)), 1e-6);

    // Control-click on the only selected bone drops it, just as in the view.
    ClickInTree(Label(JointId::Thigh), Keyboard::Ctrl);
    EXPECT_THAT(Selected(), IsEmpty());
}

TEST_F(SkeletonJourney, TheBonesStayInsideTheSkinThroughAMoveAPresetAndAnUndo) {
    constexpr double kLimbRadius = 70;
    ClickAt(Project(ZYRMathPoint(0, 35, 0)));
    DragCompass(CompassElement::TranslateSecond, {0, 400, 0});
    // Makes sure that the drag really moved the figure; otherwise the skin check below would pass
    // on an unmoved one.
    ASSERT_NEAR(occurrence->GetAbsPosition().GetVector().y, 400, 30);
    EXPECT_LT(WidestGapToSkin(), kLimbRadius);

    ClickAt(kSky);
    const ZYRMathPoint handBefore = PositionOf(JointId::Hand);
    Click("BodyPresetExpander/" + Item("ListView", 1));
    // Checks shortly after the click and again after 2 more, so that bones and skin must agree on
    // the way to the preset as well as at its end.
    Advance(0.1);
    EXPECT_LT(WidestGapToSkin(), kLimbRadius);
    Advance(2);
    ASSERT_GT(Distance(PositionOf(JointId::Hand), handBefore), 200);
    EXPECT_LT(WidestGapToSkin(), kLimbRadius);

    Undo();
    ASSERT_LT(Distance(PositionOf(JointId::Hand), handBefore), 1e-6);
    EXPECT_LT(WidestGapToSkin(), kLimbRadius);
}

TEST_F(SkeletonJourney, EachViewModeShowsItsGroups) {
    Display().SetVisuParam(SkeletonView::Posing);
    EXPECT_FALSE(Bone(JointId::Forearm).IsHidden()) << "the former mode had hidden it";
    Screenshot("skeleton-all");

    Skeleton().SetRootMotionChildID(RootMotion::CyclopEye);
    Display().SetVisuParam(SkeletonView::PosingAllOnHover);
    EXPECT_EQ(Rep(Group::RootMotion).GetRepId(), 2300);
    // The reference is kept across the hovering and clicks below, which must hide and show this
    // rep and not replace it.
    const ZYRRep& cube = Rep(Group::Effectors, MemberId::LeftLeg);
    EXPECT_TRUE(cube.IsHidden() && Rep(Group::LookAt).IsHidden());
    MoveTo(Project(MiddleOfBone(JointId::Foot)));
    EXPECT_FALSE(cube.IsHidden());
    ClickEffector(MemberId::LeftLeg);
    // The pointer has left, so only the selection keeps the effector visible; the click on the sky
    // drops it and hides the rep again.
    MoveTo(kSky);
    EXPECT_FALSE(cube.IsHidden());
    ClickAt(kSky);
    EXPECT_TRUE(cube.IsHidden());

    Display().SetVisuParam(SkeletonView::ProportionJoints);
    // A joint has a rep in this mode exactly when it has a proportion, so both missing and surplus
    // reps fail.
    for (const ZYRRTHumanSkeletonJoint* joint : Skeleton().listJointsNoEndsite) {
        EXPECT_EQ(Display().GetSkeletonJoint3DRep(joint->GetName()) != nullptr, joint->hasProportion);
    }
    ClickBone(JointId::Forearm);
    // Control does not add in this mode: the second bone replaces the first.
    ClickBone(JointId::Calf, Keyboard::Ctrl);
    EXPECT_THAT(Selected(), ElementsAre(Name(JointId::Calf)));
}

TEST_F(SkeletonJourney, AConstraintAnswersThePointerOnlyWhenItAndItsEffectorAreDrawn) {
    ClickEffector(MemberId::LeftArm);
    Click("HardType");
    Display().SetVisuParam(SkeletonView::Effectors);
    // Asks the display directly, because Rep() would dereference the null expected here.
    EXPECT_EQ(Display().GetRep({Group::IKConstraints, MemberId::LeftArm}), nullptr);

    Display().SetVisuParam(SkeletonView::Constraints);
    // The constraint is drawn in this mode but its effector is not, so it must not be pickable. In
    // Posing both are drawn, and a click on the constraint selects the effector.
    EXPECT_FALSE(Rep(Group::IKConstraints, MemberId::LeftArm).IsPickable());
    Display().SetVisuParam(SkeletonView::Posing);
    ClickHandle({Group::IKConstraints, MemberId::LeftArm});
    EXPECT_THAT(Selected(), ElementsAre(Skeleton().GetMemberIK(MemberId::LeftArm)->GetName()));
}

TEST_F(SkeletonJourney, TheManipulatorsKeepTheirStateThroughHidingAndAnEditorSwitch) {
    // Hiding must not forget whether the manipulators were enabled. The round with true comes
    // last, so the click at the end of the test finds them enabled.
    for (const bool enabled : {false, true}) {
        enabled ? Display().EnableManipulators() : Display().DisableManipulators();
        Display().Hide3DSkeleton();
        EXPECT_FALSE(Display().IsManipulable());
        Display().Show3DSkeleton(false);
        EXPECT_EQ(Display().IsManipulable(), enabled);
    }

    ZYRFrmLayout& layout = *ZYRFrmLayout::GetCurrentLayout();
    // The opened document takes over as the active editor, which suspends the manipulators of this
    // one until the other is closed.
    ZYRFrmEditor* other = layout.OpenDocument();
    EXPECT_FALSE(Display().IsManipulable());
    layout.CloseEditor(other);
    Settle();
    ClickBone(JointId::Forearm);
    EXPECT_THAT(Selected(), ElementsAre(Name(JointId::Forearm)));
}

TEST_F(SkeletonJourney, ATargetOnTheEyesDrawsNoInvalidLine) {
    // Puts the target on the eyes, so the gaze has no length and no direction; dividing by that
    // length would give NaN. A NaN coordinate equals nothing, so the comparison with the origin
    // below would catch it.
    Skeleton().SetLookAtTargetDistance(0);
    human->UpdateSkeletonDisplay();
    // Relies on the gaze line being the last child of the look-at rep.
    const auto* gaze = Cast<ZYR3DCustomRep>(Rep(Group::LookAt).GetChildren().back().Get());
    for (const ZYRMathPoint& end : gaze->GetGPs().front().primitive.points) EXPECT_EQ(end, ZYRMathPoint());
}

TEST_F(SkeletonJourney, TheFloorTargetComesAndGoesWithItsSwitchedMode) {
    // Has to be set before the mode is chosen. The checks before unsetenv are EXPECTs, which do
    // not leave the test early, so the variable is removed even when one fails.
    setenv("FloorRootMotion", "1", 1);
    const ZYR3DBagRep& drawing = *Bone(JointId::Hips).GetParent();
    const auto hasFloorTarget = [&] {
        // Looks at the last child only, so the floor target has to be appended after the other
        // reps.
        return drawing.GetChildren().back()->GetRepId() == SkeletonRepId::RootMotionFloor;
    };
    ChooseInCombo("RootMotionOptions", 1);
    EXPECT_TRUE(hasFloorTarget());
    Undo();
    EXPECT_FALSE(hasFloorTarget());
    unsetenv("FloorRootMotion");
}

}  // namespace
