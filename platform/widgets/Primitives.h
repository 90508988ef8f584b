// Graphic primitives: widgets that only show something, though they raise the mouse events of every widget.
// An icon or texture name is a path, or a file along the graphic path with or without its extension ("I_Mirror").
#pragma once

#include <optional>

#include "widgets/Widget.h"

/// A plain area. In a style it may hold children, and is then their background.
class ZYRVidGP : public ZYRVidContainer {
    ZYR_COMPONENT(ZYRVidGP, ZYRVidContainer);

    explicit ZYRVidGP(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// A turn of the wheel over it. Consuming it keeps the areas behind from scrolling.
    ZYR_EVENT(Wheel, ZYRVidWheelEventArgs);
    /// The pointer has come over it, moves over it, or has left it.
    ZYR_EVENT(Entry, ZYRVidMouseEventArgs);
    ZYR_EVENT(Leave, ZYRVidMouseEventArgs);
    ZYR_EVENT(MoveOver, ZYRVidMouseEventArgs);

    void SetPickFlag(bool pickable) { SetPickableFlag(pickable); }
    bool GetPickFlag() const { return GetPickableFlag(); }
    void SetUseManipulatorFlag(bool uses) { SetUseManipulatorsFlag(uses); }
    bool GetUseManipulatorFlag() const { return GetUseManipulatorsFlag(); }

protected:
    ZYRVidGP(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native);
};

/// What a text primitive shows by default. A property that is not set keeps the primitive's own.
struct ZYRVidTextStyle {
    std::optional<int> fontSize;
    std::optional<ZYRUnicodeString> fontName;
    std::optional<bool> underlined, italic, bold;
};

/// A picture, scaled to fit inside its margins with its proportions kept, over its colour.
class ZYRVidGPTexturedWidget : public ZYRVidGP {
    ZYR_COMPONENT(ZYRVidGPTexturedWidget, ZYRVidGP);

    void SetTexture(const ZYRUnicodeString& name);
    ZYRUnicodeString GetTexture() const;
    /// Shows the image as it is now, in place of the texture.
    void SetPixelImage(ZYRPixelImage* image);
    /// Behind the picture; by default none.
    void SetColor(const ZYRVidColor& color) { SetBackgroundColor(color); }
    void SetContentsMargins(const ZYRVidBorder& margins);
    ZYRVidBorder GetContentsMargins() const;

protected:
    ZYRVidGPTexturedWidget(ZYRCommand* father, const ZYRString& name);
};

class ZYRVidGPSquare : public ZYRVidGPTexturedWidget {
    ZYR_COMPONENT(ZYRVidGPSquare, ZYRVidGPTexturedWidget);

    explicit ZYRVidGPSquare(ZYRCommand* father = nullptr, const ZYRString& name = {})
        : ZYRVidGPTexturedWidget(father, name) {}
};

/// One line of plain text.
class ZYRVidGPLabel : public ZYRVidGP {
    ZYR_COMPONENT(ZYRVidGPLabel, ZYRVidGP);

    explicit ZYRVidGPLabel(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
    void SetTextColor(const ZYRVidColor& color) { SetForegroundColor(color); }
    /// As last set; the default colour unset.
    ZYRVidColor GetTextColor() const;
    void SetCropPolicy(ZYRVidCropPolicy policy);
    void SetHorizontalAlignment(ZYRVidAlignment alignment);
    void SetVerticalAlignment(ZYRVidAlignment alignment);
    /// In pixels.
    void SetFontSize(int pixels);
    int GetFontSize() const;
    /// Around the text.
    void SetContentsMargins(const ZYRVidBorder& margins);

    /// Of the text alone, whatever dimensions were set.
    float GetPreferredWidth() const;
    float GetTextHeight() const;
};

/// Paragraphs of plain text.
class ZYRVidGPText : public ZYRVidGP {
    ZYR_COMPONENT(ZYRVidGPText, ZYRVidGP);

    explicit ZYRVidGPText(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
    void SetColor(const ZYRVidColor& color) { SetForegroundColor(color); }
    void SetTextColor(const ZYRVidColor& color) { SetForegroundColor(color); }
    void SetFontFamily(const ZYRUnicodeString& family);
    void SetUnderline(bool underline);
    void SetFontSize(unsigned pixels);
    int GetFontSize() const;
    /// Applies the properties that the style sets.
    void SetDefaultStyle(const ZYRVidTextStyle& style);
    /// Replaces the line of that index, counted from 0, or adds it after the last one.
    void SetLine(const ZYRUnicodeString& text, unsigned index);
    /// On by default.
    void SetWordWrapFlag(bool wrap);
    bool GetWordWrapFlag() const;
    /// With the ellipsis, the text keeps to one line that ends in "…" where it lacks room.
    void SetCropPolicy(ZYRVidCropPolicy policy);
    void SetVerticalAlignment(ZYRVidAlignment alignment);
    void SetLeftMargin(int pixels);
    void SetRightMargin(int pixels);
    void SetTopMargin(int pixels);
    void SetBottomMargin(int pixels);
    /// Added between lines.
    void SetInterline(int pixels);
};

/// The toolkit's own symbols.
struct ZYRVidGPFontIcon {
    enum IconName { None = 0, Play = 564, Pause = 569, PlayOnce = 577, Loop = 578, Search = 763 };

    /// The symbol drawn in the text colour, or null for None.
    static ZYRUnicodeString DrawingOf(IconName icon);
};
