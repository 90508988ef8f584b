// The "Make-up" section of the edition panel: the skin colour and the skin's layers of a combinable figure, the
// effects, the original textures, texture import and export, the save option, the quality level of a parametric body
// and, for developers, the appearance of a selected mesh.
#pragma once

#include "core/Strings.h"
#include "panels/ZYRHumanVidCtl.h"
#include "widgets/ListModel.h"

class HanVidCombo;
class ZYRIHumanInstance;
class ZYRIRenderingMaterial;
class ZYRISpecObject;
class ZYRSYPDataBlockFactory;
class ZYRVidCtlListView;
class ZYRVidMdlStandardList;
struct ZYRVidColor;

/// What the selection points to: a mesh of the human, its polygonal mesh and the appearance on it.
struct SelectedFeatures {
    Ref<ZYRISpecObject> mesh;
    Ref<ZYRISpecObject> polymesh;
    Ref<ZYRIRenderingMaterial> appearance;

    void Release() { *this = {}; }
};

class ZYRHumanMakeupSectionCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanMakeupSectionCtl, ZYRHumanVidCtl);

    /// Takes the human from its father. Without an editable human it has no style.
    explicit ZYRHumanMakeupSectionCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());
    ~ZYRHumanMakeupSectionCtl() override;

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;
    HRESULT Initialize() override;
    /// Shows the human's current choices in the lists.
    HRESULT UpdateView(ZYRCommand* sender, bool refreshButtons) override;

    /// The preferences tell which expanders are open.
    ZYRSysPreferenceRepository* GetPreferenceRepository() override;
    HRESULT ReadPreferences() override;
    HRESULT WritePreferences() override;

    unsigned char GetBodyHairVisibleFlag() const { return _bodyHairVisible; }
    void SetBodyHairVisibleFlag(unsigned char visible);
    unsigned char GetEffectsVisibleFlag() const { return _effectsVisible; }
    void SetEffectsVisibleFlag(unsigned char visible);
    unsigned char GetSaveKRVValue() const { return _saveKRV; }
    void SetSaveKRVValue(unsigned char value);

protected:
    void OnEnd() override;

private:
    // The lists and what they show.
    HRESULT _InitSYPDataBlockFactory();
    HRESULT _CreateDataBlock(Ref<ZYRISYPIntrospectable>& block, ZYRVidMdlStandardList* list, bool buttonLike);
    HRESULT _GenerateListViewContent(ZYRVidCtlListView* listView, std::string_view key);
    HRESULT _GenerateListViewContentFromKDB(ZYRVidCtlListView* listView, std::string_view folder);
    HRESULT _GenerateEffectsListViewContent(ZYRVidCtlListView* listView);
    HRESULT _ApplyKalvoLayers();
    HRESULT _SelectSkinColor(const ZYRVidColor& color);
    HRESULT _SelectSpeckles(int row);
    HRESULT _SelectLipsColor(int row);
    HRESULT _SelectEyebrows(int row);
    HRESULT _SelectBodyHair(int row);
    HRESULT _SelectEffects(int row);
    HRESULT SelectRow(std::string_view listName, ZYRVidMdlIndex& stored, int row);
    ZYRVidMdlStandardList* SourceListOf(ZYRVidCtlListView* listView);
    /// The row of the run-time human's effect in effectList; 0 when it has none.
    int CurrentEffectIndex() const;
    void _OnCSOChanged();
    void _OnBuildRepNotification();

    // What a choice in a list does.
    void _OnSkinColorThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    void _OnSpecklesThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    void _OnLipsColorThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    void _OnEyebrowsThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    void _OnBodyHairThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    void _OnEffectsThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    /// The frame that every list shares: the chosen index when a new one was clicked, else nothing.
    std::optional<ZYRVidMdlIndex> NewChoice(ZYRVidMdlSelectionChangedEventArgs& args, std::string_view listName,
                                            ZYRVidMdlIndex& stored);
    using TextureSetter = HRESULT (*)(ZYRIHumanInstance*, int);
    void ApplyTextureChoice(TextureSetter setter, int row);
    void ApplySkinColorChoice(const ZYRVidMdlIndex& index);
    void ApplyEffectChoice(int row);
    /// False when the user keeps an imported texture; the lists then show the human's choices again.
    bool MayOverwriteTextures();
    /// True, after saying why and showing again what holds, when the human may not change: a read-only one.
    bool Refuses();
    void RebuildRefAndVisuForMakeup();

    // The buttons and options.
    void _OnAppearanceEdition();
    void _OnAppearanceDeletion();
    void _OnDeleteOriginalTextures();
    void _OnImportTexture();
    void _OnExportTexture();
    void _OnSaveKRVClicked(ZYRVidMouseEventArgs& args);
    void UpdateAppearanceButtons();
    void UpdateTexturesButton();
    SelectedFeatures getSelectedFeat() const;

    // The quality level of a parametric body.
    HRESULT _BuildQualityCombo();
    /// Shows the body's level, without acting on it.
    void _SelectQuality();
    void LODChanged(HanVidCombo& combo);

    /// A text of the section's catalogue.
    ZYRUnicodeString Text(std::string_view key) const;
    ZYRString ResourceKey(std::string_view label) const;

    Subscription _selectionChanged;
    Subscription _buildRep;
    ZYRVidMdlIndex _skinColorIndex, _specklesIndex, _lipsColorIndex, _eyebrowsIndex, _bodyHairIndex, _effectsIndex;
    std::unique_ptr<ZYRSYPDataBlockFactory> _factory;
    ZYRString _skeletonId;
    SelectedFeatures _selectedFeatures;
    HanVidCombo* _lodCombo = nullptr;
    bool _templateFigure = false;
    // Opposite to what construction sets, so that each is announced once.
    unsigned char _bodyHairVisible = 1;
    unsigned char _effectsVisible = 0;
    unsigned char _saveKRV = 1;

    Subscriptions _handlers;
};
