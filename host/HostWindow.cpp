/*
 * Runs the main window: it opens a document, keeps the tree, view, player bar, titles and prompt
 * on the current editor, and carries out the host's own commands. Layout events lead to
 * ShowEditor, the one place that switches editors; it renews the subscriptions tied to the editor
 * and then redraws what depends on it. Questions and notices go through a blocking popup. Closing
 * and replacing a document both pass through CloseDocument, whose answer decides whether they go
 * on.
 */
#include "HostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "Actions.h"
#include "DocumentTree.h"
#include "HostTexts.h"
#include "PlayerBar.h"
#include "ViewArea.h"
#include "Workbench.h"
#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "frame/Menus.h"
#include "model/Document.h"
#include "model/Navigation.h"
#include "model/Selection.h"
#include "widgets/Dialogs.h"
#include "widgets/private/Bridge.h"

namespace {

constexpr QSize kPreferredSize(1600, 900);

// Returns once the user has answered. The answer is taken before the popup is asked to destroy
// itself.
ZYRDlgAnswer ShowPopup(const QString& title, const QString& message, ZYRDlgStyle style) {
    const Ref<ZYRDlgNotify> popup =
        new ZYRDlgNotify(ZYRApplicationFrame::GetFrame()->GetMainWindow(), "HostPopup", style);
    const ZYRDlgAnswer answer = popup->DisplayBlocked(message.toStdString(), title.toStdString());
    popup->RequestDelayedDestruction();
    return answer;
}

/// What the prompt line says while no command has anything to say.
QString IdlePrompt(const ZYRFrmEditor* editor) {
    if (!editor) return {};
    ZYRBaseUnknown* root = editor->GetDocument()->GetRoot();
    // The active object may lie inside a product, so the product on its path is the one compared
    // with the root and named.
    ZYRBaseUnknown* active = editor->GetUIActiveObject()->FindElement(ZYRIPLMNavOccurrence::ClassName());
    if (active == root) return HostText("Prompt.Idle");
    return HostText("Prompt.Inside", {GetTreeLabel(active).c_str(), GetTreeLabel(root).c_str()});
}

}  // namespace

HostWindow::HostWindow() : _frame(MakeRef<ZYRApplicationFrame>()), _workbench(std::make_unique<Workbench>()) {
    ApplyTheme();
    setObjectName("MainWindow");
    setWindowIcon(LoadIcon("I_Manikin"));
    setStyleSheet(QString::fromStdString(ReadEntireFile(ResourcePath("styles/Host.qss")).value_or("")));
    // Each side is limited on its own: with 1280 by 720 available, the window becomes 1152 by 648.
    resize(kPreferredSize.boundedTo(screen()->availableSize() * 0.9));

    CreateActions();
    CreateToolbar();
    CreateMenus();
    CreatePanes();
    SetHostWindow(this);
    SetHostViewArea(_viewArea);

    ZYRFrmLayout* layout = ZYRFrmLayout::GetCurrentLayout();
    _subscriptions +=
        Subscribe(layout, ZYRFrmEditor::EDITOR_ACTIVATED(), [this, layout] { ShowEditor(layout->GetCurrentEditor()); });
    _subscriptions += Subscribe(layout, ZYRFrmEditor::EDITOR_CLOSE_ENDED(), [this](const ZYRCallbackEvent& event) {
        // The closing of an editor other than the one shown leaves the window as it is.
        if (event.publisher == _editor.Get()) ShowEditor(nullptr);
    });
    _subscriptions += Subscribe(_frame, ZYRApplicationFrame::NOTICE_CHANGED(), this, &HostWindow::ShowPrompt);
    _subscriptions += ZYRCommandHeader::OnNotInstalled([this](const ZYRCommandHeader& header) {
        Tell(HostText("NotInstalled.Title"), HostText("NotInstalled.Message", {HeaderTitle(header)}));
    });
    _subscriptions += OnSettingsNotSaved([this](const ZYRSettingsSaveFailure& failure) {
        // Saves happen inside the panels' own callbacks, which a blocking popup must not interrupt.
        if (!std::exchange(_toldSettingsNotSaved, true))
            QTimer::singleShot(0, this, [this, failure] { WarnSettingsNotSaved(failure); });
    });
    for (ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) {
        // Headers without a pressed state cannot hold a prompt open, so they are not followed.
        if (!header->IsCheckHeader()) continue;
        _subscriptions +=
            Subscribe(header, ZYRCommandHeader::STATE_CHANGED(), [this, header] { FollowToggle(*header); });
    }
    // Opened last, so that the subscriptions above are in place for the events it raises.
    layout->OpenDocument();
}

