// The parametric body's section: sex, age, the body-type pad and the advanced weights, colours and clothes. Its
// handlers change the parameters through the runtime; the drags of a control form one undo step.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Callbacks.h"
#include "human/runtime/IsoHuman.h"
#include "panels/UIBuilder.h"
#include "panels/ZYRHumanVidCtl.h"

class ZYRHumanIsoWeightTransaction;
class ZYRRTHumanSkeletonJoint;
class ZYRVidCtlButton;

struct IsoProportion {
    std::string name;
    std::vector<std::pair<std::string, int>> joints;
};

struct IsoHumanSectionConfig {
    std::vector<std::string> weight_presets;
    std::vector<IsoProportion> proportion_groups;
};

class ZYRHumanIsoHumanSectionCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanIsoHumanSectionCtl, ZYRHumanVidCtl);
    /// For its containers: the body, and with it its height and weight, are new.
    ZYR_EVENT(ProportionChanged, ZYRSYPEventArgs);

    /// Takes the human from its father.
    explicit ZYRHumanIsoHumanSectionCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());
    ~ZYRHumanIsoHumanSectionCtl() override;

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Builds the panel the first time, then shows the parameters.
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;
    ZYRString GetResourceFilename(int level) const override;

    void SendProportionChangedEvent() { Raise(ProportionChanged()); }
    void UpdateFatherView();

    static IsoHumanSectionConfig LoadIsoHumanSectionConfig(const IsoDB& db);

    /// The gender combo, for a container that shows it in a row of its own, and its label, which it then hides.
    HanVidCombo* GetGenderCombo() const { return gender_combo; }
    ZYRVidGPLabel* GetGenderLabel() const { return gender_label; }
    HanVid2DManip* GetWeightManip() const { return weight_manip; }
    const std::vector<HanVidSlider*>& GetWeightSliders() const { return weight_sliders; }

    // The edits.

    /// True, after saying why and showing again what holds, when the human may not change: a read-only one.
    bool Refuses();
    /// A drag of a read-only human's slider is refused as it begins.
    void BeginSliderDrag(HanVidSlider& slider);
    void MorphTransactionStart();
    void MorphTransactionEnd();
    /// Opens the morph transaction unless one is open; whether it did.
    bool StartTransactionIfNeeded();
    void GenderComboSelected(HanVidCombo& combo);
    void GenderChanged(HanVidSlider& slider);
    void AgeChanged(HanVidSlider& slider);
    void WeightChanged(HanVidSlider& slider);
    void WeightManipChanged(HanVid2DManip& pad);
    void WeightManipReset();
    /// Gives the body the type at which it weighs `mass` kilograms, as one undo step; 1.0, or 0.0 without a body.
    double ForceWeight(double mass);
    void LODChanged(HanVidCombo& combo);
    /// Gives the bones of each length slider's group the square root of its value as a factor, and the body follows.
    void LengthChanged(HanVidSlider& slider);
    /// Multiplies the bone-scale entries of each group's joints by the square root of its value; a joint reached by
    /// two groups takes both factors.
    void ScaleLengths(const std::vector<std::pair<std::string, double>>& lengths);
    /// The joints of a proportion group, each followed by its mirror joint, with the group's depth (at least 1); empty
    /// when the group or one of its joints is missing.
    std::vector<std::pair<ZYRRTHumanSkeletonJoint*, int>> get_proportion_infos(const std::string& group) const;
    void SkinColorChanged(ZYRVidCtlButton& swatch);
    /// A slider of the skin-colour mix, shown with HanGenAdvancedSkinColor.
    void SkinColorNameChanged(HanVidSlider& slider);
    /// A slider named after one mask gives it its strength; one named "first/second" shares a strength between two.
    void MaskFactorChanged(HanVidSlider& slider);
    void MaskWeightChanged(HanVidSlider& slider);
    void HairColorChanged(ZYRVidCtlButton& swatch);
    void ClothesChanged(ZYRVidCtlButton& button);
    void FeaturesWeightChanged(HanVidSlider& slider);
    void FeaturesWeightReset();
    void FeaturesWeightLoadedBlend(HanVidSlider& slider);
    /// Ask for the file; its answer comes back to the second.
    void FeaturesWeightLoad();
    void FeaturesWeightLoaded(const ZYRUnicodeString& path, void* userData);
    void FeaturesWeightSave();
    void FeaturesWeightSaved(const ZYRUnicodeString& path, void* userData);

    /// The four body-type weights at a pad position.
    static std::map<std::string, double> PolarWeights(IsoPolar polar);
    /// Puts the body at a pad position: the position with its angle in (-pi, pi], and the weights there. The drag and
    /// the search for a mass both place the body through it.
    static void PlaceOnPad(IsoParams& params, IsoPolar polar);

protected:
    void OnEnd() override;

private:
    /// The body is painted anew from the colour weights, and the step that the change opened ends.
    void ShowNewColors(bool transactionOpened);
    bool HasIsoHuman() const;
    void Build();
    void BuildAppearance(UIBuilder& builder, const IsoDB& db);
    void RefreshAppearance();
    void BuildFeatures(UIBuilder& builder, const IsoDB& db);
    /// A stack whose sliders stretch across it.
    static ZYRVidLayStack* NewSliderStack(const ZYRString& name, ZYRVidOrientation orientation);
    /// The mark of each skin swatch and the value of each skin slider, from the skin-colour weights.
    void RefreshSkinColors();
    void RefreshFeatureSliders();
    void Refresh();
    void RefreshWeightSliders();
    /// The common sequence of an edit: a transaction when none is open, the change, the measures, a redraw.
    void Edit(const std::function<void(const ZYRMathTransformation& position, IsoEditRecord& record)>& change);
    void SetGender(ZYRBaseUnknown* sender, double gender);
    void SetIsoWeightPolar(IsoPolar polar, const ZYRMathTransformation& position);
    double CaculateSampleWeight(IsoPolar polar);
    double SearchWeight(IsoPolar a, double va, IsoPolar b, double vb, double target, IsoPolar& result,
                        double tolerance);

    ZYRVidGPLabel* gender_label = nullptr;
    HanVidCombo* gender_combo = nullptr;
    HanVidSlider* gender_slider = nullptr;
    HanVidSlider* age_slider = nullptr;
    HanVidSlider* lod_slider = nullptr;
    HanVidCombo* lod_combo = nullptr;
    HanVid2DManip* weight_manip = nullptr;
    std::vector<HanVidSlider*> weight_sliders;
    std::vector<HanVidSlider*> length_sliders;
    std::vector<ZYRVidCtlButton*> skin_color_buttons, hair_color_buttons, clothes_buttons;
    std::vector<HanVidSlider*> skin_color_sliders;
    std::vector<HanVidSlider*> feature_sliders;
    std::map<std::string, double> loaded_features;
    double features_blend = 1.0;
    bool features_expanded = true;
    bool advanced_expanded = false;
    bool skin_color_expanded = true, advanced_skin_color_expanded = true, hair_color_expanded = true,
         clothes_expanded = true;

    IsoHumanSectionConfig config;
    Ref<ZYRHumanIsoWeightTransaction> weight_transaction;
    IsoCache iso_cache;
    /// The body changed under the section: an undo, a redo or another editor.
    Subscription _morphUpdated;
};
