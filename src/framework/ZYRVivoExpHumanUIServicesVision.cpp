/*
 * Answers where a human looks from and in which direction, makes the portrait kept with a human,
 * and switches the recording of its animation. The two eye queries start from the skeleton's eye
 * axes, whose second direction is the gaze and third the up direction, move the point ahead by an
 * offset that grows with the human's scale, and bring it into the scene by the movable's position.
 * The portrait is rendered from the human's shape, shrunk, stored, and written out for comparison
 * when an output folder is set. Both recording functions need a reference human.
 */
#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "scene/Offscreen.h"
#include "scene/ZYRViewpoint.h"

namespace {

// In millimetres at scale 1, ahead of the centre of the eyes.
constexpr double kEyePointOffset = 20, kVisionOffset = 70, kPortraitDistance = 600;

// Rendered at 576 by 432 pixels, then shrunk to 144 by 108, so that each final pixel stands for 4
// by 4 rendered ones.
constexpr int kPortraitWidth = 144, kPortraitHeight = 108, kPortraitOversampling = 4;
constexpr const char* kComparisonFolder = "HanPortraitOutput";

/// Through the joint's own axes; one without an abduction axis looks from where it is towards the eyes.
void LookThroughJoint(const ZYRRTHumanSkeletonJoint& joint, ZYRMathAxis& eyes) {
    ZYRMathVector gaze = -joint.GetWVector(Degree::Abduction);
    // Without an abduction axis the vector has no length, and the up direction of the eyes is then
    // kept along with the new gaze.
    if (gaze.Norm() > ZYREpsilon) {
        eyes.third = joint.GetWVector(Degree::Pronation);
    } else {
        gaze = (eyes.origin - joint.GetJointWMatrix().GetOrigin()).Normalized();
    }
    // A joint that sits at the eyes gives no direction either, and then their own gaze stays.
    if (gaze.Norm() > ZYREpsilon) eyes.second = gaze;
}

ZYRCamera PortraitCamera(const ZYRRTHuman& human, const ZYR3DViewpoint* viewpoint) {
    ZYRCamera camera;
    camera.projection = ProjectionType::Parallel;
    camera.focus = kPortraitDistance * human.humanScale;
    if (viewpoint) {
        camera.eye = viewpoint->GetEyePosition();
        camera.sight = viewpoint->GetSightDirection();
        camera.up = viewpoint->GetUpDirection();
    } else {
        const ZYRMathPoint eyes = human.GetSkeleton()->GetMiddleOfEyes();
        // The sight runs from the look-at target to the eyes, which puts the camera on the
        // target's side, facing the human.
        camera.sight = eyes - human.GetSkeleton()->GetLookAtTarget();
        camera.eye = eyes - camera.sight * camera.focus;
    }
    return camera;
}

void KeepPortrait(ZYRRTHuman& human, const ZYRPixelImage& portrait) {
    const std::optional<std::string> path = HanPLMServices::saveImageToTmpPngFile(&portrait, "portrait");
    // Without the temporary PNG file there is nothing to store, and the caller is not told, so the
    // portrait request still succeeds.
    if (!path) return;
    HanPLMServices::SaveHumanPortraitToKDB(&human, *path);
    RemoveFile(*path);
}

int FileSize(const std::string& path) {
    return static_cast<int>(ReadEntireFile(path).value_or("").size());
}

/// For automated comparisons: writes the portrait to their output folder, and traces a difference from its reference.
void WritePortraitForComparison(const ZYRPixelImage& portrait) {
    // Counts portraits across all calls, whichever human they show, so the first file name has the
    // number 0. Calls without an output folder do not count.
    static int counter = -1;
    const char* output = IsSwitchSet("WBR_PVN_OUT") ? ZYRGetEnv("WBR_PVN_OUT") : ZYRGetEnv(kComparisonFolder);
    if (!output) return;

    std::string folder = output;
    std::string name = FormatText("_HanPortrait_%d.jpg", ++counter);
    HAN_TRACE("%s", name.c_str());
    if (const char* logName = ZYRGetEnv("PVN_LOG_NAME")) {
        folder = JoinPath(folder, kComparisonFolder);
        ZYRCreateDirectory(folder);
        name.insert(0, logName);
    }
    const std::string path = JoinPath(folder, name);
    if (FAILED(portrait.WriteToFile("JPEG", path))) HAN_TRACE("Cannot write %s", path.c_str());

    if (!IsSwitchSet("WBR_PVN_REF")) return;
    const std::string referenceFolder = JoinPath(ZYRGetEnv("WBR_PVN_REF"), kComparisonFolder);
    const std::string reference = JoinPath(referenceFolder, name);
    // Renewing copies the new portrait over the reference first, so the comparison below then
    // finds equal sizes unless a write failed.
    if (IsSwitchSet("HanUpdatePortraitReference") || HanRTServices::IsCapture()) {
        ZYRCreateDirectory(referenceFolder);
        if (!ZYRFCopy(path, reference)) HAN_TRACE("Cannot write %s", reference.c_str());
    }
    // Only the sizes in bytes are compared. Unreadable files have size 0, so the test for less
    // than 1 catches the case where portrait and reference are both missing.
    if (const int size = FileSize(path), referenceSize = FileSize(reference); size < 1 || size != referenceSize) {
        HAN_TRACE("Portrait %d has changed ! %d -> %d\nFiles to compare: %s %s", counter - 1, referenceSize, size,
                  reference.c_str(), path.c_str());
    }
}

Ref<ZYRIHumanAnimationManager> AnimationManagerOf(const HumanData* human) {
    HAN_REQUIRE(human && human->is_reference, nullptr);
    const auto spAnimRecord = Query<ZYRIHumanAnimationManager>(human->dataRef->feat.animation_set);
    HAN_ASSERT(!!spAnimRecord);
    return spAnimRecord;
}

}  // namespace

