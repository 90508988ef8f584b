/*
 * Finds humans and their parts from selected objects, occurrences and features, and offers small
 * operations on them. Many queries rest on GetHumanData, which maps an object to the data of the
 * human it belongs to; root, bones and meshes are then reached from there. The current human is
 * sought in the selection first and in the active object after that. Portraits are kept as a file
 * in the document of the human's starter, and the instance being edited is remembered in one
 * shared reference.
 */
#include "human/plm/HanPLMServices.h"

#include <algorithm>

#include "core/Files.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/KalvoEngine.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRPixelImage.h"

namespace {

constexpr const char* kPortraitFile = "portrait.png";

// Weak, so remembering the edited instance does not keep a human alive.
WeakRef<ZYRIHumanInstance> editedInstance;

ZYRPathList SelectedPaths() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    return editor ? editor->GetCSO()->GetElements() : ZYRPathList();
}

// The first object on the path that belongs to a human decides, and the human's occurrence is
// returned, not the object itself. A path that ends in a bone thus leads to the human.
ZYRIPLMNavOccurrence* HumanOnPath(const ZYRPathElement& path) {
    for (ZYRBaseUnknown* object : path) {
        if (const HumanData* data = HanPLMServices::GetHumanData(object)) return data->dataRef->GetOccurrence();
    }
    return nullptr;
}

const HumanFeatureSet* FeaturesOf(ZYRBaseUnknown* object) {
    const HumanData* data = HanPLMServices::GetHumanData(object);
    return data ? &data->dataRef->feat : nullptr;
}

JDocument* DocumentOf(ZYRRTHuman* human) {
    ZYRHumanKalvoEngine* starter = human ? human->GetHumanData().starter : nullptr;
    return starter ? starter->GetDoc() : nullptr;
}

std::optional<std::string> CreateTemporaryFile(std::string_view name) {
    return ZYRRTHumanGlobal::GetHumanGlobal().GetStorage().CreateHumanTempFileNamed(name);
}

}  // namespace

ZYRIPLMNavOccurrence* HanPLMServices::GetErgoHumanFromCSO() {
    for (const ZYRPathElement* path : SelectedPaths()) {
        if (ZYRIPLMNavOccurrence* human = HumanOnPath(*path)) return human;
    }
    return nullptr;
}

ZYRIPLMNavOccurrence* HanPLMServices::GetActivatedErgoHumanOccurrence() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    return editor && editor->GetUIActiveObject() ? HumanOnPath(*editor->GetUIActiveObject()) : nullptr;
}

ZYRIPLMNavOccurrence* HanPLMServices::GetCurrentErgoHuman() {
    ZYRIPLMNavOccurrence* selected = GetErgoHumanFromCSO();
    return selected ? selected : GetActivatedErgoHumanOccurrence();
}

HumanData* HanPLMServices::GetCurrentHuman() {
    return GetHumanData(GetCurrentErgoHuman());
}

// Brings the object down to an instance in one of three ways: an occurrence through its reference,
// a feature through the root that encloses it, and anything else as it is. The occurrence is tried
// first. A feature outside a human has no such root, and an occurrence of an ordinary product has
// a reference that is no human instance; both give null.
HumanData* HanPLMServices::GetHumanData(ZYRBaseUnknown* object) {
    if (const auto occurrence = Query<ZYRIPLMNavOccurrence>(object)) {
        object = occurrence->GetReference();
    } else if (const auto feature = Query<ZYRISpecObject>(object)) {
        const auto* root = feature->FindEnclosing<HumanRootFeature>();
        object = root ? root->human.Get() : nullptr;
    }
    const auto instance = Query<ZYRIHumanInstance>(object);
    return instance ? instance->GetHumanData() : nullptr;
}

bool HanPLMServices::IsErgoHumanOcc(ZYRIPLMNavOccurrence* occurrence) {
    return occurrence && IsErgoHumanRef(occurrence->GetReference());
}

