// Becoming a human from the headset: pointing at it, taking its place, and the views while it is incarnated.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "command/CommandHeader.h"
#include "headset/HumanBehavior.h"
#include "headset/Picking.h"
#include "headset/Reps.h"
#include "headset/Session.h"
#include "human/runtime/HumanData.h"
#include "immersive/ZYRHumanHMDNRCmdJS.h"
#include "immersive/ZYRHumanIVIncarnationInit.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "model/Selection.h"
#include "scene/ZYRViewer.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"
#include "support/TestEnvironment.h"

using namespace Headset;

namespace {

// Widget path of the desktop window's view of the headset. Positions given with it count pixels
// from the view's own corner, not from the window's.
constexpr const char* kView = "HeadsetWindow/HeadsetView";

// The device is shared by the whole process while the fixture is made anew for each journey, so
// the set-up has to reset it. The helpers build on one another: StartSession, then
// ChooseIncarnation, then PointRight and PullTrigger, each counting on the state that the one
// before left.
class IncarnationJourney : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        PosingDriver<Journey>::SetUp();
        // Each journey starts with a user at rest, whatever the one before left on the device.
        HeadsetSystem::Get().StopReplay();
        HeadsetSystem::Get().Desk() = Headset::State();
    }
    const Headset::State& Device() const { return HeadsetSystem::Get().GetState(); }
    static ZYRHumanIncarnationNRCmd* Incarnation() { return ZYRHumanIncarnationNRCmd::GetRunning(); }
    // Null in two cases: no incarnation runs, or one runs that has not connected to a human, as
    // after a pull with two users. Journeys assert it before they go through it.
    static ZYRRTHumanIVSUIBehavior* Behavior() {
        ZYRHumanIncarnationNRCmd* incarnation = Incarnation();
        return incarnation ? incarnation->GetBehavior() : nullptr;
    }
    // Null when the panel's command is not the running one, since the cast of a null or of another
    // command gives null. The header itself must be in the list, as it is used unchecked.
    ZYRHumanHMDNRCmdJS* Panel() const {
        return dynamic_cast<ZYRHumanHMDNRCmdJS*>(
            ZYRCommandHeader::GetHeaderFromList("ZYRHumanHMDNRCmdJSHdr")->GetRunningCommand());
    }
    // Goes through the session controller and its scenario without a check, so it is for use once
    // StartSession has run. The reference is to the live context: copy the transformation or the
    // scale to compare it later.
    IVISUIInteractionContext& Context() const {
        return *ZYRImmersiveSessionController::GetInstance(0)->Scenario()->GetInteractionContext();
    }

    /// The Headset window, the panel and a running session.
    void StartSession() {
        // The window comes first, then the panel, whose button starts the session. That same
        // button stops a running session, so calling this twice would not leave two sessions but
        // press the button again.
        PressHeader("HeadsetWindow");
        PressHeader("ZYRHumanHMDNRCmdJSHdr");
        Advance(0.1);
        // An ASSERT in a helper leaves the helper alone, not the journey that called it, so a
        // failure here is followed by further ones in the steps that need the session.
        ASSERT_TRUE(IsShown("HMDPanel"));
        Click("HMDPanel/SessionBtn");
        Advance(0.1);
        ASSERT_TRUE(ZYRImmersiveSessionController::GetInstance(0)->IsRunning());
    }
    // Clicks the view so that the keys that follow reach it rather than the panel or the last
    // button clicked. In a view of 800 by 600 the click falls at (400, 580), away from the middle.
    void FocusView() {
        const Bounds view = BoundsOf(kView);
        MoveTo({view.width / 2, view.height - 20}, kView);
        Press();
        Release();
    }
    // M opens the chooser, which needs a moment before its entry can be clicked. Entry 1 is the
    // incarnation; entry 0, which the journeys click to leave it, is the navigation wheel.
    void ChooseIncarnation() {
        FocusView();
        PressKey("M");
        Advance(0.05);
        Click("HeadsetWindow/ChooserEntry1");
        Advance(0.05);
        ASSERT_TRUE(Incarnation());
    }
    // The button asks for a file, so the replay is written and chosen right after the click. Only
    // the given seconds are played before the return: an event timed later has not happened yet,
    // which the touch on the pad makes use of. A journey that plays several replays names them
    // apart.
    void Play(const ReplayBuilder& replay, double seconds, const std::string& name = "incarnation.replay") {
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath(name)));
        Advance(seconds);
    }
    /// The right controller held at the room's (x, y, z), pointing ahead.
    void PointRight(double x, double y, double z, double at = 0) {
        ReplayBuilder replay;
        replay.Controller(at, "right", x, y, z);
        // The tenth of a second past the event lets the pose reach the ray and the preselection
        // before the caller looks at them; with the default time the replay runs for 0.1 s.
        Play(replay, at + 0.1, "point.replay");
    }
    /// The room point that the model point stands on, at the context's scale.
    ZYRMathPoint RoomOf(const ZYRMathPoint& model) const {
        const IVISUIInteractionContext& context = Context();
        // The inverse brings the point into the context's frame, still in model lengths, and the
        // division turns these into room lengths. At a scale of 1.1, a point 1650 up in that frame
        // is 1500 up in the room. At a scale of 1 the division changes nothing.
        return ZYRMathPoint((context.GetTransformation().Inverse() * model).AsVector() * (1 / context.GetScale()));
    }
    /// The ray from the right controller, at the chest's height, onto the human ahead.
    void PointAtTheChest() {
        // The ray runs straight ahead, along the room's -z, so only the chest's x and y matter.
        // The chest is read anew each time because the human, the room or the scale may have
        // changed since.
        const ZYRMathPoint chest = RoomOf(PositionOf(JointId::Spine3));
        PointRight(chest.x, chest.y, -400);
    }
    /// Pulls the primary trigger with Space, to its click and back.
    void PullTrigger() {
        // Without the focus, Space would not reach the view. The pull takes 0.65 s in all, 0.35
        // held and 0.3 to come back, and any replay still playing moves on by as much.
        FocusView();
        HoldKey("Space");
        Advance(0.35);
        ReleaseKey("Space");
        Advance(0.3);
    }
    // A count that only grows during a journey, so a pulse is seen as a difference between two
    // readings.
    int Pulses() const { return HeadsetSystem::Get().GetHaptics(Hand::Right).pulses; }
};

