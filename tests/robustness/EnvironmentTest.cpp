// The program as it runs on other machines: under a locale that writes numbers with a decimal comma, from a folder
// whose name has spaces and accents, and with a settings folder that is damaged or cannot be written. Postures,
// cameras, settings, feature weights, JSON values and twins behave in each as they do under "C".
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "PrivateInterfaces/HanUIServices.h"
#include "appearance/IsoFeatureWeights.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "human/runtime/PostureServices.h"
#include "immersive/CalibrationLengthsFile.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRViewpoint.h"
#include "script/Json.h"
#include "script/Script.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

constexpr const char* kBanner = "ShowTopBannerIK";
const std::string kSettingsFolder = "config/manikin";

class Environment : public PosingDriver<Journey> {
protected:
    /// Applies the first body preset from the library, and gives the angles that its file holds.
    PostureMap ApplyAPreset() {
        const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
        EXPECT_FALSE(presets.postures.empty());
        if (presets.postures.empty()) return {};
        const PosturePreset& preset = presets.postures.front();
        PostureMap angles;
        EXPECT_EQ(ZYRRTHumanPostureServices::GetPostureFromQDPFile(presets.folder + preset.file, angles), S_OK);
        const std::string& group = presets.groups[preset.group].name;
        Click("BodyListViewTab/" + group + "Tab");
        Click(Item("BodyListViewTab/" + group, 0));
        Advance(0.3);
        return angles;
    }

    /// Creates and poses a human, applies a preset, and keeps and restores a camera in a file whose name has a space
    /// and an accent.
    void PoseAndKeepTheCamera() {
        OpenPosture();
        for (const auto& [name, angles] : ApplyAPreset()) {
            EXPECT_LT((Skeleton().GetJoint(name)->GetJointLEulerAngles() - angles).Norm(), 1e-9) << name;
        }
        ClickBone(JointId::Forearm);
        TurnCompass(CompassElement::RotateFirst, 0.5);
        EXPECT_EQ(UndoTitle(), "Turn bone");

        ZYR3DViewpoint& viewpoint = *Viewer()->GetMain3DViewpoint();
        const ZYRCamera kept = viewpoint.GetCamera();
        const std::string file = TemporaryPath("Caméra de côté.txt");
        ASSERT_EQ(HanUIServices::SaveCameraSettings(file, viewpoint), S_OK);
        EXPECT_EQ(ReadEntireFile(file).value_or("").find(','), std::string::npos) << "numbers keep their point";
        Drag({300, 300}, {500, 420});
        ASSERT_GT(Distance(viewpoint.GetCamera().eye, kept.eye), 1);
        ASSERT_EQ(HanUIServices::ApplyCameraSettings(file, viewpoint, human), S_OK);
        EXPECT_LT(Distance(viewpoint.GetCamera().eye, kept.eye), 1e-3);
        ReadAndWriteNumbersAndOpenATwin();
    }

    /// Feature weights, JSON values and twins read and write numbers with a point, and a twin panel loads from the
    /// program's folder.
    void ReadAndWriteNumbersAndOpenATwin() {
        EXPECT_EQ(ParseFeatureWeights("nose 0.5\nchin -1.25\n"), (FeatureWeights{{"chin", -1.25}, {"nose", 0.5}}));
        EXPECT_EQ(FormatFeatureWeights({{"nose", 0.5}}), "nose 0.500000\n");

        json::JSON values = json::JSON::Load("[2.5, 5, 120.0]");
        EXPECT_EQ(values[0].ToFloat(), 2.5);
        EXPECT_EQ(values[1].ToInt(), 5);
        EXPECT_EQ(values.dump(), "[\n  2.5,\n  5,\n  120.0\n]");

        ES::World* world = ES::WorldService::Get().NewWorld("Environment");
        EXPECT_EQ(world->Evaluate("(Number('2.5') * 2).toFixed(1) + ' ' + JSON.stringify({a: 0.25})").ToString(),
                  "5.0 {\"a\":0.25}");
        ES::WorldService::Get().Release(world);

        ClickAt(Project(MiddleOfBone(JointId::Spine2)));
        ExpectPopup(Answer::Yes);  // The posing section is editing the human, and ends.
        PressHeader("HanEditPostureCmdHdr");
        Advance(0.2);
        EXPECT_TRUE(IsShown("EditPosturePanel"));
        CloseWindow("EditPosturePanel");
    }

