/*
 * Keeps the parts of a human in step: the run-time body, the engine that shapes it and the
 * features that show it in the tree. The constructor makes the fixed features and data without a
 * body; Build makes the body, and ShowBody publishes it through the shared HumanData. SwapBody
 * exchanges body and engine for undo and redo and ends in ShowBody as well, whereas Regenerate
 * keeps the body and renews its meshes. After each of these, UpdateFeatures mirrors the bones and
 * meshes in the tree.
 */
#include "human/plm/HumanDataRef.h"

#include <algorithm>

#include "command/Application.h"
#include "command/Undo.h"
#include "core/Catalogues.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/KalvoEngine.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/VisionRefresh.h"

namespace {

// Runs once, to initialise the const member `feat`: a new body replaces the children of the body
// and skeleton features, but not these features themselves.
HumanFeatureSet MakeFeatures() {
    const auto make = [](const char* type, const char* key) {
        return MakeHumanFeature(type, ZYRMsgCatalog::BuildMessage(kPLMCatalogue, key));
    };
    HumanFeatureSet feat{
        .root = make(HumanFeatureType::kRoot, "FeatRoot"),
        .body = make(HumanFeatureType::kShape, "FeatShape"),
        .skeleton = make(HumanFeatureType::kSkeleton, "FeatSkeleton"),
        .posture_set = make(HumanFeatureType::kPostureSet, "FeatPostureSet"),
        .animation_set = make(HumanFeatureType::kAnimationSet, "FeatAnimationSet"),
        .attached_prd_set = make(HumanFeatureType::kAttachedPrdSet, "FeatAttachedPrdSet"),
        .kin_connection_set = make(HumanFeatureType::kKinConnectionSet, "FeatKinConnectionSet"),
    };
    // The skeleton comes after the sets, which its many bones would push out of sight in the tree.
    feat.root->SetChildren({feat.body, feat.posture_set, feat.animation_set, feat.attached_prd_set, feat.skeleton,
                            feat.kin_connection_set});
    return feat;
}

/// The father's child of that name, or else a new feature: what refers to a bone or a mesh outlasts a new body.
Ref<ZYRISpecObject> ReuseOrMake(const ZYRISpecObject& father, const char* type, const std::string& name,
                                const ZYRUnicodeString& alias) {
    // A reused feature keeps the alias that it has; the given alias is set on a new one only.
    for (const Ref<ZYRISpecObject>& child : father.GetChildren()) {
        if (child->GetName() == name) return child;
    }
    const Ref<ZYRISpecObject> feature = MakeHumanFeature(type, name);
    feature->SetAlias(alias);
    return feature;
}

}  // namespace

HumanDataRef::HumanDataRef(const ZYRUnicodeString& title)
    : ZYRIPLMNavReference(title),
      feat(MakeFeatures()),
      _data(std::make_unique<HumanData>()),
      _rep(ZYR3DBagRep::CreateRep()) {
    _data->is_reference = true;
    _data->inst_provider = this;
    _data->dataRef = this;
    // The way back from the tree to the human: code that has only a feature reaches the human
    // through its root, as HumanAppearanceFeature::ShowOnMesh does.
    Query<HumanRootFeature>(feat.root)->human = this;
    _rep->SetModelObject(feat.root);
    _skinningUpdated = Subscribe(_data->events, ZYRHumanSkinningUpdated::ClassName(),
                                 [this] { ZYRRTHumanConnectionEngine::Get().Update(_data.get()); });
}

// The engine lets go of the data here, while it still exists; the members are destroyed after this
// body has run.
HumanDataRef::~HumanDataRef() {
    ZYRRTHumanConnectionEngine::Get().RemoveHuman(_data.get());
}

ZYRIHumanPostureManager* HumanDataRef::GetPostureManager() {
    return dynamic_cast<ZYRIHumanPostureManager*>(feat.posture_set.Get());
}

