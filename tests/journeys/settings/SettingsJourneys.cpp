#include <gmock/gmock.h>

#include <cstdlib>

#include "core/Files.h"
#include "edition/ZYRHumanFormixGeneralPageEdtCtl.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

class SettingsPage : public PosingDriver<Journey> {
protected:
    bool SelectingAHandShowsABanner() {
        OpenPosture();
        ClickEffector(0);
        return IsShown("BannerButton");
    }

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
    EXPECT_FALSE(SelectingAHandShowsABanner());

    Restart();
    EXPECT_FALSE(SelectingAHandShowsABanner());
    PressHeader("Settings");
    EXPECT_FALSE(IsChecked("ShowTopBannerIK"));
    EXPECT_TRUE(IsChecked("ShowTopBannerFK"));
}

TEST_F(SettingsPage, TheOpenPanelFollowsTheSkeletonViewAndItsCancelling) {
    OpenPosture();
    EXPECT_EQ(Display().GetVisuParam(), SkeletonView::PosingBonesOnHover);
    PressHeader("Settings");
    ChooseInCombo("SkeletonViewModeCombo", 2);
    EXPECT_EQ(Display().GetVisuParam(), SkeletonView::Posing);
    Click("CancelButton");
    EXPECT_EQ(Display().GetVisuParam(), SkeletonView::PosingBonesOnHover);
}

TEST_F(SettingsPage, ShowsWhatIsStoredAndRestoresTheDefaults) {
    stored.WriteStringAttr("CustomNPresetDefaultAction", "ComboItem1");
    stored.WriteStringAttr("SkeletonViewMode", "Unheard of");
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

TEST_F(SettingsPage, AnAdministratorsLockHolds) {
    ASSERT_TRUE(ZYRCreateDirectory(TemporaryPath("admin/manikin")));
    ASSERT_TRUE(WriteEntireFile(TemporaryPath("admin/manikin/QEVGeneralSettings.ini"),
                                "[Locked]\nShowTopBannerIK=0\nSkeletonViewMode=ComboItem2\n"));
    setenv("XDG_CONFIG_DIRS", TemporaryPath("admin").c_str(), 1);
    Restart();
    unsetenv("XDG_CONFIG_DIRS");

    PressHeader("Settings");
    Screenshot("settings-locked");
    EXPECT_FALSE(IsEnabled("SkeletonViewModeCombo"));
    Click("ShowTopBannerIK");
    EXPECT_FALSE(IsChecked("ShowTopBannerIK"));
    EXPECT_EQ(stored.ReadIntAttr("ShowTopBannerIK"), 0);
    EXPECT_TRUE(IsEnabled("ShowTopBannerFK"));
}

}  // namespace
