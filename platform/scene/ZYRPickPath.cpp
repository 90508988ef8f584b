/*
 * Answers questions about a pick from its chain of representations, whose front is the top of the
 * scene and whose back was hit; an empty chain gives null or an empty list.
 */
#include "scene/ZYRPickPath.h"

ZYR3DRep* ZYRPickPath::GetTopRep() const {
    return _reps.empty() ? nullptr : _reps.front().Get();
}

ZYR3DRep* ZYRPickPath::GetCurrentRep() const {
    return _reps.empty() ? nullptr : _reps.back().Get();
}

std::vector<ZYRBaseUnknown*> ZYRPickPath::GetModelObjects() const {
    std::vector<ZYRBaseUnknown*> objects;
    for (const Ref<ZYR3DRep>& rep : _reps) {
        if (ZYRBaseUnknown* object = rep->GetModelObject()) objects.push_back(object);
    }
    return objects;
}

ZYRManipulator* ZYRPickPath::GetManipulator() const {
    // Searched from the hit upwards, so a manipulator on a part wins over one on the whole.
    for (auto rep = _reps.rbegin(); rep != _reps.rend(); ++rep) {
        if (ZYRManipulator* manipulator = (*rep)->GetManipulator()) return manipulator;
    }
    return nullptr;
}
