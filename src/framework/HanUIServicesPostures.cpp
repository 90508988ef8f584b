#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/RTHuman.h"
#include "scene/Offscreen.h"
#include "scene/ZYRViewer.h"

namespace {

constexpr const char* kPosingCatalogue = "ZYRHumanPosingSectionCtl";
constexpr int kThumbnailSize = 64;
constexpr std::uint8_t kBackgroundGrey = 116;

/// Runs `change` as one undo step; one that fails, and so has changed nothing, adds none.
template <class Change>
HRESULT ChangePosture(ZYRIHumanInstance* instance, const ZYRUnicodeString& title, Change change) {
    const auto transaction = MakeRef<ZYRVivoExpHumanEditionPostureTransaction>(instance);
    transaction->ScanOriginPosture();
    if (const HRESULT result = change(); FAILED(result)) return result;
    instance->GetRTHuman()->UpdateSkinningVisu();
    transaction->ScanTargetPosture();
    return ZYRVivoExpHumanUndoRedo::AddTransaction(instance, title, transaction);
}

std::string WithPostureExtension(std::string_view file) {
    const std::size_t last = file.find_last_of("./");
    if (last != file.npos && file[last] == '.') file = file.substr(0, last);
    return std::string(file) + ".qdp";
}

bool IsOnSide(std::string_view jointName, ESymValue side) {
    return side == ESymValue::Both || (side == ESymValue::Left && jointName.starts_with('L')) ||
           (side == ESymValue::Right && jointName.starts_with('R'));
}

/// A null list stands for every joint.
HRESULT ApplyPresetFile(ZYRIHumanInstance* instance, const ZYRString& file, const JointList* joints, ESymValue side,
                        const ZYRUnicodeString& name) {
    if (!instance) return E_INVALIDARG;
    const ZYRRTHuman* human = instance->GetRTHuman();
    const std::optional<std::string> text = ReadEntireFile(WithPostureExtension(file));
    const std::optional<PostureMap> posture = text ? ParsePosture(*text) : std::nullopt;
    if (!human || !human->GetSkeleton() || !posture) return E_FAIL;

    HAN_TRACE("HanUIServices::SetPresetPosture(\"%s\")", file.c_str());
    const std::string title = ZYRMsgCatalog::BuildMessage(kPosingCatalogue, "Pose_Preset.UndoTitle") + ' ' + name;
    return ChangePosture(instance, title, [&] {
        for (const auto& [jointName, angles] : *posture) {
            ZYRRTHumanSkeletonJoint* joint = human->GetSkeleton()->GetJoint(jointName);
            if (!joint || !IsOnSide(jointName, side)) continue;
            if (!joints || std::ranges::find(*joints, joint) != joints->end()) joint->SetJointLEulerAngles(angles);
        }
        return S_OK;
    });
}

/// The feature becomes the work object within the undo step, and only if the human can take its pose.
HRESULT DefineInWorkObject(HumanData* data, ZYRISpecObject* feature, const char* type,
                           HRESULT (*applyFeature)(HumanData*, ZYRISpecObject*)) {
    HAN_REQUIRE(data && data->is_reference && feature, E_FAIL);
    if (!feature->IsSubTypeOf(type)) return E_INVALIDARG;
    HAN_TRACE("ENTER");
    const HRESULT result =
        ChangePosture(data->inst_provider, ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "ChangePosture.UndoTitle"),
                      [&] { return applyFeature(data, feature); });
    return FAILED(result) ? result : HanPLMServices::DefineInWorkObject(feature);
}

ZYR3DRep* RepToDraw(const HumanData& human) {
    if (human.is_reference) return HanPLMServices::GetHumanShapeRepHelper(human.human);
    const ZYRRTHumanSkinnedMesh* skin = human.is_instance ? human.human->GetSkinnedMesh(0) : nullptr;
    return skin ? skin->visurep.Get() : nullptr;
}

}  // namespace

HRESULT HanUIServices::SetPresetPosture(ZYRIHumanInstance* instance, const ZYRString& file, ESymValue side,
                                        const ZYRUnicodeString& name) {
    return ApplyPresetFile(instance, file, nullptr, side, name);
}

