/*
 * Implements the script API on top of an engine module that is loaded when a world is first made.
 * Handles check their value and then forward to the engine's data, so a handle of the wrong kind
 * mostly answers with undefined or a neutral result. Function::Call and World::Evaluate mark their
 * world as running through RunningCall. Meanwhile ReleaseLater parks the ending of worlds and
 * owned instances, and the outermost RunningCall carries it out after its call has returned.
 */
#include "script/Script.h"

#include <algorithm>
#include <limits>

#include "core/Diagnostics.h"
#include "core/Modules.h"
#include "script/private/ScriptEngine.h"

namespace ES {
namespace {

/// The worlds whose scripts run, innermost last, and what waits for the outermost call to return.
struct Running {
    // One entry for each nested call, so a world may appear twice: A calling into B and back gives
    // A, B, A.
    std::vector<World*> worlds;
    std::vector<std::function<void()>> parked;
};

// All worlds share this one state, so a call from one world into another is nested and does not
// count as outermost.
Running& running() {
    static Running state;
    return state;
}

/// The engine module, loaded once, from the folder of this library and nowhere else; null, reported, when it cannot
/// be loaded.
EngineFactory LoadEngine() {
    // The static keeps a failure as well: later calls get the same null without another attempt or
    // report.
    static const EngineFactory factory = []() -> EngineFactory {
        std::string error;
        // The address of this function tells which library's folder is meant.
        if (void* module = OpenModuleBeside(reinterpret_cast<const void*>(&LoadEngine), kEngineModule, error)) {
            if (void* entry = FindModuleEntry(module, kEngineFactory)) return reinterpret_cast<EngineFactory>(entry);
            error = std::string(kEngineModule) + " has no " + kEngineFactory;
        }
        ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::Message, "script engine",
                              ("The script engine cannot be loaded: " + error).c_str(), __FILE__, __LINE__);
        return nullptr;
    }();
    return factory;
}

Value::Data* DataOf(const Value& value) {
    return value.GetData().get();
}

// A handle without data counts as undefined and as no other kind, so a positive check for another
// kind also proves that there is data.
bool Is(const Value& value, Kind kind) {
    const Value::Data* data = DataOf(value);
    return data ? data->Is(kind) : kind == Kind::Undefined;
}

// Copies just the Value part, which is enough because the handle types add no fields of their own.
// Without a match the result stays default, that is undefined.
template <class T>
T As(std::shared_ptr<Value::Data> data, bool matches = true) {
    T cast;
    if (matches) static_cast<Value&>(cast) = Value(std::move(data));
    return cast;
}

template <class T>
T As(const Value& value, bool matches) {
    T cast;
    if (matches) static_cast<Value&>(cast) = value;
    return cast;
}

// The pointers are borrowed: they hold as long as the handles in `values` do. A handle without
// data gives a null entry.
std::vector<const Value::Data*> DataOf(const std::vector<Value>& values) {
    std::vector<const Value::Data*> data;
    data.reserve(values.size());
    for (const Value& value : values) data.push_back(DataOf(value));
    return data;
}

// Asks the engine of the value's own world, so a value without a world has no record.
NativeRecord* RecordOf(const Value& value) {
    World* world = value.GetWorld();
    return world ? world->GetEngine().FindNative(DataOf(value)) : nullptr;
}

}  // namespace

RunningCall::RunningCall(World& world) {
    running().worlds.push_back(&world);
}

RunningCall::~RunningCall() {
    Running& state = running();
    // Popped before the test, so an inner call still sees its callers' entries and leaves the
    // parked work to the outermost one.
    state.worlds.pop_back();
    while (state.worlds.empty() && !state.parked.empty()) {
        // The batch is moved out before it runs. A release may itself run a script, whose
        // RunningCall is then outermost and would otherwise run the same batch a second time.
        std::vector<std::function<void()>> parked = std::move(state.parked);
        for (auto& release : parked) release();
    }
}

// The diagnostic is reported whether or not the caller passed an exception to fill.
void RaiseScriptError(Exception* exception, const std::string& text) {
    if (exception) *exception = {true, text};
    ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::Message, "script", text.c_str(), __FILE__, __LINE__);
}

// Values.

Value::Value() = default;
Value::~Value() = default;
Value::Value(const Value&) = default;
Value& Value::operator=(const Value&) = default;
Value::Value(std::shared_ptr<Data> data) : _data(std::move(data)) {}

Value Value::NewUndefinedPtr(World& world) {
    return Value(world.GetEngine().NewUndefined());
}

