// The program's texts (resources/messages/<Catalogue>.nls) and its named icons, colours and other resources
// (resources/catalogues/<Catalogue>.rsc).
//
// Both are UTF-8 files of `key = value` lines. A line that starts with '#' is a comment. A value is trimmed unless it
// is in double quotes; in it, \n is a line break, \\ a backslash, and {1}, {2}... stand for the parameters of a
// message.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Strings.h"

class ZYRMsgCatalog {
public:
    using Parameters = std::vector<ZYRUnicodeString>;

    /// A text that must exist. A missing one is empty, and is reported (ReportMissingResource).
    static ZYRUnicodeString BuildMessage(std::string_view catalogue, std::string_view key,
                                         const Parameters& parameters = {});

    /// A text that may be missing: `defaultText` then stands in, which may be "", and nothing is reported.
    static ZYRUnicodeString BuildMessage(std::string_view catalogue, std::string_view key, const Parameters& parameters,
                                         std::string_view defaultText);
};

class ZYRRscCatalog {
public:
    /// The value of a resource, or nothing. Resources are optional, so a missing one is not reported.
    static std::optional<ZYRUnicodeString> BuildResource(std::string_view catalogue, std::string_view key);
};
