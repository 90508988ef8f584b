// Finding shown widgets and tree nodes by name, and reading them.
#pragma once

#include <QWidget>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

/// Main windows first, then dialogs, then menus: the order in which they lie on the screen.
QWidgetList ShownWindows();

template <class T>
T* ShownWindow() {
    for (QWidget* window : ShownWindows()) {
        if (auto* found = qobject_cast<T*>(window)) return found;
    }
    return nullptr;
}

/// The shown widget that a path of names leads to, each name somewhere below the last; null when there is none.
QWidget* FindPart(const QString& path);
/// The same for the labels of a tree; its first root for an empty path.
QTreeWidgetItem* FindNode(const QTreeWidget& tree, const QString& path);

/// The widget itself when it is a T, or else the first shown T in it.
template <class T>
T* Unwrap(QWidget* widget) {
    if (auto* own = qobject_cast<T*>(widget)) return own;
    for (T* child : widget->findChildren<T*>()) {
        if (child->isVisible()) return child;
    }
    return nullptr;
}

/// The button that closes `window`, a dock or a floating panel; null for any other widget.
QWidget* CloseButtonOf(const QWidget& window);

QString TextOf(const QWidget& widget);
/// The names of all shown widgets, one a line, indented as they nest.
QString DescribeWidgets();

/// Where a person would click: the middle, or the box of a check box.
QPoint ClickPoint(const QWidget& widget);
void ScrollIntoView(QWidget& widget, QPoint point);
/// What keeps a click on that point of the widget from reaching it, if anything does.
std::optional<QString> ObstacleAt(const QWidget& widget, QPoint point);
