/*
 * Resolves a selected object to a joint by one of two routes: a bone feature by its name, a
 * skeleton representation by its id.
 */
#include "posing/panel/SelectedJoints.h"

#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"
#include "skeleton/ZYRHumanSkeleton3DVisuCmd.h"

ZYRRTHumanSkeletonJoint* JointOfObject(const HumanData& human, ZYRBaseUnknown* object) {
    if (object && object->IsAKindOf(HumanFeatureType::kBone)) {
        // Another human's bone is refused, or its name could find a joint of this human.
        const bool own = HanPLMServices::GetHumanData(object) == &human;
        return own ? human.skeleton->GetJoint(Query<ZYRISpecObject>(object)->GetName()) : nullptr;
    }
    const auto* rep = human.is_instance ? Cast<ZYR3DBagRep>(object) : nullptr;
    const auto* display = Cast<ZYRHumanSkeleton3DVisuCmd>(human.skeletonCommand.Get());
    return rep && display && display->RepIsInSkeletonBagrep(rep) ? human.skeleton->GetJoint(rep->GetRepId()) : nullptr;
}