// The direction of the matrix's first axis in the horizontal plane, in radians from -pi to pi. A
// first column of (1, 0, 0) gives 0 and (0, 1, 0) gives pi/2, so a turn to the left raises the
// heading and one to the right lowers it. Plain differences hold only while the heading does not
// cross pi.
double HeadingOf(const ZYRMath3x3Matrix& m) {
    return std::atan2(m.Column(0).y, m.Column(0).x);
}

}  // namespace

TEST_F(IncarnationJourney, TheHumanThatTheRayPointsAtIsDrawnHighlightedInTheHeadset) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    const ZYRMathPoint chest = RoomOf(PositionOf(JointId::Spine3));
    // The highlight's shaded orange, counted once the haptic ring of the preselection, orange too, has faded.
    const auto highlighted = [this] {
        Advance(0.4);
        const Picture view = Grab("HeadsetWindow/HeadsetView");
        int count = 0;
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                const Rgb pixel = view.At({x, y});
                // A pixel counts when its red stands well above both its blue and its green. (230,
                // 140, 60) has margins of 170 and 90 and adds one; a grey (200, 200, 200) has none
                // and adds nothing.
                count += pixel.red - pixel.blue > 130 && pixel.red - pixel.green > 50;
            }
        }
        return count;
    };
    // The count beside the human, 1500 mm to the right, is the baseline: it takes in whatever
    // orange the scene shows anyway, so the later counts are judged by their difference from it
    // and not by a fixed number.
    PointRight(chest.x + 1500, chest.y, -400);
    const int off = highlighted();
    PointRight(chest.x, chest.y, -400);
    ASSERT_EQ(Editor()->GetHSO()->GetElements().size(), 1u);
    EXPECT_GT(highlighted(), off + 100);
    PointRight(chest.x + 1500, chest.y, -400);
    EXPECT_LT(highlighted(), off + 50);
}

// Follows one incarnation from the choice to the moving body. The order matters: the preselection
// is what the trigger takes, and the head and the hand can follow only once the step is
// Incarnated.
TEST_F(IncarnationJourney, TheRayPicksTheHumanAndTheTriggerPutsTheUserInIt) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Select);
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Point at a human and pull to become it");

    // The ray from the right controller, at the chest's height, onto the human 2.5 m ahead.
    const ZYRMathPoint chest = RoomOf(PositionOf(JointId::Spine3));
    PointRight(chest.x, chest.y, -400);
    EXPECT_EQ(Incarnation()->GetPreselectedHuman(), occurrence);
    EXPECT_EQ(Editor()->GetHSO()->GetElements().size(), 1u);
    EXPECT_EQ(Pulses(), 1);
    Screenshot("incarnation-preselected");
    // Off the human and back: one more pulse, only on coming back.
    PointRight(chest.x + 1500, chest.y, -400);
    EXPECT_EQ(Incarnation()->GetPreselectedHuman(), nullptr);
    EXPECT_TRUE(Editor()->GetHSO()->GetElements().empty());
    // Leaving the human gives no pulse; the count stays at 1 until the ray comes back onto it.
    EXPECT_EQ(Pulses(), 1);
    PointRight(chest.x, chest.y, -400);
    EXPECT_EQ(Pulses(), 2);

    PullTrigger();
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    ASSERT_TRUE(Behavior());
    // The highlight belongs to the choosing and must not stay on the body that the user now wears.
    EXPECT_TRUE(Editor()->GetHSO()->GetElements().empty());
    Advance(0.1);

    // The head follows the headset's turn.
    const double before = HeadingOf(Joint(JointId::Head).GetJointWMatrix().GetMatrix());
    ReplayBuilder turn;
    turn.Head(0, Device().head.position.x, Device().head.position.y, Device().head.position.z, 0.5235987755982988);
    // The position is the one the head already has, so the replay changes the turn alone: 0.5236
    // rad, the 30 degrees expected of the head joint two lines on.
    Play(turn, 0.1, "turn.replay");
    const double after = HeadingOf(Joint(JointId::Head).GetJointWMatrix().GetMatrix());
    EXPECT_NEAR((after - before) * 180 / M_PI, 30, 2);

    // The right hand follows its controller 200 mm ahead, from before the hip to before the waist.
    PointRight(250, 1000, -150);
    PointRight(250, 1000, -350);
    ZYRMathTransformation controller;
    ASSERT_EQ(Behavior()->ComputeRightHandController(controller), S_OK);
    // The target comes from the behavior's own passage from controller to hand. The check is thus
    // that the arm brings the hand to within 5 mm of it, whatever the offset between hand and
    // controller.
    const ZYRMathPoint target = Behavior()->HandFromController(controller, false).GetOrigin();
    EXPECT_LT(Distance(PositionOf(JointId::Right(JointId::Hand)), target), 5);
    Screenshot("incarnation-incarnated");
}