bool HanPLMServices::IsHumanHidden(ZYRIPLMNavOccurrence* occurrence) {
    return occurrence && occurrence->IsHiddenInScene();
}

bool HanPLMServices::IsErgoHumanRef(ZYRIPLMNavReference* reference) {
    return Query<ZYRIHumanReference>(reference) != nullptr;
}

bool HanPLMServices::IsInHumanApp() {
    const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    const ZYRString workbench = frame ? frame->GetCurrentWorkbench() : ZYRString();
    return workbench == "ZYRHumanFXWorkbench" || workbench == "ZYRHumanAnimationWorkbench";
}

bool HanPLMServices::isInstantiated(ZYRIPLMNavOccurrence* occurrence) {
    return occurrence && occurrence->GetFather();
}

std::vector<Ref<ZYRIPLMNavRepOccurrence>> HanPLMServices::GetZYRIPLMNavRepOccurrences(
    ZYRIPLMNavOccurrence* occurrence) {
    if (!occurrence) return {};
    return occurrence->GetRepOccurrences();
}

Ref<ZYRPathElement> HanPLMServices::GetPathElement(ZYRBaseUnknown* object) {
    const auto model = Query<ModelObject>(object);
    return model && model->GetDocument() ? model->GetPath() : nullptr;
}

ZYRUnicodeString HanPLMServices::GetRefAliasFromOcc(ZYRIPLMNavOccurrence* occurrence,
                                                    const ZYRUnicodeString& defaultAlias) {
    // The default serves a missing occurrence or reference here, and a reference without an alias
    // in GetAlias.
    return occurrence && occurrence->GetReference() ? GetAlias(occurrence->GetReference(), defaultAlias) : defaultAlias;
}

bool HanPLMServices::IsOccUnderHumanRef(ZYRIPLMNavOccurrence* occurrence, ZYRIPLMNavReference* humanReference) {
    if (!occurrence || !humanReference) return false;
    // Starts at the father, so the human's own occurrence does not count as lying under the human.
    for (const ZYRIPLMNavOccurrence* above = occurrence->GetFather(); above; above = above->GetFather()) {
        if (above->GetReference() == humanReference) return true;
    }
    return false;
}

ZYRUnicodeString HanPLMServices::GetAlias(ZYRBaseUnknown* object, const ZYRUnicodeString& defaultAlias) {
    const auto alias = Query<ZYRIAlias>(object);
    return alias ? alias->GetAlias() : defaultAlias;
}

ZYRISpecObject* HanPLMServices::GetHumanRootFromHumanInstance(ZYRIHumanInstance* instance) {
    return instance ? FeaturesOf(instance)->root.Get() : nullptr;
}

ZYRISpecObject* HanPLMServices::GetHumanRootOfFeatureHelper(ZYRISpecObject* feature) {
    return feature ? feature->FindEnclosing<HumanRootFeature>() : nullptr;
}

ZYRRTHuman* HanPLMServices::GetInstOfHumanRootHelper(ZYRISpecObject* root) {
    const HumanData* data = GetHumanData(root);
    return data ? data->human : nullptr;
}

ZYRHumanKalvoEngine* HanPLMServices::GetHumanStarterFromHumanInstProv(ZYRIHumanInstance* instance) {
    return instance ? instance->GetHumanData()->starter : nullptr;
}

ZYRISpecObject* HanPLMServices::GetSkeleton(ZYRISpecObject* feature) {
    const HumanFeatureSet* features = FeaturesOf(feature);
    return features ? features->skeleton.Get() : nullptr;
}

SpecObjectArray HanPLMServices::GetBones(ZYRISpecObject* feature) {
    const ZYRISpecObject* skeleton = GetSkeleton(feature);
    return skeleton ? skeleton->GetChildren() : SpecObjectArray();
}

