// The incarnated hands close on what their palms touch while the triggers are held, and the controllers vibrate with
// the number of phalanges that touch.
#include <cmath>
#include <cstdio>

#include "frame/Editor.h"
#include "human/collision/Collision.h"
#include "human/collision/private/CollisionMesh.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/SkinnedMesh.h"
#include "model/Document.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "support/IncarnationDriver.h"
#include "support/Journey.h"

using namespace Headset;
using JointId::Index1, JointId::Little3, JointId::Middle1;

namespace {

class GrabJourney : public IncarnationDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        AddHuman();
        // Before the box, within an arm's reach of its lid.
        const ZYRMathBox box = BoxBounds();
        occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(box.Center().x - 380, box.Center().y + 200, 0)));
        Settle();
        StartSession();
    }
    /// Body part 2: the selection press, then the synchronise press.
    void Synchronised() {
        Type("HMDPanel/UserHeight", "0");  // the user at the human's size
        Click("HMDPanel/BodyPartFullBody");
        Advance(0.05);
        ChooseIncarnation();
        Incarnate();
        PullTrigger();
    }
    ZYRMathBox BoxBounds() const {
        ZYRIPLMNavOccurrence* box = Editor()->GetDocument()->FindProduct("Box");
        return Query<ZYRI3DGeoVisu>(box)->GetRep()->GetBoundingBox();
    }
    int OnSide(Hand hand, int id) const { return hand == Hand::Right ? JointId::Right(id) : id; }
    /// The palm's point from which a hand reaches, and the way it faces, in the scene.
    ZYRMathPoint Knuckle(Hand hand) const { return PositionOf(OnSide(hand, Middle1)); }
    ZYRMathVector Palm(Hand hand) const {
        const ZYRMathVector abduction = Joint(OnSide(hand, JointId::Hand)).GetWVector(Degree::Abduction);
        return occurrence->GetAbsPosition().GetMatrix() * (hand == Hand::Right ? abduction : -abduction);
    }
    /// Holds a controller so that its hand's palm faces down and its lowest skin stands `height` above the middle of
    /// the box's lid.
    void HoldOverTheLid(Hand hand, double height) {
        const ZYRMathBox box = BoxBounds();
        const ZYRMathPoint lid(box.Center().x, box.Center().y, box.high.z);
        // The hand follows one of the controllers, as the primary-hand mode assigns them; a quarter turn about its
        // pointing axis, one way or the other, puts the palm down.
        for (const char* name : {"right", "left"}) {
            for (const double roll : {ZYRPIBY2, -ZYRPIBY2}) {
                ZYRMathPoint room = RoomOf(lid + ZYRMathVector(0, 0, 300));
                for (int step = 0; step < 4; ++step) {
                    ReplayBuilder replay;
                    replay.Line(0, std::string("controller ") + name + " " + std::to_string(room.x) + " " +
                                       std::to_string(room.y) + " " + std::to_string(room.z) + " " +
                                       std::to_string(std::cos(roll / 2)) + " 0 0 " +
                                       std::to_string(std::sin(roll / 2)));
                    Play(replay, 0.1, "hold.replay");
                    // The hand follows the controller rigidly: move it by what is left.
                    const std::vector<ZYRMathPoint> skin = HandSkin(hand, JointId::Hand);
                    const double lowest = std::ranges::min(skin, {}, &ZYRMathPoint::z).z;
                    const ZYRMathPoint knuckle = Knuckle(hand);
                    const ZYRMathPoint want(lid.x, lid.y, knuckle.z + lid.z + height - lowest);
                    room = room + (RoomOf(want) - RoomOf(knuckle));
                }
                if (Palm(hand).z < -0.9) return;
            }
        }
        ADD_FAILURE() << "no roll puts the palm down";
    }
    /// Of the phalanges of a hand, their flexions.
    std::vector<double> Flexions(Hand hand) const {
        std::vector<double> flexions;
        for (int id = Index1; id <= Little3; ++id) flexions.push_back(Joint(OnSide(hand, id)).GetFAPAngles().flexion);
        return flexions;
    }
    /// The skin that the joints of a hand carry from `first` on, in the scene.
    std::vector<ZYRMathPoint> HandSkin(Hand hand, int first) const {
        std::vector<ZYRMathPoint> points;
        ZYRRTHumanSkinnedMesh& skin = *human->human->GetSkinnedMesh(0);
        for (std::size_t i = 0; i < skin.GetVertices().size(); ++i) {
            const int joint = int(skin.GetVertices()[i].joints[0]);
            for (int id = first; id <= Little3; ++id)
                if (joint == OnSide(hand, id)) points.push_back(InScene(ZYRMathPoint(skin.GetSkinnedPositions()[i])));
        }
        return points;
    }
    /// With the trigger held (Space), Shift and the wheel set its travel, a tenth a notch.
    void ChangeTravel(int notches) {
        HoldKey(Keyboard::Shift);
        Wheel(notches);
        ReleaseKey(Keyboard::Shift);
        Advance(0.4);
    }
    double Amplitude(Hand hand) const { return HeadsetSystem::Get().GetHaptics(hand).amplitude; }
    /// Space pulls the active controller's trigger all the way over the lid, then lets it go: that hand alone closes
    /// on the lid and vibrates, and opens again.
    void ExpectOnlyThisHandSqueezes(Hand hand) {
        const Hand other = OtherHand(hand);
        const std::vector<double> open = Flexions(hand), others = Flexions(other);
        const int pulses = Pulses(hand), otherPulses = Pulses(other);
        FocusView();
        HoldKey("Space");
        Advance(0.4);
        EXPECT_EQ(Device().AnalogValue(TriggerAnalog(hand)), 1.0);
        EXPECT_GT(Pulses(hand), pulses);
        EXPECT_GT(Amplitude(hand), 0);
        EXPECT_EQ(Pulses(other), otherPulses);
        EXPECT_NE(Flexions(hand), open);
        EXPECT_EQ(Flexions(other), others);
        ReleaseKey("Space");
        Advance(0.4);
        EXPECT_EQ(Flexions(hand), open);
    }
};

