// What a library needs to add a page to the settings dialog: the interfaces that the dialog drives, and the classic
// controls that a page is made of.
#pragma once

#include "core/Settings.h"
#include "widgets/Dialogs.h"

class ZYRVidCtlBaseCombo;
class ZYRVidCtlButton;
class ZYRVidLayGrid;
class ZYRVidWidget;

/// A control of a page. It lies in its father, a frame, and ends with it. Its text is the message "<name>.Title" of the
/// catalogue that the nearest of its fathers names.
class ZYRDlgControl : public ZYRDialog {
    ZYR_COMPONENT(ZYRDlgControl, ZYRDialog);

    enum class Attachment { Left = 10, AllSides = 30 };

    /// The catalogues of the class and of its bases, from level 0 up; empty past the last.
    virtual ZYRString GetResourceFilename(int /*level*/) const { return {}; }

    /// Shows the control in that cell of its father.
    void SetGridConstraints(int row, int column, Attachment attachment);
    ZYRVidWidget* GetWidget() const { return _widget; }

protected:
    /// `widget` is new, and becomes the control's own.
    ZYRDlgControl(ZYRDialog* father, const ZYRString& name, ZYRVidWidget* widget);
    ZYRUnicodeString GetText() const;

private:
    WeakRef<ZYRVidWidget> _widget;
};

/// A grid of controls. Its last column takes the room to spare.
class ZYRDlgFrame : public ZYRDlgControl {
    ZYR_COMPONENT(ZYRDlgFrame, ZYRDlgControl);

    ZYRDlgFrame(ZYRDialog* father, const ZYRString& name);

    void Place(ZYRDlgControl& child, int row, int column, Attachment attachment);

private:
    int _lastColumn = 0;
};

/// A titled group of options.
class ZYRDlgToolsOptionsFrame : public ZYRDlgControl {
    ZYR_COMPONENT(ZYRDlgToolsOptionsFrame, ZYRDlgControl);

    ZYRDlgToolsOptionsFrame(ZYRDialog* father, const ZYRString& name);
    /// The father for its options.
    ZYRDlgFrame* GetOptionsFrame() const { return _options; }

private:
    WeakRef<ZYRDlgFrame> _options;
};

class ZYRDlgLabel : public ZYRDlgControl {
    ZYR_COMPONENT(ZYRDlgLabel, ZYRDlgControl);

    ZYRDlgLabel(ZYRDialog* father, const ZYRString& name);
};

class ZYRDlgCheckButton : public ZYRDlgControl {
    ZYR_COMPONENT(ZYRDlgCheckButton, ZYRDlgControl);

    ZYRDlgCheckButton(ZYRDialog* father, const ZYRString& name);

    /// The user has changed its state.
    static constexpr ZYREventName GetChkBModifyNotification() { return "ZYRDlgChkBModify"; }

    bool IsChecked() const;
    void SetChecked(bool checked);

private:
    ZYRVidCtlButton& Button() const;
};

class ZYRDlgCombo : public ZYRDlgControl {
    ZYR_COMPONENT(ZYRDlgCombo, ZYRDlgControl);

    ZYRDlgCombo(ZYRDialog* father, const ZYRString& name);

    /// The user has chosen a line.
    static constexpr ZYREventName GetComboSelectNotification() { return "ZYRDlgComboSelect"; }

    void AppendLine(const ZYRUnicodeString& text);
    /// Empty when no line is selected.
    ZYRUnicodeString GetSelectedLine() const;
    /// Selects the line of that text, or none.
    void SetSelect(const ZYRUnicodeString& text);

private:
    ZYRVidCtlBaseCombo& Combo() const;
};

/// Shows whether an administrator has fixed a setting and, if so, disables the controls that edit it.
class ZYRDlgLock : public ZYRDlgControl {
    ZYR_COMPONENT(ZYRDlgLock, ZYRDlgControl);

    ZYRDlgLock(ZYRDialog* father, const ZYRString& name, const ZYRSettingInfo& info);
    void AddAssociatedDialog(ZYRDlgControl& control) const;

private:
    bool _locked;
};

/// The frame that an editor fills.
class ZYREditorPage : public ZYRDlgFrame {
    ZYR_COMPONENT(ZYREditorPage, ZYRDlgFrame);

    using ZYRDlgFrame::ZYRDlgFrame;
};

/// One page of settings. It writes each change to its repositories at once.
class ZYRIUserSettings : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIUserSettings, ZYRBaseUnknown);

    virtual void BuildEditor(ZYREditorPage* page) = 0;
    /// Shows the stored values; called once the page is built, and after a reset.
    virtual void SetUserSettingsValue() = 0;
    /// The user has asked for the defaults.
    virtual void ResetUserSettings() = 0;
    /// The dialog is closing with OK.
    virtual void CommitModification() = 0;
    /// It is closing in any other way.
    virtual void CancelModification() = 0;
};

/// A page whose editor is one frame of controls over one settings repository. `Dialog` is a ZYRDlgFrame made on the
/// page, with `Build()` and `ValueSettings()`; the repository is reset, committed and saved, or rolled back.
template <class Dialog>
class ZYRDialogUserSettings : public ZYRIUserSettings {
public:
    explicit ZYRDialogUserSettings(ZYRSysSettingRepository* repository) : _repository(repository) {}

    void BuildEditor(ZYREditorPage* page) override {
        if (!page) return;
        _dialog = new Dialog(page);
        _dialog->Build();
        _dialog->SetGridConstraints(0, 0, ZYRDlgControl::Attachment::AllSides);
    }

    void SetUserSettingsValue() override {
        if (_dialog && !_dialog->IsDestructionRequested()) _dialog->ValueSettings();
    }

    void ResetUserSettings() override {
        if (_repository) _repository->ResetToAdminValues();
    }

    void CommitModification() override {
        if (_repository && SUCCEEDED(_repository->Commit())) _repository->SaveRepository();
    }

    void CancelModification() override {
        if (_repository) _repository->Rollback();
    }

private:
    ZYRSysSettingRepository* _repository;
    WeakRef<Dialog> _dialog;
};

/// Makes editors by name. Libraries extend the late type "ZYRUserSettingsManager" with one for each of their pages,
/// under an interface of its own, derived from this one and called "ZYRI<Page>Factory" for the editor "ZYR<Page>".
class ZYRIGenericFactory : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIGenericFactory, ZYRBaseUnknown);

    virtual bool MatchEditorName(std::string_view name) const = 0;
    /// A new editor; null when it has no interface of that name.
    virtual Ref<ZYRBaseUnknown> CreateEditorInterface(std::string_view interfaceName) = 0;
};
