#include <algorithm>
#include <vector>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/RTHuman.h"
#include "scene/MeshRep.h"
#include "scene/Offscreen.h"
#include "scene/ZYRViewer.h"

namespace {

constexpr const char* kPosingCatalogue = "ZYRHumanPosingSectionCtl";
constexpr int kThumbnailSize = 64;
constexpr std::uint8_t kBackgroundGrey = 116;
/// A posture's picture looks down at the figure by no more than this, and never up at it, in radians: seen from a
/// close-up above or below, a figure is a blob of hair or soles.
constexpr double kSteepestLook = ToRadians(30);
/// The share of the picture's height, or width, that the figure fills.
constexpr double kFigureFill = 0.9;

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
    // The human takes the feature's pose: a read-only one keeps its own, and its work object.
    if (data->valid && RefusesEdit(*data)) return E_ABORT;
    HAN_TRACE("ENTER");
    const HRESULT result =
        ChangePosture(data->inst_provider, ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "ChangePosture.UndoTitle"),
                      [&] { return applyFeature(data, feature); });
    return FAILED(result) ? result : HanPLMServices::DefineInWorkObject(feature);
}

/// The direction from which a posture is drawn, in the human's frame: the view's own heading, at an elevation from
/// level to kSteepestLook; looking straight down or up, from the front (the human faces +X).
ZYRMathDirection PostureSight(const ZYRMathVector& sight) {
    const ZYRMathVector level(sight.x, sight.y, 0);
    const ZYRMathVector heading = level.Norm() > 1e-3 ? level.Normalized() : -ZYRMathI;
    const double down = std::clamp(std::asin(std::clamp(-sight.Normalized().z, -1.0, 1.0)), 0.0, kSteepestLook);
    return heading * std::cos(down) - ZYRMathK * std::sin(down);
}

/// Adds what a posture's picture must hold, in the frame that `placement` takes the representation to: the vertices of
/// its meshes, or the corners of the box of anything else that shows.
void AddOutline(const ZYR3DRep& rep, const ZYRMathTransformation& placement, std::vector<ZYRMathPoint>& points) {
    if (rep.IsHidden()) return;
    if (const auto* bag = Cast<ZYR3DBagRep>(&rep)) {
        for (const Ref<ZYR3DRep>& child : bag->GetChildren()) AddOutline(*child, placement * bag->GetMatrix(), points);
    } else if (const auto* mesh = Cast<VisPrimitiveGroupRep>(&rep); mesh && !mesh->GetMesh().positions.empty()) {
        for (const ZYRMathPointf& position : mesh->GetMesh().positions)
            points.push_back(placement * ZYRMathPoint(position));
    } else if (const ZYRMathBox box = rep.GetBoundingBox(); !box.IsEmpty()) {
        for (int corner = 0; corner < 8; ++corner)
            points.push_back(placement * ZYRMathPoint(corner & 1 ? box.high.x : box.low.x,
                                                      corner & 2 ? box.high.y : box.low.y,
                                                      corner & 4 ? box.high.z : box.low.z));
    }
}

/// A parallel view along `sight`, Z up, centred on the points, which fill kFigureFill of a picture of that aspect
/// (width over height).
ZYRCamera FramePosture(const std::vector<ZYRMathPoint>& points, const ZYRMathDirection& sight, double aspect) {
    const ZYRMathVector right = Cross(sight, ZYRMathK).Normalized(), up = Cross(right, sight);
    ZYRMathBox seen, box;  // seen: across, up and along the sight
    for (const ZYRMathPoint& point : points) {
        box.Extend(point);
        seen.Extend(
            ZYRMathPoint(Dot(point.AsVector(), right), Dot(point.AsVector(), up), Dot(point.AsVector(), sight)));
    }
    const ZYRMathPoint target(right * seen.Center().x + up * seen.Center().y + sight * seen.Center().z);
    const double distance = 4 * std::max(box.Radius(), 1.0);
    ZYRCamera camera = ZYRCamera::LookingAt(target - sight * distance, target);
    camera.projection = ProjectionType::Parallel;
    const double halfHeight = std::max(seen.Size().y, seen.Size().x / aspect) / (2 * kFigureFill);
    camera.angle = float(ToDegrees(std::atan(std::max(halfHeight, 1.0) / distance)));
    return camera;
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
    std::vector<ZYRMathPoint> outline;
    AddOutline(*rep, {}, outline);
    if (outline.empty()) return nullptr;
    const ZYRCamera camera = FramePosture(outline, PostureSight(direction), double(width) / height);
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
