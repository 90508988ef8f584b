/*
 * Poses a human and checks where its body meets boxes, another human's skin or itself, and where
 * closing fingers stop. The fixture wires the human, its skeleton and a fixed placement together.
 * A test changes joint angles, then moves or rebuilds the body's trees, and only then asks a clash
 * operator for contacts, because the trees are not refreshed by a pose change in between. Boxes
 * moved after their ObjectToCollide was made are refreshed in the same way. The grab tests build
 * the finger structure first and then close the fingers against such an operator.
 */
#include <gtest/gtest.h>

#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "human/plm/HumanInterfaces.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "model/Product.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "support/TestEnvironment.h"

using namespace JointId;

namespace {

/// A box about the origin of its own bag, which lies in an assembly.
class Block : public ZYRIHumanXPlatformObject {
public:
    // Takes half extents, so (1, 100, 100) gives a sheet 2 thick and 200 by 200 wide.
    explicit Block(const ZYRMathVector& half) {
        _bag->AddChild(VisPrimitiveGroupRep::CreateRep(MakeBoxMesh({ZYRMathPoint(-half), ZYRMathPoint(half)})));
        _assembly->AddChild(_bag);
        // The parent's offset matters: a collider that read only the bag's own matrix would put
        // the box 5000 away in z.
        _assembly->SetMatrix(ZYRMathTransformation(ZYRMathVector(0, 0, 5000)));
    }

    void MoveTo(const ZYRMathPoint& centre) {
        // The world matrix is the assembly's times the bag's, so the assembly's inverse cancels
        // the offset. For a centre at z = 100 the bag's own z becomes -4900.
        _bag->SetMatrix(_assembly->GetMatrix().Inverse() * ZYRMathTransformation(centre.AsVector()));
    }

    ZYRUnicodeString GetDisplayName() const override { return "Block"; }
    ZYRIMovable* GetMovable() const override { return nullptr; }
    ZYR3DRep* GetRep() const override { return _bag; }

private:
    Ref<ZYR3DBagRep> _assembly = ZYR3DBagRep::CreateRep(), _bag = ZYR3DBagRep::CreateRep();
};

/// The default man, away from the scene's origin.
class Collisions : public testing::Test {
protected:
    Collisions() {
        data.human = human;
        data.skeleton = &skeleton;
        data.valid = true;
    }

    // Joint matrices are in the skeleton's space; the placement takes them to the scene, where the
    // blocks are.
    ZYRMathPoint At(int id) const { return placement * skeleton.GetJointsWMatrix()[id].GetOrigin(); }
    double Flexion(int id) const { return ToDegrees(skeleton.GetJoint(id)->GetFAPAngles().flexion); }
    ZYRBVHTreeSet Body(BodyShape shape, float minWeight = 0.01f) const {
        return buildBodyMeshes(*human, placement, skeleton.listJoints, shape, minWeight);
    }

    static PostureMap Preset(PostureType type, const char* name) {
        const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets("055", false);
        PostureMap posture;
        const ZYRString file = ZYRHumanUIRscServices::GetPresetPostureFilename(presets, type, name);
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported and the posture is returned as it stands.
        EXPECT_EQ(ZYRRTHumanPostureServices::GetPostureFromQDPFile(file, posture), S_OK);
        return posture;
    }

