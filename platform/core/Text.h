// Splitting and trimming of UTF-8 text, and numbers that read and write alike under every user locale.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kBlanks = " \t\r\n\f\v";

/// `text` without its leading and trailing blanks. Like the pieces below, a view into the argument.
std::string_view trim(std::string_view text);

/// The pieces of `text` between any of the characters of `separators`.
std::vector<std::string_view> splitAtAnyChar(std::string_view text, std::string_view separators,
                                             bool keepEmpty = false);

/// The lines of a text file, empty ones included, without their "\n" or "\r\n" and without a byte-order mark.
std::vector<std::string_view> SplitLines(std::string_view text);

/// Case changes of the ASCII letters, for keywords and file extensions.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

/// The number that makes up the whole of `text`, blanks apart. Nothing when it overflows or is not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// The number at the start of `text`, after any blanks, as "%d" and "%le" read it. `text` moves behind the number,
/// and stays as it is when there is none.
std::optional<int> ConsumeInt(std::string_view& text);
std::optional<double> ConsumeDouble(std::string_view& text);

/// The shortest text that reads back as exactly `value`.
std::string FormatNumber(double value);
std::string FormatNumber(float value);

/// Numbers apart by blanks, each as FormatNumber writes it; nothing for an empty text or one of anything else.
std::optional<std::vector<double>> ParseNumberList(std::string_view text);
std::string FormatNumberList(std::span<const double> values);

/// `value` as "%.*f" writes it, but never as a negative zero.
std::string FormatFixed(double value, int decimals);

/// printf into a string, always with a decimal point.
[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);