// A script null is valued; a handle without data is not.
bool Value::IsValued() const {
    return !Is(*this, Kind::Undefined);
}
bool Value::IsNull() const {
    return Is(*this, Kind::Null);
}
bool Value::IsString() const {
    return Is(*this, Kind::String);
}
bool Value::IsNumber() const {
    return Is(*this, Kind::Number);
}
bool Value::IsBoolean() const {
    return Is(*this, Kind::Boolean);
}
bool Value::IsArray() const {
    return Is(*this, Kind::Array);
}
bool Value::IsObject() const {
    return Is(*this, Kind::Object);
}
bool Value::IsFunction() const {
    return Is(*this, Kind::Function);
}
bool Value::IsError() const {
    return Is(*this, Kind::Error);
}
// Without data, the conversions to integer, number and boolean give what ECMAScript gives for
// undefined: 0, NaN and false.
int Value::ToInt32() const {
    return _data ? _data->ToInt32() : 0;
}
double Value::ToNumber() const {
    return _data ? _data->ToNumber() : std::numeric_limits<double>::quiet_NaN();
}
bool Value::ToBoolean() const {
    return _data && _data->ToBoolean();
}
std::string Value::ToString() const {
    // Undefined gives an empty text, not the word "undefined". The check also covers a handle
    // without data, which must not be followed.
    return IsValued() ? _data->ToString() : std::string();
}
World* Value::GetWorld() const {
    return _data ? _data->world : nullptr;
}
// A null pointer stands for a handle without data. Whichever side has data does the comparing, so
// the engine decides whether its value equals such a handle; two handles without data are equal.
bool Value::StrictlyEquals(const Value& other) const {
    if (_data) return _data->StrictlyEquals(DataOf(other));
    return other._data ? other._data->StrictlyEquals(nullptr) : true;
}

String String::New(World& world, std::string_view text) {
    return As<String>(world.GetEngine().NewString(text));
}
String String::Cast(const Value& value) {
    return As<String>(value, value.IsString());
}

Value Integer::New(World& world, int value) {
    return Value(world.GetEngine().NewInteger(value));
}
Value Number::New(World& world, double value) {
    return Value(world.GetEngine().NewNumber(value));
}
Value Boolean::New(World& world, bool value) {
    return Value(world.GetEngine().NewBoolean(value));
}

Object Object::New(World& world) {
    return As<Object>(world.GetEngine().NewObject());
}
Object Object::Cast(const Value& value) {
    return As<Object>(value, value.IsObject());
}
Value Object::Get(std::string_view name) const {
    // A world implies data, so this one test also covers a default handle.
    return GetWorld() ? Value(_data->Get(name)) : Value();
}
Value Object::Get(int index) const {
    return GetWorld() ? Value(_data->Get(index)) : Value();
}
bool Object::HasOwnProperty(std::string_view name) const {
    return IsObject() && _data->HasOwnProperty(name);
}
void Object::Set(std::string_view name, const Value& value, int /*attribute*/) {
    if (IsObject()) _data->Set(name, DataOf(value));
}
void Object::Set(int index, const Value& value) {
    // Negative indexes are ignored. Array::Push relies on setting the index just past the end:
    // with a length of 3 it sets index 3.
    if (IsObject() && index >= 0) _data->Set(index, DataOf(value));
}

Array Array::New(World& world) {
    return As<Array>(world.GetEngine().NewArray());
}
Array Array::Cast(const Value& value) {
    return As<Array>(value, value.IsArray());
}
int Array::Length() const {
    return IsArray() ? Get("length").ToInt32() : 0;
}

Map Map::New(World& world) {
    return As<Map>(world.GetEngine().NewMap());
}
void Map::Set(const Value& key, const Value& value) {
    // Calls the script's own `set` method, because Object::Set would add a property to the Map
    // object and no entry to the map.
    if (IsObject()) _data->CallMethod("set", {DataOf(key), DataOf(value)});
}
void Map::Set(std::string_view key, const Value& value) {
    if (GetWorld()) Set(String::New(*GetWorld(), key), value);
}

// Functions.

Function Function::New(World& world, std::string_view body, const std::vector<std::string>& parameters,
                       Exception* exception) {
    std::shared_ptr<Value::Data> function = world.GetEngine().NewFunction(body, parameters, {}, exception);
    return As<Function>(std::move(function), true);
}

Function Function::Cast(const Value& value) {
    return As<Function>(value, value.IsFunction());
}

// A handle that is no function gives undefined and leaves the exception as it was.
Value Function::Call(const std::vector<Value>& arguments, Exception* exception) const {
    World* world = GetWorld();
    if (!world || !IsFunction()) return {};
    // Nothing of the engine may be held here once the call returns: a world released meanwhile ends then.
    Value out;
    {
        const RunningCall call(*world);
        // `out` is declared outside the block to outlive the RunningCall. If the script released
        // this world, the world is deleted when the outermost block ends, and the handle returned
        // is then undefined.
        out = Value(_data->Call(DataOf(arguments), exception));
    }
    return out;
}

