// The human meets the product: automatic grabbing and collisions, from the posture section.
#include "support/Journey.h"
#include "support/PosingDriver.h"

using namespace JointId;

namespace {

// The clash is judged by counting pixels of exactly this colour. Red may already be in the
// picture, so the tests compare with a count taken before the hand moves.
constexpr Rgb kClashRed{255, 0, 0};

class Contact : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        OpenPosture();
    }

    // Looks among the human's siblings in the product tree. An alias that none of them has gives a
    // default point and no failure.
    ZYRMathPoint FootOf(const std::string& product) const {
        for (const auto& child : occurrence->GetFather()->GetChildren())
            if (child->GetAlias() == product) return child->GetAbsPosition().GetOrigin();
        return {};
    }

    // `part` tells whether the expander is open. The header is clicked only while `part` is
    // hidden, so calling this on an open expander changes nothing.
    void Expand(const std::string& expander, const std::string& part) {
        if (!IsShown(part)) Click(expander + "/Header");
    }

    /// Checks a button that asks for an object, and clicks that product in the view.
    void Pick(const std::string& button, const std::string& product) {
        // The button comes first, because the next click then counts as its answer. The click aims
        // 190 above the product's foot, which for the box is 10 below its top.
        Click(button);
        ClickAt(Project(FootOf(product) + ZYRMathK * 190));
    }

    /// The starting point of a drag, which the journeys do not care to reach by hand.
    void PutHand(int member, const ZYRMathPoint& wrist, const ZYRMath3x3Matrix& orientation,
                 const ZYRMathVector& away) {
        // The arm is solved twice. The pose reached at `wrist` becomes its default pose, and only
        // then is the hand moved off by `away`, so a drag back by the opposite of `away` ends
        // where the hand was first put.
        ZYRRTHumanCCDIKMember& arm = *Skeleton().GetMemberIK(member);
        ASSERT_GE(arm.SetTargetWMatrix(wrist, orientation), 0);
        arm.UpdateDefaultPoseFromCurrentPosture();
        ASSERT_GE(arm.SetTargetWMatrix(wrist + away), 0);
        human->human->UpdateSkinningVisu();
        Settle();
    }

    /// The least of `distance` over the skin that the joints from `first` to `last` carry.
    template <class Measure>
    double Least(int first, int last, Measure distance) const {
        // A vertex counts for the first joint in its list alone, and both ends of the joint range
        // are included. If no vertex qualifies, the result stays 1e9. The positions are those of
        // the last skinning, so the skin must be up to date.
        ZYRRTHumanSkinnedMesh& skin = *human->human->GetSkinnedMesh(0);
        double least = 1e9;
        for (size_t i = 0; i < skin.GetVertices().size(); ++i) {
            const int joint = int(skin.GetVertices()[i].joints[0]);
            if (joint >= first && joint <= last)
                least = std::min(least, distance(InScene(skin.GetSkinnedPositions()[i])));
        }
        return least;
    }

    /// The left hand, palm down and fingers forward, is over the box, and the box is the object to collide with.
    void HoverOverTheBox() {
        // With the foot of the box at height 0, its top is at 200 and the wrist starts at 320, set
        // back 190 from the middle.
        const ZYRMathPoint box = FootOf("Box");
        _boxTop = box.z + 200;
        PutHand(MemberId::LeftArm, {box.x - 190, box.y, _boxTop + 120}, {-ZYRMathJ, ZYRMathI, ZYRMathK}, {});
        Expand("CollisionExpander", "CollisionButton");
        Pick("CollisionButton", "Box");
        ASSERT_EQ(Text("ObjectToCollide"), "Box");
        ClickEffector(MemberId::LeftArm);
    }
    double HeightOverTheBox() const {
        // Skin short of the near side is given 1e9 so that it cannot be the least. What remains is
        // measured from the top of the box: a vertex 12 below it gives -12. HoverOverTheBox must
        // have run, since it sets the height of the top.
        const double nearSide = FootOf("Box").x - 110;
        return Least(Hand, Little3, [&](const ZYRMathPoint& p) { return p.x < nearSide ? 1e9 : p.z - _boxTop; });
    }

private:
    double _boxTop = 0;
};

