// The creation panel's window: the thumbnails, the preview and the description.
#include <cmath>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "edition/ZYRHumanCreationBaseCmd.h"
#include "human/runtime/HanRTServices.h"
#include "panels/ZYRVidCtlHumanGenderSection.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/ListView.h"
#include "widgets/Windows.h"

namespace {

constexpr float kWindowHeight = 500;
constexpr float kSectionGap = 20;
/// Badges are this fraction of the thumbnail, and this many pixels from its edges and from each other.
constexpr int kBadgeDivisor = 4;
constexpr int kBadgeGap = 20;

// The count is of all templates, women and men together, though they show in separate lists. Up to
// 36 the window is 950 wide, 37 to 39 give 1050, and 40 or more give 1175.
float WindowWidth(std::size_t templateCount) {
    if (templateCount >= 40) return 1175;
    return templateCount > 36 ? 1050 : 950;
}

/// What the file of a template says of the figure: a title, and its stature with its percentile if it has one.
struct TemplateWords {
    std::string title;
    std::string stature;
};

// A template that cannot be summarised still gets a title, its record's name, but an empty
// stature. A summary without a description falls back on the same name.
TemplateWords DescribeTemplate(const HumanTemplateData& record) {
    const std::optional<TemplateSummary> summary = SummarizeTemplate(record.tmpl);
    if (!summary) return {record.name, ""};
    const std::string millimetres = std::to_string(std::lround(summary->stature));
    // The percentile's message takes the stature first and the percentile second; the plain one
    // takes the stature alone. The stature is rounded beforehand, so 1754.6 reads "1755".
    const std::string stature =
        summary->percentile
            ? ZYRMsgCatalog::BuildMessage(ZYRHumanCreationBaseCmd::ClassName(), "Stature.Percentile",
                                          {millimetres, std::to_string(*summary->percentile)})
            : ZYRMsgCatalog::BuildMessage(ZYRHumanCreationBaseCmd::ClassName(), "Stature.Plain", {millimetres});
    return {summary->description.empty() ? record.name : summary->description, stature};
}

Ref<ZYRPixelImage> LoadImage(std::string_view name) {
    Ref<ZYRPixelImage> image = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName(name));
    if (!image) ReportMissingResource("image", name);
    return image;
}

/// With its badges, from the top-right corner leftwards, as many as there is room for.
Ref<ZYRPixelImage> LoadThumbnail(const HumanTemplateData& record) {
    const Ref<ZYRPixelImage> thumbnail = LoadImage(record.thumbnail);
    if (!thumbnail) return nullptr;
    const int width = thumbnail->GetWidth() / kBadgeDivisor;
    const int height = thumbnail->GetHeight() / kBadgeDivisor;

    // x is the left edge of the next badge. On a thumbnail 200 pixels wide a badge is 50 wide, so
    // the first goes at 130 and ends 20 short of the right edge, the second goes at 60, and a
    // third would start at -10, which ends the loop.
    int x = thumbnail->GetWidth();
    for (const auto& descriptor : record.descriptorIcons) {
        x -= width + kBadgeGap;
        if (x < 0) break;
        // x has already moved, so a badge that cannot be loaded leaves its place empty and the
        // next one does not close the gap.
        const Ref<ZYRPixelImage> badge = LoadImage(descriptor);
        if (const auto scaled = badge ? badge->CreateZoomedImage(width, height) : nullptr) {
            HanUIServices::InsertPixelImage(thumbnail, scaled, x, kBadgeGap);
        }
    }
    return thumbnail;
}

// Each row carries the template's position in the whole vector, not its row number, because the
// other gender's records are left out. For a woman, a man and a woman, the women's rows 0 and 1
// hold the indices 0 and 2. OnThumbnailClicked needs this to find the record again.
Ref<ZYRVidMdlStandardList> MakeThumbnailList(const std::vector<HumanTemplateData>& templates, bool women) {
    ZYRSYPDataBlockFactory factory;
    // -1 is no position in the templates, so a row that kept this default would fail the range
    // check in OnThumbnailClicked.
    factory.AddProperty("TemplateIndex", -1);
    factory.AddProperty("IconPixelImage");
    factory.AddProperty("ButtonLikeFlag", true);
    factory.AddProperty("TooltipType", ZYRVidTooltipType::Titled);
    for (const char* text : {"Label", "TooltipTitle", "TooltipShortHelp", "TooltipLongHelp"})
        factory.AddProperty(text, "");

    const auto list = MakeRef<ZYRVidMdlStandardList>();
    for (int index = 0; index < std::ssize(templates); ++index) {
        const HumanTemplateData& record = templates[index];
        if (record.tmpl.female != women) continue;
        const Ref<ZYRISYPIntrospectable> block = factory.CreateDataBlock();
        const TemplateWords words = DescribeTemplate(record);
        block->SetProperty("Label", record.name);
        block->SetProperty("TooltipTitle", words.title);
        block->SetProperty("TooltipShortHelp", words.stature);
        block->SetProperty("TemplateIndex", index);
        block->SetProperty("IconPixelImage", LoadThumbnail(record));
        list->Append(block);
    }
    return list;
}

