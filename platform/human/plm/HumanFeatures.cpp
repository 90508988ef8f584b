/*
 * Makes, names, lists and removes the features of a human, and gives their classes their
 * behaviour. MakeHumanFeature picks class and icon from a table; CreateHumanFeature adds a
 * numbered alias, a place under a father and a notice. CreateListItem and DeleteListItem wrap such
 * changes in an undo step once the human allows the edit. An animation is a feature whose children
 * are postures: recording adds them, GetAnimationData compiles them into frames, and the edition
 * page opens the player on it.
 */
#include "human/plm/HumanFeatures.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "core/Text.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "frame/Player.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRPixelImage.h"

namespace {

// SetThumbnail writes under this name and OnAttributeChanged compares with it, so both must use
// the same constant.
constexpr const char* kThumbnailAttribute = "Thumbnail";
constexpr int kAnimationFramesPerSecond = 30;

// Gives every feature class the same signature, so that the table below can hold plain function
// pointers.
template <class Feature>
Ref<ZYRISpecObject> Make(const ZYRMetaClass& type, const ZYRUnicodeString& name, const char* icon) {
    return MakeRef<Feature>(type, name, icon);
}

// A type can be made only if it has a row here; MakeHumanFeature gives null for any other. Types
// without behaviour of their own share ZYRISpecObject and differ by name and icon.
constexpr struct {
    const char* name;
    const char* icon;
    Ref<ZYRISpecObject> (*make)(const ZYRMetaClass&, const ZYRUnicodeString&, const char*);
} kFeatureTypes[] = {
    {HumanFeatureType::kRoot, "I_HumanRoot", Make<HumanRootFeature>},
    {HumanFeatureType::kShape, "I_HumanShape", Make<HumanShapeFeature>},
    {HumanFeatureType::kMesh, "I_HumanMesh", Make<ZYRISpecObject>},
    {HumanFeatureType::kPolyMesh, "I_HumanPolyMesh", Make<ZYRISpecObject>},
    {HumanFeatureType::kAppearance, "I_CreateAppearance", Make<HumanAppearanceFeature>},
    {HumanFeatureType::kSkeleton, "I_HumanSkeleton", Make<ZYRISpecObject>},
    {HumanFeatureType::kBone, "I_HumanBone", Make<ZYRISpecObject>},
    {HumanFeatureType::kPostureSet, "I_HumanFeatureSet", Make<HumanPostureSetFeature>},
    {HumanFeatureType::kPosture, "I_HumanPosture", Make<HumanPostureFeature>},
    {HumanFeatureType::kAnimationSet, "I_HumanFeatureSet", Make<HumanAnimationSetFeature>},
    {HumanFeatureType::kAnimation, "I_HumanAnimation", Make<HumanAnimationFeature>},
    {HumanFeatureType::kAttachedPrdSet, "I_HumanFeatureSet", Make<ZYRISpecObject>},
    {HumanFeatureType::kAttachedPrd, "I_HumanAttachment", Make<HumanAttachmentFeature>},
    {HumanFeatureType::kKinConnectionSet, "I_HumanFeatureSet", Make<ZYRISpecObject>},
    {HumanFeatureType::kLinkToMechanism, "I_HumanAttachment", Make<MechanismConnectionFeature>},
    {HumanFeatureType::kLinkToMechPart, "I_HumanAttachment", Make<MechanismLinkFeature>},
    {HumanFeatureType::kHumanScene, "I_HumanFeatureSet", Make<HumanSceneFeature>},
};

/// Opens the undo step of a change to a set's list; its undo and redo tell of the item that comes back or goes.
Ref<ZYRHumanCustomGlobalUndo> OpenListStep(ZYRISpecObject& set, const std::string& titleKey, bool creation) {
    const auto undo = MakeRef<ZYRHumanCustomGlobalUndo>(
        HanPLMServices::GetHumanData(&set), [creation](ZYRHumanCustomGlobalUndo& step, EGlobalUndoType type) {
            const auto father = Query<ZYRISpecObject>(step.related);
            const auto item = Query<ZYRISpecObject>(step.object);
            // The item is entered by the caller once it exists, so a step whose creation failed
            // has none and ends here.
            if (!father || !item) return E_FAIL;
            // The item comes back on the redo of a creation (true == true) and on the undo of a
            // deletion (false == false). In the two mixed cases it goes.
            if ((type == EGlobalUndoType::Redo) == creation) {
                DispatchCallbacks(father, ZYRHumanFeatureCreated(item));
            } else {
                DispatchCallbacks(father, ZYRHumanFeatureDeleted(item));
            }
            return S_OK;
        });
    undo->related = &set;
    const ZYRUnicodeString title = ZYRMsgCatalog::BuildMessage(kPLMCatalogue, titleKey);
    // Null when the step cannot be opened; the callers then give up before they have changed the
    // set.
    return OpenUndoStep("HanHumanFeatureListCmd", title, undo) ? undo : nullptr;
}

}  // namespace

