// Qt's actions and menus, made from command headers and from the menus that the library describes.
#pragma once

#include <QAction>
#include <functional>

class QMenu;
class ZYRCmdContainer;
class ZYRCommandHeader;

QString HeaderTitle(const ZYRCommandHeader& header);

/// An action of the host's own, with the texts and the icon that the host's catalogues have under its name.
QAction* CreateHostAction(const char* name, QObject* parent, std::function<void()> run);

/// An action that starts the header and follows its state. Null when the header is missing or not installed.
QAction* CreateHeaderAction(std::string_view headerName, QObject* parent);

/// Adds the container's entries, less those that could not run and the separators that this leaves idle.
void FillMenu(QMenu& menu, const ZYRCmdContainer& container);
