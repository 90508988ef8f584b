#include "frame/Menus.h"

#include "frame/ObjectInterfaces.h"
#include "model/Product.h"

namespace {

Ref<ZYRCmdContainer> DefaultMenu(ZYRBaseUnknown* object) {
    const auto menu = MakeRef<ZYRCmdContainer>("ContextualMenu");
    if (FindEditInterface(object)) menu->AddStarter(kEditObjectHeader);
    menu->AddStarter(kReframeHeader);
    return menu;
}

}  // namespace

std::vector<std::string> ZYRCmdContainer::GetChildNames() const {
    std::vector<std::string> names;
    for (const ZYRCmdAccess* child : _children) names.push_back(child->GetName());
    return names;
}

HRESULT ZYRExtIContextualMenu::GetContextualMenu(Ref<ZYRCmdContainer>& menu) {
    menu = DefaultMenu(GetImpl());
    return S_OK;
}

Ref<ZYRCmdContainer> BuildContextualMenu(ZYRBaseUnknown* object) {
    const bool product = Cast<ZYRIPLMNavOccurrence>(object) != nullptr;
    // A product that is edited through its representation also has that one's menu.
    if (const Ref<ZYRIEdit> edit = FindEditInterface(object)) object = edit->GetImpl();

    Ref<ZYRCmdContainer> menu;
    if (const auto provider = Query<ZYRIContextualMenu>(object)) provider->GetContextualMenu(menu);
    if (!menu) menu = DefaultMenu(object);

    const auto provider = Query<ZYRIContextualSubMenu>(object);
    if (const Ref<ZYRCmdContainer> own = provider ? provider->GetContextualSubMenu() : nullptr) {
        menu->AddSeparator("ObjectSeparator");
        for (ZYRCmdAccess* entry : own->GetChildren()) menu->AddChild(entry);
    }
    if (product) {
        menu->AddSeparator("ShowSeparator");
        menu->AddStarter(kHideShowHeader);
    }
    return menu;
}

ZYRAfrContextBar ZYRAdapterAfrCtxBar::FillContextBar() {
    _bar = {};
    FillRow(ZYRAfrContextBar::kRow);
    FillMenu(ZYRAfrContextBar::kMenu);
    return _bar;
}

ZYRCmdContainer* ZYRAdapterAfrCtxBar::GetComponent(std::string_view name) const {
    if (name == ZYRAfrContextBar::kRow) return _bar.row;
    return name == ZYRAfrContextBar::kMenu ? _bar.menu.Get() : nullptr;
}
