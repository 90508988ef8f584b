/*
 * Puts Qt's stock list and tree widgets behind the toolkit's basic list and tree view. The shared
 * base class holds the settings as plain values, and both views here copy the ones their Qt widget
 * knows in ApplyViewSettings, which each setter runs again. The list turns Qt's signals into the
 * toolkit's events, and its settingByCode flag keeps changes made through its own methods from
 * raising SelectionChanged. The tree draws its lines and expanders with a style sheet that it
 * rebuilds whole whenever a look changes.
 */
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QTreeWidget>

#include "core/Scoped.h"
#include "widgets/ListView.h"
#include "widgets/private/Peer.h"

namespace {

// Upper limit, in pixels, for both the indentation and the expander zone of a tree.
constexpr int kMaxIndentation = 200;

/// Raises the Delete key of the items views.
template <class QtView>
class ItemsNative final : public QtView {
public:
    // Runs before the owner's base classes are constructed, since the views create it in their
    // initializer lists. It may therefore keep the reference but must not call the owner.
    explicit ItemsNative(ZYRVidCtlAbstractItemsView& owner) : _owner(owner) {
        // Without mouse tracking Qt reports itemEntered only while a button is held, and the
        // list's PreSelectionChanged would miss plain hovering.
        QtView::setMouseTracking(true);
        QtView::setFrameShape(QFrame::StyledPanel);
    }

    QSize sizeHint() const override { return {160, 120}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

    // Set while the owner itself changes the items or the current row. The handler of
    // currentRowChanged then stays silent.
    bool settingByCode = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // A held Delete key raises the event once; its repeats go on to Qt's own handling.
        if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) {
            _owner.Raise(ZYRVidCtlAbstractItemsView::DeletePressed());
            event->accept();
            return;
        }
        QtView::keyPressEvent(event);
    }

private:
    ZYRVidCtlAbstractItemsView& _owner;
};

using ListNative = ItemsNative<QListWidget>;
using TreeNative = ItemsNative<QTreeWidget>;

ListNative& Native(const ZYRVidCtlBasicList& list) {
    return NativeOf<ListNative>(list);
}

TreeNative& Native(const ZYRVidCtlTreeView& tree) {
    return NativeOf<TreeNative>(tree);
}

// Any mode but None gives single selection, so the user can never select several rows in these
// views.
QAbstractItemView::SelectionMode ToQt(ZYRVidSelectionMode mode) {
    return mode == ZYRVidSelectionMode::None ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection;
}

QAbstractItemView::ScrollMode ToQt(ZYRVidItemsScrollMode mode) {
    return mode == ZYRVidItemsScrollMode::PerItem ? QAbstractItemView::ScrollPerItem
                                                  : QAbstractItemView::ScrollPerPixel;
}

// For signals that carry no mouse event. The position is that of the pointer on the screen, not
// within the widget.
ZYRVidMouseEventArgs AtPointer() {
    const QPoint pointer = QCursor::pos();
    return ZYRVidMouseEventArgs(ZYRMathPoint2Df(pointer.x(), pointer.y()));
}

}  // namespace

ZYRVidCtlAbstractItemsView::ZYRVidCtlAbstractItemsView(ZYRCommand* father, const ZYRString& name,
                                                       const ZYRVidNative& native)
    : ZYRVidCtl(father, name, native) {}

void ZYRVidCtlAbstractItemsView::SetDataTemplate(const ZYRString& file, const ZYRString& templateName) {
    ApplyDataTemplate(file, templateName);
}

// Only stores the mode, unlike the setters below. The list and the tree override it to apply the
// mode as well.
void ZYRVidCtlAbstractItemsView::SetSelectionMode(ZYRVidSelectionMode mode) {
    _selectionMode = mode;
}

void ZYRVidCtlAbstractItemsView::SetItemsScrollMode(ZYRVidItemsScrollMode mode) {
    // Store first, then apply: ApplyViewSettings takes no arguments and reads the values back
    // through the getters.
    _scrollMode = mode;
    ApplyViewSettings();
}

void ZYRVidCtlAbstractItemsView::SetUniformItemSizes(int uniform) {
    _uniformSizes = uniform;
    ApplyViewSettings();
}

void ZYRVidCtlAbstractItemsView::SetRootDecorationFlag(bool decorated) {
    _rootDecorated = decorated;
    ApplyViewSettings();
}

