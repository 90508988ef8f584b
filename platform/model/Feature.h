// Features: the typed objects, with attributes and ordered children, of which a product's content is made.
#pragma once

#include <map>
#include <optional>

#include "model/ModelObject.h"

class ZYRISpecObject;
using SpecObjectArray = std::vector<Ref<ZYRISpecObject>>;

/// The ordered children of a feature. Positions start at 1.
class ZYRIDescendants : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIDescendants, ZYRBaseUnknown);

    virtual SpecObjectArray GetChildren() const = 0;
    virtual int GetNumberOfChildren() const = 0;
    /// Null for a position out of range.
    virtual ZYRISpecObject* GetChildAtPosition(int position) const = 0;
    /// 0 for a feature that is not a child.
    virtual int GetPosition(const ZYRISpecObject* child) const = 0;
    /// Puts a child, or a feature without a father, before the child that is now at `position`; at the end for the
    /// number of children plus 1.
    virtual HRESULT Place(ZYRISpecObject* child, int position) = 0;
    virtual HRESULT Append(ZYRISpecObject* child) = 0;
    virtual HRESULT Remove(ZYRISpecObject* child) = 0;
};

/// The named numbers of a feature.
class ZYRISpecAttrAccess : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRISpecAttrAccess, ZYRBaseUnknown);

    virtual std::optional<double> GetDouble(std::string_view attribute) const = 0;
    virtual void SetDouble(std::string_view attribute, double value) = 0;
};

/// Holds a tree of features, one of which may be the one that the user works on.
class ZYRIContainer : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIContainer, ZYRBaseUnknown);

    /// Null when there is none, or when it has been removed.
    virtual ZYRISpecObject* GetInWorkObject() const = 0;
    virtual void SetInWorkObject(ZYRISpecObject* feature) = 0;
};

/// A feature. Its meta class is its late type, so IsA and IsAKindOf speak of types, and classes derived from this one
/// are reached with Query. Its events are ModelObject's.
class ZYRISpecObject : public ModelObject, public ZYRIDescendants, public ZYRISpecAttrAccess {
    ZYR_INTERFACE(ZYRISpecObject, ModelObject);

    /// `type` inherits, in the end, this class's meta class. The name is also the first alias.
    ZYRISpecObject(const ZYRMetaClass& type, const ZYRUnicodeString& name, ZYRString iconName);

    const ZYRMetaClass& GetMetaObject() const final { return _type; }
    ZYRString GetType() const { return _type.GetName(); }
    bool IsSubTypeOf(std::string_view type) const { return _type.IsAKindOf(type); }

    /// Unlike the alias, it never changes.
    const ZYRUnicodeString& GetName() const { return _name; }
    ZYRString GetIconName() const override { return _iconName; }
    /// Null for the top feature of a container.
    ZYRISpecObject* GetFather() const;
    ZYRIContainer* GetFeatContainer() { return FindEnclosing<ZYRIContainer>(); }

    SpecObjectArray GetChildren() const override { return GetChildrenOfClass<ZYRISpecObject>(); }
    int GetNumberOfChildren() const override { return static_cast<int>(GetChildObjects().size()); }
    ZYRISpecObject* GetChildAtPosition(int position) const override;
    int GetPosition(const ZYRISpecObject* child) const override;
    HRESULT Place(ZYRISpecObject* child, int position) override;
    HRESULT Append(ZYRISpecObject* child) override { return Place(child, GetNumberOfChildren() + 1); }
    HRESULT Remove(ZYRISpecObject* child) override;
    /// Replaces all children at once.
    void SetChildren(const SpecObjectArray& children);

    std::optional<double> GetDouble(std::string_view attribute) const override;
    void SetDouble(std::string_view attribute, double value) override;

private:
    const ZYRMetaClass& _type;
    ZYRUnicodeString _name;
    ZYRString _iconName;
    std::map<std::string, std::optional<double>, std::less<>> _numbers;
};
