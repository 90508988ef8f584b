#include "human/runtime/RTHuman.h"

#include <algorithm>

#include "human/figure/Proportions.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/VisionRefresh.h"
#include "scene/HanVisuServices.h"

namespace {

constexpr size_t kSkinMesh = 0, kEyesMesh = 1;

RestPositions RestPositionsOf(const Figure& figure) {
    RestPositions rest;
    std::copy_n(figure.jointPositions.begin(), std::min(rest.size(), figure.jointPositions.size()), rest.begin());
    return rest;
}

}  // namespace

ZYRRTHuman::ZYRRTHuman(HumanData& data, FigureRecipe recipe)
    : ZYRRTHuman(data, recipe, GenerateFigure(WithoutProportions(recipe))) {}

ZYRRTHuman::ZYRRTHuman(HumanData& data, FigureRecipe& recipe, Figure base)
    : human_type(recipe.kind), _data(data), _recipe(std::move(recipe)), _base(std::move(base)) {
    Figure figure = Proportioned();
    _skeleton = std::make_unique<ZYRRTHumanSkeleton>(_recipe.SkeletonID(), _recipe.IsFemale(), RestPositionsOf(figure));
    _skeleton->pHuman = this;
    _skeleton->SetBody(this);
    AdoptMeshes(std::move(figure.meshes));
}

ZYRRTHuman::~ZYRRTHuman() = default;

HRESULT ZYRRTHuman::Regenerate(FigureRecipe recipe) {
    if (recipe.SkeletonID() != GetSkeletonID()) return E_INVALIDARG;
    // A change of proportions alone reshapes the body that was generated last.
    if (!HasSameBody(recipe, _recipe)) _base = GenerateFigure(WithoutProportions(recipe));
    _recipe = std::move(recipe);
    Figure figure = Proportioned();
    _skeleton->female = _recipe.IsFemale();
    _skeleton->SetRestPositions(RestPositionsOf(figure));
    AdoptMeshes(std::move(figure.meshes));
    UpdateSkinningVisu();
    return S_OK;
}

void ZYRRTHuman::AdoptMeshes(std::vector<FigureMesh> meshes) {
    auto former = std::exchange(_meshes, {});
    _rep->Empty();
    for (FigureMesh& mesh : meshes) {
        const auto namesake =
            std::ranges::find_if(former, [&](const auto& old) { return old && old->GetMeshName() == mesh.name; });
        if (namesake == former.end()) {
            _meshes.push_back(std::make_unique<ZYRRTHumanSkinnedMesh>(std::move(mesh)));
        } else {
            _meshes.emplace_back(std::move(*namesake))->SetFigureMesh(std::move(mesh));
        }
        _rep->AddChild(_meshes.back()->visurep);
    }
    if (ZYRRTHumanSkinnedMesh* eyes = GetSkinnedMesh(kEyesMesh)) eyes->excluded = true;
}

Figure ZYRRTHuman::Proportioned() const {
    Figure figure = _base;
    ApplyProportions(figure, _recipe);
    return figure;
}

void ZYRRTHuman::SetSkinLook(const SkinLook& look) {
    _recipe.skin = look;
    ZYRRTHumanSkinnedMesh& skin = *_meshes[kSkinMesh];
    skin.SetGeneratedTexture(MixSkinTexture(_recipe));
    if (!_base.meshes.empty()) _base.meshes[kSkinMesh].material.texture = skin.GetFigureMesh().material.texture;
    _data.events->DispatchTextureUpdated(skin.GetMeshName());
    HanVisuServices::ViewerDraw();
}

ZYRRTHumanSkinnedMesh* ZYRRTHuman::GetSkinnedMesh(int index) const {
    return index >= 0 && size_t(index) < _meshes.size() ? _meshes[index].get() : nullptr;
}

int ZYRRTHuman::GetSkinnedMeshIndexFromName(std::string_view name) const {
    const auto found = std::ranges::find(_meshes, name, &ZYRRTHumanSkinnedMesh::GetMeshName);
    return found == _meshes.end() ? -1 : int(found - _meshes.begin());
}

void ZYRRTHuman::ComputeInitBoneLengths(bool onlyIfNone) {
    if (onlyIfNone && _initBoneLengths) return;
    _initBoneLengths = BoneLengths{_recipe.stature, _recipe.staturePercentile};
}

void ZYRRTHuman::UpdateSkinningPose() {
    _pose.Set(_skeleton->GetRestFrames(), _skeleton->GetJointsWMatrix());
}

void ZYRRTHuman::UpdateSkinningVisu() {
    UpdateSkinningPose();
    for (const auto& mesh : _meshes) mesh->Skin(_pose);
    _data.UpdateSkeletonDisplay();
    _data.events->DispatchSkinningUpdated();
    RequestVisionRefresh();
    HanVisuServices::ViewerDraw();
}

std::optional<double> ZYRRTHuman::ComputeLowestHeight() {
    UpdateSkinningPose();
    ZYRMathBox box;
    for (const auto& mesh : _meshes) {
        const std::span<const FigureVertex> vertices = mesh->GetVertices();
        _trialPositions.resize(vertices.size());
        _trialNormals.resize(vertices.size());
        _pose.Skin(vertices, _trialPositions, _trialNormals);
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
    _moved = HanMatrixListener::Subscribe(movable, [this](const auto& placement) { OnMoved(placement); });
    _skeleton->SetPlacement(movable ? movable->GetAbsPosition() : ZYRMathTransformation());
}

void ZYRRTHuman::OnMoved(const ZYRMathTransformation& placement) {
    _skeleton->SetPlacement(placement);
    const auto isLocal = [](const ConstraintRecord& constraint) { return IsLocal(constraint.kind); };
    if (std::ranges::all_of(_skeleton->GetConstraintRecords(), isLocal)) return;
    // The move has happened and cannot be refused, so hard constraints yield too.
    if (_skeleton->ApplyAllConstraintsAsSoftConstraints(placement, 1) == S_OK)
        _skeleton->UpdateDefaultPostureIfFailed();
    UpdateSkinningVisu();
}
