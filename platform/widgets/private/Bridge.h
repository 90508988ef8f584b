// Where the toolkit meets Qt, for the rest of the platform, the host and tests.
#pragma once

#include <QColor>
#include <QIcon>
#include <string_view>

#include "widgets/Values.h"

class QMainWindow;
class QWidget;
class ZYRVidWidget;

/// Gives the application its font, palette and style sheet (resources/styles/Theme.qss).
void ApplyTheme();
QColor ThemeColor(ZYRVidColorRole role);

/// By path, or by name along the graphic path with or without extension. A missing icon is null, and is reported.
QIcon LoadIcon(std::string_view name);

/// The window in which panels dock and float, and over which dialogs open. Without one, they lie on the desktop.
void SetHostWindow(QMainWindow* window);
QMainWindow* GetHostWindow();
/// The part of the host's window that shows the 3D view: banners and floating panels are placed in it. By default the
/// central widget.
void SetHostViewArea(QWidget* area);

/// The Qt widget behind a widget, whose name it bears as its object name.
QWidget* NativeWidget(const ZYRVidWidget* widget);

/// Hands a new Qt widget to the protected constructor of ZYRVidCtl, which then owns it:
/// `ZYRVidCtl(father, name, ZYRVidNative{new ViewerWidget})`. Its size hints and size policy are honoured.
struct ZYRVidNative {
    QWidget* widget;
};
