/*
 * Shows a document as rows that mirror its objects, and passes clicks, keys and hovering on to the
 * editor. Document and editor events mark objects as changed; one idle call then updates their
 * rows, recursing into the children, and copies the editor's selection into the view. An index
 * from object to row links the two sides: rows enter and leave it in their constructor and
 * destructor, so it must outlive them. Mouse and key handlers turn a row into a path from the root
 * and hand that to the editor.
 */
#include "DocumentTree.h"

#include <QHelpEvent>
#include <QToolTip>

#include <QMouseEvent>

#include "HostTexts.h"
#include "command/Application.h"
#include "core/Catalogues.h"
#include "frame/Editor.h"
#include "model/Document.h"
#include "model/Feature.h"
#include "model/Navigation.h"
#include "model/Product.h"
#include "model/Selection.h"
#include "widgets/private/Bridge.h"

namespace {

/// The root, its products and their representations start expanded.
constexpr int kExpandedDepth = 2;

/// The representation that its product has made current.
bool IsCurrentRepresentation(const ZYRBaseUnknown* object) {
    const auto* child = Cast<ModelObject>(object);
    const auto* product = child ? Cast<ZYRIPLMNavOccurrence>(child->GetParent()) : nullptr;
    // Both sides are compared as ModelObject, since pointers to different interfaces of one object
    // need not be equal.
    return product && product->GetCurrentTechnoRep() && Cast<ModelObject>(product->GetCurrentTechnoRep()) == child;
}

bool IsInWork(ZYRBaseUnknown* object) {
    auto* feature = Cast<ZYRISpecObject>(object);
    const ZYRIContainer* container = feature ? feature->GetFeatContainer() : nullptr;
    // An object that is no feature, or a feature without a container, is not in work.
    return container && container->GetInWorkObject() == feature;
}

int DepthOf(const QTreeWidgetItem& item) {
    // The root has depth 0, a product right under it 1.
    return item.parent() ? DepthOf(*item.parent()) + 1 : 0;
}

}  // namespace

/// A row, which is in its tree's index for as long as it lives.
class DocumentTree::Node : public QTreeWidgetItem {
public:
    // A second row for the same object takes over the index entry from the first.
    Node(DocumentTree& tree, ZYRBaseUnknown* shown) : object(shown), _tree(tree) { _tree._nodes[object] = this; }
    ~Node() override {
        // The entry may already belong to a newer row for the same object, made under another
        // parent. Erasing it then would leave that living row out of the index.
        if (const auto entry = _tree._nodes.find(object); entry != _tree._nodes.end() && entry->second == this) {
            _tree._nodes.erase(entry);
        }
    }

    static Ref<ZYRPathElement> PathOf(const QTreeWidgetItem* item) {
        const auto path = item ? MakeRef<ZYRPathElement>() : nullptr;
        // Climbs from the row to the root, adding each object as the father of the last. The cast
        // relies on the tree holding nothing but Nodes; a null item gives a null path.
        for (; item; item = item->parent()) path->AddFatherElement(static_cast<const Node*>(item)->object);
        return path;
    }

    // The reference keeps the object alive while its row exists, so its address stays valid as the
    // key in the index.
    const Ref<ZYRBaseUnknown> object;
    // The name of the icon now shown, kept so that Update loads an icon just when the name
    // changes.
    ZYRString iconName;

private:
    DocumentTree& _tree;
};

DocumentTree::DocumentTree(std::function<void(ZYRPathElement&, QPoint)> showMenu) : _showMenu(std::move(showMenu)) {
    setObjectName("Tree");
    setAccessibleName(HostText("Tree.Title"));
    setFrameShape(NoFrame);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIndentation(14);
    setIconSize({18, 18});
    // Qt must not select on its own when a row is clicked; ShowSelection sets the selection
    // through the model, which this mode does not block.
    setSelectionMode(NoSelection);
    setExpandsOnDoubleClick(false);
    // Without tracking, Qt sends move events only while a button is down, and hovering would not
    // preselect.
    setMouseTracking(true);
}

DocumentTree::~DocumentTree() {
    clear();  // While the index is still there.
}

