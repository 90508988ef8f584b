// The ECMAScript engine as the library uses it: worlds that run script twins, values that travel between scripts and
// the program, functions, native objects, and modules loaded synchronously along the installation path. A class
// declares what scripts may call on its native objects with ES_CLASS (script/MethodTable.h). docs/scripting.md shows
// a whole twin.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"

namespace ES {

class World;

/// A handle to a script value; copies share the value. A default one is undefined. A handle that outlives its world
/// becomes undefined with it.
class Value {
public:
    Value();
    ~Value();
    Value(const Value&);
    Value& operator=(const Value&);

    static Value NewUndefinedPtr(World& world);

    /// Anything but undefined.
    bool IsValued() const;
    bool IsNull() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBoolean() const;
    bool IsArray() const;
    bool IsObject() const;
    bool IsFunction() const;
    /// An error object, such as a failed call gives.
    bool IsError() const;

    int ToInt32() const;
    double ToNumber() const;
    bool ToBoolean() const;
    std::string ToString() const;

    /// Null for undefined values made without a world.
    World* GetWorld() const;
    bool StrictlyEquals(const Value& other) const;

    struct Data;
    explicit Value(std::shared_ptr<Data> data);
    const std::shared_ptr<Data>& GetData() const { return _data; }

protected:
    std::shared_ptr<Data> _data;
};

struct String : Value {
    String() = default;
    static String New(World& world, std::string_view text);
    static String NewPtr(World& world, std::string_view text) { return New(world, text); }
    /// Undefined unless the value is a string.
    static String Cast(const Value& value);
    /// The text; empty for an undefined string.
    std::string Text() const { return ToString(); }
};

struct Integer : Value {
    static Value New(World& world, int value);
};

struct Number : Value {
    static Value New(World& world, double value);
    static Value NewPtr(World& world, double value) { return New(world, value); }
};

struct Boolean : Value {
    static Value New(World& world, bool value);
};

/// A plain object.
struct Object : Value {
    Object() = default;
    static Object New(World& world);
    /// Undefined unless the value is an object (arrays, functions and native objects are objects too).
    static Object Cast(const Value& value);
    Value Get(std::string_view name) const;
    Value Get(int index) const;
    bool HasOwnProperty(std::string_view name) const;
    /// `attribute` 0 makes a plain property.
    void Set(std::string_view name, const Value& value, int attribute = 0);
    void Set(int index, const Value& value);
};

/// The script's own array: a method that takes one by reference sees and changes what the script sees.
struct Array : Object {
    Array() = default;
    static Array New(World& world);
    static Array NewPtr(World& world) { return New(world); }
    static Array Cast(const Value& value);
    int Length() const;
    void Push(const Value& value) { Set(Length(), value); }
};

/// The global Map of scripts.
struct Map : Object {
    static Map New(World& world);
    void Set(const Value& key, const Value& value);
    void Set(std::string_view key, const Value& value);
};

/// What went wrong in a script: its message and where.
struct Exception {
    bool raised = false;
    std::string text;
};

struct Function : Value {
    Function() = default;
    /// A function of those parameters whose body is `body`; undefined, with the exception set, on a syntax error.
    /// Nothing of the body runs.
    static Function New(World& world, std::string_view body, const std::vector<std::string>& parameters,
                        Exception* exception = nullptr);
    static Function Cast(const Value& value);
    /// Calls with `this` undefined. A script error gives undefined and sets the exception; the error is also
    /// reported as a diagnostic.
    Value Call(const std::vector<Value>& arguments, Exception* exception = nullptr) const;
    Value Call(const Value& a1, const Value& a2, Exception* exception = nullptr) const {
        return Call(std::vector<Value>{a1, a2}, exception);
    }
    Value Call(const Value& a1, const Value& a2, const Value& a3, Exception* exception = nullptr) const {
        return Call(std::vector<Value>{a1, a2, a3}, exception);
    }
    Value Call(const Value& a1, const Value& a2, const Value& a3, const Value& a4,
               Exception* exception = nullptr) const {
        return Call(std::vector<Value>{a1, a2, a3, a4}, exception);
    }
};

/// A program object as scripts see it: a script object of a class name, whose methods are those that the class's
/// table (ES_CLASS) and its bases' tables declare. Scripts may give it properties of their own. A method called once
/// the program object has ended answers undefined.
struct NativeObject : Object {
    NativeObject() = default;
    /// With `owned` the script object holds a reference to the instance, else a weak one.
    static NativeObject New(World& world, std::string_view className, ZYRBaseUnknown* instance, bool owned = false);
    static NativeObject NewPtr(World& world, std::string_view className, ZYRBaseUnknown* instance, bool owned = false) {
        return New(world, className, instance, owned);
    }
    /// Undefined unless the value is a native object.
    static NativeObject Cast(const Value& value);
    /// Null once the instance has ended, or when the script object was released.
    ZYRBaseUnknown* GetInstance() const;
    const std::string& GetClassName() const;
    /// Forgets the instance, so that later calls answer undefined, and drops the reference of an owned one (at the
    /// end of the outermost script call, when one is running).
    void Release();
};

/// A compiled text, which was not run.
class Script {
public:
    bool IsValued() const { return _valid; }
    const std::string& GetName() const { return _name; }

private:
    friend class World;
    bool _valid = false;
    std::string _name;
};

/// One script engine with its globals, modules and native objects. Worlds end through their service
/// (WorldService::Release), which waits for the outermost script call to return. The engine's code is loaded with the
/// first world.
class World {
public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running script; null when none runs.
    static World* GetCurrent();
    /// Whether a script of any world is running.
    static bool IsRunning();

    const std::string& GetId() const { return _id; }

    /// Checks the text as the body of a function of the parameters that twins get (cmd, func, param1, param2).
    Script Compile(std::string_view text, std::string_view name, Exception* exception = nullptr);
    /// Runs a text as a program; for tests and tools.
    Value Evaluate(std::string_view text, Exception* exception = nullptr);
    Object GetGlobalObject();

    struct Engine;
    Engine& GetEngine() { return *_engine; }

private:
    friend class WorldService;
    World(std::string id, std::unique_ptr<Engine> engine);
    ~World();

    std::string _id;
    std::unique_ptr<Engine> _engine;
};

/// Makes and ends worlds. Named worlds are the callers' own; the shared one lasts as long as the process.
class WorldService {
public:
    static WorldService& Get();

    /// A new world under that id; null, with a diagnostic, when the script engine cannot be loaded.
    World* NewWorld(std::string_view id);
    /// The one world that every script command shares when the switch ZYRHumanUseUniqueESWorld is set.
    World* GetSharedWorld();
    bool IsShared(const World* world) const { return world && world == _shared; }
    /// Ends a world made by NewWorld, at once or, while a script runs, when the outermost call returns. The shared
    /// world is not ended.
    void Release(World* world);
    /// Runs `release` now, or when the outermost script call returns.
    static void ReleaseLater(std::function<void()> release);
    /// The worlds alive; for tests.
    std::size_t GetWorldCount() const { return _worlds.size(); }

private:
    std::vector<World*> _worlds;
    World* _shared = nullptr;
};

/// Turns an exception into one line of text: its message and where it was raised.
std::string ExceptionToString(const Exception& exception);

}  // namespace ES