namespace {

/// The human under the ray, then the trigger: the incarnation of the head and hands.
class Incarnated : public IncarnationJourney {
protected:
    // Needs a running session and ChooseIncarnation before it. It ends with the human incarnated
    // at once, which holds for the head and hands alone: a set-up with trackers stops first at the
    // reference pose, and has its own path below.
    void Incarnate() {
        PointAtTheChest();
        ASSERT_EQ(Incarnation()->GetPreselectedHuman(), occurrence);
        PullTrigger();
        ASSERT_TRUE(Behavior());
        ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    }
    /// An upper body with the hip's tracker, chosen by the ray and waiting for the reference pose.
    void ConnectUpperBodyWithTheHip() {
        AddHuman();
        StartSession();
        // The body part and the tracker are set before the incarnation is chosen, so that the pull
        // connects with them. The callers check that the step is then Synchronise.
        Click("HMDPanel/BodyPartUpperBody");
        Click("HeadsetWindow/Tracker2");  // the hip
        Advance(0.05);
        ChooseIncarnation();
        PointAtTheChest();
        PullTrigger();
    }
    // The first skinned mesh stands for the body; the human must have at least one. The reference
    // is to the live mesh, whose vertices change while the head is hidden.
    ZYRRTHumanSkinnedMesh& Body() const { return *human->human->GetSkinnedMeshes().front(); }
    bool IsHeadJoint(float id) const {
        // Vertex records hold their joints' numbers as floats, and a negative one names no joint.
        // The rest are turned into integers, 3.0 into 3, and looked up; a number without a joint
        // is no head joint either.
        if (id < 0) return false;
        const ZYRRTHumanSkeletonJoint* joint = Skeleton().GetJoint(int(id));
        return joint && (joint->GetJointID() == JointId::Head || joint->hasAncestor(&Joint(JointId::Head)));
    }
};

}  // namespace

TEST_F(Incarnated, FirstPersonFollowsTheHeadsetAndMirrorHidesTheHeadWhichSyncGivesBack) {
    AddHuman();
    StartSession();
    Click("HMDPanel/MocapMainViewerSync");
    Click("HMDPanel/MocapMainViewerFPV");
    Advance(0.05);
    // Taken by value before the incarnation moves the desktop's viewpoint: this is the camera that
    // the mirror must bring back.
    const ZYRCamera desk = Viewer()->GetMain3DViewpoint()->GetCamera();
    // A copy, not a view of the mesh, since hiding the head rewrites these records in place.
    const std::vector<FigureVertex> former(Body().GetVertices().begin(), Body().GetVertices().end());
    ChooseIncarnation();
    Incarnate();
    Advance(0.1);
    const ZYRCamera headset = HeadsetCamera(Context(), Device().head);
    // The expected eye is computed from the device's head and the context, independently of the
    // viewer, so the near-zero tolerance shows that the desktop sits exactly at the headset.
    EXPECT_LT(Distance(Viewer()->GetMain3DViewpoint()->GetEyePosition(), headset.eye), 1e-6);

    Click("HMDPanel/MocapMainViewerMirror");
    Advance(0.1);
    const ZYRCamera mirrored = Viewer()->GetMain3DViewpoint()->GetCamera();
    EXPECT_LT(Distance(mirrored.eye, desk.eye), 1e-6);
    EXPECT_LT(Distance(mirrored.GetTarget(), desk.GetTarget()), 1e-3);
    EXPECT_FALSE(Incarnation()->AreHeadMeshesVisible());
    // The head's records hold the head joint's rest position, and skinned they sit at the head joint.
    const ZYRMathPoint rest = Skeleton().GetRestFrames()[JointId::Head].GetOrigin();
    const ZYRMathPoint headJoint = Joint(JointId::Head).GetJointWMatrix().GetOrigin();
    int collapsed = 0;
    for (std::size_t i = 0; i < former.size(); ++i) {
        // One head joint among those a vertex is bound to is enough for it to be collapsed, so
        // vertices shared between head and neck are checked too. The others are passed over.
        if (!std::ranges::any_of(former[i].joints, [this](float id) { return IsHeadJoint(id); })) continue;
        const FigureVertex& vertex = Body().GetVertices()[i];
        EXPECT_LT(Distance(ZYRMathPoint(vertex.position), rest), 1e-3);
        EXPECT_LT(Distance(ZYRMathPoint(Body().GetSkinnedPositions()[i]), headJoint), 1);
        ++collapsed;
    }
    // Without this, a mesh in which no vertex was found to belong to the head would pass the loop
    // with nothing checked.
    EXPECT_GT(collapsed, 100);
    for (const auto& mesh : human->human->GetSkinnedMeshes()) {
        // Hair is a mesh of its own and is hidden whole, where the head's part of the body has to
        // be collapsed vertex by vertex.
        if (mesh->GetMeshName().find("Hair") != std::string::npos) {
            EXPECT_TRUE(mesh->visurep->IsHidden());
        }
    }
    Screenshot("incarnation-mirror");

    Click("HMDPanel/MocapMainViewerSync");
    Advance(0.1);
    EXPECT_TRUE(Incarnation()->AreHeadMeshesVisible());
    const std::span<const FigureVertex> now = Body().GetVertices();
    // Byte for byte, with no tolerance: the records must be given back as they were, and a
    // rounding in any field would fail.
    EXPECT_EQ(std::memcmp(now.data(), former.data(), now.size_bytes()), 0);
    // Sync brings the head back but leaves the desktop's camera where the mirror had put it.
    EXPECT_EQ(Viewer()->GetMain3DViewpoint()->GetCamera(), mirrored);
}

