/*
 * Keeps a set of paths together with what was removed and added since the last announcement. Every
 * removal runs through RemoveIf, and every announcement through DispatchChange, which hands both
 * lists to the virtual Announce. The derived sets differ in how they publish them: in one
 * notification, or in one for each list.
 */
#include "model/Selection.h"

#include <algorithm>

bool ZYRSO::IsMember(const ZYRPathElement* path) const {
    return path && std::ranges::any_of(_elements, [path](const auto& element) { return *element == *path; });
}

ZYRPathElement* ZYRSO::FindElementHolding(const ZYRBaseUnknown* object) const {
    const auto found = std::ranges::find_if(_elements, [object](const auto& path) { return path->Contains(object); });
    return found == _elements.end() ? nullptr : found->Get();
}

void ZYRSO::AddElement(ZYRPathElement* path, Notify notify) {
    if (path && !IsMember(path)) {
        _elements.emplace_back(path);
        _added.emplace_back(path);
    }
    // Runs for a null or duplicate path too, and so announces changes that were left for later.
    if (notify == Notify::Now) DispatchChange();
}

void ZYRSO::RemoveElement(const ZYRPathElement* path, Notify notify) {
    // The set may hold the last other reference to this path, as with one from FindElementHolding.
    const Ref<const ZYRPathElement> keepAlive = path;
    RemoveIf([path](const ZYRPathElement& element) { return path && element == *path; }, notify);
}

void ZYRSO::RemoveElementsHolding(const ZYRBaseUnknown* object, Notify notify) {
    RemoveIf([object](const ZYRPathElement& element) { return element.Contains(object); }, notify);
}

void ZYRSO::Empty(Notify notify) {
    RemoveIf([](const ZYRPathElement&) { return true; }, notify);
}

void ZYRSO::RemoveIf(const std::function<bool(const ZYRPathElement&)>& matches, Notify notify) {
    for (const Ref<ZYRPathElement>& path : std::exchange(_elements, {})) {
        if (!matches(*path)) {
            // The set is rebuilt from the paths that stay, which keeps their order.
            _elements.push_back(path);
        } else if (std::erase(_added, path) == 0) {
            // Only a path that was already announced is noted as removed. One added with Later and
            // removed before the next announcement drops out of both lists, and nobody hears of
            // it.
            _removed.push_back(path);
        }
    }
    if (notify == Notify::Now) DispatchChange();
}

void ZYRSO::DispatchChange() {
    if (_removed.empty() && _added.empty()) return;
    // Both lists are emptied before anyone is told, so a subscriber that changes the set starts
    // new ones.
    Announce(std::exchange(_removed, {}), std::exchange(_added, {}));
}

void ZYRCSO::Announce(ZYRPathList removed, ZYRPathList added) {
    ZYRCSOChangeNotification change;
    change.removed = std::move(removed);
    change.added = std::move(added);
    DispatchCallbacks(this, change);
}

void ZYRXSO::Announce(ZYRPathList removed, ZYRPathList added) {
    // Removals go first: a path in both lists then ends up present for a subscriber that follows
    // the two in turn.
    if (!removed.empty()) {
        ZYRRemoveElements removal;
        removal.elements = std::move(removed);
        DispatchCallbacks(this, SO_NOTIFICATION(), &removal);
    }
    if (!added.empty()) {
        ZYRAddElements addition;
        addition.elements = std::move(added);
        DispatchCallbacks(this, SO_NOTIFICATION(), &addition);
    }
}
