// What the window is made of: its actions, its menus, its toolbar and its panes.
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <set>

#include "Actions.h"
#include "DocumentTree.h"
#include "HostTexts.h"
#include "HostWindow.h"
#include "PlayerBar.h"
#include "Startup.h"
#include "ViewArea.h"
#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "frame/SettingsDialog.h"
#include "frame/ToolWindow.h"

namespace {

/// Names of the host's actions and of command headers. Groups are set apart by separators.
using Groups = std::vector<std::vector<std::string>>;

// FindAction resolves this name through kSubmenus, so a group can list a whole sub-menu as if it
// were one command.
constexpr const char* kExportSubmenu = "ExportToMenu";

// A name may stand here although its command is not installed: FindAction then answers null and
// AddGroups leaves the entry out.
const Groups kToolbar = {
    {"NewDocument", "Undo", "Redo"},
    {"ZYRHumanCreationCmdChkHdr", "ZYRHumanGlobalEditionPanelCmdChkHdr"},
    {"Play", "HanAttachProductHdr"},
    {"Reframe", "ZYRHumanCameraAttachmentCmdChkHdr", "ZYRHumanCameraAttachmentViewerCmdChkHdr"},
    {"ZYRHumanImportTextureCmdHdr", "ZYRHumanExportTextureCmdHdr"},
    {"HanExportToSurface", "HanExportToSolid"},
    {"Settings"},
};

// Each name is also a key: "File" takes its title from "Menu.File" and gives its menu action the
// object name "FileMenu".
const std::pair<const char*, Groups> kMenus[] = {
    {"File", {{"NewDocument", "CloseDocument"}, {"Quit"}}},
    {"Edit", {{"Undo", "Redo"}, {"Settings"}}},
    {"View",
     {{"Reframe", "HideShow"}, {"ZYRHumanCameraAttachmentCmdChkHdr", "ZYRHumanCameraAttachmentViewerCmdChkHdr"}}},
    {"Human",
     {{"ZYRHumanCreationCmdChkHdr", "ZYRHumanGlobalEditionPanelCmdChkHdr"},
      {"Play", "HanAttachProductHdr"},
      {"ZYRHumanImportTextureCmdHdr", "ZYRHumanExportTextureCmdHdr"},
      {kExportSubmenu}}},
    {"Headset", {{"ZYRHumanHMDNRCmdJSHdr", "ZYRHumanAvatarCmdChkHdr", "ZYRHumanCalibrationCmdHdr"}, {"HeadsetWindow"}}},
    // Last, so that the headers that no table here names follow its groups, in a group of their own.
    {"Tools",
     {{"HanUniversalEditorHdr", "HanEditPostureCmdHdr", "ZYRHumanSymmetryCmdChkHdr"},
      {"HanEditHumKinConnectionCmdHdr", "HanToggleHumKinConnectionCbkHdr"},
      {"ZYRHumanVisionPanelHdr"},
      {"ZYRGenHumanAnthroTesterHdr"}}},
};

/// A sub-menu that a group names, with the catalogue and key of its title.
struct Submenu {
    // The name by which a group refers to the sub-menu. FindAction compares it as text, and it
    // becomes the object name of the menu's action.
    const char* name;
    const char* catalogue;
    const char* title;
    Groups groups;
};

/// The exports, as the human's contextual menu gathers them; the variants of the solids follow the plain three.
const Submenu kSubmenus[] = {
    {kExportSubmenu,
     "HanExportToSurfaceCmd",
     "ExportTo",
     {{"HanExportToSurface", "HanExportToBQN", "HanExportToSolid"},
      {"HanExportToSolidSoftEdgesCmdHdr", "HanExportToSolidHardEdgesCmdHdr", "HanExportToSolidOffsetCmdHdr",
       "HanExportToSolidOffsetHardEdgesCmdHdr", "HanExportToSolidOffsetHardEdgesSoftOffsetCmdHdr",
       "HanExportToSolidAllTypesCmdHdr"}}},
};

/// Headers that act on the object whose contextual menu or context bar offers them.
const std::set<std::string> kContextualHeaders = {
    "EditObject",
    "SetCurrentFeatureCSO",
    "ZYRHumanCreatePostureHdr",
    "ZYRHumanUpdatePostureHdr",
    "ZYRHumanChildReorderMoveUpHdr",
    "ZYRHumanChildReorderMoveDownHdr",
    "ZYRHumanChildDuplicateHdr",
    "ZYRHumanCreateAnimationHdr",
    "ZYRHumanCompileAnimationHdr",
    "HanProductAttachment",
    "HanProductAttachmentDelete",
    "HanProductAttachmentActivate",
    "HanProductAttachmentDeactivate",
    "HanMechanismAttachmentDelete",
    // Only the headset starts these.
    "ZYRHumanIncarnationNRCmdHdr",
    "ZYRHumanRecordAnimCmdChkHdr",
};

/// Headers of commands that only serve as bases, which no menu offers.
const std::set<std::string> kBaseHeaders = {"ZYRHumanCmdTemplateHdr"};

/// The headers that nothing else starts, given those that already have an action.
std::vector<std::string> RemainingHeaders(const std::map<std::string, QAction*>& placed) {
    // Starts with the headers that must not appear in a menu and adds those that a toggle starts.
    // What is neither here nor in `placed` remains.
    std::set<std::string> started = kContextualHeaders;
    started.insert(kBaseHeaders.begin(), kBaseHeaders.end());
    // This pass must end before the next one begins, since a toggle may come later in the list
    // than the header that it starts.
    for (ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) {
        // A toggle names under this argument the header that it launches. The workbench, for
        // instance, pairs "<class>ChkHdr" with "<class>Hdr"; only the toggle is then offered.
        if (const auto paired = header->GetArgs().GetValue<std::string>("CmdHdrName")) started.insert(*paired);
    }
    std::vector<std::string> remaining;
    for (const ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) {
        const std::string& name = header->GetName();
        // `placed` also holds names that were looked up without success, with a null action, so
        // those are not tried a second time.
        if (!placed.contains(name) && !started.contains(name)) remaining.push_back(name);
    }
    return remaining;
}

// Serves toolbars and menus alike, as both have actions(), addSeparator() and addActions().
// `findAction` may answer null, which skips the name.
template <class Bar, class Find>
void AddGroups(Bar& bar, const Groups& groups, Find findAction) {
    for (const auto& group : groups) {
        QList<QAction*> actions;
        for (const std::string& name : group) {
            if (QAction* action = findAction(name)) actions.push_back(action);
        }
        // A separator is added only between actions that are already there and a group that has
        // some. With the groups A, an uninstalled B, and C, the bar reads A, separator, C, and it
        // neither begins nor ends with a separator.
        if (!actions.isEmpty() && !bar.actions().isEmpty()) bar.addSeparator();
        bar.addActions(actions);
    }
}

}  // namespace

