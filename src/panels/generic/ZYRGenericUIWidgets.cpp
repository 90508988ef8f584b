// One function for each kind of widget and window, saying which of its setters each property drives.
#include <algorithm>
#include <cmath>
#include <map>

#include "core/Text.h"
#include "frame/Layout.h"
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "scene/ZYRPixelImage.h"
#include "scene/ZYRViewer.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Windows.h"

namespace {

using Helpers = ZYRGenericUIHelpers;
using Element = Helpers::Element;

// These two presets take effect where a colour is present but cannot be read. Through IfGiven, an
// absent colour leaves the widget's own one alone.
constexpr ZYRVidColor kWhite(255, 255, 255), kBlack(0, 0, 0);
// The height used when "FontHeight" is present but unreadable; an element without that property
// keeps the widget's own font height.
constexpr int kUsualFontHeight = 14;

/// An element's properties as values: empty when the property is absent, `preset` when it cannot be read.
class Properties {
public:
    // Only a reference is kept, so the element has to outlive this object. CreateWidget, Setup and
    // SetupDialogBox build it as a local for the length of one call.
    explicit Properties(const Element& element) : _element(element) {}

    std::optional<int> Int(const char* key, int preset = 0) const { return Get(Helpers::GetIntValue, key, preset); }
    std::optional<bool> Flag(const char* key, bool preset) const { return Get(Helpers::GetBooleanValue, key, preset); }
    std::optional<ZYRUnicodeString> Text(const char* key) const { return Get(Helpers::GetStringValue, key, {}); }
    // Goes through the NLS getter, which the functions below use for labels, titles, tooltips and
    // the like. Names of icons, fonts, styles and other widgets are read with Text instead.
    std::optional<ZYRUnicodeString> Message(const char* key) const {
        return Get(Helpers::GetStringValueFromNLS, key, {});
    }
    std::optional<ZYRMathPoint2Df> Point(const char* key) const { return Get(Helpers::GetZYRMathPoint2Df, key, {}); }
    std::optional<ZYRMathPointf> Point3D(const char* key) const { return Get(Helpers::GetZYRMathPointf, key, {}); }
    std::optional<ZYRVidColor> Color(const char* key, ZYRVidColor preset) const {
        return Get(Helpers::GetColorValue, key, preset);
    }

    // These always have a value.

    int IntOr(const char* key, int fallback) const { return Int(key, fallback).value_or(fallback); }
    // The fallback is passed twice: to Flag for a value that is present but unreadable, and to
    // value_or for an absent one. The caller therefore cannot tell the two cases apart.
    bool FlagOr(const char* key, bool fallback) const { return Flag(key, fallback).value_or(fallback); }
    double RealOr(const char* key, double fallback) const {
        return Get(Helpers::GetDoubleValue, key, fallback).value_or(fallback);
    }
    // An absent list comes back as an empty vector, so loops over the result simply do nothing.
    std::vector<ZYRUnicodeString> List(const char* key) const {
        return Get(Helpers::GetListOfStringValues, key, {}).value_or(std::vector<ZYRUnicodeString>());
    }
    // The text is lowered before the lookup, so the keys in `words` must be written in lower case
    // or they can't match. An absent property, an empty text and an unknown word all give
    // `fallback`: for "Orientation", "Vertical" is found as "vertical", while "diagonal" ends as
    // Horizontal. Enum is deduced from `fallback` alone, which is what lets callers pass the map
    // as a plain braced list.
    template <class Enum>
    Enum Choice(const char* key, Enum fallback, const std::map<std::string, std::type_identity_t<Enum>>& words) const {
        const auto found = words.find(ToLowerAscii(Text(key).value_or("")));
        return found == words.end() ? fallback : found->second;
    }
    ZYRVidOrientation Orientation() const {
        return Choice("Orientation", ZYRVidOrientation::Horizontal, {{"vertical", ZYRVidOrientation::Vertical}});
    }
    // The percentage reader receives the point already filled with the plain dimension, so the
    // order of the two calls matters. There is no absent state here: callers get a size to apply
    // even when the element gives none.
    ZYRMathPoint2Df Size() const {
        ZYRMathPoint2Df size = Helpers::GetDimension(_element);
        Helpers::GetDimensionInPercentage(_element, size);
        return size;
    }
    bool Visible() const { return Helpers::IsVisible(_element); }

private:
    // T is deduced from the getter alone; type_identity_t keeps `value` out of the deduction, so
    // callers can pass {} or a convertible preset. The getter works on the local copy, which
    // starts as the preset: a getter that succeeds without writing returns the preset, and a
    // failure code becomes an empty optional.
    template <class T>
    std::optional<T> Get(HRESULT (*getter)(const Element&, std::string_view, T&), const char* key,
                         std::type_identity_t<T> value) const {
        return SUCCEEDED(getter(_element, key, value)) ? std::optional(value) : std::nullopt;
    }

