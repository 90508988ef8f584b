// The bases of all widgets.
//
// A widget is a command: made with `new`, ended with RequestDelayedDestruction. It has a father command, which owns
// it, and a father widget, which shows it; a widget that has no father command gets the first widget that shows it.
// Ending a widget ends both kinds of children. Sizes are in logical pixels; a size of 0 stands for the natural one.
// Events tell of what the user does, not of what code sets, and do not travel up the tree.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "command/Command.h"
#include "widgets/Introspection.h"

class ZYRPixelImage;
class ZYRVidContainer;
class ZYRVidLayCollection;
class ZYRVidPeer;
struct ZYRVidNative;

class ZYRVidConsumableEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRVidConsumableEventArgs, ZYRSYPEventArgs);

    /// Marks the event as dealt with. A consumed mouse event does not reach the widgets behind.
    void Consume() { _consumed = true; }
    bool IsConsumed() const { return _consumed; }

private:
    bool _consumed = false;
};

class ZYRVidMouseEventArgs : public ZYRVidConsumableEventArgs {
    ZYR_COMPONENT(ZYRVidMouseEventArgs, ZYRVidConsumableEventArgs);

    explicit ZYRVidMouseEventArgs(const ZYRMathPoint2Df& onScreen = {}) : _onScreen(onScreen) {}

    /// From the top-left corner of a widget, or of the screen.
    ZYRMathPoint2Df GetMousePosition(const ZYRVidWidget* relativeTo = nullptr) const;

private:
    ZYRMathPoint2Df _onScreen;
};

class ZYRVidWheelEventArgs : public ZYRVidMouseEventArgs {
    ZYR_COMPONENT(ZYRVidWheelEventArgs, ZYRVidMouseEventArgs);

    ZYRVidWheelEventArgs(const ZYRMathPoint2Df& onScreen, int delta) : ZYRVidMouseEventArgs(onScreen), _delta(delta) {}

    /// In eighths of a degree, positive away from the user; a usual notch of the wheel is 120.
    int GetDelta() const { return _delta; }

private:
    int _delta;
};

/// The hover events that some classes of widgets declare, and their peers raise.
struct ZYRVidHoverEvents {
    const ZYRSYPEventOf<ZYRVidMouseEventArgs>& entry;
    const ZYRSYPEventOf<ZYRVidMouseEventArgs>& leave;
    const ZYRSYPEventOf<ZYRVidMouseEventArgs>& moveOver;
    /// Null for a class that declares no such event.
    const ZYRSYPEventOf<ZYRVidWheelEventArgs>* wheel = nullptr;
};

enum class ZYRVidTooltipType { None = 0, Short = 1, Titled = 2, Full = 3 };

class ZYRVidWidget : public ZYRCommand, public ZYRSYPIntrospectableAdapter {
    ZYR_COMPONENT(ZYRVidWidget, ZYRCommand);

    ~ZYRVidWidget() override;

    /// Of the left button. A release outside the widget counts only with SetUseManipulatorsFlag.
    ZYR_EVENT(Press, ZYRVidMouseEventArgs);
    ZYR_EVENT(Drag, ZYRVidMouseEventArgs);
    ZYR_EVENT(ReleaseEvt, ZYRVidMouseEventArgs);
    /// Follows ReleaseEvt. A button has toggled by then, and raises both for the space bar too.
    ZYR_EVENT(Click, ZYRVidMouseEventArgs);
    /// Follows the Click of the first of two quick presses.
    ZYR_EVENT(DoubleClick, ZYRVidMouseEventArgs);
    ZYR_EVENT(RightClick, ZYRVidMouseEventArgs);
    /// The pointer has come over the widget, or over one of the widgets that it shows; or has left it.
    ZYR_EVENT(MouseEnter, ZYRVidMouseEventArgs);
    ZYR_EVENT(MouseLeave, ZYRVidMouseEventArgs);
    /// Published after each change of size.
    static constexpr ZYREventName ZYRVID_DIMENSION_MODIFIED() { return "ZYRVID_DIMENSION_MODIFIED"; }

    void SetName(const ZYRString& name) override;
    void RequestDelayedDestruction() override;

    /// The name of the class's style file and catalogues at level 0, of its bases' above; empty past the last.
    virtual ZYRString GetResourceFilename(int level) const;

    ZYRVidContainer* GetFatherWidget() const;
    /// Takes the widget out of its father widget; it lives on.
    void RemoveFromFather();

    /// A hidden widget takes no room, unless it keeps it with this flag. All but windows and popups start visible.
    virtual void SetVisibleFlag(bool visible);
    void SetLayoutWhenUnvisibleFlag(bool keepsRoom);
    bool GetVisibleFlag() const;
    void SetEnableFlag(bool enabled);
    bool GetEnableFlag() const;
    /// Whether this widget and all that show it are enabled.
    bool GetEnableState() const;
    /// A widget that is not pickable leaves the mouse to whatever lies under it, children included.
    void SetPickableFlag(bool pickable);
    /// The widget follows a drag to its end, wherever that is.
    void SetUseManipulatorsFlag(bool uses);
    /// Holds from when the widget is shown, if it is not yet.
    void SetFocus();