// Must run before the toolbar, the menus and the panes are made. FindAction would otherwise look
// for a command header called "Undo", and CreatePanes passes on _actions["NewDocument"] as it
// finds it.
void HostWindow::CreateActions() {
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"NewDocument", [this] { NewDocument(); }},
        {"CloseDocument", [this] { CloseDocument(); }},
        {"Quit", [this] { close(); }},
        {"Undo", [this] { StepHistory(false); }},
        {"Redo", [this] { StepHistory(true); }},
        {"Settings",
         [] {
             ZYRSettingsDialog::Show({"ZYRHumanFormixGeneralPageEdt", "ZYRUnitsPageEdt"});
         }},
        {"Play", [this] { TogglePlayer(); }},
        {"HeadsetWindow", [this] { ShowToolWindow("HeadsetWindow", "ZYRHeadsetWindowOpener"); }},
        {"Help", [this] { ShowHelp(); }},
        {"About", [this] { Tell(HostText("About.Title"), HostText("About.Message", {ProgramVersion()})); }},
    };
    for (const auto& [name, run] : actions) _actions[name] = CreateHostAction(name, this, run);
    _actions["Play"]->setCheckable(true);
}

// `action` must name an action that CreateActions made, because its text tells the user which
// module is missing.
void HostWindow::ShowToolWindow(const char* action, const char* opener) {
    if (const Ref<ZYRIToolWindow> window = ZYRInstantiateComponent<ZYRIToolWindow>(opener)) return window->Show();
    // The ampersand marks the shortcut letter in a menu and would be shown as it is in a message.
    // text() returns a copy, so the action keeps its own.
    Tell(HostText("NotInstalled.Title"), HostText("NotInstalled.Message", {_actions[action]->text().remove('&')}));
}