    const Element& _element;
};

// Calls the setter only when there is a value, so an absent property leaves the widget's default
// untouched. Owner is separate from Widget because a setter may be inherited, as SetFontHeight is
// from ZYRVidWidget, and Argument is separate from Value because a setter may take a reference or
// a convertible type. It fits setters with one parameter; those with more, such as SetTexture, are
// called by hand.
template <class Widget, class Owner, class Argument, class Value>
void IfGiven(const std::optional<Value>& value, Widget& widget, void (Owner::*set)(Argument)) {
    if (value) (widget.*set)(*value);
}

// Applies the same size as dimension and as minimum, whether or not the element gives one. Widgets
// that should only get a lower bound call SetMinimumDimension directly instead.
void SetSize(ZYRVidWidget& widget, const Properties& given) {
    widget.SetDimension(given.Size());
    widget.SetMinimumDimension(given.Size());
}

void SetFontHeight(ZYRVidWidget& widget, const Properties& given) {
    IfGiven(given.Int("FontHeight", kUsualFontHeight), widget, &ZYRVidWidget::SetFontHeight);
}

void SetBackground(ZYRVidWidget& widget, const Properties& given) {
    IfGiven(given.Color("BackgroundColor", kWhite), widget, &ZYRVidWidget::SetBackgroundColor);
}

void SetForeground(ZYRVidWidget& widget, const Properties& given) {
    IfGiven(given.Color("ForegroundColor", kBlack), widget, &ZYRVidWidget::SetForegroundColor);
}

// The result can be null, so test it before asking for its width or height, as DescribeCombo does.
Ref<ZYRPixelImage> ReadImage(const ZYRUnicodeString& name) {
    return ZYRPixelImage::CreateFromFile(ZYRGetImagePathName(name));
}

// Buttons.

void DescribeAnyButton(ZYRVidCtlButton& button, const Properties& given) {
    SetSize(button, given);
    // The icon is given the whole size of the button, not a size of its own.
    button.SetIconDimension(given.Size());
    SetBackground(button, given);
    IfGiven(given.Message("Tooltip"), button, &ZYRVidCtlButton::SetTooltip);
    IfGiven(given.Message("LongHelp"), button, &ZYRVidCtlButton::SetLongHelpId);
    IfGiven(given.Message("Label"), button, &ZYRVidCtlButton::SetLabel);
    SetFontHeight(button, given);
}

// Takes the icon by name. Push buttons need a loaded image instead, which is why the icon is left
// out of DescribeAnyButton.
void DescribeButton(ZYRVidCtlButton& button, const Properties& given) {
    DescribeAnyButton(button, given);
    IfGiven(given.Text("IconName"), button, &ZYRVidCtlButton::SetIcon);
}

void DescribePushButton(ZYRVidCtlPushButton& button, const Properties& given) {
    DescribeAnyButton(button, given);
    // An empty name counts as no icon, so no image is looked up for it.
    if (const auto icon = given.Text("IconName"); icon && !icon->empty()) button.SetIconPixelImage(ReadImage(*icon));
    IfGiven(given.Color("TextColor", kWhite), button, &ZYRVidCtlButton::SetTextColor);
}

/// A check box or a radio button.
void DescribeChoice(ZYRVidCtlButton& button, const Properties& given) {
    DescribeButton(button, given);
    SetForeground(button, given);
}

void DescribeCheckButton(ZYRVidCtlCheckButton& button, const Properties& given) {
    DescribeChoice(button, given);
    // SetTexture also needs the state the picture belongs to, so IfGiven cannot be used. The
    // picture for the remaining case is the "IconName" already set by DescribeButton.
    if (const auto icon = given.Text("OverIconName")) button.SetTexture(*icon, ZYRVidTextureState::Over);
    if (const auto icon = given.Text("OnIconName")) button.SetTexture(*icon, ZYRVidTextureState::On);
}

// Texts and values.

void DescribeEditor(ZYRVidCtlEditor& editor, const Properties& given) {
    SetSize(editor, given);
    SetBackground(editor, given);
    IfGiven(given.Message("Text"), editor, &ZYRVidCtlEditor::SetText);
    SetFontHeight(editor, given);
}

void DescribeLineEditor(ZYRVidCtlLineEditor& editor, const Properties& given) {
    // Only the minimum is set, where DescribeEditor sets the dimension as well.
    editor.SetMinimumDimension(given.Size());
    SetForeground(editor, given);
    SetBackground(editor, given);
    IfGiven(given.Message("Text"), editor, &ZYRVidCtlLineEditor::SetText);
    SetFontHeight(editor, given);
}

void DescribeText(ZYRVidGPText& text, const Properties& given) {
    SetSize(text, given);
    IfGiven(given.Color("Color", kBlack), text, &ZYRVidGPText::SetColor);
    IfGiven(given.Text("FontFamily"), text, &ZYRVidGPText::SetFontFamily);
    IfGiven(given.Message("Text"), text, &ZYRVidGPText::SetText);
    SetFontHeight(text, given);
    IfGiven(given.Flag("Bold", false), text, &ZYRVidGPText::SetBold);
    IfGiven(given.Flag("Underline", false), text, &ZYRVidGPText::SetUnderline);
    // The true is for a flag that is present but unreadable; without the property, the text keeps
    // its own setting.
    IfGiven(given.Flag("WordWrap", true), text, &ZYRVidGPText::SetWordWrapFlag);
    IfGiven(given.Int("LeftMargin"), text, &ZYRVidGPText::SetLeftMargin);
    IfGiven(given.Int("RightMargin"), text, &ZYRVidGPText::SetRightMargin);
    IfGiven(given.Int("TopMargin"), text, &ZYRVidGPText::SetTopMargin);
    IfGiven(given.Int("BottomMargin"), text, &ZYRVidGPText::SetBottomMargin);
    IfGiven(given.Int("Interline"), text, &ZYRVidGPText::SetInterline);
}

void DescribeSlider(ZYRVidCtlSlider& slider, const Properties& given) {
    using enum ZYRVidTickPosition;
    SetSize(slider, given);
    // BothSides has no word of its own: it is what an absent or unknown "TickPosition" gives.
    slider.SetTickPosition(given.Choice("TickPosition", BothSides,
                                        {{"noticks", NoTicks},
                                         {"ticksabove", Above},
                                         {"ticksbelow", Below},
                                         {"ticksleft", Left},
                                         {"ticksright", Right}}));
    IfGiven(given.Int("TickInterval", 1), slider, &ZYRVidCtlSlider::SetTickInterval);
    IfGiven(given.Flag("TrackingFlag", true), slider, &ZYRVidCtlSlider::SetTrackingFlag);
    IfGiven(given.Int("MinimumValue"), slider, &ZYRVidCtlSlider::SetMinimumValue);
    IfGiven(given.Int("MaximumValue"), slider, &ZYRVidCtlSlider::SetMaximumValue);
    // Set after both bounds, so that the value meets the range of this element and not the one the
    // slider was built with.
    if (const auto value = given.Int("Value")) slider.SetValue(*value, true);
    slider.SetOrientation(given.Orientation());
}

// Serves both spin boxes, which differ only in the numbers they accept. Every setter is called, so
// an element without these properties gets the range 0 to 1, the number 0 and a step of 1. The
// bounds are set before the number that has to lie between them.
template <class SpinBox>
void DescribeSpinBox(SpinBox& box, const Properties& given) {
    const auto read = [&given](const char* key, double fallback) {
        const double value = given.RealOr(key, fallback);
        // The integer box drops the fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2;
        // the double box takes the value as read.
        return std::is_same_v<SpinBox, ZYRVidCtlSpinBox> ? std::trunc(value) : value;
    };
    box.SetMinimumValue(read("MinimumValue", 0));
    box.SetMaximumValue(read("MaximumValue", 1));
    box.SetNumber(read("CurrentValue", 0));
    box.SetSingleStepValue(read("IncrementValue", 1));
}

void DescribeProgressBar(ZYRVidCtlProgressBar& bar, const Properties& given) {
    bar.SetMinimumDimension(given.Size());
    SetForeground(bar, given);
    SetBackground(bar, given);
    // Range and value are set even when absent, giving 0 to 100 starting at 0. The bounds come
    // before the value.
    bar.SetMinimumValue(given.IntOr("MinimumValue", 0));
    bar.SetMaximumValue(given.IntOr("MaximumValue", 100));
    bar.SetValue(given.IntOr("InitialValue", 0));
    IfGiven(given.Flag("InfiniteFlag", false), bar, &ZYRVidCtlProgressBar::SetInfiniteFlag);
}

void DescribeCombo(ZYRVidCtlImageAndLabelCombo& combo, const Properties& given) {
    const std::vector<ZYRUnicodeString> texts = given.List("Texts"), images = given.List("Images");
    // Runs to the end of the longer list, so the two need not match: with three texts and two
    // images, the third line has a text and a null image, and in the opposite case the text is
    // empty.
    for (std::size_t line = 0; line < std::max(texts.size(), images.size()); ++line) {
        const Ref<ZYRPixelImage> image = line < images.size() ? ReadImage(images[line]) : nullptr;
        // The first line alone decides the image size for the whole combo. With a first image of
        // 16 by 16 and a second of 32 by 32, the dimension is 16 by 16; if the first line has no
        // image, the combo keeps its own.
        if (image && line == 0) combo.SetImageDimension(ZYRMathPoint2Df(image->GetWidth(), image->GetHeight()));
        combo.SetLine(line < texts.size() ? texts[line] : "", image);
    }
}

// Controls around a content.

void DescribeControl(ZYRVidCtl& control, const Properties& given) {
    // The property called "Template" names a style.
    if (const auto style = given.Text("Template")) control.SetStyle(*style);
    SetSize(control, given);
}

// Takes the headered base class so that DescribeExpander can reuse it for its label.
void DescribeGroupBox(ZYRVidCtlHeaderedContent& box, const Properties& given) {
    IfGiven(given.Message("Label"), box, &ZYRVidCtlHeaderedContent::SetLabel);
}

void DescribeExpander(ZYRVidCtlExpander& expander, const Properties& given) {
    DescribeControl(expander, given);
    DescribeGroupBox(expander, given);
    IfGiven(given.Flag("ExpandedFlag", true), expander, &ZYRVidCtlExpander::SetExpandedFlag);
}

void DescribePopup(ZYRVidCtlPopup& popup, const Properties& given) {
    using enum ZYRVidSide;
    SetSize(popup, given);
    // Set in any case: without the property, the popup gets a default-constructed offset.
    popup.SetPositionOffset(given.Point("PositionOffset").value_or(ZYRMathPoint2Df()));
    IfGiven(given.Flag("SnapFlag", true), popup, &ZYRVidCtlPopup::SetSnapFlag);
    // "bottom" is not listed because the fallback already covers it, along with absent and unknown
    // words.
    popup.SetSnapSide(given.Choice("SnapSide", Bottom, {{"top", Top}, {"right", Right}, {"left", Left}}));
    IfGiven(given.Flag("SnapCenteredFlag", false), popup, &ZYRVidCtlPopup::SetSnapCenteredFlag);
    IfGiven(given.Flag("CompactFlag", false), popup, &ZYRVidCtlPopup::SetPopupCompactFlag);
    IfGiven(given.Flag("AutoHideFlag", true), popup, &ZYRVidCtlPopup::SetAutoHideFlag);
    IfGiven(given.Flag("ConsumeMouseEventFlag", true), popup, &ZYRVidCtlPopup::SetConsumeMouseEventFlag);
    IfGiven(given.Flag("ConstraintUpdateAllowedFlag", true), popup, &ZYRVidCtlPopup::SetConstraintUpdateAllowedFlag);
}

void DescribeScrollableArea(ZYRVidCtlScrollableArea& area, const Properties& given) {
    const auto bar = [&given](const char* key) {
        using enum ZYRVidScrollbarPolicy;
        // AsNeeded is reached through the fallback, so it needs no word in the map.
        return given.Choice(key, AsNeeded, {{"alwayshidden", AlwaysHidden}, {"alwaysvisible", AlwaysVisible}});
    };
    const auto stretch = [&given](const char* key) {
        using enum ZYRVidStretchPolicy;
        return given.Choice(key, NoStretch,
                            {{"stretch", Stretch}, {"stretchfit", StretchFit}, {"nostretchfit", NoStretchFit}});
    };
    // Both axes share Start and End, and the caller supplies the words that mean them: "top" and
    // "bottom" vertically, "left" and "right" horizontally. Anything else centres the content.
    const auto alignment = [&given](const char* key, const char* start, const char* end) {
        return given.Choice(key, ZYRVidAlignment::Center,
                            {{start, ZYRVidAlignment::Start}, {end, ZYRVidAlignment::End}});
    };
    area.SetScrollbarStyle(given.Choice("Style", ZYRVidScrollbarStyle::Bars,
                                        {{"withoutscrollbars", ZYRVidScrollbarStyle::None},
                                         {"withscrollindicators", ZYRVidScrollbarStyle::Indicators}}));
    // "NoDimension" set to true skips both calls and leaves the area without a requested size;
    // when it is absent, the area is sized.
    if (!given.FlagOr("NoDimension", false)) {
        area.SetRequestedMinimumDimension(given.Size());
        area.SetDimension(given.Size());  // Left to itself, it would grow with its content rather than scroll.
    }
    area.SetVScrollbarPolicy(bar("VScrollbarPolicy"));
    area.SetHScrollbarPolicy(bar("HScrollbarPolicy"));
    area.SetScrolledWidgetVAlignment(alignment("VAlignmentChild", "top", "bottom"));
    area.SetScrolledWidgetHAlignment(alignment("HAlignmentChild", "left", "right"));
    area.SetHScrollbarSide(
        given.Choice("HScrollbarSide", ZYRVidScrollbarSide::Bottom, {{"top", ZYRVidScrollbarSide::Top}}));
    area.SetVStretchPolicy(stretch("VStretch"));
    area.SetHStretchPolicy(stretch("HStretch"));
    // From here on the values are applied even when absent, so these fallbacks replace whatever
    // the area had by default.
    area.SetHScrollOffset(given.IntOr("HScrollOffset", 0));
    area.SetVScrollOffset(given.IntOr("VScrollOffset", 0));
    area.SetPickAndScrollFlag(given.FlagOr("PickAndScroll", true));
    area.SetMouseScrollFlag(given.FlagOr("MouseScroll", true));
    area.SetInertiaFlag(given.FlagOr("ScrollingInertia", true));
}

// Layouts.

/// Pairs of an index and a weight; a list of odd length sets nothing.
void SetWeights(ZYRVidLayGrid& grid, const std::vector<ZYRUnicodeString>& list,
                void (ZYRVidLayGrid::*set)(int, float)) {
    if (list.size() % 2 != 0) return;
    // The list "0", "1", "2", "0.5" gives index 0 the weight 1 and index 2 the weight 0.5. An
    // unreadable index counts as 0 and an unreadable weight as 1.
    for (std::size_t i = 0; i < list.size(); i += 2) {
        std::string_view index = list[i], weight = list[i + 1];
        (grid.*set)(ConsumeInt(index).value_or(0), static_cast<float>(ConsumeDouble(weight).value_or(1)));
    }
}

void DescribeGrid(ZYRVidLayGrid& grid, const Properties& given) {
    grid.SetCellSpacing(given.IntOr("CellSpacing", 0));
    // A grid without "Color" keeps its own colour, unlike the layouts that go through
    // DescribeOpaqueLayout, which turn white.
    IfGiven(given.Color("Color", kWhite), grid, &ZYRVidLayGrid::SetColor);
    grid.SetMinimumDimension(given.Size());
    SetWeights(grid, given.List("RowWeight"), &ZYRVidLayGrid::SetRowWeight);
    SetWeights(grid, given.List("ColumnWeight"), &ZYRVidLayGrid::SetColumnWeight);
}

void DescribeOpaqueLayout(ZYRVidLayCollection& layout, const Properties& given) {
    layout.SetColor(given.Color("Color", kWhite).value_or(kWhite));
    layout.SetMinimumDimension(given.Size());
}

void DescribeStack(ZYRVidLayStack& stack, const Properties& given) {
    DescribeOpaqueLayout(stack, given);
    // For a stack, "CellSpacing" drives the cell border; for a grid and a flow it drives the cell
    // spacing.
    stack.SetCellBorder(given.IntOr("CellSpacing", 0));
    stack.SetOrientation(given.Orientation());
}

void DescribeFlow(ZYRVidLayFlow& flow, const Properties& given) {
    using enum ZYRVidFlowAlign;
    using enum ZYRVidFlowOrientation;
    DescribeOpaqueLayout(flow, given);
    flow.SetCellSpacing(given.IntOr("CellSpacing", 0));
    IfGiven(given.Point("CellDimension"), flow, &ZYRVidLayFlow::SetCellDimension);
    flow.SetAlign(given.Choice("Alignment", Centered, {{"left", Left}, {"right", Right}}));
    // Read from "FlowOrientation", not from the "Orientation" property that stacks and sliders
    // use.
    flow.SetOrientation(given.Choice("FlowOrientation", LeftToRight, {{"toptobottom", TopToBottom}}));
}

/// Where a kind of widget looks for the father that its element names.
enum class Fathers {
    // Looked up with GetUI only. If nothing is found, the widget is built with a null father.
    Widgets,
    // Looked up with GetUICmd, so that a layout can sit directly in the window.
    WidgetsAndWindow,
    WidgetsOrCaller,  ///< Failing a widget, the command given to the manager, of the element's "FatherType".
};

struct WidgetKind {
    // Allocates the widget under the father and applies the element's properties to it;
    // registering it and attaching it to its container are left to CreateWidget.
    ZYRVidWidget* (*create)(ZYRCommand* father, const ZYRString& name, const Properties& given);
    Fathers fathers;
};

// Builds one entry of the table, keyed by the widget's class name, which an element's type must
// match exactly. `describe` is a template argument, so the lambda captures nothing and can be
// stored as a plain function pointer. It may take a base class of Widget, as DescribeChoice does
// for check boxes and radio buttons.
template <class Widget, auto describe>
std::pair<const std::string, WidgetKind> Kind(Fathers fathers = Fathers::Widgets) {
    const auto create = [](ZYRCommand* father, const ZYRString& name, const Properties& given) -> ZYRVidWidget* {
        auto* widget = new Widget(father, name);
        describe(*widget, given);
        return widget;
    };
    return {Widget::ClassName(), {create, fathers}};
}

// Gives null for a type that is not in the table, which includes the window types. The map is
// built on the first call and not changed afterwards, so the returned pointer stays valid. A new
// kind of widget needs a describing function and an entry here.
const WidgetKind* FindWidgetKind(const std::string& type) {
    static const std::map<std::string, WidgetKind> kinds = {
        Kind<ZYRVidCtl, DescribeControl>(Fathers::WidgetsOrCaller),
        Kind<ZYRVidCtlExpander, DescribeExpander>(Fathers::WidgetsOrCaller),
        Kind<ZYRVidCtlPopup, DescribePopup>(Fathers::WidgetsOrCaller),
        Kind<ZYRVidLayGrid, DescribeGrid>(Fathers::WidgetsAndWindow),
        Kind<ZYRVidLayStack, DescribeStack>(Fathers::WidgetsAndWindow),
        Kind<ZYRVidLayFlow, DescribeFlow>(Fathers::WidgetsAndWindow),
        Kind<ZYRVidLaySideAttach, DescribeOpaqueLayout>(Fathers::WidgetsAndWindow),
        Kind<ZYRVidCtlGroupBox, DescribeGroupBox>(),
        Kind<ZYRVidCtlScrollableArea, DescribeScrollableArea>(),
        Kind<ZYRVidCtlButton, DescribeButton>(),
        Kind<ZYRVidCtlPushButton, DescribePushButton>(),
        Kind<ZYRVidCtlCheckButton, DescribeCheckButton>(),
        Kind<ZYRVidCtlCheckBox, DescribeChoice>(),
        Kind<ZYRVidCtlRadioButton, DescribeChoice>(),
        Kind<ZYRVidCtlEditor, DescribeEditor>(),
        Kind<ZYRVidCtlLineEditor, DescribeLineEditor>(),
        Kind<ZYRVidCtlSlider, DescribeSlider>(),
        Kind<ZYRVidCtlSpinBox, DescribeSpinBox<ZYRVidCtlSpinBox>>(),
        Kind<ZYRVidCtlDoubleSpinBox, DescribeSpinBox<ZYRVidCtlDoubleSpinBox>>(),
        Kind<ZYRVidCtlProgressBar, DescribeProgressBar>(),
        Kind<ZYRVidCtlImageAndLabelCombo, DescribeCombo>(),
        Kind<ZYRVidGPText, DescribeText>(),
    };
    const auto found = kinds.find(type);
    return found == kinds.end() ? nullptr : &found->second;
}

// Finds the father by name among what is already registered, so a father's element must be created
// before those of its children. The widget is described first, then registered, then attached to
// its container.
void CreateWidget(const WidgetKind& kind, Element& element, ZYRIGenericUI& ui, ZYRCommand* caller) {
    const Properties given(element);
    ZYRCommand* father =
        kind.fathers == Fathers::WidgetsAndWindow ? ui.GetUICmd(element.GetFather()) : ui.GetUI(element.GetFather());
    ZYRUnicodeString fatherType;
    // The caller's command stands in only when no widget has the father's name. "FatherType" is
    // read in that case alone; otherwise the constraints are set up with an empty type.
    if (!father && kind.fathers == Fathers::WidgetsOrCaller) {
        father = caller;
        fatherType = given.Text("FatherType").value_or("");
    }
    ZYRVidWidget* widget = kind.create(father, element.GetName(), given);
    ui.AddUI(widget, &element);
    Helpers::_SetupConstraintsWithContainer(ui, widget, father, fatherType);
    // A popup has no content yet at this point, so Setup decides its visibility after embedding
    // the child.
    if (!Cast<ZYRVidCtlPopup>(widget)) widget->SetVisibleFlag(given.Visible());
}

// Windows.

ZYRVidWidget* ApplicativeWidget(const Properties& given, const ZYRIGenericUI& ui) {
    // Looks for "MainWidget" when the property is absent. The result is null if no widget has the
    // name: DescribeWindow then leaves the content unset, and SetupDialogBox creates no box.
    return ui.GetUI(given.Text("ApplicativeWidget").value_or("MainWidget"));
}

// The part common to SetupWindow and SetupDialogBox. Auto-close and the hidden title bar icon are
// fixed here, with no property to change them; the other flags take their fallback when absent.
void DescribeWindow(ZYRVidFraWindow& window, const Properties& given, const ZYRIGenericUI& ui) {
    if (ZYRVidWidget* content = ApplicativeWidget(given, ui)) window.SetApplicativeWidget(content);
    window.SetTitle(given.Message("Title").value_or(""));
    window.SetAutoCloseFlag(true);
    window.SetCompactFlag(given.FlagOr("Compact", true));
    window.SetMovableFlag(given.FlagOr("Movable", true));
    window.SetResizableFlag(given.FlagOr("Resizable", true));
    window.SetShowIconInTitleBar(false);
    window.SetCloseButtonFlag(given.FlagOr("CloseButtonFlag", true));
    window.SetOpacity(given.IntOr("Opacity", 255));
}

/// Of several window elements the last one made the root window, which each of them then describes as far as it can.
void SetupWindow(ZYRVidFraWindow& window, const std::string& type, const Properties& given, const ZYRIGenericUI& ui) {
    DescribeWindow(window, given, ui);
    if (type != ZYRVidFraDialog::ClassName()) {
        window.SetMinimizeButtonFlag(given.FlagOr("Minimizable", true));
        window.SetCollapsibleFlag(given.FlagOr("Collapsible", true));
        window.SetDockButtonFlag(given.FlagOr("Dockable", false));
    }
    // The root window may come from another element, so its class is checked as well as the
    // element's type. If a dialog element is followed by a panel element, the root is the panel:
    // the dialog element still sets the title and common flags, but the cast fails and the modal
    // flag is skipped.
    if (auto* dialog = Cast<ZYRVidFraDialog>(&window); dialog && type == dialog->IsA()) {
        dialog->SetStandardButtons(ZYRVidStandardButtons::Ok);
        dialog->SetModalFlag(given.FlagOr("Modal", false));
    } else if (auto* label = Cast<ZYRVidFraLabel>(&window); label && type == label->IsA()) {
        label->SetTitleBarVisibleFlag(given.FlagOr("TitleBarVisibleFlag", true));
        IfGiven(given.Point3D("AnchorPoint"), *label, &ZYRVidFraLabel::SetAnchorPoint);
        IfGiven(given.Point("OffsetPoint"), *label, &ZYRVidFraLabel::SetOffsetPoint);
    } else if (type == ZYRVidFraPanel::ClassName()) {
        window.SetDimension(given.Size());
    }
    window.SetVisibleFlag(given.Visible());
}

void SetupDialogBox(const Element& element, ZYRIGenericUI& ui, ZYRCommand* father) {
    const Properties given(element);
    ZYRVidWidget* content = ApplicativeWidget(given, ui);
    // Needs its content to exist, which is why the box is built during Setup and not in Create. A
    // root window already in place wins, so of several dialog boxes the first one with a content
    // is kept.
    if (ui.GetRootUI() || !content) return;

    auto* box = new ZYRVidFraDialogBox(father, element.GetName());
    // The content was created under another father or none, so it is moved under the box before
    // DescribeWindow makes it the applicative widget.
    content->SetFather(box);
    ui.SetRootUI(box);
    DescribeWindow(*box, given, ui);
    box->SetFloatConstraints(Helpers::_CreateZYRVidLaySideAttachConstraints(element));
    box->SetExtractButtonFlag(given.FlagOr("ExtractButtonFlag", true));
    box->SetMinimizeButtonFlag(given.FlagOr("MinimizeButtonFlag", true));
    box->SetBarTitleFlag(given.FlagOr("BarTitleFlag", true));
    box->SetDecorationFlag(given.FlagOr("DecorationFlag", true));
    box->SetDiscretionLevel(given.IntOr("DiscretionLevel", 0));

    const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    // The box goes into the viewer of the current window, or gets a null viewer when there is no
    // such window or it has no viewer.
    box->InsertInViewer(window && window->GetViewer() ? window->GetViewer()->GetVizViewer() : nullptr);
    box->SetVisibleFlag(given.Visible());
}

bool IsOneOf(const std::string& type, std::initializer_list<std::string_view> types) {
    return std::ranges::find(types, type) != types.end();
}

}  // namespace