TEST_F(Incarnated, LeavingForTheWheelGivesTheHumanAndTheRoomBack) {
    AddHuman();
    // The neck is bent first so that the human is not in its neutral posture. Otherwise a leave
    // that merely reset the skeleton would pass for one that gives the posture back.
    Skeleton().GetJoint("J_Neck")->SetFAPAngles(0.3, 0, 0, true);
    human->human->UpdateSkinningVisu();
    const std::vector<double> angles = Skeleton().GetJointsLEulerAngles();
    const ZYRMathPoint hip = Skeleton().GetRootWMatrix().GetOrigin();
    const std::string undo = UndoTitle();
    StartSession();
    const ZYRMathTransformation room = Context().GetTransformation();
    ChooseIncarnation();
    Incarnate();
    ReplayBuilder walk;
    walk.Head(0, 300, 1500, -200, 0.4).Controller(0, "right", 350, 1000, -300);
    Play(walk, 0.2, "walk.replay");
    // Shows that the replay did move the human; without it the equality after leaving could hold
    // because nothing had happened.
    EXPECT_NE(Skeleton().GetJointsLEulerAngles(), angles);

    FocusView();
    PressKey("M");
    Advance(0.05);
    Click("HeadsetWindow/ChooserEntry0");
    Advance(0.1);
    EXPECT_FALSE(Incarnation());
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles);
    EXPECT_EQ(Skeleton().GetRootWMatrix().GetOrigin(), hip);
    EXPECT_TRUE(IsNear(Context().GetTransformation(), room));
    EXPECT_TRUE(Editor()->GetHSO()->GetElements().empty());
    // The same title as before the session: the whole incarnation leaves no step to undo.
    EXPECT_EQ(UndoTitle(), undo);
}

TEST_F(Incarnated, TheUserHeightScalesTheRoomToTheHuman) {
    AddHuman();
    StartSession();
    Type("HMDPanel/UserHeight", "1750.0");
    Advance(0.05);
    ChooseIncarnation();
    Incarnate();
    // The human's own height is how high the top of its head is at rest. For a human of 1925 and a
    // user of 1750 the ratio is 1.1, and a headset 1500 above the room's floor puts the eyes 1650
    // above the human's.
    const double height = Skeleton().GetRestFrames()[JointId::HeadTop].GetOrigin().z;
    EXPECT_NEAR(Behavior()->_user_scale_ratio, height / 1750, 1e-6);
    ReplayBuilder stand;
    stand.Head(0, 0, 1500, 0);
    Play(stand, 0.2, "stand.replay");
    const ZYRMathPoint eyes = InScene(Skeleton().GetMiddleOfEyes());
    const double floor = occurrence->GetAbsPosition().GetOrigin().z;
    EXPECT_NEAR(eyes.z - floor, 1500 * height / 1750, 5);

    // A height that is no length leaves the user at the human's size.
    Type("HMDPanel/UserHeight", "0");
    Advance(0.05);
    // The change acts on the running incarnation. The height is kept as typed, 0, while the ratio
    // and the context's scale go to 1 rather than to a division by zero.
    EXPECT_EQ(Behavior()->_user_scale_ratio, 1.0f);
    EXPECT_EQ(Behavior()->_user_height, 0.0);
    EXPECT_EQ(Context().GetScale(), 1.0);
}

TEST_F(Incarnated, TheRayPassesOverTheBoxToTheSecondHumanAndLeavesTheFirstAlone) {
    AddHuman();
    ZYRIPLMNavOccurrence* first = occurrence;
    HumanData* firstData = human;
    // The driver's own occurrence and human now name the second one, so PositionOf,
    // PointAtTheChest and Incarnate act on it; the first is kept in the two locals above.
    occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(true));
    human = HanPLMServices::GetHumanData(occurrence);
    // Set 1500 mm aside, so that a ray at one human's chest does not meet the other.
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(0, -1500, 0)));
    Settle();
    const std::vector<double> firstAngles = firstData->skeleton->GetJointsLEulerAngles();
    StartSession();
    ChooseIncarnation();
    // The box of the workstation, then the second human.
    const ZYRMathPoint box = RoomOf({540, 330, 960});
    PointRight(box.x, box.y, -400);
    std::vector<ZYRPickPath> hits;
    ZYRImmersiveServices::PickAtDistance(Context().ToModel(Device().controllers[Hand::Right]),
                                         ZYRImmersiveServices::GetStylusPickingDirection(), hits);
    // The ray does hit something here. The missing preselection therefore means that what it hit
    // is not a human, and not that it went past everything.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(Incarnation()->GetPreselectedHuman(), nullptr);
    Incarnate();
    EXPECT_EQ(Incarnation()->GetIncarnatedHuman(), human);
    EXPECT_EQ(firstData->skeleton->GetJointsLEulerAngles(), firstAngles);

    // The first human must also stay free for editing: its edition opens while the other one is
    // incarnated.
    Editor()->Select(first->GetPath());
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_TRUE(IsShown("PostureSectionBtn"));
}

