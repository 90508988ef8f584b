// A human as a product. It owns the human's data, run-time model and features, and lives as long as its occurrence.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "human/plm/HumanInterfaces.h"
#include "model/Feature.h"
#include "model/Product.h"

class MorphTargets;

class ZYR3DBagRep;
class ZYRHumanKalvoEngine;
struct FigureRecipe;
using ZYRKVStore = std::map<std::string, std::string, std::less<>>;

/// The features that every human has; none is ever null. See HumanFeatures.h.
struct HumanFeatureSet {
    Ref<ZYRISpecObject> root;
    /// Carries "vision_param", and answers ZYRIHumanAttachedCamera.
    Ref<ZYRISpecObject> body;
    Ref<ZYRISpecObject> skeleton;
    /// Answers ZYRIHumanPostureManager.
    Ref<ZYRISpecObject> posture_set;
    /// Answers ZYRIHumanAnimationManager.
    Ref<ZYRISpecObject> animation_set;
    Ref<ZYRISpecObject> attached_prd_set;
    Ref<ZYRISpecObject> kin_connection_set;
};

/// A human as scripts know it.
class ZYRRTHunActorES : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRRTHunActorES, ZYRBaseUnknown);

    explicit ZYRRTHunActorES(ZYRIHumanInstance& human) : _human(&human) {}

    /// All three are null once the human is gone.
    HumanData* GetHumanData() const { return _human ? _human->GetHumanData() : nullptr; }
    ZYRIPLMNavOccurrence* GetErgoHumanOccurrence() const { return _human ? _human->GetErgoHumanOccurrence() : nullptr; }
    ZYRIMovable* GetZYRIMovable() const { return GetErgoHumanOccurrence(); }

    ZYRUnicodeString alias;
    ZYRString icon;

private:
    WeakRef<ZYRIHumanInstance> _human;
};

class HumanDataRef : public ZYRIPLMNavReference,
                     public ZYRIHumanReference,
                     public ZYRIHumanInstance,
                     public ZYRIHumanRefMngProvider {
    ZYR_COMPONENT(HumanDataRef, ZYRIPLMNavReference);

    /// A human without a body, not yet valid.
    explicit HumanDataRef(const ZYRUnicodeString& title);
    ~HumanDataRef() override;

    bool IsTerminal() const override { return true; }
    ZYRString GetIconName() const override { return "I_HumanProduct"; }
    ModelObject* GetRepresentation() const override { return feat.root; }

    HumanData* GetHumanData() override { return _data.get(); }
    ZYRRTHuman* GetRTHuman() override;
    ZYRIPLMNavOccurrence* GetErgoHumanOccurrence() override { return GetOccurrence(); }
    ZYRIHumanPostureManager* GetPostureManager() override;
    ZYRIHumanAnimationManager* GetAnimationManager() override;

    /// Gives the human the body of a recipe, in the T-pose. One that had a body keeps its postures and attachments;
    /// when `undoable`, undoing the open transaction gives it back its former body and engine, as they were.
    void Build(const FigureRecipe& recipe, bool undoable = false);
    /// Generates the meshes anew from a recipe of the same skeleton; the pose stays. The run-time human keeps the
    /// morph targets that serve the recipe.
    HRESULT Regenerate(const FigureRecipe& recipe);
    /// The same, the body mixed from `targets` when they serve the recipe (ZYRRTHuman::Regenerate).
    HRESULT Regenerate(const FigureRecipe& recipe, std::shared_ptr<const MorphTargets> targets);

    /// Takes the figure's textures away, or gives them back, as the run-time human's originalTexturesDeleted says.
    virtual void ApplyOriginalTextures(ZYRRTHuman* human);

    /// Counts the changes that the document must keep; what was derived from an older version is stale.
    int GetVersion() const { return _version; }
    void InvalidateVersion() { ++_version; }

    /// The files kept with the human, in its figure engine; null before the human is built.
    ZYRKVStore* GetKVStore() const;

    /// Who the human is to scripts; never null.
    ZYRRTHunActorES* GetHumanActor(const ZYRUnicodeString& alias, const ZYRString& icon);

    /// All that shows the human, in its own frame; never null.
    ZYR3DBagRep* GetRep() const { return _rep; }

    const HumanFeatureSet feat;

    /// The measures of the body as its attributes hold them, in metres and kilograms.
    double ergoHeight = 0;
    double ergoWeight = 0;

private:
    friend class HumanRootFeature;

    /// A body and the engine that shapes it.
    struct Body {
        Ref<ZYRRTHuman> human;
        std::unique_ptr<ZYRHumanKalvoEngine> starter;
    };
    void SwapBody(Body& other);
    void ShowBody();
    void FollowOccurrence();
    void UpdateFeatures();

    std::unique_ptr<HumanData> _data;
    Ref<ZYRRTHuman> _human;
    std::unique_ptr<ZYRHumanKalvoEngine> _starter;
    Ref<ZYR3DBagRep> _rep;
    Ref<ZYRRTHunActorES> _actor;
    Subscription _skinningUpdated;
    Subscription _moved;
    Subscription _formerBodyRelease;
    int _version = 0;
};