// The host's actions come first, then sub-menus, then command headers. Each result is kept in
// _actions, null included, so a command that stands in both the toolbar and a menu is one QAction
// with one checked and enabled state.
QAction* HostWindow::FindAction(const std::string& name) {
    if (_actions.contains(name)) return _actions[name];
    const auto submenu = std::ranges::find(kSubmenus, name, &Submenu::name);
    if (submenu == std::end(kSubmenus)) return _actions[name] = CreateHeaderAction(name, this);

    auto* menu =
        new QMenu(QString::fromStdString(ZYRMsgCatalog::BuildMessage(submenu->catalogue, submenu->title)), this);
    menu->menuAction()->setObjectName(QString::fromStdString(name));
    // The entries are looked up by this same function, so they enter _actions too and
    // RemainingHeaders does not offer them again in the last menu.
    AddGroups(*menu, submenu->groups, std::bind_front(&HostWindow::FindAction, this));
    // A sub-menu of which no command is installed counts as null, and AddGroups then leaves it out
    // like any missing command.
    return _actions[name] = menu->isEmpty() ? nullptr : menu->menuAction();
}

void HostWindow::CreateToolbar() {
    QToolBar* toolbar = addToolBar(HostText("Toolbar.Title"));
    toolbar->setObjectName("Toolbar");
    toolbar->setMovable(false);
    // The button style and the icon size must be set before the loop below measures the buttons,
    // since their size hints depend on both.
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize({26, 26});
    AddGroups(*toolbar, kToolbar, std::bind_front(&HostWindow::FindAction, this));
    // Runs after the toolbar is filled, because a button exists only once its action has been
    // added.
    for (QAction* action : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(action);
        button->setObjectName(action->objectName());
        // A narrow window moves the last buttons into the toolbar's overflow menu rather than cutting their labels.
        button->setMinimumWidth(button->sizeHint().width());
    }
}

void HostWindow::CreateMenus() {
    // `groups` must be the very object in kMenus, not a copy, for the last menu to be recognised
    // by its address below.
    const auto addMenu = [this](const std::string& name, const Groups& groups) {
        auto* menu = new QMenu(HostText("Menu." + name), this);
        menu->menuAction()->setObjectName(QString::fromStdString(name + "Menu"));
        AddGroups(*menu, groups, std::bind_front(&HostWindow::FindAction, this));
        // The last menu takes, after its own groups, every header that has no place yet.
        if (&groups == &std::rbegin(kMenus)->second)
            AddGroups(*menu, {RemainingHeaders(_actions)}, std::bind_front(&HostWindow::FindAction, this));
        // A menu with no installed command does not appear in the menu bar.
        if (!menu->isEmpty()) menuBar()->addMenu(menu);
    };
    // Binding by reference keeps the addresses that addMenu compares; a copy of the pair would
    // never match, and the remaining headers would get no menu.
    for (const auto& [name, groups] : kMenus) addMenu(name, groups);
    // These groups are a temporary outside kMenus, so the remaining headers are not added here,
    // although this menu comes last in the bar.
    addMenu("Help", {{"Help"}, {"About"}});
}

void HostWindow::CreatePanes() {
    // The tree and the 3D view share this callback, so a right click in either ends in
    // ShowContextMenu with an object and a position.
    const auto showMenu = std::bind_front(&HostWindow::ShowContextMenu, this);

    auto* dock = new QDockWidget(HostText("Tree.Title"));
    dock->setObjectName("TreeDock");
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(_tree = new DocumentTree(showMenu));
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    setCentralWidget(new QWidget);
    auto* column = new QVBoxLayout(centralWidget());
    column->setContentsMargins({});
    column->setSpacing(0);
    // The stretch of 1 gives the view all the height that the player bar leaves, which is the
    // whole column while that bar is hidden.
    column->addWidget(_viewArea = new ViewArea(_actions["NewDocument"], showMenu), 1);
    column->addWidget(_playerBar = new PlayerBar);

    _prompt = new QLabel;
    _prompt->setObjectName("Prompt");
    // Without this the label guesses the format from the text, and a prompt that looks like markup
    // would be rendered instead of shown as written.
    _prompt->setTextFormat(Qt::PlainText);
    // The label's own width is ignored, so a long prompt is cut off rather than forcing the window
    // to be wider.
    _prompt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->setSizeGripEnabled(false);
    // A permanent widget stays visible while the status bar shows a temporary message.
    statusBar()->addPermanentWidget(_prompt, 1);
}