HRESULT HanUIServices::SetPresetPosture(ZYRIHumanInstance* instance, const ZYRString& file, const JointList& joints,
                                        ESymValue side, const ZYRUnicodeString& name) {
    return ApplyPresetFile(instance, file, &joints, side, name);
}

HRESULT HanUIServices::GetNLSPresetPosture(const ZYRString& qualifier, PostureType type, const ZYRString& name,
                                           ZYRUnicodeString& text) {
    if (type != PostureType::Body && type != PostureType::Hand) return E_FAIL;
    const std::string prefix = type == PostureType::Body ? "BodyPose." : "HandPose.";
    text = ZYRMsgCatalog::BuildMessage(kPosingCatalogue, prefix + qualifier + '.' + name, {}, "");
    if (!text.empty() || qualifier.empty()) return S_OK;
    text = ZYRMsgCatalog::BuildMessage(kPosingCatalogue, prefix + name, {}, "");
    return text.empty() ? E_FAIL : S_OK;
}

HRESULT HanUIServices::GetNLSPresetPostureCategory(const ZYRString& category, ZYRUnicodeString& text) {
    text = ZYRMsgCatalog::BuildMessage(kPosingCatalogue, "Category." + category, {}, "");
    return text.empty() ? E_FAIL : S_OK;
}

HRESULT HanUIServices::DefinePostureInWorkObject(HumanData* data, ZYRISpecObject* posture) {
    return DefineInWorkObject(data, posture, HumanFeatureType::kPosture, HanPLMServices::SetPostureData);
}

HRESULT HanUIServices::DefineAnimationInWorkObject(HumanData* data, ZYRISpecObject* animation) {
    return DefineInWorkObject(data, animation, HumanFeatureType::kAnimation,
                              HanPLMServices::UpdateRTHumanFromAnimationFeature);
}

Ref<ZYRPixelImage> HanUIServices::CreateImageForCurrentPosture(int width, int height, HumanData* human,
                                                               ZYRIMovable* movable, const ZYRMathVector& sight,
                                                               bool inViewerLight) {
    HAN_REQUIRE(human && human->valid, nullptr);
    ZYR3DRep* rep = RepToDraw(*human);
    if (!rep) return nullptr;

    const ZYRMathDirection direction = movable ? movable->GetAbsPosition().Inverse() * sight : sight;
    const auto [centre, radius] = rep->GetBoundingElement();
    ZYRCamera camera = ZYRCamera::LookingAt(centre - direction * (4 * radius), centre);
    camera.projection = ProjectionType::Parallel;
    if (inViewerLight) {
        return GenerateImage(width, height, nullptr, rep, MakeRef<ZYR3DViewpoint>(camera), false, true, nullptr);
    }

    const Ref<ZYRPixelImage> figure = RenderImage(*rep, camera, width, height);
    if (!figure) return nullptr;
    const Ref<ZYRPixelImage> picture =
        CreateRGBPixelImage(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, width, height);
    InsertPixelImage(picture, figure, 0, 0);
    return picture;
}

HRESULT HanUIServices::UpdatePostureThumbnailFromRTHuman(ZYRIPLMNavOccurrence* occurrence, ZYRISpecObject* feature) {
    const auto posture = Query<ZYRIHumanPosture>(feature);
    const ZYRViewer* viewer = GetViewer();
    HAN_REQUIRE(occurrence && posture && viewer, E_FAIL);
    HumanData* data = HanPLMServices::GetHumanData(occurrence);
    HAN_REQUIRE(data, E_UNEXPECTED);

    const Ref<ZYRPixelImage> picture = CreateImageForCurrentPosture(
        kThumbnailSize, kThumbnailSize, data, occurrence, viewer->GetMain3DViewpoint()->GetSightDirection(), false);
    HAN_REQUIRE(picture, E_FAIL);
    posture->SetThumbnail(picture);
    if (IsSwitchSet("ZYRHumanPvnSnapshot")) PVNSnapshot(__func__, *picture);
    return S_OK;
}
