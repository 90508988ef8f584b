// The lists of the section: their items, and the human's current choices shown in them.
#include <span>

#include "PrivateInterfaces/HanUIServices.h"
#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "core/Files.h"
#include "human/runtime/HumanEffects.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/ListView.h"

namespace {

// The layer's suffix is appended to it: "/Mouth" gives "_n_textures/_n_ui/Mouth".
constexpr const char* kLayersFolder = "_n_textures/_n_ui";
constexpr const char* kEffectIcons = "resources/graphic/icons/HumanGE/Makeup/";

/// The lists of a combinable figure's layers, in the order they are built.
struct LayerList {
    // The name by which the view is looked up; if it is not found, the building stops with a
    // failure.
    const char* listView;
    /// Of the folder of its icons; none for the skin colours.
    const char* suffix;
    // Added to the list after it has been filled.
    void (ZYRHumanMakeupSectionCtl::*handler)(ZYRVidMdlSelectionChangedEventArgs&);
};

}  // namespace

// Declares once the properties, with their defaults, that the blocks of the lists carry. A later
// call returns S_FALSE, which still passes SUCCEEDED and leaves the factory as it is. The fillers
// below return E_FAIL as long as there is no factory.
HRESULT ZYRHumanMakeupSectionCtl::_InitSYPDataBlockFactory() {
    if (_factory) return S_FALSE;
    _factory = std::make_unique<ZYRSYPDataBlockFactory>();
    _factory->AddProperty("Label", ZYRString());
    _factory->AddProperty("IconPixelImage");
    _factory->AddProperty("ButtonLikeFlag", 0);
    _factory->AddProperty("TooltipType", 3);
    for (const char* text : {"TooltipTitle", "TooltipShortHelp", "TooltipLongHelp"})
        _factory->AddProperty(text, ZYRUnicodeString());
    return S_OK;
}

// Makes a block and appends it at once, still with its default values; the callers set the label
// and icon afterwards through the reference that they get back. That reference must come in empty,
// so that a block already held is not replaced.
HRESULT ZYRHumanMakeupSectionCtl::_CreateDataBlock(Ref<ZYRISYPIntrospectable>& block, ZYRVidMdlStandardList* list,
                                                   bool buttonLike) {
    if (!list || block) return E_INVALIDARG;
    if (!_factory) return E_FAIL;
    block = _factory->CreateDataBlock();
    if (!block) return E_FAIL;
    if (buttonLike) block->SetProperty("ButtonLikeFlag", 1);
    list->Append(block);
    return S_OK;
}

// Gives the view's own list model, emptied, and creates one if the view has none. A refill
// therefore keeps the same model object. A source model of another type gives null, with no row
// removed.
ZYRVidMdlStandardList* ZYRHumanMakeupSectionCtl::SourceListOf(ZYRVidCtlListView* listView) {
    if (!listView->GetSourceModel()) listView->SetSourceModel(MakeRef<ZYRVidMdlStandardList>());
    ZYRIVidMdl* hModel = listView->GetSourceModel();
    HAN_REQUIRE(((ZYRBaseUnknown*)0) != hModel, nullptr);
    auto* pMdlStdList = Cast<ZYRVidMdlStandardList>(hModel);
    HAN_REQUIRE(pMdlStdList, nullptr);
    while (pMdlStdList->GetRowCount() > 0) pMdlStdList->RemoveRow(pMdlStdList->GetRowCount() - 1);
    return pMdlStdList;
}

// With a _skeletonId of "055", the label "SkinColor.2" becomes "055.SkinColor.2", so each skeleton
// can have its own resources.
ZYRString ZYRHumanMakeupSectionCtl::ResourceKey(std::string_view label) const {
    return _skeletonId + "." + std::string(label);
}

// Fills the list from numbered resources, key.1, key.2 and so on, until a number has neither a
// colour nor an icon. A gap in the numbering thus ends the list, even if higher numbers exist.
// When key.1 is already absent, the list ends up empty and the result is still S_OK.
HRESULT ZYRHumanMakeupSectionCtl::_GenerateListViewContent(ZYRVidCtlListView* listView, std::string_view key) {
    if (!listView || key.empty()) return E_INVALIDARG;
    if (!_factory) return E_FAIL;
    ZYRVidMdlStandardList* list = SourceListOf(listView);
    if (!list) return E_FAIL;
    for (int n = 1;; ++n) {
        const std::string label = std::string(key) + "." + std::to_string(n);
        Ref<ZYRPixelImage> image;
        // A colour takes precedence over an icon under the same key. It becomes a one-pixel image,
        // so that both kinds of row fill the same property.
        if (ZYRVidColor color;
            SUCCEEDED(ZYRHumanUIRscServices::RetrieveColorAttrFromKey(GetName(), ResourceKey(label), color))) {
            image = HanUIServices::CreateRGBPixelImage(color.red, color.green, color.blue, 1, 1);
        } else if (FAILED(ZYRHumanUIRscServices::RetrieveIconAttrFromKey(GetName(), ResourceKey(label), image))) {
            break;
        }
        Ref<ZYRISYPIntrospectable> block;
        if (SUCCEEDED(_CreateDataBlock(block, list, false))) {
            // The label keeps its number, as in "SkinColor.3", because _SelectSkinColor finds the
            // row by this text.
            block->SetProperty("Label", label);
            block->SetProperty("IconPixelImage", image);
        }
    }
    list->Update();
    return S_OK;
}