void DocumentTree::SetEditor(ZYRFrmEditor* editor) {
    // Events and the pending refresh of the former editor are dropped before its rows go, so
    // neither can reach the tree while it changes over.
    _subscriptions.Reset();
    _refresh.Reset();
    clear();
    _editor = editor;
    if (!editor) return;

    ZYRDocument* document = editor->GetDocument();
    addTopLevelItem(new Node(*this, document->GetRoot()));
    // The new root row is still blank; updating it fills in the label and, by recursion, the rows
    // below.
    MarkChanged(document->GetRoot());

    for (const ZYREventName change : {ModelObject::CHILDREN_CHANGED(), ModelObject::MODIFIED()}) {
        _subscriptions +=
            Subscribe(document, change, [this](const ZYRCallbackEvent& event) { MarkChanged(event.publisher); });
    }
    // The bold label moves from one row to another, so the whole tree is updated from the root.
    _subscriptions += Subscribe(editor, ZYRFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED(),
                                [this, document] { MarkChanged(document->GetRoot()); });
    // Null stands for no row: the refresh finds nothing to update for it and goes straight on to
    // the selection.
    _subscriptions +=
        Subscribe(editor->GetCSO(), ZYRCSOChangeNotification::ClassName(), [this] { MarkChanged(nullptr); });
}

void DocumentTree::MarkChanged(const ZYRBaseUnknown* object) {
    // Marks made before the idle call share one refresh, and the set drops duplicates.
    _changed.insert(object);
    if (!_refresh) _refresh = ZYRApplication::OnIdle([this] { Refresh(); });
}

void DocumentTree::Refresh() {
    // The set is emptied before the walk, so a mark made during an update waits for the next
    // refresh. The pointers serve purely as keys, and each is looked up right before its update
    // because an earlier one may have deleted its row.
    for (const ZYRBaseUnknown* object : std::exchange(_changed, {})) {
        if (const auto node = _nodes.find(object); node != _nodes.end()) Update(*node->second, DepthOf(*node->second));
    }
    ShowSelection();
}

void DocumentTree::Update(Node& node, int depth) {
    node.setText(0, QString::fromStdString(GetTreeLabel(node.object)));
    const auto* occurrence = Cast<ZYRIPLMNavOccurrence>(node.object);
    // A product hidden by Hide/Show wears that command's struck eye in place of its icon, which a selected row shows
    // as well; what is hidden with it is only greyed.
    const bool hiddenItself = occurrence && !occurrence->IsShown();
    const ZYRString icon =
        hiddenItself
            ? ZYRString(ZYRRscCatalog::BuildResource(kHostCatalogue, "HideShow.Icon").value_or(ZYRUnicodeString()))
            : GetTreeIcon(node.object);
    // The exchange stores the new name and returns the old one for the comparison.
    if (std::exchange(node.iconName, icon) != icon) node.setIcon(0, icon.empty() ? QIcon() : LoadIcon(icon));
    node.setToolTip(0, hiddenItself ? HostText("Tree.Hidden") : QString());
    QFont style = font();
    style.setBold(_editor->GetUIActiveObject()->GetLeaf() == node.object);
    style.setUnderline(IsInWork(node.object));
    style.setItalic(IsCurrentRepresentation(node.object));
    node.setFont(0, style);
    // A hidden product is greyed, as what is under it, which is not drawn either.
    const bool hidden = occurrence && occurrence->IsHiddenInScene();
    node.setForeground(0, palette().brush(hidden ? QPalette::Disabled : QPalette::Active, QPalette::Text));

    // Read before the children are added: a row opens when it gets its first children, and later
    // updates leave alone what the user has collapsed. A row at depth 2 opens this way, one at
    // depth 3 stays closed.
    const bool wasEmpty = node.childCount() == 0;
    UpdateChildren(node, depth);
    if (wasEmpty && depth <= kExpandedDepth) node.setExpanded(true);
}

// Brings the rows into the order of the children, reusing those that exist. With rows A, B, C and
// children A, C, the row C moves up to give A, C, B; then the rows past the second, here B, are
// deleted.
void DocumentTree::UpdateChildren(Node& node, int depth) {
    int row = 0;
    for (ZYRBaseUnknown* child : GetTreeChildren(node.object)) {
        const auto known = _nodes.find(child->GetImpl());
        // A row under another parent is not moved here. A new one is made, and it takes over the
        // index entry.
        Node* childNode = known != _nodes.end() && known->second->parent() == &node ? known->second : nullptr;
        if (!childNode) {
            node.insertChild(row, childNode = new Node(*this, child->GetImpl()));
        } else if (node.child(row) != childNode) {
            // A row taken out of the tree loses its expansion, so this is read before the move and
            // set again after it.
            const bool expanded = childNode->isExpanded();
            node.insertChild(row, node.takeChild(node.indexOfChild(childNode)));
            childNode->setExpanded(expanded);
        }
        Update(*childNode, depth + 1);
        ++row;
    }
    while (node.childCount() > row) delete node.child(row);
}

