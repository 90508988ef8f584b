/*
 * Keeps the object tree and takes its changes through the same steps: the guard is asked, the
 * change is recorded and made, then the object and its document announce it. SetChildren and
 * Assign start at the guard, ReplaceChildren just after it. Undo and redo run the recorded
 * exchange again, which swaps old and new and announces the change anew. Objects find the document
 * through the root, so those outside a document change with no guard and no undo entry.
 */
#include "model/ModelObject.h"

#include <algorithm>

#include "model/Document.h"

namespace {

ModelObject::ChangeGuard& Guard() {
    static ModelObject::ChangeGuard guard;
    return guard;
}

}  // namespace

ModelObject::~ModelObject() {
    // Children may outlive their father through other references, and _parent is a plain pointer.
    for (ModelObject* child : _children) child->_parent = nullptr;
}

void ModelObject::SetChangeGuard(ChangeGuard guard) {
    Guard() = std::move(guard);
}

bool ModelObject::RefusesChange() const {
    const ZYRDocument* document = GetDocument();
    // What follows from another change, unrecorded, follows it whatever it is.
    if (!document || document->GetUndoStack().IsPlaying() || UndoStack::IsPaused() || !Guard()) return false;
    return Guard()(*this);
}

void ModelObject::SetAlias(const ZYRUnicodeString& alias) {
    if (alias != _alias) Assign(_alias, alias, kAttribute);
}

ZYRDocument* ModelObject::GetDocument() const {
    return _parent ? _parent->GetDocument() : _document;
}

Ref<ZYRPathElement> ModelObject::GetPath() {
    const auto path = MakeRef<ZYRPathElement>();
    for (ModelObject* object = this; object; object = object->_parent) path->AddFatherElement(object);
    return path;
}

void ModelObject::Redraw(bool repWillDie) {
    ZYRModify modification(this, repWillDie);
    Publish(MODIFIED(), &modification);
}

bool ModelObject::SetChildren(List children) {
    if (children == _children) return true;
    const auto leaves = [&](const ModelObject* child) { return std::ranges::find(children, child) == children.end(); };
    // Children that leave are asked too, those that join are not.
    if (RefusesChange() || std::ranges::any_of(_children, [&](const ModelObject* child) {
            return leaves(child) && child->RefusesChange();
        }))
        return false;
    ReplaceChildren(std::move(children));
    return true;
}

void ModelObject::ReplaceChildren(List children) {
    // Recorded first, so that what subscribers change in answer comes after it.
    Record(&_children, [this, other = _children]() mutable { ExchangeChildren(other); });
    ExchangeChildren(children);
}

bool ModelObject::AppendChild(ModelObject& child) {
    List children = _children;
    children.emplace_back(&child);
    return SetChildren(std::move(children));
}

bool ModelObject::RemoveChild(ModelObject& child) {
    List children = _children;
    return std::erase(children, &child) != 0 && SetChildren(std::move(children));
}

void ModelObject::Publish(ZYREventName event, ZYRNotification* notification) {
    // A subscriber may drop the last reference to this object.
    const Ref<ModelObject> keepAlive = this;
    DispatchCallbacks(this, event, notification);
    // Looked up after the object's own subscribers have run, as they may have removed it.
    if (ZYRDocument* document = GetDocument()) DispatchCallbacks(document, event, notification, this);
}

void ModelObject::OnAttributeChanged(const ZYRString& attribute) {
    ZYRAttrValNotification modification(this, attribute);
    Publish(MODIFIED(), &modification);
}

void ModelObject::OnChildrenChanged(const List&, const List&) {
    Publish(CHILDREN_CHANGED());
}

void ModelObject::Record(const void* field, std::function<void()> exchange) {
    ZYRDocument* document = GetDocument();
    if (!document) return;
    document->GetUndoStack().Record(
        [keepAlive = Ref<ModelObject>(this), exchange = std::move(exchange)](EGlobalUndoType) { exchange(); }, field);
}

void ModelObject::ExchangeChildren(List& children) {
    // From here `children` is the old list; an undo entry keeps it for the next swap.
    _children.swap(children);

    List removed, added;
    for (ModelObject* child : _children) {
        if (child->_parent != this) added.emplace_back(child);
    }
    // Clearing the old fathers before setting the new ones leaves null on those that went. From A,
    // B to B, C: C is added, B gets its father back, A is removed.
    for (ModelObject* child : children) child->_parent = nullptr;
    for (ModelObject* child : _children) child->_parent = this;
    for (ModelObject* child : children) {
        if (!child->_parent) removed.emplace_back(child);
    }

    if (ZYRDocument* document = GetDocument()) {
        for (ModelObject* child : removed) child->LeaveDocument(*document);
        for (ModelObject* child : added) child->EnterDocument();
    }
    OnChildrenChanged(removed, added);
}

void ModelObject::EnterDocument() {
    OnEnteredDocument();
    // Copied, as a hook further down may change the list while it is walked.
    for (ModelObject* child : List(_children)) child->EnterDocument();
}

void ModelObject::LeaveDocument(ZYRDocument& document) {
    OnLeftDocument();
    DispatchCallbacks(this, DELETED());
    // Sent here directly, since the object is already cut off and Publish would find no document.
    DispatchCallbacks(&document, DELETED(), nullptr, this);
    for (ModelObject* child : List(_children)) child->LeaveDocument(document);
}
