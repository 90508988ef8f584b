#include "core/Dictionary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <iterator>
#include <map>

#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Modules.h"

namespace {

struct Binding {
    const ZYRMetaClass* type;
    const ZYRMetaClass* interface;
    ZYRDictionary::Implementation extension;  ///< Empty when the type implements the interface itself.
};

/// A module that is loaded on first use, and what it promises to register then.
struct Module {
    std::string fileName;
    const void* anchor = nullptr;  ///< An address in the library that made the promise, whose folder holds the module.
    std::vector<std::string> classes;
    std::vector<std::string> interfaces;
    bool promised = true;  ///< Until it is loaded, or found not to load.
    /// Rows of promised classes that came while the promise stood: the module, or a library under it, was loaded
    /// already, as a program that links it loads it at start. They count once the module is loaded through its
    /// promise, as it would have been, and are dropped if it cannot be.
    std::vector<std::pair<std::string, ZYRDictionary::Creator>> heldCreators;
    std::vector<Binding> heldBindings;
};

struct Rows {
    std::map<std::string, ZYRDictionary::Creator, std::less<>> creators;
    std::deque<Binding> bindings;
    /// By identifier in upper case.
    std::map<std::string, const ZYRMetaClass*, std::less<>> interfaces;
    /// A deque, since a module may promise others as it loads.
    std::deque<Module> modules;
};

Rows& TheRows() {
    static Rows& rows = *new Rows;  // Never destroyed, like the meta classes.
    return rows;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

/// An object with nothing but a type.
class LateTypeObject : public virtual ZYRBaseUnknown {
public:
    explicit LateTypeObject(const ZYRMetaClass& type) : _type(type) {}
    const ZYRMetaClass& GetMetaObject() const override { return _type; }

private:
    const ZYRMetaClass& _type;
};

/// The module that still promises a creator of that name; null when none does.
Module* PromiseOf(std::string_view name) {
    for (Module& module : TheRows().modules) {
        if (module.promised && std::ranges::find(module.classes, name) != module.classes.end()) return &module;
    }
    return nullptr;
}

/// Keeps the rows of the classes that the module promises, given before the promise, until it is loaded.
void HoldEarlierRows(Module& module) {
    Rows& rows = TheRows();
    for (const std::string& name : module.classes) {
        if (const auto found = rows.creators.find(name); found != rows.creators.end()) {
            module.heldCreators.emplace_back(found->first, found->second);
            rows.creators.erase(found);
        }
    }
    const auto promised = [&](const Binding& binding) {
        return !binding.extension.create && std::ranges::count(module.classes, binding.type->GetName()) > 0;
    };
    std::ranges::copy_if(rows.bindings, std::back_inserter(module.heldBindings), promised);
    std::erase_if(rows.bindings, promised);
}

/// Lets the rows that the module gave before it was loaded count; they are moved from.
void ReleaseHeldRows(Module& module) {
    Rows& rows = TheRows();
    // A row given while it loaded is the later one.
    for (auto& [name, create] : module.heldCreators) rows.creators.try_emplace(std::move(name), create);
    rows.bindings.insert(rows.bindings.end(), module.heldBindings.begin(), module.heldBindings.end());
}

/// An installation fault: told on the standard error stream, and as a development assertion.
void ReportModuleFault(const Module& module, const std::string& message) {
    if (!HumanDevelopmentStage()) std::fprintf(stderr, "%s\n", message.c_str());
    ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::Message, module.fileName.c_str(), message.c_str(),
                          __FILE__, __LINE__);
}

/// Opens the module from the folder of the library that promised it; false, reported, when it cannot.
bool Open(const Module& module) {
    std::string failure;
    if (OpenModuleBeside(module.anchor, module.fileName, failure)) return true;
    ReportModuleFault(module, "The module " + module.fileName + " cannot be loaded: " + failure);
    return false;
}

/// Loads the module; false, reported, when it cannot. Its promises end either way: while it loads, its own rows
/// arrive; if it cannot load, it is not tried again.
bool Load(Module& module) {
    module.promised = false;
    const bool loaded = Open(module);
    if (loaded) ReleaseHeldRows(module);
    module.heldCreators.clear();
    module.heldBindings.clear();
    return loaded;
}

}  // namespace

