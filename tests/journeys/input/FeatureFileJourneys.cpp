// The parametric body's feature-weights file: only the body's features, within their range, are taken; the rest is
// named by its lines, and what is saved reads back whole.
#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include <sys/stat.h>

#include "appearance/IsoFeatureWeights.h"
#include "core/Files.h"
#include "human/runtime/IsoHuman.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using ::testing::HasSubstr;

class FeatureFile : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        PosingDriver<Journey>::SetUp();
        setenv("HanGenFeatures", "1", 1);
        OpenParametricEdition();
        ASSERT_TRUE(occurrence);
    }
    void TearDown() override {
        unsetenv("HanGenFeatures");
        PosingDriver<Journey>::TearDown();
    }
    const FeatureWeights& Features() const { return human->human->iso->features; }
    /// Loads the file and gives the warning that it raised, if any.
    std::string Load(const std::string& path, bool warns) {
        ForgetPopups();
        if (warns) ExpectPopup();
        Click("Load");
        ChooseFile(path);
        Advance(0.05);
        return Popups().empty() ? std::string() : Popups().back().message;
    }
};

}  // namespace

TEST_F(FeatureFile, OnlyTheBodysFeaturesWithinTheirRangeAreTakenAndTheRestIsNamedByItsLines) {
    const std::string file = TemporaryPath("mixed.txt");
    ASSERT_TRUE(
        WriteEntireFile(file, "nose 3e38\nchin 0.5\n\xff\xfe\x01 0.2\nbrow 0.3\n\njaw -1\ncheeks 1.5\njaw x\n"));
    const std::string warning = Load(file, true);
    EXPECT_EQ(Features(), (FeatureWeights{{"chin", 0.5}, {"jaw", -1}}));
    EXPECT_EQ(warning,
              "mixed.txt: 5 lines were skipped, as they name no feature of this body or give it no weight "
              "from -1 to 1: line 1, 3, 4, 7, 8.");
    EXPECT_EQ(Text("nose_spin"), "0.00");
    EXPECT_EQ(Text("jaw_spin"), "-1.00");

    // Random bytes give no feature with a name of bytes, and say so.
    std::mt19937 random(11);
    std::string noise(4096, '\0');
    for (char& byte : noise) byte = char(random());
    const std::string bytes = TemporaryPath("noise.txt");
    ASSERT_TRUE(WriteEntireFile(bytes, noise));
    EXPECT_THAT(Load(bytes, true), HasSubstr("lines were skipped"));
    for (const auto& [name, weight] : Features())
        EXPECT_TRUE(name == "nose" || name == "chin" || name == "jaw" || name == "cheeks") << name;

    // A file of blank lines clears the features, as an empty one does, and says so.
    const std::string blank = TemporaryPath("blank.txt");
    ASSERT_TRUE(WriteEntireFile(blank, std::string(1000000, '\n')));
    EXPECT_THAT(Load(blank, true), HasSubstr("holds no feature weights"));
    EXPECT_TRUE(Features().empty());

    // A pipe is refused at once, and nothing changes.
    ASSERT_TRUE(WriteEntireFile(file, "nose 0.25\n"));
    EXPECT_EQ(Load(file, false), "");
    const std::string pipe = TemporaryPath("pipe.txt");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT(Load(pipe, true), HasSubstr("is not a file"));
    EXPECT_EQ(Features(), (FeatureWeights{{"nose", 0.25}}));
}

TEST_F(FeatureFile, WhatIsSavedIsWhatLoadTakesBack) {
    // Weights that no file may hold, as an older document could have given them.
    human->human->iso->features = {{"nose", 0.5}, {"unknown", 0.5}, {"chin", 7}, {"jaw", -0.125}};
    const std::string file = TemporaryPath("saved");
    Click("Save");
    ChooseFile(file);
    const std::optional<std::string> saved = ReadEntireFile(file + ".txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "jaw -0.125000\nnose 0.500000\n");
    EXPECT_EQ(Load(file + ".txt", false), "") << "read back whole, without a warning";
    EXPECT_EQ(Features(), (FeatureWeights{{"jaw", -0.125}, {"nose", 0.5}}));
}