TEST_F(Contact, AHandDraggedToTheHandleClosesOnItAndOpensWhenPulledAway) {
    // The handle is taken as a vertical line through its foot. Distances to its surface are
    // distances to this line less 20.
    const ZYRMathLine axis{FootOf("Handle"), ZYRMathK};
    // The right hand, thumb up, with the handle in front of its palm.
    PutHand(MemberId::RightArm, axis.PointAt(250) + ZYRMathVector(-98, -42, 0), {ZYRMathK, -ZYRMathI, -ZYRMathJ},
            {-60, -140, 60});
    Expand("GrabExpander", "AutoGrab");
    Click("AutoGrab");
    // Neither this spot in the view nor a bone of the human is taken as the object, so the prompt
    // stays until the handle is clicked.
    ClickAt({20, 400});
    ClickBone(Calf);
    EXPECT_EQ(Text("GrabbedObject"), "Click an object…");
    ClickAt(Project(axis.PointAt(150)));
    EXPECT_EQ(Text("GrabbedObject"), "Handle");
    EXPECT_TRUE(Editor()->GetCSO()->IsEmpty());

    const auto flexion = [&] { return Joint(Right(Middle2)).GetFAPAngles().flexion; };
    ClickEffector(MemberId::RightArm);
    // The hand starts off by (-60, -140, 60). This drag leaves (0, -140, 0), still too far to
    // grab, and the next one cancels the rest.
    DragCompass(CompassElement::PlaneThirdFirst, {60, 0, -60});
    Advance(1);
    EXPECT_EQ(flexion(), 0);
    DragCompass(CompassElement::TranslateSecond, {0, 140, 0});
    Advance(1);
    Screenshot("grab");
    EXPECT_GT(flexion(), 0.5);
    for (const int finger : {Index1, Middle1, Ring1, Little1}) {
        // Each finger is three joints in a row, hence the + 2. A gap within 2 of zero means that
        // the skin touches the handle without sinking in or hovering.
        const double gap =
            Least(Right(finger), Right(finger) + 2, [&](const ZYRMathPoint& p) { return axis.DistanceTo(p) - 20; });
        EXPECT_NEAR(gap, 0, 2) << Joint(finger).GetName();
    }
    EXPECT_EQ(UndoTitle(), "Grab");

    // The fingers open over time: still bent after 0.4, straight by 0.85.
    DragCompass(CompassElement::TranslateSecond, {0, -200, 0});
    Advance(0.4);
    EXPECT_GT(flexion(), 0);
    Advance(0.45);
    EXPECT_EQ(flexion(), 0);

    Click("AutoGrab");
    EXPECT_EQ(Text("GrabbedObject"), "No object");
    // This brings the hand back to where it closed before, so straight fingers show that grabbing
    // is off.
    DragCompass(CompassElement::TranslateSecond, {0, 200, 0});
    Advance(1);
    EXPECT_EQ(flexion(), 0);
}

TEST_F(Contact, AHandInTheBoxShowsTheClashUntilItIsUndoneOrTheTestIsSwitchedOff) {
    HoverOverTheBox();
    const int red = Grab().Count(kClashRed);
    // The wrist goes from 120 to 10 above the top, which puts the underside of the hand inside the
    // box.
    DragCompass(CompassElement::TranslateThird, {0, 0, -110});
    Screenshot("collision");
    EXPECT_LT(HeightOverTheBox(), -10);
    EXPECT_GT(Grab().Count(kClashRed), red + 30);
    const auto inContact = [&] {
        return std::ranges::any_of(Skeleton().listJoints, &ZYRRTHumanSkeletonJoint::inContact);
    };
    EXPECT_TRUE(inContact());

    Undo();
    EXPECT_FALSE(inContact());
    Redo();
    EXPECT_TRUE(inContact());

    Click("NoRTCollisions");
    // The compass is still held here. Without real-time collisions the contact is found only on
    // release.
    PullCompass(CompassElement::TranslateThird, {0, 0, -15});
    EXPECT_FALSE(inContact());
    Release();
    EXPECT_TRUE(inContact());

    Click("StopOnCollision");
    // A second click drops the object to collide with, and that also clears StopOnCollision.
    Click("CollisionButton");
    EXPECT_FALSE(inContact() || IsChecked("StopOnCollision"));
    EXPECT_LT(Grab().Count(kClashRed), red + 30);
}

TEST_F(Contact, StopOnCollisionBringsTheLastFreePoseBack) {
    HoverOverTheBox();
    Click("StopOnCollision");
    // Both ways of testing start from the same pose, because each pass ends with an undo that must
    // restore the height exactly.
    for (const bool exact : {true, false}) {
        if (!exact) Click("NoFullCollisions");
        const double before = HeightOverTheBox();
        // Unhindered, the wrist would end 10 below the top.
        DragCompass(CompassElement::TranslateThird, {0, 0, -130});
        EXPECT_GT(HeightOverTheBox(), -1);
        EXPECT_LT(HeightOverTheBox(), 20);
        Undo();
        EXPECT_EQ(HeightOverTheBox(), before);
    }
}

TEST_F(Contact, AHandPushedIntoTheChestShowsTheClash) {
    const ZYRMathPoint chest = PositionOf(Spine3);
    Skeleton().GetMemberIK(MemberId::LeftArm)->SetTargetWMatrix(chest + ZYRMathVector(330, 60, 0));
    human->human->UpdateSkinningVisu();
    Expand("CollisionExpander", "SelfCollision");
    Click("SelfCollision");
    ClickEffector(MemberId::LeftArm);
    const int red = Grab().Count(kClashRed);

    // The hand starts 330 from the spine joint along the first axis, and this leaves 140, inside
    // the chest.
    DragCompass(CompassElement::TranslateFirst, {-190, 0, 0});
    Screenshot("self-collision");
    EXPECT_TRUE(Joint(Hand).inSelfContact);
    EXPECT_GT(Grab().Count(kClashRed), red + 30);

    Click("SelfCollision");
    EXPECT_FALSE(Joint(Hand).inSelfContact);
}

TEST_F(Contact, TheDocumentMayCloseWhileFingersCloseAndAClashShows) {
    HoverOverTheBox();
    Expand("GrabExpander", "AutoGrab");
    Pick("AutoGrab", "Box");
    Click("SelfCollision");
    ClickEffector(MemberId::LeftArm);
    DragCompass(CompassElement::TranslateThird, {0, 0, -90});
    // Just long enough for the fingers to begin closing. The longer advance after the document has
    // closed then gives anything still timed the chance to run without it.
    Advance(0.05);
    CloseDocument();
    Advance(1);
    EXPECT_FALSE(Editor());
}

}  // namespace