std::string_view DefaultInfoKey(FigureKind kind) {
    switch (kind) {
        case FigureKind::Combinable:
            return "Kalvo.Info";
        case FigureKind::Fixed:
            return "Custom.Info";
        case FigureKind::Parametric:
            return "Iso.Info";
        // The empty key makes UpdateInformation leave out the paragraph below the stature, unless
        // the record names a key of its own.
        case FigureKind::Provided:
            break;
    }
    return {};
}

// Keeps the full height and cuts equally at both sides. From a source 800 wide, a width of 500
// gives left = 150; the source is inserted at -150, so its columns 150 to 649 fill the result.
// Null if the new image cannot be created.
Ref<ZYRPixelImage> CropToMiddle(const ZYRPixelImage& source, int width) {
    const Ref<ZYRPixelImage> cropped = ZYRPixelImage::Create(width, source.GetHeight(), source.GetFormat());
    const int left = (source.GetWidth() - width) / 2;
    if (cropped) cropped->InsertPixelImage(-left, 0, source, ZYRPixelImage::Insertion::Copy);
    return cropped;
}

}  // namespace

// Level 0 is this class, and each higher level is passed on one lower, so that the base class
// counts its own levels from 0.
ZYRString ZYRHumanCreationBaseCmd::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

// The resources are loaded before the first look-up of a named object. The size that is watched is
// that of the picture's father, as this is the room SetPreviewDimension fits the picture into. The
// validation button starts disabled, and OnThumbnailClicked enables it once a template is chosen.
void ZYRHumanCreationBaseCmd::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    if (const ZYRVidWidget* picture = RetrieveSypNamedObject("PreviewPic")) {
        _previewContainer = picture->GetFatherWidget();
        _previewResized = Subscribe(_previewContainer, ZYRVID_DIMENSION_MODIFIED(), [this] { SetPreviewDimension(); });
    }
    SetManCheckState(true);
    SetWomanCheckState(true);
    SetInfoVisible(false);
    SetValidationButtonEnable(false);
}

ZYRVidCtlButton* ZYRHumanCreationBaseCmd::GetValidationButton() const {
    return RetrieveSypNamedObject<ZYRVidCtlButton>("BtnValidate");
}

HRESULT ZYRHumanCreationBaseCmd::SetupMainPanel(ZYRVidFraPanel* ioPanel) {
    HAN_REQUIRE(ioPanel, E_UNEXPECTED);
    SetupWindow(*ioPanel);
    SetValidationButtonText(Text(_overwriteMode ? "BtnValidate.AltText" : "BtnValidate.Text"));
    ShowPrompt();
    ioPanel->SetDefaultButton(GetValidationButton());
    UpdateMainArea();

    constexpr ZYRVidSideAttachment centred{ZYRVidSideAttachment::Percent, 50};
    ioPanel->SetDimension({WindowWidth(_templates.size()), kWindowHeight});
    ioPanel->SetFloatConstraints({centred, centred});
    return S_OK;
}

