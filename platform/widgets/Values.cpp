/*
 * Converts a stored property value into the type that a caller of As asks for. Each conversion
 * first takes the stored alternative if it already fits, then tries to read it from a text or
 * number, and gives nothing if that fails; only the flag always has an answer. Points and colours
 * are both read through AsText, so "3,4" can serve as a point.
 */
#include "widgets/Values.h"

#include <algorithm>
#include <charconv>

#include "core/Text.h"
#include "widgets/private/Peer.h"

namespace {

constexpr std::pair<std::string_view, ZYRVidColorRole> kRoleNames[] = {
    {"Window", ZYRVidColorRole::Window},       {"WindowForeground", ZYRVidColorRole::WindowForeground},
    {"Base", ZYRVidColorRole::Base},           {"Accent", ZYRVidColorRole::Accent},
    {"Muted", ZYRVidColorRole::Muted},         {"Border", ZYRVidColorRole::Border},
    {"Selection", ZYRVidColorRole::Selection}, {"BrightForeground", ZYRVidColorRole::BrightForeground},
    {"Modified", ZYRVidColorRole::Modified},
};

/// "#rrggbb" or "#rrggbbaa".
std::optional<ZYRVidColor> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t rgba = 0;
    // Parsing stops at the first character that is no hexadecimal digit, so "#12g456" ends early
    // and is rejected.
    if (std::from_chars(text.begin() + 1, text.end(), rgba, 16).ptr != text.end()) return std::nullopt;
    // Adds an opaque alpha, so both forms have red in the top byte: "#102030" becomes 0x102030ff.
    if (text.size() == 7) rgba = rgba << 8 | 0xff;
    const auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(rgba >> shift); };
    return ZYRVidColor(byte(24), byte(16), byte(8), byte(0));
}

}  // namespace

std::vector<double> ParseNumbers(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string_view field : splitAtAnyChar(text, ",", true)) {
        const std::optional<double> number = ParseDouble(field);
        // One bad field voids the whole list: "1,x,3" gives no numbers, not two.
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<bool> ZYRSYPValue::AsFlag() const {
    if (const auto* number = std::get_if<double>(&_value)) return *number != 0;
    // Other texts count as true, even "no"; the comparison is exact, so "False" is true as well.
    if (const auto* text = std::get_if<std::string>(&_value)) return !text->empty() && *text != "false" && *text != "0";
    // A point, a colour or a component counts as true, and no value as false.
    return !IsNull();
}

std::optional<double> ZYRSYPValue::AsNumber() const {
    if (const auto* number = std::get_if<double>(&_value)) return *number;
    const auto* text = std::get_if<std::string>(&_value);
    return text ? ParseDouble(*text) : std::nullopt;
}

std::optional<std::string> ZYRSYPValue::AsText() const {
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    const auto* number = std::get_if<double>(&_value);
    return number ? std::optional(FormatNumber(*number)) : std::nullopt;
}

std::optional<ZYRMathPoint2Df> ZYRSYPValue::AsPoint() const {
    if (const auto* point = std::get_if<ZYRMathPoint2Df>(&_value)) return *point;
    const std::vector<double> numbers = ParseNumbers(AsText().value_or(""));
    return numbers.size() == 2 ? std::optional(ZYRMathPoint2Df(numbers[0], numbers[1])) : std::nullopt;
}

std::optional<ZYRVidColor> ZYRSYPValue::AsColor() const {
    if (const auto* color = std::get_if<ZYRVidColor>(&_value)) return *color;
    const std::string text = AsText().value_or("");
    for (const auto& [name, role] : kRoleNames) {
        // The role turns into a colour with factor 0, so it still refers to the theme and not to
        // fixed bytes. Names must match in case.
        if (name == text) return role;
    }
    return ParseHexColor(text);
}
