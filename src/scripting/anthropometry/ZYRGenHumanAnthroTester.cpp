/*
 * Regrows a human to a stature computed from a percentile, an age and a gender, and reports the
 * result to scripts as JSON text. The three update calls share one path: store the one changed
 * value, compute a height from all three, then vary the bones to that height. Each change
 * therefore builds on the values set before it. Other calls restore the bone configuration, keep
 * the present bone lengths, or read height, weight and joint names. Each call that reaches the
 * human first checks that it still has its run-time parts.
 */
#include "scripting/anthropometry/ZYRGenHumanAnthroTester.h"

#include "core/Environment.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/StatureStandard.h"
#include "script/Json.h"
#include "script/MethodTable.h"

namespace {

/// The run-time human's data, when it has one.
HumanData* WithHuman(HumanData* data) {
    // The data comes back only when both the human and its skeleton exist, so callers test one
    // pointer and may then use either part.
    return data && data->human && data->skeleton ? data : nullptr;
}

}  // namespace

ZYRGenHumanAnthroTester::ZYRGenHumanAnthroTester(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanCmdTemplate(father, name, true) {
    // Without a father, for users who are not internal, or when the command is already ending, the
    // object is built but no panel is loaded.
    if (InternalZK() && father && !IsEnding()) loadCustomCmdJS(name.c_str(), name.c_str(), false);
}

ZYRGenHumanAnthroTester::ZYRGenHumanAnthroTester()
    : ZYRHumanCmdTemplate(nullptr, ZYRString("ZYRGenHumanAnthroTester"), true) {
    if (!InternalZK() || IsEnding()) return;
    // Loading can itself end the command, which is why IsEnding is asked again before Activate.
    loadCustomCmdJS("ZYRGenHumanAnthroTester", "ZYRGenHumanAnthroTester", false);
    if (!IsEnding()) Activate(nullptr, nullptr);
}

int ZYRGenHumanAnthroTester::Update(double& member, double value) {
    ZYRRTHunActorES* actor = GetHunActor();
    if (!actor) return 0;
    // The value is stored before the human is checked. If the actor has no usable human now, the
    // value still counts in the next update that finds one.
    member = value;
    HumanData* data = WithHuman(actor->GetHumanData());
    if (!data) return 0;
    // The values go to the runtime as they are, in its own coding (a man 1, a woman 0).
    const double height = HumanAnthro::ComputeWHOHeight(_percentile, _age, _gender);
    // With the initial values, UpdateAge(40) computes the height for percentile 95, age 40 and
    // gender 1, and the bones are varied to it.
    HumanAnthro::BoneVariationwithHeight(data, height, _age, _gender);
    return 0;
}

int ZYRGenHumanAnthroTester::UpdatePercentile(double percentile) {
    HAN_TRACE("UpdatePercentile");
    return Update(_percentile, percentile);
}

int ZYRGenHumanAnthroTester::UpdateAge(double age) {
    HAN_TRACE("UpdateAge");
    return Update(_age, age);
}

int ZYRGenHumanAnthroTester::UpdateGender(double gender) {
    HAN_TRACE("UpdateGender");
    return Update(_gender, gender);
}

int ZYRGenHumanAnthroTester::RestoreInitHumanBoneConfig() {
    HAN_TRACE("RestoreInitHumanBoneConfig");
    // The actor may outlive its human: then there is nothing to restore.
    ZYRRTHunActorES* actor = GetHunActor();
    if (HumanData* data = actor ? WithHuman(actor->GetHumanData()) : nullptr) HumanAnthro::InitHumanBoneConfig(data);
    return 0;
}

int ZYRGenHumanAnthroTester::GetNewInitHumanBoneConfig() {
    HAN_TRACE("GetNewInitHumanBoneConfig");
    ZYRRTHunActorES* actor = GetHunActor();
    if (HumanData* data = actor ? WithHuman(actor->GetHumanData()) : nullptr) data->human->KeepBoneLengths(false);
    return 0;
}

std::string ZYRGenHumanAnthroTester::GetHumanIdStatus() {
    HAN_TRACE("GetHumanIdStatus");
    HumanData* data = GetHunActor() ? WithHuman(GetHumanData()) : nullptr;
    if (!data) return {};
    json::JSON status = json::JSON::Make(json::JSON::Class::Object);
    status["height"] = data->skeleton->ComputeHeight();
    status["weight"] = double(HanPLMServices::ComputeWeight(data->human));
    return status.dump(1, "  ");
}

std::string ZYRGenHumanAnthroTester::GetHumanSkeletonBoneNameList() {
    HAN_TRACE("GetHumanSkeletonBoneNameList");
    HumanData* data = GetHunActor() ? WithHuman(GetHumanData()) : nullptr;
    if (!data) return {};
    // The joints are listed in the skeleton's own order, one name for each.
    const JointList joints = data->human->GetSkeleton()->listJoints;
    json::JSON list;
    for (const ZYRRTHumanSkeletonJoint* joint : joints) list["bones"].append(joint->GetName());
    return list.dump(1, "  ");
}

std::string ZYRGenHumanAnthroTester::SetHumanSkeletonBoneScale(const std::string& /*unused*/) {
    HAN_TRACE("SetHumanSkeletonBoneScale");
    return {};
}

ES_CLASS(ZYRGenHumanAnthroTester, "ZYRHumanCmdTemplate") {
    // Scripts call the methods by these strings, so a changed string breaks the panel's calls even
    // though the C++ still builds.
    es.Method("UpdatePercentile", &Self::UpdatePercentile);
    es.Method("UpdateAge", &Self::UpdateAge);
    es.Method("UpdateGender", &Self::UpdateGender);
    es.Method("RestoreInitHumanBoneConfig", &Self::RestoreInitHumanBoneConfig);
    es.Method("GetNewInitHumanBoneConfig", &Self::GetNewInitHumanBoneConfig);
    es.Method("GetHumanIdStatus", &Self::GetHumanIdStatus);
    es.Method("GetHumanSkeletonBoneNameList", &Self::GetHumanSkeletonBoneNameList);
    es.Method("SetHumanSkeletonBoneScale", &Self::SetHumanSkeletonBoneScale);
}

ZYR_REGISTER(ZYRGenHumanAnthroTester);