void DocumentTree::ShowSelection() {
    QItemSelection rows;
    Node* newest = nullptr;
    for (const ZYRBaseUnknown* object : _editor->GetSelectedObjects()) {
        const auto node = _nodes.find(object);
        if (node == _nodes.end()) continue;
        // Asked before the new selection is applied. A refresh that selects nothing new therefore
        // leaves the scroll position alone.
        if (!node->second->isSelected()) newest = node->second;
        rows.select(indexFromItem(node->second), indexFromItem(node->second));
    }
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (newest) scrollToItem(newest);
}

Ref<ZYRPathElement> DocumentTree::PathAt(QPoint position) const {
    const QTreeWidgetItem* item = itemAt(position);
    // The item's rectangle begins after the indentation, so a position left of it is on the arrow
    // or the space before it.
    return item && position.x() >= visualItemRect(item).left() ? Node::PathOf(item) : nullptr;
}

void DocumentTree::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, as it handles the expansion arrow.
    QTreeWidget::mousePressEvent(event);
    if (!_editor || event->button() != Qt::LeftButton) return;
    const Ref<ZYRPathElement> path = PathAt(event->pos());
    // A press on a row selects its path and one on empty space passes null; a press on the arrow
    // changes no selection.
    if (path || !itemAt(event->pos()))
        _editor->Select(path, event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

void DocumentTree::mouseDoubleClickEvent(QMouseEvent* event) {
    const Ref<ZYRPathElement> path = PathAt(event->pos());
    // A double click with a modifier counts as one more press, so quick clicks with Ctrl each
    // reach the selection.
    if (!path || event->button() != Qt::LeftButton || event->modifiers()) return mousePressEvent(event);
    _editor->Edit(*path);
}

void DocumentTree::mouseMoveEvent(QMouseEvent* event) {
    QTreeWidget::mouseMoveEvent(event);
    if (_editor) _editor->Preselect(PathAt(event->pos()));
}

void DocumentTree::leaveEvent(QEvent* event) {
    QTreeWidget::leaveEvent(event);
    if (_editor) _editor->Preselect(nullptr);
}

void DocumentTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* before = currentItem();
    if (before && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        return _editor->Edit(*Node::PathOf(before));
    }
    QTreeWidget::keyPressEvent(event);
    // The base class has moved the current row by now. A key that leaves it where it was does not
    // touch the editor's selection.
    if (currentItem() != before) _editor->Select(Node::PathOf(currentItem()), event->modifiers() & Qt::ShiftModifier);
}

bool DocumentTree::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = visualRect(index);
    const int iconWidth = index.data(Qt::DecorationRole).isNull() ? 0 : iconSize().width() + 4;
    // The row's own font is measured, since a bold label is wider than a plain one.
    const QFont font = index.data(Qt::FontRole).isNull() ? this->font() : index.data(Qt::FontRole).value<QFont>();
    // With an icon 18 wide, 22 is set aside for it; in a cell of 100, a text wider than 70 counts
    // as cut. A cell that runs past the viewport's right edge does too.
    const bool cut =
        QFontMetrics(font).horizontalAdvance(text) + iconWidth > cell.width() - 8 || cell.right() > viewport()->width();
    // A cut label shows whole; a hidden product says so.
    const QString note = index.data(Qt::ToolTipRole).toString();
    if (index.isValid() && (cut || !note.isEmpty())) {
        QToolTip::showText(help->globalPos(),
                           note.isEmpty() ? text
                           : cut          ? text + "\n" + note
                                          : note,
                           viewport(), cell);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void DocumentTree::contextMenuEvent(QContextMenuEvent* event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // From the keyboard the menu is for the current row, wherever the pointer is; without a
    // current row the path is null and no menu opens.
    const Ref<ZYRPathElement> path = byMouse ? PathAt(event->pos()) : Node::PathOf(currentItem());
    if (path) _showMenu(*path, event->globalPos());
}