    // Declaration order counts here: the human is built from data, the skeleton refers into the
    // human, and the occurrence takes the placement. The constructor then completes data with
    // pointers to what was built from it.
    HumanData data;
    Ref<ZYRRTHuman> human = MakeRef<ZYRRTHuman>(data, LoadRecipe(DefaultHumanTemplate(false)).recipe.value());
    ZYRRTHumanSkeleton& skeleton = *human->GetSkeleton();
    const ZYRMathTransformation placement{ZYRMathVector(2000, -700, 0)};
    Ref<ZYRIPLMNavOccurrence> movable =
        MakeRef<ZYRIPLMNavOccurrence>(*MakeRef<ZYRIPLMNavReference>("Human"), placement);
};

TEST_F(Collisions, ABodyMeetsAnObjectWhereItsPosedSurfaceCrossesIt) {
    const auto sheet = MakeRef<Block>(ZYRMathVector(1, 100, 100));
    ObjectToCollide object(*sheet, ZYRPolyVisuSimpleClashOper::Detail::Intersections, nullptr);
    ZYRBVHTreeSet rigid = Body(BodyShape::Rigid);
    // At rest the forearm runs along y, so a sheet 150 in front of the elbow in x is clear of it.
    // Bent by 90 degrees, the forearm points along x and passes through.
    sheet->MoveTo(At(Forearm) + ZYRMathI * 150);
    object.updateObjectPosition();
    EXPECT_TRUE(object.GetOperator().Test(rigid, true).empty());

    skeleton.GetJoint(Forearm)->SetFAPAngles(ZYRPIBY2, 0, 0, true);
    updateBodyPositions(skeleton, placement, rigid);
    // The rigid trees are moved along with the joints, while the skinned body is built anew inside
    // the loop's list, so the skin has to be brought to the new pose before that.
    human->UpdateSkinningVisu();
    for (ZYRBVHTreeSet body : {rigid, Body(BodyShape::Skinned)}) {
        const std::vector<Clash> clashes = object.GetOperator().Test(body, true);
        ASSERT_EQ(clashes.size(), 1u);
        EXPECT_EQ(clashes[0].jointID, Forearm);

        // Once round the forearm, on each face of the sheet.
        double length = 0;
        // The points come in pairs, each pair being one segment of the cut, hence the step of two.
        for (auto point = clashes[0].intersection.begin(); point != clashes[0].intersection.end(); point += 2) {
            // The sheet's faces lie 149 and 151 in front of the elbow, so each cut point is
            // exactly 1 from its middle plane.
            EXPECT_NEAR(std::abs(point->x - At(Forearm).x - 150), 1, 1e-3);
            length += Distance(point[0], point[1]);
        }
        // Two faces give two loops; half the sum is one girth of the forearm, accepted from 190 to
        // 310.
        EXPECT_NEAR(length / 2, 250, 60);

        body.bvhDesactivateTree(Forearm);
        // The forearm was the one joint that clashed, so with its tree switched off nothing may be
        // left.
        EXPECT_TRUE(object.GetOperator().Test(body, false).empty());
    }
}

TEST_F(Collisions, OrdinaryPosturesAreFreeOfSelfCollisionAndAHandInTheChestIsNot) {
    ZYRHumanSelfCollisionsTool tool;
    tool.body = Body(BodyShape::Rigid, 0.5f);
    // Neighbouring segments overlap at their common joint. The count proves that the tool finds
    // contacts at all, without which the zeros below would mean little.
    EXPECT_GT(tool.testCollisions(skeleton), 0);
    tool.skipsNeighbours = true;
    for (const char* name :
         {"Relaxed", "Walking", "At_Desk", "Driving", "Overhead", "Lifting", "Carrying", "Kneeling"}) {
        skeleton.SetJointsLEulerAngles(Preset(PostureType::Body, name));
        updateBodyPositions(skeleton, placement, tool.body);
        EXPECT_EQ(tool.testCollisions(skeleton), 0) << name;
    }

    // The target stays in the skeleton's space, without the placement, which updateBodyPositions
    // adds afterwards. It is taken from the spine of the last posture in the loop.
    const ZYRMathPoint chest = skeleton.GetJointsWMatrix()[Spine3] * ZYRMathPoint(130, 60, 0);
    skeleton.GetMemberIK(MemberId::LeftArm)->SetTargetWMatrix(chest);
    updateBodyPositions(skeleton, placement, tool.body);
    EXPECT_GT(tool.testCollisions(skeleton), 0);
    EXPECT_TRUE(skeleton.GetJoint(Hand)->IsOutOfLimitsOrInContact());
    // The right hand stays unmarked, so the marks go to the joints involved and not to the whole
    // body.
    EXPECT_FALSE(skeleton.GetJoint(Right(Hand))->IsOutOfLimitsOrInContact());
}

/// A bar under the left hand's middle finger only.
class GrabTool : public Collisions {
protected:
    GrabTool() {
        // The bar's half height is 15, so its top lies 30 below the joint. The object was
        // constructed before this move and has to be refreshed after it.
        bar->MoveTo(At(Middle2) + ZYRMathVector(0, 0, -45));
        object.updateObjectPosition();
    }
    // Comes before any closing call. Tests that need other starting angles or limits set them
    // first.
    void Build() { tool.BuildFingerStructureForCollision(&data, movable, skeleton.GetJoint(Hand)); }

