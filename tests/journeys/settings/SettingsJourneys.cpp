/*
 * Drives the settings dialog with simulated clicks and compares three things: what the dialog
 * shows, what is stored, and how the posture section behaves. The tests open the dialog with
 * PressHeader, change a box or combo, leave with OK or Cancel, then look at the banner, the
 * skeleton's view mode or `stored`. Gestures on the skeleton work only after OpenPosture, so a
 * test that closes its document makes a new one and opens the section again. Restart is used where
 * a value has to come from storage instead of from the running session.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "core/Files.h"
#include "edition/ZYRHumanFormixGeneralPageEdtCtl.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

class SettingsPage : public PosingDriver<Journey> {
protected:
    bool SelectingAHandShowsABanner() {
        OpenPosture();
        ClickEffector(0);
        // The title is compared too, so a banner with another tip counts as false; a false result
        // does not mean that the banner is hidden.
        return IsShown("BannerButton") && Text("BannerTitle") == "Inverse kinematics";
    }
    /// What the tip of a box of "Show tips about" explains, done in the open posture section.
    void GestureOf(const std::string& setting) {
        // ShowTopBannerGlobal has no branch here: its tip is expected from OpenPosture alone,
        // without a further gesture.
        if (setting == "ShowTopBannerLookAt") {
            ClickHandle({SkeletonGroup::LookAt});
        } else if (setting == "ShowTopBannerIK") {
            ClickEffector(0);
        } else if (setting == "ShowTopBannerFK") {
            ClickBone(JointId::Forearm);
        } else if (setting == "ShowTopBannerPresetPostures") {
            // The group name comes from the presets loaded for this skeleton, so the paths of the
            // tab and its list follow the preset data instead of a fixed name.
            const std::string group =
                ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false).groups.front().name;
            Click("BodyListViewTab/" + group + "Tab");
            Click(Item("BodyListViewTab/" + group, 0));
            Advance(0.3);
        } else if (setting == "ShowTopBannerConstraints") {
            ClickHandle({SkeletonGroup::CyclopEye});
        } else if (setting == "ShowTopBannerMultiSelection") {
            ClickBone(JointId::Forearm);
            ClickBone(JointId::Spine2, Keyboard::Ctrl);
        } else if (setting == "ShowTopBannerRootMotion") {
            ClickHandle({SkeletonGroup::RootMotion});
        } else if (setting == "ShowTopBannerGrab") {
            // This selects an effector, which is also the gesture for ShowTopBannerIK; the grab
            // tip has to replace that one once AutoGrab is clicked.
            ClickEffector(0);
            Click("AutoGrab");
        }
    }
    /// The title of the tip in the view's banner; empty without one.
    std::string Tip() { return IsShown("BannerButton") ? Text("BannerTitle") : ""; }

    // Reads and writes the same settings as the dialog, so a test can prepare values before the
    // dialog opens and check them after OK.
    ZYRHumanFormixGeneralPageEdtCtl stored;
};

TEST_F(SettingsPage, AnUncheckedBannerStaysAwayAfterARestart) {
    EXPECT_TRUE(SelectingAHandShowsABanner());
    Restart();

    PressHeader("Settings");
    Screenshot("settings");
    Click("ShowTopBannerIK");
    Click("OkButton");
    EXPECT_FALSE(IsShown("SettingsDialog"));
    // There is no restart before this check, so the unchecked box must take effect in the running
    // session; the restart below then proves that it was stored.
    EXPECT_FALSE(SelectingAHandShowsABanner());

    Restart();
    EXPECT_FALSE(SelectingAHandShowsABanner());
    PressHeader("Settings");
    EXPECT_FALSE(IsChecked("ShowTopBannerIK"));
    EXPECT_TRUE(IsChecked("ShowTopBannerFK"));
}

/// Each box of "Show tips about" and the title of its tip.
const std::pair<std::string, std::string> kTips[] = {
    {"ShowTopBannerGlobal", "Posing"},
    {"ShowTopBannerLookAt", "Look at"},
    {"ShowTopBannerIK", "Inverse kinematics"},
    {"ShowTopBannerFK", "Turning a bone"},
    {"ShowTopBannerPresetPostures", "Preset postures"},
    {"ShowTopBannerConstraints", "Constraint"},
    {"ShowTopBannerMultiSelection", "Several bones"},
    {"ShowTopBannerRootMotion", "Root motion"},
    {"ShowTopBannerGrab", "Automatic grab"},
};

TEST_F(SettingsPage, EachBoxOfShowTipsAboutGovernsTheTipOfItsGesture) {
    for (const auto& [setting, title] : kTips) {
        SCOPED_TRACE(setting);
        OpenPosture();
        GestureOf(setting);
        EXPECT_EQ(Tip(), title) << "the tip shows the first time its gesture happens";

        CloseDocument();
        Click("NewDocumentButton");
        PressHeader("Settings");
        // Click toggles the box, so it must start checked; otherwise the click would switch the
        // tip on and the second half would test the opposite.
        ASSERT_TRUE(IsChecked(setting));
        Click(setting);
        Click("OkButton");
        OpenPosture();
        GestureOf(setting);
        // Asks only that this title is absent. Another tip may take the banner, since the other
        // boxes stay checked and one gesture can meet the condition of several tips.
        EXPECT_NE(Tip(), title) << "unchecked, its box keeps the tip away";
        EXPECT_EQ(stored.ReadIntAttr(setting), 0);

        CloseDocument();
        Click("NewDocumentButton");
        // Puts the box back for the next round, so that just one box is unchecked at a time.
        stored.WriteIntAttr(setting, 1);
    }
}

TEST_F(SettingsPage, TheOpenPanelFollowsTheSkeletonViewAndItsCancelling) {
    OpenPosture();
    EXPECT_EQ(Display().GetVisuParam(), SkeletonView::PosingBonesOnHover);
    PressHeader("Settings");
    // The choice reaches the display before OK is pressed, so Cancel has to bring the former mode
    // back.
    ChooseInCombo("SkeletonViewModeCombo", 2);
    EXPECT_EQ(Display().GetVisuParam(), SkeletonView::Posing);
    Click("CancelButton");
    EXPECT_EQ(Display().GetVisuParam(), SkeletonView::PosingBonesOnHover);
}

TEST_F(SettingsPage, ShowsWhatIsStoredAndRestoresTheDefaults) {
    stored.WriteStringAttr("CustomNPresetDefaultAction", "ComboItem1");
    // A mode that the combo does not know must survive the opening of the dialog: it is still
    // stored unchanged when read back below.
    stored.WriteStringAttr("SkeletonViewMode", "Unheard of");
    // Neither 0 nor 1: the box shows this as unchecked, and the reset has to check it again.
    stored.WriteIntAttr("ShowTopBannerGrab", 2);
    PressHeader("Settings");
    EXPECT_EQ(Text("CustomNPresetDefaultActionCombo"), "Apply on selected bones");
    EXPECT_EQ(Text("SkeletonViewModeCombo"), "");
    EXPECT_EQ(stored.ReadStringAttr("SkeletonViewMode"), "Unheard of");
    EXPECT_FALSE(IsChecked("ShowTopBannerGrab"));

    Click("ResetButton");
    EXPECT_EQ(Text("CustomNPresetDefaultActionCombo"), "Apply on full body");
    EXPECT_TRUE(IsChecked("ShowTopBannerGrab"));

    const ExpectedDiagnostics expected;
    EXPECT_EQ(stored.WriteIntAttr("", 1), E_INVALIDARG);
}

TEST_F(SettingsPage, InAShortWindowItsPagesScrollAndItsButtonsStayInReach) {
    constexpr int kShort = 500;
    ResizeWindow(1440, kShort);
    PressHeader("Settings");
    Screenshot("settings-short");
    const Bounds dialog = BoundsOf("SettingsDialog");
    EXPECT_LE(dialog.y + dialog.height, kShort) << "the dialog lies within the window";

    Click("ShowTopBannerGrab");  // the last box, which the pages scroll to
    EXPECT_FALSE(IsChecked("ShowTopBannerGrab"));
    // OK is pressed while the pages are scrolled to their last box, so the buttons must not scroll
    // away with them.
    Click("OkButton");
    EXPECT_FALSE(IsShown("SettingsDialog"));
    EXPECT_EQ(stored.ReadIntAttr("ShowTopBannerGrab"), 0);
}

// Its "Show tips about" lies over the empty view's button that makes a new document: once the dialog is left, that
// button is in reach.
TEST_F(SettingsPage, InAShortWindowWithoutADocumentItGivesBackTheNewDocumentButton) {
    ResizeWindow(1440, 500);
    CloseDocument();
    PressHeader("Settings");
    // Without this overlap, the click on the button after Cancel would prove nothing.
    EXPECT_FALSE(Reaches({4, 4}, "NewDocumentButton")) << "the dialog lies over the button";
    Click("CancelButton");
    EXPECT_FALSE(IsShown("SettingsDialog"));
    Click("NewDocumentButton");
    EXPECT_TRUE(IsShown("View"));
}

TEST_F(SettingsPage, AnAdministratorsLockHolds) {
    ASSERT_TRUE(ZYRCreateDirectory(TemporaryPath("admin/manikin")));
    ASSERT_TRUE(WriteEntireFile(TemporaryPath("admin/manikin/QEVGeneralSettings.ini"),
                                "[Locked]\nShowTopBannerIK=0\nSkeletonViewMode=ComboItem2\n"));
    // The variable must be set before Restart, which picks up the locked file, and is removed
    // right after it so that later tests in this process do not inherit the lock. The lock still
    // holds for the rest of this test.
    setenv("XDG_CONFIG_DIRS", TemporaryPath("admin").c_str(), 1);
    Restart();
    unsetenv("XDG_CONFIG_DIRS");

    PressHeader("Settings");
    Screenshot("settings-locked");
    EXPECT_FALSE(IsEnabled("SkeletonViewModeCombo"));
    // The click on a locked box must change neither the box nor the stored 0. ShowTopBannerFK is
    // not listed under [Locked], so it stays enabled.
    Click("ShowTopBannerIK");
    EXPECT_FALSE(IsChecked("ShowTopBannerIK"));
    EXPECT_EQ(stored.ReadIntAttr("ShowTopBannerIK"), 0);
    EXPECT_TRUE(IsEnabled("ShowTopBannerFK"));
}

}  // namespace