    /// The size that the widget asks for; its layout may stretch or squeeze it.
    virtual void SetDimension(const ZYRMathPoint2Df& size);
    /// The size that it has; before it is first laid out, the size that it asks for.
    ZYRMathPoint2Df GetDimension() const;
    ZYRMathPoint2Df GetPreferredDimension() const;
    /// The larger of these two holds.
    void SetMinimumDimension(const ZYRMathPoint2Df& size);
    void SetRequestedMinimumDimension(const ZYRMathPoint2Df& size);

    void SetBackgroundColor(const ZYRVidColor& color);
    ZYRVidColor GetBackgroundColor() const;
    void SetForegroundColor(const ZYRVidColor& color);
    void SetFontHeight(int pixels);
    void SetBold(bool bold);

    /// The tooltip's title.
    void SetTooltip(const ZYRUnicodeString& title);
    void SetTooltipShortHelp(const ZYRUnicodeString& text);
    void SetTooltipLongHelp(const ZYRUnicodeString& text);
    void SetLongHelpId(const ZYRUnicodeString& text) { SetTooltipLongHelp(text); }
    void SetTooltipType(ZYRVidTooltipType type);
    ZYRUnicodeString GetTooltip() const;
    ZYRUnicodeString GetTooltipShortHelp() const;
    bool GetPickableFlag() const;
    bool GetUseManipulatorsFlag() const;

    /// For the platform only: see private/Peer.h.
    ZYRVidPeer& GetPeer() const { return *_peer; }

protected:
    ZYRVidWidget(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native);

private:
    std::unique_ptr<ZYRVidPeer> _peer;
};

/// Where a side-attach layout puts a child along one axis.
struct ZYRVidSideAttachment {
    enum Kind {
        Percent = 0,    ///< Of the free room: 0 is at the start, 50 centred, 100 at the end.
        FromStart = 1,  ///< Pixels from the left or the top.
        FromEnd = 2,    ///< Pixels from the right or the bottom.
    };
    Kind kind = FromStart;
    float value = 0;
    int percentOffset = 0;  ///< Pixels added to a position in percent.

    bool operator==(const ZYRVidSideAttachment&) const = default;
};

/// Where a child lies in its container, each kind of which reads its own fields; Layouts.h has a constructor for each.
/// By default the child fills the first cell.
struct ZYRVidLayConstraints {
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    /// Attached to two opposite sides it is stretched; to neither, centred.
    bool left = true, right = true, top = true, bottom = true;
    /// Its share of the length of a stack; 0 for its natural length.
    float weight = 0;
    ZYRVidSideAttachment horizontal, vertical;

    bool operator==(const ZYRVidLayConstraints&) const = default;
};

/// A widget that shows others. Positions count from 0, in the order of arrival.
class ZYRVidContainer : public ZYRVidWidget {
    ZYR_COMPONENT(ZYRVidContainer, ZYRVidWidget);

    int GetCount() const;
    /// Null out of range.
    ZYRVidWidget* GetAt(int position) const;
    std::vector<ZYRVidWidget*> GetItems() const;

    /// The free border inside the container.
    void SetMargins(int left, int top, int right, int bottom);
    /// Lays the children out now, rather than before the next drawing.
    void Update();

protected:
    using ZYRVidWidget::ZYRVidWidget;
};

/// A control: a widget that holds one other, its embedded widget, which a style template usually builds.
class ZYRVidCtl : public ZYRVidContainer {
    ZYR_COMPONENT(ZYRVidCtl, ZYRVidContainer);

    explicit ZYRVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// Builds a template of resources/styles/<file> at once, in place of the earlier one, whose parts end; then calls
    /// TemplateDataUpdated. In a constructor call it last: that class's own override is the one that runs.
    HRESULT SetCustomStyle(std::string_view file, std::string_view templateName = "Default");
    /// The same, from the first of the control's own style files (GetResourceFilename) that has such a template.
    HRESULT SetStyle(std::string_view templateName);

    /// A named part of the template. Null, and reported, when there is none of that name and class.
    template <class T = ZYRVidWidget>
    T* RetrieveSypNamedObject(std::string_view name) const {
        return Cast<T>(RetrievePart(name, T::MetaObject()));
    }
    /// A part that may be missing.
    ZYRVidWidget* FindSypNamedObject(std::string_view name) const;

    /// The widget embedded before is taken out, and lives on. Null empties the control.
    void SetEmbeddedWidget(ZYRVidWidget* widget);
    ZYRVidWidget* GetEmbeddedWidget() const;
    /// The embedded widget, when it is a layout.
    ZYRVidLayCollection* GetLayout() const;

    /// The parts of a template exist and are bound. The base loads their resources (ZYRSYP::LoadResources).
    virtual void TemplateDataUpdated();

protected:
    ZYRVidCtl(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native);

private:
    ZYRVidWidget* RetrievePart(std::string_view name, const ZYRMetaClass& expected) const;
};
