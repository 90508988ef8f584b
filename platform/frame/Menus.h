// Menus and context bars as plain descriptions, which libraries fill and the host shows.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Strings.h"

/// The headers of the default menu, which the host makes.
inline constexpr const char* kEditObjectHeader = "EditObject";
inline constexpr const char* kReframeHeader = "Reframe";
/// Hides the selected products that are shown, and shows those that are hidden.
inline constexpr const char* kHideShowHeader = "HideShow";

/// An entry of a menu or bar.
class ZYRCmdAccess : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRCmdAccess, ZYRBaseUnknown);

    explicit ZYRCmdAccess(ZYRString name) : _name(std::move(name)) {}
    const ZYRString& GetName() const { return _name; }

private:
    ZYRString _name;
};

class ZYRCmdSeparator : public ZYRCmdAccess {
    ZYR_COMPONENT(ZYRCmdSeparator, ZYRCmdAccess);

    using ZYRCmdAccess::ZYRCmdAccess;
};

/// Starts a command header. The host leaves out a starter whose header is missing or not installed.
class ZYRCmdStarter : public ZYRCmdAccess {
    ZYR_COMPONENT(ZYRCmdStarter, ZYRCmdAccess);

    explicit ZYRCmdStarter(const ZYRString& header) : ZYRCmdStarter(header, header) {}
    ZYRCmdStarter(ZYRString name, ZYRString header) : ZYRCmdAccess(std::move(name)), _header(std::move(header)) {}

    const ZYRString& GetHeaderName() const { return _header; }

private:
    ZYRString _header;
};

/// A menu, a sub-menu or a row of buttons. A sub-menu shows its name as its title.
class ZYRCmdContainer : public ZYRCmdAccess {
    ZYR_COMPONENT(ZYRCmdContainer, ZYRCmdAccess);

    using ZYRCmdAccess::ZYRCmdAccess;

    void AddChild(ZYRCmdAccess* child) { _children.emplace_back(child); }
    void AddStarter(const ZYRString& header) { AddChild(MakeRef<ZYRCmdStarter>(header)); }
    void AddSeparator(const ZYRString& name) { AddChild(MakeRef<ZYRCmdSeparator>(name)); }

    const std::vector<Ref<ZYRCmdAccess>>& GetChildren() const { return _children; }
    std::vector<std::string> GetChildNames() const;

private:
    std::vector<Ref<ZYRCmdAccess>> _children;
};

/// The menu of an object that was right-clicked. The object is selected by then.
class ZYRIContextualMenu : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIContextualMenu, ZYRBaseUnknown);

    virtual HRESULT GetContextualMenu(Ref<ZYRCmdContainer>& menu) = 0;
};

/// Makes the frame's default menu, to which an override adds.
class ZYRExtIContextualMenu : public ZYRIContextualMenu {
    ZYR_COMPONENT(ZYRExtIContextualMenu, ZYRBaseUnknown);

    HRESULT GetContextualMenu(Ref<ZYRCmdContainer>& menu) override;
};

/// The object's own commands, which the host shows as the last group of its menu.
class ZYRIContextualSubMenu : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIContextualSubMenu, ZYRBaseUnknown);

    /// Null when there are none.
    virtual Ref<ZYRCmdContainer> GetContextualSubMenu() = 0;
};

/// The whole menu of an object: its ZYRIContextualMenu, or else the default one, and then its ZYRIContextualSubMenu.
Ref<ZYRCmdContainer> BuildContextualMenu(ZYRBaseUnknown* object);

/// What the bar that floats beside the selection holds: a row of buttons, and a menu behind one more.
struct ZYRAfrContextBar {
    static constexpr std::string_view kRow = "AfrContextBarRow1";
    static constexpr std::string_view kMenu = "AfrContextBarMenu";

    Ref<ZYRCmdContainer> row = MakeRef<ZYRCmdContainer>(kRow);
    Ref<ZYRCmdContainer> menu = MakeRef<ZYRCmdContainer>(kMenu);
};

/// Asked of the late type "<workbench>_AfrCtxBar" whenever the selection changes.
class ZYRIAfrCtxBar : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIAfrCtxBar, ZYRBaseUnknown);

    virtual ZYRAfrContextBar FillContextBar() = 0;
};

/// Starts an empty bar and has its two components filled in turn. A component whose request fails stays as it is.
class ZYRAdapterAfrCtxBar : public ZYRIAfrCtxBar {
    ZYR_COMPONENT(ZYRAdapterAfrCtxBar, ZYRBaseUnknown);

    ZYRAfrContextBar FillContextBar() override;
    virtual HRESULT FillRow(std::string_view name) = 0;
    virtual HRESULT FillMenu(std::string_view name) = 0;

    /// The row or the menu of the bar being filled; null for another name.
    ZYRCmdContainer* GetComponent(std::string_view name) const;

private:
    ZYRAfrContextBar _bar;
};