void ZYRHumanCreationBaseCmd::SetupWindow(ZYRVidFraPanel& panel) const {
    panel.SetName(IsA());
    panel.SetCollapsibleFlag(false);
    panel.SetMinimizeButtonFlag(true);
    panel.SetActiveFlag(true);
    panel.SetCompactFlag(false);
    panel.SetResizableFlag(true);
    panel.SetTitle(ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUIHelpForCommands", "ZYRHumanCreationCmdChkHdr.Title"));
    panel.SetAutoCloseFlag(true);
    panel.SetUseMarginsFlag(false);
    for (const char* catalogue : {IsA(), ClassName()}) {
        if (const auto icon = ZYRRscCatalog::BuildResource(catalogue, "Panel.Icon"); icon && !icon->empty()) {
            panel.SetIconName(*icon);
            panel.SetShowIconInTitleBar(true);
        }
    }
}

HRESULT ZYRHumanCreationBaseCmd::UpdateMainArea() {
    auto* pMainArea = RetrieveSypNamedObject<ZYRVidLayStack>("MainArea");
    HAN_REQUIRE(pMainArea, E_FAIL);
    // The handlers on the old sections are dropped before the sections are cleared, so that none
    // is left connected from an earlier filling and no click is handled twice.
    _galleryEvents.Reset();
    pMainArea->Clear();

    ZYRVidCtlListView* women = AddGenderSection(*pMainArea, EHumanGender::Woman);
    if (!women) return E_FAIL;
    // The first woman is selected to begin with. A list without rows has no index 0 to select.
    if (ZYRIVidMdl* model = women->GetSourceModel(); model->GetRowCount() > 0) {
        HanUIServices::SelectMdlIndex(women, model->CreateIndex(0), false, false);
    }

    auto* spacer = new ZYRVidSpacer(pMainArea);
    spacer->SetRequestedMinimumDimension({0, kSectionGap});
    pMainArea->Append(spacer);
    return AddGenderSection(*pMainArea, EHumanGender::Man) ? S_OK : E_FAIL;
}

ZYRVidCtlListView* ZYRHumanCreationBaseCmd::AddGenderSection(ZYRVidLayStack& mainArea, EHumanGender gender) {
    const bool women = gender == EHumanGender::Woman;
    const std::string word = women ? "Woman" : "Man";
    auto* section = new ZYRVidCtlHumanGenderSection(&mainArea, word + "Section");
    // A creation forced from within the section takes the same path as a click on the validation
    // button. It is not connected while HanRTServices reports a recording.
    if (!HanRTServices::IsRecord()) {
        _galleryEvents += section->AddHandler(section->ForceHumanCreation(), this, &Self::ValidationButtonClicked);
    }
    section->SetTitleText(Text(word + ".Text"));
    if (const auto icon = ZYRRscCatalog::BuildResource(ClassName(), word + ".Icon")) section->SetTitleTexture(*icon);

    ZYRVidCtlListView* pListView = section->GetListView();
    HAN_REQUIRE(pListView, nullptr);
    _galleryEvents += pListView->AddHandler(ZYRVidCtlListView::SelectionChanged(), this, &Self::OnThumbnailClicked);
    pListView->SetSourceModel(MakeThumbnailList(_templates, women));
    mainArea.Append(section);
    return pListView;
}

void ZYRHumanCreationBaseCmd::OnThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    // Only a single, valid selection counts. An event that leaves nothing selected, as clearing
    // the other list may raise, stops here and the chosen template stays.
    if (args.selected.size() != 1 || !args.selected.front().IsValid()) return;
    auto* pListView = Cast<ZYRVidCtlListView>(args.GetSender());
    HAN_REQUIRE(pListView);
    // The women's and the men's lists act as one choice, so a selection in one clears the other.
    // Without the comparison, a second click in the same list would clear the selection just made.
    if (_lastClickedList && _lastClickedList != pListView) HanUIServices::UnselectAll(_lastClickedList);
    _lastClickedList = pListView;

    const Ref<ZYRISYPIntrospectable> block = args.selected.front().GetElement();
    const std::optional<int> selectedID = block ? block->GetProperty("TemplateIndex").As<int>() : std::nullopt;
    if (!selectedID) return;
    HAN_REQUIRE(0 <= *selectedID && *selectedID < std::ssize(_templates));

    // This points into _templates, so it holds only as long as that vector is not changed.
    _selectedTemplate = &_templates[*selectedID];
    if (!_selectedTemplate->preview.empty()) SetPreviewPicture(LoadImage(_selectedTemplate->preview));
    UpdateInformation();
    SetValidationButtonEnable(true);
}

// A template must have been chosen before this is called. The record's own catalogue and key go
// first; without them, a Combinable figure, for example, gets "Kalvo.Info" from this class's
// catalogue.
void ZYRHumanCreationBaseCmd::UpdateInformation() {
    const HumanTemplateData& record = *_selectedTemplate;
    const std::string_view catalogue = record.catalog.empty() ? std::string_view(ClassName()) : record.catalog;
    const std::string_view key = record.infoKey.empty() ? DefaultInfoKey(record.tmpl.type) : record.infoKey;
    const TemplateWords words = DescribeTemplate(record);
    std::string text = words.title + "\n" + words.stature;
    if (!key.empty()) text += "\n\n" + ZYRMsgCatalog::BuildMessage(catalogue, key, {}, "");
    SetInfoText(text);
    SetInfoVisible(!_infoText.empty());
}

void ZYRHumanCreationBaseCmd::SetPreviewPicture(ZYRPixelImage* i_picture) {
    HAN_ASSERT(i_picture);
    // The uncropped picture is kept apart from the one shown, so that each change of size crops
    // from the whole picture and not from an earlier crop.
    _sourcePicture = i_picture;
    _previewPicture = i_picture;
    SetPreviewDimension();
    // SetPreviewDimension returns early while there is no container or it has no size, so the new
    // picture is announced here as well.
    DispatchModifyProperty("PreviewPicture");
}

void ZYRHumanCreationBaseCmd::SetPreviewDimension(const ZYRMathPoint2Df&) {
    if (!_previewContainer || !_sourcePicture) return;
    const ZYRMathPoint2Df room = _previewContainer->GetDimension();
    if (room.x <= 0 || room.y <= 0) return;

    const double roomRatio = room.x / room.y;
    const double pictureRatio = static_cast<double>(_sourcePicture->GetWidth()) / _sourcePicture->GetHeight();
    // A picture too wide for the room is cropped until it fills it: 900 by 600 in a room of 400 by
    // 800 has a ratio of 1.5 against 0.5, so the middle 300 columns are kept and shown at 400 by
    // 800. Any other picture stays whole at full height: 300 by 1000 is shown at 240 by 800.
    if (pictureRatio > roomRatio) {
        _previewDimension = room;
        _previewPicture = CropToMiddle(*_sourcePicture, static_cast<int>(_sourcePicture->GetHeight() * roomRatio));
    } else {
        _previewDimension = {static_cast<float>(room.y * pictureRatio), room.y};
        _previewPicture = _sourcePicture;
    }
    DispatchModifyProperty("PreviewPicture");
    DispatchModifyProperty("PreviewDimension");
}
