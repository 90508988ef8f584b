#include "script/Script.h"

#include <QJSEngine>
#include <QObject>
#include <unordered_set>

#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Strings.h"
#include "core/Text.h"

namespace ES {
namespace {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The worlds whose scripts run, innermost last, and what waits for the outermost call to return.
struct Running {
    std::vector<World*> worlds;
    std::vector<std::function<void()>> parked;
};

Running& running() {
    static Running state;
    return state;
}

/// Keeps a world on the running stack for one call into it.
class RunningCall {
public:
    explicit RunningCall(World& world) { running().worlds.push_back(&world); }
    ~RunningCall() {
        Running& state = running();
        state.worlds.pop_back();
        while (state.worlds.empty() && !state.parked.empty()) {
            std::vector<std::function<void()>> parked = std::move(state.parked);
            for (auto& release : parked) release();
        }
    }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;
};

std::string ErrorText(const QJSValue& error) {
    std::string text = error.toString().toStdString();
    const QString file = error.property("fileName").toString();
    const QJSValue line = error.property("lineNumber");
    if (line.isNumber()) {
        text += " (" + (file.isEmpty() || file == "undefined" ? std::string("line ") : file.toStdString() + ":") +
                std::to_string(line.toInt()) + ")";
    }
    return text;
}

void Raise(Exception* exception, const QJSValue& error) {
    const std::string text = ErrorText(error);
    if (exception) *exception = {true, text};
    ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::Message, "script", text.c_str(), __FILE__, __LINE__);
}

/// A module name is a relative path of plain names: nothing leads out of the installation folders.
bool IsModuleName(std::string_view name) {
    if (name.empty() || name.starts_with('/')) return false;
    for (std::string_view part : splitAtAnyChar(name, "/\\")) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

}  // namespace

/// What scripts call to reach the program: the methods of native objects and `require`.
class Bridge : public QObject {
    Q_OBJECT
public:
    explicit Bridge(World& world) : _world(world) {}

    Q_INVOKABLE QJSValue call(int object, int method, QJSValue arguments);
    Q_INVOKABLE QJSValue require(QJSValue names, QJSValue callback);

private:
    World& _world;
};

struct Value::Data {
    Data(World* world, QJSValue value);
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    World* world;
    QJSValue value;
};

struct World::Engine {
    struct Native {
        QJSValue object;
        std::string className;
        WeakRef<ZYRBaseUnknown> instance;
        Ref<ZYRBaseUnknown> owned;
        std::vector<const ClassTable::Invoker*> methods;
        bool released = false;
    };
    struct Class {
        QJSValue prototype;
        std::vector<const ClassTable::Invoker*> methods;
    };

    explicit Engine(World& world) : bridge(world) {
        bridgeValue = js.newQObject(&bridge);
        QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
        js.globalObject().setProperty("__es", bridgeValue);
        js.installExtensions(QJSEngine::ConsoleExtension);
        js.globalObject().setProperty(
            "require", js.evaluate("(function (names, callback) { return __es.require(names, callback); })"));
        makeObject = js.evaluate(
            "(function (prototype, id) { const object = Object.create(prototype);"
            " Object.defineProperty(object, '__esid', {value: id}); return object; })");
        makeClass = js.evaluate(
            "(function (names) { const prototype = {};"
            " names.forEach(function (name, index) { prototype[name] = function (...args) {"
            " return __es.call(this.__esid, index, args); }; }); return prototype; })");
    }
    ~Engine() {
        // Every handle lets go of its value while the engine still exists.
        for (Value::Data* handle : handles) {
            handle->value = QJSValue();
            handle->world = nullptr;
        }
        natives.clear();
        classes.clear();
        modules.clear();
        makeObject = makeClass = bridgeValue = QJSValue();
        js.globalObject().deleteProperty("__es");
    }

    Class* FindClass(const std::string& className);
    Native* FindNative(const QJSValue& object);

