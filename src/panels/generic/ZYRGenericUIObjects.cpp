// The components that carry a description and what was built from it. They are known by their late types only.
#include <algorithm>

#include "core/Text.h"
#include "widgets/GenericUI.h"
#include "widgets/Windows.h"

namespace {

// One attribute of an element, kept as plain text; the helpers parse it anew each time it is asked
// for.
class ZYRGenericParameterUI_ZYRIGenericParameterUI final : public ZYRIGenericParameterUI {
    ZYR_COMPONENT(ZYRGenericParameterUI_ZYRIGenericParameterUI, ZYRIGenericParameterUI);

    void Init(const ZYRUnicodeString& name, const ZYRUnicodeString& value) override {
        _name = name;
        _value = value;
    }
    const ZYRUnicodeString& GetParameterName() const override { return _name; }
    const ZYRUnicodeString& GetParameterValue() const override { return _value; }

private:
    ZYRUnicodeString _name, _value;
};

class ZYRGenericParametersUI_ZYRIGenericParametersUI final : public ZYRIGenericParametersUI {
    ZYR_COMPONENT(ZYRGenericParametersUI_ZYRIGenericParametersUI, ZYRIGenericParametersUI);

    void Init(const ZYRUnicodeString& name, const ZYRUnicodeString& type, const ZYRUnicodeString& father) override {
        _name = name;
        _type = type;
        _father = father;
        // Starting over drops properties added earlier, so AddParameter has to come after Init.
        _properties.clear();
    }
    const ZYRUnicodeString& GetName() const override { return _name; }
    const ZYRUnicodeString& GetType() const override { return _type; }
    const ZYRUnicodeString& GetFather() const override { return _father; }

    void AddParameter(Ref<ZYRIGenericParameterUI> property) override { _properties.push_back(std::move(property)); }
    const std::vector<Ref<ZYRIGenericParameterUI>>& GetParameters() const override { return _properties; }

    // Case does not count here: "celldimension" finds "CellDimension". Of several properties that
    // differ only in case, the first one added wins.
    ZYRIGenericParameterUI* GetParameter(std::string_view name) const override {
        const std::string wanted = ToLowerAscii(name);
        for (ZYRIGenericParameterUI* property : _properties) {
            if (property && ToLowerAscii(property->GetParameterName()) == wanted) return property;
        }
        return nullptr;
    }

private:
    std::vector<Ref<ZYRIGenericParameterUI>> _properties;
    ZYRUnicodeString _name, _type, _father;
};

/// It holds its window and widgets weakly: the user may close them at any time.
class ZYRGenericUI_ZYRIGenericUI final : public ZYRIGenericUI {
    ZYR_COMPONENT(ZYRGenericUI_ZYRIGenericUI, ZYRIGenericUI);

    // Dropping the last reference therefore also ends the window. Owners rely on this when they
    // merely reset their handle.
    ~ZYRGenericUI_ZYRIGenericUI() override { ReleaseUIs(); }

    void Init(const ZYRUnicodeString& name) override { _name = name; }
    const ZYRUnicodeString& GetName() const override { return _name; }

    // Only the top widget is asked to end: the root window or, where there is none, as with a
    // popup, the first widget added.
    void ReleaseUIs() override {
        ZYRVidWidget* top = std::exchange(_root, nullptr);
        if (!top && !_widgets.empty()) top = _widgets.front();
        // The lists are emptied before the request, because those who are told of the end may call
        // back into this object. They then find nothing, and a nested call has no effect.
        _widgets.clear();
        _elements.clear();
        if (top) top->RequestDelayedDestruction();
    }

    ZYRVidFraWindow* GetRootUI() const override { return _root; }
    void SetRootUI(ZYRVidFraWindow* window) override {
        // Null is ignored, so a root once set is cleared only by ReleaseUIs.
        if (window) _root = window;
    }

    // Unlike property names, widget names are compared with case. The root window is found here
    // only if it was also added with AddUI; GetUICmd looks at it first.
    ZYRVidWidget* GetUI(std::string_view name) const override { return FindNamed(_widgets, name); }
    ZYRCommand* GetUICmd(std::string_view name) const override {
        return _root && _root->GetName() == name ? _root.Get() : GetUI(name);
    }

    ZYRIGenericParametersUI* GetGenericParametersUI(std::string_view name) const override {
        return FindNamed(_elements, name);
    }
    // Returns a copy of the list, so a caller can walk through it while the widgets end.
    std::vector<Ref<ZYRIGenericParametersUI>> GetAllGenericParametersUI() const override { return _elements; }

    // Either argument may be null, so the two lists can differ in length and are matched by name,
    // never by position.
    void AddUI(ZYRVidWidget* widget, ZYRIGenericParametersUI* element) override {
        if (widget) _widgets.emplace_back(widget);
        if (element) _elements.emplace_back(element);
    }

private:
    template <template <class> class Handle, class T>
    static T* FindNamed(const std::vector<Handle<T>>& objects, std::string_view name) {
        // Serves both the weak and the owning list. A widget that has ended leaves a null handle
        // in its place until ReleaseUIs, hence the test before the name is read.
        const auto found =
            std::ranges::find_if(objects, [name](T* object) { return object && object->GetName() == name; });
        return found == objects.end() ? nullptr : found->Get();
    }

    ZYRUnicodeString _name;
    WeakRef<ZYRVidFraWindow> _root;
    std::vector<WeakRef<ZYRVidWidget>> _widgets;
    std::vector<Ref<ZYRIGenericParametersUI>> _elements;
};

}  // namespace

// The registered names have to match the strings with which the manager instantiates these
// components.
ZYR_REGISTER_AS("ZYRGenericParameterUI", ZYRGenericParameterUI_ZYRIGenericParameterUI);
ZYR_REGISTER_IMPLEMENTATION(ZYRGenericParameterUI_ZYRIGenericParameterUI, ZYRIGenericParameterUI);
ZYR_REGISTER_AS("ZYRGenericParametersUI", ZYRGenericParametersUI_ZYRIGenericParametersUI);
ZYR_REGISTER_IMPLEMENTATION(ZYRGenericParametersUI_ZYRIGenericParametersUI, ZYRIGenericParametersUI);
ZYR_REGISTER_AS("ZYRGenericUI", ZYRGenericUI_ZYRIGenericUI);
ZYR_REGISTER_IMPLEMENTATION(ZYRGenericUI_ZYRIGenericUI, ZYRIGenericUI);