// Goes from the name to the joint, and from its ID to the position. IDs count from 0 and positions
// from 1: the joint with ID 4 is the fifth child. Another child put between the bones would shift
// the ones behind it to wrong joints.
ZYRISpecObject* HanPLMServices::GetBone(ZYRISpecObject* feature, std::string_view jointName) {
    const HumanData* data = GetHumanData(feature);
    const ZYRRTHumanSkeletonJoint* joint = data && data->valid ? data->skeleton->GetJoint(jointName) : nullptr;
    // The bones stand in the order of the joints.
    return joint ? data->dataRef->feat.skeleton->GetChildAtPosition(joint->GetJointID() + 1) : nullptr;
}

ZYR3DRep* HanPLMServices::GetHumanRepHelper(ZYRRTHuman* human) {
    const HumanDataRef* reference = human ? human->GetHumanData().dataRef : nullptr;
    return reference ? reference->GetRep() : nullptr;
}

ZYR3DRep* HanPLMServices::GetHumanShapeRepHelper(ZYRRTHuman* human) {
    return human ? human->GetRep() : nullptr;
}

// Collects joints in the order of selection, without repeats, so the same bone selected through
// two paths counts once.
JointList HanPLMServices::GetBonesFromCSO(HumanData* data, bool onePerPair) {
    if (!data || !data->valid) return {};
    JointList joints;
    const auto isListed = [&joints](const auto* joint) { return std::ranges::find(joints, joint) != joints.end(); };
    for (const ZYRPathElement* path : SelectedPaths()) {
        for (ZYRBaseUnknown* object : *path) {
            // A selection may span several humans; bones of the others are passed over.
            if (!object->IsAKindOf(HumanFeatureType::kBone) || GetHumanData(object) != data) continue;
            ZYRRTHumanSkeletonJoint* joint = data->skeleton->GetJoint(Query<ZYRISpecObject>(object)->GetName());
            // With onePerPair the side selected first wins: left hand, then right hand gives the
            // left one alone. Null is never added to the list, so a joint without a counterpart is
            // not held back by this test.
            if (!joint || isListed(joint) || (onePerPair && isListed(joint->GetSymetricJoint()))) continue;
            joints.push_back(joint);
        }
    }
    return joints;
}

// Gathers the joints of the mechanism connections that hold at least two. The count is taken per
// connection: two connections with one joint apiece give false, while one with three and one with
// one give the three. A joint held by two such connections is listed twice.
bool HanPLMServices::MultiConnectionExists(HumanData* data, JointList& bones) {
    // Cleared before the checks, so a refused call leaves no joints of an earlier one.
    bones.clear();
    if (!data || !data->valid) return false;
    for (const ZYRISpecObject* mechanism : data->dataRef->feat.kin_connection_set->GetChildren()) {
        JointList held;
        for (const ZYRISpecObject* link : mechanism->GetChildren()) {
            // A link carries the name of its joint; a name that the skeleton lacks does not count.
            if (ZYRRTHumanSkeletonJoint* joint = data->skeleton->GetJoint(link->GetName())) held.push_back(joint);
        }
        if (held.size() > 1) bones.insert(bones.end(), held.begin(), held.end());
    }
    return !bones.empty();
}

ZYRISpecObject* HanPLMServices::GetObjectInSet(ZYRISpecObject* set, int position) {
    return set ? set->GetChildAtPosition(position) : nullptr;
}

ZYRISpecObject* HanPLMServices::GetInWorkObject(ZYRIContainer* container) {
    return container ? container->GetInWorkObject() : nullptr;
}

HRESULT HanPLMServices::DefineInWorkObject(ZYRISpecObject* feature) {
    ZYRIContainer* container = feature ? feature->GetFeatContainer() : nullptr;
    if (!container) return E_INVALIDARG;
    container->SetInWorkObject(feature);
    return S_OK;
}

HRESULT HanPLMServices::SetDoubleAttributeOfFeature(ZYRISpecObject* feature, std::string_view attribute, double value) {
    // NaN and infinities stop here, before they reach the stored feature.
    if (!feature || !std::isfinite(value)) return E_INVALIDARG;
    feature->SetDouble(attribute, value);
    return S_OK;
}

