// The headset panel: a script twin that starts and stops the session and lists the trackers.
#include <QMainWindow>

#include "command/CommandHeader.h"
#include "headset/Session.h"
#include "immersive/ZYRHumanHMDNRCmdJS.h"
#include "journeys/headset/CleanHeadsetJourney.h"
#include "scene/ZYRViewer.h"
#include "support/PosingDriver.h"
#include "support/WidgetSearch.h"

using namespace Headset;

namespace {

// Serves both to press the panel's menu entry and to find its running command. The window it opens
// goes by another name, "HMDPanel".
constexpr const char* kPanelHeader = "ZYRHumanHMDNRCmdJSHdr";

// Every test of this fixture starts with the headset's window and the panel open and no session
// started.
class PanelJourney : public CleanHeadsetJourney {
protected:
    void SetUp() override {
        CleanHeadsetJourney::SetUp();
        PressHeader("HeadsetWindow");
        PressHeader(kPanelHeader);
        Advance(0.1);
        // A fatal failure in SetUp keeps googletest from running the test's body, so no test goes
        // on without the panel.
        ASSERT_TRUE(IsShown("HMDPanel"));
    }
    // Looks the command up anew at each call, so after the panel is closed and opened again it
    // gives the new one. It is null when no command runs or when the running one is of another
    // class.
    ZYRHumanHMDNRCmdJS* Panel() const {
        return dynamic_cast<ZYRHumanHMDNRCmdJS*>(
            ZYRCommandHeader::GetHeaderFromList(kPanelHeader)->GetRunningCommand());
    }
    // One button starts and stops, so what a press does depends on whether a session runs. The
    // wait lets the change go through before a test looks at it.
    void PressSession() {
        Click("HMDPanel/SessionBtn");
        Advance(0.1);
    }
    // Asks the controller and not the button's label, so that a test can hold one against the
    // other. A missing controller counts as no session.
    static bool SessionRuns() {
        ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
        return session && session->IsRunning();
    }
};

}  // namespace

TEST_F(PanelJourney, WithoutAHeadsetThePanelSaysSoAndStaysAndWithOneItRunsTheSession) {
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Start");
    // A toggle: this click unplugs the headset, and the same click further down plugs it in again.
    Click("HeadsetWindow/Connected");
    Advance(0.05);
    // Announced before the press that raises the popup.
    ExpectPopup();
    PressSession();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0].title, "Headset not detected");
    EXPECT_NE(Popups()[0].message.find("cannot be found"), std::string::npos);
    EXPECT_TRUE(IsShown("HMDPanel"));
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Start");
    EXPECT_FALSE(SessionRuns());

    Click("HeadsetWindow/Connected");
    Advance(0.05);
    // Taken just before the start, so that the comparison below shows whether the session moved
    // the desktop's camera.
    const ZYRCamera desk = Viewer()->GetMain3DViewpoint()->GetCamera();
    PressSession();
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Stop");
    EXPECT_TRUE(SessionRuns());
    EXPECT_FALSE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_EQ(Viewer()->GetMain3DViewpoint()->GetCamera(), desk);
    Screenshot("headset-panel");

    PressSession();
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Start");
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
}

TEST_F(PanelJourney, TheTwinSendsEveryDefaultWithItsKind) {
    // A reference to the panel's own settings: the reads after the clicks below see the new values
    // without asking for them again.
    const json::JSON& settings = Panel()->GetPanelSettings();
    // 1750 is a whole number, so its value alone would not tell a floating height from an integral
    // one. The kind is checked apart.
    EXPECT_EQ(settings.at("IncarnationHMD.UserHeight").JSONType(), json::JSON::Class::Floating);
    EXPECT_EQ(settings.at("IncarnationHMD.UserHeight").ToFloat(), 1750.0);
    EXPECT_EQ(settings.at("IncarnationHMD.MocapMainViewerSync").JSONType(), json::JSON::Class::Integral);
    EXPECT_EQ(settings.at("IncarnationHMD.MocapMainViewerSync").ToInt(), 1);
    EXPECT_EQ(settings.at("IncarnationHMD.MocapFPS").ToInt(), 30);
    EXPECT_EQ(settings.at("IncarnationHMD.BodyPart").ToInt(), 0);

    Click("HMDPanel/MocapMainViewerSync");
    Click("HMDPanel/BodyPartUpperBody");
    // The half shows that the typed height is not cut to a whole number.
    Type("HMDPanel/UserHeight", "1812.5");
    Advance(0.05);
    EXPECT_EQ(settings.at("IncarnationHMD.MocapMainViewerSync").ToInt(), 0);
    EXPECT_EQ(settings.at("IncarnationHMD.BodyPart").ToInt(), 1);
    EXPECT_TRUE(IsChecked("HMDPanel/BodyPartUpperBody"));
    EXPECT_FALSE(IsChecked("HMDPanel/BodyPartHeadAndHands"));
    EXPECT_EQ(settings.at("IncarnationHMD.UserHeight").JSONType(), json::JSON::Class::Floating);
    EXPECT_DOUBLE_EQ(settings.at("IncarnationHMD.UserHeight").ToFloat(), 1812.5);
}