    QJSEngine js;
    Bridge bridge;
    QJSValue bridgeValue;
    QJSValue makeObject;
    QJSValue makeClass;
    std::unordered_set<Value::Data*> handles;
    /// The exports that require gave, by module name: a module is found and evaluated once a world.
    std::map<std::string, QJSValue, std::less<>> modules;
    std::vector<Native> natives;
    std::map<std::string, Class, std::less<>> classes;
};

Value::Data::Data(World* world, QJSValue value) : world(world), value(std::move(value)) {
    if (world) world->GetEngine().handles.insert(this);
}

Value::Data::~Data() {
    if (world) world->GetEngine().handles.erase(this);
}

namespace {

Value Wrap(World& world, QJSValue value) {
    return Value(std::make_shared<Value::Data>(&world, std::move(value)));
}

const QJSValue& Unwrap(const Value& value) {
    static const QJSValue undefined;
    return value.GetData() ? value.GetData()->value : undefined;
}

template <class T>
T As(const Value& value, bool matches) {
    T cast;
    if (matches) static_cast<Value&>(cast) = value;
    return cast;
}

std::map<std::string, ClassTable, std::less<>>& classTables() {
    static std::map<std::string, ClassTable, std::less<>> tables;
    return tables;
}

}  // namespace

// Values.

Value::Value() = default;
Value::~Value() = default;
Value::Value(const Value&) = default;
Value& Value::operator=(const Value&) = default;
Value::Value(std::shared_ptr<Data> data) : _data(std::move(data)) {}

Value Value::NewUndefinedPtr(World& world) {
    return Wrap(world, QJSValue());
}

bool Value::IsValued() const {
    return !Unwrap(*this).isUndefined();
}
bool Value::IsNull() const {
    return Unwrap(*this).isNull();
}
bool Value::IsString() const {
    return Unwrap(*this).isString();
}
bool Value::IsNumber() const {
    return Unwrap(*this).isNumber();
}
bool Value::IsBoolean() const {
    return Unwrap(*this).isBool();
}
bool Value::IsArray() const {
    return Unwrap(*this).isArray();
}
bool Value::IsObject() const {
    return Unwrap(*this).isObject();
}
bool Value::IsFunction() const {
    return Unwrap(*this).isCallable();
}
bool Value::IsError() const {
    return Unwrap(*this).isError();
}
int Value::ToInt32() const {
    return Unwrap(*this).toInt();
}
double Value::ToNumber() const {
    return Unwrap(*this).toNumber();
}
bool Value::ToBoolean() const {
    return Unwrap(*this).toBool();
}
std::string Value::ToString() const {
    return IsValued() ? Unwrap(*this).toString().toStdString() : std::string();
}
World* Value::GetWorld() const {
    return _data ? _data->world : nullptr;
}
bool Value::StrictlyEquals(const Value& other) const {
    return Unwrap(*this).strictlyEquals(Unwrap(other));
}

String String::New(World& world, std::string_view text) {
    return As<String>(Wrap(world, QJSValue(ToQt(text))), true);
}
String String::Cast(const Value& value) {
    return As<String>(value, value.IsString());
}

Value Integer::New(World& world, int value) {
    return Wrap(world, QJSValue(value));
}
Value Number::New(World& world, double value) {
    return Wrap(world, QJSValue(value));
}
Value Boolean::New(World& world, bool value) {
    return Wrap(world, QJSValue(value));
}

Object Object::New(World& world) {
    return As<Object>(Wrap(world, world.GetEngine().js.newObject()), true);
}
Object Object::Cast(const Value& value) {
    return As<Object>(value, value.IsObject());
}
Value Object::Get(std::string_view name) const {
    return GetWorld() ? Wrap(*GetWorld(), Unwrap(*this).property(ToQt(name))) : Value();
}
Value Object::Get(int index) const {
    return GetWorld() && index >= 0 ? Wrap(*GetWorld(), Unwrap(*this).property(static_cast<quint32>(index))) : Value();
}
bool Object::HasOwnProperty(std::string_view name) const {
    return Unwrap(*this).hasOwnProperty(ToQt(name));
}
void Object::Set(std::string_view name, const Value& value, int /*attribute*/) {
    if (IsObject()) _data->value.setProperty(ToQt(name), Unwrap(value));
}
void Object::Set(int index, const Value& value) {
    if (IsObject() && index >= 0) _data->value.setProperty(static_cast<quint32>(index), Unwrap(value));
}

Array Array::New(World& world) {
    return As<Array>(Wrap(world, world.GetEngine().js.newArray()), true);
}
Array Array::Cast(const Value& value) {
    return As<Array>(value, value.IsArray());
}
int Array::Length() const {
    return IsArray() ? _data->value.property("length").toInt() : 0;
}

Map Map::New(World& world) {
    QJSEngine& js = world.GetEngine().js;
    return As<Map>(Wrap(world, js.globalObject().property("Map").callAsConstructor()), true);
}
void Map::Set(const Value& key, const Value& value) {
    if (IsObject()) _data->value.property("set").callWithInstance(_data->value, {Unwrap(key), Unwrap(value)});
}
void Map::Set(std::string_view key, const Value& value) {
    if (GetWorld()) Set(String::New(*GetWorld(), key), value);
}

// Functions.

Function Function::New(World& world, std::string_view body, const std::vector<std::string>& parameters,
                       Exception* exception) {
    std::string text = "(function (";
    for (std::size_t i = 0; i < parameters.size(); ++i) text += (i ? ", " : "") + parameters[i];
    text += ") {\n" + std::string(body) + "\n})";
    const QJSValue function = world.GetEngine().js.evaluate(ToQt(text));
    if (function.isError()) {
        Raise(exception, function);
        return {};
    }
    return As<Function>(Wrap(world, function), function.isCallable());
}

Function Function::Cast(const Value& value) {
    return As<Function>(value, value.IsFunction());
}

Value Function::Call(const std::vector<Value>& arguments, Exception* exception) const {
    World* world = GetWorld();
    if (!world || !IsFunction()) return {};
    // Nothing of the engine may be held here once the call returns: a world released meanwhile ends then.
    Value out;
    {
        const RunningCall call(*world);
        QJSValueList list;
        for (const Value& argument : arguments) list.push_back(Unwrap(argument));
        QJSValue result = _data->value.call(list);
        list.clear();
        if (result.isError()) {
            Raise(exception, result);
        } else {
            out = Wrap(*world, std::move(result));
        }
    }
    return out;
}

// Native objects.

World::Engine::Class* World::Engine::FindClass(const std::string& className) {
    if (auto found = classes.find(className); found != classes.end()) return &found->second;
    std::vector<const ClassTable*> chain;
    for (const ClassTable* table = ClassTable::Find(className); table; table = ClassTable::Find(table->base)) {
        chain.push_back(table);
        if (table->base.empty()) break;
    }
    if (chain.empty()) return nullptr;
    Class made;
    QJSValue names = js.newArray();
    for (auto table = chain.rbegin(); table != chain.rend(); ++table) {
        for (const auto& [name, invoker] : (*table)->methods) {
            names.setProperty(static_cast<quint32>(made.methods.size()), ToQt(name));
            made.methods.push_back(&invoker);
        }
    }
    made.prototype = makeClass.call({names});
    return &classes.emplace(className, std::move(made)).first->second;
}

World::Engine::Native* World::Engine::FindNative(const QJSValue& object) {
    if (!object.isObject()) return nullptr;
    const QJSValue id = object.property("__esid");
    if (!id.isNumber()) return nullptr;
    const int index = id.toInt();
    if (index < 0 || index >= static_cast<int>(natives.size())) return nullptr;
    Native& native = natives[static_cast<std::size_t>(index)];
    // Only the object made here answers: a script's own {__esid: n} is no native object.
    return native.object.strictlyEquals(object) ? &native : nullptr;
}

NativeObject NativeObject::New(World& world, std::string_view className, ZYRBaseUnknown* instance, bool owned) {
    World::Engine& engine = world.GetEngine();
    World::Engine::Class* type = engine.FindClass(std::string(className));
    if (!type) {
        ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::Message, "script class",
                              ("No script methods are declared for " + std::string(className)).c_str(), __FILE__,
                              __LINE__);
        return {};
    }
    const int id = static_cast<int>(engine.natives.size());
    QJSValue object = engine.makeObject.call({type->prototype, id});
    engine.natives.push_back(
        {object, std::string(className), instance, owned ? Ref(instance) : nullptr, type->methods});
    return As<NativeObject>(Wrap(world, std::move(object)), true);
}

