// The engine module: one QJSEngine a world. The script layer loads it on first use and reaches it only through
// kEngineFactory.
#include <QJSEngine>
#include <QObject>
#include <map>
#include <unordered_set>

#include "core/Files.h"
#include "core/Text.h"
#include "script/MethodTable.h"
#include "script/private/ScriptEngine.h"

namespace ES {
namespace {

// The length is passed along because a string_view need not end in a zero byte; UTF-8 is assumed.
QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ErrorText(const QJSValue& error) {
    std::string text = error.toString().toStdString();
    const QString file = error.property("fileName").toString();
    const QJSValue line = error.property("lineNumber");
    if (line.isNumber()) {
        // A missing fileName reads as undefined, and its toString gives the word "undefined", so
        // that word counts as no file.
        text += " (" + (file.isEmpty() || file == "undefined" ? std::string("line ") : file.toStdString() + ":") +
                std::to_string(line.toInt()) + ")";
    }
    return text;
}

/// A module name is a relative path of plain names: nothing leads out of the installation folders.
bool IsModuleName(std::string_view name) {
    // An empty name or one from the root is refused at once. The loop then checks the parts
    // between either kind of slash: "tools/Measure" passes, "tools/../x" fails at its second part.
    if (name.empty() || name.starts_with('/')) return false;
    for (std::string_view part : splitAtAnyChar(name, "/\\")) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

class QtEngine;

/// What scripts call to reach the program: the methods of native objects and `require`.
class Bridge : public QObject {
    Q_OBJECT
public:
    // The bridge is a member of the engine it refers to, so the reference holds for the bridge's
    // whole life.
    explicit Bridge(QtEngine& engine) : _engine(engine) {}

    // Reached from the prototype functions that _makeClass builds. They pack their arguments into
    // one array, so this single signature serves calls of any length.
    Q_INVOKABLE QJSValue call(int object, int method, QJSValue arguments);
    Q_INVOKABLE QJSValue require(QJSValue names, QJSValue callback);

private:
    QtEngine& _engine;
};

class QtData;

// Values leave as QtData handles made by Wrap and come back through Unwrap. Native objects are
// known to scripts by a number, their index in _natives, which travels through the bridge to
// CallNative.
class QtEngine final : public World::Engine {
public:
    explicit QtEngine(World& world);
    ~QtEngine() override;

    World& GetWorld() { return _world; }
    QJSEngine& Js() { return _js; }

    std::shared_ptr<Value::Data> Wrap(QJSValue value);
    static const QJSValue& Unwrap(const Value::Data* data);
    // Called from the handle's destructor, so that the engine's own destructor never visits a dead
    // handle.
    void Forget(QtData* data) { _handles.erase(data); }

    std::shared_ptr<Value::Data> NewUndefined() override { return Wrap(QJSValue()); }
    std::shared_ptr<Value::Data> NewString(std::string_view text) override { return Wrap(QJSValue(ToQt(text))); }
    std::shared_ptr<Value::Data> NewInteger(int value) override { return Wrap(QJSValue(value)); }
    std::shared_ptr<Value::Data> NewNumber(double value) override { return Wrap(QJSValue(value)); }
    std::shared_ptr<Value::Data> NewBoolean(bool value) override { return Wrap(QJSValue(value)); }
    std::shared_ptr<Value::Data> NewObject() override { return Wrap(_js.newObject()); }
    std::shared_ptr<Value::Data> NewArray() override { return Wrap(_js.newArray()); }
    std::shared_ptr<Value::Data> NewMap() override {
        // QJSEngine has no call of its own that makes a Map, so the global constructor is run as a
        // script would run it.
        return Wrap(_js.globalObject().property("Map").callAsConstructor());
    }
    std::shared_ptr<Value::Data> GlobalObject() override { return Wrap(_js.globalObject()); }

    std::shared_ptr<Value::Data> NewFunction(std::string_view body, const std::vector<std::string>& parameters,
                                             std::string_view name, Exception* exception) override;
    std::shared_ptr<Value::Data> Evaluate(std::string_view text, Exception* exception) override;
    std::shared_ptr<Value::Data> NewNative(std::string_view className, ZYRBaseUnknown* instance, bool owned) override;
    NativeRecord* FindNative(const Value::Data* value) override;

    QJSValue CallNative(int object, int method, const QJSValue& arguments);
    QJSValue Require(const QJSValue& names, const QJSValue& callback);

private:
    // Entries are added and never taken out before the engine ends, so an id given to a script
    // keeps meaning the same entry. The kept object is what FindNativeObject compares against.
    struct Native {
        QJSValue object;
        NativeRecord record;
        std::vector<const ClassTable::Invoker*> methods;
    };
    // Built once for a class and shared by its objects. The index that a prototype function passes
    // to the bridge is a position in methods, so the two must be filled in the same order.
    struct Class {
        QJSValue prototype;
        std::vector<const ClassTable::Invoker*> methods;
    };

    Class* FindClass(const std::string& className);
    Native* FindNativeObject(const QJSValue& object);

    World& _world;
    // Declared before the members that hold QJSValues, so it is destroyed after them.
    QJSEngine _js;
    Bridge _bridge;
    QJSValue _bridgeValue;
    QJSValue _makeObject;
    QJSValue _makeClass;
    QJSValue _functionConstructor;
    // Plain pointers that keep no handle alive: Wrap adds them, Forget removes them.
    std::unordered_set<QtData*> _handles;
    /// The exports that require gave, by module name: a module is found and evaluated once a world.
    std::map<std::string, QJSValue, std::less<>> _modules;
    // Growing the vector can move its entries, so a pointer or reference into it holds only until
    // the next NewNative.
    std::vector<Native> _natives;
    // Map nodes stay where they are when others are added, which lets FindClass hand out pointers
    // into it.
    std::map<std::string, Class, std::less<>> _classes;
};

// A handle has two states. While attached it works on the engine's value; after Detach the value
// is undefined, engine is null, and Get and Call answer null.
class QtData final : public Value::Data {
public:
    QtData(QtEngine& engine, QJSValue value) : Data(&engine.GetWorld()), engine(&engine), value(std::move(value)) {}
    ~QtData() override {
        // A handle may outlive its engine; Detach has then cleared the pointer, and nothing is
        // left to tell.
        if (engine) engine->Forget(this);
    }

    /// The engine is ending: let go of its value.
    void Detach() {
        value = QJSValue();
        engine = nullptr;
        world = nullptr;
    }

    // The kinds overlap: an array, a function or an error is an Object as well, so a caller that
    // sorts values should ask for the narrower kinds first.
    bool Is(Kind kind) const override {
        switch (kind) {
            case Kind::Undefined:
                return value.isUndefined();
            case Kind::Null:
                return value.isNull();
            case Kind::String:
                return value.isString();
            case Kind::Number:
                return value.isNumber();
            case Kind::Boolean:
                return value.isBool();
            case Kind::Array:
                return value.isArray();
            case Kind::Object:
                return value.isObject();
            case Kind::Function:
                return value.isCallable();
            case Kind::Error:
                return value.isError();
        }
        return false;
    }
    int ToInt32() const override { return value.toInt(); }
    double ToNumber() const override { return value.toNumber(); }
    bool ToBoolean() const override { return value.toBool(); }
    std::string ToString() const override { return value.toString().toStdString(); }
    bool StrictlyEquals(const Data* other) const override { return value.strictlyEquals(QtEngine::Unwrap(other)); }

    std::shared_ptr<Data> Get(std::string_view name) const override {
        return engine ? engine->Wrap(value.property(ToQt(name))) : nullptr;
    }
    std::shared_ptr<Data> Get(int index) const override {
        // A negative index must stop here, since the cast would turn -1 into 4294967295.
        return engine && index >= 0 ? engine->Wrap(value.property(static_cast<quint32>(index))) : nullptr;
    }
    bool HasOwnProperty(std::string_view name) const override { return value.hasOwnProperty(ToQt(name)); }
    void Set(std::string_view name, const Data* data) override {
        value.setProperty(ToQt(name), QtEngine::Unwrap(data));
    }
    void Set(int index, const Data* data) override {
        if (index >= 0) value.setProperty(static_cast<quint32>(index), QtEngine::Unwrap(data));
    }
    void CallMethod(std::string_view name, const std::vector<const Data*>& arguments) override {
        QJSValueList list;
        for (const Data* argument : arguments) list.push_back(QtEngine::Unwrap(argument));
        // The property is looked up anew for this call. If it is not callable, Qt does nothing and
        // returns undefined.
        value.property(ToQt(name)).callWithInstance(value, list);
    }
    std::shared_ptr<Data> Call(const std::vector<const Data*>& arguments, Exception* exception) override {
        if (!engine) return nullptr;
        QJSValueList list;
        for (const Data* argument : arguments) list.push_back(QtEngine::Unwrap(argument));
        QJSValue result = value.call(list);
        // Qt hands back a thrown error as the result. A function that merely returns an Error
        // object therefore counts as failed too.
        if (result.isError()) {
            RaiseScriptError(exception, ErrorText(result));
            return nullptr;
        }
        return engine->Wrap(std::move(result));
    }

    // Not owned; null once the engine has ended.
    QtEngine* engine;
    QJSValue value;
};

// Sets up the globals and helper functions before any script of the world runs. The snippets look
// up __es when they are called, not when they are evaluated, so the global has to stay for as long
// as scripts run.
QtEngine::QtEngine(World& world) : _world(world), _bridge(*this) {
    _bridgeValue = _js.newQObject(&_bridge);
    // newQObject gives a wrapped object to the script side, whose garbage collector could then
    // delete the bridge. It is a member of this class and must never be deleted that way.
    QJSEngine::setObjectOwnership(&_bridge, QJSEngine::CppOwnership);
    _js.globalObject().setProperty("__es", _bridgeValue);
    _js.installExtensions(QJSEngine::ConsoleExtension);
    _js.globalObject().setProperty(
        "require", _js.evaluate("(function (names, callback) { return __es.require(names, callback); })"));
    // defineProperty with just a value makes __esid read-only and hidden from enumeration, so a
    // script cannot point an object at another record by assigning to it.
    _makeObject = _js.evaluate(
        "(function (prototype, id) { const object = Object.create(prototype);"
        " Object.defineProperty(object, '__esid', {value: id}); return object; })");
    // Each function remembers its index in names. For names ["Open", "Close"] and an object with
    // id 3, object.Close(7) becomes __es.call(3, 1, [7]).
    _makeClass = _js.evaluate(
        "(function (names) { const prototype = {};"
        " names.forEach(function (name, index) { prototype[name] = function (...args) {"
        " return __es.call(this.__esid, index, args); }; }); return prototype; })");
    // Kept before any script can replace the global.
    _functionConstructor = _js.globalObject().property("Function");
}

QtEngine::~QtEngine() {
    // Every handle lets go of its value while the engine still exists.
    for (QtData* handle : _handles) handle->Detach();
    // Detach leaves the set alone, so the loop above could walk it; it is emptied here. The
    // members below then drop their script values while _js is still there to take them back.
    _handles.clear();
    _natives.clear();
    _classes.clear();
    _modules.clear();
    _makeObject = _makeClass = _bridgeValue = _functionConstructor = QJSValue();
    _js.globalObject().deleteProperty("__es");
}

// Every handle has to be made here: one missing from _handles would not be detached when the
// engine ends.
std::shared_ptr<Value::Data> QtEngine::Wrap(QJSValue value) {
    auto data = std::make_shared<QtData>(*this, std::move(value));
    _handles.insert(data.get());
    return data;
}

// Null stands for undefined, as the interface promises. The cast relies on the handle being a
// QtData. The reference points into the handle, so it must be copied if it is to outlive it.
const QJSValue& QtEngine::Unwrap(const Value::Data* data) {
    static const QJSValue undefined;
    return data ? static_cast<const QtData*>(data)->value : undefined;
}

std::shared_ptr<Value::Data> QtEngine::NewFunction(std::string_view body, const std::vector<std::string>& parameters,
                                                   std::string_view name, Exception* exception) {
    // The function constructor parses the body as one function body, so that a text closing it early is refused
    // before any of it runs, where an evaluated wrapper would have run whatever followed the early close.
    QJSValueList arguments;
    // The Function constructor takes parameter names first and the body last: {"a", "b"} with
    // "return a + b" makes function (a, b) { return a + b }.
    for (const std::string& parameter : parameters) arguments.push_back(ToQt(parameter));
    arguments.push_back(ToQt(body));
    const QJSValue function = _functionConstructor.callAsConstructor(arguments);
    if (function.isError() || !function.isCallable()) {
        std::string text = function.isError() ? ErrorText(function) : std::string("Not a function");
        if (!name.empty()) text += " in " + std::string(name);
        RaiseScriptError(exception, text);
        return nullptr;
    }
    return Wrap(function);
}

// A text whose final value is an Error object is reported as failed, just like one that throws.
std::shared_ptr<Value::Data> QtEngine::Evaluate(std::string_view text, Exception* exception) {
    QJSValue result = _js.evaluate(ToQt(text));
    if (result.isError()) {
        RaiseScriptError(exception, ErrorText(result));
        return nullptr;
    }
    return Wrap(std::move(result));
}

// Collects the methods of the class and its bases into one flat list and makes a prototype from
// it. The result is kept, so the chain is walked once for a class that is found.
QtEngine::Class* QtEngine::FindClass(const std::string& className) {
    if (auto found = _classes.find(className); found != _classes.end()) return &found->second;
    std::vector<const ClassTable*> chain;
    for (const ClassTable* table = ClassTable::Find(className); table; table = ClassTable::Find(table->base)) {
        chain.push_back(table);
        // An empty base name ends the chain; so does a base that has no table, and the tables
        // found until then are used.
        if (table->base.empty()) break;
    }
    // Nothing is stored for an unknown class, so a later call looks it up again.
    if (chain.empty()) return nullptr;
    Class made;
    QJSValue names = _js.newArray();
    // Bases come first so that a derived method wins. With A in the base and A and B in the
    // derived class, names is [A, A, B]: prototype.A is set with index 0, then again with index 1.
    for (auto table = chain.rbegin(); table != chain.rend(); ++table) {
        for (const auto& [name, invoker] : (*table)->methods) {
            names.setProperty(static_cast<quint32>(made.methods.size()), ToQt(name));
            // Points into the class table itself, which must therefore stay in place as long as
            // the engine lives.
            made.methods.push_back(&invoker);
        }
    }
    made.prototype = _makeClass.call({names});
    return &_classes.emplace(className, std::move(made)).first->second;
}

QtEngine::Native* QtEngine::FindNativeObject(const QJSValue& object) {
    if (!object.isObject()) return nullptr;
    // The lookup follows the prototype chain, so Object.create(nativeObject) shows an id here as
    // well; the comparison at the end turns it away.
    const QJSValue id = object.property("__esid");
    if (!id.isNumber()) return nullptr;
    const int index = id.toInt();
    if (index < 0 || index >= static_cast<int>(_natives.size())) return nullptr;
    Native& native = _natives[static_cast<std::size_t>(index)];
    // Only the object made here answers: a script's own {__esid: n} is no native object.
    return native.object.strictlyEquals(object) ? &native : nullptr;
}

// Makes a new script object on every call, even for an instance that already has one. Unless owned
// is set, the record holds the instance weakly and does not keep it alive.
std::shared_ptr<Value::Data> QtEngine::NewNative(std::string_view className, ZYRBaseUnknown* instance, bool owned) {
    Class* type = FindClass(std::string(className));
    if (!type) return nullptr;
    // The id is the position the record is about to take, so nothing may be added to _natives
    // between here and the push_back.
    const int id = static_cast<int>(_natives.size());
    QJSValue object = _makeObject.call({type->prototype, id});
    _natives.push_back({object, {std::string(className), instance, owned ? Ref(instance) : nullptr}, type->methods});
    return Wrap(std::move(object));
}

// The pointer leads into _natives; use it before another native object is made.
NativeRecord* QtEngine::FindNative(const Value::Data* value) {
    Native* native = value ? FindNativeObject(Unwrap(value)) : nullptr;
    return native ? &native->record : nullptr;
}

// Runs one method of a native object for a script. A bad id, a bad method index, or an instance
// that is gone or released gives undefined rather than an error.
QJSValue QtEngine::CallNative(int object, int method, const QJSValue& arguments) {
    if (object < 0 || object >= static_cast<int>(_natives.size())) return {};
    // The record may move while the method runs (a native object made meanwhile): copy what the call needs.
    const Native& native = _natives[static_cast<std::size_t>(object)];
    // This strong reference keeps the instance alive to the end of the call, even if the method
    // drops the last other one.
    Ref<ZYRBaseUnknown> instance = native.record.released ? nullptr : native.record.instance.Get();
    if (!instance || method < 0 || method >= static_cast<int>(native.methods.size())) return {};
    // The reference is to the class table's invoker, not to the record, so it stays good when
    // _natives grows during the call.
    const ClassTable::Invoker& invoker = *native.methods[static_cast<std::size_t>(method)];
    std::vector<Value> values;
    const int count = arguments.property("length").toInt();
    for (int i = 0; i < count; ++i) values.emplace_back(Wrap(arguments.property(static_cast<quint32>(i))));
    // Declared after instance, so the running call ends while the instance is still held.
    const RunningCall call(_world);
    const Value result = invoker(*instance, Arguments(_world, std::move(values)));
    return Unwrap(result.GetData().get());
}

// Gathers one export for each name, in order, and passes them to the callback as its arguments.
// The first failure raises an error in the calling script and the callback does not run. Names
// that are not an array count as an empty list.
QJSValue QtEngine::Require(const QJSValue& names, const QJSValue& callback) {
    QJSValueList exports;
    const int count = names.isArray() ? names.property("length").toInt() : 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = names.property(static_cast<quint32>(i)).toString().toStdString();
        if (const auto known = _modules.find(name); known != _modules.end()) {
            exports.push_back(known->second);
            continue;
        }
        const std::optional<std::string> path =
            IsModuleName(name) ? ZYRFindPath(name + ".mjs", ZYRInstallPath) : std::nullopt;
        if (!path) {
            // throwError only marks the error; the script sees it once this function returns,
            // hence the return right after it.
            _js.throwError(QJSValue::ReferenceError, ToQt("Cannot find the module " + name));
            return {};
        }
        QJSValue module = _js.importModule(ToQt(*path));
        if (module.isError()) {
            _js.throwError(module);
            return {};
        }
        const QString exported = ToQt(ZYRFilePath(name).basename);
        QJSValue value = module.property(exported);
        // The export named like the module is preferred, and the default export is the fallback.
        if (value.isUndefined()) value = module.property("default");
        if (value.isUndefined()) {
            _js.throwError(QJSValue::ReferenceError,
                           ToQt("The module " + name + " exports no " + exported.toStdString()));
            return {};
        }
        // Stored only when everything worked, so a name that failed is tried again by the next
        // require.
        _modules.emplace(name, value);
        exports.push_back(value);
    }
    // Without a callback the modules are still loaded and remembered.
    if (!callback.isCallable()) return {};
    QJSValue result = callback.call(exports);
    // callback.call hands the error back as a value; it is thrown again so that it reaches the
    // script that called require.
    if (result.isError()) _js.throwError(result);
    return result;
}

QJSValue Bridge::call(int object, int method, QJSValue arguments) {
    return _engine.CallNative(object, method, arguments);
}

QJSValue Bridge::require(QJSValue names, QJSValue callback) {
    return _engine.Require(names, callback);
}

}  // namespace
}  // namespace ES

// C linkage keeps the exported name equal to kEngineFactory, by which the script layer looks it
// up. The engine is made with plain new, so the caller has to delete it.
extern "C" __attribute__((visibility("default"))) ES::World::Engine* ZYRScriptNewEngine(ES::World& world) {
    return new ES::QtEngine(world);
}

#include "QtScriptEngine.moc"