TEST_F(Incarnated, TwoUsersConnectNothingAndAStoppedSessionGivesTheHumanBack) {
    AddHuman();
    const std::vector<double> angles = Skeleton().GetJointsLEulerAngles();
    StartSession();
    ChooseIncarnation();
    ReplayBuilder two;
    two.Line(0, "users 2");
    Play(two, 0.05, "two.replay");
    const ZYRMathPoint chest = RoomOf(PositionOf(JointId::Spine3));
    PointRight(chest.x, chest.y, -400);
    {
        // Gathers the reports made while it lives, so the scope holds just the pull. Exactly one
        // is expected: a refusal has to be told, and told once.
        const ExpectedDiagnostics noBehavior;
        PullTrigger();
        EXPECT_EQ(noBehavior.reports.size(), 1u);
    }
    EXPECT_FALSE(Behavior());
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Select);
    // The refused pull must not keep hold of the human. A command still set here would bar the
    // edition that is opened next.
    EXPECT_FALSE(human->editingCommand.Get());
    EXPECT_TRUE(ZYRImmersiveSessionController::GetInstance(0)->UIController(0)->ShowsRay());
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_TRUE(IsShown("PostureSectionBtn"));
    // The second press closes the edition again, which frees the human for the incarnation that
    // follows.
    PressHeader(kEditionButton);
    Advance(0.1);

    ReplayBuilder one;
    one.Line(0, "users 1");
    Play(one, 0.05, "one.replay");
    ChooseIncarnation();
    Incarnate();
    // This click stops the running session, and with it the incarnation; the one after starts a
    // session again, in which the same human can be taken once more.
    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    EXPECT_FALSE(Incarnation());
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles);
    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    ChooseIncarnation();
    Incarnate();
}

namespace {

/// A replay line that puts a device ("head", "controller right", "tracker 2") at a room pose.
std::string PoseLine(const std::string& what, const Pose& pose) {
    const auto& [w, x, y, z] = pose.orientation;
    // The line is the device's name, the position's x, y, z, then the orientation's w, x, y, z. A
    // head 1500 up and unturned begins "head 0.000000000 1500.000000000 0.000000000
    // 1.000000000000". The format opens with a space to part the numbers from the name.
    char line[256];
    std::snprintf(line, sizeof line, " %.9f %.9f %.9f %.12f %.12f %.12f %.12f", pose.position.x, pose.position.y,
                  pose.position.z, w, x, y, z);
    return what + line;
}
std::string HeadLine(const Pose& head) {
    return PoseLine("head", head);
}

/// Of the tracker diagram that the guidance shows: the colour at the middle of a tracker's place.
ZYRColorRGBA DiagramColour(const ZYRIVRepDisplayer& displayer, int x0, int y0, int x1, int y1) {
    const auto* rep = dynamic_cast<const ZYRSUIImageRep*>(displayer.Rep("TrackersStatsImage"));
    // Without the diagram or its image the answer is a default colour, so the checks on it fail
    // instead of reading through null.
    if (!rep || !rep->GetImage()) return {};
    // For the corners (46, 11) and (100, 49) the middle is (73, 30); in an image 600 high that is
    // row 600 - 1 - 30 = 569 from the other edge.
    const ZYRPixelImage& image = *rep->GetImage();
    // The table counts rows from the bottom.
    return image.GetPixel((x0 + x1) / 2, image.GetHeight() - 1 - (y0 + y1) / 2);
}

}  // namespace