NativeObject NativeObject::Cast(const Value& value) {
    World* world = value.GetWorld();
    return As<NativeObject>(value, world && world->GetEngine().FindNative(Unwrap(value)));
}

ZYRBaseUnknown* NativeObject::GetInstance() const {
    World* world = GetWorld();
    World::Engine::Native* native = world ? world->GetEngine().FindNative(Unwrap(*this)) : nullptr;
    return native && !native->released ? native->instance.Get() : nullptr;
}

const std::string& NativeObject::GetClassName() const {
    static const std::string none;
    World* world = GetWorld();
    World::Engine::Native* native = world ? world->GetEngine().FindNative(Unwrap(*this)) : nullptr;
    return native ? native->className : none;
}

void NativeObject::Release() {
    World* world = GetWorld();
    World::Engine::Native* native = world ? world->GetEngine().FindNative(Unwrap(*this)) : nullptr;
    if (!native || native->released) return;
    native->released = true;
    WorldService::ReleaseLater([owned = std::move(native->owned)]() mutable { owned = nullptr; });
}

QJSValue Bridge::call(int object, int method, QJSValue arguments) {
    World::Engine& engine = _world.GetEngine();
    if (object < 0 || object >= static_cast<int>(engine.natives.size())) return {};
    // The record may move while the method runs (a native object made meanwhile): copy what the call needs.
    const World::Engine::Native& native = engine.natives[static_cast<std::size_t>(object)];
    Ref<ZYRBaseUnknown> instance = native.released ? nullptr : native.instance.Get();
    if (!instance || method < 0 || method >= static_cast<int>(native.methods.size())) return {};
    const ClassTable::Invoker& invoker = *native.methods[static_cast<std::size_t>(method)];
    std::vector<Value> values;
    const int count = arguments.property("length").toInt();
    for (int i = 0; i < count; ++i) values.push_back(Wrap(_world, arguments.property(static_cast<quint32>(i))));
    const RunningCall call(_world);
    return Unwrap(invoker(*instance, Arguments(_world, std::move(values))));
}

