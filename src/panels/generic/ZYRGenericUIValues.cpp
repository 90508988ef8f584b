/*
 * Turns the text of an element's attributes into numbers, colours, sizes and layout constraints.
 * The getters look a property up through Read, which tells a missing property from one whose text
 * is merely unreadable. Lists, colours and constraints are taken apart field by field, with a
 * position that the two separator functions move along the text. Callers put a default into the
 * output beforehand and often ignore the result.
 */
#include <algorithm>
#include <cmath>

#include "core/Catalogues.h"
#include "core/Text.h"
#include "panels/generic/ZYRGenericUIHelpers.h"
#include "scene/ZYRViewer.h"
#include "widgets/Windows.h"

namespace {

using Helpers = ZYRGenericUIHelpers;
using Element = Helpers::Element;

constexpr std::size_t kNowhere = std::string_view::npos;
/// What the last number of a point or of a percentage stands for when it cannot be read.
constexpr int kUnreadableLast = 100;

/// Hands the text of a property to `read`, which gives the result if it has one.
template <class Reader>
HRESULT Read(const Element& element, std::string_view key, Reader read) {
    // The lookup ignores case, as GetParameter does.
    const ZYRIGenericParameterUI* property = element.GetParameter(key);
    if (!property) return E_FAIL;
    const std::string_view text = property->GetParameterValue();
    // A reader that returns nothing cannot fail, so a property that exists gives S_OK even if its
    // text was unreadable. A reader that returns a result decides for itself.
    if constexpr (std::is_void_v<decltype(read(text))>) {
        read(text);
        return S_OK;
    } else {
        return read(text);
    }
}

// The view is taken by value, so the caller's view stays as it is.
std::optional<int> LeadingInt(std::string_view text) {
    return ConsumeInt(text);
}

/// What follows the first `mark`; empty when there is none.
std::string_view After(std::string_view text, std::string_view mark) {
    // For "10,20,30" and "," this gives "20,30", and applied again to that, "30".
    const std::size_t at = text.find(mark);
    return at == kNowhere ? std::string_view() : text.substr(at + mark.size());
}

void ReadContrastColor(std::string_view roleAndAlpha, ZYRVidColor& color) {
    const std::string_view role = roleAndAlpha.substr(0, roleAndAlpha.find(','));
    // A missing alpha counts as 0. The cast keeps only the low eight bits, so 300 becomes 44.
    const auto alpha = static_cast<std::uint8_t>(LeadingInt(After(roleAndAlpha, ",")).value_or(0));
    // Role names are compared exactly, and an unknown one leaves the colour as it was.
    if (role == "WindowForeground") color = {ZYRVidColorRole::WindowForeground, alpha};
    if (role == "BrightForeground") color = {ZYRVidColorRole::BrightForeground, alpha};
}

// A missing property comes out as empty text, which the field readers then treat as missing
// fields.
std::string TextOf(const Element& element, std::string_view key) {
    ZYRUnicodeString text;
    Helpers::GetStringValue(element, key, text);
    return text;
}

// With fallback 1, "2,3" gives (2, 3), "2" gives (2, 1) and ",3" gives (1, 3), since an empty
// field still moves the position on.
std::pair<int, int> ReadPair(const Element& element, std::string_view key, int fallback) {
    const std::string text = TextOf(element, key);
    std::pair values(fallback, fallback);
    std::size_t position = 0;
    Helpers::FindIntUntilSeparator(text, ",", position, values.first);
    Helpers::FindIntUntilSeparator(text, ",", position, values.second);
    return values;
}

ZYRVidLayGridConstraints ReadGridConstraints(const Element& element) {
    const auto [row, column] = ReadPair(element, "Position", 0);
    const auto [rowSpan, columnSpan] = ReadPair(element, "Span", 1);
    // "stretched" touches both sides of its axis. A missing or different word touches neither.
    const auto touches = [&element](const char* key, const char* side) {
        const std::string alignment = ToLowerAscii(TextOf(element, key));
        return alignment == side || alignment == "stretched";
    };
    return ZYRVidLayGridConstraints(row, column, rowSpan, columnSpan, touches("HAlignment", "left"),
                                    touches("HAlignment", "right"), touches("VAlignment", "top"),
                                    touches("VAlignment", "bottom"));
}

/// "KEYWORD,value[,offset]".
ZYRVidSideAttachment ReadSideAttachment(const std::string& text, const char* inPercent, const char* fromEnd) {
    // "LEFT_PERCENT,50,10" gives Percent with value 50 and offset 10.
    ZYRUnicodeString keyword;
    std::size_t position = 0;
    int value = 0;
    Helpers::FindStringUntilSeparator(text, ",", position, keyword);
    Helpers::FindIntUntilSeparator(text, ",", position, value);
    // Without a third field the offset repeats the value, so "LEFT_PX,12" gives FromStart with 12
    // in both places.
    int offset = value;
    Helpers::FindIntUntilSeparator(text, ",", position, offset);
    // A word that matches neither keyword counts as FromStart, and so does a missing text, which
    // gives 0 for both numbers.
    const auto kind = keyword == inPercent ? ZYRVidSideAttachment::Percent
                      : keyword == fromEnd ? ZYRVidSideAttachment::FromEnd
                                           : ZYRVidSideAttachment::FromStart;
    return {kind, static_cast<float>(value), offset};
}

}  // namespace

