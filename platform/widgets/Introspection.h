// Properties, handlers and events by name: what style files bind to. docs/styles.md shows a whole panel.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dictionary.h"
#include "core/Events.h"
#include "widgets/Values.h"

using ZYRSYPEventHandler = std::function<void(ZYRSYPEventArgs&)>;

/// A handler that calls a member function for as long as the object lives. The function takes the event's arguments,
/// as a reference to their class or to a base of it, or nothing.
template <class Object, class Owner, class Result, class... Args>
ZYRSYPEventHandler MakeWeakHandler(Object* object, Result (Owner::*method)(Args&...)) {
    return [weak = WeakRef<Object>(object), method](ZYRSYPEventArgs& args) {
        [[maybe_unused]] ZYRSYPEventArgs* given = &args;
        if (weak && (... && dynamic_cast<Args*>(given))) (weak.Get()->*method)(dynamic_cast<Args&>(args)...);
    };
}

class ZYRISYPIntrospectable : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRISYPIntrospectable, ZYRBaseUnknown);

    virtual bool HasProperty(std::string_view name) const = 0;
    /// Null for an unknown property.
    virtual ZYRSYPValue GetProperty(std::string_view name) const = 0;
    /// E_FAIL for an unknown or read-only property; E_INVALIDARG, and no change, for a value of another type.
    virtual HRESULT SetProperty(std::string_view name, const ZYRSYPValue& value) = 0;
    virtual Subscription WatchProperty(std::string_view name, std::function<void()> modified) = 0;
    /// Empty for an unknown name.
    virtual ZYRSYPEventHandler GetEventHandler(std::string_view name) = 0;
};

/// Answers ZYRISYPIntrospectable from what ZYR_INTROSPECT declares for the object's class and its meta bases. Every
/// widget is one; any other component may derive from it too.
class ZYRSYPIntrospectableAdapter : public ZYRISYPIntrospectable {
public:
    bool HasProperty(std::string_view name) const override;
    ZYRSYPValue GetProperty(std::string_view name) const override;
    HRESULT SetProperty(std::string_view name, const ZYRSYPValue& value) override;
    Subscription WatchProperty(std::string_view name, std::function<void()> modified) override;
    ZYRSYPEventHandler GetEventHandler(std::string_view name) override;

    /// Null when the class declares no such event.
    const ZYRSYPEvent* FindEvent(std::string_view name) const;

    /// Tells the bindings that a property has changed. Data blocks show their changes of that name too.
    void DispatchModifyProperty(std::string_view name);

protected:
    /// The body of a setter: stores a value that differs, announces it, and returns whether it did.
    template <class T>
    bool ModifyProperty(std::string_view name, T& member, const std::type_identity_t<T>& value) {
        if (member == value) return false;
        member = value;
        DispatchModifyProperty(name);
        return true;
    }

private:
    Signal<std::string_view> _modified;
};

/// What one class declares, without its bases. The dictionary knows it as "<Class>SYPMetaClassBuilder".
class ZYRSYPMetaClassBuilder : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRSYPMetaClassBuilder, ZYRBaseUnknown);

    using Object = ZYRSYPIntrospectableAdapter;
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    struct Accessors {
        std::function<ZYRSYPValue(const Object&)> get;         ///< Empty for a property that can only be set.
        std::function<bool(Object&, const ZYRSYPValue&)> set;  ///< Empty for one that can only be read.
        std::vector<std::string_view> enumerators;             ///< The names of the values 0, 1, 2...
    };

    /// The builder of a class, by its name or its tag; null when there is none.
    static const ZYRSYPMetaClassBuilder* Find(std::string_view classOrTag);

    std::string tag;
    std::string tagNamespace;
    Object* (*create)() = nullptr;
    Table<Accessors> properties;
    Table<std::function<ZYRSYPEventHandler(Object&)>> handlers;
    Table<const ZYRSYPEvent*> events;
};

class ZYRVidWidget;

/// The `meta` of ZYR_INTROSPECT.
template <class Class>
class ZYRSYPDeclaration final : public ZYRSYPMetaClassBuilder {
public:
    static ZYRBaseUnknown* Build(void (*declare)(ZYRSYPDeclaration&)) {
        auto* meta = new ZYRSYPDeclaration;
        if constexpr (std::is_base_of_v<ZYRVidWidget, Class> && std::is_default_constructible_v<Class>) {
            meta->create = []() -> Object* { return new Class(); };
        }
        declare(*meta);
        return meta;
    }

