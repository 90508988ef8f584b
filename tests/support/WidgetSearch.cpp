/*
 * Finds shown Qt widgets and tree items by slash-separated paths of names, reads the text they
 * show, and works out where a click would land and what would stop it. Widget searches start from
 * the windows in the order that ShownWindows gives, and FindBelow walks down from there; it serves
 * tree items just as well. Nothing is cached: the live widget tree is read on every call, so a
 * result is good only until widgets are hidden or destroyed.
 */
#include "support/WidgetSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Child windows such as dialogs are left out, because ShownWindows lists them by themselves and
// DescribeWidgets would otherwise print them twice.
QWidgetList ShownChildren(const QWidget& widget) {
    QWidgetList children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf([](const QWidget* child) { return !child->isVisible() || child->isWindow(); });
    return children;
}

/// Searches level by level, so that the outermost of several nodes of one name is found.
template <class Node, class Children, class Name>
Node* FindBelow(QList<Node*> level, const QStringList& names, Children childrenOf, Name nameOf) {
    while (!level.isEmpty()) {
        QList<Node*> next;
        for (Node* node : level) {
            const QList<Node*> children = childrenOf(*node);
            // The children join the next level even when the node's own name fits, so a deeper
            // namesake still gets its turn if the rest of the path is not found here.
            next += children;
            // At least one name is needed here; split gives one, an empty one, even for an empty
            // path.
            if (nameOf(*node) != names.front()) continue;
            if (names.size() == 1) return node;
            // The rest of the path is sought at any depth below this node: "Window/Ok" finds Ok
            // however many unnamed widgets lie between.
            if (Node* found = FindBelow(children, names.mid(1), childrenOf, nameOf)) return found;
        }
        level = next;
    }
    return nullptr;
}

void Describe(const QWidget& widget, int depth, QString& text) {
    const bool named = !widget.objectName().isEmpty() && !widget.objectName().startsWith("qt_");
    if (named) text += QString(2 * depth, ' ') + widget.objectName() + '\n';
    // A widget that prints no line adds no depth either: a named button in an unnamed box in a
    // named window is indented by two spaces, not four.
    for (const QWidget* child : ShownChildren(widget)) Describe(*child, depth + named, text);
}

}  // namespace

QWidgetList ShownWindows() {
    QWidgetList windows = QApplication::topLevelWidgets();
    windows.removeIf([](const QWidget* window) { return !window->isVisible(); });
    // The values of Qt's window types rise from Window (1) through Dialog (3) to Popup (9), which
    // gives the order wanted. Being stable, the sort leaves windows of one type as Qt listed them.
    std::ranges::stable_sort(windows, {}, &QWidget::windowType);
    // A modal dialog, and a popup over it, take every click: a part of theirs is found before a namesake below them.
    for (const QWidget* above : {QApplication::activeModalWidget(), QApplication::activePopupWidget()}) {
        if (!above) continue;
        const auto found = std::ranges::find(windows, above->window());
        // Brings one window to the front and keeps the order of the others. The popup has its turn
        // last, and so ends up ahead of the modal dialog.
        if (found != windows.end()) std::rotate(windows.begin(), found, found + 1);
    }
    return windows;
}

QWidget* FindPart(const QString& path) {
    // A popup is a window of its own, and yet belongs below the widget that opened it.
    const auto children = [](const QWidget& widget) {
        QWidgetList all = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        all.removeIf([](const QWidget* child) { return !child->isVisible(); });
        return all;
    };
    return FindBelow(ShownWindows(), path.split('/'), children,
                     [](const QWidget& widget) { return widget.objectName(); });
}

QTreeWidgetItem* FindNode(const QTreeWidget& tree, const QString& path) {
    // Null for a tree without items.
    if (path.isEmpty()) return tree.topLevelItem(0);
    const auto children = [](const QTreeWidgetItem& item) {
        QList<QTreeWidgetItem*> all;
        for (int i = 0; i < item.childCount(); ++i) all.push_back(item.child(i));
        return all;
    };
    // The root that Qt hides has no label, so the search begins with its children. Items in folded
    // branches are found too.
    return FindBelow(children(*tree.invisibleRootItem()), path.split('/'), children,
                     [](const QTreeWidgetItem& item) { return item.text(0); });
}

