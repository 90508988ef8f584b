// Driving the simulated headset from the desk, and by replays, in the Headset window.
#include <map>

#include "core/Dictionary.h"
#include "headset/HeadsetWindow.h"
#include "headset/Motions.h"
#include "headset/Reps.h"
#include "headset/Session.h"
#include "journeys/headset/CleanHeadsetJourney.h"
#include "scene/MeshRep.h"
#include "scene/Offscreen.h"
#include "scene/ZYRPixelImage.h"
#include "scene/ZYRViewer.h"
#include "support/HeadsetPad.h"
#include "support/OpenedLibraries.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"
#include "support/TestEnvironment.h"

using namespace Headset;

namespace {

// The slash in a part's name leads from a window to a part inside it. Places given along with
// kView count from that view's top left corner, while BoundsOf answers for the view and its labels
// in one shared frame.
constexpr const char* kWindow = "HeadsetWindow";
constexpr const char* kView = "HeadsetWindow/HeadsetView";

// The base's SetUp stops a session that still runs and resets the device before each journey, so a
// journey may end with its session running or a box unticked and not disturb the next.
class HeadsetJourney : public CleanHeadsetJourney {
protected:
    // This hands out a reference, so what is read through it changes with each tick. A position
    // wanted for a later comparison has to be copied first, as the journeys do with start and
    // left.
    const Headset::State& Device() const { return HeadsetSystem::Get().GetState(); }
    void OpenWindow() {
        PressHeader("HeadsetWindow");
        // A failed ASSERT in a helper leaves only the helper: the journey that called it still
        // runs on, with the failure recorded.
        ASSERT_TRUE(IsShown(kWindow));
    }
    /// The headset panel's session button, pressed; the session it drives.
    ZYRImmersiveSessionController& StartSessionFromThePanel() {
        // The button exists once the panel is open, hence the tick between the header and the
        // click. The result is dereferenced without a check of whether the session started, so
        // callers assert IsRunning() themselves.
        PressHeader("ZYRHumanHMDNRCmdJSHdr");
        Advance(0.1);
        Click("HMDPanel/SessionBtn");
        Advance(0.1);
        return *ZYRImmersiveSessionController::GetInstance(0);
    }
    /// A click in the view gives it the keyboard.
    void FocusView() {
        // Only the size of the bounds is used, as the point counts from the view's own corner. In
        // a view of 800 by 600 the click falls at (400, 580), low in the middle.
        const Bounds view = BoundsOf(kView);
        MoveTo({view.width / 2, view.height - 20}, kView);
        Press();
        Release();
    }
    /// The viewer that draws the headset view.
    static ZYRViewer* HeadsetViewer() {
        // Viewers are told apart by name alone. With no headset view open the loop ends and null
        // comes back, which the caller has to check before it asks for the viewpoint.
        for (ZYRViewer* viewer : ZYRViewer::GetViewers()) {
            if (viewer->GetName() == "HeadsetView") return viewer;
        }
        return nullptr;
    }
    /// The yellow help "Pull the trigger", shown at a point of the scene by a displayer of its own; null if it is
    /// refused.
    static Ref<ZYRIVRepDisplayer> ShowHelp(const ZYRMathPoint& where) {
        // Each call makes its own displayer because a name may be added to a displayer only once:
        // a second AddRep under it answers E_FAIL. The matrix only moves the text to its place and
        // does not turn it.
        auto displayer = MakeRef<ZYRIVRepDisplayer>();
        const auto help = MakeRef<ZYRSUI2DTextRep>();
        help->SetText("Pull the trigger");
        help->SetTextHeight(60);
        help->SetColor(255, 200, 0, 150);
        help->SetMatrix(ZYRMathTransformation(where.AsVector()));
        return displayer->AddRep("PullTrigger", help, 1) == S_OK ? displayer : nullptr;
    }
    void LoadReplay(const ReplayBuilder& replay, const std::string& name = "swing.replay") {
        // The file is written while the chooser's argument is worked out, so it exists before it
        // is chosen. The replay starts with the choice: IsReplaying() holds afterwards without a
        // tick. A journey that loads two replays gives the second its own name.
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath(name)));
    }
};

}  // namespace

// These journeys link the headset's module, and so have it from the start: its classes still come through the
// product library's promise, when the first headset command opens the module from that library's folder.
TEST_F(HeadsetJourney, TheLinkedModuleIsStillEnteredThroughThePromiseAtTheFirstHeadsetCommand) {
    constexpr const char* kModule = "libZYRVivoExpHumanUIImmersive.so";
    ASSERT_TRUE(IsMapped(kModule));
    // Being mapped is not enough: the linked module is in the process from the start, but it
    // counts as opened beside the product only after a command has asked for it. The same check is
    // therefore made before and after the first command.
    EXPECT_FALSE(OpenedBesideTheProduct(kModule));

    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    EXPECT_TRUE(IsShown("HMDPanel"));
    EXPECT_TRUE(OpenedBesideTheProduct(kModule));
}