    /// A second name by which style files create the widget.
    void Tag(std::string_view name, std::string_view nameSpace = {}) {
        tag = name;
        tagNamespace = nameSpace;
    }

    /// The getter is a const member function or a data member; either it or the setter may be nullptr.
    template <class Getter, class Setter = std::nullptr_t>
    void Property(const char* name, Getter getter, Setter setter = nullptr,
                  std::vector<std::string_view> enumerators = {}) {
        Accessors& property = properties[name];
        property.enumerators = std::move(enumerators);
        if constexpr (!std::is_null_pointer_v<Getter>) {
            property.get = [getter](const Object& object) {
                return ZYRSYPValue(std::invoke(getter, static_cast<const Class&>(object)));
            };
        }
        if constexpr (!std::is_null_pointer_v<Setter>) property.set = Converting(setter);
    }

    /// A member function to which styles bind events; see MakeWeakHandler for its forms.
    template <class Function>
    void Handler(const char* name, Function function) {
        handlers[name] = [function](Object& object) { return MakeWeakHandler(&static_cast<Class&>(object), function); };
    }

    /// An event of the class that styles may bind.
    void Event(const ZYRSYPEvent& event) { events[event.name] = &event; }

private:
    template <class Owner, class Result, class Argument>
    static auto Converting(Result (Owner::*setter)(Argument)) {
        return [setter](Object& object, const ZYRSYPValue& value) {
            const auto converted = value.As<std::remove_cvref_t<Argument>>();
            if (converted) (static_cast<Class&>(object).*setter)(*converted);
            return converted.has_value();
        };
    }
};

/// Declares what style files may use of a class, in a block that sees `meta` and `Self`; at file scope beside the
/// class. To declare private members, the class says `friend struct <Class>SYPIntro;`.
#define ZYR_INTROSPECT(Class)                                                                                     \
    struct Class##SYPIntro {                                                                                      \
        using Self = Class;                                                                                       \
        static void Declare(ZYRSYPDeclaration<Class>& meta);                                                      \
    };                                                                                                            \
    extern "C" ZYRBaseUnknown* fctCreate##Class##SYPMetaClassBuilder() {                                          \
        return ZYRSYPDeclaration<Class>::Build(&Class##SYPIntro::Declare);                                        \
    }                                                                                                             \
    ZYR_AT_LOAD(ZYRDictionary::AddCreator(#Class "SYPMetaClassBuilder", &fctCreate##Class##SYPMetaClassBuilder)); \
    void Class##SYPIntro::Declare([[maybe_unused]] ZYRSYPDeclaration<Class>& meta)

/// Makes the data blocks of a list: records of named values and handlers, to which item templates bind.
///
/// A change of a block reaches its widgets when any object announces a property of that name, when a model is
/// updated, or else when the application is idle; so a panel can finish its work before, say, a popup reacts.
class ZYRSYPDataBlockFactory {
public:
    ZYRSYPDataBlockFactory();

    /// Declare everything before the first block is made. Blocks may outlive their factory.
    void AddProperty(std::string_view name, const ZYRSYPValue& defaultValue = {});
    void AddEventHandler(std::string_view name, ZYRSYPEventHandler handler);

    Ref<ZYRISYPIntrospectable> CreateDataBlock() const;

    struct Layout;

private:
    std::shared_ptr<Layout> _layout;
};

class ZYRVidCtl;

namespace ZYRSYP {

/// Sets the target's property to the source's, now and at each announced change, while both objects live.
Subscription Connect(ZYRISYPIntrospectable* source, std::string_view sourceProperty, ZYRISYPIntrospectable* target,
                     std::string_view targetProperty);

/// Gives each named part of a control what the control's own catalogues (GetResourceFilename) hold for it, if
/// anything: the messages <Part>.Label, .Text, .TooltipTitle, .TooltipShortHelp, .TooltipLongHelp, the resource .Icon.
void LoadResources(ZYRVidCtl* control);

}  // namespace ZYRSYP
