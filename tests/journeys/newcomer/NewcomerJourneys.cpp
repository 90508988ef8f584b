// What a person new to the program meets on the way through the tour: settings that cannot be kept, images too large
// to import, and a player that leaves a pose behind.
#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/Files.h"
#include "human/skeleton/Skeleton.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

using testing::HasSubstr;

namespace {

class Newcomer : public PosingDriver<Journey> {
protected:
    bool SelectingAHandShowsABanner() {
        OpenPosture();
        ClickEffector(0);
        return IsShown("BannerButton");
    }

    /// Unchecks the banner of the hands in the settings dialog, and keeps the choice.
    void HideTheHandsBanner() {
        PressHeader("Settings");
        Click("ShowTopBannerIK");
        Click("OkButton");
    }
};

TEST_F(Newcomer, SettingsThatCannotBeSavedAreToldOnceAndStillApply) {
    // The folder of the settings is a plain file.
    ASSERT_TRUE(ZYRCreateDirectory(TemporaryPath("config")));
    ASSERT_TRUE(WriteEntireFile(TemporaryPath("config/manikin"), "not a folder"));
    Restart();

    ExpectPopup();
    HideTheHandsBanner();
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].title, "Settings Not Saved");
    EXPECT_THAT(Popups()[0].message, HasSubstr(TemporaryPath("config/manikin") + " is a file"));
    EXPECT_THAT(Popups()[0].message, HasSubstr("until you quit"));
    EXPECT_FALSE(SelectingAHandShowsABanner()) << "the choice holds for the session";

    // Told once: another change says nothing more.
    PressHeader("Settings");
    Click("ShowTopBannerFK");
    Click("OkButton");
    EXPECT_EQ(Popups().size(), 1U);
}

TEST_F(Newcomer, SettingsInAFolderThatIsReadOnlySayWhichFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const std::string folder = TemporaryPath("config/manikin");
    ASSERT_TRUE(ZYRCreateDirectory(folder));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Restart();

    ExpectPopup();
    HideTheHandsBanner();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].message, HasSubstr("you may not write to " + folder));
}

/// A PNG file whose header says `width` × `height`, with hardly any pixels after it: enough for a reader to know the
/// size.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    const auto crc = [](std::string_view bytes) {
        std::uint32_t value = 0xFFFFFFFF;
        for (const char byte : bytes) {
            value ^= std::uint8_t(byte);
            for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (0xEDB88320 & (0 - (value & 1)));
        }
        return ~value;
    };
    const auto big = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return big(std::uint32_t(data.size())) + type + data + big(crc(type + data));
    };
    constexpr char kEightBitRgb[] = {8, 2, 0, 0, 0};
    const std::string header = big(width) + big(height) + std::string(kEightBitRgb, sizeof kEightBitRgb);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", std::string(16, '\0')) + chunk("IEND", "");
}

TEST_F(Newcomer, AnImageTooLargeToImportIsCalledSoWithTheLimit) {
    AddHuman();
    ClickInTree(human->human->GetSkinnedMesh(0)->GetDisplayName() + " mesh");
    const auto original = human->human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image;
    ASSERT_TRUE(WriteEntireFile(TemporaryPath("huge.png"), PngHeader(20000, 20000)));

    ExpectPopup();
    PressHeader("ZYRHumanImportTextureCmdHdr");
    ChooseFile(TemporaryPath("huge.png"));
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].message, HasSubstr("too large"));
    EXPECT_THAT(Popups()[0].message, HasSubstr("16384 pixels"));
    EXPECT_EQ(human->human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image, original);
    EXPECT_NE(UndoTitle(), "Import texture");
}

TEST_F(Newcomer, ThePoseThatThePlayerLeavesIsOneStepOfUndo) {
    constexpr double kBend = 1.2;
    AddHuman();
    const auto bend = [this] { return Joint(JointId::Forearm).GetFAPAngles()[Degree::Flexion]; };
    for (const double fraction : {0.0, 1.0}) {
        Joint(JointId::Forearm).SetFAPAngles(kBend * fraction, 0, 0, true);
        createFeaturePosture(human, human->dataRef->feat.posture_set);
    }
    // The pose before playing is neither posture.
    Joint(JointId::Forearm).SetFAPAngles(kBend * 0.3, 0, 0, true);
    human->human->UpdateSkinningVisu();
    Settle();
    const std::string before = UndoTitle();

    ClickInTree("Postures/Posture.1");
    ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    PressHeader("Play");
    Advance(0.5);
    Click("ClosePlayer");
    EXPECT_NEAR(bend(), 0, 1e-9) << "the human is left in the first posture";
    EXPECT_EQ(UndoTitle(), "Pose from playing");

    Undo();
    EXPECT_NEAR(bend(), kBend * 0.3, 1e-9);
    EXPECT_EQ(UndoTitle(), before);
    Redo();
    EXPECT_NEAR(bend(), 0, 1e-9);
}

}  // namespace
