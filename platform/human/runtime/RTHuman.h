// The run-time human: a skeleton, the figure that a recipe generates around it, and their representation.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "human/figure/HumanTemplate.h"
#include "human/figure/MorphTargets.h"
#include "human/figure/Skinning.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/SkinnedMesh.h"
#include "human/skeleton/Skeleton.h"

class ZYRIMovable;

class ZYRRTHuman : public virtual ZYRBaseUnknown, private SkeletonBody {
    ZYR_COMPONENT(ZYRRTHuman, ZYRBaseUnknown);

    using EType = FigureKind;
    static constexpr EType eKalvo = EType::Combinable;

    /// Generates the figure, in the T-pose. `data` outlives the human; its owner points it at the human and skeleton.
    ZYRRTHuman(HumanData& data, FigureRecipe recipe);
    ~ZYRRTHuman() override;

    HumanData& GetHumanData() const { return _data; }
    ZYRIHumanInstance* GetHumanInstance() const { return _data.inst_provider; }
    /// Never null.
    ZYRRTHumanSkeleton* GetSkeleton() const { return _skeleton.get(); }
    const std::string& GetSkeletonID() const { return _skeleton->GetID(); }

    const FigureRecipe& GetRecipe() const { return _recipe; }
    /// Generates the figure anew from a recipe of the same skeleton; E_INVALIDARG for any other. The pose, constraints
    /// and joint objects stay, and so do the meshes that keep their name, with their imported textures. The morph
    /// targets of the body stay while they serve the recipe.
    HRESULT Regenerate(FigureRecipe recipe) { return Regenerate(std::move(recipe), _targets); }
    /// The same, the body mixed from `targets` when they serve the recipe, else generated.
    HRESULT Regenerate(FigureRecipe recipe, std::shared_ptr<const MorphTargets> targets);
    /// What the body was mixed from; null for a body generated from its recipe.
    const std::shared_ptr<const MorphTargets>& GetMorphTargets() const { return _targets; }
    /// The bones' lengths as the body's own numbers give them: a template figure's recipe (its stature, or the
    /// percentile at which the survey has it), or a parametric body's height in metres, sets every length.
    struct BoneLengths {
        double stature = 0, staturePercentile = 0, isoHeight = 0;
        bool operator==(const BoneLengths&) const = default;
    };
    /// The current lengths become the kept ones, which HumanAnthro::InitHumanBoneConfig gives back; with
    /// `onlyIfNone`, only when none are kept yet.
    void KeepBoneLengths(bool onlyIfNone);
    const std::optional<BoneLengths>& GetKeptBoneLengths() const { return _keptBoneLengths; }

    /// Mixes the skin's texture anew.
    void SetSkinLook(const SkinLook& look);
    /// Draws every mesh with an entry of effectList, as the effect of that name; E_INVALIDARG for an index outside.
    HRESULT ApplyEffect(int index);
    const std::string& GetEffectName() const { return _effectName; }
    /// Shows or hides the textures of every mesh as originalTexturesDeleted says. The materials are kept.
    void ShowOriginalTextures();

    /// The skin is the first.
    const std::vector<std::unique_ptr<ZYRRTHumanSkinnedMesh>>& GetSkinnedMeshes() const { return _meshes; }
    /// Null when there is none.
    ZYRRTHumanSkinnedMesh* GetSkinnedMesh(int index) const;
    /// Negative when there is none.
    int GetSkinnedMeshIndexFromName(std::string_view name) const;
    /// Holds the representations of the meshes, in the human's own frame.
    ZYR3DBagRep* GetRep() const { return _rep; }

    /// Brings the skin and the skeleton's display up to the pose, sends ZYRHumanSkinningUpdated from the human's
    /// dispatcher and then from itself, and asks for a redraw.
    void UpdateSkinningVisu();
    /// Of the skin and clothes, in the human's frame, as the skeleton stands now: it needs no UpdateSkinningVisu.
    std::optional<double> ComputeLowestHeight() override;