/// A box's solid from its floor up to `top`, as collision tests see it.
ZYRBVHTreeSet Slab(const ZYRMathBox& box, double top) {
    const ZYRMathPoint low = box.low, high(box.high.x, box.high.y, top);
    const auto corner = [&](int i) {
        return ZYRMathPoint(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    };
    constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<CollisionMesh::Triangle> triangles;
    for (const auto& face : kFaces) {
        triangles.push_back({corner(face[0]), corner(face[1]), corner(face[2])});
        triangles.push_back({corner(face[0]), corner(face[2]), corner(face[3])});
    }
    auto mesh = std::make_shared<CollisionMesh>(std::move(triangles));
    mesh->Prepare();
    ZYRBVHTreeSet set;
    set.parts.push_back({mesh, {}});
    return set;
}

/// The number of phalanges that an amplitude says touch.
double ContactsOf(double amplitude) {
    return std::atan(amplitude * 10) * 17 / 1.471;
}

TEST_F(GrabJourney, SqueezedOverTheLidTheFingersStopOnItAndTheControllerVibratesWithTheContacts) {
    Synchronised();
    HoldOverTheLid(Hand::Right, 20);
    const std::vector<double> open = Flexions(Hand::Right);
    const int pulses = Pulses(Hand::Right);

    // Nothing in the way at 30 %: the fingers bend, nothing touches, nothing vibrates.
    FocusView();
    HoldKey("Space");
    ChangeTravel(-7);
    ASSERT_NEAR(Device().AnalogValue(Analog::RightTrigger), 0.3, 1e-9);
    // A phalanx that the grab pose bends further already stays where it was.
    const std::vector<double> bent = Flexions(Hand::Right);
    int bending = 0;
    for (std::size_t i = 0; i < bent.size(); ++i) {
        EXPECT_GE(bent[i], open[i] - 1e-9) << "phalanx " << i;
        bending += bent[i] > open[i] + 1e-3;
    }
    EXPECT_GE(bending, 8);
    EXPECT_EQ(Pulses(Hand::Right), pulses);

    ChangeTravel(7);
    EXPECT_GT(Pulses(Hand::Right), pulses);
    const double amplitude = Amplitude(Hand::Right);
    const double contacts = ContactsOf(amplitude);
    EXPECT_GT(contacts, 0.5);
    EXPECT_NEAR(contacts, std::round(contacts), 1e-6) << "the amplitude is that of a whole number of contacts";
    char shown[16];
    std::snprintf(shown, sizeof shown, "Right %.2f", amplitude);
    EXPECT_NE(Text("HeadsetWindow/Status").find(shown), std::string::npos) << Text("HeadsetWindow/Status");
    // As the fingers' collision meshes stand: none goes 2 mm into the box, and those that stopped come within 2 mm of
    // its lid.
    const ZYRMathBox box = BoxBounds();
    JointList fingers;
    for (int id = JointId::Thumb1; id <= Little3; ++id) fingers.push_back(&Joint(JointId::Right(id)));
    const ZYRBVHTreeSet body =
        buildBodyMeshes(*human->human, occurrence->GetAbsPosition(), fingers, BodyShape::Rigid, 0.011f);
    const ZYRBVHTreeSet into = Slab(box, box.high.z - 2), onto = Slab(box, box.high.z + 2);
    using Detail = ZYRPolyVisuSimpleClashOper::Detail;
    EXPECT_TRUE(ZYRPolyVisuSimpleClashOper(into, Detail::Contact).Test(body, false).empty());
    const std::size_t touching = ZYRPolyVisuSimpleClashOper(onto, Detail::Contact).Test(body, false).size();
    EXPECT_GE(touching, 1u) << "the fingers that reach the lid stop on it";
    EXPECT_LE(double(touching), std::round(contacts));
    Screenshot("grab-squeezed");

    ReleaseKey("Space");
    Advance(0.4);
    EXPECT_EQ(Flexions(Hand::Right), open) << "released, the hand opens to its former flexion";
}

}  // namespace

