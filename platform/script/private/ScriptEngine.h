// What the script layer asks of the engine that runs scripts. The engine lives in a module of its own, which the layer
// loads from the program's library folder when the first world is made: a program that never runs a script never
// loads the engine. Nothing outside platform/script/ includes this header.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/Script.h"

namespace ES {

enum class Kind { Undefined, Null, String, Number, Boolean, Array, Object, Function, Error };

/// One value held by an engine; handles share it. When its world ends it lets go of the engine's value, answers as
/// undefined and forgets the world.
struct Value::Data {
    explicit Data(World* owner) : world(owner) {}
    virtual ~Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    virtual bool Is(Kind kind) const = 0;
    virtual int ToInt32() const = 0;
    virtual double ToNumber() const = 0;
    virtual bool ToBoolean() const = 0;
    virtual std::string ToString() const = 0;
    /// `other` null is undefined.
    virtual bool StrictlyEquals(const Data* other) const = 0;

    virtual std::shared_ptr<Data> Get(std::string_view name) const = 0;
    virtual std::shared_ptr<Data> Get(int index) const = 0;
    virtual bool HasOwnProperty(std::string_view name) const = 0;
    /// `value` null is undefined; so are the arguments below.
    virtual void Set(std::string_view name, const Data* value) = 0;
    virtual void Set(int index, const Data* value) = 0;
    /// Calls the value's own method `name` with the value as `this`; what it answers is dropped.
    virtual void CallMethod(std::string_view name, const std::vector<const Data*>& arguments) = 0;
    /// Calls the value as a function with `this` undefined; null with the exception set when the script fails.
    virtual std::shared_ptr<Data> Call(const std::vector<const Data*>& arguments, Exception* exception) = 0;

    World* world;
};

/// The program object behind a native object.
struct NativeRecord {
    std::string className;
    WeakRef<ZYRBaseUnknown> instance;
    Ref<ZYRBaseUnknown> owned;
    bool released = false;
};

/// The engine of one world.
struct World::Engine {
    virtual ~Engine() = default;

    virtual std::shared_ptr<Value::Data> NewUndefined() = 0;
    virtual std::shared_ptr<Value::Data> NewString(std::string_view text) = 0;
    virtual std::shared_ptr<Value::Data> NewInteger(int value) = 0;
    virtual std::shared_ptr<Value::Data> NewNumber(double value) = 0;
    virtual std::shared_ptr<Value::Data> NewBoolean(bool value) = 0;
    virtual std::shared_ptr<Value::Data> NewObject() = 0;
    virtual std::shared_ptr<Value::Data> NewArray() = 0;
    virtual std::shared_ptr<Value::Data> NewMap() = 0;
    virtual std::shared_ptr<Value::Data> GlobalObject() = 0;

    /// A function of those parameters whose body is `body`, parsed as one function body: a text that closes the body
    /// early is a syntax error, and nothing of it runs. `name` tells where errors come from. Null with the exception
    /// set on an error.
    virtual std::shared_ptr<Value::Data> NewFunction(std::string_view body, const std::vector<std::string>& parameters,
                                                     std::string_view name, Exception* exception) = 0;
    /// Runs a text as a program; null with the exception set on an error.
    virtual std::shared_ptr<Value::Data> Evaluate(std::string_view text, Exception* exception) = 0;

    /// A script object for a program object of a class whose methods are declared; null when none are.
    virtual std::shared_ptr<Value::Data> NewNative(std::string_view className, ZYRBaseUnknown* instance,
                                                   bool owned) = 0;
    /// The record of a native object made by this engine; null for any other value.
    virtual NativeRecord* FindNative(const Value::Data* value) = 0;
};

/// Keeps a world on the stack of running worlds for one call into it; when the outermost call returns, what waited
/// for it is released.
class RunningCall {
public:
    explicit RunningCall(World& world);
    ~RunningCall();
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;
};

/// Sets the exception and reports the script error as a diagnostic.
void RaiseScriptError(Exception* exception, const std::string& text);

/// What the engine module exports under kEngineFactory.
using EngineFactory = World::Engine* (*)(World& world);
inline constexpr const char* kEngineModule = "libZYRScriptEngine.so";
inline constexpr const char* kEngineFactory = "ZYRScriptNewEngine";

}  // namespace ES