// One long walk through the desk's controls, in which the state carries over from step to step:
// the hand taken with Tab stays taken for the grip, the pad and the last drag.
TEST_F(HeadsetJourney, APersonDrivesTheHeadsetWithKeysMouseAndTheStrip) {
    OpenWindow();
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_EQ(Text("HeadsetWindow/NoSession"), "No session");
    EXPECT_TRUE(IsChecked("HeadsetWindow/Connected"));

    Click("HeadsetWindow/Connected");
    // The boxes count trackers from one and the array from zero, so Tracker3 is trackers[2].
    // Ticking the box fills the optional entry and a second click empties it again.
    Click("HeadsetWindow/Tracker3");
    Advance(0.05);
    EXPECT_FALSE(Device().connected);
    ASSERT_TRUE(Device().trackers[2]);
    EXPECT_EQ(Device().trackers[2]->position.y, 1050);  // a right forearm
    Click("HeadsetWindow/Tracker3");
    Advance(0.05);
    EXPECT_FALSE(Device().trackers[2]);
    // The entry at index 1 is the left hand. This sets which hand is primary, not which controller
    // the keys drive: Space below still pulls the right trigger, until Tab changes over.
    ChooseInCombo("HeadsetWindow/PrimaryHand", 1);
    Advance(0.05);
    EXPECT_EQ(Device().primary, Hand::Left);

    // The trigger ramps to exactly full travel, clicks, and goes back to rest.
    FocusView();
    HoldKey("Space");
    // Half way through the ramp the value has to lie strictly between 0.3 and 1. Together with the
    // next reading this puts the full travel at more than 0.15 s and at most 0.3 s.
    Advance(0.15);
    EXPECT_GT(Device().AnalogValue(Analog::RightTrigger), 0.3);
    EXPECT_LT(Device().AnalogValue(Analog::RightTrigger), 1.0);
    Advance(0.15);
    // The comparison is exact, so the ramp has to be cut off at its end: a last step that overshot
    // to 1.02 or stopped at 0.99 would fail here, as would a rest value just off zero below.
    EXPECT_EQ(Device().AnalogValue(Analog::RightTrigger), 1.0);
    EXPECT_EQ(Device().ButtonState(Button::RightTrigger), 1);
    ReleaseKey("Space");
    Advance(0.3);
    EXPECT_EQ(Device().AnalogValue(Analog::RightTrigger), 0.0);
    EXPECT_EQ(Device().ButtonState(Button::RightTrigger), 0);

    // Tab takes the left controller: its grip, and its pad at the up zone.
    PressKey("Tab");
    EXPECT_NE(Text("HeadsetWindow/Status").find("Left"), std::string::npos);
    HoldKey("G");
    HoldKey("Up");
    Advance(0.05);
    EXPECT_EQ(Device().ButtonState(Button::LeftGrip), 1);
    EXPECT_TRUE(Device().touched[Hand::Left]);
    // The zone is worked out from the two pad axes. The journeys meet three of them: 1 at the
    // left, 2 at the top and 3 at the right.
    EXPECT_EQ(PadZone(Device().AnalogValue(Analog::LeftPadX), Device().AnalogValue(Analog::LeftPadY)), 2);
    EXPECT_EQ(Device().ButtonState(Button::LeftPad), 1);
    ReleaseKey("Up");
    ReleaseKey("G");
    Advance(0.05);
    EXPECT_EQ(Device().ButtonState(Button::LeftGrip), 0);
    EXPECT_FALSE(Device().touched[Hand::Left]);

    // Walking, crouching, looking about and moving a controller.
    const ZYRMathPoint start = Device().head.position;
    HoldKey("W");
    Advance(0.5);
    ReleaseKey("W");
    HoldKey("Q");
    Advance(0.5);
    ReleaseKey("Q");
    // Half a second of W takes the head 600 mm towards negative z, which is 1200 mm a second, and
    // Q lowers it by 300 mm, or 600 mm a second. The tolerances allow for about 20 ms of key time
    // more or less.
    EXPECT_NEAR(Device().head.position.z, start.z - 600, 25);
    EXPECT_NEAR(Device().head.position.y, start.y - 300, 15);
    const Bounds view = BoundsOf(kView);
    Drag({view.width / 2, view.height / 2}, {view.width / 2 - 100, view.height / 2}, Mouse::Right, kView);
    Advance(0.05);
    // Straight ahead is negative z in the head's own frame, so turning that vector by the
    // orientation gives the line of sight. An x below -0.3 means a turn of at least some 17
    // degrees to the left.
    const ZYRMathVector sight = Device().head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1);
    EXPECT_LT(sight.x, -0.3);  // looked to the left
    const ZYRMathPoint left = Device().controllers[Hand::Left].position;
    // The left button moves the controller that Tab has taken, here the left one. Upwards on the
    // screen is a smaller y, but it raises the controller, whose y grows with height.
    Drag({view.width / 2, view.height / 2}, {view.width / 2, view.height / 2 - 80}, Mouse::Left, kView);
    Advance(0.05);
    EXPECT_GT(Device().controllers[Hand::Left].position.y, left.y + 20);
}

// The posing driver brings OpenEdition() and the edition button, and it stands on the clean
// headset start, so both panels can be opened in either order. HeadsetJourney's helpers are not
// available here.
class HeadsetBesideAPanel : public PosingDriver<CleanHeadsetJourney> {};

