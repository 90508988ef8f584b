// The panels in which materials are edited. They are another module's, which registers its manager under the name
// "ZYRRbaPanelManager".
#pragma once

#include "core/Dictionary.h"
#include "core/Strings.h"

class ZYRFrmWindow;

class ZYRRbaPanelManager : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRRbaPanelManager, ZYRBaseUnknown);

    enum class Panel { Material = 10, DroppedImages = 14 };

    /// Null while that module is not installed.
    static Ref<ZYRRbaPanelManager> GetPanelManager() {
        return ZYRInstantiateComponent<ZYRRbaPanelManager>(ClassName());
    }

    virtual bool IsPanelOpen(Panel panel, ZYRFrmWindow* window) const = 0;
    /// Opens the panel for dropped images.
    virtual HRESULT StartDragAndDropAction(ZYRFrmWindow* window) = 0;
    virtual void PropagateDragAndDropAction(const ZYRUnicodeString& file, ZYRFrmWindow* window) = 0;
};