ZYRIHumanAnimationManager* HumanDataRef::GetAnimationManager() {
    return dynamic_cast<ZYRIHumanAnimationManager*>(feat.animation_set.Get());
}

ZYRRTHuman* HumanDataRef::GetRTHuman() {
    return _human;
}

void HumanDataRef::Build(const FigureRecipe& recipe, bool undoable) {
    // The first build has no former body to give back, so it records no undo even when `undoable`.
    const bool keepFormer = undoable && _human;
    const auto former = std::make_shared<Body>();
    if (_human) {
        // The former body stops following the occurrence and leaves the representation before the
        // new one enters, so that the two are not shown together.
        _human->SetMovable(nullptr);
        _rep->RemoveChild(_human->GetRep());
        former->human = _human;
        // With undo, the former engine goes along with its body and a new one is made below.
        // Otherwise the same engine stays and loads the new recipe.
        if (keepFormer) former->starter = std::move(_starter);
    }
    _human = MakeRef<ZYRRTHuman>(*_data, recipe);
    _human->humanScale = float(recipe.scale);
    _human->GetRep()->SetModelObject(feat.body);
    if (!_starter) _starter = std::make_unique<ZYRHumanKalvoEngine>(*this);
    _starter->Load(recipe);
    ShowBody();

    // Commands that have just been ended still point into the former body until they are destroyed.
    if (former->human) _formerBodyRelease = ZYRApplication::OnIdle([former] {});
    // The former body stays whole, pose and engine, so that an undo gives it back as it was.
    if (keepFormer) {
        // The record shares `former` with the idle task above: once that task has dropped its
        // share, the record alone keeps the body alive. The reference to the human is weak, so the
        // record does not prolong its life and does nothing once it is gone.
        UndoStack::Current().Record([self = WeakRef<HumanDataRef>(this), former](EGlobalUndoType) {
            if (self) self->SwapBody(*former);
        });
    }
}

// Leaves the body that was shown in `other`, so one record serves both ways: the undo puts the
// former body back and stores the new one, and the redo swaps them again.
void HumanDataRef::SwapBody(Body& other) {
    if (!other.human || !other.starter || !_human) return;
    _human->SetMovable(nullptr);
    _rep->RemoveChild(_human->GetRep());
    std::swap(_human, other.human);
    std::swap(_starter, other.starter);
    ShowBody();
}

// The common end of Build and SwapBody. The pointers in the shared data are set before the calls
// below, since UpdateFeatures reads the bones through `_data->skeleton` and the others would
// otherwise meet the body that has just left.
void HumanDataRef::ShowBody() {
    _rep->AddChild(_human->GetRep());
    _data->human = _human;
    _data->skeleton = _human->GetSkeleton();
    _data->starter = _starter.get();
    _data->valid = _data->created = true;
    FollowOccurrence();
    _human->UpdateSkinningVisu();
    UpdateFeatures();
    HanPLMServices::UpdatePLMHeightWeight(_data.get());
}

// The mesh's name and representation are taken at construction; without a mesh they are empty and
// null.
ZYRHumanVisuBuildRepNotification::ZYRHumanVisuBuildRepNotification(ZYRRTHumanSkinnedMesh* mesh, bool destroyed)
    : _mesh(mesh),
      _destroyed(destroyed),
      _meshName(mesh ? mesh->GetMeshName() : ""),
      _rep(mesh ? mesh->visurep.Get() : nullptr) {}

HRESULT HumanDataRef::Regenerate(const FigureRecipe& recipe) {
    return Regenerate(recipe, _human ? _human->GetMorphTargets() : nullptr);
}

