/*
 * Runs a piece of work on the calling thread under a modal dialog with a bar, a comment and a
 * cancel button. The work receives a range, may divide it among its steps, and calls Reach to move
 * the bar and learn whether to go on. Cancelling only sets a flag, so the work itself has to stop
 * and return.
 */
#include "widgets/Progress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include "core/Signal.h"
#include "widgets/private/Bridge.h"

class ProgressDialog : public QDialog {
public:
    ProgressDialog(std::string_view icon, const ZYRUnicodeString& title) : QDialog(GetHostWindow()) {
        constexpr int kIconSize = 32, kWidth = 380;
        setObjectName("Progress");
        setWindowTitle(QString::fromStdString(title));
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(kWidth);

        auto* picture = new QLabel;
        picture->setPixmap(LoadIcon(icon).pixmap(kIconSize));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* grid = new QGridLayout(this);
        grid->addWidget(picture, 0, 0, 2, 1);
        grid->addWidget(comment, 0, 1);
        grid->addWidget(bar, 1, 1);
        grid->addWidget(buttons, 2, 1);
    }

    // The cancel button, Escape and closing the window all end here. The dialog hides, but the
    // flag stays for the next Reach.
    void reject() override {
        cancelled = true;
        QDialog::reject();
    }

    QLabel* const comment = new QLabel;
    QProgressBar* const bar = new QProgressBar;
    bool cancelled = false;
};

// Percentages are relative to this range, so parts nest: Part(50, 100) of the whole starts at 50
// with length 50, and Part(0, 50) of that covers 50 to 75.
HanProgressRange HanProgressRange::Part(double from, double to) const {
    HanProgressRange part = *this;
    part._start = _start + _length * from / 100;
    part._length = _length * (to - from) / 100;
    return part;
}

bool HanProgressRange::Reach(double percent) const {
    if (!_dialog) return true;
    _dialog->bar->setValue(int(_start + _length * percent / 100));
    // The work holds the thread, so without this the bar would not repaint and a click on cancel
    // would not arrive.
    QCoreApplication::processEvents();
    return !_dialog->cancelled;
}

void HanProgressRange::SetComment(const ZYRUnicodeString& comment) const {
    if (_dialog) _dialog->comment->setText(QString::fromStdString(comment));
}

HRESULT executeProgressTask(const std::function<HRESULT(HanProgressRange)>& body, std::string_view icon,
                            const ZYRUnicodeString& title) {
    // Nothing that the work relies on may be destroyed by an idle call while events are processed.
    const DispatchScope scope;
    ProgressDialog dialog(icon, title);
    dialog.show();
    HanProgressRange whole;
    // The range and its copies point to this local dialog, so none may be used after the body
    // returns.
    whole._dialog = &dialog;
    return body(whole);
}
