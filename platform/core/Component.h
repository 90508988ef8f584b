// The component model: counted objects that know their class by name, the handles that hold them, and the casts and
// interface queries between them. Everything here belongs to the user-interface thread.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/Result.h"

/// A class, an interface or a late type (a type that exists only by name, as those of features do). There is one for
/// each name, and it lasts as long as the process.
class ZYRMetaClass {
public:
    /// Finds or makes the meta class. A name may be mentioned before its base is known: any later call can give it.
    static const ZYRMetaClass& Declare(std::string_view name, const ZYRMetaClass* base = nullptr);

    const char* GetName() const { return _name.c_str(); }
    const ZYRMetaClass* GetBase() const { return _base; }
    bool IsAKindOf(const ZYRMetaClass& other) const;
    bool IsAKindOf(std::string_view name) const;

private:
    explicit ZYRMetaClass(std::string_view name) : _name(name) {}

    std::string _name;
    const ZYRMetaClass* _base = nullptr;
};

/// The root of all components and interfaces; always a virtual base, so that one class can implement many interfaces.
/// An object is born with one reference, which MakeRef hands to its caller and which a command keeps for itself.
class ZYRBaseUnknown {
public:
    ZYRBaseUnknown();
    ZYRBaseUnknown(const ZYRBaseUnknown&) = delete;
    ZYRBaseUnknown& operator=(const ZYRBaseUnknown&) = delete;
    virtual ~ZYRBaseUnknown();

    static const ZYRMetaClass& MetaObject();
    virtual const ZYRMetaClass& GetMetaObject() const { return MetaObject(); }
    /// The type whose extensions this object gets, besides those of its class.
    virtual const ZYRMetaClass& GetLateType() const { return GetMetaObject(); }

    const char* IsA() const { return GetMetaObject().GetName(); }
    bool IsAKindOf(std::string_view className) const { return GetMetaObject().IsAKindOf(className); }

    /// The object that this one extends; itself when it is no extension. Two interface pointers denote the same
    /// component when their implementations are equal. Not yet known in an extension's constructor.
    ZYRBaseUnknown* GetImpl() { return _extended ? _extended : this; }
    const ZYRBaseUnknown* GetImpl() const { return _extended ? _extended : this; }

    /// For Ref only. An extension shares the count of the object that it extends.
    void AddRef() const;
    void Release() const;

    /// For WeakRef only: expires when the last reference goes, before any destructor runs.
    std::weak_ptr<const void> GetLifeToken() const;
    /// For Query only: the extension that gives this object an interface, made at the first request.
    ZYRBaseUnknown* GetExtension(const ZYRMetaClass& interface);

    /// What only some objects need (extensions, subscribers), allocated at the first use.
    struct Attachments;
    Attachments& GetAttachments() const;

private:
    mutable int _references = 1;
    ZYRBaseUnknown* _extended = nullptr;
    mutable std::unique_ptr<Attachments> _attachments;
};

/// Declares an interface; the first line of its class. What follows it is public.
#define ZYR_INTERFACE(Class, MetaBase)                                                            \
public:                                                                                           \
    using Self = Class;                                                                           \
    static constexpr const char* ClassName() {                                                    \
        return #Class;                                                                            \
    }                                                                                             \
    static const ZYRMetaClass& MetaObject() {                                                     \
        static const ZYRMetaClass& meta = ZYRMetaClass::Declare(#Class, &MetaBase::MetaObject()); \
        return meta;                                                                              \
    }                                                                                             \
    static_assert(true)

/// Declares a component; the first line of its class. What follows it is public.
#define ZYR_COMPONENT(Class, MetaBase)                   \
public:                                                  \
    const ZYRMetaClass& GetMetaObject() const override { \
        return MetaObject();                             \
    }                                                    \
    ZYR_INTERFACE(Class, MetaBase)

/// Holds one reference to a component. It converts from and to a plain pointer, which is how a function takes a
/// component that it does not keep. Make new objects with MakeRef: `Ref(new T)` would count twice.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _counted(object) { Retain(); }
    Ref(const Ref& other) : _object(other._object), _counted(other._counted) { Retain(); }
    Ref(Ref&& other) noexcept { Swap(other); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() {
        if (_counted) _counted->Release();
    }

    /// Takes the new reference before it lets the old one go.
    Ref& operator=(Ref other) noexcept {
        Swap(other);
        return *this;
    }

    /// Takes over a reference that the caller owns.
    static Ref Adopt(T* object) {
        Ref adopted;
        adopted._object = object;
        adopted._counted = object;
        return adopted;
    }

    T* Get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    operator T*() const { return _object; }
    void Reset() { Ref().Swap(*this); }

private:
    void Retain() const {
        if (_counted) _counted->AddRef();
    }
    void Swap(Ref& other) noexcept {
        std::swap(_object, other._object);
        std::swap(_counted, other._counted);
    }

    T* _object = nullptr;
    const ZYRBaseUnknown* _counted = nullptr;  ///< The same object, so that a member needs T declared only.
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

/// Refers to a component without keeping it alive; null once the object is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : _object(object) {
        if (object) _life = object->GetLifeToken();
    }
    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const Ref<U>& object) : WeakRef(object.Get()) {}

    T* Get() const { return _life.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
    void Reset() { *this = WeakRef(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

template <class T>
using HanWeakRef = WeakRef<T>;

/// The object as a T when its meta class is a kind of T's; null otherwise. For interfaces use Query.
template <class T>
T* Cast(ZYRBaseUnknown* object) {
    return object && object->GetMetaObject().IsAKindOf(T::MetaObject()) ? dynamic_cast<T*>(object) : nullptr;
}

template <class T>
const T* Cast(const ZYRBaseUnknown* object) {
    return Cast<T>(const_cast<ZYRBaseUnknown*>(object));
}

/// The component's interface I, whether it implements it itself or an extension of its type does; null otherwise.
template <class I>
Ref<I> Query(ZYRBaseUnknown* object) {
    if (!object) return nullptr;
    if (auto* own = dynamic_cast<I*>(object)) return own;
    ZYRBaseUnknown* implementation = object->GetImpl();
    if (auto* implemented = dynamic_cast<I*>(implementation)) return implemented;
    return dynamic_cast<I*>(implementation->GetExtension(I::MetaObject()));
}