TEST_F(HeadsetBesideAPanel, OpenedBesideTheEditionPanelEachKeepsTheWindowsHeight) {
    OpenEdition();
    const Bounds panel = BoundsOf("FooterSection");
    // The tree's height stands for the main window's and is read before the headset window opens;
    // read later, it could not show that the window had grown.
    const int window = BoundsOf("Tree").height;
    PressHeader("HeadsetWindow");
    // The product is taken before the division: in whole numbers 3 / 4 on its own would be 0, and
    // the check would pass for nearly any height.
    EXPECT_GT(BoundsOf(kView).height, window * 3 / 4);
    EXPECT_NEAR(BoundsOf("FooterSection").y, panel.y, 2) << "the panel is not pushed up";
    EXPECT_NEAR(BoundsOf("Tree").height, window, 2) << "the main window kept its size";
    EXPECT_GT(BoundsOf("View").width, 200) << "the main view keeps room";
    EXPECT_NEAR(BoundsOf("FooterSection").width, panel.width, 2) << "the panel keeps its width";
    Screenshot("headset-beside-the-edition-panel");
}

TEST_F(HeadsetBesideAPanel, TheEditionPanelOpenedBesideTheHeadsetTakesTheWindowsHeightToo) {
    const int window = BoundsOf("Tree").height;
    PressHeader("HeadsetWindow");
    const Bounds headset = BoundsOf(kView);
    OpenEdition();
    EXPECT_GT(BoundsOf("FooterSection").y, window * 3 / 4) << "the panel's foot is at the window's";
    EXPECT_NEAR(BoundsOf(kView).height, headset.height, 2);
    EXPECT_LE(BoundsOf(kView).width, headset.width) << "the headset and the main view share the panel's room";
    EXPECT_NEAR(BoundsOf("Tree").height, window, 2) << "the main window kept its size";
    EXPECT_LT(BoundsOf("FooterSection").x, BoundsOf(kView).x) << "the panel lies between the two views";
    EXPECT_GT(BoundsOf("FooterSection").width, 350) << "the panel has its own width, not what is left";
    EXPECT_GT(BoundsOf("View").width, 200) << "the main view keeps room";
    Screenshot("edition-panel-beside-the-headset");

    const int width = BoundsOf(kView).width;
    // The same button that opened the panel closes it. The headset view's width is read just
    // before, with both panels open, so that the comparison shows who gets the freed room.
    PressHeader(kEditionButton);
    ASSERT_FALSE(IsShown("FooterSection"));
    EXPECT_NEAR(BoundsOf(kView).width, width, 2) << "the panel's room goes back to the main view";
}

TEST_F(HeadsetJourney, AReplayDrivesItsChannelsWhileTheKeysDriveTheOthers) {
    OpenWindow();
    ReplayBuilder swing;
    swing.Tracker(0, 5, 100, 420, -60).Line(0, "tracked 1");
    // Eleven positions, 0.1 s and 30 mm apart, take the right controller from x = 200 at the start
    // to x = 500 after one second. The trigger has no line in the replay, which leaves it to the
    // keys.
    for (int step = 0; step <= 10; ++step) swing.Controller(step * 0.1, "right", 200 + 30 * step, 1100, -300);
    LoadReplay(swing);
    EXPECT_TRUE(HeadsetSystem::Get().IsReplaying());
    EXPECT_NE(Text("HeadsetWindow/Status").find("replay"), std::string::npos);
    HoldKey("Space");  // the trigger is the desk's
    Advance(0.5);
    EXPECT_TRUE(IsChecked("HeadsetWindow/Tracker5"));
    // At 0.5 s the controller is due at 200 + 30 * 5 = 350. Positions come in steps of 30 mm, so a
    // tolerance of 31 lets the reading be one step early or late.
    EXPECT_NEAR(Device().controllers[Hand::Right].position.x, 350, 31);
    EXPECT_EQ(Device().AnalogValue(Analog::RightTrigger), 1.0);
    Advance(0.6);
    ReleaseKey("Space");
    // After 1.1 s in all, the last line, at 1.0 s, has been played: the controller rests exactly
    // on its final place and the replay has ended by itself.
    EXPECT_EQ(Device().controllers[Hand::Right].position.x, 500);
    EXPECT_FALSE(HeadsetSystem::Get().IsReplaying());

    // Esc stops a replay where it is.
    ReplayBuilder slow;
    slow.Head(0, 0, 1600, 0).Head(10, 0, 1000, 0);
    LoadReplay(slow, "slow.replay");
    Advance(0.1);
    FocusView();
    PressKey("Esc");
    Advance(0.5);
    EXPECT_FALSE(HeadsetSystem::Get().IsReplaying());
    // Between two lines the earlier position holds. A head that glided from 1600 to 1000 over the
    // ten seconds would already stand near 1594 after 0.1 s, and the exact comparison would fail.
    EXPECT_EQ(Device().head.position.y, 1600);
}

TEST_F(HeadsetJourney, AReplayWithABadLineIsRefusedWithItsNumber) {
    OpenWindow();
    // The first line is good and would lift the head to 1700 at time zero. A head still at 1600
    // afterwards shows that the whole file is checked before a line of it is played.
    ReplayBuilder broken;
    broken.Head(0, 0, 1700, 0).Line(0.5, "button 4 maybe");
    // The popup has to be announced before the file is chosen, because the refusal comes up during
    // LoadReplay.
    ExpectPopup();
    LoadReplay(broken, "broken.replay");
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_NE(Popups()[0].message.find("Line 2"), std::string::npos);
    EXPECT_FALSE(HeadsetSystem::Get().IsReplaying());
    Advance(0.1);
    EXPECT_EQ(Device().head.position.y, 1600);  // nothing of it played
}

