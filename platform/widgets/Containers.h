// Controls that put something around their content: a header, scroll bars, tabs or a popup's frame. The content is
// their embedded widget, and in a style their one child.
#pragma once

#include "widgets/Buttons.h"

/// A header button over a content.
class ZYRVidCtlHeaderedContent : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlHeaderedContent, ZYRVidCtl);

    explicit ZYRVidCtlHeaderedContent(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetLabel(const ZYRUnicodeString& label);
    ZYRUnicodeString GetLabel() const;
    void SetContent(ZYRVidWidget* content) { SetEmbeddedWidget(content); }
    ZYRVidWidget* GetContent() const { return GetEmbeddedWidget(); }
    /// Of the header.
    void SetCropPolicy(ZYRVidCropPolicy policy) { _header->SetCropPolicy(policy); }
    void SetIcon(const ZYRUnicodeString& name) { _header->SetIcon(name); }
    ZYRUnicodeString GetIcon() const { return _header->GetIcon(); }
    void SetIconDimension(const ZYRMathPoint2Df& size) { _header->SetIconDimension(size); }

protected:
    ZYRVidCtlButton& GetHeader() const { return *_header; }

private:
    Ref<ZYRVidCtlButton> _header;
};

/// A header, named "<name>Header", that shows and hides the content below it; expanded at first.
class ZYRVidCtlExpander : public ZYRVidCtlHeaderedContent {
    ZYR_COMPONENT(ZYRVidCtlExpander, ZYRVidCtlHeaderedContent);

    explicit ZYRVidCtlExpander(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// The user has expanded it, or collapsed it.
    ZYR_EVENT(Expanded, ZYRSYPEventArgs);
    ZYR_EVENT(Collapsed, ZYRSYPEventArgs);

    void SetName(const ZYRString& name) override;
    void SetExpandedFlag(bool expanded);
    bool GetExpandedFlag() const { return _expanded; }

private:
    bool _expanded = true;
};

/// A frame around one content, in the foreground colour, over the background colour.
class ZYRVidCtlBorder : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlBorder, ZYRVidCtl);

    explicit ZYRVidCtlBorder(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetContent(ZYRVidWidget* content) { SetEmbeddedWidget(content); }
    ZYRVidWidget* GetContent() const { return GetEmbeddedWidget(); }
    /// Of the frame. The default is the theme's border colour.
    void SetForegroundColor(const ZYRVidColor& color);
    ZYRVidColor GetForegroundColor() const;
};

/// A titled frame.
class ZYRVidCtlGroupBox : public ZYRVidCtlHeaderedContent {
    ZYR_COMPONENT(ZYRVidCtlGroupBox, ZYRVidCtlHeaderedContent);

    explicit ZYRVidCtlGroupBox(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

enum class ZYRVidScrollbarPolicy { AsNeeded = 0, AlwaysHidden = 1, AlwaysVisible = 2 };
enum class ZYRVidScrollbarSide { Top = 0, Bottom = 1 };
enum class ZYRVidScrollbarStyle { Bars, None, Indicators };
/// Whether scrolled content grows to fill its area (Stretch), and whether it shrinks rather than scroll (Fit).
enum class ZYRVidStretchPolicy { Stretch = 0, NoStretch = 1, StretchFit = 2, NoStretchFit = 3 };

/// Asks for the room that its embedded widget needs, and makes do with any. By default that widget is stretched.
class ZYRVidCtlAbstractScrollableArea : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlAbstractScrollableArea, ZYRVidCtl);

    explicit ZYRVidCtlAbstractScrollableArea(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetScrollbarStyle(ZYRVidScrollbarStyle style);
    void SetVScrollbarPolicy(ZYRVidScrollbarPolicy policy);
    void SetHScrollbarPolicy(ZYRVidScrollbarPolicy policy);
    void SetHScrollbarSide(ZYRVidScrollbarSide side);
    void SetVStretchPolicy(ZYRVidStretchPolicy policy);
    void SetHStretchPolicy(ZYRVidStretchPolicy policy);
    void SetScrolledWidgetVAlignment(ZYRVidAlignment alignment);
    void SetScrolledWidgetHAlignment(ZYRVidAlignment alignment);

    /// An offset that is set before the area is first shown waits for that moment.
    void SetVScrollOffset(int pixels);
    void SetHScrollOffset(int pixels);
    int GetVScrollOffset() const;
    void SetVSingleStep(int pixels);

    /// Scrolling with the wheel (on by default), by dragging the content, and its gliding on after such a drag.
    void SetMouseScrollFlag(bool wheel);
    void SetPickAndScrollFlag(bool drag);
    void SetInertiaFlag(bool glide);
};

class ZYRVidCtlScrollableArea : public ZYRVidCtlAbstractScrollableArea {
    ZYR_COMPONENT(ZYRVidCtlScrollableArea, ZYRVidCtlAbstractScrollableArea);