HRESULT HanPLMServices::ApplyHumanEffect(HumanData* data) {
    if (!data || !data->valid) return E_FAIL;
    // The materials are brought up to date first, so the redraw shows them.
    for (const auto& mesh : data->human->GetSkinnedMeshes()) mesh->UpdateMaterial();
    HanVisuServices::ViewerDraw();
    return S_OK;
}

HRESULT HanPLMServices::ApplyHumanEffect(HumanData* data, int index) {
    if (!data || !data->valid) return E_FAIL;
    const HRESULT result = data->human->ApplyEffect(index);
    // Redraws whatever the result was, and passes the result on.
    HanVisuServices::ViewerDraw();
    return result;
}

HRESULT HanPLMServices::UpdateExternalShapeFromRTHuman(HumanData* data) {
    if (!data || !data->valid || !data->dataRef) return E_FAIL;
    UpdateFeatureVisu(data->dataRef->feat.root);
    return S_OK;
}

HRESULT HanPLMServices::InvalidateHumanVersion(HumanData* data) {
    if (!data || !data->dataRef) return E_FAIL;
    data->dataRef->InvalidateVersion();
    return S_OK;
}

HRESULT HanPLMServices::UpdateStreamableOnGraphicMaterials(ZYRRTHuman* human) {
    if (!human) return E_FAIL;
    for (const auto& mesh : human->GetSkinnedMeshes()) {
        // Copies the human's present setting into each material, so it has to run again when
        // saveKRV changes or meshes are added.
        for (ZYRRTHumanMaterial& material : mesh->materials) material.streamable = human->saveKRV;
    }
    return S_OK;
}

HRESULT HanPLMServices::SaveHumanPortraitToKDB(ZYRRTHuman* human, const std::string& path) {
    JDocument* document = DocumentOf(human);
    std::optional<std::string> content = ReadEntireFile(path);
    // Both are checked before the store is touched, so a file that cannot be read leaves the
    // former portrait in place.
    if (!document || !content) return E_FAIL;
    document->storeFile(kPortraitFile, std::move(*content));
    return S_OK;
}

Ref<ZYRPixelImage> HanPLMServices::GetHumanPortraitFromKDB(ZYRRTHuman* human) {
    JDocument* document = DocumentOf(human);
    if (!document) return nullptr;
    // Looked up under the same fixed name that SaveHumanPortraitToKDB stores, so a human has one
    // portrait.
    const auto content = document->getZYRKVStore().find(kPortraitFile);
    if (content == document->getZYRKVStore().end()) return nullptr;

    // The image is loaded from a path, so the stored bytes take a detour through a temporary file,
    // which is removed once the image has been made.
    const std::optional<std::string> path = CreateTemporaryFile(kPortraitFile);
    if (!path || !WriteEntireFile(*path, content->second)) return nullptr;
    const Ref<ZYRPixelImage> portrait = ZYRPixelImage::CreateFromFile(*path);
    RemoveFile(*path);
    return portrait;
}

// Unlike the portrait's temporary file, this one is left in place, since the caller needs it under
// the returned path. No path comes back when the image is null, the file could not be made, or the
// writing failed.
std::optional<std::string> HanPLMServices::saveImageToTmpPngFile(const ZYRPixelImage* image,
                                                                 std::string_view baseName) {
    if (!image) return std::nullopt;
    const std::optional<std::string> path = CreateTemporaryFile(std::string(baseName) + ".png");
    return path && SUCCEEDED(image->WriteToFile("PNG", *path)) ? path : std::nullopt;
}

std::vector<std::string> HanPLMServices::GetFilesNameInDirectory(std::string_view folder, std::string_view extension) {
    return ListFileNames(folder, extension);
}

void ZYRVivoExpHumanInstanceSwitcher::SetCurrentEditedHumanInstance(ZYRIHumanInstance* instance) {
    editedInstance = instance;
}

ZYRIHumanInstance* ZYRVivoExpHumanInstanceSwitcher::GetCurrentEditedHumanInstance() {
    return editedInstance;
}