TEST_F(PanelJourney, InAShortWindowThePanelStaysBelowTheToolbarAndScrollsDownToItsLastControl) {
    // Switched on once, before the loop, as the trackers stay on for both window heights.
    for (int number = 1; number <= 10; ++number) Click("HeadsetWindow/Tracker" + std::to_string(number));
    // The host's size, then the least that it allows.
    for (const int asked : {810, 500}) {
        SCOPED_TRACE(asked);
        // Closing also ends the session left by the round before. Otherwise the press below would
        // stop that session instead of starting one, and the panel would not be opened afresh in
        // the new height.
        CloseWindow("HMDPanel");
        Advance(0.1);
        ResizeWindow(1440, asked);
        PressHeader(kPanelHeader);
        Advance(0.1);
        // At its tallest: all ten trackers listed, and the upper body's extra trackers offered.
        PressSession();
        ASSERT_TRUE(IsShown("HMDPanel/TrackerRow10"));
        Click("HMDPanel/BodyPartUpperBody");
        Advance(0.1);
        // The window may refuse to become as low as asked, so the panel is measured against the
        // height it really got. Only 810 must be met exactly.
        const int height = ShownWindow<QMainWindow>()->height();
        if (asked == 810) {
            EXPECT_EQ(height, 810);
        }
        const Bounds panel = BoundsOf("HMDPanel");
        EXPECT_LE(panel.y + panel.height, height);
        const Bounds create = BoundsOf("Toolbar/ZYRHumanCreationCmdChkHdr");
        EXPECT_GE(panel.y, create.y + create.height) << "the panel leaves the toolbar and the menus uncovered";
        // The last control is reached by scrolling, and takes what is typed.
        Type("HMDPanel/UserHeight", std::to_string(asked + 1000) + ".0");
        Advance(0.05);
        // The typed height differs in each round, 1810 and then 1500, so the second cannot pass on
        // a value kept from the first.
        EXPECT_DOUBLE_EQ(Panel()->GetPanelSettings().at("IncarnationHMD.UserHeight").ToFloat(), asked + 1000.0);
        // The wheel, at the labels' edge, takes the content to its end.
        const Bounds scroll = BoundsOf("HMDPanel/HMDScroll");
        MoveTo({4, scroll.height / 2}, "HMDPanel/HMDScroll");
        Wheel(-5);
        const Bounds last = BoundsOf("HMDPanel/UserHeight");
        EXPECT_LE(last.y + last.height, scroll.y + scroll.height);
        Screenshot("headset-panel-short-window-" + std::to_string(asked));
    }
}

TEST_F(PanelJourney, TrackersAreListedForTheIncarnationOrReservedForOtherUses) {
    // Tracker 2 is left out, which shows that a row is named after its tracker and not after its
    // place in the list: the second row shown is TrackerRow3.
    Click("HeadsetWindow/Tracker1");
    Click("HeadsetWindow/Tracker3");
    Advance(0.05);
    PressSession();
    EXPECT_TRUE(IsShown("HMDPanel/TrackerRow1"));
    EXPECT_TRUE(IsShown("HMDPanel/TrackerRow3"));
    EXPECT_FALSE(IsShown("HMDPanel/TrackerRow2"));
    EXPECT_NE(Text("HMDPanel/TrackerRow3").find("incarnation"), std::string::npos);

    Click("HMDPanel/OtherUse3");
    Advance(0.05);
    EXPECT_NE(Text("HMDPanel/TrackerRow3").find("other use"), std::string::npos);
    // A tracker is reported by its id, here 102, and not by the number of its row.
    EXPECT_EQ(Panel()->GetOtherUseTrackers(), std::vector<std::uint32_t>{102});
    Click("HMDPanel/OtherUse3");
    Advance(0.05);
    EXPECT_NE(Text("HMDPanel/TrackerRow3").find("incarnation"), std::string::npos);
    EXPECT_TRUE(Panel()->GetOtherUseTrackers().empty());

    Click("HeadsetWindow/Tracker5");
    Advance(0.05);
    EXPECT_FALSE(IsShown("HMDPanel/TrackerRow5"));  // refreshed only when asked
    Click("HMDPanel/RefreshTrackersBtn");
    EXPECT_TRUE(IsShown("HMDPanel/TrackerRow5"));
}