HRESULT Helpers::GetIntValue(const Element& element, std::string_view key, int& value) {
    return Read(element, key, [&](std::string_view text) { value = ConsumeInt(text).value_or(value); });
}

HRESULT Helpers::GetDoubleValue(const Element& element, std::string_view key, double& value) {
    return Read(element, key, [&](std::string_view text) { value = ConsumeDouble(text).value_or(value); });
}

HRESULT Helpers::GetBooleanValue(const Element& element, std::string_view key, bool& flag) {
    return Read(element, key, [&](std::string_view text) {
        const std::string word = ToLowerAscii(trim(text));
        // Any other word, such as "yes", leaves the flag at the caller's default and still gives
        // S_OK.
        if (word == "true" || word == "false") flag = word == "true";
    });
}

HRESULT Helpers::GetStringValue(const Element& element, std::string_view key, ZYRUnicodeString& text) {
    return Read(element, key, [&](std::string_view value) { text = value; });
}

HRESULT Helpers::GetLowerStringValue(const Element& element, std::string_view key, ZYRUnicodeString& text) {
    return Read(element, key, [&](std::string_view value) { text = ToLowerAscii(value); });
}

HRESULT Helpers::GetStringValueFromNLS(const Element& element, std::string_view key, ZYRUnicodeString& text) {
    return Read(element, key, [&](std::string_view value) {
        ZYRUnicodeString catalogue, messageKey;
        std::size_t position = 0;
        FindStringUntilSeparator(value, "/", position, catalogue);
        FindStringUntilSeparator(value, "/", position, messageKey);
        // The empty fallback marks a message that was not found, so the caller's text survives. A
        // message that is itself empty counts as not found too.
        const ZYRUnicodeString message = ZYRMsgCatalog::BuildMessage(catalogue, messageKey, {}, "");
        if (!message.empty()) text = message;
    });
}

HRESULT Helpers::GetListOfStringValues(const Element& element, std::string_view key,
                                       std::vector<ZYRUnicodeString>& list) {
    return Read(element, key, [&](std::string_view text) {
        // Cleared only once the property is known to exist; a missing one leaves the caller's list
        // intact.
        list.clear();
        ZYRUnicodeString field;
        // The call in the condition moves the position itself. "a,b,,c" gives a and b, and the end
        // of the text stops the loop as an empty field does.
        for (std::size_t position = 0; SUCCEEDED(FindStringUntilSeparator(text, ",", position, field));) {
            list.push_back(field);
        }
    });
}

