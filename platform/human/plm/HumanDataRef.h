// A human as a product. It owns the human's data, run-time model and features, and lives as long as its occurrence.
#pragma once

#include <memory>

#include "human/plm/HumanInterfaces.h"
#include "model/Feature.h"
#include "model/Product.h"

class ZYR3DBagRep;
class ZYRHumanKalvoEngine;
class ZYRI3DGeoVisu;
struct FigureRecipe;

/// The features that every human has; none is ever null. See HumanFeatures.h.
struct HumanFeatureSet {
    Ref<ZYRISpecObject> root;
    /// Carries "vision_param", and answers ZYRIHumanAttachedCamera.
    Ref<ZYRISpecObject> body;
    Ref<ZYRISpecObject> skeleton;
    Ref<ZYRISpecObject> posture_set;
    /// Answers ZYRIHumanAnimationManager.
    Ref<ZYRISpecObject> animation_set;
    Ref<ZYRISpecObject> attached_prd_set;
    Ref<ZYRISpecObject> kin_connection_set;
};

class HumanDataRef : public ZYRIPLMNavReference, public ZYRIHumanReference, public ZYRIHumanInstance {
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

    /// Gives the human the body of a recipe. One that had a body keeps its joint objects, postures and attachments.
    void Build(const FigureRecipe& recipe);

    /// All that shows the human, in its own frame; never null.
    ZYR3DBagRep* GetRep() const { return _rep; }
    /// The child of that one which holds the skinned meshes and nothing else; never null.
    ZYR3DBagRep* GetShapeRep() const { return _shapeRep; }

    const HumanFeatureSet feat;

private:
    void BuildBoneFeatures();
    void BuildMeshFeatures();

    std::unique_ptr<HumanData> _data;
    Ref<ZYRRTHuman> _human;
    std::unique_ptr<ZYRHumanKalvoEngine> _starter;
    Ref<ZYR3DBagRep> _rep;
    Ref<ZYR3DBagRep> _shapeRep;
    Subscriptions _subscriptions;
};
