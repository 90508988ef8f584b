#include "frame/SettingsDialog.h"

#include "core/Catalogues.h"
#include "core/Text.h"
#include "frame/ApplicationFrame.h"
#include "widgets/Windows.h"

namespace {

ZYRUnicodeString Text(const std::string& key) {
    return ZYRMsgCatalog::BuildMessage("ZYRFrame", key);
}

Ref<ZYRIUserSettings> CreateEditor(const ZYRString& name) {
    const Ref<ZYRBaseUnknown> manager = ZYRDictionary::Instantiate("ZYRUserSettingsManager");
    if (!manager) return nullptr;
    const ZYRMetaClass& interface = ZYRMetaClass::Declare(ReplaceAll(name, "ZYR", "ZYRI") + "Factory");
    const auto factory = Query<ZYRIGenericFactory>(manager->GetExtension(interface));
    if (!factory || !factory->MatchEditorName(name)) return nullptr;
    return Query<ZYRIUserSettings>(factory->CreateEditorInterface(ZYRIUserSettings::ClassName()));
}

}  // namespace

void ZYRSettingsDialog::Show(const std::vector<ZYRString>& editorNames) {
    static WeakRef<ZYRSettingsDialog> open;
    if (!open || open->IsDestructionRequested()) open = new ZYRSettingsDialog(editorNames);
    open->_window->EnsureVisible();
}

ZYRSettingsDialog::ZYRSettingsDialog(const std::vector<ZYRString>& editorNames)
    : ZYRDialog(ZYRApplicationFrame::GetFrame() ? ZYRApplicationFrame::GetFrame()->GetMainWindow() : nullptr,
                ClassName()),
      _window(new ZYRVidFraDialog(this, "SettingsDialog")) {
    auto* pages = new ZYRVidLayStack;
    pages->SetCellSpacing(12);
    for (const ZYRString& name : editorNames) {
        const Ref<ZYRIUserSettings> editor = CreateEditor(name);
        if (!editor) continue;
        auto* page = new ZYREditorPage(this, name);
        editor->BuildEditor(page);
        editor->SetUserSettingsValue();
        pages->Append(page->GetWidget());
        _editors.push_back(editor);
    }
    // In a window too short for them the pages scroll, and the buttons stay in view below them.
    auto* scrolled = new ZYRVidCtlScrollableArea(nullptr, "SettingsPages");
    scrolled->SetHScrollbarPolicy(ZYRVidScrollbarPolicy::AlwaysHidden);
    scrolled->SetScrolledWidget(pages);
    auto* column = new ZYRVidLayStack;
    column->SetCellSpacing(12);
    column->Append(scrolled, ZYRVidLayStackConstraints(ZYRVidStackAttachment::Stretched, 1));
    column->Append(CreateButtons());

    _window->SetTitle(Text("Settings.Title"));
    _window->SetActiveFlag(true);
    _window->SetApplicativeWidget(column);
    _subscriptions +=
        Subscribe(_window, ZYRVidFraWindow::GetCloseNotification(), this, &Self::RequestDelayedDestruction);
}

ZYRVidWidget* ZYRSettingsDialog::CreateButtons() {
    auto* row = new ZYRVidLayStack;
    row->SetOrientation(ZYRVidOrientation::Horizontal);
    row->SetCellSpacing(8);
    const auto add = [&](const std::string& name, void (Self::*action)()) {
        auto* button = new ZYRVidCtlPushButton(row, name);
        button->SetLabel(Text(name + ".Label"));
        button->SetMinimumDimension({80, 0});
        _subscriptions += button->AddHandler(ZYRVidWidget::Click(), this, action);
        row->Append(button);
        return button;
    };

    add("ResetButton", &Self::Reset);
    row->Append(new ZYRVidSpacer, ZYRVidLayStackConstraints(ZYRVidStackAttachment::Stretched, 1));
    add("CancelButton", &Self::RequestDelayedDestruction);
    ZYRVidCtlButton* ok = add("OkButton", &Self::Accept);
    ok->SetLook(ZYRVidButtonLook::Primary);
    _window->SetDefaultButton(ok);
    return row;
}

void ZYRSettingsDialog::Reset() {
    for (ZYRIUserSettings* editor : _editors) {
        editor->ResetUserSettings();
        editor->SetUserSettingsValue();
    }
}

void ZYRSettingsDialog::Accept() {
    for (ZYRIUserSettings* editor : std::exchange(_editors, {})) editor->CommitModification();
    RequestDelayedDestruction();
}

void ZYRSettingsDialog::RequestDelayedDestruction() {
    _subscriptions.Reset();
    for (ZYRIUserSettings* editor : std::exchange(_editors, {})) editor->CancelModification();
    ZYRDialog::RequestDelayedDestruction();
}