// The view on the screen is compared with pictures rendered from the headset's camera at the same
// size, so that pixel (x, y) means the same in each. The mirror in the desktop view is tried in
// the same session.
TEST_F(HeadsetJourney, ARunningSessionShowsTheWorkstationFromTheHeadset) {
    OpenWindow();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ASSERT_EQ(session.Start(), S_OK);
    Advance(0.1);
    EXPECT_FALSE(IsShown("HeadsetWindow/NoSession"));
    // Copied before anything is drawn from the headset, so that the comparison further down can
    // show that the desk's own camera did not move.
    const ZYRCamera desk = Viewer()->GetMain3DViewpoint()->GetCamera();

    const Picture shown = Grab(kView);
    const ZYRCamera headset = HeadsetCamera(*session.Scenario()->GetInteractionContext(), Device().head);
    // The device measures height along y and the scene along z: the head's y of 1600 comes out as
    // the eye's z.
    EXPECT_NEAR(headset.eye.z, 1600, 1e-9);
    const Ref<ZYRPixelImage> expected =
        RenderImage(Viewer()->GetMain3DViewpoint()->GetRootRep(), headset, shown.width, shown.height);
    ASSERT_TRUE(expected);
    // The controllers and their ray are the headset's own, and the scene's picture leaves them out: they are found
    // where a picture of all that the headset view holds differs from that of the scene alone.
    ZYRViewer* const headsetViewer = HeadsetViewer();
    ASSERT_TRUE(headsetViewer);
    const Ref<ZYRPixelImage> whole =
        RenderImage(headsetViewer->GetMain3DViewpoint()->GetRootRep(), headset, shown.width, shown.height);
    ASSERT_TRUE(whole);
    // True if at least one channel differs by more than the given amount. With 0 a single step of
    // colour is enough; with 40 small differences in shading and at edges pass.
    const auto apart = [](auto a, auto b, int by) {
        return std::abs(a.red - b.red) > by || std::abs(a.green - b.green) > by || std::abs(a.blue - b.blue) > by;
    };
    int differing = 0;
    int painted = 0;
    int headsetOwn = 0;
    // Every fourth pixel in both directions is enough, one in sixteen. The least number of painted
    // samples is reckoned the same way: in a view of 800 by 600 there are 200 * 150 = 30000
    // samples, and more than 7500 must show the scene.
    for (int y = 0; y < shown.height; y += 4) {
        for (int x = 0; x < shown.width; x += 4) {
            const auto pixel = expected->GetPixel(x, y);
            if (pixel.alpha == 0) continue;  // the picture leaves out the background
            const auto all = whole->GetPixel(x, y);
            // Both pictures come from the same renderer, so any difference at all belongs to the
            // headset's own parts. These samples are set aside before the screen is compared, or
            // the controllers would count as errors. Where the scene is empty a controller is not
            // counted, as such samples were skipped above.
            if (all.alpha != pixel.alpha || apart(all, pixel, 0)) {
                ++headsetOwn;
                continue;
            }
            ++painted;
            // The grabbed view is held to a looser measure than the two rendered pictures, and
            // below up to a tenth of the samples may still be off.
            if (apart(shown.At({x, y}), pixel, 40)) ++differing;
        }
    }
    EXPECT_GT(headsetOwn, 0) << "the controllers are in sight";
    EXPECT_GT(painted, (shown.width / 4) * (shown.height / 4) / 4);
    EXPECT_LT(differing, painted / 10) << differing << " of " << painted;
    EXPECT_EQ(Viewer()->GetMain3DViewpoint()->GetCamera(), desk);
    Screenshot("headset-session");

    // Mirrored as an inset of the desktop view, then over all of it.
    EXPECT_FALSE(IsShown("HeadsetMirror"));
    Click("HeadsetWindow/Mirroring");
    Advance(0.05);
    ASSERT_TRUE(IsShown("HeadsetMirror"));
    const Bounds inset = BoundsOf("HeadsetMirror");
    // The inset has to be between a quarter and half as wide as the desktop view; the extra pixel
    // allows for rounding.
    EXPECT_LE(inset.width, BoundsOf("View").width / 2 + 1);
    EXPECT_GT(inset.width, BoundsOf("View").width / 4);
    Screenshot("headset-mirror");
    Click("HeadsetWindow/FullDesktop");
    Advance(0.05);
    EXPECT_NEAR(BoundsOf("HeadsetMirror").width, BoundsOf("View").width, 3);
    // Mirroring is switched off by function calls here, not by clicks. The window's box must
    // follow all the same, which the check of Mirroring below looks at.
    SetHeadsetMirroring(false);
    SetHeadsetVirtualWindowMode(0);
    Advance(0.05);
    EXPECT_FALSE(IsShown("HeadsetMirror"));
    EXPECT_FALSE(IsChecked("HeadsetWindow/Mirroring"));

    session.Stop();
    Advance(0.1);
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
}

