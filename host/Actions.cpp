/*
 * Turns command headers and host functions into Qt actions, and the library's menu containers into
 * Qt menus. Texts, icons and shortcuts come from a list of catalogues searched in order, where an
 * earlier one wins. FillMenu walks a container and asks CreateHeaderAction for each starter; the
 * resulting action holds its header, starts it when triggered, and redraws itself from the
 * header's state on each change. The header thus owns the pressed and enabled state, and the
 * action merely mirrors it.
 */
#include "Actions.h"

#include <QMenu>

#include "HostTexts.h"
#include "command/CommandHeader.h"
#include "core/Environment.h"
#include "frame/ApplicationFrame.h"
#include "frame/Menus.h"
#include "human/plm/HanPLMServices.h"
#include "model/Product.h"
#include "widgets/Dialogs.h"
#include "widgets/private/Bridge.h"

namespace {

using Catalogues = std::vector<std::string>;

Catalogues CataloguesOf(const ZYRCommandHeader& header) {
    Catalogues catalogues;
    // Levels are read from 0 up to the first empty name, so a gap ends the list. With files at
    // levels 0 and 1 the result has four catalogues, the shared ones last.
    for (int level = 0; !header.GetResourceFile(level).empty(); ++level)
        catalogues.push_back(header.GetResourceFile(level));
    catalogues.insert(catalogues.end(), {"ZYRVivoExpHumanUIHelpForCommands", kHostCatalogue});
    return catalogues;
}

QString FindText(const Catalogues& catalogues, const std::string& key, const std::string& fallback = {}) {
    for (const std::string& catalogue : catalogues) {
        const ZYRUnicodeString text = ZYRMsgCatalog::BuildMessage(catalogue, key, {}, "");
        // An empty text counts as missing, so the search goes on to the next catalogue.
        if (!text.empty()) return QString::fromStdString(text);
    }
    return QString::fromStdString(fallback);
}

QString FindResource(const Catalogues& catalogues, const std::string& key) {
    for (const std::string& catalogue : catalogues) {
        // Unlike in FindText, an entry that exists but is empty ends the search and hides those in
        // later catalogues.
        if (const auto value = ZYRRscCatalog::BuildResource(catalogue, key)) return QString::fromStdString(*value);
    }
    return {};
}

void Describe(QAction& action, const std::string& name, const Catalogues& catalogues) {
    action.setObjectName(QString::fromStdString(name));
    action.setText(FindText(catalogues, name + ".Title", name));
    // The label falls back to the title set just above, which itself falls back to the bare name.
    action.setIconText(FindText(catalogues, name + ".Label", action.text().toStdString()));
    if (const QString icon = FindResource(catalogues, name + ".Icon"); !icon.isEmpty()) {
        action.setIcon(LoadIcon(icon.toStdString()));
    }
    if (const QString keys = FindResource(catalogues, name + ".Accelerator"); !keys.isEmpty()) {
        // This replaces a shortcut set earlier, so a catalogue's accelerator wins over the one in
        // the header's description.
        action.setShortcuts(QKeySequence::listFromString(keys));
    }

    // The tip is rich text, hence the escaping. It reads the shortcut back from the action, so it
    // has to be built after the shortcuts are final.
    QString tip = "<b>" + action.text().toHtmlEscaped() + "</b>";
    if (!action.shortcut().isEmpty()) tip += "&nbsp;&nbsp;" + action.shortcut().toString(QKeySequence::NativeText);
    const QString help = FindText(catalogues, name + ".ShortHelp");
    action.setToolTip(help.isEmpty() ? tip : tip + "<br>" + help.toHtmlEscaped());
}

/// Commands that only developers' builds run; without the switch they never activate.
bool IsDeveloperTest(const ZYRCommandHeader& header) {
    return header.GetName() == "ZYRGenHumanAnthroTesterHdr";
}

/// Starts the header with what the host gives some commands: the vision panel looks through the current human's head.
void StartHeader(ZYRCommandHeader& header) {
    if (header.GetName() != "ZYRHumanVisionPanelHdr") {
        header.StartCommand();
        return;
    }
    ZYRIPLMNavOccurrence* human = HanPLMServices::GetCurrentErgoHuman();
    if (!human) {
        // A panel of nobody's sight would show nothing.
        const Ref<ZYRDlgNotify> popup = new ZYRDlgNotify(ZYRApplicationFrame::GetFrame()->GetMainWindow(), "HostPopup",
                                                         ZYRDlgNfyWarning | ZYRDlgNfyOK);
        popup->DisplayBlocked(HostText("Vision.NoHuman.Message").toStdString(),
                              HostText("Vision.NoHuman.Title").toStdString());
        popup->RequestDelayedDestruction();
        return;
    }
    ScopedHeaderArgs arguments(header);
    header.GetArgs().Set("ErgoHumanOccurrence", human);
    header.GetArgs().Set("Head", Box(ZYRUnicodeString("J_Head")).Get());
    header.StartCommand();
}

class HeaderAction : public QAction {
public:
    HeaderAction(ZYRCommandHeader& header, QObject* parent) : QAction(parent), _header(&header) {
        // Set before Describe, which may replace this shortcut and puts the final one into the
        // tooltip.
        setShortcut(QKeySequence(QString::fromStdString(header.GetDescription().accelerator)));
        setAutoRepeat(header.GetDescription().repeatable);
        Describe(*this, header.GetName(), CataloguesOf(header));
        setCheckable(header.IsCheckHeader());
        ShowState();

        _stateChanged = Subscribe(&header, ZYRCommandHeader::STATE_CHANGED(), this, &HeaderAction::ShowState);
        connect(this, &QAction::triggered, [this] {
            ShowState();  // Qt has flipped the button, but whether it stays down is for the header to say.
            // The temporary reference keeps the header alive while it starts, even if the command
            // deletes this action.
            StartHeader(*Ref(_header));
        });
    }

private:
    void ShowState() {
        // Qt's setChecked emits toggled but not triggered, so following the header does not start
        // it again.
        setChecked(_header->GetCmdState() == CheckState::Pressed);
        setEnabled(_header->IsAvailable() && (!IsDeveloperTest(*_header) || InternalZK()));
    }