    /// Turns a banner off on the settings page.
    void TurnTheBannerOff() {
        PressHeader("Settings");
        EXPECT_TRUE(IsChecked(kBanner));
        Click(kBanner);
        Click("OkButton");
    }
    bool BannerIsOn() {
        PressHeader("Settings");
        const bool on = IsChecked(kBanner);
        Click("OkButton");
        return on;
    }

    /// Feature weights, JSON values, calibration files and lists, and twins' numbers are written with a decimal
    /// point and read back to the very values, in files whose names have spaces and accents; the calibration kept
    /// in the settings comes back after a restart.
    void ReadsAndWritesAsUnderC() {
        const FeatureWeights weights = {{"Épaule", 0.125}, {"Nose", -1.5}};
        const std::string weightsFile = TemporaryPath("Poids des traits.txt");
        ASSERT_TRUE(WriteEntireFile(weightsFile, FormatFeatureWeights(weights)));
        const std::string weightsText = ReadEntireFile(weightsFile).value_or("");
        EXPECT_NE(weightsText.find("0.125000"), std::string::npos) << weightsText;
        EXPECT_EQ(ParseFeatureWeights(weightsText), weights);
        EXPECT_EQ(ParseFeatureWeights("Nose 2.5\n").at("Nose"), 2.5);

        const json::JSON value = json::JSON::Load(R"({"height": 1712.5, "scale": [0.25, 1e-3]})");
        EXPECT_EQ(value.at("height").ToFloat(), 1712.5);
        const std::string dumped = value.dump();
        EXPECT_NE(dumped.find("1712.5"), std::string::npos) << dumped;
        EXPECT_TRUE(json::JSON::Load(dumped) == value);

        const Calibration::Lengths calibrated = {1712.5, 170.25, 270.125, 530.5, 340.75};
        ImportAndExportACalibration(calibrated);
        const std::string list = FormatNumberList(calibrated);
        EXPECT_EQ(ParseNumberList(list), std::vector<double>(calibrated.begin(), calibrated.end())) << list;

        ES::World* world = ES::WorldService::Get().NewWorld("environment");
        const ES::Value twin = world->Evaluate("JSON.stringify({height: 1712.5}) + ' ' + parseFloat('0.25') * 2");
        EXPECT_EQ(twin.ToString(), R"({"height":1712.5} 0.5)");
        EXPECT_EQ(world->Evaluate("1712.5").ToNumber(), 1712.5);
        ES::WorldService::Get().Release(world);

        ZYRSysSettingRepository* settings = ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository);
        ASSERT_TRUE(settings);
        ASSERT_EQ(settings->WriteAttr(Calibration::kSettingsAttribute, calibrated), S_OK);
        settings->SaveRepository();
        Restart();
        settings = ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->ReadAttr<std::vector<double>>(Calibration::kSettingsAttribute),
                  std::vector<double>(calibrated.begin(), calibrated.end()));
    }

    /// A calibration file, its name with a space and accents, is shown by the calibration panel as it is and exported
    /// to the very bytes.
    void ImportAndExportACalibration(const Calibration::Lengths& calibrated) {
        std::string bytes(Calibration::kShortFileSize, '\0');
        std::memcpy(bytes.data(), calibrated.data(), bytes.size());  // little-endian doubles, as the file keeps them
        const std::string file = TemporaryPath("Étalonnage de côté.calib");
        ASSERT_TRUE(WriteEntireFile(file, bytes));
        PressHeader("ZYRHumanCalibrationCmdHdr");
        Advance(0.1);
        ASSERT_TRUE(IsShown("ZYRCalibrationPanel"));
        Click("ZYRCalibrationPanel/ImportButton");
        ChooseFile(file);
        Advance(0.1);
        EXPECT_EQ(Text("ZYRCalibrationPanel/SummaryValue0"), "1712 mm");
        EXPECT_EQ(Text("ZYRCalibrationPanel/SummaryValue1"), "170 mm");

        const std::string exported = TemporaryPath("Étalonnage exporté.calib");
        Click("ZYRCalibrationPanel/ExportButton");
        ChooseFile(exported);
        EXPECT_EQ(ReadEntireFile(exported).value_or("").substr(0, bytes.size()), bytes);
        CloseWindow("ZYRCalibrationPanel");
        Advance(0.1);
    }

    std::string SettingsFolder() const { return TemporaryPath(kSettingsFolder); }
};