HostWindow::~HostWindow() {
    // The editors close while the subscriptions still stand, so that a close event can reach
    // ShowEditor and detach the panes. Idle calls left over run after the workbench and the frame
    // are released, and the settings are saved last, with whatever these steps have changed.
    ZYRFrmLayout::GetCurrentLayout()->CloseAllEditors();
    _subscriptions.Reset();
    _workbench.reset();
    _frame.Reset();
    ZYRApplication::RunIdleCalls();
    SetHostWindow(nullptr);
    SaveAllRepositories();
}

void HostWindow::ShowEditor(ZYRFrmEditor* editor) {
    _editor = editor;
    // These belong to the former editor and are kept apart from the window's lasting ones, so they
    // can be dropped at each switch.
    _editorSubscriptions.Reset();
    if (editor) {
        const auto follow = [this](const ZYRBaseUnknown* source, ZYREventName event, void (HostWindow::*show)()) {
            _editorSubscriptions += Subscribe(source, event, this, show);
        };
        follow(&editor->GetDocument()->GetUndoStack(), UndoStack::CHANGED(), &HostWindow::ShowUndoTitles);
        follow(editor, ZYRFrmEditor::PROMPT_CHANGED(), &HostWindow::NotePromptOwner);
        follow(editor, ZYRFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED(), &HostWindow::ShowPrompt);
        follow(editor->GetWindow()->GetPLMCompass(), ZYRAfrPLMCompass::MODE_CHANGED(), &HostWindow::ShowPlayerState);
    }

    _tree->SetEditor(editor);
    _viewArea->SetEditor(editor);
    _playerBar->SetCompass(editor ? editor->GetWindow()->GetPLMCompass() : nullptr);
    for (const char* name : {"CloseDocument", "Play"}) _actions[name]->setEnabled(editor != nullptr);
    // Without an editor, the headers in the list are all made unavailable, and with one they are
    // made available again.
    for (ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) header->SetAvailability(editor != nullptr);
    setWindowTitle(editor ? HostText("Window.Title", {editor->GetDocument()->GetRoot()->GetAlias().c_str()})
                          : HostText("Program.Name"));
    // The subscriptions report later changes alone, so the present state has to be drawn once by
    // hand.
    ShowUndoTitles();
    ShowPrompt();
    ShowPlayerState();
}

void HostWindow::ShowUndoTitles() {
    const auto show = [this](const std::string& name, bool possible, const std::string& step) {
        QAction& action = *_actions[name];
        action.setEnabled(possible);
        // The data keeps the step's plain title, without the menu text around it or the doubled
        // ampersands.
        action.setData(QString::fromStdString(step));
        // Qt reads a single ampersand as a shortcut mark. A step called "Cut & Move" is passed as
        // "Cut && Move" and shows with one.
        action.setText(possible ? HostText(name + ".Step", {QString::fromStdString(step).replace('&', "&&")})
                                : HostText(name + ".Title"));
    };
    // Without an editor there is no stack, and both actions are disabled under their plain titles.
    const UndoStack* stack = _editor ? &_editor->GetDocument()->GetUndoStack() : nullptr;
    show("Undo", stack && stack->GetUndoCount() > 0, stack ? stack->GetUndoTitle() : "");
    show("Redo", stack && stack->GetRedoCount() > 0, stack ? stack->GetRedoTitle() : "");
}

