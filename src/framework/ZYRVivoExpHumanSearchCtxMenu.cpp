// How a human reference is opened from outside the workbench: once a search has found it, or once it is new.
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "frame/Layout.h"
#include "frame/Menus.h"
#include "frame/ObjectInterfaces.h"
#include "framework/ZYRHumanFXWorkbenchHeader.h"

ZYR_REGISTER(ZYRHumanFXWorkbenchHeader);

class ZYRVivoExpHumanSearchCtxMenu : public ZYRIContextualMenu {
    ZYR_COMPONENT(ZYRVivoExpHumanSearchCtxMenu, ZYRIContextualMenu);

    HRESULT GetContextualMenu(Ref<ZYRCmdContainer>& menu) override {
        // The header list is searched by name first, so the header is created once and later calls
        // reuse it, as they would one that something else had listed under the same name.
        if (!ZYRCommandHeader::GetHeaderFromList(kOpenHeader)) CreateOpenHeader();
        menu = MakeRef<ZYRCmdContainer>(ClassName());
        // The starter refers to the header by name alone, which is why the header has to be in the
        // list before the menu is handed out.
        menu->AddStarter(kOpenHeader);
        return S_OK;
    }

private:
    static constexpr const char* kOpenHeader = "Open";

    static void CreateOpenHeader() {
        HAN_TRACE("ZYRVivoExpHumanSearchCtxMenu::GetContextualMenu need to create the open cmd");
        ZYRCommandHeaderDescription open{kOpenHeader, "ZYRPLMCommands", "ZYRPLMOpenCmd", {}};
        open.accelerator = "Ctrl+O";
        open.repeatable = false;
        ZYRCommandHeader::AddToList(MakeRef<ZYRHumanFXWorkbenchHeader>(std::move(open)));
    }
};

ZYR_REGISTER_EXTENSION(ZYRVivoExpHumanSearchCtxMenu, ZYRIContextualMenu, "HumanRepReference_SearchCtxMenu");

class ZYRVivoExpHuman_PLMNew : public ZYRIDelegatePLMNewEdition {
    ZYR_COMPONENT(ZYRVivoExpHuman_PLMNew, ZYRIDelegatePLMNewEdition);

    HRESULT OpenEditor(const std::vector<Ref<ZYRBaseUnknown>>& instances) override {
        HAN_TRACE("ZYRVivoExpHuman_PLMNew::OpenEditor :%d\n", static_cast<int>(instances.size()));
        // An empty list is the one case that fails.
        if (instances.empty()) return E_FAIL;
        // Only the first instance gets its editor shown. One that offers no editor interface, or
        // whose editor is null, leaves the current editor as it is and still counts as success.
        const Ref<ZYRIEditor> shown = Query<ZYRIEditor>(instances.front());
        if (ZYRFrmEditor* editor = shown ? shown->GetEditor() : nullptr) {
            ZYRFrmLayout::GetCurrentLayout()->SetCurrentEditor(editor);
        }
        return S_OK;
    }
};

ZYR_REGISTER_EXTENSION(ZYRVivoExpHuman_PLMNew, ZYRIDelegatePLMNewEdition, "ZYRHumanReferenceDelegateInstanciation");