HRESULT Helpers::GetColorValue(const Element& element, std::string_view key, ZYRVidColor& color) {
    return Read(element, key, [&](std::string_view text) {
        // Whatever stands before "contrast:" is ignored.
        if (text.find("contrast:") != kNowhere) {
            ReadContrastColor(After(text, "contrast:"), color);
            return S_OK;
        }
        // These values apply to fields that are present but not numbers: "10,20,30,x" gets alpha
        // 255, while "10,20,30" fails. The colour is written only after all four fields were
        // found, so a failure leaves it unchanged.
        int fields[] = {0, 0, 0, 255};
        std::size_t position = 0;
        for (int& field : fields) {
            if (FAILED(FindIntUntilSeparator(text, ",", position, field))) return E_FAIL;
        }
        const auto byte = [&fields](int i) { return static_cast<std::uint8_t>(fields[i]); };
        color = {byte(0), byte(1), byte(2), byte(3)};
        return S_OK;
    });
}

HRESULT Helpers::GetZYRMathPoint2Df(const Element& element, std::string_view key, ZYRMathPoint2Df& point) {
    return Read(element, key, [&](std::string_view text) {
        if (text.find(',') == kNowhere) return E_FAIL;
        // "120,80" gives (120, 80), "x,80" gives (0, 80) and "120," gives (120, 100).
        point = ZYRMathPoint2Df(LeadingInt(text).value_or(0), LeadingInt(After(text, ",")).value_or(kUnreadableLast));
        return S_OK;
    });
}

HRESULT Helpers::GetZYRMathPointf(const Element& element, std::string_view key, ZYRMathPointf& point) {
    return Read(element, key, [&](std::string_view text) {
        // One comma is enough: "1,2" gives (1, 2, 100), because the missing third number counts as
        // unreadable.
        if (text.find(',') == kNowhere) return E_FAIL;
        const std::string_view rest = After(text, ",");
        point = ZYRMathPoint(LeadingInt(text).value_or(0), LeadingInt(rest).value_or(0),
                             LeadingInt(After(rest, ",")).value_or(kUnreadableLast));
        return S_OK;
    });
}

ZYRMathPoint2Df Helpers::GetDimension(const Element& element) {
    ZYRMathPoint2Df dimension;
    GetZYRMathPoint2Df(element, "Dimension", dimension);
    return dimension;
}

HRESULT Helpers::GetDimensionInPercentage(const Element& element, ZYRMathPoint2Df& dimension) {
    return Read(element, "DimensionInPercentage", [&](std::string_view text) {
        text = trim(text);
        const std::size_t comma = text.find(',');
        // A text without a comma is accepted and changes nothing.
        if (comma == kNowhere) return S_OK;
        const std::string_view first = text.substr(0, comma), second = text.substr(comma + 1);
        const ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
        // Without a viewer the whole size is zero, so a width in percent fails below.
        const ZYRMathPoint2Df whole = viewer ? viewer->GetGraphicSize() : ZYRMathPoint2Df();
        const auto share = [](float length, int percent) {
            return std::trunc(length / 100 * static_cast<float>(percent));
        };

        ZYRMathPoint2Df size;
        // A '+' after at least one character marks the width as pixels; at the very start it does
        // not. For the height a '+' anywhere will do. On a viewer of 1000 by 800, "50,25" gives
        // (500, 200) and "25,0+200" gives (250, 200).
        if (const std::size_t plus = first.find('+'); plus != kNowhere && plus > 0) {
            const std::optional<int> pixels = LeadingInt(first.substr(plus));
            if (!pixels) return E_FAIL;
            size.x = static_cast<float>(*pixels);
        } else {
            size.x = share(whole.x, LeadingInt(first).value_or(0));
            if (size.x == 0) return E_FAIL;
        }
        size.y = second.find('+') != kNowhere ? static_cast<float>(LeadingInt(After(second, "+")).value_or(0))
                                              : share(whole.y, LeadingInt(second).value_or(kUnreadableLast));
        // "Max" is looked for in the second field only but works on both: if "50,25Max" comes to
        // (500, 200) and `dimension` came in as (600, 150), the result is (600, 200). This is why
        // the result is collected in `size` and the incoming value overwritten only at the end.
        if (second.find("Max") != kNowhere) {
            size = {std::max(size.x, std::trunc(dimension.x)), std::max(size.y, std::trunc(dimension.y))};
        }
        dimension = size;
        return S_OK;
    });
}