TEST_F(Environment, NumbersReadAndWriteAlikeUnderADecimalComma) {
    if (!std::getenv("MANIKIN_DECIMAL_COMMA")) GTEST_SKIP() << "run by the test that sets a locale";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale with a decimal comma is not in use";
    PoseAndKeepTheCamera();
    ReadsAndWritesAsUnderC();
    TurnTheBannerOff();
    Restart();
    EXPECT_FALSE(BannerIsOn());
}

TEST_F(Environment, RunsFromAFolderWithSpacesAndAccents) {
    const char* expected = std::getenv("MANIKIN_EXPECTED_FOLDER");
    if (!expected) GTEST_SKIP() << "run by the test that copies the program";
    ASSERT_TRUE(ResourceFolder().starts_with(expected)) << ResourceFolder();
    PoseAndKeepTheCamera();
    ReadsAndWritesAsUnderC();
    Screenshot("from-an-accented-folder");
}

TEST_F(Environment, DamagedSettingsFilesGiveTheDefaults) {
    Quit();
    std::filesystem::create_directories(SettingsFolder());
    // Binary bytes, a quote and sections that never close, and a value far longer than any.
    constexpr char kHead[] = "[General\n\xff\xfe\0\x01=\"\n";
    const std::string damaged = std::string(kHead, sizeof kHead - 1) + std::string(4096, '[') +
                                "\nShowTopBannerIK=" + std::string(1 << 16, 'x');
    for (const char* name : {"QEVGeneralSettings", "HanPosing", "HanGlobalEdition", "cke"})
        std::ofstream(JoinPath(SettingsFolder(), std::string(name) + ".ini"), std::ios::binary) << damaged;
    Launch();
    PressHeader("Settings");
    EXPECT_EQ(Text("LENGTHCombo"), "Millimetres (mm)") << "the lists show the units in force";
    EXPECT_EQ(Text("MASSCombo"), "Kilograms (kg)");
    Click("OkButton");
    EXPECT_TRUE(BannerIsOn());
    PoseAndKeepTheCamera();
    ReadsAndWritesAsUnderC();
    TurnTheBannerOff();
    Restart();
    EXPECT_FALSE(BannerIsOn()) << "a damaged file is replaced by one that works";
}

TEST_F(Environment, ASettingsFolderThatCannotBeWrittenKeepsChoicesForTheSession) {
    Quit();
    // A file where the folder should be: nothing can be made or written in it, even by an administrator.
    std::filesystem::create_directories(TemporaryPath("config"));
    std::ofstream(SettingsFolder()) << "not a folder";
    Launch();
    EXPECT_TRUE(BannerIsOn());
    ExpectPopup();  // once, at the first choice that cannot be kept
    TurnTheBannerOff();
    EXPECT_FALSE(BannerIsOn());
    PoseAndKeepTheCamera();
    Restart();
    EXPECT_TRUE(BannerIsOn()) << "nothing could be kept";
}

}  // namespace