bool ZYRDictionary::AddModule(std::string_view fileName, const void* anchor,
                              std::initializer_list<std::string_view> classes,
                              std::initializer_list<std::string_view> interfaces) {
    Module& module = TheRows().modules.emplace_back();
    module.fileName = fileName;
    module.anchor = anchor;
    module.classes.assign(classes.begin(), classes.end());
    module.interfaces.assign(interfaces.begin(), interfaces.end());
    HoldEarlierRows(module);
    return true;
}

bool ZYRDictionary::AddCreator(std::string_view name, Creator create) {
    if (Module* module = PromiseOf(name)) {
        module->heldCreators.emplace_back(name, create);
        return true;
    }
    return TheRows().creators.insert_or_assign(std::string(name), create).second;
}

bool ZYRDictionary::AddExtension(Implementation extension, const ZYRMetaClass& interface,
                                 std::initializer_list<std::string_view> lateTypes) {
    for (const std::string_view type : lateTypes) {
        TheRows().bindings.push_back({&ZYRMetaClass::Declare(type), &interface, extension});
    }
    return true;
}

bool ZYRDictionary::AddImplementation(const ZYRMetaClass& component, const ZYRMetaClass& interface) {
    if (Module* module = PromiseOf(component.GetName()))
        module->heldBindings.push_back({&component, &interface, {}});
    else
        TheRows().bindings.push_back({&component, &interface, {}});
    return true;
}

bool ZYRDictionary::AddInterfaceIdentifier(std::string_view identifier, const ZYRMetaClass& interface) {
    return TheRows().interfaces.insert_or_assign(UpperCase(identifier), &interface).second;
}

const ZYRMetaClass* ZYRDictionary::FindInterface(std::string_view identifier) {
    const auto found = TheRows().interfaces.find(UpperCase(identifier));
    return found == TheRows().interfaces.end() ? nullptr : found->second;
}

ZYRDictionary::Creator ZYRDictionary::FindCreator(std::string_view name) {
    if (const auto found = TheRows().creators.find(name); found != TheRows().creators.end()) return found->second;
    Module* module = PromiseOf(name);
    if (!module || !Load(*module)) return nullptr;
    const auto found = TheRows().creators.find(name);
    if (found != TheRows().creators.end()) return found->second;
    ReportModuleFault(*module, "The module " + module->fileName + " does not register " + std::string(name));
    return nullptr;
}

bool ZYRDictionary::HasCreator(std::string_view name) {
    return TheRows().creators.contains(name) || PromiseOf(name);
}

const ZYRDictionary::Implementation* ZYRDictionary::FindExtension(const ZYRMetaClass& type,
                                                                  const ZYRMetaClass& interface) {
    for (const Binding& binding : TheRows().bindings) {
        if (binding.type == &type && binding.extension.create && binding.interface->IsAKindOf(interface)) {
            return &binding.extension;
        }
    }
    return type.GetBase() ? FindExtension(*type.GetBase(), interface) : nullptr;
}

std::vector<std::string> ZYRDictionary::CreatorNames() {
    std::vector<std::string> names;
    for (const auto& [name, creator] : TheRows().creators) names.push_back(name);
    for (const Module& module : TheRows().modules) {
        if (module.promised) names.insert(names.end(), module.classes.begin(), module.classes.end());
    }
    std::ranges::sort(names);
    const auto [first, last] = std::ranges::unique(names);
    names.erase(first, last);
    return names;
}

std::vector<std::string> ZYRDictionary::ClassesImplementing(const ZYRMetaClass& interface) {
    // By index: a module that loads may promise others.
    for (std::size_t index = 0; index < TheRows().modules.size(); ++index) {
        Module& module = TheRows().modules[index];
        if (module.promised && std::ranges::any_of(module.interfaces, [&](const std::string& name) {
                return ZYRMetaClass::Declare(name).IsAKindOf(interface);
            }))
            Load(module);
    }
    std::vector<std::string> names;
    for (const Binding& binding : TheRows().bindings) {
        const char* name = binding.type->GetName();
        if (binding.interface->IsAKindOf(interface) && std::ranges::count(names, name) == 0) names.emplace_back(name);
    }
    return names;
}

Ref<ZYRBaseUnknown> ZYRDictionary::Instantiate(std::string_view name) {
    if (const Creator create = FindCreator(name)) return Ref<ZYRBaseUnknown>::Adopt(create());
    for (const Binding& binding : TheRows().bindings) {
        if (binding.type->GetName() == name) return MakeRef<LateTypeObject>(*binding.type);
    }
    return nullptr;
}
