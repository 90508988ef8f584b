/*
 * Turns a figure recipe into a posed, visible human and keeps skeleton, meshes and recipe in step.
 * The body is first made without proportions and held as the base; a copy of it, reshaped by the
 * recipe, gives the skeleton its rest positions and AdoptMeshes its meshes. Regenerate repeats
 * that path for a new recipe, replacing as little as it can, and ends in UpdateSkinningVisu, which
 * skins the meshes to the skeleton's pose and tells the listeners. Moves of the human come in
 * through OnMoved, which may solve the constraints again and records the pose it replaced for
 * undo.
 */
#include "human/runtime/RTHuman.h"

#include <algorithm>

#include "command/Undo.h"
#include "human/figure/Proportions.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanEffects.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/SharedFigures.h"
#include "human/runtime/StatureStandard.h"
#include "human/runtime/VisionRefresh.h"
#include "scene/HanVisuServices.h"

namespace {

constexpr size_t kSkinMesh = 0, kEyesMesh = 1;

RestPositions RestPositionsOf(const Figure& figure) {
    RestPositions rest;
    // Copies no more than both sides hold; rest positions beyond the figure's joints keep their
    // initial value.
    std::copy_n(figure.jointPositions.begin(), std::min(rest.size(), figure.jointPositions.size()), rest.begin());
    return rest;
}

}  // namespace

// The recipe is handed on as an lvalue, so that the base is made from it before the other
// constructor moves it away.
ZYRRTHuman::ZYRRTHuman(HumanData& data, FigureRecipe recipe)
    : ZYRRTHuman(data, recipe, SharedFigure(WithoutProportions(recipe))) {}

// The kind is read before the recipe is moved from, because human_type is declared ahead of
// _recipe and members are initialised in that order.
ZYRRTHuman::ZYRRTHuman(HumanData& data, FigureRecipe& recipe, std::shared_ptr<const Figure> base)
    : human_type(recipe.kind), _data(data), _recipe(std::move(recipe)), _base(std::move(base)) {
    Figure figure = Proportioned();
    _skeleton = std::make_unique<ZYRRTHumanSkeleton>(_recipe.SkeletonID(), _recipe.IsFemale(), RestPositionsOf(figure));
    _skeleton->pHuman = this;
    _skeleton->SetBody(this);
    // There are no meshes to keep yet, so the former recipe has no effect here.
    AdoptMeshes(std::move(figure.meshes), _recipe);
    if (human_type == FigureKind::Parametric) InitIsoParams();
}

// Needs the skeleton in place, since the stature is measured on it rather than read from the
// recipe.
void ZYRRTHuman::InitIsoParams() {
    IsoParams params = defaultIsoParams(_recipe.gender, 2);
    double standard = 1;
    for (const char* type : {"bodybuilded", "obese", "starved"}) {
        const auto weight = _recipe.morphs.find(type);
        params.weights[type] = weight == _recipe.morphs.end() ? 0 : weight->second;
        // The standard type takes what the other three leave: 0.5 obese and 0.2 bodybuilded give
        // 0.3 standard. Weights that add up to more than 1 would make it negative, hence the floor
        // at 0 below.
        standard -= params.weights[type];
    }
    params.weights["standard"] = std::max(standard, 0.0);
    ReadGalleryParams(_recipe, params);
    // The morph's weight spans the ages from 25 to 80, so 0.4 gives 25 + 0.4 * 55 = 47 years. The
    // age has to be settled before the percentile is computed from it.
    if (const auto aged = _recipe.morphs.find("aged"); aged != _recipe.morphs.end())
        params.age = 25 + aged->second * (80 - 25);
    // Three units follow from one measure: 1.76 m is kept as 1760 mm in `height`, as 1.76 in the
    // parameters, and goes to the percentile as 176 cm.
    height = _skeleton->ComputeHeight() * 1000;
    params.height = height * 0.001;
    params.heightPercentile = HumanAnthro::ComputeWHOPercentile(height * 0.1, params.age, 1 - params.gender);
    // The body keeps the build that it was made with.
    params.buildPercentile = params.heightPercentile;
    // Hair alone does not count as being dressed.
    const bool dressed =
        std::ranges::any_of(_recipe.bricks, [](const FigureBrick& brick) { return brick.set != "Hair"; });
    params.SetClothes(dressed ? "clothsets.Casual" : "clothsets.naked");
    iso = std::move(params);
}

