// The tree of a document's products and features.
#pragma once

#include <QTreeWidget>
#include <unordered_map>
#include <unordered_set>

#include "core/Callbacks.h"

class ZYRFrmEditor;
class ZYRPathElement;

/// It keeps no selection of its own: clicks go to the editor, and the rows show what the editor then holds. The active
/// object is bold, and the feature in work underlined.
class DocumentTree : public QTreeWidget {
public:
    /// `showMenu` gets the object that was right-clicked and a position on the screen.
    explicit DocumentTree(std::function<void(ZYRPathElement&, QPoint)> showMenu);
    ~DocumentTree() override;

    /// Null empties the tree.
    void SetEditor(ZYRFrmEditor* editor);

    QSize sizeHint() const override { return {250, 400}; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// A row whose text is cut shows it whole in a tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    class Node;

    /// Null beside the rows, and on a row's expansion arrow.
    Ref<ZYRPathElement> PathAt(QPoint position) const;

    void MarkChanged(const ZYRBaseUnknown* object);
    void Refresh();
    void Update(Node& node, int depth);
    void UpdateChildren(Node& node, int depth);
    void ShowSelection();

    std::function<void(ZYRPathElement&, QPoint)> _showMenu;
    WeakRef<ZYRFrmEditor> _editor;
    std::unordered_map<const ZYRBaseUnknown*, Node*> _nodes;
    std::unordered_set<const ZYRBaseUnknown*> _changed;
    Subscriptions _subscriptions;
    Subscription _refresh;
};
