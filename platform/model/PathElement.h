// The way from a root to one object: what selection sets hold, and what tells which use of an object is meant.
#pragma once

#include <vector>

#include "core/Component.h"

class ZYRPathElement : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRPathElement, ZYRBaseUnknown);

    /// A path on no object, or on that leaf.
    explicit ZYRPathElement(ZYRBaseUnknown* leaf = nullptr) { AddFatherElement(leaf); }

    /// Lengthens the path at its root, so the first object added is the leaf. Null is ignored.
    void AddFatherElement(ZYRBaseUnknown* father);

    /// The objects from the leaf up to the root: `for (ZYRBaseUnknown* object : *path)`.
    auto begin() const { return _objects.begin(); }
    auto end() const { return _objects.end(); }
    std::size_t GetSize() const { return _objects.size(); }
    /// Null for a path on no object.
    ZYRBaseUnknown* GetLeaf() const { return _objects.empty() ? nullptr : _objects.front().Get(); }

    bool Contains(const ZYRBaseUnknown* object) const;

    /// The object nearest to the leaf that has the interface, or is of the class.
    template <class I>
    Ref<I> FindElement() const {
        for (ZYRBaseUnknown* object : _objects) {
            if (Ref<I> found = Query<I>(object)) return found;
        }
        return nullptr;
    }
    /// The object nearest to the leaf that is a kind of that class or late type.
    ZYRBaseUnknown* FindElement(std::string_view className) const;

    bool operator==(const ZYRPathElement& other) const { return _objects == other._objects; }

private:
    std::vector<Ref<ZYRBaseUnknown>> _objects;  ///< Implementations, leaf first.
};
