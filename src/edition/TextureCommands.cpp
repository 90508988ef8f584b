// The commands that save the texture of the selected part to an image file, and replace it with one.

#include <utility>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Files.h"
#include "frame/ApplicationFrame.h"
#include "human/geometry/TextureTransaction.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "widgets/Dialogs.h"

namespace {

struct ImageFilter {
    /// Also the name of the format, for the first four.
    const char* name;
    const char* pattern;
};

constexpr ImageFilter kFilters[] = {{"PNG", "*.png"},
                                    {"JPEG", "*.jpg;*.jpeg;*.jpe;*.jfif"},
                                    {"BMP", "*.bmp;*.dib"},
                                    {"TGA", "*.tga"},
                                    {"All_Images", "*.png;*.jpg;*.jpeg;*.jpe;*.jfif;*.bmp;*.dib;*.tga"},
                                    {"All_Files", "*.*"}};
constexpr std::span<const ImageFilter> kExportFilters(kFilters, 4);

/// Finds the one selected part and shows a file dialog for it; ends with the dialog.
class TextureCmd : public ZYRCommand {
public:
    ZYRStatusChange Activate(ZYRCommand*, ZYRNotification*) override {
        if (IsDestructionRequested() || !_pDlgFile) return ZYRStatusChange::NothingToDo;
        // The first activation follows the start, which may have ended the command that had the focus, and that
        // command's end may have emptied the selection: the part found when the user started this one stands. Later
        // activations look at the selection again.
        const bool again = std::exchange(_activatedBefore, true);
        if ((again || !Mesh()) && !UpdateSelectedPart()) return ZYRStatusChange::NothingToDo;
        _pDlgFile->SetVisibility(ZYRDlgVisibility::Show);
        return ZYRStatusChange::Done;
    }

    void RequestDelayedDestruction() override {
        if (_pDlgFile && !IsDestructionRequested()) _lastFilterIndex = _pDlgFile->GetActiveFilterIndex();
        ZYRCommand::RequestDelayedDestruction();
    }

protected:
    /// The next dialog starts on `lastFilterIndex`, which outlives the command.
    TextureCmd(const ZYRString& name, ZYRDlgStyle style, std::span<const ImageFilter> filters, int& lastFilterIndex)
        : ZYRCommand(nullptr, name), _header(name + "Hdr"), _lastFilterIndex(lastFilterIndex) {
        const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
        HAN_REQUIRE(frame && frame->GetMainWindow());
        _pDlgFile = new ZYRDlgFile(this, _header, style);
        _pDlgFile->SetTitle(ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUIHelpForCommands", _header + ".Title"));
        std::vector<ZYRDlgFile::Filter> offered;
        for (const auto& [filterName, pattern] : filters) offered.push_back({filterName, pattern});
        _pDlgFile->SetFilterStrings(offered);
        _pDlgFile->SetActiveFilterIndex(_lastFilterIndex);
        _ok = Subscribe(_pDlgFile.Get(), ZYRDlgFile::GetDiaOKNotification(), [this] { OnDialogOk(); });
        _cancel =
            Subscribe(_pDlgFile.Get(), ZYRDlgFile::GetDiaCANCELNotification(), [this] { RequestDelayedDestruction(); });
    }

    virtual void UseFile(const std::string& path, ZYRRTHumanSkinnedMesh& mesh) = 0;

    /// When the selection is not one part, says so, ends the command and gives null.
    ZYRRTHumanSkinnedMesh* UpdateSelectedPart() {
        if (const char* messageKey = FindSelectedPart()) ShowError(messageKey);
        if (!Mesh()) RequestDelayedDestruction();
        return Mesh();
    }

    void ShowError(const char* messageKey, const ZYRMsgCatalog::Parameters& parameters = {}) const {
        const auto text = [&](const char* key, const ZYRMsgCatalog::Parameters& texts = {}) {
            return ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUIAddin",
                                               "ZYRVivoExpHumanUIAddin." + _header + '.' + key, texts);
        };
        HanDlgServices::showPopupError(text("Error"), text(messageKey, parameters));
    }

    /// Null when there is no main window.
    WeakRef<ZYRDlgFile> _pDlgFile;
    WeakRef<ZYRRTHuman> _human;

private:
    /// The mesh is kept by name: the human may be regenerated or deleted while the dialog is open.
    ZYRRTHumanSkinnedMesh* Mesh() const {
        return _human ? _human->GetSkinnedMesh(_human->GetSkinnedMeshIndexFromName(_meshName)) : nullptr;
    }

    /// Gives the key of the message for the user, if there is one.
    const char* FindSelectedPart() {
        _human = nullptr;
        const SpecObjectArray selected = GetSelectedFeatures();
        if (selected.empty()) return "NoPolyMeshSelected";
        if (selected.size() > 1) return "TooManyFeaturesSelected";
        ZYRISpecObject& feature = *selected.front();
        if (!feature.IsSubTypeOf(HumanFeatureType::kPolyMesh)) return "FeatureNotAPolyMesh";
        HAN_REQUIRE(feature.GetFather(), nullptr);
        _meshName = feature.GetFather()->GetName();
        _human = HanPLMServices::GetInstOfHumanRootHelper(HanPLMServices::GetHumanRootOfFeatureHelper(&feature));
        HAN_REQUIRE(_human, nullptr);
        return Mesh() ? nullptr : "PartNotAPolyMesh";
    }