void HostWindow::ShowPrompt() {
    const QString message = _editor ? QString::fromStdString(_frame->GetMessage()) : QString();
    // The prompt has one line, so line breaks and runs of spaces in a message are reduced to
    // single spaces.
    _prompt->setText(message.isEmpty() ? IdlePrompt(_editor) : message.simplified());
}

/// A prompt does not outlive the panel that gave it, and outlasts a toggle that gave none, such as a panel's own
/// buttons.
void HostWindow::FollowToggle(const ZYRCommandHeader& toggle) {
    // Removed first, so a toggle is in the list at most once and the latest pressed is at the
    // back. If A and B are down and A reports pressed again, the order becomes B, A.
    std::erase(_pressedToggles, &toggle);
    if (toggle.GetCmdState() == CheckState::Pressed) {
        _pressedToggles.push_back(&toggle);
    } else if (_promptOwner == &toggle) {
        // The owner is forgotten before the prompt is cleared, as clearing it can call
        // NotePromptOwner, which sets the owner anew.
        _promptOwner = nullptr;
        if (_editor) _editor->SetPrompt({});
    }
}

void HostWindow::NotePromptOwner() {
    const bool shown = _editor && !_editor->GetPrompt().empty();
    // A prompt is credited to the toggle pressed last. With no toggle down it has no owner, and
    // releasing one later does not clear it.
    _promptOwner = shown && !_pressedToggles.empty() ? _pressedToggles.back() : nullptr;
    ShowPrompt();
}

void HostWindow::ShowPlayerState() {
    // Setting the check mark does not emit triggered, so this cannot start or close the player.
    _actions["Play"]->setChecked(_editor && _editor->GetWindow()->GetPLMCompass()->GetPlayer());
}

void HostWindow::ShowContextMenu(ZYRPathElement& path, QPoint position) {
    const std::vector<ZYRBaseUnknown*> selected = _editor->GetSelectedObjects();
    // A right click within a selection of several objects keeps them all; one on an object outside
    // it selects that object instead.
    if (std::ranges::find(selected, path.GetLeaf()) == selected.end()) _editor->Select(&path);

    // The menu goes when the next one comes, not as it closes: an entry that asks a question or shows a progress runs
    // an event loop of its own from within the menu's code, and a menu deleted in that loop would be used after it.
    delete _contextMenu;
    auto* menu = new QMenu(this);
    _contextMenu = menu;
    menu->setObjectName("ContextMenu");
    FillMenu(*menu, *BuildContextualMenu(path.GetLeaf()));
    // Unlike exec, popup returns at once, so the menu has to outlive this function.
    menu->popup(position);
}

void HostWindow::NewDocument() {
    if (CloseDocument()) ZYRFrmLayout::GetCurrentLayout()->OpenDocument();
}

bool HostWindow::CloseDocument() {
    // The question comes when there is something to undo; a document whose steps have all been
    // undone closes without it. False means that the user chose to keep the document, and callers
    // must then stop.
    if (_editor && _editor->GetDocument()->GetUndoStack().GetUndoCount() > 0) {
        const ZYRDlgAnswer answer =
            ShowPopup(HostText("Discard.Title"), HostText("Discard.Message"), ZYRDlgNfyWarning | ZYRDlgNfyYesNo);
        if (answer != ZYRDlgAnswer::Yes) return false;
    }
    ZYRFrmLayout::GetCurrentLayout()->CloseEditor(_editor);
    return true;
}

void HostWindow::StepHistory(bool forward) {
    if (!_editor || QGuiApplication::mouseButtons()) return;  // A drag has its step open.

    _editor->GetWindow()->GetPLMCompass()->ClosePlayer();  // It would pose over what the step restores.
    UndoStack& stack = _editor->GetDocument()->GetUndoStack();
    forward ? stack.Redo() : stack.Undo();
}

