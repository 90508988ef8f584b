/*
 * Lengthens a path and searches it from the leaf towards the root.
 */
#include "model/PathElement.h"

#include <algorithm>

void ZYRPathElement::AddFatherElement(ZYRBaseUnknown* father) {
    // Implementations are stored, so an object is found again whichever of its interfaces it is
    // reached through.
    if (father) _objects.emplace_back(father->GetImpl());
}

bool ZYRPathElement::Contains(const ZYRBaseUnknown* object) const {
    return object && std::ranges::find(_objects, object->GetImpl(), &Ref<ZYRBaseUnknown>::Get) != _objects.end();
}

ZYRBaseUnknown* ZYRPathElement::FindElement(std::string_view className) const {
    const auto found = std::ranges::find_if(_objects, [&](const auto& object) { return object->IsAKindOf(className); });
    return found == _objects.end() ? nullptr : found->Get();
}
