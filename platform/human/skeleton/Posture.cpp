#include "human/skeleton/Posture.h"

#include <algorithm>

#include "core/Text.h"

namespace {

constexpr std::string_view kJointKeyword = "BONE";
constexpr size_t kWordsPerRecord = 5, kMaxWordLength = 127;

}  // namespace

std::optional<PostureMap> ParsePosture(std::string_view text) {
    const std::vector<std::string_view> words = splitAtAnyChar(text, kBlanks);
    const auto isTooLong = [](std::string_view word) { return word.size() > kMaxWordLength; };
    if (words.size() % kWordsPerRecord != 0 || std::ranges::any_of(words, isTooLong)) return std::nullopt;

    PostureMap posture;
    for (auto word = words.begin(); word != words.end(); word += kWordsPerRecord) {
        const auto x = ParseDouble(word[2]), y = ParseDouble(word[3]), z = ParseDouble(word[4]);
        // The squares are taken when a joint turns.
        if (!x || !y || !z || !std::isfinite(ZYRMathVector(*x, *y, *z).SquareNorm())) return std::nullopt;
        if (word[0] == kJointKeyword) posture[ReplaceAll(word[1], "End_Site", "End Site")] = {*x, *y, *z};
    }
    return posture;
}