void HostWindow::TogglePlayer() {
    ZYRAfrPLMCompass& compass = *_editor->GetWindow()->GetPLMCompass();
    if (compass.GetPlayer()) return compass.ClosePlayer();
    if (_playerBar->Start()) return;
    // The click has already flipped the button. As nothing started, it is put back before the
    // popup blocks.
    ShowPlayerState();
    Tell(HostText("Play.Title"), HostText("Play.Nothing"));
}

void HostWindow::ShowHelp() {
    // The stem of the help path serves as the key in the help catalogue; a topic without a text
    // there gets the general one.
    const std::string topic = ZYRFilePath(ZYRAfrGetContextualHelp()).stem;
    const ZYRUnicodeString text = ZYRMsgCatalog::BuildMessage("ManikinHelp", topic, {}, "");
    Tell(HostText("Help.Title"),
         QString::fromStdString(text.empty() ? ZYRMsgCatalog::BuildMessage("ManikinHelp", "General") : text));
}

void HostWindow::Tell(const QString& title, const QString& message) {
    ShowPopup(title, message, ZYRDlgNfyInformation | ZYRDlgNfyOK);
}

void HostWindow::WarnSettingsNotSaved(const ZYRSettingsSaveFailure& failure) {
    using Cause = ZYRSettingsSaveFailure::Cause;
    // A cause other than the two named here is told as a failed write.
    const char* reason = failure.cause == Cause::NotAFolder    ? "SettingsNotSaved.NotAFolder"
                         : failure.cause == Cause::NotWritable ? "SettingsNotSaved.NotWritable"
                                                               : "SettingsNotSaved.WriteFailed";
    const QString where = QString::fromStdString(failure.where);
    ShowPopup(HostText("SettingsNotSaved.Title"),
              HostText(reason, {where}) + "\n\n" + HostText("SettingsNotSaved.Consequence"),
              ZYRDlgNfyWarning | ZYRDlgNfyOK);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // An event that is not accepted keeps the window open.
    event->setAccepted(CloseDocument());
}

void HostWindow::resizeEvent(QResizeEvent* event) {
    // The delay lets the layout settle first, so that WidenSidePanes reads the new widths.
    QMainWindow::resizeEvent(event);
    // Only a wider window gives back: a pane that the user has narrowed stays so while the window keeps its size.
    if (event->size().width() > event->oldSize().width()) QTimer::singleShot(0, this, &HostWindow::WidenSidePanes);
}

// Gives side panes back the width they lack, as far as the view can spare it. With a view of 600,
// 120 is spare: a pane at 180 that wants 250 takes 70, and the next, at 200 and wanting 300, gets
// the remaining 50.
void HostWindow::WidenSidePanes() {
    constexpr int kLeastViewWidth = 480;
    QList<QDockWidget*> docks;
    QList<int> widths;
    int spare = centralWidget()->width() - kLeastViewWidth;
    for (QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        const Qt::DockWidgetArea area = dockWidgetArea(dock);
        if (dock->isHidden() || dock->isFloating() ||
            (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea))
            continue;
        // Zero or less when the pane has its wanted width already or the view is at its least
        // width; such a pane is left alone.
        const int missing = std::min(dock->sizeHint().width() - dock->width(), std::max(spare, 0));
        if (missing <= 0) continue;
        docks.push_back(dock);
        widths.push_back(dock->width() + missing);
        spare -= missing;
    }
    // Both lists go to Qt in one call, matched by position, so that the panes are laid out
    // together.
    if (!docks.isEmpty()) resizeDocks(docks, widths, Qt::Horizontal);
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    ZYRCommand* command = ZYRCommand::GetFocusedCommand();
    // Escape cancels the focused command; without one it is handled like other keys.
    if (event->key() != Qt::Key_Escape || !command) return QMainWindow::keyPressEvent(event);
    command->Cancel(nullptr, nullptr);
}
