// User interfaces that are described in XML files (docs/generic-ui.md). The platform declares the interfaces, and a
// library implements them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/Dictionary.h"
#include "core/Strings.h"

class ZYRCommand;
class ZYRVidFraWindow;
class ZYRVidWidget;

/// A property: one attribute of an element.
class ZYRIGenericParameterUI : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIGenericParameterUI, ZYRBaseUnknown);

    virtual void Init(const ZYRUnicodeString& name, const ZYRUnicodeString& value) = 0;
    virtual const ZYRUnicodeString& GetParameterName() const = 0;
    virtual const ZYRUnicodeString& GetParameterValue() const = 0;
};

/// An element: the description of one widget or window.
class ZYRIGenericParametersUI : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIGenericParametersUI, ZYRBaseUnknown);

    /// Also drops the properties added so far.
    virtual void Init(const ZYRUnicodeString& name, const ZYRUnicodeString& type, const ZYRUnicodeString& father) = 0;
    virtual const ZYRUnicodeString& GetName() const = 0;
    virtual const ZYRUnicodeString& GetType() const = 0;
    /// The name of the enclosing element, or "None".
    virtual const ZYRUnicodeString& GetFather() const = 0;

    virtual void AddParameter(Ref<ZYRIGenericParameterUI> property) = 0;
    virtual const std::vector<Ref<ZYRIGenericParameterUI>>& GetParameters() const = 0;
    /// The first property of that name, in any case; null when there is none.
    virtual ZYRIGenericParameterUI* GetParameter(std::string_view name) const = 0;
};

/// What was built from a description. Its widgets end with its last reference. Names are matched exactly, the first
/// match wins, and no match gives null.
class ZYRIGenericUI : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIGenericUI, ZYRBaseUnknown);

    virtual void Init(const ZYRUnicodeString& name) = 0;
    /// Ends the root window, or without one the first widget, and forgets all widgets and elements.
    virtual void ReleaseUIs() = 0;
    virtual const ZYRUnicodeString& GetName() const = 0;

    virtual ZYRVidFraWindow* GetRootUI() const = 0;
    /// Null changes nothing.
    virtual void SetRootUI(ZYRVidFraWindow* window) = 0;
    virtual ZYRVidWidget* GetUI(std::string_view name) const = 0;
    /// The root window, or else a widget.
    virtual ZYRCommand* GetUICmd(std::string_view name) const = 0;
    /// Only the elements of widgets are kept, not those of windows.
    virtual ZYRIGenericParametersUI* GetGenericParametersUI(std::string_view name) const = 0;
    virtual std::vector<Ref<ZYRIGenericParametersUI>> GetAllGenericParametersUI() const = 0;
    /// Either may be null.
    virtual void AddUI(ZYRVidWidget* widget, ZYRIGenericParametersUI* element) = 0;
};

/// Both operations build into `ui`, in place of what it holds, or make one when it is null. They give E_INVALIDARG
/// for an empty path or an unknown file name, and E_FAIL for a file that is missing, ill-formed or describes nothing;
/// `ui` is then untouched. `father` becomes the window's father command.
class ZYRIGenericUIManager : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIGenericUIManager, ZYRBaseUnknown);

    /// From "UISettings/<fileName>" along the graphic path. A window name replaces that of the window's element.
    virtual HRESULT GenerateUI(const ZYRUnicodeString& fileName, ZYRCommand* father, Ref<ZYRIGenericUI>& ui,
                               const ZYRUnicodeString& windowName) = 0;
    virtual HRESULT GenerateUIFromPath(const ZYRUnicodeString& path, ZYRCommand* father, Ref<ZYRIGenericUI>& ui) = 0;
};

struct ZYRVivoExpGenericFactory {
    /// Null when no loaded library has one.
    static Ref<ZYRIGenericUIManager> GetGenericUIManager() {
        return ZYRInstantiateComponent<ZYRIGenericUIManager>("ZYRGenericUIManager");
    }
};