int ZYRRTHuman::GetLevelOfDetail() const {
    return _recipe.detail;
}

HRESULT ZYRRTHuman::SetLevelOfDetail(int level) {
    // A negative level becomes the default before the range check and the comparison, so it too
    // can end in S_FALSE.
    if (level < 0) level = FigureRecipe().detail;
    if (level > FigureRecipe::kMostDetail) return E_INVALIDARG;
    if (iso) iso->lod = level;
    if (level == _recipe.detail) return S_FALSE;
    if (!_data.starter) {
        FigureRecipe recipe = _recipe;
        recipe.detail = level;
        return Regenerate(std::move(recipe));
    }
    // With a starter, the change goes through its recipe, from which the run-time human is
    // rebuilt. The level is put back if that fails, so that the starter does not keep a detail
    // that was never built.
    FigureRecipe& recipe = _data.starter->EditRecipe();
    const int former = std::exchange(recipe.detail, level);
    const HRESULT result = _data.starter->RebuildRTHuman();
    if (FAILED(result)) recipe.detail = former;
    return result;
}

HRESULT ZYRRTHuman::ComputeInitBoneLengths(bool regenerate) {
    bool changed = false;
    // A length of 0 means that none is set. `|=` does not short-circuit, so the lengths after the
    // first changed one are cleared as well.
    for (auto& [name, bone] : _recipe.bones) changed |= std::exchange(bone.length, 0.0) != 0;
    if (_data.starter)
        for (auto& [name, bone] : _data.starter->EditRecipe().bones) bone.length = 0;
    if (!changed || !regenerate) return S_OK;
    return _data.starter ? _data.starter->RebuildRTHuman() : Regenerate(_recipe);
}

ZYRRTHuman::~ZYRRTHuman() = default;

HRESULT ZYRRTHuman::Regenerate(FigureRecipe recipe, std::shared_ptr<const MorphTargets> targets) {
    // The skeleton and its joint objects outlive the change and are only given new rest positions,
    // so the recipe must be for the same skeleton.
    if (recipe.SkeletonID() != GetSkeletonID()) return E_INVALIDARG;
    const FigureRecipe body = WithoutProportions(recipe);
    if (targets && !targets->Serves(body)) targets.reset();
    // A recipe always generates the same figure: after a change of the skin alone, which SetSkinLook has shown, there
    // is nothing to generate.
    if (recipe == _recipe && targets == _targets) {
        UpdateSkinningVisu();
        return S_OK;
    }
    // A change of proportions alone reshapes the body that was made last.
    if (targets) {
        _base = std::make_shared<const Figure>(targets->Mix(body));
    } else if (_targets || !HasSameBody(recipe, _recipe)) {
        // A base mixed from targets is replaced even when the recipe's body is unchanged, since
        // from here on the body is to be generated, not mixed.
        _base = SharedFigure(body);
    }
    _targets = std::move(targets);
    // The new recipe must be in place before Proportioned and AdoptMeshes, which both read
    // _recipe; the former one is kept to tell which bricks were replaced.
    const FigureRecipe former = std::exchange(_recipe, std::move(recipe));
    Figure figure = Proportioned();
    _skeleton->female = _recipe.IsFemale();
    _skeleton->SetRestPositions(RestPositionsOf(figure));
    AdoptMeshes(std::move(figure.meshes), former);
    UpdateSkinningVisu();
    return S_OK;
}

