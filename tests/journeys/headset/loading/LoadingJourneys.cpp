// The headset's code is a module that loads the first time a designer asks for the headset, and not before.
#include <cstdlib>

#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

constexpr const char* kHeadsetSystem = "libZYRHeadset.so";
constexpr const char* kHeadsetCommands = "libZYRVivoExpHumanUIImmersive.so";

struct FirstUse {
    const char* header;  ///< Of the Headset menu.
    const char* shown;   ///< What it opens.
};

class HeadsetLoading : public PosingDriver<Journey>, public testing::WithParamInterface<FirstUse> {};

TEST_P(HeadsetLoading, TheHeadsetsCodeLoadsAtItsFirstUseAndNotBefore) {
    if (getenv("MANIKIN_WITHOUT_HEADSET")) GTEST_SKIP() << "the headset's module is not installed here";
    ASSERT_TRUE(IsMapped("libZYRVivoExpHumanUI.so"));
    OpenEdition();
    ASSERT_TRUE(IsShown("IdentitySectionBtn"));
    EXPECT_FALSE(IsMapped(kHeadsetSystem)) << "a human is made and edited, the headset is not used";
    EXPECT_FALSE(IsMapped(kHeadsetCommands));

    PressHeader(GetParam().header);
    Advance(0.1);
    EXPECT_TRUE(IsShown(GetParam().shown));
    EXPECT_TRUE(IsMapped(kHeadsetSystem));
    EXPECT_TRUE(IsMapped(kHeadsetCommands));
}

INSTANTIATE_TEST_SUITE_P(FromTheMenu, HeadsetLoading,
                         testing::Values(FirstUse{"HeadsetWindow", "HeadsetWindow"},
                                         FirstUse{"ZYRHumanHMDNRCmdJSHdr", "HMDPanel"}));

class HeadsetAbsent : public PosingDriver<Journey> {};

/// Without the module the Headset menu still shows; its first use reports the module that cannot be loaded, and each
/// entry tells the designer that it is not installed.
TEST_F(HeadsetAbsent, EachEntryOfTheMenuTellsThatItsModuleIsNotInstalled) {
    if (!getenv("MANIKIN_WITHOUT_HEADSET")) GTEST_SKIP() << "the headset's module is installed here";
    {
        const ExpectedDiagnostics unloaded;
        ExpectPopup();
        PressHeader("ZYRHumanHMDNRCmdJSHdr");
        EXPECT_TRUE(unloaded.Mention(std::string(kHeadsetCommands) + " cannot be loaded"));
    }
    for (const char* entry : {"HeadsetWindow", "ZYRHumanAvatarCmdChkHdr", "ZYRHumanCalibrationCmdHdr"}) {
        ExpectPopup();
        PressHeader(entry);
    }
    Advance(0.1);
    EXPECT_FALSE(IsShown("HMDPanel"));
    EXPECT_FALSE(IsShown("HeadsetWindow"));
    const std::vector<std::string> expected = {
        R"(The command "Headset Panel" belongs to a module that is not installed.)",
        R"(The command "Headset Window" belongs to a module that is not installed.)",
        R"(The command "Avatar" belongs to a module that is not installed.)",
        R"(The command "Calibration" belongs to a module that is not installed.)",
    };
    std::vector<std::string> told;
    for (const ShownPopup& popup : Popups()) {
        EXPECT_EQ(popup.title, "Not Installed");
        told.push_back(popup.message);
    }
    EXPECT_EQ(told, expected);
    EXPECT_FALSE(IsMapped(kHeadsetSystem));

    // The rest of the program goes on.
    OpenEdition();
    EXPECT_TRUE(IsShown("IdentitySectionBtn"));
}

}  // namespace
