// The values that travel between style files, properties and widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "core/Component.h"
#include "math/Vector.h"

/// The colours of the theme.
enum class ZYRVidColorRole {
    None = 0,
    Window = 1,
    WindowForeground = 2,
    Base = 3,  ///< Behind editable values.
    Accent = 4,
    Muted = 5,
    Border = 6,
    Selection = 7,
    BrightForeground = 10,
    Modified = 11,  ///< Behind a value that differs from the stored one.
};

/// An explicit colour, or a colour of the theme. The default one stands for whatever the widget would use by itself.
struct ZYRVidColor {
    constexpr ZYRVidColor() = default;
    constexpr ZYRVidColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : red(r), green(g), blue(b), alpha(a), factor(1) {}
    constexpr ZYRVidColor(ZYRVidColorRole themeRole, std::uint8_t a = 255) : alpha(a), role(themeRole) {}

    constexpr bool operator==(const ZYRVidColor&) const = default;

    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    float factor = 0;  ///< From 0, the role's colour, to 1, the three bytes.
    ZYRVidColorRole role = ZYRVidColorRole::None;
};

/// The four sides of a border or of margins, in logical pixels.
struct ZYRVidBorder {
    constexpr ZYRVidBorder() = default;
    constexpr ZYRVidBorder(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const ZYRVidBorder&) const = default;

    float left = 0, top = 0, right = 0, bottom = 0;
};

enum class ZYRVidOrientation { Vertical = 0, Horizontal = 1 };
/// Left, centre and right, or top, middle and bottom.
enum class ZYRVidAlignment { Start = 0, Center = 1, End = 2 };
/// What becomes of a text that lacks room: it insists on its width, ends in an ellipsis, or (a label's) is drawn in a
/// smaller font, down to a size still read with ease, before it ends in an ellipsis.
enum class ZYRVidCropPolicy { None = 0, Ellipsis = 1, Shrink = 2 };

/// The value of a property: nothing, a flag, a number or enumerator, a text, a point, a colour or a component.
class ZYRSYPValue {
public:
    ZYRSYPValue() = default;
    ZYRSYPValue(std::nullptr_t) {}
    ZYRSYPValue(const ZYRMathPoint2Df& point) : _value(point) {}
    ZYRSYPValue(const ZYRVidColor& color) : _value(color) {}
    ZYRSYPValue(const std::string& text) : _value(text) {}
    ZYRSYPValue(const char* text) : _value(std::string(text)) {}
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> ZYRSYPValue(T number) : _value(static_cast<double>(number)) {}
    template <std::derived_from<ZYRBaseUnknown> T>
    ZYRSYPValue(T* object) {
        if (object) _value = Ref<ZYRBaseUnknown>(object);
    }
    template <class T>
    ZYRSYPValue(const Ref<T>& object) : ZYRSYPValue(object.Get()) {}

    bool IsNull() const { return _value.index() == 0; }

    /// The value as a flag, number, enumerator, text, point, colour or component pointer; nothing when it cannot be
    /// one. A text converts as a style file writes such values, and no value at all is a null pointer.
    template <class T>
    std::optional<T> As() const {
        if constexpr (std::is_same_v<T, bool>) {
            return AsFlag();
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            const std::optional<double> number = AsNumber();
            using Whole = std::conditional_t<std::is_enum_v<T>, int, T>;
            return number ? std::optional<T>(static_cast<T>(static_cast<Whole>(*number))) : std::nullopt;
        } else if constexpr (std::is_pointer_v<T>) {
            const T object = AsObject<std::remove_cv_t<std::remove_pointer_t<T>>>().Get();
            return object || IsNull() ? std::optional<T>(object) : std::nullopt;
        } else if constexpr (std::is_same_v<T, ZYRMathPoint2Df>) {
            return AsPoint();
        } else if constexpr (std::is_same_v<T, ZYRVidColor>) {
            return AsColor();
        } else {
            static_assert(std::is_base_of_v<std::string, T>, "A property cannot have this type.");
            const std::optional<std::string> text = AsText();
            return text ? std::optional<T>(*text) : std::nullopt;
        }
    }

    /// The component as a class or an interface; null when the value is anything else.
    template <class T = ZYRBaseUnknown>
    Ref<T> AsObject() const {
        const auto* object = std::get_if<Ref<ZYRBaseUnknown>>(&_value);
        return object ? Query<T>(*object) : nullptr;
    }

private:
    std::optional<bool> AsFlag() const;
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsText() const;
    std::optional<ZYRMathPoint2Df> AsPoint() const;
    std::optional<ZYRVidColor> AsColor() const;

    std::variant<std::monostate, double, std::string, ZYRMathPoint2Df, ZYRVidColor, Ref<ZYRBaseUnknown>> _value;
};