ZYR_INTROSPECT(ZYRVidCtlAbstractItemsView) {
    // The names stand in the order of the enumerators' values, here None 0 and Single 1. Keep both
    // in step when adding a mode.
    meta.Property("Selection", &Self::GetSelectionMode, &Self::SetSelectionMode, {"None", "Single"});
    meta.Property("ScrollMode", &Self::GetItemsScrollMode, &Self::SetItemsScrollMode, {"PerPixel", "PerItem"});
    meta.Property("UniformItemSizes", &Self::GetUniformItemSizes, &Self::SetUniformItemSizes);
    meta.Property("RootDecoration", &Self::GetRootDecorationFlag, &Self::SetRootDecorationFlag);
    meta.Event(Self::SelectionChanged());
    meta.Event(Self::DeletePressed());
}

ZYRVidCtlBasicList::ZYRVidCtlBasicList(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlAbstractItemsView(father, name, {new ListNative(*this)}) {
    GetPeer().painter = ZYRVidPeer::Painter::StyleSheet;
    ListNative& native = Native(*this);
    // The peer is the context object of these connections, so Qt drops them when the peer is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(&native, &QListWidget::currentRowChanged, &GetPeer(), [this](int row) {
        if (Native(*this).settingByCode) return;
        ZYRVidMdlSelectionChangedEventArgs change;
        // Row -1 means that no row is current any more; the event then goes out with an empty
        // selection. Row 2 gives the single index {2, 0, {}}.
        if (row >= 0) change.selected.push_back({row, 0, {}});
        Dispatch(SelectionChanged(), change);
    });
    QObject::connect(&native, &QListWidget::itemEntered, &GetPeer(), [this](QListWidgetItem* item) {
        Raise(PreSelectionChanged(), ZYRVidMdlIndex{Native(*this).row(item), 0, {}});
    });
    QObject::connect(&native, &QListWidget::itemDoubleClicked, &GetPeer(), [this] {
        ZYRVidMouseEventArgs args = AtPointer();
        Dispatch(DoubleClick(), args);
    });
    // Must be called here: a virtual call from the base constructor would not reach this class's
    // override.
    ApplyViewSettings();
}

ZYRVidCtlBasicList* ZYRVidCtlBasicList::CreateBasicList(ZYRCommand* father, const ZYRString& name) {
    return new ZYRVidCtlBasicList(father, name);
}

void ZYRVidCtlBasicList::AppendItem(const ZYRUnicodeString& text, const ZYRUnicodeString& image) {
    // The Qt list takes ownership of the item in addItem, so nothing here deletes it.
    auto* item = new QListWidgetItem(ToQString(text));
    if (!image.empty()) item->setIcon(LoadIcon(image));
    // Should the insertion change the current row, no SelectionChanged goes out.
    const ScopedFlag byCode(Native(*this).settingByCode);
    Native(*this).addItem(item);
}

int ZYRVidCtlBasicList::GetItemCount() const {
    return Native(*this).count();
}

ZYRUnicodeString ZYRVidCtlBasicList::GetItemText(int index) const {
    // Qt returns null for a row out of range, which becomes an empty text below.
    const QListWidgetItem* item = Native(*this).item(index);
    return item ? item->text().toStdString() : ZYRUnicodeString();
}

int ZYRVidCtlBasicList::GetSelectedIndex() const {
    // This is Qt's current row, which it keeps apart from the selection; -1 when there is none.
    return Native(*this).currentRow();
}

void ZYRVidCtlBasicList::SetSelectedIndex(int index) {
    const ScopedFlag byCode(Native(*this).settingByCode);
    // Any index out of range clears the current row. With three items, 2 selects the last, while 3
    // and -5 both become -1.
    Native(*this).setCurrentRow(index >= 0 && index < GetItemCount() ? index : -1);
}

void ZYRVidCtlBasicList::Clear() {
    // Losing the current row along with the items is not reported as a selection change.
    const ScopedFlag byCode(Native(*this).settingByCode);
    Native(*this).clear();
}

void ZYRVidCtlBasicList::SetSelectionMode(ZYRVidSelectionMode mode) {
    // The base class stores the mode first, because ApplyViewSettings reads it from there.
    ZYRVidCtlAbstractItemsView::SetSelectionMode(mode);
    ApplyViewSettings();
}

void ZYRVidCtlBasicList::ApplyViewSettings() {
    ListNative& native = Native(*this);
    native.setSelectionMode(ToQt(GetSelectionMode()));
    native.setVerticalScrollMode(ToQt(GetItemsScrollMode()));
    native.setUniformItemSizes(GetUniformItemSizes() != 0);
}

ZYR_INTROSPECT(ZYRVidCtlBasicList) {
    meta.Tag("BasicList");
}