QWidget* CloseButtonOf(const QWidget& window) {
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        const bool closes =
            button->objectName() == "qt_dockwidget_closebutton" || button->objectName() == "CloseButton";
        if (closes && button->isVisible()) return button;
    }
    return nullptr;
}

QString TextOf(const QWidget& widget) {
    // Combo boxes and text edits have no "text" property, so they are asked first. A widget that
    // has the property ends the search even when its text is empty: an empty line edit gives "",
    // not a title or a child's text.
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->currentText();
    if (const auto* page = qobject_cast<const QTextEdit*>(&widget)) return page->toPlainText();
    if (const QVariant text = widget.property("text"); text.isValid()) return text.toString();
    if (!widget.windowTitle().isEmpty()) return widget.windowTitle();
    for (const QWidget* child : ShownChildren(widget)) {
        if (const QString text = TextOf(*child); !text.isEmpty()) return text;
    }
    return widget.accessibleName();
}

QString DescribeWidgets() {
    QString text;
    for (const QWidget* window : ShownWindows()) Describe(*window, 0, text);
    return text;
}

QPoint ClickPoint(const QWidget& widget) {
    constexpr int kBoxCentre = 8;
    // The box lies at the left end, and the middle of a wide check box may be blank space that
    // takes no click. One of 200x20 is clicked at 8,10 rather than at 99,9.
    const bool boxed = qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget);
    return boxed ? QPoint(kBoxCentre, widget.height() / 2) : widget.rect().center();
}

void ScrollIntoView(QWidget& widget, QPoint point) {
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(parent);
        // A scroll area's own parts, such as its scroll bars, do not lie in its content and cannot
        // be scrolled into view.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(&widget)) continue;
        // Mapped anew for each area: once an inner one has scrolled, the point lies elsewhere in
        // the content of the outer one.
        const QPoint inside = widget.mapTo(area->widget(), point);
        area->ensureVisible(inside.x(), inside.y(), 8, 8);
    }
}

std::optional<QString> ObstacleAt(const QWidget& widget, QPoint point) {
    const QWidget* window = widget.window();
    const QPoint inWindow = widget.mapTo(window, point);
    if (!window->rect().contains(inWindow)) return "it lies outside its window";

    const QWidget* top = window->childAt(inWindow);
    if (!top) top = window;
    // childAt passes over widgets that let the mouse through and gives what lies behind them. For
    // such a widget, a click that reaches one of its parents counts as arriving.
    const bool seeThrough = widget.testAttribute(Qt::WA_TransparentForMouseEvents);
    if (top == &widget || widget.isAncestorOf(top) || (seeThrough && top->isAncestorOf(&widget))) return std::nullopt;
    // The nearest of its fathers that leaves the point out is what clips it.
    const QWidget* clipper = nullptr;
    for (const QWidget* up = widget.parentWidget(); up && up != window && !clipper; up = up->parentWidget()) {
        if (!QRect(up->mapTo(window, QPoint()), up->size()).contains(inWindow)) clipper = up;
    }
    const QString clipped = clipper ? QString(", clipped by \"%1\" of %2x%3")
                                          .arg(clipper->objectName())
                                          .arg(clipper->width())
                                          .arg(clipper->height())
                                    : QString();
    const QRect placed(widget.mapTo(window, QPoint()), widget.size());
    return QString("it is clipped, or under the %1 \"%2\" (it is %3x%4 at %5,%6%7%8 in a window of %9x%10)")
        .arg(top->metaObject()->className(), top->objectName())
        .arg(placed.width())
        .arg(placed.height())
        .arg(placed.x())
        .arg(placed.y())
        .arg(widget.isVisible() ? "" : ", hidden")
        .arg(clipped)
        .arg(window->width())
        .arg(window->height());
}