TEST_F(Incarnated, TheGuidanceWaitsForTheTrackersAndTheReferencePoseThenTheFeetFollow) {
    AddHuman();
    StartSession();
    // With the head and hands alone there is nothing to choose among trackers and no reference
    // pose to take, so both controls are out of use until a body part asks for them.
    EXPECT_FALSE(IsShown("HMDPanel/AdditionalTrackersIndex"));
    EXPECT_FALSE(IsEnabled("HeadsetWindow/ReferencePose"));
    Click("HMDPanel/BodyPartFullBody");
    // The whole body's set-ups, by what they track; the first is the hip and the feet.
    EXPECT_EQ(Text("HMDPanel/AdditionalTrackersIndex"), "Hip and feet");
    ChooseInCombo("HMDPanel/AdditionalTrackersIndex", 4);
    EXPECT_EQ(Text("HMDPanel/AdditionalTrackersIndex"), "All eight");
    EXPECT_EQ(Panel()->GetPanelSettings().at("IncarnationHMD.AdditionalTrackersIndex").ToInt(), 4);
    // Back to the first set-up, which the rest of the journey relies on: it needs the hip and the
    // two feet.
    ChooseInCombo("HMDPanel/AdditionalTrackersIndex", 0);
    EXPECT_EQ(Panel()->GetPanelSettings().at("IncarnationHMD.AdditionalTrackersIndex").ToInt(), 0);
    // Only the hip is switched on, so that the guidance has one tracker to show in green and two
    // missing ones in red.
    Click("HeadsetWindow/Tracker2");  // the hip
    Advance(0.05);
    ChooseIncarnation();
    PointAtTheChest();
    PullTrigger();
    ASSERT_TRUE(Behavior());
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Synchronise);
    EXPECT_EQ(Behavior()->_mocap_type, 8);
    Advance(0.1);
    // The displayer is held by reference through the whole journey, and each look-up by name
    // returns null once that rep has been taken away.
    const ZYRIVRepDisplayer& reps = *Incarnation()->GetRepDisplayer();
    EXPECT_EQ(Text("HeadsetWindow/LessTrackerWarning1"), "Some trackers are missing.");
    EXPECT_TRUE(IsShown("HeadsetWindow/LessTrackerWarning2"));
    const ZYRColorRGBA redFoot = DiagramColour(reps, 46, 11, 100, 49);
    EXPECT_GT(redFoot.red, 150);
    EXPECT_LT(redFoot.green, 80);
    const ZYRColorRGBA greenHip = DiagramColour(reps, 122, 439, 181, 499);
    EXPECT_GT(greenHip.green, 150);
    EXPECT_TRUE(reps.Rep("InitRightImage"));
    Screenshot("incarnation-trackers-missing");

    Click("HeadsetWindow/Tracker7");  // the right foot
    Click("HeadsetWindow/Tracker8");  // the left foot
    Advance(0.1);
    EXPECT_GT(DiagramColour(reps, 46, 11, 100, 49).green, 150);
    EXPECT_FALSE(reps.Rep("LessTrackerWarning1"));
    // Looking down at the controllers, the head does not match.
    FocusView();
    const Bounds view = BoundsOf(kView);
    Drag({view.width / 2, view.height / 2}, {view.width / 2, view.height / 2 + 60}, Mouse::Right, kView);
    Advance(0.1);
    EXPECT_EQ(reps.Rep("CheckerCurrentBox")->GetColor(), (ZYRColorRGBA{197, 23, 32, 150}));

    const int pulses = Pulses();
    // Puts the user in the pose that the guidance waits for. Head and hands then match, which
    // turns the box green, brings the prompt and gives a single pulse.
    Click("HeadsetWindow/ReferencePose");
    Advance(0.1);
    ASSERT_TRUE(reps.Rep("PullTrigger"));
    EXPECT_EQ(reps.Rep("PullTrigger")->GetColor(), (ZYRColorRGBA{60, 180, 60, 255}));
    EXPECT_EQ(reps.Rep("CheckerCurrentBox")->GetColor(), (ZYRColorRGBA{0, 200, 0, 150}));
    EXPECT_EQ(Pulses(), pulses + 1);
    // At the controller, below the sight now.
    EXPECT_EQ(ZYRImmersiveSessionController::GetInstance(0)->GetTrackerUIController()->GetTriggerText(Hand::Right),
              "Stand as the human does, then pull");
    Screenshot("incarnation-reference-pose");

    // Two degrees chin down.
    const Pose level = Device().head;
    Pose down = level;
    // Multiplying on the right turns the head about its own sideways axis, so the tilt is chin
    // down whichever way the user faces. Two degrees are already enough to lose the match.
    down.orientation = ZYRMathQuaternion::FromMatrix(level.orientation.ToMatrix() *
                                                     ZYRMath3x3Matrix::Rotation(ZYRMathI, -2 * M_PI / 180));
    ReplayBuilder tilt;
    tilt.Line(0, HeadLine(down));
    Play(tilt, 0.1, "tilt.replay");
    EXPECT_EQ(reps.Rep("CheckerCurrentBox")->GetColor(), (ZYRColorRGBA{197, 23, 32, 150}));
    EXPECT_EQ(Text("HeadsetWindow/MapHeadUpWarning"), "Raise your head");
    EXPECT_FALSE(reps.Rep("PullTrigger"));

    ReplayBuilder back;
    // The pose kept before the tilt is played back, because the prompt must be there again before
    // the pull is tried.
    back.Line(0, HeadLine(level));
    Play(back, 0.1, "level.replay");
    ASSERT_TRUE(reps.Rep("PullTrigger"));
    PullTrigger();
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    EXPECT_TRUE(reps.GetReps().empty());
    Advance(0.1);

    // A step of 300 mm along the user's heading: the feet come along.
    const ZYRMathPoint leftFoot = PositionOf(JointId::Foot), rightFoot = PositionOf(JointId::Right(JointId::Foot));
    ZYRMathVector ahead = Device().head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1);
    // Dropping the height keeps the step level even when the head looks down. A sight of (0, -0.6,
    // -0.8) becomes (0, 0, -0.8) and, at length 300, (0, 0, -300).
    ahead.y = 0;
    ahead = ahead.Normalized() * 300;
    ReplayBuilder step;
    step.Line(0, HeadLine({Device().head.position + ahead, Device().head.orientation}));
    // Trackers are numbered from 1 and stored from 0, hence the -1. All three were switched on
    // above, which reading their poses requires. Every device moves by the same step at time 0, so
    // the user is displaced without changing posture.
    for (const int number : {2, 7, 8}) {
        const Pose& tracker = *Device().trackers[number - 1];
        step.Line(0, PoseLine("tracker " + std::to_string(number), {tracker.position + ahead, tracker.orientation}));
    }
    for (const Hand hand : kBothHands) {
        const Pose& controller = Device().controllers[hand];
        step.Line(0, PoseLine(hand == Hand::Right ? "controller right" : "controller left",
                              {controller.position + ahead, controller.orientation}));
    }
    Play(step, 0.2, "step.replay");
    EXPECT_NEAR(Distance(PositionOf(JointId::Foot), leftFoot), 300, 10);
    EXPECT_NEAR(Distance(PositionOf(JointId::Right(JointId::Foot)), rightFoot), 300, 10);
    // Over the tracked hip, the eyes stay at the headset.
    EXPECT_LT(Distance(InScene(Skeleton().GetMiddleOfEyes()), Context().ToModel(Device().head).GetOrigin()), 30);
    Screenshot("incarnation-full-body");

    // A thumb on the pad shows the controllers instead of the human, until it leaves the pad.
    IVISUIScenario& scenario = *ZYRImmersiveSessionController::GetInstance(0)->Scenario();
    const IVISUIBehavior& models = *scenario.GetBehavior(IVISUIScenario::kRenderModelBehaviour);
    EXPECT_FALSE(models.IsActive());
    ReplayBuilder touch;
    // The touch begins at 0 and ends at 0.2 s. The replay is first played for 0.1 s, which stops
    // with the thumb on the pad, then for 0.2 more, which takes it past the release.
    touch.Touch(0, "right", true).Touch(0.2, "right", false);
    Play(touch, 0.1, "touch.replay");
    EXPECT_TRUE(models.IsActive());
    EXPECT_TRUE(HanPLMServices::GetHumanRepHelper(human->human)->IsHidden());
    Advance(0.2);
    EXPECT_FALSE(models.IsActive());
    EXPECT_FALSE(HanPLMServices::GetHumanRepHelper(human->human)->IsHidden());
}

