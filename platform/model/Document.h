// A document: a tree of products and its undo stack. It repeats the events of all its objects (those of ModelObject,
// and ZYRIMovable::MOVED), each with the object as publisher.
#pragma once

#include "model/Product.h"

class ZYRDocument : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRDocument, ZYRBaseUnknown);

    /// A document with an empty root product.
    explicit ZYRDocument(const ZYRUnicodeString& title);
    ~ZYRDocument() override;

    /// A document that holds a small workstation to pose against; the floor's top is at z = 0.
    static Ref<ZYRDocument> New();

    ZYRIPLMNavOccurrence* GetRoot() const { return _root; }
    UndoStack& GetUndoStack() const { return *_undoStack; }

    /// The first product of that alias, at any depth; null when there is none.
    ZYRIPLMNavOccurrence* FindProduct(std::string_view alias) const;

    /// Keeps a new reference alive until it is added to a product, or another one takes its place here.
    void Hold(ZYRIPLMNavReference* reference) { _newReference = reference; }

    /// Removes everything from the root product, for good. The destructor does so too.
    void Close();

private:
    Ref<ZYRIPLMNavOccurrence> _root;
    Ref<UndoStack> _undoStack;
    Ref<ZYRIPLMNavReference> _newReference;
};
