#include "core/Dictionary.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

namespace {

struct Binding {
    const ZYRMetaClass* type;
    const ZYRMetaClass* interface;
    ZYRDictionary::Implementation extension;  ///< Empty when the type implements the interface itself.
};

struct Rows {
    std::map<std::string, ZYRDictionary::Creator, std::less<>> creators;
    std::deque<Binding> bindings;
    /// By identifier in upper case.
    std::map<std::string, const ZYRMetaClass*, std::less<>> interfaces;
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

}  // namespace

bool ZYRDictionary::AddCreator(std::string_view name, Creator create) {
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
    const auto found = TheRows().creators.find(name);
    return found == TheRows().creators.end() ? nullptr : found->second;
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
    return names;
}

std::vector<std::string> ZYRDictionary::ClassesImplementing(const ZYRMetaClass& interface) {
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
