#include "human/runtime/PostureServices.h"

#include "core/Files.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/LimitFile.h"

HRESULT ZYRRTHumanPostureServices::GetPostureFromQDPFile(std::string_view path, PostureMap& posture) {
    const std::optional<std::string> text = ReadEntireFile(path);
    std::optional<PostureMap> read = text ? ParsePosture(*text) : std::nullopt;
    if (!read || read->empty()) return E_FAIL;
    posture = std::move(*read);
    return S_OK;
}

float ZYRRTHumanPostureServices::getSkinnedMinimumZValue(const HumanData* data) {
    if (!data || !data->human) return kNoSkin;
    return float(data->human->ComputeLowestHeight().value_or(kNoSkin));
}

JointList HanRTModelPrivateServices::GetAllBones(const ZYRRTHumanSkeleton& skeleton, bool onePerPair) {
    JointList bones = skeleton.listJointsNoEndsite;
    if (onePerPair) std::erase_if(bones, [](const auto* joint) { return joint->isOnRightSide(); });
    return bones;
}

JointList HanRTModelPrivateServices::GetHandBones(const ZYRRTHumanSkeleton& skeleton,
                                                  ZYRRTHumanPostureServices::ESymValue side) {
    using enum ZYRRTHumanPostureServices::ESymValue;
    JointList bones;
    for (int id = JointId::Thumb1; id <= JointId::Little3; ++id) {
        if (side == Both || side == Left) bones.push_back(skeleton.GetJoint(id));
        if (side == Both || side == Right) bones.push_back(skeleton.GetJoint(JointId::Right(id)));
    }
    return bones;
}

HRESULT HanRTModelPrivateServices::SaveMHANFile(const ZYRRTHumanSkeleton& skeleton, std::string_view path) {
    return WriteEntireFile(path, FormatLimitFile(skeleton)) ? S_OK : E_FAIL;
}