// Native objects.

NativeObject NativeObject::New(World& world, std::string_view className, ZYRBaseUnknown* instance, bool owned) {
    std::shared_ptr<Value::Data> object = world.GetEngine().NewNative(className, instance, owned);
    if (!object) {
        ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::Message, "script class",
                              ("No script methods are declared for " + std::string(className)).c_str(), __FILE__,
                              __LINE__);
        return {};
    }
    return As<NativeObject>(std::move(object));
}

NativeObject NativeObject::Cast(const Value& value) {
    // The engine's record decides, so a plain object that merely has the same methods does not
    // pass.
    return As<NativeObject>(value, RecordOf(value) != nullptr);
}

ZYRBaseUnknown* NativeObject::GetInstance() const {
    const NativeRecord* native = RecordOf(*this);
    // Release leaves `instance` set, so the flag must be tested as well.
    return native && !native->released ? native->instance.Get() : nullptr;
}

const std::string& NativeObject::GetClassName() const {
    static const std::string none;
    const NativeRecord* native = RecordOf(*this);
    // The name remains available after Release, which keeps the record. The static empty string
    // gives the returned reference something lasting to refer to when there is none.
    return native ? native->className : none;
}

void NativeObject::Release() {
    NativeRecord* native = RecordOf(*this);
    if (!native || native->released) return;
    // Set before the reference is dropped, so an instance that calls Release again while it ends
    // finds nothing left to do.
    native->released = true;
    // The closure takes over the reference, so an owned instance stays alive while a script is
    // still inside one of its methods.
    WorldService::ReleaseLater([owned = std::move(native->owned)]() mutable { owned = nullptr; });
}

// Worlds.

World::World(std::string id, std::unique_ptr<Engine> engine) : _id(std::move(id)), _engine(std::move(engine)) {}
World::~World() = default;

World* World::GetCurrent() {
    return running().worlds.empty() ? nullptr : running().worlds.back();
}

bool World::IsRunning() {
    return !running().worlds.empty();
}

Script World::Compile(std::string_view text, std::string_view name, Exception* exception) {
    static const std::vector<std::string> kTwinParameters{"cmd", "func", "param1", "param2"};
    Script script;
    script._name = name;
    // The function is dropped on return; the Script keeps just the name and whether the text
    // compiled. As a function body, the text may use `return` at its top level.
    const std::shared_ptr<Value::Data> compiled = _engine->NewFunction(text, kTwinParameters, name, exception);
    script._valid = compiled && compiled->Is(Kind::Function);
    return script;
}

Value World::Evaluate(std::string_view text, Exception* exception) {
    Value out;
    {
        const RunningCall call(*this);
        // As in Function::Call, the text may release this world, so no member may be touched after
        // the block.
        out = Value(_engine->Evaluate(text, exception));
    }
    return out;
}

Object World::GetGlobalObject() {
    return As<Object>(_engine->GlobalObject());
}

WorldService& WorldService::Get() {
    static WorldService service;
    return service;
}

World* WorldService::NewWorld(std::string_view id) {
    const EngineFactory factory = LoadEngine();
    if (!factory) return nullptr;
    // The world exists before its engine, which keeps a reference to it.
    auto* world = new World(std::string(id), nullptr);
    world->_engine.reset(factory(*world));
    // Release accepts just the worlds in this list, which is what lets it ignore unknown or
    // already released pointers.
    _worlds.push_back(world);
    return world;
}

World* WorldService::GetSharedWorld() {
    // Made on first request. After a failure `_shared` stays null and the next request asks again.
    if (!_shared) _shared = NewWorld("ZYRHumanSharedWorld");
    return _shared;
}

void WorldService::Release(World* world) {
    if (!world || world == _shared) return;
    const auto found = std::find(_worlds.begin(), _worlds.end(), world);
    if (found == _worlds.end()) return;
    // Taken off the list before the deletion, which may have to wait. A second Release during the
    // same script then finds nothing and cannot delete the world twice, and GetWorldCount drops at
    // once.
    _worlds.erase(found);
    ReleaseLater([world] { delete world; });
}

// Parked work runs in the order it was added. With two nested calls running, it waits for both to
// return.
void WorldService::ReleaseLater(std::function<void()> release) {
    if (World::IsRunning()) {
        running().parked.push_back(std::move(release));
    } else {
        release();
    }
}

std::string ExceptionToString(const Exception& exception) {
    return exception.raised ? exception.text : std::string();
}

}  // namespace ES