    Ref<ZYRCommandHeader> _header;
    // Declared after the header, so it is destroyed first, while the header is still held.
    Subscription _stateChanged;
};

}  // namespace

QString HeaderTitle(const ZYRCommandHeader& header) {
    return FindText(CataloguesOf(header), header.GetName() + ".Title", header.GetName());
}

QAction* CreateHostAction(const char* name, QObject* parent, std::function<void()> run) {
    auto* action = new QAction(parent);
    Describe(*action, name, {kHostCatalogue});
    // The connection keeps the function as long as the action lives, so whatever it captures by
    // reference must last as long.
    QObject::connect(action, &QAction::triggered, std::move(run));
    return action;
}

QAction* CreateHeaderAction(std::string_view headerName, QObject* parent) {
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(headerName);
    return header && header->IsInstalled() ? new HeaderAction(*header, parent) : nullptr;
}

void FillMenu(QMenu& menu, const ZYRCmdContainer& container) {
    // A separator waits here until an action follows it. The entries A, separator, separator, B,
    // separator, and a C that cannot run give A, one separator, B.
    bool separate = false;
    for (const ZYRCmdAccess* entry : container.GetChildren()) {
        QAction* action = nullptr;
        if (const auto* starter = Cast<ZYRCmdStarter>(entry)) {
            action = CreateHeaderAction(starter->GetHeaderName(), &menu);
        } else if (const auto* entries = Cast<ZYRCmdContainer>(entry)) {
            auto* subMenu = new QMenu(QString::fromStdString(entries->GetName()), &menu);
            FillMenu(*subMenu, *entries);
            // A submenu left empty is not added; it remains a child of the menu and is deleted
            // with it.
            if (!subMenu->isEmpty()) action = subMenu->menuAction();
        } else {
            separate = !menu.isEmpty();
        }
        if (!action) continue;
        if (std::exchange(separate, false)) menu.addSeparator();
        menu.addAction(action);
    }
}
