/*
 * Checks the calibration file, which holds five calibrated lengths followed by five section
 * lengths, as ten doubles of eight bytes. Formatting and parsing work on strings in memory,
 * separate functions move the bytes to and from disk, and the check for usable lengths is a step
 * of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/Files.h"
#include "immersive/CalibrationLengthsFile.h"

using namespace Calibration;

namespace {

std::string Doubles(std::initializer_list<double> values) {
    std::string bytes;
    for (const double value : values) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        // Shifting takes the lowest byte first whatever the byte order of the machine, so the
        // expected bytes are the same everywhere.
        for (int i = 0; i < 8; ++i, bits >>= 8) bytes += char(bits & 0xFF);
    }
    return bytes;
}

}  // namespace

TEST(CalibrationFile, TheWriterWritesTenLittleEndianDoublesAndTheReaderTakesThemBack) {
    const Lengths calibrated = {1750.0, 95.0, 275.0, 531.0, 343.0};
    // The -1 and the 0 come back as they were written: parsing does not judge the values.
    const Lengths section = {1750.0, 95.5, -1.0, 0.0, 343.25};
    const std::string bytes = FormatFile(calibrated, section);
    ASSERT_EQ(bytes.size(), 80u);
    // The length has to be given, because a plain literal would end at its first zero byte.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x00\x00\x00\x00\x58\x9b\x40", 8));  // 1750.0
    const auto read = ParseFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->calibrated, calibrated);
    EXPECT_EQ(read->section, section);
}

TEST(CalibrationFile, ShortFilesGiveNoSectionValuesAndTheMissingBytesReadAsZero) {
    const std::string values = Doubles({1700, 90, 270, 520, 340, 1701, 91, 271, 521, 341});
    struct Case {
        std::size_t size;
        std::optional<Lengths> section;
    };
    // Five doubles make 40 bytes, so 39 cannot give the calibrated lengths and nothing is read. At
    // exactly 40 the whole section is absent and reads as -1. At 56 two section values are there
    // and the other three read as 0.
    const Case cases[] = {
        {39, std::nullopt},
        {40, Lengths{-1, -1, -1, -1, -1}},
        {56, Lengths{1701, 91, 0, 0, 0}},
        {80, Lengths{1701, 91, 271, 521, 341}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.size);
        const auto read = ParseFile(std::string_view(values).substr(0, test.size));
        ASSERT_EQ(bool(read), bool(test.section));
        if (!read) continue;
        EXPECT_EQ(read->calibrated, (Lengths{1700, 90, 270, 520, 340}));
        EXPECT_EQ(read->section, *test.section);
    }
    // A longer file is read as far as the ten values.
    EXPECT_EQ(ParseFile(values + "trailing")->section[4], 341);
}

TEST(CalibrationFile, WritesAreWholeReadsStopAtEightyBytesAndBadLengthsCountAsNone) {
    const TemporaryFolder folder;
    const std::string path = JoinPath(folder.Path(), "me.calib");
    ASSERT_TRUE(WriteFile(path, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}));
    ASSERT_TRUE(WriteEntireFile(JoinPath(folder.Path(), "long.calib"), std::string(200, 'x')));
    EXPECT_EQ(ReadFileStart(path)->size(), 80u);
    EXPECT_EQ(ReadFileStart(JoinPath(folder.Path(), "long.calib"))->size(), 80u);
    EXPECT_FALSE(ReadFileStart(JoinPath(folder.Path(), "none.calib")));
    EXPECT_FALSE(ReadFileStart(folder.Path()));
    // Into a folder that is not there nothing is written, and the former file stays.
    EXPECT_FALSE(WriteFile(JoinPath(folder.Path(), "gone/me.calib"), {}, {}));

    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // NaN is listed because every ordered comparison with it is false, so a test such as "at most
    // zero" would let it through.
    for (const double bad : {nan, inf, -inf, 0.0, -1.0, -5.0}) {
        EXPECT_EQ(CheckedLength(bad), kNoValue);
        EXPECT_FALSE(IsUsableHeight(bad));
    }
    EXPECT_EQ(CheckedLength(95.5), 95.5);
    EXPECT_TRUE(IsUsableHeight(1750));
}
