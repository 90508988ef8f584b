// How a class declares the methods that scripts may call on its native objects: ES_CLASS beside the class, with one
// `es.Method` line a method. The rest of this header is what the declaration and the engine share: the tables of
// methods by class name, and the conversions of arguments and results.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Dictionary.h"
#include "script/Script.h"

namespace ES {

/// The arguments of a method call.
class Arguments {
public:
    Arguments(World& world, std::vector<Value> values) : _world(world), _values(std::move(values)) {}
    World& GetWorld() const { return _world; }
    std::size_t Size() const { return _values.size(); }
    /// Undefined beyond the last argument.
    Value operator[](std::size_t index) const { return index < _values.size() ? _values[index] : Value(); }

private:
    World& _world;
    std::vector<Value> _values;
};

/// What one class declares for scripts, without its bases.
struct ClassTable {
    using Invoker = std::function<Value(ZYRBaseUnknown&, const Arguments&)>;
    std::string base;
    std::vector<std::pair<std::string, Invoker>> methods;

    /// The table of a class name; null when none was declared.
    static const ClassTable* Find(std::string_view className);
    static void Register(std::string_view className, ClassTable table);
};

namespace detail {

template <class T>
std::remove_cvref_t<T> Convert(const Arguments& arguments, std::size_t index) {
    using Bare = std::remove_cvref_t<T>;
    const Value value = arguments[index];
    if constexpr (std::is_same_v<Bare, bool>) {
        return value.ToBoolean();
    } else if constexpr (std::is_integral_v<Bare>) {
        return static_cast<Bare>(value.ToInt32());
    } else if constexpr (std::is_floating_point_v<Bare>) {
        return value.ToNumber();
    } else if constexpr (std::is_same_v<Bare, std::string>) {
        return value.IsValued() ? value.ToString() : std::string();
    } else if constexpr (std::is_same_v<Bare, Value>) {
        return value;
    } else {
        return Bare::Cast(value);
    }
}

Value FromResult(World& world, int result);
Value FromResult(World& world, double result);
Value FromResult(World& world, const std::string& result);
inline Value FromResult(World&, const Value& result) {
    return result;
}

template <class... Args, class Call, std::size_t... I>
Value Invoke(Call call, const Arguments& arguments, std::index_sequence<I...>) {
    // Arguments taken by reference are held here for the call; arrays and objects still share the script's value.
    std::tuple<std::remove_cvref_t<Args>...> converted{Convert<Args>(arguments, I)...};
    using Result = decltype(call(std::get<I>(converted)...));
    if constexpr (std::is_void_v<Result>) {
        call(std::get<I>(converted)...);
        return Value::NewUndefinedPtr(arguments.GetWorld());
    } else {
        return FromResult(arguments.GetWorld(), call(std::get<I>(converted)...));
    }
}

}  // namespace detail

/// The `es` of ES_CLASS.
template <class Class>
class ClassDeclaration {
public:
    explicit ClassDeclaration(ClassTable& table) : _table(table) {}

    /// A member function, by the name that scripts call. Arguments: integers, double, bool, std::string, Value,
    /// String, Array, Object or NativeObject; results: integers (0 and -1), double, std::string, Value or nothing.
    template <class Owner, class Result, class... Args>
    void Method(const char* name, Result (Owner::*method)(Args...)) {
        Add<Args...>(name, [method](Class& object, auto&&... args) { return (object.*method)(args...); });
    }
    template <class Owner, class Result, class... Args>
    void Method(const char* name, Result (Owner::*method)(Args...) const) {
        Add<Args...>(name, [method](Class& object, auto&&... args) { return (object.*method)(args...); });
    }

private:
    template <class... Args, class Call>
    void Add(const char* name, Call call) {
        _table.methods.emplace_back(name, [call](ZYRBaseUnknown& instance, const Arguments& arguments) -> Value {
            auto* object = dynamic_cast<Class*>(&instance);
            if (!object) return Value::NewUndefinedPtr(arguments.GetWorld());
            return detail::Invoke<Args...>([&](auto&... args) { return call(*object, args...); }, arguments,
                                           std::index_sequence_for<Args...>{});
        });
    }

    ClassTable& _table;
};

}  // namespace ES

/// Declares the methods that scripts may call on the native objects of a class, in a block that sees `es` and
/// `Self`; at file scope beside the class. `Base` is the class whose table this one adds to, or "".
#define ES_CLASS(Class, Base)                                   \
    struct Class##ESMethods {                                   \
        using Self = Class;                                     \
        static void Declare(ES::ClassDeclaration<Class>& es);   \
        static bool Register() {                                \
            ES::ClassTable table{Base, {}};                     \
            ES::ClassDeclaration<Class> declaration(table);     \
            Declare(declaration);                               \
            ES::ClassTable::Register(#Class, std::move(table)); \
            return true;                                        \
        }                                                       \
    };                                                          \
    ZYR_AT_LOAD(Class##ESMethods::Register());                  \
    void Class##ESMethods::Declare([[maybe_unused]] ES::ClassDeclaration<Class>& es)