TEST_F(HeadsetJourney, TheChooserSwitchesToTheWheelWhosePadTurnsTheUser) {
    OpenWindow();
    ZYRImmersiveSessionController& session = StartSessionFromThePanel();
    ASSERT_TRUE(session.IsRunning());

    FocusView();
    // The chooser comes up with M, once the click of FocusView has given the view the keyboard.
    PressKey("M");
    Advance(0.05);
    EXPECT_EQ(Text("HeadsetWindow/ChooserEntry0"), "Navigation wheel");
    EXPECT_EQ(Text("HeadsetWindow/ChooserEntry1"), "Incarnation");
    const Bounds entry = BoundsOf("HeadsetWindow/ChooserEntry1");
    const Picture view = Grab(kView);
    const Bounds area = BoundsOf(kView);
    // The bounds of the entry and of the view share a frame, while the picture starts at the
    // view's corner, so that corner is subtracted: an entry at x = 500 in a view at x = 300 is
    // sampled at 204. Four pixels in from the edge keeps clear of the label's text.
    EXPECT_EQ(view.At({entry.x - area.x + 4, entry.y - area.y + entry.height / 2}), (Rgb{106, 156, 254}));
    Screenshot("headset-chooser");

    Click("HeadsetWindow/ChooserEntry0");
    Advance(0.05);
    EXPECT_FALSE(IsShown("HeadsetWindow/ChooserEntry0"));
    const Picture before = Grab(kView);
    const ZYRCamera facing = HeadsetCamera(*session.Scenario()->GetInteractionContext(), Device().head);
    HoldKey("Right");
    Advance(0.05);
    ReleaseKey("Right");
    Advance(0.05);
    const ZYRCamera turned = HeadsetCamera(*session.Scenario()->GetInteractionContext(), Device().head);
    // The head is the same in both cameras, so the turn comes from the session's interaction
    // context. The angle is the arc cosine of the dot product of the two sight directions, which
    // holds for unit vectors. One press must give exactly one kTurn, however many ticks it lasts.
    EXPECT_NEAR(std::acos(Dot(facing.sight, turned.sight)), ZYRNRNavigationWheelSkillSet::kTurn, 1e-9);
    EXPECT_GT(Grab(kView).Differences(before), before.width * before.height / 10);  // the workstation moved across
}

TEST_F(HeadsetJourney, TheChooserIsDrawnAtTheSecondaryControllerAndGoesWithIt) {
    OpenWindow();
    ZYRImmersiveSessionController& session = StartSessionFromThePanel();
    ASSERT_TRUE(session.IsRunning());
    FocusView();
    PressKey("M");
    Advance(0.05);
    const Bounds area = BoundsOf(kView);
    // The entry's colour is the scene's own: its label over it is see-through.
    const auto colourAt = [&](const Picture& view, const Bounds& entry) {
        // The same spot of an entry, a little in from its left edge at half height, is looked up
        // in different pictures, so that the colour can be followed from the old place to the new
        // one.
        return view.At({entry.x - area.x + 6, entry.y - area.y + entry.height / 2});
    };
    const Bounds before = BoundsOf("HeadsetWindow/ChooserEntry1");
    EXPECT_EQ(colourAt(Grab(kView), before), (Rgb{106, 156, 254}));

    // The left controller, the secondary one, carries the chooser along.
    PressKey("Tab");
    // The drag goes 160 pixels to the right and 10 up. Seen in the view, the entry has to move by
    // more than its own width, so that its old and new places do not overlap when their colours
    // are compared.
    Drag({area.width / 2, area.height - 20}, {area.width / 2 + 160, area.height - 30}, Mouse::Left, kView);
    Advance(0.05);
    const Bounds after = BoundsOf("HeadsetWindow/ChooserEntry1");
    EXPECT_GT(after.x, before.x + before.width);
    EXPECT_LT(after.y, before.y - 5);
    const Picture moved = Grab(kView);
    EXPECT_EQ(colourAt(moved, after), (Rgb{106, 156, 254}));
    // The old place must have lost the colour, or the chooser would be drawn twice or left behind.
    EXPECT_NE(colourAt(moved, before), (Rgb{106, 156, 254}));
    Screenshot("headset-chooser-moved");

    // It is still chosen by a click where it is drawn.
    Click("HeadsetWindow/ChooserEntry0");
    Advance(0.05);
    EXPECT_FALSE(IsShown("HeadsetWindow/ChooserEntry0"));
    session.Stop();
}

TEST_F(HeadsetJourney, HapticsFlashARingAndShowInTheStatusLine) {
    OpenWindow();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ASSERT_EQ(session.Start(), S_OK);
    Advance(0.05);
    const Picture before = Grab(kView);
    // The four pulses come without a tick between them, and the status line has to count them
    // together instead of showing just the last.
    for (int pulse = 0; pulse < 4; ++pulse) HeadsetSystem::Get().HapticPulse(Hand::Right, 0.36);
    Advance(0.02);
    EXPECT_NE(Text("HeadsetWindow/Status").find("Right 0.36, 4 pulses"), std::string::npos);
    const Picture flashing = Grab(kView);
    // What was orange before the pulses is subtracted, so only the ring counts. The picture is
    // taken after just 0.02 s because the flash is short: half a second later it must be gone.
    EXPECT_GT(flashing.Count({255, 170, 40}, 30) - before.Count({255, 170, 40}, 30), 20) << "an orange ring comes";
    EXPECT_GT(flashing.Differences(before), 20);
    Advance(0.5);
    EXPECT_LT(Grab(kView).Differences(before), 5) << "and goes, leaving the view as it was";
    session.Stop();
}