    Ref<Block> bar = MakeRef<Block>(ZYRMathVector(1, 15, 15));
    ObjectToCollide object{*bar, ZYRPolyVisuSimpleClashOper::Detail::Contact, nullptr};
    ZYRHumanAutomaticGrabTool tool;
};

TEST_F(GrabTool, EachFingerClosesUntilItsOwnContact) {
    Build();
    PostureMap closed = Preset(PostureType::Hand, "Grasp_Cylinder_Small");
    tool.SetHandClosedPosture(closed);
    closed.erase("L_FingerAu1");
    {
        const ExpectedDiagnostics lacking;
        tool.SetHandClosedPosture(closed);
    }
    tool.animate = false;
    ASSERT_EQ(tool.BlendHandPoseUntilClash(&data, movable, &object.GetOperator(), true, 0.011), S_OK);
    // The lower bound shows that the finger moved, the upper one that the bar stopped it early.
    // The little finger, with nothing beneath it, goes on past 65 degrees.
    EXPECT_GT(Flexion(Middle1), 5);
    EXPECT_LT(Flexion(Middle1), 35);
    EXPECT_GT(Flexion(Little1), 65);

    // Brings back the posture from before the closing, in which the little finger was straight.
    tool.ApplyPosture(GrabPostureIndex::Stored);
    EXPECT_EQ(Flexion(Little1), 0);
}

TEST_F(GrabTool, PercentagesStopAtContactAndNeverOpenAFingerBeyondItsFirstPosture) {
    skeleton.GetJoint(Little1)->SetFAPAngles(ToRadians(45.5), 0.1, 0, true);
    // A finger that cannot close has no percentages.
    ZYRRTHumanSkeletonJointLimits& stiff = *skeleton.GetJoint(Ring3)->GetJointLimits();
    stiff.minimum.flexion = stiff.maximum.flexion = 0;
    Build();

    int contacts = 0;
    // Without an operator the call fails, yet it still sets the fingers to the percentage, as the
    // next checks show.
    EXPECT_EQ(tool.SimpleFingerClash(&data, movable, nullptr, 20, contacts), E_FAIL);
    // A fifth of a range of 90 degrees is 18.
    EXPECT_NEAR(Flexion(Index1), 18, 1e-9);
    // 20 percent would open this finger, so it keeps its start. The 45 fits a start held in whole
    // percents: 45.5 of 90 is 50.6, cut to 50, which is 45. The sideways 0.1 is dropped.
    EXPECT_NEAR(Flexion(Little1), 45, 1e-9);
    EXPECT_EQ(skeleton.GetJoint(Little1)->GetFAPAngles().abduction, 0);
    EXPECT_EQ(Flexion(Ring3), 0);

    EXPECT_EQ(tool.SimpleFingerClash(&data, movable, &object.GetOperator(), -1, contacts), E_FAIL);
    // The call fails for a negative percentage, but the index finger has gone from 18 back to 0.
    EXPECT_EQ(Flexion(Index1), 0);
    EXPECT_EQ(contacts, 0);

    EXPECT_EQ(tool.SimpleFingerClash(&data, movable, &object.GetOperator(), 50, contacts), S_OK);
    EXPECT_GT(contacts, 0);
    EXPECT_LT(Flexion(Middle1), 35);
    // Half of a range of 105; this finger met nothing on the way.
    EXPECT_NEAR(Flexion(Little2), 52.5, 1e-9);
}

}  // namespace