    explicit ZYRVidCtlScrollableArea(ZYRCommand* father = nullptr, const ZYRString& name = {})
        : ZYRVidCtlAbstractScrollableArea(father, name) {}

    void SetScrolledWidget(ZYRVidWidget* widget) { SetEmbeddedWidget(widget); }
    ZYRVidWidget* GetScrolledWidget() const { return GetEmbeddedWidget(); }
};

class ZYRVidTabAddedEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRVidTabAddedEventArgs, ZYRSYPEventArgs);

    explicit ZYRVidTabAddedEventArgs(ZYRVidCtlButton* button) : _button(button) {}
    ZYRVidCtlButton* GetTabButton() const { return _button; }

private:
    ZYRVidCtlButton* _button;
};

/// Pages, of which one shows, under a row of buttons named "<page's name>Tab". The first page starts as the current.
class ZYRVidCtlTab : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlTab, ZYRVidCtl);

    explicit ZYRVidCtlTab(ZYRCommand* father = nullptr, const ZYRString& name = {});

    ZYR_EVENT(TabAdded, ZYRVidTabAddedEventArgs);
    /// The user has turned to another page.
    ZYR_EVENT(PageSelected, ZYRSYPEventArgs);

    void AddPage(const ZYRUnicodeString& title, const ZYRUnicodeString& icon, ZYRVidWidget* page);
    /// Of the tab buttons, those that are there and those to come.
    void SetCropPolicy(ZYRVidCropPolicy policy);
    void SetIconDimension(const ZYRMathPoint2Df& size);
    int GetPageCount() const { return static_cast<int>(_pages.size()); }
    void SetCurrentIndex(int index);
    /// Null without pages.
    ZYRVidWidget* GetCurrentWidget() const;

private:
    struct Page {
        WeakRef<ZYRVidCtlButton> button;
        WeakRef<ZYRVidWidget> widget;
    };

    Ref<ZYRVidLayCollection> _buttons;
    Ref<ZYRVidLayCollection> _sheets;
    std::vector<Page> _pages;
    int _current = 0;
    ZYRVidCropPolicy _crop = ZYRVidCropPolicy::Ellipsis;
    ZYRMathPoint2Df _iconSize;
};

enum class ZYRVidSide { Top = 0, Bottom = 1, Right = 2, Left = 3 };
/// Where a snapped popup lies along the side of its father widget: at its start, its middle or its end.
enum class ZYRVidSnapAlignment { Start = 0, Center = 1, End = 2 };

/// A small window that opens, when it is made visible, beside its father widget; without one, at the pointer.
class ZYRVidCtlPopup : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlPopup, ZYRVidCtl);

    explicit ZYRVidCtlPopup(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// After every close, by the user or by code.
    ZYR_EVENT(Closed, ZYRSYPEventArgs);
    /// Before Closed, when the user closed it: by a click elsewhere, Enter or Esc.
    ZYR_EVENT(AutoHidden, ZYRSYPEventArgs);
    /// Before AutoHidden, when the user closed it with Esc: what it offered is turned down.
    ZYR_EVENT(Dismissed, ZYRSYPEventArgs);

    void SetVisibleFlag(bool visible) override;
    void SetPresenterContent(ZYRVidWidget* content) { SetEmbeddedWidget(content); }
    void SetPopupDimension(const ZYRMathPoint2Df& size) { SetDimension(size); }

    /// On by default: it grabs the pointer, and the user can close it.
    void SetAutoHideFlag(bool autoHide);
    /// On by default: the click that closes it does nothing else.
    void SetConsumeMouseEventFlag(bool consume);
    /// On by default: it lies against a side of its father widget (the bottom), rather than over it.
    void SetSnapFlag(bool snap);
    void SetSnapSide(ZYRVidSide side);
    ZYRVidSide GetSnapSide() const;
    void SetSnapCenteredFlag(bool centered);
    /// Centred overrides it.
    void SetSnapAlignment(ZYRVidSnapAlignment alignment);
    ZYRVidSnapAlignment GetSnapAlignment() const;
    /// An extracted popup is a small window of its own: it neither grabs the pointer nor closes by a click elsewhere.
    void SetExtractedFlag(bool extracted);
    bool GetExtractedFlag() const;
    /// "Default", "Tooltip" (dark, with light text) or "Menu" (no margins, square corners). Other names are refused.
    bool SetLook(const ZYRUnicodeString& look);
    ZYRUnicodeString GetLook() const;
    void SetPositionOffset(const ZYRMathPoint2Df& offset);
    /// No margins around the content.
    void SetPopupCompactFlag(bool compact);
    /// On by default: it may move to stay on the screen.
    void SetConstraintUpdateAllowedFlag(bool allowed);
};
