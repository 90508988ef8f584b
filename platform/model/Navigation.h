// How objects show in the document's tree, and how they are measured.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Strings.h"

/// An extension by which a type departs from the usual node: its alias, and all its children.
class ZYRINavigateObject : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRINavigateObject, ZYRBaseUnknown);

    /// The texts of the node; none when the object has no name.
    virtual std::vector<ZYRUnicodeString> GetIdentificators() = 0;
    virtual std::vector<Ref<ZYRBaseUnknown>> GetChildren() = 0;
};

/// What the tree shows for an object, whether or not it has that extension.
ZYRUnicodeString GetTreeLabel(ZYRBaseUnknown* object);
ZYRString GetTreeIcon(ZYRBaseUnknown* object);
std::vector<Ref<ZYRBaseUnknown>> GetTreeChildren(ZYRBaseUnknown* object);

/// Tells measuring tools what kind of geometry an object is. A question that does not apply gives E_NOTIMPL.
class ZYRIMeasurableInContext : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIMeasurableInContext, ZYRBaseUnknown);

    enum class Entity { Unknown = 0, Point = 1, Curve = 2, Surface = 3, Volume = 4 };
    enum class Precision { Exact = 1, Approximate = 2 };
    enum class Shape { Free = 0, Plane = 1, Cylinder = 2, Sphere = 3 };

    virtual HRESULT GetTypeName(ZYRString& /*name*/) const { return E_NOTIMPL; }
    virtual HRESULT GetEntity(Entity& /*entity*/) const { return E_NOTIMPL; }
    virtual HRESULT GetPrecision(Precision& /*precision*/) const { return E_NOTIMPL; }
    virtual HRESULT GetShape(Shape& /*shape*/) const { return E_NOTIMPL; }
};
