// The JSON value of the texts that the program exchanges with script twins. It keeps integers and floating numbers
// apart both ways: "5" reads as Integral and "5.0" as Floating, and 120.0 is written "120.0".
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace json {

class JSON {
public:
    enum class Class { Null = 0, Object = 1, Array = 2, String = 3, Floating = 4, Integral = 5, Boolean = 6 };

    /// Texts longer than this are not read.
    static constexpr std::size_t kMaxText = 16 << 20;
    /// Nor are values nested deeper.
    static constexpr int kMaxDepth = 256;

    JSON() = default;
    JSON(std::nullptr_t) {}
    JSON(bool value) : _class(Class::Boolean), _bool(value) {}
    JSON(int value) : _class(Class::Integral), _int(value) {}
    JSON(std::int64_t value) : _class(Class::Integral), _int(value) {}
    JSON(double value) : _class(Class::Floating), _float(value) {}
    JSON(const char* value) : _class(Class::String), _string(value) {}
    JSON(std::string value) : _class(Class::String), _string(std::move(value)) {}
    JSON(std::string_view value) : _class(Class::String), _string(value) {}
    /// An object from alternating keys and values: `{"symmetry", true}`.
    JSON(std::initializer_list<JSON> keysAndValues);

    /// Null for a text that is no JSON, too long or too deep; never throws.
    static JSON Load(std::string_view text);
    static JSON Make(Class type);

    Class JSONType() const { return _class; }
    bool IsNull() const { return _class == Class::Null; }
    void SetType(Class type);

    bool hasKey(std::string_view key) const;
    /// Adds a missing key; a Null value becomes an object first.
    JSON& operator[](std::string_view key);
    /// Null for a missing key or a value that is no object.
    const JSON& at(std::string_view key) const;
    /// Grows the array with Nulls; a Null value becomes an array first.
    JSON& operator[](std::size_t index);
    const JSON& at(std::size_t index) const;
    /// A Null value becomes an array first.
    void append(JSON value);
    /// The elements of an array, the values of an object; empty otherwise.
    std::vector<JSON>& ArrayRange();
    const std::vector<JSON>& ArrayRange() const;
    const std::map<std::string, JSON, std::less<>>& ObjectRange() const;
    /// Elements of an array or members of an object.
    std::size_t size() const;

    /// 0 unless Integral.
    std::int64_t ToInt() const { return _class == Class::Integral ? _int : 0; }
    /// 0.0 unless Floating.
    double ToFloat() const { return _class == Class::Floating ? _float : 0.0; }
    /// Empty unless String.
    const std::string& ToString() const;
    bool ToBool() const { return _class == Class::Boolean && _bool; }

    /// Indented text: `depth` indentation units at the first level, each of `indent`. A non-finite number is written
    /// null; an empty value is "null".
    std::string dump(int depth = 1, std::string_view indent = "  ") const;

    bool operator==(const JSON& other) const;

private:
    Class _class = Class::Null;
    bool _bool = false;
    std::int64_t _int = 0;
    double _float = 0;
    std::string _string;
    std::vector<JSON> _array;
    std::map<std::string, JSON, std::less<>> _object;
};

}  // namespace json
