// The `key = value` text format that catalogues, settings and preferences share.
#pragma once

#include <map>
#include <string>
#include <string_view>

using KeyValues = std::map<std::string, std::string, std::less<>>;

/// The entries under the line `[section]` or, for an empty `section`, those before any such line. Comments ('#', ';')
/// and lines that are no entry are passed over; a file that cannot be read has no entries.
KeyValues ReadKeyValueFile(std::string_view path, std::string_view section = {});

/// Whether `name` can be the name of a file that stays inside its folder.
bool IsPlainName(std::string_view name);
