// What products and features have in common: a place in the document's tree, an alias, and changes that are announced
// and recorded for undo.
#pragma once

#include <functional>
#include <vector>

#include "command/Undo.h"
#include "core/Callbacks.h"
#include "core/Strings.h"
#include "model/PathElement.h"

class ZYRDocument;

/// The name that the user sees, and may change.
class ZYRIAlias : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIAlias, ZYRBaseUnknown);

    static constexpr const char* kAttribute = "MMAlias";

    virtual const ZYRUnicodeString& GetAlias() const = 0;
    virtual void SetAlias(const ZYRUnicodeString& alias) = 0;
};

/// Tells of something that happened to a model object.
class ZYRModelEntityNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRModelEntityNotification, ZYRNotification);

    explicit ZYRModelEntityNotification(ZYRBaseUnknown* object) : _object(object) {}
    ZYRBaseUnknown* GetObject() const { return _object; }

private:
    Ref<ZYRBaseUnknown> _object;
};

/// The object must be shown anew.
class ZYRModify : public ZYRModelEntityNotification {
    ZYR_COMPONENT(ZYRModify, ZYRModelEntityNotification);

    /// `interface` is the one through which the object is shown, or null for any.
    ZYRModify(ZYRBaseUnknown* object, const ZYRMetaClass* interface, bool repWillDie)
        : ZYRModelEntityNotification(object), _interface(interface), _repWillDie(repWillDie) {}
    explicit ZYRModify(ZYRBaseUnknown* object, bool repWillDie = false) : ZYRModify(object, nullptr, repWillDie) {}

    const ZYRMetaClass* GetInterface() const { return _interface; }
    /// Whether its representation is replaced, not just changed.
    bool RepWillDie() const { return _repWillDie; }
    virtual Ref<ZYRModify> Clone() const { return MakeRef<ZYRModify>(GetObject(), _interface, _repWillDie); }

private:
    const ZYRMetaClass* _interface;
    bool _repWillDie;
};

class ZYRAttrValNotification : public ZYRModify {
    ZYR_COMPONENT(ZYRAttrValNotification, ZYRModify);

    ZYRAttrValNotification(ZYRBaseUnknown* object, std::string_view attribute)
        : ZYRModify(object), _attribute(attribute) {}
    const ZYRString& GetAttrName() const { return _attribute; }

private:
    ZYRString _attribute;
};

/// Each event is published by the object, then by its document with the object as publisher; also on undo and redo.
class ModelObject : public ZYRIAlias {
    ZYR_COMPONENT(ModelObject, ZYRBaseUnknown);

    using List = std::vector<Ref<ModelObject>>;

    explicit ModelObject(ZYRUnicodeString alias) : _alias(std::move(alias)) {}
    ~ModelObject() override;

    /// Children were added, removed or reordered.
    static constexpr ZYREventName CHILDREN_CHANGED() { return "CHILDREN_CHANGED"; }
    /// The object has left its document, alone or with a father; published for each object, fathers first.
    static constexpr ZYREventName DELETED() { return "DELETED"; }
    /// Carries a ZYRModify, which is a ZYRAttrValNotification when an attribute or the alias changed.
    static constexpr ZYREventName MODIFIED() { return "MODIFIED"; }

    /// Answers true for an object that must not change now, after saying why to the user. The layer that knows what
    /// is protected sets it; none by default.
    using ChangeGuard = std::function<bool(const ModelObject&)>;
    static void SetChangeGuard(ChangeGuard guard);
    /// Whether the guard keeps this object as it is. Undo and redo are never refused, as they give back what was done,
    /// nor what follows unrecorded from another change (UndoStack::Pause).
    bool RefusesChange() const;

    const ZYRUnicodeString& GetAlias() const override { return _alias; }
    void SetAlias(const ZYRUnicodeString& alias) override;
    /// The name of its icon in the tree.
    virtual ZYRString GetIconName() const = 0;

    ModelObject* GetParent() const { return _parent; }
    const List& GetChildObjects() const { return _children; }
    /// Null for an object that was removed, or never added.
    ZYRDocument* GetDocument() const;
    /// From the root down to this object.
    Ref<ZYRPathElement> GetPath();

    /// This object or its nearest father that is a T.
    template <class T>
    T* FindEnclosing() {
        auto* self = dynamic_cast<T*>(this);
        return self || !_parent ? self : _parent->FindEnclosing<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetChildrenOfClass() const {
        std::vector<Ref<T>> found;
        for (ModelObject* child : _children) {
            if (auto* match = dynamic_cast<T*>(child)) found.emplace_back(match);
        }
        return found;
    }

    /// Has the tree and the views show the object anew.
    void Redraw(bool repWillDie = false);

protected:
    /// The new children have no other father. False when the guard refuses the change of this object or of a child
    /// that would leave.
    bool SetChildren(List children);
    bool AppendChild(ModelObject& child);
    /// False when it is not a child, or the change is refused.
    bool RemoveChild(ModelObject& child);

    /// Whether a change of a member of this object only shows or hides it, and no guard keeps it.
    enum class Shows : bool { No, Only };
    /// Gives a member of this object a new value, undoably. False, with the member unchanged, when it is refused.
    template <class T>
    bool Assign(T& field, T value, const ZYRString& attribute, Shows shows = Shows::No) {
        if (shows == Shows::No && RefusesChange()) return false;
        std::swap(field, value);
        Record(&field, [this, &field, other = std::move(value), attribute]() mutable {
            std::swap(field, other);
            OnAttributeChanged(attribute);
        });
        OnAttributeChanged(attribute);
        return true;
    }

    void Publish(ZYREventName event, ZYRNotification* notification = nullptr);

    /// Publishes MODIFIED.
    virtual void OnAttributeChanged(const ZYRString& attribute);
    /// Publishes CHILDREN_CHANGED.
    virtual void OnChildrenChanged(const List& removed, const List& added);
    virtual void OnEnteredDocument() {}
    virtual void OnLeftDocument() {}

private:
    friend class ZYRDocument;

    void Record(const void* field, std::function<void()> exchange);
    /// SetChildren past the guard: for the document, which lets go of everything as it closes.
    void ReplaceChildren(List children);
    void ExchangeChildren(List& children);
    void EnterDocument();
    void LeaveDocument(ZYRDocument& document);

    ZYRUnicodeString _alias;
    ModelObject* _parent = nullptr;
    ZYRDocument* _document = nullptr;  ///< Of the root only.
    List _children;
};
