// The value syntaxes of descriptions (docs/generic-ui.md), and the building of widgets from their elements.
#pragma once

#include "widgets/GenericUI.h"
#include "widgets/Layouts.h"

class ZYRGenericUIHelpers {
public:
    using Element = ZYRIGenericParametersUI;

    // A getter gives E_FAIL when the element has no such property. A value that cannot be read is no failure, unless
    // said. In both cases the output keeps what it held, and so serves as the default.

    static HRESULT GetIntValue(const Element& element, std::string_view key, int& value);
    static HRESULT GetDoubleValue(const Element& element, std::string_view key, double& value);
    static HRESULT GetBooleanValue(const Element& element, std::string_view key, bool& flag);
    static HRESULT GetStringValue(const Element& element, std::string_view key, ZYRUnicodeString& text);
    static HRESULT GetLowerStringValue(const Element& element, std::string_view key, ZYRUnicodeString& text);
    /// "Catalogue/Key".
    static HRESULT GetStringValueFromNLS(const Element& element, std::string_view key, ZYRUnicodeString& text);
    /// The fields up to the first empty one.
    static HRESULT GetListOfStringValues(const Element& element, std::string_view key,
                                         std::vector<ZYRUnicodeString>& list);
    /// "r,g,b,a", of which a missing field is a failure; or "contrast:Role,a".
    static HRESULT GetColorValue(const Element& element, std::string_view key, ZYRVidColor& color);
    /// Whole numbers; a value without a comma is a failure. An unreadable field is 0, but the last one 100.
    static HRESULT GetZYRMathPoint2Df(const Element& element, std::string_view key, ZYRMathPoint2Df& point);
    static HRESULT GetZYRMathPointf(const Element& element, std::string_view key, ZYRMathPointf& point);

    /// "Dimension", or (0, 0).
    static ZYRMathPoint2Df GetDimension(const Element& element);
    /// "DimensionInPercentage", of the current viewer. `dimension` comes in as what GetDimension gave. A width of 0 is
    /// a failure, unless it was given in pixels.
    static HRESULT GetDimensionInPercentage(const Element& element, ZYRMathPoint2Df& dimension);
    static bool IsVisible(const Element& element);

    /// Both read the field at `position` and move that behind its separator; E_FAIL for an empty field.
    static HRESULT FindStringUntilSeparator(std::string_view text, std::string_view separator, std::size_t& position,
                                            ZYRUnicodeString& field);
    static HRESULT FindIntUntilSeparator(std::string_view text, std::string_view separator, std::size_t& position,
                                         int& value);

    /// Places a widget in a layout as its element says. `containerType` counts for a container that has no element.
    static HRESULT _SetupConstraintsWithContainer(const ZYRIGenericUI& ui, ZYRVidWidget* widget, ZYRCommand* container,
                                                  ZYRUnicodeString containerType);
    static ZYRVidLaySideAttachConstraints _CreateZYRVidLaySideAttachConstraints(const Element& element);

    /// The first pass: makes the element's widget or window, whatever its type, and places it.
    static void Create(Element& element, ZYRIGenericUI& ui, ZYRCommand* father, const ZYRUnicodeString& windowName);
    /// The second pass, when all widgets exist: completes a window, or gives a control its content.
    static void Setup(const Element& element, ZYRIGenericUI& ui, ZYRCommand* father);
};
