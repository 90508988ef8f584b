#include "frame/SettingsPage.h"

#include "core/Catalogues.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"

namespace {

constexpr int kSpacing = 8;

}  // namespace

ZYRDlgControl::ZYRDlgControl(ZYRDialog* father, const ZYRString& name, ZYRVidWidget* widget)
    : ZYRDialog(father, name), _widget(widget) {
    widget->SetFather(this);
    widget->SetName(name);
}

void ZYRDlgControl::SetGridConstraints(int row, int column, Attachment attachment) {
    if (auto* frame = dynamic_cast<ZYRDlgFrame*>(GetFather())) frame->Place(*this, row, column, attachment);
}

ZYRUnicodeString ZYRDlgControl::GetText() const {
    for (const ZYRCommand* father = GetFather(); father; father = father->GetFather()) {
        const auto* control = dynamic_cast<const ZYRDlgControl*>(father);
        const ZYRString catalogue = control ? control->GetResourceFilename(0) : ZYRString();
        if (!catalogue.empty()) return ZYRMsgCatalog::BuildMessage(catalogue, GetName() + ".Title");
    }
    return GetName();
}

ZYRDlgFrame::ZYRDlgFrame(ZYRDialog* father, const ZYRString& name) : ZYRDlgControl(father, name, new ZYRVidLayGrid) {
    Cast<ZYRVidLayGrid>(GetWidget())->SetCellSpacing(kSpacing);
}

void ZYRDlgFrame::Place(ZYRDlgControl& child, int row, int column, Attachment attachment) {
    auto& grid = *Cast<ZYRVidLayGrid>(GetWidget());
    const bool stretched = attachment == Attachment::AllSides;
    grid.SetConstraints(child.GetWidget(),
                        ZYRVidLayGridConstraints(row, column, 1, 1, true, stretched, stretched, stretched));
    grid.SetColumnWeight(_lastColumn, 0);
    _lastColumn = std::max(_lastColumn, column);
    grid.SetColumnWeight(_lastColumn, 1);
}

ZYRDlgToolsOptionsFrame::ZYRDlgToolsOptionsFrame(ZYRDialog* father, const ZYRString& name)
    : ZYRDlgControl(father, name, new ZYRVidCtlGroupBox), _options(new ZYRDlgFrame(this, name + "Options")) {
    auto& box = *Cast<ZYRVidCtlGroupBox>(GetWidget());
    box.SetLabel(GetText());
    box.SetContent(_options->GetWidget());
}

ZYRDlgLabel::ZYRDlgLabel(ZYRDialog* father, const ZYRString& name) : ZYRDlgControl(father, name, new ZYRVidGPLabel) {
    Cast<ZYRVidGPLabel>(GetWidget())->SetText(GetText());
}

ZYRDlgCheckButton::ZYRDlgCheckButton(ZYRDialog* father, const ZYRString& name)
    : ZYRDlgControl(father, name, new ZYRVidCtlCheckBox) {
    Button().SetLabel(GetText());
    Button()
        .AddHandler(ZYRVidWidget::Click(), [this] { DispatchCallbacks(this, GetChkBModifyNotification()); })
        .Detach();
}

bool ZYRDlgCheckButton::IsChecked() const {
    return Button().GetCheckState();
}

void ZYRDlgCheckButton::SetChecked(bool checked) {
    Button().SetCheckState(checked);
}

ZYRVidCtlButton& ZYRDlgCheckButton::Button() const {
    return *Cast<ZYRVidCtlButton>(GetWidget());
}

ZYRDlgCombo::ZYRDlgCombo(ZYRDialog* father, const ZYRString& name)
    : ZYRDlgControl(father, name, new ZYRVidCtlSimpleCombo) {
    constexpr float kWidth = 250;
    Combo().SetMinimumDimension({kWidth, 0});
    Combo()
        .AddHandler(ZYRVidCtlBaseCombo::ComboSelect(),
                    [this] { DispatchCallbacks(this, GetComboSelectNotification()); })
        .Detach();
}

void ZYRDlgCombo::AppendLine(const ZYRUnicodeString& text) {
    Combo().SetLine(text);
}

ZYRUnicodeString ZYRDlgCombo::GetSelectedLine() const {
    return Combo().GetLine(Combo().GetSelectedIndex());
}

void ZYRDlgCombo::SetSelect(const ZYRUnicodeString& text) {
    int line = Combo().GetLineCount() - 1;
    while (line >= 0 && Combo().GetLine(line) != text) --line;
    Combo().SetSelectedIndex(line);
}

ZYRVidCtlBaseCombo& ZYRDlgCombo::Combo() const {
    return *Cast<ZYRVidCtlBaseCombo>(GetWidget());
}

ZYRDlgLock::ZYRDlgLock(ZYRDialog* father, const ZYRString& name, const ZYRSettingInfo& info)
    : ZYRDlgControl(father, name, new ZYRVidGPSquare), _locked(info.locked) {
    auto& symbol = *Cast<ZYRVidGPSquare>(GetWidget());
    // The column of locks keeps its width when a short window narrows the page for its scroll bar.
    symbol.SetDimension({16, 16});
    symbol.SetMinimumDimension({16, 16});
    symbol.SetTexture(_locked ? "I_Locked" : "I_Unlocked");
    symbol.SetTooltip(ZYRMsgCatalog::BuildMessage("ZYRFrame", _locked ? "Lock.Locked" : "Lock.Unlocked"));
}

void ZYRDlgLock::AddAssociatedDialog(ZYRDlgControl& control) const {
    control.GetWidget()->SetEnableFlag(!_locked);
}