QJSValue Bridge::require(QJSValue names, QJSValue callback) {
    World::Engine& engine = _world.GetEngine();
    QJSEngine& js = engine.js;
    QJSValueList exports;
    const int count = names.isArray() ? names.property("length").toInt() : 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = names.property(static_cast<quint32>(i)).toString().toStdString();
        if (const auto known = engine.modules.find(name); known != engine.modules.end()) {
            exports.push_back(known->second);
            continue;
        }
        const std::optional<std::string> path =
            IsModuleName(name) ? ZYRFindPath(name + ".mjs", ZYRInstallPath) : std::nullopt;
        if (!path) {
            js.throwError(QJSValue::ReferenceError, ToQt("Cannot find the module " + name));
            return {};
        }
        QJSValue module = js.importModule(ToQt(*path));
        if (module.isError()) {
            js.throwError(module);
            return {};
        }
        const QString exported = ToQt(ZYRFilePath(name).basename);
        QJSValue value = module.property(exported);
        if (value.isUndefined()) value = module.property("default");
        if (value.isUndefined()) {
            js.throwError(QJSValue::ReferenceError,
                          ToQt("The module " + name + " exports no " + exported.toStdString()));
            return {};
        }
        engine.modules.emplace(name, value);
        exports.push_back(value);
    }
    if (!callback.isCallable()) return {};
    QJSValue result = callback.call(exports);
    if (result.isError()) js.throwError(result);
    return result;
}

// Worlds.

World::World(std::string id) : _id(std::move(id)), _engine(std::make_unique<Engine>(*this)) {}
World::~World() = default;

World* World::GetCurrent() {
    return running().worlds.empty() ? nullptr : running().worlds.back();
}

bool World::IsRunning() {
    return !running().worlds.empty();
}

Script World::Compile(std::string_view text, std::string_view name, Exception* exception) {
    Script script;
    script._name = name;
    const QJSValue compiled =
        _engine->js.evaluate(ToQt("(function (cmd, func, param1, param2) {" + std::string(text) + "\n})"), ToQt(name));
    if (compiled.isError()) {
        Raise(exception, compiled);
    } else {
        script._valid = compiled.isCallable();
    }
    return script;
}

Value World::Evaluate(std::string_view text, Exception* exception) {
    Value out;
    {
        const RunningCall call(*this);
        QJSValue result = _engine->js.evaluate(ToQt(text));
        if (result.isError()) {
            Raise(exception, result);
        } else {
            out = Wrap(*this, std::move(result));
        }
    }
    return out;
}

Object World::GetGlobalObject() {
    return As<Object>(Wrap(*this, _engine->js.globalObject()), true);
}

WorldService& WorldService::Get() {
    static WorldService service;
    return service;
}

World* WorldService::NewWorld(std::string_view id) {
    auto* world = new World(std::string(id));
    _worlds.push_back(world);
    return world;
}

World* WorldService::GetSharedWorld() {
    if (!_shared) _shared = NewWorld("ZYRHumanSharedWorld");
    return _shared;
}

void WorldService::Release(World* world) {
    if (!world || world == _shared) return;
    const auto found = std::find(_worlds.begin(), _worlds.end(), world);
    if (found == _worlds.end()) return;
    _worlds.erase(found);
    ReleaseLater([world] { delete world; });
}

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

const ClassTable* ClassTable::Find(std::string_view className) {
    const auto found = classTables().find(className);
    return found == classTables().end() ? nullptr : &found->second;
}

void ClassTable::Register(std::string_view className, ClassTable table) {
    classTables().insert_or_assign(std::string(className), std::move(table));
}

namespace detail {

Value FromResult(World& world, int result) {
    return Integer::New(world, result);
}
Value FromResult(World& world, double result) {
    return Number::New(world, result);
}
Value FromResult(World& world, const std::string& result) {
    return String::New(world, result);
}

}  // namespace detail
}  // namespace ES

#include "Script.moc"