HRESULT HumanDataRef::Regenerate(const FigureRecipe& recipe, std::shared_ptr<const MorphTargets> targets) {
    if (_human && recipe.SkeletonID() == _human->GetSkeletonID()) {
        // Sent before the regeneration, while listeners can still find the old representations;
        // UpdateFeatures announces the new ones afterwards.
        for (const auto& mesh : _human->GetSkinnedMeshes())
            DispatchCallbacks(this, ZYRHumanVisuBuildRepNotification(mesh.get(), true));
    }
    const HRESULT result = _human ? _human->Regenerate(recipe, std::move(targets)) : E_FAIL;
    if (FAILED(result)) return result;
    UpdateFeatures();
    // Comes after UpdateFeatures, so that whoever hears it finds features that match the new
    // meshes.
    if (_data) _data->events->DispatchMeshesUpdated();
    return result;
}

ZYRKVStore* HumanDataRef::GetKVStore() const {
    // The store lies inside the engine, so the pointer must not be kept across an undoable Build
    // or its undo, which put another engine in place.
    return _starter ? &_starter->GetDoc()->getZYRKVStore() : nullptr;
}

ZYRRTHunActorES* HumanDataRef::GetHumanActor(const ZYRUnicodeString& alias, const ZYRString& icon) {
    // One actor serves the human for good: a later call returns the same object with its alias and
    // icon overwritten, also for those who got it before.
    if (!_actor) _actor = MakeRef<ZYRRTHunActorES>(*this);
    _actor->alias = alias;
    _actor->icon = icon;
    return _actor;
}

// Needed after a change of body and after the root has entered a document, as either changes who
// follows what. The new subscription takes the place of the former one.
void HumanDataRef::FollowOccurrence() {
    if (_human) _human->SetMovable(GetOccurrence());
    _moved = Subscribe(GetOccurrence(), ZYRIMovable::MOVED(), [this] {
        ZYRRTHumanConnectionEngine::Get().Update(_data.get());
        RequestVisionRefresh();
    });
}

void HumanDataRef::UpdateFeatures() {
    // These features mirror the run-time human, which an undo does not take back.
    const UndoStack::Pause pause;

    SpecObjectArray bones;
    for (const ZYRRTHumanSkeletonJoint* joint : _data->skeleton->listJoints) {
        bones.push_back(
            ReuseOrMake(*feat.skeleton, HumanFeatureType::kBone, joint->GetName(), joint->GetDisplayName()));
    }
    // Replaces the whole list: the bones that the skeleton no longer has drop out, and the others
    // take its order.
    feat.skeleton->SetChildren(bones);

    SpecObjectArray meshes;
    for (const auto& mesh : _human->GetSkinnedMeshes()) {
        const std::string& name = mesh->GetMeshName();
        ZYRISpecObject& feature =
            *meshes.emplace_back(ReuseOrMake(*feat.body, HumanFeatureType::kMesh, name, mesh->GetDisplayName()));
        const ZYRUnicodeString alias =
            ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "FeatPolyMesh", {mesh->GetDisplayName()});
        // The polymesh has to come first, because it is fetched by position 1 below as the model
        // object of the mesh's representation.
        SpecObjectArray parts{ReuseOrMake(feature, HumanFeatureType::kPolyMesh, name, alias)};
        // SetChildren replaces the list, so an appearance that is not carried over here would be
        // lost with every regeneration.
        for (const Ref<ZYRISpecObject>& child : feature.GetChildren())
            if (child->IsSubTypeOf(HumanFeatureType::kAppearance)) parts.push_back(child);
        feature.SetChildren(parts);
        mesh->visurep->SetModelObject(feature.GetChildAtPosition(1));
    }
    feat.body->SetChildren(meshes);

    feat.root->Redraw();
    // A second pass, so that listeners find the whole tree in place when the first mesh is
    // announced.
    for (const auto& mesh : _human->GetSkinnedMeshes()) {
        DispatchCallbacks(this, ZYRHumanVisuBuildRepNotification(mesh.get()));
    }
}

void HumanDataRef::ApplyOriginalTextures(ZYRRTHuman* human) {
    // A body that is not the present one, such as a former one kept for undo, is left alone.
    if (human && human == _human) human->ShowOriginalTextures();
}