void ZYRRTHuman::AdoptMeshes(std::vector<FigureMesh> meshes, const FigureRecipe& former) {
    // The brick worn under a mesh's name, if one is.
    const auto styleOf = [](const FigureRecipe& recipe, std::string_view name) -> std::optional<std::string> {
        const auto found = std::ranges::find(recipe.bricks, name, &FigureBrick::set);
        return found == recipe.bricks.end() ? std::nullopt : std::optional(found->style);
    };
    // The old meshes stay alive here until the new list is complete. Those that no new mesh claims
    // are destroyed on return.
    auto kept = std::exchange(_meshes, {});
    _rep->Empty();
    for (FigureMesh& mesh : meshes) {
        // A mesh reshaped keeps its representation; one that another brick has replaced under the same name gets a
        // new one, as a new mesh does.
        const bool sameBrick = styleOf(former, mesh.name) == styleOf(_recipe, mesh.name);
        // A claimed mesh leaves a null behind, which the test of `old` skips, so two new meshes of
        // one name cannot take the same old one. For a mesh that is no brick, both styles are
        // empty and count as equal.
        const auto namesake = std::ranges::find_if(
            kept, [&](const auto& old) { return old && sameBrick && old->GetMeshName() == mesh.name; });
        if (namesake == kept.end()) {
            _meshes.push_back(std::make_unique<ZYRRTHumanSkinnedMesh>(std::move(mesh)));
        } else {
            _meshes.emplace_back(std::move(*namesake))->SetFigureMesh(std::move(mesh));
        }
        _rep->AddChild(_meshes.back()->visurep);
    }
    ShowOriginalTextures();
    // Meshes created above have neither the effect nor the hidden textures yet, so both are
    // applied again to the whole list.
    const HanMeshLook look = LookOf(FindEffect(_effectName));
    for (const auto& mesh : _meshes) mesh->SetLook(look);
    if (ZYRRTHumanSkinnedMesh* eyes = GetSkinnedMesh(kEyesMesh)) eyes->excluded = true;
}

Figure ZYRRTHuman::Proportioned() const {
    Figure figure = *_base;
    ApplyProportions(figure, _recipe);
    return figure;
}

void ZYRRTHuman::SetSkinLook(const SkinLook& look) {
    // Stored at once, so that a later Regenerate with this same recipe finds nothing to generate.
    _recipe.skin = look;
    ZYRRTHumanSkinnedMesh& skin = *_meshes[kSkinMesh];
    skin.SetGeneratedTexture(MixSkinTexture(_recipe));
    // The base is shared with the humans of the same body, who keep their look: this one takes its own.
    if (!_base->meshes.empty()) {
        auto own = std::make_shared<Figure>(*_base);
        // Later reshapings start from the base, so without this copy a change of proportions would
        // bring the former skin texture back.
        own->meshes[kSkinMesh].material.texture = skin.GetFigureMesh().material.texture;
        _base = std::move(own);
    }
    _data.events->DispatchTextureUpdated(skin.GetMeshName());
    HanVisuServices::ViewerDraw();
}

HRESULT ZYRRTHuman::ApplyEffect(int index) {
    if (index < 0 || index >= effectListSize) return E_INVALIDARG;
    // Remembered by name, for AdoptMeshes to give the same look to the meshes of the next figure.
    _effectName = effectList[index].name;
    const HanMeshLook look = LookOf(effectList[index]);
    for (const auto& mesh : _meshes) mesh->SetLook(look);
    return S_OK;
}

void ZYRRTHuman::ShowOriginalTextures() {
    for (const auto& mesh : _meshes) mesh->SetTexturesHidden(originalTexturesDeleted);
}

ZYRRTHumanSkinnedMesh* ZYRRTHuman::GetSkinnedMesh(int index) const {
    return index >= 0 && size_t(index) < _meshes.size() ? _meshes[index].get() : nullptr;
}

int ZYRRTHuman::GetSkinnedMeshIndexFromName(std::string_view name) const {
    const auto found = std::ranges::find(_meshes, name, &ZYRRTHumanSkinnedMesh::GetMeshName);
    return found == _meshes.end() ? -1 : int(found - _meshes.begin());
}

void ZYRRTHuman::KeepBoneLengths(bool onlyIfNone) {
    if (onlyIfNone && _keptBoneLengths) return;
    _keptBoneLengths = BoneLengths{_recipe.stature, _recipe.staturePercentile, iso ? iso->height : 0};
}

void ZYRRTHuman::UpdateSkinningPose() {
    _pose.Set(_skeleton->GetRestFrames(), _skeleton->GetJointsWMatrix());
}