ZYRVidCtlTreeView::ZYRVidCtlTreeView(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlAbstractItemsView(father, name, {new TreeNative(*this)}) {
    TreeNative& native = Native(*this);
    // The tree has a single column without a title, so it shows as a plain tree and not as a
    // table.
    native.setHeaderHidden(true);
    native.setColumnCount(1);
    QObject::connect(&native, &QTreeWidget::itemClicked, &GetPeer(), [this](QTreeWidgetItem* item) {
        // Toggles at each click while the flag is on. Qt's own opening by double click is off in
        // that state, so the two do not toggle the same item against each other.
        if (GetExpandOnCellClickFlag() && item) item->setExpanded(!item->isExpanded());
    });
    ApplyViewSettings();
    // Runs once with the default looks, so that the style sheet is in place before any setter is
    // called.
    ApplyLooks();
}

void ZYRVidCtlTreeView::SetArcLook(ZYRVidArcLook look) {
    _arcLook = look;
    ApplyLooks();
}

void ZYRVidCtlTreeView::SetExpanderLook(ZYRVidExpanderLook look) {
    _expanderLook = look;
    ApplyLooks();
}

void ZYRVidCtlTreeView::SetExpanderZoneWidth(int pixels) {
    // Out of range values are moved to the nearest limit: -5 becomes 0 and 500 becomes 200.
    _expanderZone = std::clamp(pixels, 0, kMaxIndentation);
    ApplyLooks();
}

void ZYRVidCtlTreeView::SetIndentation(int pixels) {
    Native(*this).setIndentation(std::clamp(pixels, 0, kMaxIndentation));
}

int ZYRVidCtlTreeView::GetIndentation() const {
    return Native(*this).indentation();
}

void ZYRVidCtlTreeView::SetExpandOnCellClickFlag(int expands) {
    // The flag has no field of its own. It is stored as the reverse of Qt's expandsOnDoubleClick,
    // so exactly one of the two ways to open an item by mouse is active. Any non-zero value reads
    // back as 1.
    Native(*this).setExpandsOnDoubleClick(expands == 0);
}

int ZYRVidCtlTreeView::GetExpandOnCellClickFlag() const {
    return Native(*this).expandsOnDoubleClick() ? 0 : 1;
}

void ZYRVidCtlTreeView::SetSelectionMode(ZYRVidSelectionMode mode) {
    ZYRVidCtlAbstractItemsView::SetSelectionMode(mode);
    ApplyViewSettings();
}

void ZYRVidCtlTreeView::ApplyViewSettings() {
    TreeNative& native = Native(*this);
    native.setSelectionMode(ToQt(GetSelectionMode()));
    native.setVerticalScrollMode(ToQt(GetItemsScrollMode()));
    native.setUniformRowHeights(GetUniformItemSizes() != 0);
    native.setRootIsDecorated(GetRootDecorationFlag());
}

// Builds the whole sheet from the fields each time, because setStyleSheet replaces the former one.
// A rule left out here, such as the lines under None, thereby disappears.
void ZYRVidCtlTreeView::ApplyLooks() {
    // The branch rules of Qt's style sheets draw the arcs and the expanders.
    const QString line =
        QStringLiteral("1px %1 %2")
            .arg(_arcLook == ZYRVidArcLook::Dotted ? "dotted" : "solid", ThemeColor(ZYRVidColorRole::Border).name());
    // Each rule fills in its own %1 before it is appended, so a later arg call cannot touch the
    // text already gathered.
    QString rules = QStringLiteral("QTreeView::branch { min-width: %1px; }").arg(_expanderZone);
    if (_arcLook != ZYRVidArcLook::None) {
        // The left border is the vertical line that runs past items with further siblings; the
        // bottom border in the next rule is the short line that leads to an item without children.
        rules += QStringLiteral("QTreeView::branch:has-siblings { border-left: %1; }").arg(line);
        rules += QStringLiteral("QTreeView::branch:!has-children:adjoins-item { border-bottom: %1; }").arg(line);
    }
    if (_expanderLook == ZYRVidExpanderLook::None) {
        // Removes the pictures of the style, so items with children show no mark. They can still
        // be opened in other ways.
        rules += "QTreeView::branch:has-children { image: none; border-image: none; }";
    }
    Native(*this).setStyleSheet(rules);
    Native(*this).setProperty("expanderLook", static_cast<int>(_expanderLook));
}

ZYR_INTROSPECT(ZYRVidCtlTreeView) {
    meta.Tag("TreeView");
    meta.Property("ArcLook", &Self::GetArcLook, &Self::SetArcLook, {"None", "Straight", "Dotted"});
    meta.Property("ExpanderLook", &Self::GetExpanderLook, &Self::SetExpanderLook, {"Arrow", "PlusMinus", "None"});
    meta.Property("ExpanderZoneWidth", &Self::GetExpanderZoneWidth, &Self::SetExpanderZoneWidth);
    meta.Property("Indentation", &Self::GetIndentation, &Self::SetIndentation);
}
