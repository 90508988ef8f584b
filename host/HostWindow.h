// The application's one window, which shows one document at a time.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "core/Callbacks.h"

struct ZYRSettingsSaveFailure;

class DocumentTree;
class PlayerBar;
class QLabel;
class ViewArea;
class Workbench;
class ZYRApplicationFrame;
class ZYRCommandHeader;
class ZYRFrmEditor;
class ZYRPathElement;

/// The library must be loaded before it is made. It opens on a new document; destroying it ends every command and
/// saves the settings.
class HostWindow : public QMainWindow {
public:
    HostWindow();
    ~HostWindow() override;

    QMenu* createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window's parts (HostWindowParts.cpp).
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void CreatePanes();
    /// The host's action or the header's of that name; null for a command that is not installed.
    QAction* FindAction(const std::string& name);
    /// Opens the window that the library names by its opener; a module that is not installed is told.
    void ShowToolWindow(const char* action, const char* opener);

    void ShowEditor(ZYRFrmEditor* editor);
    void ShowUndoTitles();
    void ShowPrompt();
    void FollowToggle(const ZYRCommandHeader& toggle);
    void NotePromptOwner();
    void ShowPlayerState();
    void ShowContextMenu(ZYRPathElement& path, QPoint position);

    void NewDocument();
    bool CloseDocument();
    void StepHistory(bool forward);
    void TogglePlayer();
    void ShowHelp();
    void Tell(const QString& title, const QString& message);
    void WarnSettingsNotSaved(const ZYRSettingsSaveFailure& failure);
    /// Gives the side panes back the widths that a smaller window took from them.
    void WidenSidePanes();

    Ref<ZYRApplicationFrame> _frame;
    std::unique_ptr<Workbench> _workbench;
    WeakRef<ZYRFrmEditor> _editor;
    std::map<std::string, QAction*> _actions;
    DocumentTree* _tree = nullptr;
    /// The last context menu, which lives until the next one opens.
    QPointer<QMenu> _contextMenu;
    ViewArea* _viewArea = nullptr;
    PlayerBar* _playerBar = nullptr;
    QLabel* _prompt = nullptr;
    Subscriptions _subscriptions;
    Subscriptions _editorSubscriptions;
    /// The toggles that are down, the last pressed last; headers live as long as the program.
    std::vector<const ZYRCommandHeader*> _pressedToggles;
    /// The toggle that was pressed last when the prompt was set, whose panel gave it.
    const ZYRCommandHeader* _promptOwner = nullptr;
    /// Settings that cannot be written are told of once a run, not at every change.
    bool _toldSettingsNotSaved = false;
};
