/*
 * Drives the immersive session controller, its scenarios and the scenario manager with a simulated
 * headset whose buttons, touches, pad values, trackers and connection the tests write directly. A
 * written value reaches the session when the system ticks, so the tests write first, tick, then
 * look at what the handlers heard or where the user now stands. The controller, the manager and
 * the headset system are shared singletons, and a fixture that freezes the clock and stops the
 * session at the end surrounds the tests that use them. The arc of the teleport is also tested by
 * itself, as a plain function of a controller's pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Clock.h"
#include "headset/Session.h"
#include "scene/ZYRViewer.h"

using namespace Headset;

namespace {

// The viewer belongs to one test, while the system, the session controller and the manager are
// references to objects that outlive it. What a test changes in those three is therefore still
// there when the next fixture is built, unless something puts it back.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        Clock::Freeze();
        // Member initialisers run before this body, so the viewer already exists when it is made
        // current. A session started without a scenario runs in this viewer.
        ZYRViewer::SetCurrentViewer(viewer);
    }
    ~SessionTest() override {
        // The session stops first, while its viewer is still current and not yet destroyed. The
        // clock is released last, after everything that was driven by it has ended.
        session.Stop();
        ZYRViewer::SetCurrentViewer(nullptr);
        viewer->Destroy();
        Clock::Freeze(false);
    }

    // Advances one tick period at a time instead of making one long jump, so per-tick effects can
    // be counted: Ticks(2) gives two entity updates and two window swaps.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) Clock::Advance(HeadsetSystem::kTickSeconds);
    }
    // The result is null while the headset is unplugged, so a test that needs a scenario must have
    // the headset connected first.
    Ref<IVISUIScenarioMultipipe> MakeScenario() const {
        return IVISUIHmdScenarioFactory_Create(viewer->GetVizViewer())->CreateScenario();
    }

    Ref<ZYR3DViewer> viewer = MakeRef<ZYR3DViewer>("Desk");
    HeadsetSystem& system = HeadsetSystem::Get();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    IVISUIManager& manager = *IVISUIManager::GetManager();
};

}  // namespace

TEST_F(SessionTest, UnpluggedTheFactoryMakesNothingAndNotTrackedTheSessionFails) {
    system.Desk().connected = false;
    // The flag is only written to the simulated desk; this tick lets the system take it in before
    // the factory and the session are asked.
    system.Tick();
    EXPECT_FALSE(MakeScenario());
    EXPECT_EQ(session.Start(), E_FAIL);

    system.Desk().connected = true;
    system.Desk().tracked = false;
    system.Tick();
    const Ref<IVISUIScenarioMultipipe> scenario = MakeScenario();
    ASSERT_TRUE(scenario);
    EXPECT_EQ(scenario->Start(viewer->GetVizViewer()), S_OK);  // the scenario shows; the session cannot run
    EXPECT_EQ(session.Start(scenario), E_FAIL);
    scenario->Stop();
    EXPECT_EQ(session.Start(), E_FAIL);
    int count = -1;
    manager.GetNumberOfScenarios(count);
    EXPECT_EQ(manager.GetActiveScenario(), nullptr);
    ZYRMathTransformation placement;
    // The stopped scenario still hands out its device, but the head's pose is refused because the
    // headset is not tracked. A scenario that never started does answer for its trackers, as a
    // later test shows, so the stop is not the reason.
    EXPECT_EQ(scenario->GetDevice(0)->GetTransformation(IVISUIDevice::kHeadId, placement), E_FAIL);
    EXPECT_FALSE(session.IsRunning());
}

TEST_F(SessionTest, AStartAloneRunsTheControllersOwnScenarioAndAStopEndsIt) {
    // Without an argument the controller makes a scenario itself, starts it in the current viewer
    // and makes it the manager's active one.
    ASSERT_EQ(session.Start(), S_OK);
    IVISUIScenario* scenario = session.Scenario();
    ASSERT_TRUE(scenario);
    EXPECT_TRUE(scenario->IsActive());
    EXPECT_EQ(manager.GetActiveScenario(), scenario);
    EXPECT_EQ(scenario->GetViewer(), viewer.Get());
    ASSERT_TRUE(session.UIController(0));
    // Starting the session activates a skill set without a call to Choose. A controller that has
    // merely been given its delegate has none active.
    ASSERT_TRUE(session.UIController(0)->ActivatedSkillSetDataSource());
    EXPECT_EQ(session.UIController(0)->GetEntries()[0].className, "ZYRNRNavigationWheelSkillSet");

    EXPECT_EQ(session.Stop(), S_OK);
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(manager.GetActiveScenario(), nullptr);
    // S_FALSE is a success code, so stopping twice is not an error. The fixture's destructor
    // relies on this when a test has already stopped the session.
    EXPECT_EQ(session.Stop(), S_FALSE);
}

TEST_F(SessionTest, DevicesCallTheirHandlersAndAnUnpluggedHeadsetEndsTheScenario) {
    const Ref<IVISUIScenarioMultipipe> scenario = MakeScenario();
    manager.RegisterScenario(scenario);
    ASSERT_EQ(scenario->Start(viewer->GetVizViewer()), S_OK);
    // The scenario is already running here, so the session joins it instead of starting its own.
    ASSERT_EQ(session.Start(scenario), S_OK);

    std::vector<std::pair<std::uint32_t, double>> buttons;
    std::vector<int> changes;
    int swaps = 0;
    int entityUpdates = 0;
    const auto onButton = MakeRef<ZYREventHandler>([&](ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
        const auto* event = dynamic_cast<IVDeviceEventArgs*>(args);
        buttons.emplace_back(event->GetID(), event->GetValue());
    });
    const auto onChange = MakeRef<ZYREventHandler>([&](ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
        changes.push_back(dynamic_cast<IVScenarioEventArgs*>(args)->GetChangeValue());
    });
    const auto onEntity = MakeRef<ZYREventHandler>([&](ZYRBaseUnknown*, ZYRSYPEventArgs*) { ++entityUpdates; });
    IVISUIDevice& device = *scenario->GetDevice(0);
    device.AddDeviceEventHandler(IVDeviceHandleEvents::IVDeviceButtonUpdated, onButton);
    scenario->AddEventHandler(IVScenarioEvents::IVScenarioChanged, onChange);
    IVISUIEntity& headset = *scenario->GetInteractionContext()->GetUser(0)->GetEntity();
    headset.AddEventHandler(IVSUIEvents::SUIEntityUpdated, onEntity);
    const Subscription swapped =
        Subscribe(viewer->GetVizViewer(), IVISUIScenario::GRAPHICWINDOW_SWAP(), [&] { ++swaps; });

    system.Desk().ButtonState(Button::LeftGrip) = 1;
    // The grip stays down for both ticks but is reported once, because the button handler hears
    // changes and not states. The entity update and the swap come with every tick, hence two of
    // each.
    Ticks(2);
    EXPECT_EQ(buttons, (std::vector<std::pair<std::uint32_t, double>>{{Button::LeftGrip, 1}}));
    EXPECT_EQ(entityUpdates, 2);
    EXPECT_EQ(swaps, 2);

    // Removal takes exactly that handler off; a second removal finds nothing.
    EXPECT_EQ(device.RemoveDeviceEventHandler(IVDeviceHandleEvents::IVDeviceButtonUpdated, onButton), 1);
    EXPECT_EQ(device.RemoveDeviceEventHandler(IVDeviceHandleEvents::IVDeviceButtonUpdated, onButton), 0);
    // Letting go is a change that the handler would have heard, so a size still at 1 shows that
    // the removal took effect.
    system.Desk().ButtonState(Button::LeftGrip) = 0;
    Ticks(1);
    EXPECT_EQ(buttons.size(), 1u);

    system.Desk().connected = false;
    Ticks(1);
    // Comparing the whole list also shows that no other change was announced since the handler was
    // added. The lost headset ends the scenario, and the session ends with it.
    EXPECT_EQ(changes, std::vector<int>{IVScenarioEventArgs::kHeadsetLost});
    EXPECT_FALSE(scenario->IsActive());
    EXPECT_FALSE(session.IsRunning());
}

TEST_F(SessionTest, TrackersAnswerTheirPoseOrTheIdentity) {
    const Ref<IVISUIScenarioMultipipe> scenario = MakeScenario();
    // The array counts from 0 and the tracker ids from 1, so index 2 is asked for as TrackerId(3).
    // The scenario need not be started for this.
    system.Desk().trackers[2] = Pose{{100, 1000, 0}, {}};
    system.Tick();
    ZYRMathTransformation placement;
    EXPECT_EQ(scenario->GetDevice(0)->GetTransformation(TrackerId(3), placement), S_OK);
    EXPECT_EQ(placement.GetOrigin(), ZYRMathPoint(100, 1000, 0));
    // Tracker 4 has no pose: the call still succeeds and overwrites the placement left by tracker
    // 3 with the identity. Success alone therefore does not tell that a tracker is present; only
    // an unknown id such as 99 is an error.
    EXPECT_EQ(scenario->GetDevice(0)->GetTransformation(TrackerId(4), placement), S_OK);
    EXPECT_EQ(placement, ZYRMathTransformation());
    EXPECT_EQ(scenario->GetDevice(0)->GetTransformation(99, placement), E_INVALIDARG);
}

TEST_F(SessionTest, TheManagersIndexesStayWhileACallerUnregistersAsItWalks) {
    std::vector<Ref<IVISUIScenarioMultipipe>> scenarios = {MakeScenario(), MakeScenario(), MakeScenario()};
    for (const auto& scenario : scenarios) {
        manager.RegisterScenario(scenario);
        scenario->Start(viewer->GetVizViewer());
    }
    int count = 0;
    // The count is read once, before anything is removed. If the later scenarios moved down on
    // removal, taking out index 0 would put the third one at index 1, the second would be skipped
    // and only two would be stopped.
    manager.GetNumberOfScenarios(count);
    int stopped = 0;
    for (int i = 0; i < count; ++i) {
        IVISUIScenario* scenario = manager.GetScenario(i);
        // A slot may be empty or hold a scenario that is not running, so both are passed over
        // before anything is stopped.
        if (!scenario || !scenario->IsActive()) continue;
        if (SUCCEEDED(scenario->Stop()) && SUCCEEDED(manager.UnregisterScenario(scenario))) ++stopped;
    }
    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(manager.GetActiveScenario(), nullptr);
}

TEST_F(SessionTest, TheNavigationWheelTurnsTheUserAndWalksThem) {
    ASSERT_EQ(session.Start(), S_OK);
    IVISUIInteractionContext& context = *session.Scenario()->GetInteractionContext();
    // The head pose stays the same throughout this test, so any difference between the cameras
    // comes from the context's transformation.
    const ZYRCamera before = HeadsetCamera(context, system.GetState().head);
    // Presses the pad in the given zone for one tick and releases it for another. Without the
    // second tick the next click would find the button still down and would not be a new press.
    const auto click = [&](int zone) {
        const auto [x, y] = PadPosition(zone);
        system.Desk().AnalogValue(Analog::RightPadX) = x;
        system.Desk().AnalogValue(Analog::RightPadY) = y;
        system.Desk().touched[Hand::Right] = true;
        system.Desk().ButtonState(Button::RightPad) = 1;
        system.Tick();
        system.Desk().touched[Hand::Right] = false;
        system.Desk().ButtonState(Button::RightPad) = 0;
        system.Tick();
    };
    click(3);
    const ZYRCamera turned = HeadsetCamera(context, system.GetState().head);
    // The arc cosine gives the size of the turn but not its side, so the cross product is checked
    // as well. Turning from (0, 1, 0) to (1, 0, 0), for example, gives a z of -1, which is a right
    // turn.
    EXPECT_NEAR(std::acos(Dot(before.sight, turned.sight)), ZYRNRNavigationWheelSkillSet::kTurn, 1e-9);
    EXPECT_LT(Cross(before.sight, turned.sight).z, 0);  // to the right, seen from above
    // The turn goes about the user's eye and not about the room's origin; otherwise a user
    // standing off centre would be swung sideways.
    EXPECT_NEAR(Distance(before.eye, turned.eye), 0, 1e-9);

    click(2);
    const ZYRCamera walked = HeadsetCamera(context, system.GetState().head);
    EXPECT_NEAR(Distance(turned.eye, walked.eye), 500, 1e-9);
    // The distance alone would also accept a sideways step of 500. A projection of 500 on the
    // sight as well means that the whole step went forward.
    EXPECT_NEAR(Dot(walked.eye - turned.eye, turned.sight), 500, 1e-9);
}

TEST_F(SessionTest, TheDesktopViewpointFollowsTheHeadsetWhileSynchronised) {
    ASSERT_EQ(session.Start(), S_OK);
    // Taken after the start, so that only what the ticks do to the desktop camera is compared.
    const ZYRCamera desk = viewer->GetMain3DViewpoint()->GetCamera();
    Ticks(1);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera(), desk);
    session.SwitchSynchMainViewPointWithHMD(true);
    Ticks(1);
    const ZYRCamera headset = HeadsetCamera(*session.Scenario()->GetInteractionContext(), system.GetState().head);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera().eye, headset.eye);
    EXPECT_TRUE(session.IsSyncMainViewPointActive());
}

TEST_F(SessionTest, ThePadGlidesTheUserOnlyWhileTheNavigationBehaviourRuns) {
    ASSERT_EQ(session.Start(), S_OK);
    IVISUIInteractionContext& context = *session.Scenario()->GetInteractionContext();
    const ZYRMathPoint start = context.GetTransformation().GetOrigin();
    system.Desk().touched[Hand::Right] = true;
    // The pad is touched but not pressed, which is enough to glide. Sixty ticks cover 500, about
    // 8.3 each, so the tolerance of 1 would not hide a lost tick.
    system.Desk().AnalogValue(Analog::RightPadY) = 0.5;
    Ticks(60);
    EXPECT_NEAR(Distance(context.GetTransformation().GetOrigin(), start), 500, 1);

    // The finger stays on the pad at the same deflection, so the standstill can only come from the
    // behaviour being switched off.
    session.Scenario()->GetBehavior(IVISUIScenario::kNavigationBehaviour)->SetActive(false);
    const ZYRMathPoint stopped = context.GetTransformation().GetOrigin();
    Ticks(30);
    EXPECT_EQ(context.GetTransformation().GetOrigin(), stopped);
}

TEST(TeleportAim, TheArcFallsFromTheControllerToTheFloorAndPointsUpwardsLandNowhere) {
    Pose level{{0, 1000, 0}, {}};  // pointing along -z, a metre high
    const TeleportAim aim = AimTeleport(level);
    ASSERT_TRUE(aim.target);
    // A level throw from h lands at v * sqrt(2 h / g).
    EXPECT_NEAR(aim.target->z, -kTeleportLaunchSpeed * std::sqrt(2 * 1000 / kTeleportGravity), 1e-6);
    EXPECT_EQ(aim.target->y, 0);
    EXPECT_EQ(aim.arc.front(), level.position);
    EXPECT_EQ(aim.arc.back(), *aim.target);
    // A level throw has no upward speed, so each point lies strictly below the one before. An arc
    // aimed upwards would rise first.
    for (std::size_t i = 1; i < aim.arc.size(); ++i) EXPECT_LT(aim.arc[i].y, aim.arc[i - 1].y);

    Pose up = level;
    // The quaternion has its real part first and holds half the angle, so 0.75 stands for a turn
    // of 1.5 rad, about 86 degrees.
    up.orientation = {std::cos(0.75), std::sin(0.75), 0, 0};  // 1.5 rad up about the room's x
    EXPECT_FALSE(AimTeleport(up).target) << "straight up it falls back only after its longest flight";
    EXPECT_FALSE(AimTeleport(Pose{{0, 0, 0}, {}}).target) << "a controller on the floor throws nothing";
}

TEST_F(SessionTest, InTeleportModeTheSecondaryTriggerPutsTheUserWhereTheArcLands) {
    ASSERT_EQ(session.Start(), S_OK);
    IVISUIInteractionContext& context = *session.Scenario()->GetInteractionContext();
    EXPECT_FALSE(session.GetTeleportActivity());
    int teleports = 0;
    const Subscription counted = session.Teleported.Connect([&] { ++teleports; });
    // The twenty released ticks matter as much as the held ones: the next pull has to begin from a
    // trigger at rest.
    const auto pull = [&](Hand hand) {
        system.Controls().triggerHeld[hand] = true;
        Ticks(20);
        system.Controls().triggerHeld[hand] = false;
        Ticks(20);
    };
    const ZYRMathTransformation before = context.GetTransformation();
    pull(Hand::Left);
    EXPECT_EQ(context.GetTransformation(), before) << "only in teleport mode";
    EXPECT_FALSE(session.GetTeleportAim());

    session.SetTeleportActivity(true);
    // The aim is worked out during a tick, so switching the mode on is not enough to have one.
    system.Tick();
    ASSERT_TRUE(session.GetTeleportAim());
    ASSERT_TRUE(session.GetTeleportAim()->target);
    // The target is given in room coordinates and must be converted before the pull. The teleport
    // changes the context's transformation, after which the same room point would mean another
    // place in the model.
    const ZYRMathPoint target = context.ToModel(Pose{*session.GetTeleportAim()->target, {}}).GetOrigin();
    pull(Hand::Right);
    EXPECT_EQ(teleports, 0) << "the primary trigger is not the teleport's";
    pull(Hand::Left);
    EXPECT_EQ(teleports, 1);
    const Pose& head = system.GetState().head;
    // The point on the floor below the head is what has to meet the target, not the room's origin,
    // since the user may stand anywhere in the room.
    const ZYRMathPoint feet = context.ToModel(Pose{{head.position.x, 0, head.position.z}, {}}).GetOrigin();
    EXPECT_NEAR(Distance(feet, target), 0, 1e-6) << "the user stands where the arc landed";

    session.SetTeleportActivity(false);
    system.Tick();
    EXPECT_FALSE(session.GetTeleportAim());
    session.SetTeleportActivity(true);
    session.Stop();
    EXPECT_FALSE(session.GetTeleportActivity()) << "a new session starts without it";
}