namespace {

TEST_F(GrabJourney, WithTheLeftHandPrimaryItsTriggerClosesTheLeftHandAndPulsesTheLeftController) {
    // The box on the human's left.
    const ZYRMathBox box = BoxBounds();
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(box.Center().x - 380, box.Center().y - 200, 0)));
    Settle();
    ChooseInCombo("HeadsetWindow/PrimaryHand", 1);
    Advance(0.05);
    ASSERT_EQ(Device().primary, Hand::Left);
    FocusView();
    PressKey("Tab");  // Space pulls the left trigger from now on
    Synchronised();
    HoldOverTheLid(Hand::Left, 20);
    ExpectOnlyThisHandSqueezes(Hand::Left);
}

// A hand is a hand whichever is primary: once the human is taken, a change of the primary hand leaves each trigger
// closing its own hand's fingers, by its own travel.
TEST_F(GrabJourney, AfterThePrimaryHandChangesTheRightTriggerStillClosesTheRightHand) {
    Synchronised();
    ChooseInCombo("HeadsetWindow/PrimaryHand", 1);
    Advance(0.05);
    ASSERT_EQ(Device().primary, Hand::Left);
    HoldOverTheLid(Hand::Right, 20);
    ExpectOnlyThisHandSqueezes(Hand::Right);
}

}  // namespace

namespace {

TEST_F(GrabJourney, AThumbOnThePadShowsTheControllersInsteadOfTheHumanAndACountdownRunsOn) {
    Synchronised();
    ZYR3DRep& rep = *HanPLMServices::GetHumanRepHelper(human->human);
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, 3))) << "synchronised, the headset shows the human's hands alone";

    // A click at the right zone starts a capture; the thumb's touch shows the buttons meanwhile.
    FocusView();
    HoldKey("Right");
    Advance(0.1);
    ReleaseKey("Right");
    Advance(1.2);
    EXPECT_EQ(Text("HeadsetWindow/CountdownRep"), "3");
    EXPECT_FALSE(rep.IsHidden());

    HoldKey(Keyboard::Shift);
    HoldKey("Right");
    Advance(0.1);
    EXPECT_TRUE(rep.IsHidden()) << "the human goes from both views";
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, 3)));
    Screenshot("grab-pad-touched");
    Advance(1);
    EXPECT_EQ(Text("HeadsetWindow/CountdownRep"), "2") << "the countdown runs on";
    ReleaseKey("Right");
    ReleaseKey(Keyboard::Shift);
    Advance(0.1);
    EXPECT_FALSE(rep.IsHidden());
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, 3)));
}

}  // namespace

namespace {

// The README's words: the trigger of the other hand too, pulled with the palm on the lid, vibrates its controller the
// more fingers touch, and the status line counts its pulses as it counts the primary's.
TEST_F(GrabJourney, TheSecondaryHandsPulsesShowInTheStatusLineAsThePrimarysDo) {
    const ZYRMathBox box = BoxBounds();
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(box.Center().x - 380, box.Center().y - 200, 0)));
    Settle();
    Synchronised();
    ASSERT_EQ(Device().primary, Hand::Right);
    HoldOverTheLid(Hand::Left, 20);
    FocusView();
    PressKey("Tab");  // Space pulls the left trigger
    HoldKey("Space");
    Advance(0.4);
    const int pulses = Pulses(Hand::Left);
    EXPECT_GT(pulses, 5) << "a pulse a frame while fingers touch";
    char shown[32];
    std::snprintf(shown, sizeof shown, "Left %.2f, %d pulses", Amplitude(Hand::Left), pulses);
    EXPECT_NE(Text("HeadsetWindow/Status").find(shown), std::string::npos) << Text("HeadsetWindow/Status");
    ReleaseKey("Space");
    Advance(0.4);
}

}  // namespace
