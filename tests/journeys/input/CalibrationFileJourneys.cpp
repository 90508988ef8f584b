// The calibration files that a person picks: what is no regular file, or holds lengths that no person has, is refused
// at once with the reason, the panel stays open and nothing is stored.
#include <gmock/gmock.h>

#include <limits>

#include <sys/stat.h>

#include "command/CommandHeader.h"
#include "core/Settings.h"
#include "human/plm/HumanDataRef.h"
#include "immersive/CalibrationLengthsFile.h"
#include "immersive/ZYRHumanAvatarCmd.h"
#include "journeys/headset/CleanHeadsetJourney.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kPanel = "ZYRCalibrationPanel";

class CalibrationFiles : public PosingDriver<CleanHeadsetJourney> {
protected:
    void SetUp() override {
        PosingDriver<CleanHeadsetJourney>::SetUp();
        if (ZYRSysSettingRepository* settings =
                ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository))
            settings->RemoveAttr(Calibration::kSettingsAttribute);
        PressHeader("HeadsetWindow");
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(ReplayBuilder().Head(0, 0, 1650, 0).Write(TemporaryPath("head.replay")));
        Advance(0.05);
    }
    /// A pipe that nobody writes to, named as a calibration file. (A folder chosen in the dialog opens it; the readers
    /// refuse one too.)
    std::string Pipe() {
        const std::string pipe = TemporaryPath("pipe" + std::to_string(++_pipes) + ".calib");
        EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        return pipe;
    }
    /// Picks the file in the dialog and expects it refused with a reason that says `why`; `replacing`, after the
    /// question whether to replace it.
    void ExpectRefused(const std::string& path, const std::string& why, bool replacing = false) {
        ForgetPopups();
        if (replacing) ExpectPopup(Answer::Yes);
        ExpectPopup();
        ChooseFile(path);
        Advance(0.1);
        ASSERT_EQ(Popups().size(), replacing ? 2u : 1u) << path;
        EXPECT_THAT(Popups().back().message, HasSubstr(why)) << path;
        EXPECT_TRUE(IsFileDialogShown()) << path << ": the dialog stays for another file";
    }
    static bool SettingsHoldACalibration() {
        const ZYRSysSettingRepository* settings =
            ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository);
        return settings && settings->ReadAttr<std::vector<double>>(Calibration::kSettingsAttribute);
    }

private:
    int _pipes = 0;
};

}  // namespace

TEST_F(CalibrationFiles, TheCalibrationRefusesAPipeAndLengthsThatNoPersonHas) {
    AddHuman();
    ClickInTree("Human.1");
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.1);
    ASSERT_TRUE(IsShown(kPanel));
    const float scale = human->human->humanScale;

    Click(std::string(kPanel) + "/ImportButton");
    const std::string pipe = Pipe();
    ExpectRefused(pipe, pipe + " is not a file");
    const struct {
        Calibration::Lengths lengths;
        const char* why;
    } refused[] = {
        {{1e9, 90, 270, 520, 340}, "Height (1000000000 mm) is no length"},
        {{1e-300, 90, 270, 520, 340}, "Height (0 mm) is no length"},
        {{0, 90, 270, 520, 340}, "Height (0 mm) is no length"},
        {{1e300, 1e300, 1e300, 1e300, 1e300},
         "is no length that a person can have. A length lies between 500 mm and "
         "3000 mm"},
        {{1750, 90, std::numeric_limits<double>::quiet_NaN(), 520, 340}, "Forearm (-) is no length"},
        {{1750, 90, 270, -3, 340}, "Arm (-) is no length"},
        {{1750, 90, 270, 520, 5000}, "Shoulders (5000 mm) is no length"},
    };
    for (const auto& [lengths, why] : refused) {
        const std::string file = TemporaryPath("bad.calib");
        ASSERT_TRUE(Calibration::WriteFile(file, lengths, lengths));
        ExpectRefused(file, why);
    }
    CancelFileDialog();
    EXPECT_TRUE(IsShown(kPanel));
    EXPECT_FALSE(IsShown(std::string(kPanel) + "/SummaryPage")) << "nothing was taken";

    // Nothing refused reached the human, its store or the settings.
    Click(std::string(kPanel) + "/ImportButton");
    const std::string good = TemporaryPath("good.calib");
    ASSERT_TRUE(Calibration::WriteFile(good, {1750, 90, Calibration::kNoValue, 520, 340}, {-1, -1, -1, -1, -1}));
    ChooseFile(good);
    Advance(0.1);
    EXPECT_EQ(Text(std::string(kPanel) + "/SummaryValue0"), "1750 mm");
    EXPECT_EQ(Text(std::string(kPanel) + "/SummaryValue2"), "-") << "a step without a value";
    EXPECT_EQ(human->human->humanScale, scale);
    EXPECT_EQ(human->dataRef->GetKVStore()->count(Calibration::kStoreKey), 0u);
    EXPECT_FALSE(SettingsHoldACalibration());

    // An export to what is no file says so and keeps the dialog.
    Click(std::string(kPanel) + "/ExportButton");
    ExpectRefused(Pipe(), "is not a file", true);
    CancelFileDialog();
    EXPECT_FALSE(SettingsHoldACalibration());
}

TEST_F(CalibrationFiles, TheAvatarRefusesAPipeAndLengthsThatNoPersonHas) {
    PressHeader("ZYRHumanAvatarCmdChkHdr");
    Advance(0.1);
    const auto* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanAvatarCmdHdr");
    auto* command = header ? dynamic_cast<ZYRHumanAvatarCmd*>(header->GetRunningCommand()) : nullptr;
    ASSERT_TRUE(command && command->GetAvatar());
    const double stature = command->GetAvatar()->human->GetSkeleton()->ComputeHeight();

    Click("ZYRHumanAvatarCmdDialog/ImportButton");
    const std::string pipe = Pipe();
    ExpectRefused(pipe, pipe + " is not a file");
    const std::string file = TemporaryPath("huge.calib");
    ASSERT_TRUE(Calibration::WriteFile(file, {1e9, 90, 270, 520, 340}, {1e9, 90, 270, 520, 340}));
    ExpectRefused(file, "Height (1000000000 mm) is no length");
    CancelFileDialog();
    EXPECT_EQ(command->GetAvatar()->human->GetSkeleton()->ComputeHeight(), stature);
    EXPECT_FALSE(IsChecked("ZYRHumanAvatarCmdDialog/UseCalibrated"));

    // Values that an older version kept in the settings are refused as well, when they are chosen.
    ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository)
        ->WriteAttr(Calibration::kSettingsAttribute, std::vector<double>{1e9, 90, 270, 520, 340});
    ExpectPopup();
    Click("ZYRHumanAvatarCmdDialog/UseCalibrated");
    Advance(0.1);
    EXPECT_THAT(Popups().back().message, HasSubstr("is no length that a person can have"));
    EXPECT_FALSE(IsChecked("ZYRHumanAvatarCmdDialog/UseCalibrated"));
    EXPECT_EQ(command->GetAvatar()->human->GetSkeleton()->ComputeHeight(), stature);
}
