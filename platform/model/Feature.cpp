/*
 * Builds a feature's ordered children and named numbers on ModelObject, which guards, records and
 * announces their changes. Place hands over a complete new list, so a move is one undo entry
 * rather than a removal and an insertion.
 */
#include "model/Feature.h"

#include <algorithm>

ZYRISpecObject::ZYRISpecObject(const ZYRMetaClass& type, const ZYRUnicodeString& name, ZYRString iconName)
    : ModelObject(name), _type(type), _name(name), _iconName(std::move(iconName)) {}

ZYRISpecObject* ZYRISpecObject::GetFather() const {
    return dynamic_cast<ZYRISpecObject*>(GetParent());
}

ZYRISpecObject* ZYRISpecObject::GetChildAtPosition(int position) const {
    if (position < 1 || position > GetNumberOfChildren()) return nullptr;
    return static_cast<ZYRISpecObject*>(GetChildObjects()[position - 1].Get());
}

int ZYRISpecObject::GetPosition(const ZYRISpecObject* child) const {
    const List& children = GetChildObjects();
    const auto found = std::ranges::find(children, child, &Ref<ModelObject>::Get);
    return found == children.end() ? 0 : static_cast<int>(found - children.begin()) + 1;
}

HRESULT ZYRISpecObject::Place(ZYRISpecObject* child, int position) {
    if (!child || position < 1 || position > GetNumberOfChildren() + 1) return E_INVALIDARG;
    // A fatherless feature must not be this one or its top, or the tree would close into a loop.
    if (child->GetParent() ? child->GetParent() != this : GetPath()->Contains(child)) return E_INVALIDARG;

    List children = GetChildObjects();
    const int previous = GetPosition(child);
    children.emplace(children.begin() + position - 1, child);
    // The insertion pushed the old entry back by one unless it stood before the new place: A, B, C
    // with C placed at 1 becomes C, A, B, C, and index 3 goes.
    if (previous != 0) children.erase(children.begin() + (previous < position ? previous - 1 : previous));
    return ModelObject::SetChildren(std::move(children)) ? S_OK : E_ABORT;
}

HRESULT ZYRISpecObject::Remove(ZYRISpecObject* child) {
    if (!child || child->GetParent() != this) return E_INVALIDARG;
    return RemoveChild(*child) ? S_OK : E_ABORT;
}

void ZYRISpecObject::SetChildren(const SpecObjectArray& children) {
    ModelObject::SetChildren(List(children.begin(), children.end()));
}

std::optional<double> ZYRISpecObject::GetDouble(std::string_view attribute) const {
    const auto found = _numbers.find(attribute);
    return found == _numbers.end() ? std::nullopt : found->second;
}

void ZYRISpecObject::SetDouble(std::string_view attribute, double value) {
    // Assign's undo step keeps a reference to this entry, so entries must never be erased; an
    // empty one reads as missing.
    std::optional<double>& number = _numbers[std::string(attribute)];
    if (number != value) Assign(number, std::optional(value), attribute);
}
