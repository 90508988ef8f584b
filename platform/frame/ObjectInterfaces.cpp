#include "frame/ObjectInterfaces.h"

#include "core/Dictionary.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "model/Product.h"

Ref<ZYRIEdit> FindEditInterface(ZYRBaseUnknown* object) {
    if (Ref<ZYRIEdit> own = Query<ZYRIEdit>(object)) return own;
    const auto* product = Cast<ZYRIPLMNavOccurrence>(object);
    if (!product || product->GetRepOccurrences().empty()) return nullptr;
    return Query<ZYRIEdit>(product->GetRepOccurrences().front());
}

namespace {

/// Gives every product and feature the way to its editor.
class ModelObjectEditor : public ZYRIEditor {
    ZYR_COMPONENT(ModelObjectEditor, ZYRBaseUnknown);

    ZYRFrmEditor* GetEditor() override {
        return ZYRFrmLayout::GetCurrentLayout()->FindEditor(Query<ModelObject>(GetImpl())->GetDocument());
    }
};

}  // namespace

ZYR_REGISTER_EXTENSION(ModelObjectEditor, ZYRIEditor, ModelObject::ClassName());
