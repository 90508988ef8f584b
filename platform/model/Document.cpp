/*
 * Ties a root product to its document, finds products below it by alias and empties the tree at
 * the end.
 */
#include "model/Document.h"

#include "core/Catalogues.h"
#include "model/Workstation.h"

namespace {

ZYRIPLMNavOccurrence* FindUnder(ZYRIPLMNavOccurrence& product, std::string_view alias) {
    // Depth first: a match deep in the first branch beats a shallow one in the second.
    if (product.GetAlias() == alias) return &product;
    for (ZYRIPLMNavOccurrence* child : product.GetChildren()) {
        if (ZYRIPLMNavOccurrence* found = FindUnder(*child, alias)) return found;
    }
    return nullptr;
}

}  // namespace

ZYRDocument::ZYRDocument(const ZYRUnicodeString& title)
    : _root(MakeRef<ZYRIPLMNavOccurrence>(*MakeRef<ZYRIPLMNavReference>(title))), _undoStack(MakeRef<UndoStack>()) {
    _root->_document = this;
}

ZYRDocument::~ZYRDocument() {
    Close();
    // Only now, as Close reaches the document through this pointer to announce what leaves.
    _root->_document = nullptr;
}

Ref<ZYRDocument> ZYRDocument::New() {
    const auto document = MakeRef<ZYRDocument>(ZYRMsgCatalog::BuildMessage("ZYRModel", "Workstation"));
    AddWorkstation(*document->GetRoot());
    return document;
}

ZYRIPLMNavOccurrence* ZYRDocument::FindProduct(std::string_view alias) const {
    return FindUnder(*_root, alias);
}

void ZYRDocument::Close() {
    // Nothing, not even a read-only human, stays in a closed document.
    _root->ReplaceChildren({});
    // Must follow the removal, whose undo entry would keep the removed objects alive.
    _undoStack->Empty();
    _newReference.Reset();
}