TEST_F(HeadsetJourney, TheViewDrawsTheRepsOfTheDisplayers) {
    OpenWindow();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ASSERT_EQ(session.Start(), S_OK);
    Advance(0.05);
    const Picture before = Grab(kView);
    const ZYRCamera headset = HeadsetCamera(*session.Scenario()->GetInteractionContext(), Device().head);
    // Scene lengths are in millimetres, so this point lies one metre straight ahead of the eye.
    const ZYRMathPoint ahead = headset.eye + headset.sight * 1000;

    const auto displayer = MakeRef<ZYRIVRepDisplayer>();
    const auto countdown = MakeRef<ZYRSUI2DTextRep>();
    countdown->SetText("3");
    countdown->SetTextHeight(100);
    countdown->SetColor(255, 255, 255, 150);
    countdown->SetMatrix(ZYRMathTransformation(ahead.AsVector()));
    ASSERT_EQ(displayer->AddRep("CountdownRep", countdown, 1), S_OK);
    EXPECT_EQ(displayer->AddRep("CountdownRep", countdown, 1), E_FAIL);
    const auto box = MakeRef<ZYRSUIBoxRep>();
    ZYRNRBox data;
    // A corner at -50 and three edges of 100 make a cube centred on its own origin, so the matrix
    // below places its middle. It is put 300 mm under the text to keep the two apart in the
    // picture.
    data.Set({-50, -50, -50}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100});
    box->SetData(data);
    box->SetColor(0, 200, 0, 150);
    box->SetMatrix(ZYRMathTransformation((ahead + headset.up * -300).AsVector()));
    displayer->AddRep("CheckerCurrentBox", box, 1);
    Advance(0.05);

    EXPECT_EQ(Text("HeadsetWindow/CountdownRep"), "3");
    const Bounds label = BoundsOf("HeadsetWindow/CountdownRep");
    EXPECT_GT(label.height, 30);  // 100 mm at a metre
    EXPECT_GT(countdown->Width(), 20);
    const auto green = [](const Picture& picture) {
        // Green is recognised by its lead of 60 over the other two channels and not by an exact
        // value, since light and the see-through colour change the shade.
        return std::ranges::count_if(picture.pixels,
                                     [](Rgb p) { return p.green > p.red + 60 && p.green > p.blue + 60; });
    };
    const Picture shown = Grab(kView);
    Screenshot("headset-reps");
    EXPECT_GT(green(shown), 100);
    EXPECT_GT(shown.Differences(before), 300);

    // Hiding and removing are tried on different reps: the text is only made invisible, while the
    // box leaves the displayer, so that a second removal finds no such name and fails.
    displayer->SetRepVisibility("CountdownRep", false);
    Advance(0.05);
    EXPECT_FALSE(IsShown("HeadsetWindow/CountdownRep"));
    EXPECT_EQ(displayer->RemoveAndDestroyRep("CheckerCurrentBox"), S_OK);
    EXPECT_EQ(displayer->RemoveAndDestroyRep("CheckerCurrentBox"), E_FAIL);
    Advance(0.05);
    EXPECT_LT(green(Grab(kView)), 10);
    session.Stop();
}

