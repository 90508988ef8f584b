// The gallery in which the user picks the template of a human: thumbnails by gender, a preview, a description and the
// button that validates. It builds the template into the human that it carries; subclasses decide which that is.
#pragma once

#include "command/Undo.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "panels/ZYRHumanVidCtl.h"

class ZYRVidCtlButton;
class ZYRVidCtlListView;
class ZYRVidLayStack;
class ZYRVidMdlSelectionChangedEventArgs;

class ZYRHumanCreationBaseCmd : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanCreationBaseCmd, ZYRHumanVidCtl);

    explicit ZYRHumanCreationBaseCmd(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Withdraws a creation that is under way, and publishes ZYRHumanCreationCmdCancelledNotif.
    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT SetupMainPanel(ZYRVidFraPanel* ioPanel) override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

    /// A failure has been reported to the user, and has left the human and the undo stack as they were.
    virtual HRESULT CreateHuman(const HumanTemplate& tmpl);
    void ValidationButtonClicked();
    ZYRVidCtlButton* GetValidationButton() const;

    /// What is shown: the picture last set, or the middle of it when it is too wide for its place.
    ZYRPixelImage* GetPreviewPicture() const { return _previewPicture; }
    void SetPreviewPicture(ZYRPixelImage* i_picture);
    ZYRMathPoint2Df GetPreviewDimension() const { return _previewDimension; }
    /// Fits the preview to its container, whatever the value.
    void SetPreviewDimension(const ZYRMathPoint2Df& = {});

    bool GetManCheckState() const { return _manCheckState; }
    void SetManCheckState(bool on) { ModifyProperty("ManCheckState", _manCheckState, on); }
    bool GetWomanCheckState() const { return _womanCheckState; }
    void SetWomanCheckState(bool on) { ModifyProperty("WomanCheckState", _womanCheckState, on); }
    bool GetInfoVisible() const { return _infoVisible; }
    void SetInfoVisible(bool on) { ModifyProperty("InfoVisible", _infoVisible, on); }
    const ZYRUnicodeString& GetInfoText() const { return _infoText; }
    void SetInfoText(const ZYRUnicodeString& text) { ModifyProperty("InfoText", _infoText, text); }
    bool GetValidationButtonEnable() const { return _validationEnabled; }
    void SetValidationButtonEnable(bool on) { ModifyProperty("ValidationButtonEnable", _validationEnabled, on); }
    const ZYRUnicodeString& GetValidationButtonText() const { return _validationText; }
    void SetValidationButtonText(const ZYRUnicodeString& text) {
        ModifyProperty("ValidationButtonText", _validationText, text);
    }

protected:
    void OnEnd() override;

    /// Whether the variable FAST_LAUNCH, at load, asked for a template to be created without the gallery.
    static bool IsFastLaunchRequested();
    HRESULT FastLaunch();

    /// The creation replaces the body of a human that has one.
    void SetOverwriteMode(bool overwrite) { _overwriteMode = overwrite; }
    bool DisplayOverwriteConfirmationPopup() const;

    /// Opens the creation's undo step, which takes in the changes that follow; the other withdraws it.
    void AddUndoTransaction();
    void RemoveUndoTransaction();

    static ZYRUnicodeString Text(std::string_view key, const std::vector<ZYRUnicodeString>& parameters = {});

    /// Otherwise a validation closes only the window.
    bool _destroyOnValidation = true;

private:
    using EHumanGender = ZYRHumanUIRscServices::EHumanGender;

    void SetupWindow(ZYRVidFraPanel& panel) const;
    void ShowPrompt();
    HRESULT UpdateMainArea();
    ZYRVidCtlListView* AddGenderSection(ZYRVidLayStack& mainArea, EHumanGender gender);
    void OnThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args);
    void UpdateInformation();

    const std::vector<HumanTemplateData> _templates;
    const HumanTemplateData* _selectedTemplate = nullptr;
    WeakRef<ZYRVidCtlListView> _lastClickedList;
    Ref<ZYRUndoCommand> _pendingUndo;
    bool _overwriteMode = false;

    WeakRef<ZYRVidWidget> _previewContainer;
    Ref<ZYRPixelImage> _sourcePicture;
    Ref<ZYRPixelImage> _previewPicture;
    ZYRMathPoint2Df _previewDimension;

    bool _manCheckState = false;
    bool _womanCheckState = false;
    bool _infoVisible = true;
    bool _validationEnabled = true;
    ZYRUnicodeString _infoText;
    ZYRUnicodeString _validationText;

    Subscription _previewResized;
    Subscriptions _galleryEvents;
};