    /// Advances the meshes' simulations by one frame, or ends them. Both show at the next UpdateSkinningVisu.
    void DynMeshesStep();
    void DynMeshesClear();
    /// Non-zero while the user lets the dynamic meshes swing.
    std::uint32_t dynMeshSwitch = 0;

    /// What places the human in the scene, or null. World constraints are held as it moves.
    void SetMovable(ZYRIMovable* movable);

    const EType human_type;
    float humanScale = 1;
    /// What a parametric body is generated from; none for the other kinds.
    std::optional<IsoParams> iso;
    /// The stature that the parameters last gave the body, in millimetres.
    double height = 0;
    /// The level of detail of the meshes, from 0, the coarsest, to FigureRecipe::kMostDetail.
    int GetLevelOfDetail() const;
    /// Generates the meshes anew at that level; negative stands for the default, and E_INVALIDARG is beyond the most.
    HRESULT SetLevelOfDetail(int level);
    /// Gives the bones back the lengths of the body's own proportions; with `regenerate`, the figure follows.
    HRESULT ComputeInitBoneLengths(bool regenerate);
    /// By joint name: the factor of the joint's distance from its father, which HanBoneScaling::ApplyBoneScaling gives
    /// the skeleton. An entry made on demand starts at 1.
    struct BoneScale {
        double scale = 1.0;
    };
    std::map<std::string, BoneScale, std::less<>> boneScales;
    /// The user has taken the textures of the figure away; ShowOriginalTextures shows it.
    bool originalTexturesDeleted = false;
    /// Whether the textures of the materials are kept with the document (UpdateStreamableOnGraphicMaterials).
    bool saveKRV = false;
    /// How many first-person views follow its eyes.
    int attachedCameraCount = 0;
    /// Scripts may mark the human's reference read-only; the flag is theirs to honour.
    bool readOnly = false;
    /// How the human is being edited, and from where; 0 for both while no editing application says otherwise.
    int editionType = 0;
    int editionSource = 0;

    /// What the posing tools note of the drag under way.
    bool symmetricPosing = false;
    bool globalOrientation = false;
    std::vector<double> savedJointMatrices;

    /// What caused the change of posture under way. The last step of a blend clears them.
    bool BlendStepHint = false;
    bool PresetHint = false;
    bool CustomPostureHint = false;
    bool RootMotionHint = false;
    bool SliderHint = false;
    bool SkinHint = false;
    bool PartialPoseHint = false;

private:
    /// `base` is the body at the default proportions.
    ZYRRTHuman(HumanData& data, FigureRecipe& recipe, std::shared_ptr<const Figure> base);
    /// The base with the recipe's proportions.
    Figure Proportioned() const;
    /// Reads the parameters of a parametric body back from its recipe.
    void InitIsoParams();

    bool IsBlendingToPreset() const override { return (PresetHint || SliderHint) && !CustomPostureHint; }
    /// `former` is the recipe that the present meshes were made from.
    void AdoptMeshes(std::vector<FigureMesh> meshes, const FigureRecipe& former);
    void UpdateSkinningPose();
    void OnMoved(const ZYRMathTransformation& placement);
    /// Keeps, in the step being made, the pose that the constraints left before a move stretched it towards them.
    void RecordPoseExchange(SkeletonState held);

    HumanData& _data;
    FigureRecipe _recipe;
    std::optional<BoneLengths> _keptBoneLengths;
    /// The body at the default proportions, for reshaping it fast; shared with the humans of the same body, never null.
    std::shared_ptr<const Figure> _base;
    std::shared_ptr<const MorphTargets> _targets;
    std::unique_ptr<ZYRRTHumanSkeleton> _skeleton;
    std::vector<std::unique_ptr<ZYRRTHumanSkinnedMesh>> _meshes;
    Ref<ZYR3DBagRep> _rep = ZYR3DBagRep::CreateRep();
    SkinningPose _pose;
    Subscription _moved;
    std::string _effectName;

    /// Room for a skinning that is not shown.
    std::vector<ZYRMathPointf> _trialPositions;
    std::vector<ZYRMathVectorf> _trialNormals;
};