// Fills the list with the images that the folder yields for this human, in the order in which they
// are returned. The human must be editable. The old rows go before the files are read, so a failed
// read leaves the list empty.
HRESULT ZYRHumanMakeupSectionCtl::_GenerateListViewContentFromKDB(ZYRVidCtlListView* listView,
                                                                  std::string_view folder) {
    if (!listView) return E_INVALIDARG;
    const HumanData* human = _humanData;
    if (!_factory || !human || !human->editable) return E_FAIL;
    ZYRVidMdlStandardList* list = SourceListOf(listView);
    if (!list) return E_FAIL;
    std::vector<std::string> names, images;
    if (FAILED(ZYRHumanUIRscServices::RetrieveFilesFromKDB(human->human, folder, names, images))) return E_FAIL;
    // Names without a single image count as a failure, while an empty folder, with neither, gives
    // an empty list and S_OK.
    if (images.empty() && !names.empty()) return E_FAIL;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Declared inside the loop because _CreateDataBlock refuses a reference that already holds
        // a block.
        Ref<ZYRISYPIntrospectable> block;
        if (FAILED(_CreateDataBlock(block, list, false))) continue;
        // An image without a name stays an empty item, so that the rows keep the textures' order.
        const std::string label = i < names.size() ? ZYRHumanUIRscServices::getFilenameFromPath(names[i], true) : "";
        // The block is in the list by now, so skipping it leaves a blank row: with 3 images and 2
        // names, the third row has neither label nor icon.
        if (label.empty()) continue;
        block->SetProperty("Label", label);
        // The strings in images are the files' contents, not their paths. If no image comes out of
        // one, the row keeps its label.
        if (const Ref<ZYRPixelImage> image = ZYRPixelImage::CreateFromContent(images[i]))
            block->SetProperty("IconPixelImage", image);
    }
    list->Update();
    return S_OK;
}

// Walks effectList in table order, so that the index found by CurrentEffectIndex can serve as a
// row number.
HRESULT ZYRHumanMakeupSectionCtl::_GenerateEffectsListViewContent(ZYRVidCtlListView* listView) {
    if (!listView) return E_INVALIDARG;
    if (!_factory) return E_FAIL;
    ZYRVidMdlStandardList* list = SourceListOf(listView);
    if (!list) return E_FAIL;
    for (int i = 0; i < effectListSize; ++i) {
        const EffectData& effect = effectList[i];
        Ref<ZYRPixelImage> pPixelImg;
        const std::optional<std::string> filePath =
            ZYRFindPath(kEffectIcons + std::string(effect.name) + ".png", ZYRInstallPath);
        HAN_ASSERT(filePath);
        if (filePath) pPixelImg = ZYRPixelImage::CreateFromFile(*filePath);
        // Without a usable icon file, the row shows the effect's own colour as a one-pixel image.
        if (!pPixelImg) {
            // Clamped before the narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast to
            // 8 bits would give 44 and 251.
            const auto channel = [](std::int32_t value) { return std::uint8_t(std::clamp(value, 0, 255)); };
            pPixelImg = HanUIServices::CreateRGBPixelImage(channel(effect.red), channel(effect.green),
                                                           channel(effect.blue), 1, 1);
        }
        HAN_ASSERT(pPixelImg);
        Ref<ZYRISYPIntrospectable> block;
        if (FAILED(_CreateDataBlock(block, list, false))) continue;
        // The label is the index as text, "0" for the first effect, and not the effect's name.
        block->SetProperty("Label", std::to_string(i));
        if (pPixelImg) block->SetProperty("IconPixelImage", pPixelImg);
    }
    list->Update();
    return S_OK;
}

