#include "frame/ObjectInterfaces.h"

#include "core/Dictionary.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "model/ModelObject.h"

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
