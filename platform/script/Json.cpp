/*
 * A JSON value type that leaves parsing and writing to nlohmann. Load parses text into that
 * library's tree and FromTree copies it into JSON values; dump goes back through ToTree. A value
 * has one class at a time, and `at` and ToString answer a wrong class with a null or empty value
 * instead of failing. Writing through an index, a key or append first turns a null into the
 * container it needs.
 */
#include "script/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace json {
namespace {

using Tree = nlohmann::json;

// Calls itself for each nested value; Load limits the depth before it gets here.
JSON FromTree(const Tree& tree) {
    switch (tree.type()) {
        case Tree::value_t::object: {
            JSON value = JSON::Make(JSON::Class::Object);
            for (const auto& [key, member] : tree.items()) value[key] = FromTree(member);
            return value;
        }
        case Tree::value_t::array: {
            JSON value = JSON::Make(JSON::Class::Array);
            for (const Tree& element : tree) value.append(FromTree(element));
            return value;
        }
        case Tree::value_t::string:
            return JSON(tree.get<std::string>());
        case Tree::value_t::boolean:
            return JSON(tree.get<bool>());
        case Tree::value_t::number_integer:
            return JSON(tree.get<std::int64_t>());
        case Tree::value_t::number_unsigned: {
            const auto number = tree.get<std::uint64_t>();
            // The parser reports integers without a minus sign as unsigned. Up to
            // 9223372036854775807 they fit the signed type; anything above becomes a double and
            // may lose its last digits.
            return number <= std::uint64_t(INT64_MAX) ? JSON(static_cast<std::int64_t>(number))
                                                      : JSON(static_cast<double>(number));
        }
        case Tree::value_t::number_float:
            return JSON(tree.get<double>());
        default:
            return {};
    }
}

Tree ToTree(const JSON& value) {
    switch (value.JSONType()) {
        case JSON::Class::Object: {
            Tree tree = Tree::object();
            for (const auto& [key, member] : value.ObjectRange()) tree[key] = ToTree(member);
            return tree;
        }
        case JSON::Class::Array: {
            Tree tree = Tree::array();
            for (const JSON& element : value.ArrayRange()) tree.push_back(ToTree(element));
            return tree;
        }
        case JSON::Class::String:
            return value.ToString();
        case JSON::Class::Floating:
            // JSON has no form for infinity or NaN, so these are written as null.
            return std::isfinite(value.ToFloat()) ? Tree(value.ToFloat()) : Tree();
        case JSON::Class::Integral:
            return value.ToInt();
        case JSON::Class::Boolean:
            return value.ToBool();
        default:
            return {};
    }
}

const JSON& NullValue() {
    // Shared by both `at` methods, which return a reference and need something lasting to refer to
    // when nothing is found.
    static const JSON null;
    return null;
}

}  // namespace

JSON::JSON(std::initializer_list<JSON> keysAndValues) : _class(Class::Object) {
    // Items are read in pairs, and a last key without a value is dropped: "a", 1, "b" gives an
    // object with only "a". A repeated key keeps its last value.
    for (auto item = keysAndValues.begin(); item != keysAndValues.end() && item + 1 != keysAndValues.end(); item += 2) {
        _object[item->ToString()] = item[1];
    }
}

JSON JSON::Load(std::string_view text) {
    // A refused text gives null, just as a malformed one does.
    if (text.size() > kMaxText) return {};
    // Too deep a text is refused before anything is built from it, since building and freeing recurse.
    int depth = 0, deepest = 0;
    // Brackets inside strings do not count, and an escaped quote does not end a string: ["\"["]
    // has a depth of 1.
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    if (deepest > kMaxDepth) return {};
    // The last argument turns exceptions off, so malformed text yields a discarded tree, which
    // becomes null.
    const Tree tree = Tree::parse(text.begin(), text.end(), nullptr, false);
    return tree.is_discarded() ? JSON() : FromTree(tree);
}

JSON JSON::Make(Class type) {
    JSON value;
    value.SetType(type);
    return value;
}

void JSON::SetType(Class type) {
    // Setting the same class keeps the content; a change of class discards it.
    if (type == _class) return;
    *this = JSON();
    _class = type;
}

bool JSON::hasKey(std::string_view key) const {
    return _class == Class::Object && _object.find(key) != _object.end();
}

JSON& JSON::operator[](std::string_view key) {
    if (_class == Class::Null) SetType(Class::Object);
    auto found = _object.find(key);
    // A missing key is added with a null value, so even reading through this operator changes the
    // object; `at` does not.
    if (found == _object.end()) found = _object.emplace(std::string(key), JSON()).first;
    return found->second;
}

const JSON& JSON::at(std::string_view key) const {
    const auto found = _object.find(key);
    return _class == Class::Object && found != _object.end() ? found->second : NullValue();
}

JSON& JSON::operator[](std::size_t index) {
    if (_class == Class::Null) SetType(Class::Array);
    // The gap is filled with nulls: index 3 on an empty array makes four elements. Growing may
    // move the elements, so references taken earlier may no longer be used.
    if (index >= _array.size()) _array.resize(index + 1);
    return _array[index];
}

const JSON& JSON::at(std::size_t index) const {
    return _class == Class::Array && index < _array.size() ? _array[index] : NullValue();
}

void JSON::append(JSON value) {
    if (_class == Class::Null) SetType(Class::Array);
    // The value was passed by copy, so an element of this same array can be appended even if the
    // storage moves.
    _array.push_back(std::move(value));
}

std::vector<JSON>& JSON::ArrayRange() {
    return _array;
}

const std::vector<JSON>& JSON::ArrayRange() const {
    return _array;
}

const std::map<std::string, JSON, std::less<>>& JSON::ObjectRange() const {
    return _object;
}

std::size_t JSON::size() const {
    return _class == Class::Object ? _object.size() : _class == Class::Array ? _array.size() : 0;
}

const std::string& JSON::ToString() const {
    static const std::string empty;
    return _class == Class::String ? _string : empty;
}

std::string JSON::dump(int depth, std::string_view indent) const {
    // nlohmann indents with one repeated character; the only indentation made here is spaces.
    const int width = std::max(depth, 0) * static_cast<int>(indent.size());
    // Bytes that are not valid UTF-8 are written as the replacement character, where the default
    // handler would throw.
    return ToTree(*this).dump(width, indent.empty() ? ' ' : indent.front(), false, Tree::error_handler_t::replace);
}

bool JSON::operator==(const JSON& other) const {
    // The class is compared first, so an integral 1 and a floating 1.0 are not equal.
    if (_class != other._class) return false;
    switch (_class) {
        case Class::Object:
            return _object == other._object;
        case Class::Array:
            return _array == other._array;
        case Class::String:
            return _string == other._string;
        case Class::Floating:
            return _float == other._float;
        case Class::Integral:
            return _int == other._int;
        case Class::Boolean:
            return _bool == other._bool;
        default:
            return true;
    }
}

}  // namespace json
