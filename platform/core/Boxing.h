// Plain values wrapped as components, for the places that carry any component: header arguments, above all.
#pragma once

#include <optional>
#include <type_traits>

#include "core/Component.h"
#include "core/Strings.h"

template <class T>
class ZYRBoxingOf final : public virtual ZYRBaseUnknown {
public:
    explicit ZYRBoxingOf(T boxed) : value(std::move(boxed)) {}
    const T value;
};

/// Every kind of text is boxed alike, so that it can be unboxed as any other.
template <class T>
using BoxedType = std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string, T>;

template <class T>
Ref<ZYRBaseUnknown> Box(const T& value) {
    return MakeRef<ZYRBoxingOf<BoxedType<T>>>(BoxedType<T>(value));
}

/// Empty when the object is not a box of that type.
template <class T>
std::optional<T> Unbox(const ZYRBaseUnknown* object) {
    const auto* box = dynamic_cast<const ZYRBoxingOf<BoxedType<T>>*>(object);
    return box ? std::optional<T>(box->value) : std::nullopt;
}