HRESULT ZYRVivoExpHumanUIServices::GetEyePositionFromHuman(ZYRIPLMNavOccurrence* occurrence, HumanEyes& eyes,
                                                           ZYRHumanMovable* movable, EyeSelector selector) {
    HumanData* data = HanPLMServices::GetHumanData(occurrence);
    if (!data && movable) data = movable->GetHumanData();
    if (!data || !data->human) return E_INVALIDARG;
    const Ref<ZYRHumanMovable> placed = movable ? Ref(movable) : newZYRHumanMovable(occurrence, data);
    if (!placed) return E_INVALIDARG;
    // A human without a skeleton is a success that leaves the eyes untouched, so the caller's
    // initial values stand.
    if (!data->skeleton) return S_OK;

    const ZYRMathAxis axis = data->skeleton->GetAxisWOfEyes(selector);
    const ZYRMathTransformation toScene = placed->GetAbsPosition();
    eyes = {toScene * (axis.origin + axis.second * (kEyePointOffset * data->human->humanScale)), toScene * axis.second,
            toScene * axis.third};
    return S_OK;
}

HRESULT ZYRVivoExpHumanUIServices::GetVisionFromHuman(ZYRHumanMovable* humanMovable, ZYRRTHumanSkeletonJoint* joint,
                                                      HumanVision& vision) {
    HAN_REQUIRE(humanMovable, E_FAIL);
    const HumanData* data = humanMovable->GetHumanData();
    HAN_REQUIRE(data && data->human, E_FAIL);
    const ZYRRTHumanSkeleton* skeleton = data->skeleton;
    if (!skeleton) return S_OK;

    ZYRMathAxis eyes = skeleton->GetAxisWOfEyes(EyeSelector::Gaze);
    // A joint changes the directions only; the origin stays at the eyes and is moved ahead along
    // the new gaze.
    if (joint) LookThroughJoint(*joint, eyes);
    // When this joint is missing, a matrix scaled by 0 makes both frame vectors zero instead of
    // failing the query.
    const ZYRRTHumanSkeletonJoint* lineOfSight = skeleton->GetJoint("SHeLos");
    const ZYRMath3x3Matrix frame =
        lineOfSight ? lineOfSight->GetJointWMatrix().GetMatrix() : ZYRMath3x3Matrix::Scaling(0);

    const ZYRMathTransformation toScene = humanMovable->GetAbsPosition();
    vision.eye = toScene * (eyes.origin + eyes.second * (kVisionOffset * data->human->humanScale));
    vision.sight = toScene * eyes.second;
    vision.up = toScene * eyes.third;
    vision.lookAt = toScene * skeleton->GetLineAxisWOfEyeForLookAt().direction;
    vision.frameX = toScene * -frame.Column(0);
    vision.frameY = toScene * frame.Column(1);
    return S_OK;
}

HRESULT ZYRVivoExpHumanUIServices::GetHumanPortrait(ZYRRTHuman* human, Ref<ZYRPixelImage>& image,
                                                    ZYR3DViewpoint* viewpoint) {
    // The image has to come in empty, so a picture that the caller already holds is not replaced.
    if (!human || image) return E_INVALIDARG;
    // Without a viewpoint the camera faces the eyes, which the skeleton places.
    ZYR3DRep* shape = HanPLMServices::GetHumanShapeRepHelper(human);
    if (!shape || (!viewpoint && !human->GetSkeleton())) return E_FAIL;
    ZYRPictureOptions options;
    options.samples = 1;
    // The shape alone, so that the skeleton's display stays out of the picture.
    const Ref<ZYRPixelImage> large =
        RenderImage(*shape, PortraitCamera(*human, viewpoint), kPortraitWidth * kPortraitOversampling,
                    kPortraitHeight * kPortraitOversampling, options);
    if (!large) return E_FAIL;

    image = large->CreateZoomedImage(kPortraitWidth, kPortraitHeight);
    KeepPortrait(*human, *image);
    WritePortraitForComparison(*image);
    return S_OK;
}

HRESULT ZYRVivoExpHumanUIServices::UpdateHumanPortrait(ZYRRTHuman* human) {
    HAN_TRACE("portrait is updated\n");
    Ref<ZYRPixelImage> portrait;
    // The picture itself is dropped here; the call is made for its side effect, the portrait that
    // KeepPortrait stores.
    return GetHumanPortrait(human, portrait);
}

bool ZYRVivoExpHumanUIServices::IsRecordingAnimation(HumanData* human) {
    const auto manager = AnimationManagerOf(human);
    return manager && manager->IsRecording();
}

HRESULT ZYRVivoExpHumanUIServices::SetRecordingAnimationMode(HumanData* human, bool on) {
    const auto manager = AnimationManagerOf(human);
    if (!manager) return E_FAIL;
    if (on) {
        // The undo step is opened before recording is switched on; switching it off opens none.
        OpenUndoStep(
            "ZYRHumanAnimationCreationCmd",
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "CreateAnimation.UndoTitle", {}, "Create animation"),
            MakeRef<ZYRHumanCustomGlobalUndo>(human));
    }
    manager->SetRecording(on);
    return S_OK;
}