    void OnDialogOk() {
        _pDlgFile->SetVisibility(ZYRDlgVisibility::Hide);
        if (ZYRRTHumanSkinnedMesh* mesh = Mesh())
            UseFile(_pDlgFile->GetSelection(), *mesh);
        else
            ShowError("PartNotAPolyMesh");
        RequestDelayedDestruction();
    }

    const std::string _header;
    int& _lastFilterIndex;
    std::string _meshName;
    bool _activatedBefore = false;
    Subscription _ok, _cancel;
};

const char* FileNamePrefix(const ZYRRTHuman& human) {
    switch (human.human_type) {
        case FigureKind::Combinable:
            return human.GetSkeleton()->female ? "F_" : "M_";
        case FigureKind::Fixed:
            return "C_";
        case FigureKind::Parametric:
            return "I_";
        default:
            return "";
    }
}

}  // namespace

class ZYRHumanExportTextureCmd : public TextureCmd {
    ZYR_COMPONENT(ZYRHumanExportTextureCmd, ZYRCommand);

    ZYRHumanExportTextureCmd() : TextureCmd(ClassName(), ZYRDlgFileSave, kExportFilters, _lastFilter) {
        ZYRRTHumanSkinnedMesh* mesh = _pDlgFile ? UpdateSelectedPart() : nullptr;
        if (!mesh) return;
        const HanTexture& texture = mesh->GetMaterial()->diffuse();
        if (texture.path.empty() && !texture.image) {
            ShowError("NoTextureInMaterial");
            RequestDelayedDestruction();
            return;
        }
        if (texture.path.empty()) HanPLMServices::saveImageToTmpPngFile(texture.image, "_tmp_pixel_image");
        _pDlgFile->SetFileName(FileNamePrefix(*_human) + mesh->GetDisplayName() + "_DF");
        _pDlgFile->SetVisibility(ZYRDlgVisibility::Show);
    }

private:
    void UseFile(const std::string& path, ZYRRTHumanSkinnedMesh& mesh) override {
        const HanTexture& texture = mesh.GetMaterial()->diffuse();
        const Ref<ZYRPixelImage> image = texture.image ? texture.image : ZYRPixelImage::CreateFromFile(texture.path);
        if (!image)
            HanDlgServices::showPopupError("Internal Error", "OnExport :: The texture is not valid.");
        else if (FAILED(image->WriteToFile(kExportFilters[_pDlgFile->GetActiveFilterIndex()].name, path)))
            ShowError("UnableToWriteFile");
    }

    static inline int _lastFilter = 0;
};
ZYR_REGISTER(ZYRHumanExportTextureCmd);

class ZYRHumanImportTextureCmd : public TextureCmd {
    ZYR_COMPONENT(ZYRHumanImportTextureCmd, ZYRCommand);

    ZYRHumanImportTextureCmd() : TextureCmd(ClassName(), ZYRDlgFileOpen, kFilters, _lastFilter) {
        ZYRRTHumanSkinnedMesh* mesh = _pDlgFile ? UpdateSelectedPart() : nullptr;
        if (!mesh) return;
        // A read-only human is refused before any question or file.
        if (!Refuses() &&
            HandleImportedMaterialOverwrite({.imported = mesh->GetMaterial()->diffuse().imported}, nullptr))
            _pDlgFile->SetVisibility(ZYRDlgVisibility::Show);
        else
            RequestDelayedDestruction();
    }

private:
    /// The texture refers to a copy of the human's own, so the user's file may change or go.
    void UseFile(const std::string& path, ZYRRTHumanSkinnedMesh& mesh) override {
        // The human may have become read-only while the dialog was open.
        if (Refuses()) return;
        const std::optional<std::string> copy =
            ZYRRTHumanGlobal::GetHumanGlobal().GetStorage().CreateHumanTempFileNamed(ZYRFilePath(path).basename);
        auto failure = ZYRPixelImage::ReadFailure::Unreadable;
        const Ref<ZYRPixelImage> image =
            copy && ZYRFCopy(path, *copy) ? ZYRPixelImage::CreateFromFile(*copy, failure) : nullptr;
        if (failure == ZYRPixelImage::ReadFailure::TooLarge)
            return ShowError("ImageTooLarge", {std::to_string(ZYRPixelImage::kMaxSide)});
        if (!image) return ShowError("UnableToOpenFile");

        ZYRIHumanInstance* instance = _human->GetHumanInstance();
        const auto change = MakeRef<ZYRHumanTextureImportTransaction>(
            instance, mesh.GetMeshName(), mesh.GetMaterial()->diffuse(), HanTexture{image, *copy, true});
        const ZYRUnicodeString title =
            ZYRMsgCatalog::BuildMessage("ZYRHumanCombineSectionCtl", "TextureImported.UndoTitle");
        if (SUCCEEDED(ZYRVivoExpHumanUndoRedo::AddTransaction(instance, title, change))) change->RedoTransaction();
    }

    /// True when the human is read-only, after saying so.
    bool Refuses() const {
        const HumanData& data = _human->GetHumanData();
        return data.valid && RefusesEdit(data);
    }

    static inline int _lastFilter = 0;
};
ZYR_REGISTER(ZYRHumanImportTextureCmd);