// `titles` is the stem of a catalogue key: "X" leads to the undo title "X.Create.UndoTitle".
HRESULT CreateListItem(ZYRISpecObject& set, const char* itemType, const char* itemName, const char* titles) {
    HumanData* data = HanPLMServices::GetHumanData(&set);
    if (!data || !data->valid) return E_FAIL;
    if (RefusesEdit(*data)) return E_ABORT;
    // Opened before the item is made, so that the creation falls within the step.
    const Ref<ZYRHumanCustomGlobalUndo> step = OpenListStep(set, std::string(titles) + ".Create.UndoTitle", true);
    if (!step) return E_FAIL;
    // A posture is itself the capture of the present pose, whereas any other item is made empty
    // and filled below.
    const bool posture = std::string_view(itemType) == HumanFeatureType::kPosture;
    const Ref<ZYRISpecObject> item =
        posture ? createFeaturePosture(data, &set) : CreateHumanFeature(itemType, &set, itemName);
    if (!item) return E_FAIL;
    // The present pose becomes the first child, so that a new animation starts with a key posture.
    if (!posture) createFeaturePosture(data, item);
    // Undo and redo need the item in order to announce it; without this line their callback fails.
    step->object = item;
    return S_OK;
}

HRESULT DeleteListItem(ZYRISpecObject& set, ZYRISpecObject* item, const char* titles) {
    if (!item || item->GetFather() != &set) return E_INVALIDARG;
    if (const HumanData* data = HanPLMServices::GetHumanData(&set); data && RefusesEdit(*data)) return E_ABORT;
    // Keeps the item alive through the removal, which may drop the last other reference before the
    // notice is sent.
    const Ref<ZYRISpecObject> kept = item;
    const Ref<ZYRHumanCustomGlobalUndo> step = OpenListStep(set, std::string(titles) + ".Delete.UndoTitle", false);
    if (!step) return E_FAIL;
    step->object = kept;
    if (ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor()) {
        // Done before the removal, so that the selection does not go on holding paths to an item
        // that has left the tree.
        editor->GetCSO()->RemoveElementsHolding(kept, Notify::Later);
    }
    if (FAILED(set.Remove(kept))) return E_FAIL;
    // Has to be sent here for the deletion itself, as the step's callback speaks only on undo and
    // redo. For a creation, CreateHumanFeature sends the notice.
    DispatchCallbacks(&set, ZYRHumanFeatureDeleted(kept));
    return S_OK;
}

std::vector<Ref<ZYRBaseUnknown>> HumanSceneFeature::GetChildren() {
    // The child shown here is the human's own connection set, which stays under the human's root;
    // a scene without a human shows nothing.
    if (!_human) return {};
    return {Ref<ZYRBaseUnknown>(_human->feat.kin_connection_set.Get())};
}

Ref<ZYRISpecObject> MakeHumanFeature(std::string_view type, const ZYRUnicodeString& name) {
    // Every type of the table is declared beneath this one, so a test for the content set holds
    // for all features made here.
    const ZYRMetaClass& content = ZYRMetaClass::Declare(HumanFeatureType::kContentSet, &ZYRISpecObject::MetaObject());
    for (const auto& row : kFeatureTypes) {
        if (type == row.name) return row.make(ZYRMetaClass::Declare(type, &content), name, row.icon);
    }
    return nullptr;
}

// Takes one more than the highest number in use and does not fill gaps: beside "Posture.1" and
// "Posture.4" the next is "Posture.5", and without such siblings it is "Posture.1". An ending that
// does not parse as a number counts as 0.
ZYRUnicodeString NumberedAlias(const std::string& stem, const ModelObject::List& siblings) {
    const std::string prefix = stem + '.';
    long long highest = 0;
    for (const ModelObject* sibling : siblings) {
        const std::string_view alias = sibling->GetAlias();
        if (!alias.starts_with(prefix)) continue;
        highest = std::max<long long>(highest, ParseInt(alias.substr(prefix.size())).value_or(0));
    }
    return prefix + std::to_string(highest + 1);
}