TEST_F(HeadsetJourney, PadButtonsTriggerNamesAndTextsStandInTheSceneAndGoWhereTheyArePlaced) {
    OpenWindow();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ASSERT_EQ(session.Start(), S_OK);
    ZYRIVTrackerUIController& pads = *session.GetTrackerUIController();
    pads.SetPadButton(Hand::Right, 1, {"Capture", "", "", nullptr});
    pads.SetPadButton(Hand::Right, 3, {"Record", "", "", nullptr});
    pads.SetTriggerText(Hand::Right, "Grab");
    const ZYRCamera headset = HeadsetCamera(*session.Scenario()->GetInteractionContext(), Device().head);
    const Ref<ZYRIVRepDisplayer> displayer = ShowHelp(headset.eye + headset.sight * 1500 + headset.up * 200);
    ASSERT_TRUE(displayer);
    Advance(0.05);
    EXPECT_EQ(Text("HeadsetWindow/PadButtonRight1"), "Capture");
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Grab");
    EXPECT_EQ(Text("HeadsetWindow/PullTrigger"), "Pull the trigger");

    // Each is drawn by the scene where its see-through label stands.
    const Bounds area = BoundsOf(kView);
    // The share of a label's pixels that the scene draws in a colour.
    const auto within = [&](const std::string& part, Rgb colour) {
        // The picture is of the scene beneath the label, without the label itself. A label of 80
        // by 20 pixels has 1600, so a share of 0.5 asks for more than 800 in the colour. For an
        // empty label the divisor of 1 gives a share of 0, which fails the check, and not a
        // division by zero.
        const Picture under = SceneUnder(*this, part);
        return double(under.Count(colour, 24)) / std::max(1, under.width * under.height);
    };
    constexpr Rgb kPadBlue{30, 60, 110}, kTriggerDark{24, 26, 30}, kHelpYellow{255, 200, 0};
    // The pad buttons and the trigger's name have a filled ground, so much of their rectangle must
    // be in its colour. The help has only its letters in yellow, and a hundredth is enough.
    const struct {
        const char* part;
        Rgb colour;
        double share;  // of the label's pixels, the rest being its text
    } kDrawn[] = {{"HeadsetWindow/PadButtonRight1", kPadBlue, 0.5},
                  {"HeadsetWindow/PadButtonRight3", kPadBlue, 0.5},
                  {"HeadsetWindow/TriggerTextRight", kTriggerDark, 0.4},
                  {"HeadsetWindow/PullTrigger", kHelpYellow, 0.01}};
    std::map<std::string, Bounds> before;
    for (const auto& [part, colour, share] : kDrawn) {
        before[part] = BoundsOf(part);
        EXPECT_GT(within(part, colour), share) << part;
    }
    // The side buttons grow away from the pad, and the trigger's name stands below them.
    EXPECT_LT(before["HeadsetWindow/PadButtonRight1"].x + before["HeadsetWindow/PadButtonRight1"].width,
              before["HeadsetWindow/PadButtonRight3"].x + 5);
    EXPECT_GT(before["HeadsetWindow/TriggerTextRight"].y, before["HeadsetWindow/PadButtonRight1"].y);
    Screenshot("headset-pad-buttons");

    // The buttons and the trigger's name go with the controller; the text stays where its command put it.
    Drag({40, area.height - 20}, {-110, area.height - 80}, Mouse::Left, kView);
    Advance(0.05);
    for (const auto& [part, colour, share] : kDrawn) {
        const Bounds after = BoundsOf(part);
        const bool withController = std::string(part) != "HeadsetWindow/PullTrigger";
        // Two truths are compared: a part that belongs to the controller must have gone more than
        // 100 pixels to the left, and the help must not have. One loop thus checks both the moving
        // and the staying parts.
        EXPECT_EQ(after.x < before[part].x - 100, withController) << part;
        EXPECT_GT(within(part, colour), share) << part;
    }
    // Looking to the left, the text goes right in the view.
    Drag({area.width / 2, area.height / 2}, {area.width / 2 - 60, area.height / 2}, Mouse::Right, kView);
    Advance(0.05);
    EXPECT_GT(BoundsOf("HeadsetWindow/PullTrigger").x, before["HeadsetWindow/PullTrigger"].x + 100);
    EXPECT_GT(within("HeadsetWindow/PullTrigger", kHelpYellow), 0.01);
    Screenshot("headset-pad-buttons-moved");

    // A click where a button is drawn clicks the pad at its zone.
    int clicks = 0;
    // The subscription is declared after the counter that its lambda refers to, and so is
    // destroyed before it.
    const Subscription heard = HeadsetSystem::Get().ButtonUpdated.Connect([&](std::uint32_t id, int pressed) {
        const Headset::State& now = HeadsetSystem::Get().GetState();
        // The zone is read from the device's state at the moment the press is reported, so the
        // pad's axes have to be set before the button goes down. In the other order the press
        // would be counted in the wrong zone or not at all.
        if (id == Button::RightPad && pressed &&
            PadZone(now.AnalogValue(Analog::RightPadX), now.AnalogValue(Analog::RightPadY)) == 1)
            ++clicks;
    });
    MoveTo({BoundsOf("HeadsetWindow/PadButtonRight1").width / 2, 5}, "HeadsetWindow/PadButtonRight1");
    Press();
    Advance(0.05);
    Release();
    Advance(0.05);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Device().ButtonState(Button::RightPad), 0);

    session.Stop();
    Advance(0.05);
    EXPECT_FALSE(IsShown("HeadsetWindow/PadButtonRight1"));  // the pads are the session's
}

TEST_F(HeadsetJourney, ACalibrationMotionSwingsTheRightHandAboutTheElbow) {
    OpenWindow();
    ChooseInCombo("HeadsetWindow/MotionKind", 1);
    Type("HeadsetWindow/MotionHeight", "1800");
    Click("HeadsetWindow/PlayMotion");
    // A built-in motion is played as a replay, so the same flag tells that it runs.
    EXPECT_TRUE(HeadsetSystem::Get().IsReplaying());
    const MotionBody body{1800};
    // The upper arm is held level and forwards, so the elbow is at shoulder height, half a breadth
    // to the right and one arm's length towards negative z. The body is built from the same height
    // as was typed into the window; with another height the lengths would not match.
    const ZYRMathPoint elbow(body.HalfBreadth(), body.Shoulder(), -body.Arm());
    const ZYRMathPoint left = Device().controllers[Hand::Left].position;
    for (int step = 0; step < 6; ++step) {
        Advance(0.3);
        // The controller sits in the middle of the hand, so its distance from the elbow is the
        // forearm and half the hand. That this stays the same at six moments shows a swing on a
        // circle about the elbow.
        EXPECT_NEAR(Distance(Device().controllers[Hand::Right].position, elbow), body.Forearm() + body.Hand() / 2,
                    1e-6);
    }
    // 1.8 s have gone by already, so a further full length is certain to pass the motion's end.
    Advance(kMotionSeconds);
    EXPECT_FALSE(HeadsetSystem::Get().IsReplaying());
    EXPECT_NE(Device().controllers[Hand::Left].position, left);  // the still hand was put before the body
}

namespace {

// The comparisons are strict, so rectangles that only touch do not overlap: with a from 0 to 100
// and b starting at 100, b.x < a.x + a.width is 100 < 100, which is false.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST_F(HeadsetJourney, DockedBesideTheMainViewWithThePanelClearOfTheHeadsetView) {
    OpenWindow();
    Advance(0.1);
    const Bounds desktop = BoundsOf("View"), headset = BoundsOf(kView);
    // Each view has about half the room.
    EXPECT_GT(desktop.width, headset.width * 2 / 3);
    // With the check before it, this keeps the ratio of the two widths between 2/3 and 3/2,
    // whichever is the larger: 600 and 500 pass, 700 and 400 do not.
    EXPECT_GT(headset.width, desktop.width * 2 / 3);

    StartSessionFromThePanel();
    const Bounds panel = BoundsOf("HMDPanel");
    EXPECT_FALSE(Overlap(panel, headset));
    EXPECT_FALSE(Overlap(panel, BoundsOf("HeadsetWindow/Status")));
    Screenshot("headset-docked-with-panel");
    Click("HMDPanel/SessionBtn");
}

