/*
 * Turns `key = value` text into a map, one section per call, and tests whether a name can serve as
 * a single path part. An unreadable file gives an empty map.
 */
#include "core/private/KeyValueFile.h"

#include "core/Files.h"
#include "core/Text.h"

namespace {

std::string Unescape(std::string_view text) {
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"')) text = text.substr(1, text.size() - 2);

    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        // Taking the pair `\\` whole keeps its second backslash from starting another escape:
        // `a\\nb` becomes `a\nb` with a real backslash, not a line break.
        const std::string_view pair = text.substr(i, 2);
        value += pair == "\\n" ? '\n' : text[i];
        if (pair == "\\n" || pair == "\\\\") ++i;
    }
    return value;
}

}  // namespace

KeyValues ReadKeyValueFile(std::string_view path, std::string_view section) {
    const std::string text = ReadEntireFile(path).value_or("");
    KeyValues entries;
    std::string_view currentSection;
    for (std::string_view line : SplitLines(text)) {
        line = trim(line);
        if (line.starts_with('#') || line.starts_with(';')) continue;

        if (line.starts_with('[') && line.ends_with(']')) {
            currentSection = line.substr(1, line.size() - 2);
        } else if (const size_t equals = line.find('=');
                   equals != std::string_view::npos && currentSection == section) {
            // The first `=` splits, so `a=b=c` gives `b=c`; a repeated key keeps its last value.
            entries[std::string(trim(line.substr(0, equals)))] = Unescape(trim(line.substr(equals + 1)));
        }
    }
    return entries;
}

bool IsPlainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