bool Helpers::IsVisible(const Element& element) {
    // An element counts as visible unless its property says "false".
    bool visible = true;
    GetBooleanValue(element, "Visible", visible);
    return visible;
}

HRESULT Helpers::FindStringUntilSeparator(std::string_view text, std::string_view separator, std::size_t& position,
                                          ZYRUnicodeString& field) {
    // The position may lie beyond the end after the last field, so it is limited here; substr
    // would throw otherwise.
    const std::string_view rest = text.substr(std::min(position, text.size()));
    const std::string_view found = rest.substr(0, rest.find(separator));
    // Moved on even for an empty field, so a caller can go on to the next one. In "ab,c" the
    // position goes from 0 to 3 and then to 5, past the end, where the next call fails.
    position += found.size() + separator.size();
    if (found.empty()) return E_FAIL;
    field = found;
    return S_OK;
}

HRESULT Helpers::FindIntUntilSeparator(std::string_view text, std::string_view separator, std::size_t& position,
                                       int& value) {
    ZYRUnicodeString field;
    const HRESULT result = FindStringUntilSeparator(text, separator, position, field);
    // The result tells only whether the field was empty. A field such as "x" gives S_OK and keeps
    // the value.
    value = LeadingInt(field).value_or(value);
    return result;
}

HRESULT Helpers::_SetupConstraintsWithContainer(const ZYRIGenericUI& ui, ZYRVidWidget* widget, ZYRCommand* container,
                                                ZYRUnicodeString containerType) {
    if (!widget || !container) return E_FAIL;
    // The description takes precedence over the type passed in by the caller.
    if (const Element* described = ui.GetGenericParametersUI(container->GetName()))
        containerType = described->GetType();
    // The root window and a scrollable area take no layout constraints, and E_FAIL tells the
    // caller that the widget was not placed. A widget without an element gives S_OK, though
    // nothing is placed either.
    if (container == ui.GetRootUI() || containerType == "ZYRVidCtlScrollableArea") return E_FAIL;
    const Element* element = ui.GetGenericParametersUI(widget->GetName());
    if (!element) return S_OK;

    // The type may be only the description's word for what the caller's command is, so the class is tested too.
    const auto place = [&]<class Layout>(Layout* layout, const ZYRVidLayConstraints& constraints) {
        if (layout && ToLowerAscii(containerType) == ToLowerAscii(Layout::ClassName())) {
            layout->SetConstraints(widget, constraints);
        }
    };
    const bool stretched = ToLowerAscii(TextOf(*element, "Attachment")) == "stretched";
    // The constraints are worked out for all four layouts, but containerType names a single type,
    // so the other calls do nothing.
    place(Cast<ZYRVidLayGrid>(container), ReadGridConstraints(*element));
    place(Cast<ZYRVidLayStack>(container),
          ZYRVidLayStackConstraints(stretched ? ZYRVidStackAttachment::Stretched : ZYRVidStackAttachment::Natural));
    place(Cast<ZYRVidLayFlow>(container), ZYRVidLayFlowConstraints());
    place(Cast<ZYRVidLaySideAttach>(container), _CreateZYRVidLaySideAttachConstraints(*element));
    return S_OK;
}

ZYRVidLaySideAttachConstraints Helpers::_CreateZYRVidLaySideAttachConstraints(const Element& element) {
    // The keywords are compared with case; any that is not listed here, "LEFT_PX" for example,
    // measures from the start.
    return {ReadSideAttachment(TextOf(element, "HConstraint"), "LEFT_PERCENT", "RIGHT_PX"),
            ReadSideAttachment(TextOf(element, "VConstraint"), "TOP_PERCENT", "BOTTOM_PX")};
}