TEST_F(HeadsetJourney, InANarrowViewThePadButtonsStayWithinItsWidth) {
    // The window is made narrow before the headset opens, so that the view is laid out in little
    // room from the beginning. The long name is given to the right zone, whose button grows to the
    // right, towards the view's edge.
    ResizeWindow(900, 810);
    OpenWindow();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ASSERT_EQ(session.Start(), S_OK);
    ZYRIVTrackerUIController& pads = *session.GetTrackerUIController();
    pads.SetPadButton(Hand::Right, 1, {"Record", "", "", nullptr});
    pads.SetPadButton(Hand::Right, 3, {"Capture posture", "", "", nullptr});
    Advance(0.05);
    constexpr const char* kLong = "HeadsetWindow/PadButtonRight3";
    const Bounds view = BoundsOf(kView), button = BoundsOf(kLong);
    // A label that is not shown could have empty bounds, which might lie within the view by
    // chance, so its width is checked first.
    ASSERT_GT(button.width, 0);
    EXPECT_GE(button.x, view.x);
    EXPECT_LE(button.x + button.width, view.x + view.width);
    // Drawn whole: the buttons' blue fills the label's rectangle but for its text.
    const Picture under = SceneUnder(*this, kLong);
    EXPECT_GT(double(under.Count({30, 60, 110}, 24)) / std::max(1, under.width * under.height), 0.5);
    EXPECT_LT(BoundsOf("HeadsetWindow/PadButtonRight1").x, button.x);
    Screenshot("headset-pad-buttons-narrow");
    session.Stop();
}

TEST_F(HeadsetJourney, ATapShorterThanAFrameCountsAsOnePress) {
    OpenWindow();
    FocusView();
    Advance(0.05);
    int clicks = 0, releases = 0;
    const Subscription heard = HeadsetSystem::Get().ButtonUpdated.Connect([&](std::uint32_t id, int pressed) {
        const Headset::State& now = HeadsetSystem::Get().GetState();
        if (id != Button::RightPad) return;
        if (!pressed) ++releases;
        if (pressed && PadZone(now.AnalogValue(Analog::RightPadX), now.AnalogValue(Analog::RightPadY)) == 3) ++clicks;
    });
    // Pressed and let go with no tick between.
    PressKey("Right");
    // The key alone does not reach the device: the press is reported by a tick. It has to be
    // remembered after the key is up, so that the next ticks give one press with the pad at its
    // right zone, and then one release.
    EXPECT_EQ(clicks, 0);
    Advance(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(Device().ButtonState(Button::RightPad), 0);
    EXPECT_FALSE(Device().touched[Hand::Right]);

    // A tap of the grip, too.
    PressKey("G");
    Advance(0.1);
    EXPECT_EQ(Device().ButtonState(Button::RightGrip), 0);
    // The first tap of the grip only showed that the button comes back up. This listener joins for
    // the second and adds to the same counter, which therefore goes from 1 to 2; the earlier
    // listener ignores the grip.
    const Subscription grip = HeadsetSystem::Get().ButtonUpdated.Connect([&](std::uint32_t id, int pressed) {
        if (id == Button::RightGrip && pressed) ++clicks;
    });
    PressKey("G");
    Advance(0.1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(HeadsetJourney, TextsStayOverWhatStandsNearerInTheScene) {
    OpenWindow();
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ASSERT_EQ(session.Start(), S_OK);
    const ZYRCamera headset = HeadsetCamera(*session.Scenario()->GetInteractionContext(), Device().head);
    const Ref<ZYRIVRepDisplayer> displayer = ShowHelp(headset.eye + headset.sight * 2000);
    ASSERT_TRUE(displayer);
    // A green cube of the scene, halfway and wider than the text, stands between the headset and it.
    const ZYRMathPoint middle = headset.eye + headset.sight * 1000;
    // Half of 400 makes a cube with sides of 800 mm. Its corners lie about 693 mm from its middle,
    // so all of it is between some 307 and 1693 mm from the eye: the headset is outside it and the
    // text, at 2000 mm, is behind it.
    const ZYRMathVector half(400, 400, 400);
    const auto cube = VisPrimitiveGroupRep::CreateRep(MakeBoxMesh({middle - half, middle + half}),
                                                      {.color = {0, 200, 0}, .texture = nullptr});
    // The cube goes into the main viewer's scene, which the headset view shows too. It is taken
    // out again while the reference still holds it.
    Viewer()->AddRep(cube.Get());
    Advance(0.05);
    Screenshot("headset-text-over-the-scene");

    const Picture under = SceneUnder(*this, "HeadsetWindow/PullTrigger");
    const auto green =
        std::ranges::count_if(under.pixels, [](Rgb p) { return p.green > p.red + 60 && p.green > p.blue + 60; });
    // Green around the letters proves that the cube really stands in front of the text's place;
    // without that, the yellow found next would say nothing about drawing over nearer things.
    EXPECT_GT(green, under.width * under.height / 4);  // the cube is all about it
    constexpr Rgb kHelpYellow{255, 200, 0};
    EXPECT_GT(double(under.Count(kHelpYellow, 24)) / std::max(1, under.width * under.height), 0.01);
    Viewer()->RemoveRep(cube.Get());
    session.Stop();
}
