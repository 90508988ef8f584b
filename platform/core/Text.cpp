/*
 * Trims, splits and replaces text, and converts numbers both ways without regard to the user's
 * locale. Reading goes through Consume, which takes a number off the front of a view; Parse adds
 * the demand that only blanks follow. Writing uses std::to_chars for the shortest form and
 * FormatText, under a temporary "C" locale, for printf formats. The splitting functions return
 * views into their argument, so the caller must keep that text alive.
 */
#include "core/Text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// Works on a copy of the view, so that `text` moves only on success: " +12 mm" gives 12 and leaves
// " mm".
template <class Number>
std::optional<Number> Consume(std::string_view& text) {
    std::string_view rest = text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
    // from_chars takes '-' but no '+'. The plus stays in front of a minus, so that "+-5" fails
    // instead of reading as -5.
    if (rest.starts_with('+') && !rest.starts_with("+-")) rest.remove_prefix(1);

    Number value{};
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Overflow arrives as an error, but from_chars reads "inf" and "nan" as valid doubles, so
    // these are refused separately.
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    text = rest.substr(end - rest.data());
    return value;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    // Consume has shortened the local view to what follows the number: "12 " passes, "12a" does
    // not.
    const std::optional<Number> value = Consume<Number>(text);
    return trim(text).empty() ? value : std::nullopt;
}

template <class Number>
std::string Shortest(Number value) {
    // Enough for any double: the longest shortest form takes 24 characters, as in
    // -2.2250738585072014e-308.
    char buffer[32];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), value).ptr};
}

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        // The bytes of multi-byte UTF-8 characters lie outside both letter ranges, whether char is
        // signed or not, and pass unchanged.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return result;
}

/// Gives the calling thread the "C" locale for as long as it lives.
class ClassicLocaleScope {
public:
    // uselocale changes the calling thread only, and returns the locale that the destructor puts
    // back.
    ClassicLocaleScope() : _previous(uselocale(Classic())) {}
    ~ClassicLocaleScope() { uselocale(_previous); }

private:
    static locale_t Classic() {
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
        return classic;
    }

    locale_t _previous;
};

}  // namespace

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // Without this, a text of blanks alone would call substr with npos, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> splitAtAnyChar(std::string_view text, std::string_view separators, bool keepEmpty) {
    std::vector<std::string_view> pieces;
    // The `<=` gives the empty piece after a final separator its turn: with keepEmpty, "a," splits
    // into "a" and "", and an empty text into one empty piece.
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find_first_of(separators, begin), text.size());
        if (keepEmpty || end > begin) pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

    std::vector<std::string_view> lines = splitAtAnyChar(text, "\n", true);
    // A final line break ends the last line and starts no new one: "a\nb\n" has two lines, and an
    // empty text has none. back() is valid because keepEmpty yields at least one piece.
    if (lines.back().empty()) lines.pop_back();
    for (std::string_view& line : lines) {
        if (line.ends_with('\r')) line.remove_suffix(1);
    }
    return lines;
}

std::string ToLowerAscii(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpperAscii(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string result;
    // An empty `what` would match at 0 for ever. The search goes on behind each match and does not
    // look at inserted text: "aa" to "b" turns "aaa" into "ba".
    for (size_t at; !what.empty() && (at = text.find(what)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(with);
        text.remove_prefix(at + what.size());
    }
    return result.append(text);
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<int> ConsumeInt(std::string_view& text) {
    return Consume<int>(text);
}

std::optional<double> ConsumeDouble(std::string_view& text) {
    return Consume<double>(text);
}

std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
    std::vector<double> values;
    for (const std::string_view piece : splitAtAnyChar(text, kBlanks)) {
        const std::optional<double> value = ParseDouble(piece);
        // One bad piece voids the whole list: "1 2 x" gives nothing, not the first two numbers.
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    if (values.empty()) return std::nullopt;
    return values;
}

std::string FormatNumberList(std::span<const double> values) {
    std::string text;
    for (const double value : values) {
        if (!text.empty()) text += ' ';
        text += FormatNumber(value);
    }
    return text;
}

std::string FormatNumber(double value) {
    return Shortest(value);
}

std::string FormatNumber(float value) {
    return Shortest(value);
}

std::string FormatFixed(double value, int decimals) {
    std::string text = FormatText("%.*f", decimals, value);
    // With two decimals, -0.004 is written "-0.00" and becomes "0.00", while "-0.01" has a digit
    // other than 0 and keeps its sign.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string FormatText(const char* format, ...) {
    const ClassicLocaleScope classic;
    va_list arguments, again;
    va_start(arguments, format);
    // The first vsnprintf, which only measures, uses up `arguments`; the second needs a list of
    // its own. A formatting error gives a negative length, taken as 0.
    va_copy(again, arguments);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    va_end(arguments);
    return text;
}
