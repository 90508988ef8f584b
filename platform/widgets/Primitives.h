// Graphic primitives: widgets that only show something, though they raise the mouse events of every widget.
// An icon or texture name is a path, or a file along the graphic path with or without its extension ("I_Mirror").
#pragma once

#include "widgets/Widget.h"

/// A plain area. In a style it may hold children, and is then their background.
class ZYRVidGP : public ZYRVidContainer {
    ZYR_COMPONENT(ZYRVidGP, ZYRVidContainer);

    explicit ZYRVidGP(ZYRCommand* father = nullptr, const ZYRString& name = {});

protected:
    using ZYRVidContainer::ZYRVidContainer;
};

/// A picture, scaled to fit with its proportions kept.
class ZYRVidGPSquare : public ZYRVidGP {
    ZYR_COMPONENT(ZYRVidGPSquare, ZYRVidGP);

    explicit ZYRVidGPSquare(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetTexture(const ZYRUnicodeString& name);
    /// Shows the image as it is now, in place of the texture.
    void SetPixelImage(ZYRPixelImage* image);
};

/// One line of plain text.
class ZYRVidGPLabel : public ZYRVidGP {
    ZYR_COMPONENT(ZYRVidGPLabel, ZYRVidGP);

    explicit ZYRVidGPLabel(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
    void SetTextColor(const ZYRVidColor& color) { SetForegroundColor(color); }
    void SetCropPolicy(ZYRVidCropPolicy policy);
    void SetHorizontalAlignment(ZYRVidAlignment alignment);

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
    void SetFontFamily(const ZYRUnicodeString& family);
    void SetUnderline(bool underline);
    /// On by default.
    void SetWordWrapFlag(bool wrap);
    void SetLeftMargin(int pixels);
    void SetRightMargin(int pixels);
    void SetTopMargin(int pixels);
    void SetBottomMargin(int pixels);
    /// Added between lines.
    void SetInterline(int pixels);
};

/// The toolkit's own symbols.
struct ZYRVidGPFontIcon {
    enum IconName { None = 0, Play = 564, Pause = 569, PlayOnce = 577, Loop = 578 };
};