SpecObjectArray GetSelectedFeatures() {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    if (!editor) return {};
    SpecObjectArray features;
    for (const ZYRPathElement* path : editor->GetCSO()->GetElements()) {
        const Ref<ZYRISpecObject> feature = path->FindElement<ZYRISpecObject>();
        // Several selected paths can lead to the same feature; it is kept once, at the place of
        // the first.
        if (feature && std::ranges::find(features, feature) == features.end()) features.push_back(feature);
    }
    return features;
}

Ref<ZYRISpecObject> CreateHumanFeature(std::string_view type, ZYRISpecObject* father, std::string_view name,
                                       int position) {
    if (!father) return nullptr;
    const std::string stem = ZYRMsgCatalog::BuildMessage(kPLMCatalogue, name, {}, name);
    const Ref<ZYRISpecObject> feature = MakeHumanFeature(type, NumberedAlias(stem, father->GetChildObjects()));
    // Position 0 stands for the end of the list; any other value is handed to Place. A feature
    // that the father refuses is dropped without a notice.
    if (FAILED(position == 0 ? father->Append(feature) : father->Place(feature, position))) return nullptr;
    DispatchCallbacks(father, ZYRHumanFeatureCreated(feature));
    return feature;
}

Ref<ZYRISpecObject> createFeaturePosture(HumanData* data, ZYRISpecObject* father) {
    // A posture of angles or positions that are not finite would make the human vanish once applied.
    if (!data || !data->valid || !data->skeleton->GetState().IsFinite()) return nullptr;
    const Ref<ZYRISpecObject> posture = CreateHumanFeature(HumanFeatureType::kPosture, father, "FeatPosture");
    // The notice of creation has already gone out by now, so its listeners meet a posture that has
    // no state yet; the state arrives with this call.
    HanPLMServices::UpdatePostureFeatureFromRTHuman(data, posture);
    return posture;
}

void UpdateFeatureVisu(ZYRISpecObject* feature) {
    if (!feature) return;
    feature->Redraw();
    // Sent on the father, so that whoever shows a list can listen to one object instead of to each
    // item.
    if (ZYRISpecObject* father = feature->GetFather()) DispatchCallbacks(father, ZYRHumanFeatureVisuModified());
    HanVisuServices::ViewerDraw();
}

// Passes on a change of the root's in-work attribute as a notice of the listener itself, and
// ignores the other attributes. Calling it again with other data replaces the subscription.
void ZYRHumanMmrListener::Init(HumanData* data) {
    ZYRISpecObject* root = data ? data->dataRef->feat.root.Get() : nullptr;
    _rootModified = Subscribe(root, ModelObject::MODIFIED(), [this, root](const ZYRCallbackEvent& event) {
        const auto* change = Cast<ZYRAttrValNotification>(event.notification);
        if (change && change->GetAttrName() == HumanRootFeature::kInWorkAttribute) {
            DispatchCallbacks(this, ZYRHumanFeatureDIWOChanged(root));
        }
    });
}

ZYRISpecObject* HumanRootFeature::GetInWorkObject() const {
    // An object that no longer lies in this human's container counts as none, even though the weak
    // reference may still reach it.
    return _inWork && _inWork->GetFeatContainer() == this ? _inWork.Get() : nullptr;
}

void HumanRootFeature::SetInWorkObject(ZYRISpecObject* feature) {
    // Setting the same object again writes nothing, which spares listeners a change that is none.
    if (feature != _inWork) Assign(_inWork, WeakRef(feature), kInWorkAttribute);
}

ZYR3DRep* HumanRootFeature::GetRep() {
    return human ? human->GetRep() : nullptr;
}

void HumanRootFeature::OnEnteredDocument() {
    if (human) human->FollowOccurrence();
}

void HumanRootFeature::OnLeftDocument() {
    // Listeners are told first, while the human and its running command are still there; the
    // command is ended after that.
    DispatchCallbacks(this, ZYRHumanDataContainerRemoving());
    if (human) EndCommand(human->GetHumanData()->editingCommand);
}

void HumanPostureFeature::SetContent(const HumanPostureContent& content) {
    // State and thumbnail are separate attributes. The thumbnail goes through SetThumbnail, so an
    // unchanged picture is not written again.
    Assign(_state, content.state, "Posture");
    SetThumbnail(content.thumbnail);
}

