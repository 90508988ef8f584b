// One thumbnail of the posture library: a typed view of the data block that its item template binds.
#pragma once

#include "model/Feature.h"
#include "widgets/ListModel.h"

class ZYRVidWidget;

/// A handle, like a pointer: it may be null, and a null one has no label and no posture.
class PostureItem {
public:
    PostureItem() = default;
    explicit PostureItem(Ref<ZYRISYPIntrospectable> block) : _block(std::move(block)) {}
    explicit PostureItem(const ZYRVidMdlIndex& index) : _block(index.GetElement()) {}

    /// The item of which a widget is a part.
    static PostureItem Holding(ZYRBaseUnknown* widget);

    static void DeclareProperties(ZYRSYPDataBlockFactory& factory);

    explicit operator bool() const { return _block; }
    ZYRISYPIntrospectable* GetBlock() const { return _block; }

    /// The name of a preset, or the alias of a custom posture.
    ZYRUnicodeString GetLabel() const { return Get("Label").As<ZYRUnicodeString>().value_or(""); }
    /// Null for a preset.
    Ref<ZYRISpecObject> GetPosture() const { return Get("Feature").AsObject<ZYRISpecObject>(); }
    bool IsHandPreset() const { return Get("IsHandPreset").As<bool>().value_or(false); }

    void Set(std::string_view property, const ZYRSYPValue& value) const;
    /// The switch HanShowBlendButton keeps every blend button shown.
    void ShowBlendButton(bool shown) const;

    /// For a custom posture. Each touches only what has changed, so that nothing else is drawn again.
    void RefreshTexts() const;
    void RefreshImage() const;
    void RefreshInWorkBar(const ZYRISpecObject* inWorkObject) const;

private:
    ZYRSYPValue Get(std::string_view property) const { return _block ? _block->GetProperty(property) : ZYRSYPValue(); }
    template <class T>
    void Update(std::string_view property, const T& value) const;

    Ref<ZYRISYPIntrospectable> _block;
};