// Fills the layers' lists and subscribes their handlers. A list that fails to fill is still
// subscribed and the others are still built, with E_FAIL as the final result. A list that is not
// found ends the work at once, leaving the later ones unbuilt.
HRESULT ZYRHumanMakeupSectionCtl::_ApplyKalvoLayers() {
    const HumanData* human = _humanData;
    // The body hair must stay last, because the loop leaves it out by taking the first four
    // entries.
    static constexpr LayerList kLayers[] = {
        {"SkinColorContent", nullptr, &Self::_OnSkinColorThumbnailClicked},
        {"SpecklesContent", "/Speckles", &Self::_OnSpecklesThumbnailClicked},
        {"LipsColorContent", "/Mouth", &Self::_OnLipsColorThumbnailClicked},
        {"EyebrowsContent", "/Eyebrows", &Self::_OnEyebrowsThumbnailClicked},
        {"BodyHairContent", "/Hairs", &Self::_OnBodyHairThumbnailClicked},
    };
    // The human is tested before it is followed, so a missing one simply means four lists.
    const bool bodyHair = human && human->editable && _templateFigure && human->human->GetSkeletonID() == "055";
    HRESULT result = S_OK;
    for (const LayerList& layer : std::span(kLayers).first(bodyHair ? 5 : 4)) {
        if (layer.handler == &Self::_OnBodyHairThumbnailClicked) SetBodyHairVisibleFlag(1);
        auto* pListView = RetrieveSypNamedObject<ZYRVidCtlListView>(layer.listView);
        HAN_REQUIRE(pListView, E_FAIL);
        const HRESULT filled =
            layer.suffix ? _GenerateListViewContentFromKDB(pListView, kLayersFolder + std::string(layer.suffix))
                         : _GenerateListViewContent(pListView, "SkinColor");
        if (FAILED(filled)) result = E_FAIL;
        _handlers += pListView->AddHandler(ZYRVidCtlListView::SelectionChanged(), this, layer.handler);
    }
    return result;
}

// A name that the table lacks gives 0, the same as the first effect. _humanData and its human must
// be set before the call.
int ZYRHumanMakeupSectionCtl::CurrentEffectIndex() const {
    const std::string& name = _humanData->human->GetEffectName();
    for (int i = 0; i < effectListSize; ++i) {
        if (name == effectList[i].name) return i;
    }
    return 0;
}

// The common path of the _Select methods that take a row. A negative row clears the selection and
// stops there. The list must already have its model, so it has to be filled first.
HRESULT ZYRHumanMakeupSectionCtl::SelectRow(std::string_view listName, ZYRVidMdlIndex& stored, int row) {
    auto* pListView = RetrieveSypNamedObject<ZYRVidCtlListView>(ZYRString(listName));
    HAN_REQUIRE(pListView, E_FAIL);
    ZYRIVidMdl* hModel = pListView->GetSourceModel();
    HAN_REQUIRE(((ZYRBaseUnknown*)0) != hModel, E_FAIL);
    // Stored first, so that the selection event that follows finds nothing new to apply.
    stored = hModel->CreateIndex(row);
    HanUIServices::UnselectAll(pListView);
    if (row < 0) return S_OK;
    return SUCCEEDED(HanUIServices::SelectMdlIndex(pListView, stored, false, false)) ? S_OK : E_FAIL;
}

HRESULT ZYRHumanMakeupSectionCtl::_SelectSpeckles(int row) {
    return SelectRow("SpecklesContent", _specklesIndex, row);
}

HRESULT ZYRHumanMakeupSectionCtl::_SelectLipsColor(int row) {
    return SelectRow("LipsColorContent", _lipsColorIndex, row);
}

HRESULT ZYRHumanMakeupSectionCtl::_SelectEyebrows(int row) {
    return SelectRow("EyebrowsContent", _eyebrowsIndex, row);
}

HRESULT ZYRHumanMakeupSectionCtl::_SelectBodyHair(int row) {
    return SelectRow("BodyHairContent", _bodyHairIndex, row);
}

HRESULT ZYRHumanMakeupSectionCtl::_SelectEffects(int row) {
    return SelectRow("EffectsContent", _effectsIndex, row);
}

// Compares the colour with the resources SkinColor.1, SkinColor.2 and so on, and selects the row
// of the first that is equal in all four channels. Equality is exact: one step off in a single
// channel is no match. The first number without a colour ends the search with E_FAIL, and the
// selection stays as it was.
HRESULT ZYRHumanMakeupSectionCtl::_SelectSkinColor(const ZYRVidColor& color) {
    for (int n = 1;; ++n) {
        const std::string label = "SkinColor." + std::to_string(n);
        ZYRVidColor candidate;
        if (FAILED(ZYRHumanUIRscServices::RetrieveColorAttrFromKey(GetName(), ResourceKey(label), candidate)))
            return E_FAIL;
        if (candidate.red != color.red || candidate.green != color.green || candidate.blue != color.blue ||
            candidate.alpha != color.alpha)
            continue;
        auto* pListView = RetrieveSypNamedObject<ZYRVidCtlListView>("SkinColorContent");
        HAN_REQUIRE(pListView, E_FAIL);
        ZYRVidMdlIndex index;
        // The row is found by its label rather than computed from n, so the match does not rest on
        // the row's position.
        if (FAILED(HanUIServices::RetrieveMdlIndexFromLabel(pListView, label, index))) return E_FAIL;
        // Stored before the selection changes, as in SelectRow; a failed lookup above leaves the
        // former index in place.
        _skinColorIndex = index;
        HanUIServices::UnselectAll(pListView);
        return SUCCEEDED(HanUIServices::SelectMdlIndex(pListView, index, false, false)) ? S_OK : E_FAIL;
    }
}
