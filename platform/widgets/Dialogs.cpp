/*
 * Puts Qt's message box and file dialog behind the toolkit's own dialog classes. The message box
 * blocks its caller and turns the button pressed into an answer; the file dialog is shown and
 * hidden by SetVisibility and reports its end through the OK or CANCEL callbacks. Both are
 * children of the host's window, which may delete them first, so the methods of ZYRDlgFile test
 * the pointer before they use it.
 */
#include "widgets/Dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTreeView>

#include "widgets/private/Peer.h"

namespace {

constexpr int kMessageIconSide = 36;
/// Qt's own first size cuts the places on the left and the dates in the middle.
constexpr QSize kFileDialogSize(860, 500);

/// A dialog that is deleted with this object, unless the host's window took it along before.
template <class Dialog>
class OwnedDialog {
public:
    explicit OwnedDialog(const ZYRString& name) : _dialog(new Dialog(GetHostWindow())) {
        _dialog->setObjectName(ToQString(name));
    }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;
    // The QPointer turns null when Qt deletes the dialog along with its parent, and deleting null
    // does nothing.
    ~OwnedDialog() { delete _dialog; }

    Dialog* operator->() const { return _dialog; }
    operator Dialog*() const { return _dialog; }

private:
    QPointer<Dialog> _dialog;
};

const char* IconOf(ZYRDlgStyle style) {
    // The gravest flag wins: a style with both error and warning gets the error icon, and one with
    // none of the three the question mark.
    if (style & ZYRDlgNfyError) return "I_VidError";
    if (style & ZYRDlgNfyWarning) return "I_VidWarning";
    return style & ZYRDlgNfyInformation ? "I_VidInformation" : "I_VidQuestion";
}

}  // namespace

ZYRDlgAnswer ZYRDlgNotify::DisplayBlocked(const ZYRUnicodeString& message, const ZYRUnicodeString& title) {
    const bool cancels = GetStyle() & ZYRDlgNfyYesNoCancel;
    const bool asks = cancels || (GetStyle() & ZYRDlgNfyYesNo);
    const OwnedDialog<QMessageBox> box(GetName());
    box->setWindowTitle(ToQString(title));
    // Otherwise Qt would guess the format, and a message with tags in it could appear as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQString(message));
    box->setIconPixmap(
        LoadIcon(IconOf(GetStyle())).pixmap({kMessageIconSide, kMessageIconSide}, box->devicePixelRatioF()));
    box->setStandardButtons((asks ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok) |
                            (cancels ? QMessageBox::Cancel : QMessageBox::NoButton));
    box->setDefaultButton(asks ? QMessageBox::Yes : QMessageBox::Ok);
    // Esc gives the most cautious answer on offer: Cancel if there is one, else No, else Ok.
    box->setEscapeButton(cancels ? QMessageBox::Cancel : asks ? QMessageBox::No : QMessageBox::Ok);

    const DispatchScope scope;  // Nothing on the caller's stack may be deleted while the box runs the event loop.
    switch (box->exec()) {
        case QMessageBox::Ok:
            return ZYRDlgAnswer::Ok;
        case QMessageBox::Cancel:
            return ZYRDlgAnswer::Cancel;
        case QMessageBox::Yes:
            return ZYRDlgAnswer::Yes;
        case QMessageBox::No:
            return ZYRDlgAnswer::No;
        default:
            return ZYRDlgAnswer::None;
    }
}

struct ZYRDlgFile::State {
    OwnedDialog<QFileDialog> dialog;
};

ZYRDlgFile::ZYRDlgFile(ZYRCommand* father, const ZYRString& name, ZYRDlgStyle style)
    : ZYRDialog(father, name, style), _state(new State{OwnedDialog<QFileDialog>(name)}) {
    const auto& dialog = _state->dialog;
    // Compares with the whole mask, so a style that shares only some of its bits still opens
    // rather than saves.
    const bool saves = (style & ZYRDlgFileSave) == ZYRDlgFileSave;
    // The search for "treeView" below needs Qt's own dialog; a native one has no such child.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Takes the larger of each measure: a hint of 700 by 550 gives 860 by 550.
    dialog->resize(dialog->sizeHint().expandedTo(kFileDialogSize));
    // Qt sizes its columns for a narrower dialog and cuts the dates in the middle: the name takes what is left.
    if (auto* details = dialog->findChild<QTreeView*>("treeView")) {
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call above, which sets the mode of every column, this one included.
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Qt emits finished when the dialog is accepted or rejected, but not when setVisible hides it,
    // so hiding by code runs neither callback.
    QObject::connect(dialog, &QDialog::finished, dialog, [this](int result) {
        DispatchCallbacks(this, result == QDialog::Accepted ? GetDiaOKNotification() : GetDiaCANCELNotification());
    });
}

ZYRDlgFile::~ZYRDlgFile() = default;

void ZYRDlgFile::RequestDelayedDestruction() {
    // Hidden at once, as the object itself may live on for a while after the request.
    SetVisibility(ZYRDlgVisibility::Hide);
    ZYRDialog::RequestDelayedDestruction();
}

void ZYRDlgFile::SetVisibility(ZYRDlgVisibility visibility) {
    // Once destruction has been requested, Show hides too, so the dialog can't come back.
    if (_state->dialog) _state->dialog->setVisible(visibility == ZYRDlgVisibility::Show && !IsDestructionRequested());
}

void ZYRDlgFile::SetTitle(const ZYRUnicodeString& title) {
    if (_state->dialog) _state->dialog->setWindowTitle(ToQString(title));
}

void ZYRDlgFile::SetDirectory(const std::string& folder) {
    if (_state->dialog) _state->dialog->setDirectory(ToQString(folder));
}

void ZYRDlgFile::SetFileName(const ZYRUnicodeString& name) {
    if (_state->dialog) _state->dialog->selectFile(ToQString(name));
}

void ZYRDlgFile::SetFilterStrings(const std::vector<Filter>& filters) {
    QStringList lines;
    for (const auto& [description, pattern] : filters) {
        // Qt wants patterns parted by spaces: "Images" with "*.png;*.jpg" becomes "Images (*.png
        // *.jpg)". "*.*" becomes "*", which also matches names without a dot.
        const QString patterns = pattern == "*.*" ? "*" : ToQString(pattern).replace(';', ' ');
        lines << ToQString(description) + " (" + patterns + ')';
    }
    if (_state->dialog) _state->dialog->setNameFilters(lines);
}

void ZYRDlgFile::SetActiveFilterIndex(int index) {
    const auto& dialog = _state->dialog;
    // An index outside the list is ignored, and the filter chosen before stays.
    if (dialog && index >= 0 && index < dialog->nameFilters().size())
        dialog->selectNameFilter(dialog->nameFilters()[index]);
}

int ZYRDlgFile::GetActiveFilterIndex() const {
    const auto& dialog = _state->dialog;
    // Looks the filter up by its text, so of two equal lines the first is reported; -1 if there is
    // no match or no dialog.
    return dialog ? static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) : -1;
}

ZYRUnicodeString ZYRDlgFile::GetSelection() const {
    // Only the first file counts; value(0) gives an empty string when nothing is selected.
    return _state->dialog ? _state->dialog->selectedFiles().value(0).toStdString() : "";
}
