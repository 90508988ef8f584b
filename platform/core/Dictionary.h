// The class dictionary: all that a host knows of a library. Each class enters its own rows, beside its definition,
// with one of the ZYR_REGISTER macros; they run when the library is loaded.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"

class ZYRDictionary {
public:
    /// Returns a new object with its one reference.
    using Creator = ZYRBaseUnknown* (*)();

    struct Implementation {
        const ZYRMetaClass* metaClass;
        Creator create;
    };

    /// A later creator under the same name replaces the earlier one.
    static bool AddCreator(std::string_view name, Creator create);
    /// Objects of each of the late types, and of the types that inherit them, get the interface from this class.
    static bool AddExtension(Implementation extension, const ZYRMetaClass& interface,
                             std::initializer_list<std::string_view> lateTypes);
    /// Lets ClassesImplementing find a component that implements the interface itself.
    static bool AddImplementation(const ZYRMetaClass& component, const ZYRMetaClass& interface);

    /// Promises the rows of a module that is loaded on first use, so that the code it holds costs nothing until then:
    /// the classes that it makes by name, and the interfaces that its components implement. The first query that
    /// needs one of them loads the module, from the folder of the library that holds `anchor` and nowhere else, and
    /// looks again. A module that cannot be loaded is reported once, and its promises are dropped. Extensions and
    /// interface identifiers cannot be promised: a library that gives them is loaded with the one that needs them.
    /// The rows of a promised class that come before the module is loaded through its promise (a program that links
    /// it loads it at start) wait for that load, and are dropped with the promise if it fails.
    static bool AddModule(std::string_view fileName, const void* anchor,
                          std::initializer_list<std::string_view> classes,
                          std::initializer_list<std::string_view> interfaces);

    /// Declares an interface under its identifier ("{612E8AFC-963F-43F2-B0DB-4009E5AB3E01}"), for hosts that know
    /// interfaces by identifier only. A later interface under the same identifier replaces the earlier one.
    static bool AddInterfaceIdentifier(std::string_view identifier, const ZYRMetaClass& interface);

    /// Loads the module that promises the name, if it must.
    static Creator FindCreator(std::string_view name);
    /// Whether the name has a creator, or a module not yet loaded promises one; loads nothing.
    static bool HasCreator(std::string_view name);
    /// The interface declared under an identifier, whatever the case of its hexadecimal digits; null when none was.
    static const ZYRMetaClass* FindInterface(std::string_view identifier);
    static const Implementation* FindExtension(const ZYRMetaClass& type, const ZYRMetaClass& interface);
    /// Every name that has a creator or is promised one, sorted; loads nothing.
    static std::vector<std::string> CreatorNames();
    /// The components and late types that were given the interface or one derived from it, in order of registration.
    /// Each name suits ZYRInstantiateComponent. Loads the modules that promise such an interface.
    static std::vector<std::string> ClassesImplementing(const ZYRMetaClass& interface);

    /// The object made by the name's creator; without one, a bare object of that late type, there to be extended.
    /// Commands own themselves, and are made with ZYRCreateCommand instead.
    static Ref<ZYRBaseUnknown> Instantiate(std::string_view name);

    template <class T>
    static ZYRBaseUnknown* New() {
        return new T();
    }
};

/// Creates a component or late type by name and asks it for an interface; null when either is unknown.
template <class I>
Ref<I> ZYRInstantiateComponent(std::string_view name) {
    return Query<I>(ZYRDictionary::Instantiate(name));
}

#define ZYR_JOIN_TOKENS(a, b) a##b
#define ZYR_JOIN(a, b) ZYR_JOIN_TOKENS(a, b)
/// Evaluates the expression when the library is loaded.
#define ZYR_AT_LOAD(...) [[maybe_unused]] static const bool ZYR_JOIN(atLoad, __COUNTER__) = (__VA_ARGS__)

/// Makes a class creatable by its name, through the exported factory fctCreate<Class>. Further arguments go to its
/// constructor: `ZYR_REGISTER(ZYRHumanSymmetryCmd, nullptr, "ZYRHumanSymmetryCmdHdr");`
#define ZYR_REGISTER(Class, ...)                    \
    extern "C" ZYRBaseUnknown* fctCreate##Class() { \
        return new Class(__VA_ARGS__);              \
    }                                               \
    ZYR_AT_LOAD(ZYRDictionary::AddCreator(#Class, &fctCreate##Class))

/// Makes a class creatable under another name: `ZYR_REGISTER_AS("HumanAsserterUI", ZYRHumanAsserterUI);`
#define ZYR_REGISTER_AS(name, Class) ZYR_AT_LOAD(ZYRDictionary::AddCreator(name, &ZYRDictionary::New<Class>))

/// Declares that a component implements an interface itself.
#define ZYR_REGISTER_IMPLEMENTATION(Class, Interface) \
    ZYR_AT_LOAD(ZYRDictionary::AddImplementation(Class::MetaObject(), Interface::MetaObject()))

/// Declares an interface of the library under its identifier: `ZYR_REGISTER_INTERFACE_ID(ZYRIMine, "{...}");`
#define ZYR_REGISTER_INTERFACE_ID(Interface, identifier) \
    ZYR_AT_LOAD(ZYRDictionary::AddInterfaceIdentifier(identifier, Interface::MetaObject()))

/// Gives one or more late types an interface; the extension reaches its object through GetImpl:
/// `ZYR_REGISTER_EXTENSION(ZYREHumanFeatureEdit, ZYRIEdit, "ZYRVendraHumanRoot", "ZYRVendraHumanPosture");`
#define ZYR_REGISTER_EXTENSION(Class, Interface, ...)                                           \
    ZYR_AT_LOAD(ZYRDictionary::AddExtension({&Class::MetaObject(), &ZYRDictionary::New<Class>}, \
                                            Interface::MetaObject(), {__VA_ARGS__}))
