// The "Identity" section of the edition panel: who the human is (title, gender), how big it is (height, weight, scale)
// and a portrait of its face. For a template figure it holds the editor of the figure's proportions.
#pragma once

#include "core/Signal.h"
#include "panels/ZYRHumanVidCtl.h"

class ZYR3DViewpoint;
class ZYRHuman3DProportionCmd;
class ZYRHumanIsoHumanSectionCtl;
class ZYRHumanKalvoProportionGridCtl;
class ZYRVidCtlDoubleSpinBox;
class ZYRHumanSkeleton3DManipCmd;
class ZYRPixelImage;
class ZYRVidCtlExpander;

class ZYRHumanIdentitySectionCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanIdentitySectionCtl, ZYRHumanVidCtl);

    /// Takes the human from its father.
    explicit ZYRHumanIdentitySectionCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());
    ~ZYRHumanIdentitySectionCtl() override;

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;
    /// Shows the scale, the height and the weight anew, and renders the portrait once the application has rested.
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

    /// The preferences tell which expanders are open.
    ZYRSysPreferenceRepository* GetPreferenceRepository() override;
    HRESULT ReadPreferences() override;
    HRESULT WritePreferences() override;
    /// A change of the units of length or mass shows the height and weight in the new ones.
    void OnSettingsChanged(const ZYRCallbackEvent& event) override;
    /// Passes the change on to "Edit in 3D"; S_FALSE when it is off.
    HRESULT SymmetryChangedAction(bool symmetry, bool refresh);

    // The properties that the style binds.

    ZYRPixelImage* GetPortraitPicture() const { return _portrait; }
    /// A null picture changes nothing.
    void SetPortraitPicture(ZYRPixelImage* picture);
    bool GetKalvoProportionGridVisibleFlag() const { return _gridVisible; }
    void SetKalvoProportionGridVisibleFlag(bool visible);
    bool GetEdit3DButtonVisibleFlag() const { return _edit3DVisible; }
    void SetEdit3DButtonVisibleFlag(bool visible);
    /// The parametric body's own section takes the place of the grid, and spin boxes that of the height and weight.
    bool GetIsoHumanEditionVisibleFlag() const { return _isoHumanVisible; }
    void SetIsoHumanEditionVisibleFlag(bool visible);
    const ZYRUnicodeString& GetTitle() const { return _title; }
    void SetTitle(const ZYRUnicodeString& title) { ModifyProperty("Title", _title, title); }
    const ZYRUnicodeString& GetGender() const { return _gender; }
    void SetGender(const ZYRUnicodeString& gender) { ModifyProperty("Gender", _gender, gender); }
    const ZYRUnicodeString& GetHeight() const { return _height; }
    void SetHeight(const ZYRUnicodeString& height) {
        ModifyProperty("Height", _height, height);
        ShowIsoHeight();
    }
    const ZYRUnicodeString& GetWeight() const { return _weight; }
    void SetWeight(const ZYRUnicodeString& weight) {
        ModifyProperty("Weight", _weight, weight);
        ShowIsoWeight();
    }

    /// Renders the portrait now, from a viewpoint in the human's own frame, or facing the eyes without one.
    void UpdatePortrait(ZYR3DViewpoint* viewpoint = nullptr);
    /// The take-photo button: the portrait as the user sees the human in the current viewer.
    void IdPhotoCmdClickedCB();

    ZYRHumanKalvoProportionGridCtl* GetProportionGrid() const { return _grid; }
    /// Null but for a parametric body.
    ZYRHumanIsoHumanSectionCtl* GetIsoHumanSection() const { return _isoSection; }
    /// Null while "Edit in 3D" is off.
    ZYRHuman3DProportionCmd* Get3DProportionCmd() const { return _edit3D; }

protected:
    void OnEnd() override;

private:
    bool HasEditableHuman() const;
    void ShowMeasures();
    void UpdateExpanderVisibility();
    std::vector<ZYRVidCtlExpander*> GetExpanders() const;
    void TakeSkeletonCommand(ZYRCommand* from, ZYRNotification* notification);
    void ReleaseSkeletonCommand();
    void SchedulePortrait();
    void IdleDelayedUpdatePortrait();

    void _OnScaleChanged();
    // The parametric body's height and weight, in the units of the reference's texts.
    void ShowIsoHeight();
    void ShowIsoWeight();
    void _OnISOHeightChanged();
    void _OnISOWeightChanged();
    void _OnEditIn3DStateChanged(bool on);
    void _OnProportionChanged() { UpdateView(nullptr, false); }
    /// Says under the weight why the body does not weigh the `typed` kilograms: no build does at this height.
    void ExplainReachedWeight(double typed);

    Ref<ZYRPixelImage> _portrait;
    Ref<ZYRHumanSkeleton3DManipCmd> _skeletonCommand;
    WeakRef<ZYRHumanKalvoProportionGridCtl> _grid;
    WeakRef<ZYRHuman3DProportionCmd> _edit3D;
    WeakRef<ZYRHumanIsoHumanSectionCtl> _isoSection;
    Ref<ZYRVidCtlDoubleSpinBox> _heightSpinBox, _weightSpinBox;
    double _lastHeight = 0, _lastWeight = 0;
    /// The mass in kilograms that the note under the weight explains; the note goes once the body weighs otherwise.
    double _weightNoteMass = -1;
    /// Display units per millimetre and per kilogram.
    double _heightFactor = 1, _weightFactor = 1;
    ZYRUnicodeString _title;
    ZYRUnicodeString _gender = "unknown";
    ZYRUnicodeString _height;
    ZYRUnicodeString _weight;
    bool _gridVisible = false;
    bool _edit3DVisible = false;
    bool _isoHumanVisible = false;

    /// A portrait is waiting for the application to rest, then for the time-out.
    bool _portraitIdle = false;
    Subscription _portraitIdleCall;
    Subscription _portraitTimeOut;
    Subscriptions _handlers;
};