// The order matters: the meshes and the skeleton's display are up to date before any listener is
// called, so a listener that reads them sees the new pose.
void ZYRRTHuman::UpdateSkinningVisu() {
    UpdateSkinningPose();
    for (const auto& mesh : _meshes) mesh->Skin(_pose);
    _data.UpdateSkeletonDisplay();
    _data.events->DispatchSkinningUpdated();
    // The run-time human tells it too, to those that watch it rather than the human's dispatcher.
    DispatchCallbacks(this, ZYRHumanSkinningUpdated());
    RequestVisionRefresh();
    HanVisuServices::ViewerDraw();
}

// Skins into the trial buffers, so the meshes on show stay as they are, though _pose is brought up
// to the skeleton. The buffers are members so that repeated calls can reuse their memory.
std::optional<double> ZYRRTHuman::ComputeLowestHeight() {
    UpdateSkinningPose();
    ZYRMathBox box;
    for (const auto& mesh : _meshes) {
        const std::span<const FigureVertex> vertices = mesh->GetVertices();
        _trialPositions.resize(vertices.size());
        _trialNormals.resize(vertices.size());
        _pose.Skin(vertices, mesh->GetFigureMesh().swell, _trialPositions, _trialNormals);
        // Only each mesh's lowest vertex enters the box, so its low z is right but its other sides
        // are not the body's bounds.
        if (!vertices.empty()) box.Extend(*std::ranges::min_element(_trialPositions, {}, &ZYRMathPointf::z));
    }
    return box.IsEmpty() ? std::nullopt : std::optional(box.low.z);
}

void ZYRRTHuman::DynMeshesStep() {
    for (const auto& mesh : _meshes)
        if (mesh->simulation) mesh->simulation->Step(_skeleton->GetPlacement());
}

void ZYRRTHuman::DynMeshesClear() {
    for (const auto& mesh : _meshes) mesh->simulation.reset();
}

void ZYRRTHuman::SetMovable(ZYRIMovable* movable) {
    // Assigning the new subscription lets go of the one to the former movable.
    _moved = HanMatrixListener::Subscribe(movable, [this](const auto& placement) { OnMoved(placement); });
    _skeleton->SetPlacement(movable ? movable->GetAbsPosition() : ZYRMathTransformation());
}

void ZYRRTHuman::OnMoved(const ZYRMathTransformation& placement) {
    _skeleton->SetPlacement(placement);
    const auto isLocal = [](const ConstraintRecord& constraint) { return IsLocal(constraint.kind); };
    // Local constraints do not depend on where the human stands. A human without constraints
    // leaves here too, as all_of is true of an empty list.
    if (std::ranges::all_of(_skeleton->GetConstraintRecords(), isLocal)) return;
    // An undo or a redo of the move gives back the very pose that was left, which the step keeps below: solving again
    // from another start would reach another.
    if (UndoStack::Current().IsPlaying()) return;
    // Taken before the solver changes the pose, since this is what an undo has to give back.
    SkeletonState before = _skeleton->GetState();
    // The move has happened and cannot be refused, so hard constraints yield too.
    if (_skeleton->ApplyAllConstraintsAsSoftConstraints(placement, 1) == S_OK)
        _skeleton->UpdateDefaultPostureIfFailed();
    RecordPoseExchange(std::move(before));
    UpdateSkinningVisu();
}

// One function serves undo and redo by swapping: if the move led from pose A to pose B, the step
// first holds A; undo sets A and holds B, and redo sets B and holds A again. The weak reference
// lets the step outlive the human, and then it does nothing.
void ZYRRTHuman::RecordPoseExchange(SkeletonState held) {
    const auto exchange = [self = WeakRef<ZYRRTHuman>(this), held = std::move(held)](EGlobalUndoType) mutable {
        ZYRRTHuman* human = self.Get();
        if (!human) return;
        SkeletonState now = human->_skeleton->GetState();
        // A figure of other bones came since, whose own step gave its pose back.
        if (now.angles.size() != held.angles.size()) return;
        human->_skeleton->SetState(held);
        held = std::move(now);
        human->UpdateSkinningVisu();
    };
    UndoStack::Current().Record(exchange, &_skeleton);
}