namespace {

/// A lid wider than the hand, 20 mm below the left palm's fingers, and the same lid 2 mm lower and 2 mm higher.
TEST_F(Collisions, FingersSqueezedOverALidStopOnItAndNoneGoesIn) {
    JointList fingers;
    // Relies on the finger joints having consecutive ids from Thumb1 to Little3.
    for (int id = Thumb1; id <= Little3; ++id) fingers.push_back(skeleton.GetJoint(id));
    // A hand at rest, its fingers a little bent.
    for (ZYRRTHumanSkeletonJoint* joint : fingers) joint->SetFAPAngles(ToRadians(20), 0, 0, true);
    // The fingers' axes lie some 10 mm above their skin's underside.
    double top = 1e9;
    // The 30 is made of the 10 from axis to skin and a gap of 20. It is read after the bend, since
    // the lowest joint depends on it.
    for (const ZYRRTHumanSkeletonJoint* joint : fingers) top = std::min(top, At(joint->GetJointID()).z - 30);
    const auto lid = [&](double raised) {
        // Only the upper face moves with `raised`. For 2, the half height is 26 and the centre top
        // - 24, so the faces are at top + 2 and top - 50; for -2 they are at top - 2 and top - 50.
        auto block = MakeRef<Block>(ZYRMathVector(150, 150, 25 + raised / 2));
        block->MoveTo(At(Middle1) + ZYRMathVector(0, 0, top - At(Middle1).z - 25 + raised / 2));
        return block;
    };
    // The fingers close on the first box. The other two are probes: a phalanx that touches `into`
    // has sunk more than 2 deep, and one that touches `onto` lies within 2 of the surface.
    const Ref<Block> box = lid(0), into = lid(-2), onto = lid(2);
    ObjectToCollide object(*box, ZYRPolyVisuSimpleClashOper::Detail::Contact, nullptr);
    ZYRHumanAutomaticGrabTool tool;
    tool.BuildFingerStructureForCollision(&data, movable, skeleton.GetJoint(Hand));
    int contacts = 0;
    ASSERT_EQ(tool.SimpleFingerClash(&data, movable, &object.GetOperator(), 100, contacts), S_OK);

    // Built after the closing, so that the trees show where the fingers stopped.
    const ZYRBVHTreeSet body = buildBodyMeshes(*human, placement, fingers, BodyShape::Rigid, 0.011f);
    const auto touching = [&](const Ref<Block>& block) {
        std::vector<int> joints;
        for (const Clash& clash : ObjectToCollide(*block, ZYRPolyVisuSimpleClashOper::Detail::Contact, nullptr)
                                      .GetOperator()
                                      .Test(body, false))
            joints.push_back(clash.jointID);
        return joints;
    };
    EXPECT_TRUE(touching(into).empty()) << "no phalanx inside the lid";
    const std::vector<int> near = touching(onto);
    // A finger that does not rest on the lid met nothing, and closed all the way.
    for (ZYRRTHumanSkeletonJoint* first : skeleton.GetJoint(Hand)->GetChildren()) {
        // One touching phalanx is enough for a finger to rest, but to count as closed each of its
        // joints that can flex must be at its upper limit.
        bool rests = false, closed = true;
        for (ZYRRTHumanSkeletonJoint* joint = first; joint && !joint->is_end_site;
             joint = joint->GetChildren().empty() ? nullptr : joint->GetChildren().front()) {
            rests = rests || std::ranges::count(near, joint->GetJointID()) > 0;
            if (joint->HasDOF(Degree::Flexion))
                closed =
                    closed && std::abs(joint->GetFAPAngles().flexion - joint->GetRange(Degree::Flexion).high) < 1e-6;
        }
        EXPECT_TRUE(rests || closed) << first->GetName() << " stopped above the lid";
    }
    // Without this, a hand that closed fully and met nothing would pass the loop above.
    EXPECT_GE(int(near.size()), 2);
}

/// Another human's occurrence, as a hand that touches it sees it.
class OtherHuman : public ZYRIHumanXPlatformObject {
public:
    // The occurrence is not owned and must outlive this object. With no representation to offer,
    // the skin has to come from the human's data.
    explicit OtherHuman(ZYRIMovable* movable) : _movable(movable) {}
    ZYRUnicodeString GetDisplayName() const override { return "Human"; }
    ZYRIMovable* GetMovable() const override { return _movable; }
    ZYR3DRep* GetRep() const override { return nullptr; }

private:
    ZYRIMovable* _movable;
};

TEST_F(GrabTool, TheFingersStopOnEveryObjectThatJoinedTheHandsSet) {
    Build();
    ObjectToCollide set;
    EXPECT_FALSE(set.GetCollisionOperator());

    // A second bar under the ring finger joins the set after the first.
    const auto ring = MakeRef<Block>(ZYRMathVector(1, 15, 15));
    ring->MoveTo(At(Ring2) + ZYRMathVector(0, 0, -45));
    set.movable_obj = bar;
    ASSERT_EQ(set.createObjectVisuTreeSet(bar->GetRep()), S_OK);
    // Both calls are refused: this one for a second tree set, the next for a last argument other
    // than zero.
    EXPECT_FALSE(set.createCollisionOperator(set.GetTreeSet(), set.GetTreeSet(), true, false, 0.0));
    EXPECT_FALSE(set.createCollisionOperator(set.GetTreeSet(), nullptr, true, false, 5.0));
    ZYRPolyVisuSimpleClashOper* oper = set.createCollisionOperator(set.GetTreeSet(), nullptr, true, false, 0.0);
    ASSERT_TRUE(oper);
    int contacts = 0;
    tool.SimpleFingerClash(&data, movable, oper, 100, contacts);
    const int middleOnly = contacts;
    EXPECT_GT(middleOnly, 0);

    set.movable_obj = ring;
    // The number counts the objects including the one that joins: with one in the set, 2 is
    // accepted and 3 is not.
    EXPECT_EQ(set.updateObjectVisuTreeSet(ring->GetRep(), 3), E_INVALIDARG);
    ASSERT_EQ(set.updateObjectVisuTreeSet(ring->GetRep(), 2), S_OK);
    // The operator from before is kept, so it has to be handed the set's trees again once they
    // have grown.
    ObjectToCollide::collisionSetFirstOperand(oper, set.GetTreeSet());
    EXPECT_EQ(set.CountObjects(), 2);
    // Opens the fingers first, so that the next call closes them afresh. The assignment in the
    // argument clears the count and still passes the variable itself.
    tool.SimpleFingerClash(&data, movable, oper, 0, contacts = 0);
    tool.SimpleFingerClash(&data, movable, oper, 100, contacts = 0);
    EXPECT_GT(contacts, middleOnly) << "the ring finger stops on the second bar too";

    set.clear();
    EXPECT_FALSE(set.GetCollisionOperator());
    EXPECT_FALSE(set.HasSurface());
    EXPECT_FALSE(set.movable_obj);
}

TEST_F(Collisions, AnotherHumansSkinJoinsASetWhereItsOccurrencePlacesIt) {
    OtherHuman other(movable);
    ObjectToCollide set;
    EXPECT_EQ(set.createObjectVisuTreeSet(&data), E_INVALIDARG) << "nothing places it yet";
    set.movable_obj = &other;
    ASSERT_EQ(set.createObjectVisuTreeSet(&data), S_OK);
    ASSERT_TRUE(set.createCollisionOperator(set.GetTreeSet(), nullptr, true, false, 0.0));
    // The skin is tested against itself in the same place, so it must touch.
    EXPECT_FALSE(set.GetOperator().Test(Body(BodyShape::Skinned), false).empty());
    // The placements differ by 2000 and 700, about 2119 in all. Only the head is built, which
    // keeps outstretched arms out of the test.
    const ZYRMathTransformation elsewhere{ZYRMathVector(0, 0, 0)};
    EXPECT_TRUE(
        set.GetOperator()
            .Test(buildBodyMeshes(*human, elsewhere, {skeleton.GetJoint(Head)}, BodyShape::Skinned, 0.01f), false)
            .empty())
        << "a head two metres away touches nothing";
}

}  // namespace