TEST_F(PanelJourney, NotTrackedTheStartFailsAndLeavesNoScenarioBehind) {
    Click("HeadsetWindow/Tracked");
    Advance(0.05);
    ExpectPopup();
    PressSession();
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Start");
    // A failed start has to take back the scenario in both places that may hold it, the manager
    // and the panel.
    EXPECT_EQ(IVISUIManager::GetManager()->GetActiveScenario(), nullptr);
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_EQ(Panel()->GetScenario(), nullptr);

    // Tracked again, the same panel can start a session, so the failure does not block the next
    // try.
    Click("HeadsetWindow/Tracked");
    Advance(0.05);
    PressSession();
    EXPECT_TRUE(SessionRuns());
}

TEST_F(PanelJourney, ClosingThePanelEndsTheSessionAndASecondPanelEndsTheFirst) {
    PressSession();
    ASSERT_TRUE(SessionRuns());
    CloseWindow("HMDPanel");
    Advance(0.1);
    EXPECT_FALSE(SessionRuns());
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));

    PressHeader(kPanelHeader);
    Advance(0.1);
    ZYRHumanHMDNRCmdJS* first = Panel();
    // Without this check a null command would give an empty weak reference, and the expectation
    // below would pass for nothing.
    ASSERT_TRUE(first);
    // Weak, so that the test does not itself keep the first command alive. The plain pointer must
    // not be used after the next press, which ends that command.
    const WeakRef<ZYRHumanHMDNRCmdJS> weak(first);
    PressHeader(kPanelHeader);
    Advance(0.1);
    EXPECT_FALSE(weak.Get());
    EXPECT_TRUE(IsShown("HMDPanel"));
}

namespace {

// Built on the clean headset journey and not on PanelJourney, so the test has to open the panel
// itself, after the human and his posture are made.
class PanelWithHuman : public PosingDriver<CleanHeadsetJourney> {};

}  // namespace

TEST_F(PanelWithHuman, APostureEditedWhileThePanelRunsOpensNothing) {
    AddHuman();
    RightClickInTree("Postures");
    ChooseInMenu("ZYRHumanCreatePostureHdr");
    Advance(0.1);
    // Away from the posture, so that applying it would show.
    Skeleton().GetJoint("J_Neck")->SetFAPAngles(0.6, 0, 0, true);
    human->human->UpdateSkinningVisu();
    PressHeader(kPanelHeader);
    Advance(0.1);
    ASSERT_TRUE(IsShown("HMDPanel"));
    // Read once the panel is open and compared exactly after the double click, so any write to the
    // angle shows. The last check tells that opening the panel had not changed it either.
    const double before = Skeleton().GetJoint("J_Neck")->GetFAPAngles().flexion;
    DoubleClickInTree("Posture.1");
    Advance(0.3);
    EXPECT_FALSE(IsShown("PostureSectionBtn"));  // no edition panel
    EXPECT_TRUE(IsShown("HMDPanel"));
    EXPECT_EQ(Skeleton().GetJoint("J_Neck")->GetFAPAngles().flexion, before);
    EXPECT_NEAR(before, 0.6, 1e-9);
}

TEST_F(PanelJourney, ClosingTheDocumentDuringASessionLeavesTheHeadsetWithoutOne) {
    PressSession();
    ASSERT_TRUE(SessionRuns());
    CloseDocument();
    Advance(0.2);
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
    // No expectation follows the key: what counts is that holding and releasing it is got through
    // with the document gone.
    HoldKey("Space");
    Advance(0.3);
    ReleaseKey("Space");
    Advance(0.1);
}