TEST_F(Incarnated, AGuidanceThatCannotCheckAsksForNothingAndGoesWhateverTheHeadset) {
    ConnectUpperBodyWithTheHip();
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Synchronise);
    Advance(0.1);
    const ZYRIVRepDisplayer& reps = *Incarnation()->GetRepDisplayer();
    ASSERT_TRUE(reps.Rep("PullTrigger"));

    // A guidance without its reference frames cannot check the hands: it neither asks for the trigger nor pulses.
    const auto displayer = MakeRef<ZYRIVRepDisplayer>();
    {
        // A second guidance on the same behavior, with a displayer of its own, so that what it
        // shows or withholds is not mixed with the one the user sees.
        ZYRHumanIVIncarnationInit unchecked(Behavior(), displayer);
        const int pulses = Pulses();
        // Starts as true, so a false afterwards can only have been written by the call. It is set
        // to true again before the second call for the same reason.
        bool ready = true;
        unchecked.ShowInitiationInfo(true, false, &ready);
        EXPECT_FALSE(ready);
        EXPECT_FALSE(displayer->Rep("PullTrigger"));
        EXPECT_TRUE(unchecked.CurrentWarnings().empty());
        EXPECT_EQ(Pulses(), pulses);
        ready = true;
        unchecked.ShowInitiationInfo(false, false, &ready);
        EXPECT_TRUE(displayer->GetReps().empty());
        EXPECT_FALSE(ready);  // taken away, it is not ready either
    }

    // Untracked, the headset has no pose; the press that synchronises still takes the guidance away.
    Click("HeadsetWindow/Tracked");
    Advance(0.05);
    PullTrigger();
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    EXPECT_TRUE(reps.GetReps().empty());
    // The same button gives the headset its tracking back, and the incarnation then goes on for a
    // moment with a pose again.
    Click("HeadsetWindow/Tracked");
    Advance(0.1);
}

TEST_F(Incarnated, ANewIncarnationGivesBackOnlyAViewpointItKept) {
    AddHuman();
    StartSession();
    Click("HMDPanel/MocapMainViewerSync");
    Click("HMDPanel/MocapMainViewerFPV");
    ChooseIncarnation();
    Incarnate();
    // Leaving keeps the desktop following the headset, as the panel still asks.
    FocusView();
    PressKey("M");
    Advance(0.05);
    Click("HeadsetWindow/ChooserEntry0");
    Advance(0.1);
    ASSERT_TRUE(ZYRImmersiveSessionController::GetInstance(0)->IsSyncMainViewPointActive());

    // A press at nothing attaches the new incarnation to the panel and keeps no viewpoint.
    ChooseIncarnation();
    const ZYRMathPoint chest = RoomOf(PositionOf(JointId::Spine3));
    PointRight(chest.x + 1500, chest.y, -400);
    PullTrigger();
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Select);
    // The viewpoint as it follows the headset. As this incarnation kept none, the mirror has to
    // stop the following and leave the eye here.
    const ZYRCamera following = Viewer()->GetMain3DViewpoint()->GetCamera();
    Click("HMDPanel/MocapMainViewerMirror");
    Advance(0.1);
    const ZYRCamera after = Viewer()->GetMain3DViewpoint()->GetCamera();
    EXPECT_FALSE(ZYRImmersiveSessionController::GetInstance(0)->IsSyncMainViewPointActive());
    EXPECT_LT(Distance(after.eye, following.eye), 1e-6);
    // A sight of some length shows that the viewpoint still has a direction, and was not
    // overwritten with an empty camera.
    EXPECT_GT(after.sight.Norm(), 0.5);
}

