// Styles that set many properties of one widget from a JSON object, and the colours and borders that twins give as
// arrays. Each style is a table of keys, applied in the table's order whatever the order of the text.
#include <cstdint>
#include <span>

#include "script/Json.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"
#include "widgets/Primitives.h"

namespace {

// One row ties a JSON key to the setter it drives. The setter is a plain function pointer, so a
// lambda placed in a table must capture nothing. Widget may also be a base class of the widget
// being styled, as it is for the table that both spin boxes share.
template <class Widget>
struct StyleKey {
    const char* key;
    void (*apply)(Widget& widget, const json::JSON& value);
};

// The kinds that a key is read as. A value of another kind reads as the kind's zero.

ZYRUnicodeString Text(const json::JSON& value) {
    return ZYRUnicodeString(value.ToString());
}

// The cast keeps only what fits an int. Values wider than that are not rejected, and range checks,
// if a property needs them, are left to its setter.
int Whole(const json::JSON& value) {
    return static_cast<int>(value.ToInt());
}

// An integer counts as another kind here, so 5 gives 0.0 while 5.0 gives 5.0. A style has to write
// the decimal point for keys read this way.
double Decimal(const json::JSON& value) {
    return value.ToFloat();
}

/// The low byte of an integer: 256 is off.
bool Flag(const json::JSON& value) {
    // The cast comes before the comparison, so 257 is on (low byte 1) and -1 is on (low byte 255).
    // JSON true is not an integer and reads as 0, which is off.
    return static_cast<std::uint8_t>(value.ToInt()) != 0;
}

// No check that the number names an enumerator: whatever integer the style holds reaches the
// setter as that enum type.
template <class Enum>
Enum Enumeration(const json::JSON& value) {
    return static_cast<Enum>(Whole(value));
}

using Button = ZYRVidCtlButton;
// CheckMode stands above CheckState and MixedState, so a style that gives all three sets the mode
// before the states. The unsigned conversions wrap negatives: -1 reaches SetFontWeight as
// 4294967295, whereas FontHeight is turned back to int and arrives as -1 again.
const StyleKey<Button> kButtonKeys[] = {
    {"Icon", [](Button& b, const json::JSON& v) { b.SetIcon(Text(v)); }},
    {"Label", [](Button& b, const json::JSON& v) { b.SetLabel(Text(v)); }},
    {"Tooltip", [](Button& b, const json::JSON& v) { b.SetTooltip(Text(v)); }},
    {"FontHeight", [](Button& b, const json::JSON& v) { b.SetFontHeight(static_cast<int>(unsigned(Whole(v)))); }},
    {"FontWeight", [](Button& b, const json::JSON& v) { b.SetFontWeight(unsigned(Whole(v))); }},
    {"Underline", [](Button& b, const json::JSON& v) { b.SetUnderlineFlag(Flag(v)); }},
    {"CropPolicy", [](Button& b, const json::JSON& v) { b.SetCropPolicy(Enumeration<ZYRVidCropPolicy>(v)); }},
    {"AllowDoubleClickEvent", [](Button& b, const json::JSON& v) { b.SetAllowDoubleClickEventFlag(Flag(v)); }},
    {"ClickMode", [](Button& b, const json::JSON& v) { b.SetClickMode(unsigned(Whole(v))); }},
    {"CheckMode", [](Button& b, const json::JSON& v) { b.SetCheckMode(unsigned(Whole(v))); }},
    {"CheckState", [](Button& b, const json::JSON& v) { b.SetCheckState(Flag(v)); }},
    {"MixedState", [](Button& b, const json::JSON& v) { b.SetMixedState(Flag(v)); }},
    {"CyclingThreeStateFlag", [](Button& b, const json::JSON& v) { b.SetCyclingThreeStateFlag(Flag(v)); }},
    {"AllCheckedAfterMixedStateFlag",
     [](Button& b, const json::JSON& v) { b.SetAllCheckedAfterMixedStateFlag(Flag(v)); }},
    {"Emphasize", [](Button& b, const json::JSON& v) { b.SetEmphasize(Enumeration<Button::Emphasize>(v)); }},
};

using SpinBox = ZYRVidCtlSpinBox;
// Value runs first, while the box still has the range it had before the style; the new maximum and
// then the new minimum follow. Moving a row changes what range a setter meets.
const StyleKey<SpinBox> kSpinBoxKeys[] = {
    {"Value", [](SpinBox& s, const json::JSON& v) { s.SetValue(Whole(v)); }},
    {"SingleStepValue", [](SpinBox& s, const json::JSON& v) { s.SetSingleStepValue(Whole(v)); }},
    {"MaximumValue", [](SpinBox& s, const json::JSON& v) { s.SetMaximumValue(Whole(v)); }},
    {"MinimumValue", [](SpinBox& s, const json::JSON& v) { s.SetMinimumValue(Whole(v)); }},
    {"SpinBoxButtonStyle",
     [](SpinBox& s, const json::JSON& v) { s.SetSpinBoxButtonStyle(Enumeration<SpinBox::SpinBoxButtonStyle>(v)); }},
};

using DoubleSpinBox = ZYRVidCtlDoubleSpinBox;
// The value, step and limits are decimals here, but DecimalPlaces and the two exponent keys are
// still read as integers. DecimalPlaces follows Value, so the value is handed over under the
// earlier setting.
const StyleKey<DoubleSpinBox> kDoubleSpinBoxKeys[] = {
    {"Value", [](DoubleSpinBox& s, const json::JSON& v) { s.SetValue(Decimal(v)); }},
    {"DecimalPlaces", [](DoubleSpinBox& s, const json::JSON& v) { s.SetDecimalPlaces(Whole(v)); }},
    {"HighExponentProperty", [](DoubleSpinBox& s, const json::JSON& v) { s.SetHighExponentProperty(Whole(v)); }},
    {"LowExponentProperty", [](DoubleSpinBox& s, const json::JSON& v) { s.SetLowExponentProperty(Whole(v)); }},
    {"SingleStepValue", [](DoubleSpinBox& s, const json::JSON& v) { s.SetSingleStepValue(Decimal(v)); }},
    {"MaximumValue", [](DoubleSpinBox& s, const json::JSON& v) { s.SetMaximumValue(Decimal(v)); }},
    {"MinimumValue", [](DoubleSpinBox& s, const json::JSON& v) { s.SetMinimumValue(Decimal(v)); }},
    {"SpinBoxButtonStyle",
     [](DoubleSpinBox& s, const json::JSON& v) {
         s.SetSpinBoxButtonStyle(Enumeration<DoubleSpinBox::SpinBoxButtonStyle>(v));
     }},
};

/// What both spin boxes take after their own keys.
using AnySpinBox = ZYRVidCtlAbstractSpinBox;
// Rows take the abstract base by reference, so one table serves both boxes. Because it runs
// second, EditorText and SpecialValueText are set after the value and limits from the box's own
// table.
const StyleKey<AnySpinBox> kSharedSpinBoxKeys[] = {
    {"Alignment", [](AnySpinBox& s, const json::JSON& v) { s.SetAlignment(Enumeration<ZYRVidAlignment>(v)); }},
    {"CorrectionMode",
     [](AnySpinBox& s, const json::JSON& v) { s.SetCorrectionMode(Enumeration<AnySpinBox::CorrectionMode>(v)); }},
    {"ReadOnlyFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetReadOnlyFlag(Flag(v)); }},
    {"ButtonsVisibleFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetButtonsVisibleFlag(Flag(v)); }},
    {"WrappingFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetWrappingFlag(Flag(v)); }},
    {"MaxLength", [](AnySpinBox& s, const json::JSON& v) { s.SetMaxLength(Whole(v)); }},
    {"FontHeight", [](AnySpinBox& s, const json::JSON& v) { s.SetFontHeight(Whole(v)); }},
    {"BoldFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetBoldFlag(Flag(v)); }},
    {"ItalicFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetItalicFlag(Flag(v)); }},
    {"UnderlineFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetUnderlineFlag(Flag(v)); }},
    {"FontName", [](AnySpinBox& s, const json::JSON& v) { s.SetFontName(Text(v)); }},
    {"SpecialValueText", [](AnySpinBox& s, const json::JSON& v) { s.SetSpecialValueText(Text(v)); }},
    {"EditorText", [](AnySpinBox& s, const json::JSON& v) { s.SetEditorText(Text(v)); }},
    {"UndefinedFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetUndefinedFlag(Flag(v)); }},
    {"Prefix", [](AnySpinBox& s, const json::JSON& v) { s.SetPrefix(Text(v)); }},
    {"Suffix", [](AnySpinBox& s, const json::JSON& v) { s.SetSuffix(Text(v)); }},
    {"ShowTrailingZerosFlag", [](AnySpinBox& s, const json::JSON& v) { s.SetShowTrailingZerosFlag(Flag(v)); }},
};

using Slider = ZYRVidCtlSlider;
// Several properties have an integer key and an AsDouble key, and nothing makes them exclusive.
// Where both appear, the AsDouble row runs later: Value 3 with ValueAsDouble 3.5 calls SetValue(3)
// and then SetValueAsDouble(3.5). Percentage comes last, after the values, limits and steps.
const StyleKey<Slider> kSliderKeys[] = {
    {"Value", [](Slider& s, const json::JSON& v) { s.SetValue(Whole(v), true); }},
    {"ValueAsDouble", [](Slider& s, const json::JSON& v) { s.SetValueAsDouble(Decimal(v), true); }},
    {"TickInterval", [](Slider& s, const json::JSON& v) { s.SetTickInterval(Whole(v)); }},
    {"TickIntervalAsDouble", [](Slider& s, const json::JSON& v) { s.SetTickIntervalAsDouble(Decimal(v)); }},
    {"TickPosition", [](Slider& s, const json::JSON& v) { s.SetTickPosition(Enumeration<ZYRVidTickPosition>(v)); }},
    {"TrackingFlag", [](Slider& s, const json::JSON& v) { s.SetTrackingFlag(Flag(v)); }},
    {"DoubleSliderFlag", [](Slider& s, const json::JSON& v) { s.SetDoubleSliderFlag(Flag(v)); }},
    {"MaximumValue", [](Slider& s, const json::JSON& v) { s.SetMaximumValue(Whole(v)); }},
    {"MaximumValueAsDouble", [](Slider& s, const json::JSON& v) { s.SetMaximumValueAsDouble(Decimal(v)); }},
    {"MinimumValue", [](Slider& s, const json::JSON& v) { s.SetMinimumValue(Whole(v)); }},
    {"MinimumValueAsDouble", [](Slider& s, const json::JSON& v) { s.SetMinimumValueAsDouble(Decimal(v)); }},
    {"Orientation", [](Slider& s, const json::JSON& v) { s.SetOrientation(Enumeration<ZYRVidOrientation>(v)); }},
    {"SingleStep", [](Slider& s, const json::JSON& v) { s.SetSingleStep(Whole(v)); }},
    {"SingleStepAsDouble", [](Slider& s, const json::JSON& v) { s.SetSingleStepAsDouble(Decimal(v)); }},
    {"Percentage", [](Slider& s, const json::JSON& v) { s.SetPercentage(static_cast<float>(Decimal(v))); }},
};

// Walks the table rather than the JSON, which is what fixes the order. A key missing from the
// style leaves its property untouched, and a style key missing from the table is ignored without
// an error. Keyed is separate from Widget so that a table for a base class can be applied to a
// derived widget.
template <class Widget, class Keyed>
void ApplyKeys(Widget& widget, const json::JSON& style, std::span<const StyleKey<Keyed>> keys) {
    for (const StyleKey<Keyed>& key : keys) {
        if (style.hasKey(key.key)) key.apply(widget, style.at(key.key));
    }
}

/// A style's integer for the text style: 0 for any other kind, unset when negative.
std::optional<int> StyleNumber(const json::JSON& style, const char* key) {
    if (!style.hasKey(key)) return std::nullopt;
    const int number = Whole(style.at(key));
    // Zero counts as set. A string under the key therefore gives a set 0, not the unset result
    // that a missing key gives.
    return number >= 0 ? std::optional<int>(number) : std::nullopt;
}

// Goes by parity, unlike Flag: 1 and 3 are true, 0 and 2 are false. A negative number is unset
// through StyleNumber, so -1 leaves the property unspecified where Flag would turn it on.
std::optional<bool> StyleFlag(const json::JSON& style, const char* key) {
    const std::optional<int> number = StyleNumber(style, key);
    return number ? std::optional<bool>(*number % 2 == 1) : std::nullopt;
}

}  // namespace

// Common frame of the table-driven styles. The widget is looked up first, so an unknown id returns
// through Failed before the text is parsed. After that the result is 0 even if no key matched.
template <class Widget, class ApplyKeysTo>
int ZYRHumanWidgetManager::ApplyStyle(const char* method, int id, const std::string& style, ApplyKeysTo apply) {
    HAN_TRACE("%s", method);
    Widget* widget = GetWidget<Widget>(id);
    if (!widget) return Failed(method);
    // The parsed object is a temporary that lives until this call ends, so apply must not keep a
    // reference to it.
    apply(*widget, json::JSON::Load(style));
    return 0;
}

int ZYRHumanWidgetManager::SetVidCtlButtonStyle(int id, const std::string& style) {
    return ApplyStyle<Button>("SetVidCtlButtonStyle", id, style, [](Button& button, const json::JSON& keys) {
        // Both template arguments are spelled out because Keyed cannot be deduced from a plain
        // array passed where a span is expected.
        ApplyKeys<Button, Button>(button, keys, kButtonKeys);
    });
}

int ZYRHumanWidgetManager::SetVidCtlSpinBoxStyle(int id, const std::string& style) {
    return ApplyStyle<SpinBox>("SetVidCtlSpinBoxStyle", id, style, [](SpinBox& box, const json::JSON& keys) {
        // Both passes read the same parsed object, so one style can mix the box's own keys with
        // the shared ones.
        ApplyKeys<SpinBox, SpinBox>(box, keys, kSpinBoxKeys);
        ApplyKeys<SpinBox, AnySpinBox>(box, keys, kSharedSpinBoxKeys);
    });
}

int ZYRHumanWidgetManager::SetVidCtlDoubleSpinBoxStyle(int id, const std::string& style) {
    return ApplyStyle<DoubleSpinBox>("SetVidCtlDoubleSpinBoxStyle", id, style,
                                     [](DoubleSpinBox& box, const json::JSON& keys) {
                                         ApplyKeys<DoubleSpinBox, DoubleSpinBox>(box, keys, kDoubleSpinBoxKeys);
                                         ApplyKeys<DoubleSpinBox, AnySpinBox>(box, keys, kSharedSpinBoxKeys);
                                     });
}

int ZYRHumanWidgetManager::SetVidCtlSliderStyle(int id, const std::string& style) {
    return ApplyStyle<Slider>("SetVidCtlSliderStyle", id, style, [](Slider& slider, const json::JSON& keys) {
        ApplyKeys<Slider, Slider>(slider, keys, kSliderKeys);
    });
}

// Uses no key table: the properties are gathered into one text style and handed over in a single
// call. A key the style lacks leaves its field as the new text style had it. The JSON is parsed
// before the widget lookup here, the reverse of ApplyStyle.
int ZYRHumanWidgetManager::SetDefaultStyle(int id, const std::string& style) {
    HAN_TRACE("SetDefaultStyle");
    const json::JSON keys = json::JSON::Load(style);
    ZYRVidTextStyle textStyle;
    textStyle.fontSize = StyleNumber(keys, "FontSize");
    if (keys.hasKey("FontName")) textStyle.fontName = Text(keys.at("FontName"));
    textStyle.underlined = StyleFlag(keys, "Underlined");
    textStyle.italic = StyleFlag(keys, "Italic");
    textStyle.bold = StyleFlag(keys, "Bold");
    auto* text = GetWidget<ZYRVidGPText>(id);
    if (!text) return Failed("SetDefaultStyle");
    text->SetDefaultStyle(textStyle);
    return 0;
}

// Length alone picks the meaning: exactly four elements are colour components, and any other
// length makes the first element a colour role. Components keep their low byte and are not
// clamped, so 300 becomes 44 and -1 becomes 255.
ZYRVidColor ZYRHumanWidgetManager::_buildVidColor(const ES::Array& color) {
    const auto byte = [&](int index) { return static_cast<std::uint8_t>(color.Get(index).ToInt32()); };
    if (color.Length() == 4) return ZYRVidColor(byte(0), byte(1), byte(2), byte(3));
    return ZYRVidColor(static_cast<ZYRVidColorRole>(color.Get(0).ToInt32()));
}

// Reads elements 0 to 3 whatever the array's length, and passes them on in that order, narrowed
// from double to float.
ZYRVidBorder ZYRHumanWidgetManager::_buildVidBorder(const ES::Array& border) {
    const auto side = [&](int index) { return static_cast<float>(border.Get(index).ToNumber()); };
    return ZYRVidBorder(side(0), side(1), side(2), side(3));
}