void HumanPostureFeature::SetThumbnail(ZYRPixelImage* thumbnail) {
    if (thumbnail != _thumbnail) Assign(_thumbnail, Ref(thumbnail), kThumbnailAttribute);
}

void HumanPostureFeature::OnAttributeChanged(const ZYRString& attribute) {
    ZYRISpecObject::OnAttributeChanged(attribute);
    // Tied to the attribute and not to SetThumbnail, so that a change reported here by another way
    // refreshes the picture as well.
    if (attribute == kThumbnailAttribute) DispatchCallbacks(this, ZYRHumanPostureThumbnailRefreshed());
}

// Compiles anew at each call, so the frames follow the present postures. The pointer leads to a
// member that the next call overwrites. Null when there are no children or when one of them holds
// no posture state.
ZYRRTHumanAnimationData* HumanAnimationFeature::GetAnimationData() {
    const HRESULT compiled = HanPLMServices::CompileAnimationFromPostures(
        HanPLMServices::GetHumanData(this), GetChildren(), kAnimationFramesPerSecond, _frames);
    return SUCCEEDED(compiled) ? &_frames : nullptr;
}

namespace {

/// Opens the frame's player on an animation, which becomes the one in work and the selection, and so the one that the
/// player offers; closes it at its end unless another has taken it over.
class HumanAnimationPlayerPage : public ZYRCommand {
    ZYR_COMPONENT(HumanAnimationPlayerPage, ZYRCommand);

    HumanAnimationPlayerPage(ZYRCommand* editor, ZYRISpecObject& animation)
        : ZYRCommand(editor, "HumanAnimationPlayerPage") {
        {
            // Showing an animation is no change of the document.
            const UndoStack::Pause unrecorded;
            HanPLMServices::DefineInWorkObject(&animation);
        }
        // The player plays the selected animation of the selected human.
        if (ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor()) editor->Select(animation.GetPath());
        ZYRAfrPLMCompass* compass = Compass();
        // Stays null when there is no compass or the player does not open, and then nothing is
        // closed at the end.
        if (compass && compass->OpenPlayer()) _player = compass->GetPlayer();
    }

    void RequestDelayedDestruction() override {
        // A repeated request must not run the closing below again.
        if (IsDestructionRequested()) return;
        ZYRAfrPLMCompass* compass = Compass();
        if (compass && _player && compass->GetPlayer() == _player.Get()) compass->ClosePlayer();
        _player = nullptr;
        ZYRCommand::RequestDelayedDestruction();
    }

private:
    // Looked up at each use and not stored, because the current window may be another one when the
    // page ends. Null when there is no layout, window or compass.
    static ZYRAfrPLMCompass* Compass() {
        const ZYRFrmLayout* layout = ZYRFrmLayout::GetCurrentLayout();
        const ZYRFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
        return window ? window->GetPLMCompass() : nullptr;
    }

    WeakRef<ZYRIPLMCompassPlayerCusto> _player;
};

}  // namespace

Ref<ZYRCommand> HumanAnimationFeature::CreateEditionPage(ZYRCommand* editor) {
    return Ref<ZYRCommand>(new HumanAnimationPlayerPage(editor, *this));
}

void HumanAnimationSetFeature::SetRecording(bool on) {
    // Starting twice would otherwise leave the animation in progress and go on in a new one.
    if (on == IsRecording()) return;
    _recorded = on ? CreateHumanFeature(HumanFeatureType::kAnimation, this, "FeatAnimation") : nullptr;
    // On a start this records the pose of the moment as the first key; after a stop there is no
    // recording, and the call does nothing.
    RecordKeyPosture();
}

void HumanAnimationSetFeature::RecordKeyPosture() {
    if (IsRecording()) createFeaturePosture(HanPLMServices::GetHumanData(this), _recorded);
}

// Works on the selection of the current editor; without an editor or a selected posture the list
// is empty.
SpecObjectArray SortAndFilterSelectedPostures() {
    SpecObjectArray postures = GetSelectedFeatures();
    std::erase_if(postures,
                  [](const ZYRISpecObject* feature) { return !feature->IsSubTypeOf(HumanFeatureType::kPosture); });
    // Orders by place in the tree, not by order of selection: postures picked at positions 3, 1
    // and 2 come out as 1, 2, 3. Equal positions under different fathers keep their order of
    // selection, as the sort is stable, and a posture without a father counts as 0.
    std::ranges::stable_sort(postures, {}, [](const ZYRISpecObject* posture) {
        return posture->GetFather() ? posture->GetFather()->GetPosition(posture) : 0;
    });
    return postures;
}