TEST_F(Incarnated, PredictedElbowsHangAndAPredictedChestTurnsToTheHands) {
    AddHuman();
    StartSession();
    // Within this journey the name stands for these two measures and hides the device's Pose.
    struct Pose {
        ZYRMathPoint elbow;
        double chestHeading;
    };
    // Both hands reach to the right, ahead of the user.
    const auto reach = [this] {
        // Each reach is a whole incarnation, from the choice to the wheel. The human is given back
        // in between, so the results start from the same posture and differ by the panel's
        // settings alone.
        ChooseIncarnation();
        Incarnate();
        ReplayBuilder replay;
        // The last numbers are turns in radians, about 34 and 17 degrees to the right, in line
        // with where the hands reach.
        replay.Controller(0, "right", 400, 1250, -350, -0.6).Controller(0, "left", 100, 1250, -400, -0.3);
        Play(replay, 0.2, "reach.replay");
        const Pose pose{
            PositionOf(JointId::Right(JointId::Forearm)),
            HeadingOf(occurrence->GetAbsPosition().GetMatrix() * Joint(JointId::Spine3).GetJointWMatrix().GetMatrix())};
        ZYRMathTransformation controller;
        Behavior()->ComputeRightHandController(controller);
        const ZYRMathPoint hand = Behavior()->HandFromController(controller, false).GetOrigin();
        // Checked in each reach: a prediction may move the elbow or the chest, but the hand still
        // has to arrive at its controller.
        EXPECT_LT(Distance(PositionOf(JointId::Right(JointId::Hand)), hand), 5);
        FocusView();
        PressKey("M");
        Advance(0.05);
        Click("HeadsetWindow/ChooserEntry0");
        Advance(0.1);
        return pose;
    };
    const Pose solved = reach();
    Click("HMDPanel/ElbowAiPrediction");
    Advance(0.05);
    const Pose elbows = reach();
    EXPECT_GT(Distance(solved.elbow, elbows.elbow), 20);
    EXPECT_LT(elbows.elbow.z, solved.elbow.z);  // it hangs lower
    // Elbows off before chest on, so that the last reach differs from the first by the chest
    // alone.
    Click("HMDPanel/ElbowAiPrediction");
    Click("HMDPanel/ChestAiPrediction");
    Advance(0.05);
    const Pose chest = reach();
    // A turn to the right lowers the heading; 0.1 rad asks for nearly 6 degrees of it.
    EXPECT_LT(chest.chestHeading, solved.chestHeading - 0.1);  // turned to the right
}

TEST_F(Incarnated, ClosingTheDocumentWhileIncarnatedEndsTheIncarnation) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    Incarnate();
    // The document goes while the incarnation still holds one of its humans. Afterwards neither
    // the command nor a connected behavior may be left.
    CloseDocument();
    Advance(0.2);
    EXPECT_FALSE(Incarnation());
    EXPECT_TRUE(ZYRRTHumanIVSUIBehavior::Connected().empty());
}

TEST_F(Incarnated, WithTheUpperBodyTrackedTheFeetStayOnTheFloorAsTheUserCrouches) {
    ConnectUpperBodyWithTheHip();
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Synchronise);
    Click("HeadsetWindow/ReferencePose");
    Advance(0.1);
    PullTrigger();
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    Advance(0.1);
    // Heights are read once the user is in the human, so the crouch is measured from the
    // incarnated stance and not from the posture before it.
    const double foot = PositionOf(JointId::Foot).z;
    const double knee = PositionOf(JointId::Calf).z;

    // Down by 150 mm at the hip, 200 at the head.
    ReplayBuilder crouch;
    // Copies of the current poses; index 1 holds tracker 2, the hip. Only heights are changed, so
    // the user goes straight down.
    Pose head = Device().head, hip = *Device().trackers[1];
    head.position.y -= 200;
    hip.position.y -= 150;
    crouch.Line(0, PoseLine("head", head)).Line(0, PoseLine("tracker 2", hip));
    Play(crouch, 0.2, "crouch.replay");
    EXPECT_NEAR(PositionOf(JointId::Foot).z, foot, 10);
    // With the foot held within 10 mm, a lower hip can be met only by bending the leg, which
    // brings the knee down as well.
    EXPECT_LT(PositionOf(JointId::Calf).z, knee - 20);
    Screenshot("incarnation-crouch");
}

// While the user is the human, the headset panel is what edits it: calibrating takes the human from the panel, which
// the user is asked to close, and a refusal leaves the user in the human.
TEST_F(Incarnated, CalibratingAsksToCloseTheHeadsetPanelThatHoldsTheHuman) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    Incarnate();
    ClickInTree("Human.1");
    // The answer is set before the press, since the question comes up while the command starts.
    ExpectPopup(Answer::No);
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.2);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().back().message,
              "This human is incarnated in the headset. Going on closes the headset panel, which ends the session and "
              "the incarnation and gives the human back as it was before. Go on?");
    EXPECT_FALSE(IsShown("ZYRCalibrationPanel"));
    // No means no change: the session's panel, the incarnation and its step are all as before the
    // press.
    ASSERT_TRUE(Incarnation());
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    EXPECT_TRUE(IsShown("HMDPanel"));

    // The same press, now agreed to. The human has to be given up before the calibration can take
    // it, so its panel appears only with the headset panel closed and no behavior connected. The
    // headset window itself stays.
    ExpectPopup(Answer::Yes);
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.2);
    Screenshot("calibrating-after-incarnation");
    EXPECT_TRUE(IsShown("ZYRCalibrationPanel"));
    EXPECT_FALSE(Incarnation());
    EXPECT_TRUE(ZYRRTHumanIVSUIBehavior::Connected().empty());
    EXPECT_FALSE(IsShown("HMDPanel"));
    EXPECT_TRUE(IsShown("HeadsetWindow"));
}