// First pass, run per element: builds the window or the widget, leaving links to contents for
// Setup. A window type sets the root, replacing an earlier one. Dialog boxes and unknown types
// match nothing here and are passed over.
void Helpers::Create(Element& element, ZYRIGenericUI& ui, ZYRCommand* father, const ZYRUnicodeString& windowName) {
    const std::string& type = element.GetType();
    // `windowName` overrides the element's name for windows only; CreateWidget uses the element's
    // own name, by which Setup finds the widget again.
    const ZYRString name = windowName.empty() ? element.GetName() : windowName;
    if (type == ZYRVidFraDialog::ClassName()) ui.SetRootUI(new ZYRVidFraDialog(father, name));
    if (type == ZYRVidFraPanel::ClassName()) ui.SetRootUI(new ZYRVidFraPanel(father, name));
    if (type == ZYRVidFraLabel::ClassName()) ui.SetRootUI(new ZYRVidFraLabel(father, name));
    if (const WidgetKind* kind = FindWidgetKind(type)) CreateWidget(*kind, element, ui, father);
}

// Second pass, to be run once the elements have been through Create, since contents are found by
// name and may be declared after the element that refers to them.
void Helpers::Setup(const Element& element, ZYRIGenericUI& ui, ZYRCommand* father) {
    const std::string& type = element.GetType();
    const Properties given(element);
    // Null when no widget has this name or when it is not a ZYRVidCtl, as for layouts; the
    // branches that use it test for that.
    auto* control = Cast<ZYRVidCtl>(ui.GetUI(element.GetName()));

    if (type == "ZYRVidFraDialogBox") {
        SetupDialogBox(element, ui, father);
    } else if (IsOneOf(type, {"ZYRVidFraDialog", "ZYRVidFraPanel", "ZYRVidFraLabel"})) {
        if (ui.GetRootUI()) SetupWindow(*ui.GetRootUI(), type, given, ui);
    } else if (type == "ZYRVidCtlPopup") {
        ZYRVidWidget* content = ui.GetUI(given.Text("Child").value_or("MainWidget"));
        // Without its content the popup is left as it was created, and its "Visible" property is
        // not applied.
        if (!control || !content) return;
        control->SetEmbeddedWidget(content);
        control->SetVisibleFlag(given.Visible());
    } else if (IsOneOf(type, {"ZYRVidCtl", "ZYRVidCtlExpander", "ZYRVidCtlGroupBox", "ZYRVidCtlScrollableArea"})) {
        const std::optional<ZYRUnicodeString> child = given.Text("Child");
        // Unlike a popup, these have no default child: without "Child" nothing is embedded. An
        // unnamed element is skipped, because its name is the only way back to its widget.
        ZYRVidWidget* content = child && !element.GetName().empty() ? ui.GetUI(*child) : nullptr;
        if (control && content) control->SetEmbeddedWidget(content);
    }
}
