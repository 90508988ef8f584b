/*
 * Gives the tree view its label, icon and children for an object: label and children come from
 * ZYRINavigateObject where the object offers it, else from the model.
 */
#include "model/Navigation.h"

#include "model/ModelObject.h"

ZYRUnicodeString GetTreeLabel(ZYRBaseUnknown* object) {
    if (const auto navigation = Query<ZYRINavigateObject>(object)) {
        const std::vector<ZYRUnicodeString> texts = navigation->GetIdentificators();
        // Only the first text counts, and an empty list means no label, not the alias.
        return texts.empty() ? ZYRUnicodeString() : texts.front();
    }
    const auto alias = Query<ZYRIAlias>(object);
    return alias ? alias->GetAlias() : ZYRUnicodeString();
}

ZYRString GetTreeIcon(ZYRBaseUnknown* object) {
    const auto model = Query<ModelObject>(object);
    return model ? model->GetIconName() : ZYRString();
}

std::vector<Ref<ZYRBaseUnknown>> GetTreeChildren(ZYRBaseUnknown* object) {
    if (const auto navigation = Query<ZYRINavigateObject>(object)) return navigation->GetChildren();
    const auto model = Query<ModelObject>(object);
    if (!model) return {};
    return {model->GetChildObjects().begin(), model->GetChildObjects().end()};
}
