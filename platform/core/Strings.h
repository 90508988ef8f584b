// The platform's two kinds of text. Both are standard strings holding UTF-8, so they mix freely with std::string and
// std::string_view; the type tells the reader whether a text is an identifier or is meant for people.
#pragma once

#include <string>
#include <string_view>

/// An identifier: the name of a class, a header, a part or a key.
class ZYRString : public std::string {
public:
    ZYRString() = default;
    ZYRString(const char* text) : std::string(text ? text : "") {}
    ZYRString(std::string text) : std::string(std::move(text)) {}
    ZYRString(std::string_view text) : std::string(text) {}

    /// Byte order: negative, 0 for identical texts, or positive.
    int Compare(std::string_view other) const { return compare(other); }
};

/// A text for people.
class ZYRUnicodeString : public std::string {
public:
    enum Likeness { Different = 0, SameButForCase = 1, Identical = 2 };

    ZYRUnicodeString() = default;
    ZYRUnicodeString(const char* text) : std::string(text ? text : "") {}
    ZYRUnicodeString(std::string text) : std::string(std::move(text)) {}
    ZYRUnicodeString(std::string_view text) : std::string(text) {}

    Likeness Compare(std::string_view other) const;
};
