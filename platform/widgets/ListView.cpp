/*
 * Shows the rows of a model as item widgets in a wrapping flow, and turns presses, drags, keys and
 * clicks into selection, events, menus and moved rows. A model update only marks the items as
 * outdated; MakeItems brings them in line at once if the list is visible, otherwise when it is
 * shown or an item is requested. The selection reports back through an observer, which refreshes
 * the marks before the event goes out. A drag remembers data blocks instead of rows, aims a marker
 * while it moves, and on release reorders the model and updates it.
 */
#include "widgets/ListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>
#include <unordered_map>

#include "command/Application.h"
#include "widgets/private/Peer.h"
#include "widgets/private/Style.h"

namespace {

using Item = ZYRVidCtlBaseViewItem;
using Elements = std::vector<Ref<ZYRISYPIntrospectable>>;

constexpr int kItemSpacing = 2;
constexpr int kItemMargin = 3;
constexpr double kItemRadius = 7;
/// How far beside the list a drop still counts.
constexpr int kDropTolerance = 16;

class ItemNative final : public QWidget {
public:
    // Without this attribute Qt sends no HoverMove, which event() needs for items that appear
    // under the pointer.
    ItemNative() { setAttribute(Qt::WA_Hover); }

    // Takes the flag as a pointer to member and repaints only when its value changes, so marking
    // the whole list again is cheap for items that stay as they were.
    void Mark(bool ItemNative::*mark, bool on) {
        if (std::exchange(this->*mark, on) != on) update();
    }

    bool selected = false, hovered = false, dragged = false;
    std::function<void(bool entered)> onCrossed;

protected:
    bool event(QEvent* event) override {
        // An item that appears under the pointer is never entered, but it does see the pointer move.
        const bool entered = event->type() == QEvent::Enter || (event->type() == QEvent::HoverMove && !hovered);
        if (onCrossed && (entered || event->type() == QEvent::Leave)) onCrossed(entered);
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        if (!selected && !hovered && !dragged) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A dragged item is dashed even when it is also selected; one that is merely hovered gets
        // a faint fill and no outline.
        const Qt::PenStyle line = dragged ? Qt::DashLine : selected ? Qt::SolidLine : Qt::NoPen;
        painter.setPen(QPen(ThemeColor(ZYRVidColorRole::Accent), 1.5, line));
        painter.setBrush(selected ? ThemeColor(ZYRVidColorRole::Selection) : QColor(20, 45, 90, 16));
        // The inset of 0.75 is half the pen's width of 1.5, so the whole outline falls inside the
        // widget and is not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kItemRadius, kItemRadius);
    }
};

class ListNative final : public QWidget {
public:
    ListNative() { setFocusPolicy(Qt::StrongFocus); }

    /// Returns whether it has used the key.
    std::function<bool(int key)> onKey;
    std::function<void()> onShown;

protected:
    // A key that is not used stays unaccepted, and Qt passes it on to the parent widget.
    void keyPressEvent(QKeyEvent* event) override { event->setAccepted(onKey && onKey(event->key())); }
    void showEvent(QShowEvent*) override {
        if (onShown) onShown();
    }
};

ItemNative& Native(const Item& item) {
    return NativeOf<ItemNative>(item);
}

/// Scrolls every area around a widget until a point of it shows.
void Reveal(QWidget& widget, QPoint point, int margin) {
    // Works from the innermost area outwards. The point is mapped afresh for each area, because
    // scrolling an inner one has moved the widget within the outer ones.
    for (QWidget* outer = widget.parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(outer)) {
            const QPoint inContent = widget.mapTo(area->widget(), point);
            area->ensureVisible(inContent.x(), inContent.y(), 0, margin);
        }
    }
}

void OpenMenu(const ZYRVidMdlMenu& content, QWidget* parent, QPoint onScreen) {
    // The menu goes when the next one comes, not as it closes: an entry that asks a question or shows a progress runs
    // an event loop of its own from within the menu's code, and a menu deleted in that loop would be used after it.
    static QPointer<QMenu> shown;
    // The QPointer is null if the parent has destroyed the last menu already, and deleting null
    // does nothing.
    delete shown;
    auto* menu = new QMenu(parent);
    shown = menu;
    // Qt menus read a single ampersand as the mark of a shortcut key; doubled, "Cut & Paste" shows
    // as written.
    const auto plain = [](const std::string& text) { return ToQString(text).replace('&', "&&"); };
    for (const auto& [action, header] : content.GetEntries()) {
        if (action) {
            const std::string& text = action->GetText();
            QAction* entry =
                menu->addAction(LoadIcon(action->GetIcon()), plain(text.empty() ? action->GetRecordName() : text));
            entry->setObjectName(ToQString(action->GetRecordName()));
            // The lambda keeps its own reference to the action: popup() returns at once, so the
            // ZYRVidMdlMenu on the caller's stack is gone by the time the user picks an entry.
            QObject::connect(entry, &QAction::triggered, menu, [picked = action] {
                const DispatchScope scope;
                picked->Execute();
            });
        } else if (header.empty()) {
            menu->addSeparator();
        } else {
            QFont bold = menu->font();
            bold.setWeight(QFont::DemiBold);
            // Measured with the bold font that the title is drawn in; beyond 320 pixels the text
            // ends in an ellipsis.
            QAction* title = menu->addAction(QFontMetrics(bold).elidedText(plain(header), Qt::ElideRight, 320));
            title->setFont(bold);
            // Disabled, so that a header cannot be picked like an entry.
            title->setEnabled(false);
        }
    }
    menu->popup(onScreen);
}

}  // namespace

ZYRVidCtlBaseViewItem::ZYRVidCtlBaseViewItem(ZYRCommand* father, ZYRISYPIntrospectable* element)
    : ZYRVidCtl(father, {}, {new ItemNative}), _element(element) {
    SetMargins(kItemMargin, kItemMargin, kItemMargin, kItemMargin);
    SetUseManipulatorsFlag(true);
}

/// The items of a list view, and the user's gestures on them.
class ZYRVidCtlListView::Items {
public:
    explicit Items(ZYRVidCtlListView& view) : _view(view), _flow(new ZYRVidLayFlow(&view)) {
        _flow->SetAlign(ZYRVidFlowAlign::Justified);
        _flow->SetCellSpacing(kItemSpacing);
        view.SetEmbeddedWidget(_flow);
        NativeOf<ListNative>(view).onKey = [this](int key) { return OnKey(key); };
        // Makes up for what Synchronise puts off while the list is hidden.
        NativeOf<ListNative>(view).onShown = [this] { MakeItems(); };
    }

    ~Items() {
        // The callbacks hold a bare pointer to this object, so a widget that is still alive must
        // not call them once it is gone.
        for (const Ref<Item>& item : _items) Native(*item).onCrossed = nullptr;
    }

    void SetModel(ZYRIVidMdl* shown) {
        model = shown;
        // Data blocks selected in the old model mean nothing in the new one, so each model starts
        // with a fresh selection, and without a model there is none.
        selection = nullptr;
        _modelUpdated.Reset();
        if (model) {
            // The observer holds the view weakly, because the selection is reference counted and a
            // caller may keep it longer than the view.
            selection = MakeRef<ZYRVidMdlSelection>(shown, [view = WeakRef(&_view)](auto& change, bool notify) {
                // The marks follow the selection even when the caller asked for no event.
                if (view) view->_items->ShowSelection();
                if (view && notify) view->Dispatch(SelectionChanged(), change);
            });
            _modelUpdated = model->AddHandler(ZYRIVidMdl::Updated(), this, &Items::Synchronise);
        }
        Synchronise();
    }

    // Null when no item shows the data block, which is also the case while the items have yet to
    // be made.
    Item* ItemOf(const ZYRISYPIntrospectable* element) const {
        const auto found = std::ranges::find(_items, element, [](const Ref<Item>& item) { return item->GetElement(); });
        return found == _items.end() ? nullptr : found->Get();
    }

    // Climbs until a widget lies directly in the flow, so a label deep inside an item's template
    // leads to that item. A widget outside the list runs out of fathers instead.
    Item* ItemAround(const ZYRVidWidget* widget) const {
        while (widget && widget->GetFatherWidget() != _flow) widget = widget->GetFatherWidget();
        return const_cast<Item*>(Cast<Item>(widget));
    }

    // The row is looked up by data block each time, since an item stays while its row number
    // changes.
    ZYRVidMdlIndex IndexOf(const Item* item) const {
        return item && model ? model->FindIndex(item->GetElement()) : ZYRVidMdlIndex();
    }

    Ref<ZYRIVidMdl> model;
    Ref<ZYRVidMdlSelection> selection;
    Ref<ZYRIVidMdlContextMenuProvider> menuProvider;
    WeakRef<Item> hovered;
    ZYRString styleFile, templateName;
    ZYRVidSelectionMode mode = ZYRVidSelectionMode::Single;
    bool draggable = false;

private:
    struct Dragging {
        // Data blocks, not rows, so that the drag still knows what it carries if the model changes
        // meanwhile.
        Elements elements;
        std::unique_ptr<QWidget> marker;
        // Where the rows would go, counted before any is taken out; empty while the pointer aims
        // at no place in the list.
        std::optional<int> beforeRow;
        bool cancelled;  // No initialiser, so that the struct can be built inside its class; emplace() zeroes it.
    };

    // The rows.

    /// Items are made when the list shows, or when somebody asks for one: a widget made for a list that is not on the
    /// screen yet would be styled once more by each window that it then enters.
    void Synchronise() {
        _outdated = true;
        if (NativeWidget(&_view)->isVisible()) MakeItems();
    }

public:
    void MakeItems() {
        // The flag is cleared before the work starts, so a nested call returns at once, and so
        // does any call when nothing has changed.
        if (!std::exchange(_outdated, false) || _view.IsDestructionRequested()) return;
        // A multimap, because several rows may hold the same data block, as InsertItemClone makes
        // them. Each row extracts one item, and what remains at the end has no row any more.
        std::unordered_multimap<const ZYRISYPIntrospectable*, Ref<Item>> spare;
        for (const Ref<Item>& item : std::exchange(_items, {})) spare.emplace(item->GetElement(), item);

        // On the screen, each new item would lay all the others out again.
        const int rowCount = model ? model->GetRowCount() : 0;
        // Hides the flow only when at least two items must be created: from 10 items, 12 rows hide
        // it and 11 do not.
        if (rowCount > std::ssize(spare) + 1) _flow->SetVisibleFlag(false);
        for (int row = 0; row < rowCount; ++row) {
            const Ref<ZYRISYPIntrospectable> element = model->GetElement(model->CreateIndex(row));
            if (!element) continue;
            auto kept = spare.extract(element);
            _items.push_back(kept ? kept.mapped() : Create(*element));
            // Kept items are renamed too, as their rows may have shifted.
            _items.back()->SetName("Item" + std::to_string(row));
            const auto label = element->GetProperty("Label").As<std::string>();
            if (label) Native(*_items.back()).setAccessibleName(ToQString(*label));
        }
        bool hoverEnds = false;
        for (const auto& [element, item] : spare) {
            hoverEnds |= item.Get() == hovered.Get();
            Native(*item).onCrossed = nullptr;
            // The update may come from a handler of this very item, such as a double click that
            // removes its row, so the item must outlive the current call.
            item->RequestDelayedDestruction();
        }
        Reorder();
        _flow->SetVisibleFlag(true);
        ShowSelection();
        // Left until last, because it raises an event whose handlers should find the list
        // complete.
        if (hoverEnds) Hover(nullptr);
    }

private:
    Ref<Item> Create(ZYRISYPIntrospectable& element) {
        auto* item = new Item(_flow, &element);
        auto* content = new ZYRVidCtl(item);
        item->SetEmbeddedWidget(content);
        _flow->Append(item);
        ApplyTemplate(*content, styleFile, templateName, element);

        Native(*item).onCrossed = [this, item](bool entered) { OnCrossed(*item, entered); };
        const auto handle = [&](const auto& event, void (Items::*handler)(Item&, const ZYRMathPoint2Df&)) {
            // Copies the item and the handler, since it lives on after this function while the
            // lambda around it only borrows them.
            const auto consume = [=, this](ZYRVidMouseEventArgs& args) {
                args.Consume();
                (this->*handler)(*item, args.GetMousePosition());
            };
            item->AddHandler(event, consume).Detach();
        };
        handle(Press(), &Items::OnPress);
        handle(Drag(), &Items::OnDrag);
        handle(ReleaseEvt(), &Items::OnRelease);
        handle(RightClick(), &Items::OnRightClick);
        // The event carries no row. In Single mode the press that precedes a double click has
        // already made this item current.
        item->AddHandler(DoubleClick(), [this] { _view.Raise(ItemActivated()); }).Detach();
        return item;
    }

    // New items join the flow at the end and kept ones stay where they were, so the children are
    // put in row order here. Items that await destruction drop out, and the layout is redone only
    // if the order differs.
    void Reorder() {
        std::vector<ZYRVidPeer*> order;
        for (const Ref<Item>& item : _items) order.push_back(&item->GetPeer());
        if (std::exchange(_flow->GetPeer().children, order) != order) _flow->GetPeer().Invalidate();
    }

    void ShowSelection() const {
        const ZYRVidMdlIndexes selected = selection ? selection->GetSelectedIndexes() : ZYRVidMdlIndexes();
        for (const Ref<Item>& item : _items) Native(*item).Mark(&ItemNative::selected, false);
        for (const ZYRVidMdlIndex& index : selected) {
            if (const Item* item = ItemOf(index.GetElement())) Native(*item).Mark(&ItemNative::selected, true);
        }
    }

    // Hover.

    void OnCrossed(Item& item, bool entered) {
        if (_view.IsDestructionRequested() || AwaitsPopup()) return;
        if (hovered == &item) Hover(nullptr);  // Also when the pointer is back from the item's popup.
        if (entered) Hover(&item);
    }

    /// A popup takes the pointer from the item that opened it, which must stay pre-selected until it closes.
    bool AwaitsPopup() {
        const QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return false;
        // Each call replaces the earlier connection, so a single check is pending however often
        // the pointer crosses items while the popup is open.
        QObject::disconnect(_popupClosed);
        _popupClosed = QObject::connect(popup->windowHandle(), &QWindow::visibleChanged, &_view.GetPeer(), [this] {
            // Waits for idle time after the popup has closed, then ends the hover only if the
            // pointer is no longer over the item.
            _hoverCheck = ZYRApplication::OnIdle([this] {
                if (hovered && !Native(*hovered).underMouse()) OnCrossed(*hovered, false);
            });
        });
        return true;
    }

    // Moving from one item to another raises the event twice, first with an invalid index and then
    // with the new row. The hovered field is changed before each event, so GetPreSelectedIndex
    // agrees with it inside the handlers.
    void Hover(Item* item) {
        if (item == hovered) return;
        const DispatchScope scope;
        if (const Item* left = std::exchange(hovered, nullptr)) {
            Native(*left).Mark(&ItemNative::hovered, false);
            _view.Raise(PreSelectionChanged(), ZYRVidMdlIndex());
        }
        if (!item) return;
        hovered = item;
        Native(*item).Mark(&ItemNative::hovered, true);
        _view.Raise(PreSelectionChanged(), IndexOf(item));
    }

    // Selection and menus.

    void Choose(const Item& item) {
        // Set first, because SelectOnly raises SelectionChanged and its handlers may ask for the
        // current row.
        selection->SetCurrentIndex(IndexOf(&item));
        selection->SelectOnly(IndexOf(&item));
    }

    void OnPress(Item& item, const ZYRMathPoint2Df& pointer) {
        // Kept in every selection mode, since OnDrag measures the way from here. The position is
        // in screen coordinates.
        _pressedAt = pointer;
        if (mode == ZYRVidSelectionMode::Single) Choose(item);
    }

    bool OnKey(int key) {
        if (_dragging && key == Qt::Key_Escape) {
            // Only marks the drag. It ends with the release of the button, which reports that
            // nothing has moved.
            _dragging->cancelled = true;
            ShowDrag(false);
            return true;
        }
        if (key == Qt::Key_Delete) return _view.Raise(DeletePressed());
        if (mode != ZYRVidSelectionMode::Single || _items.empty()) return false;
        const int row = selection->GetCurrentIndex().row;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return row >= 0 && _view.Raise(ItemActivated());

        const auto top = [](const Ref<Item>& item) { return Native(*item).y(); };
        // The items at the same height as the first make up one line. Up and Down step by that
        // number, so they land in the same column while lines are equally long.
        const int columns = static_cast<int>(std::ranges::count(_items, top(_items.front()), top));
        const std::map<int, int> steps = {
            {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -columns}, {Qt::Key_Down, columns}};
        if (!steps.contains(key)) return false;
        // Without a current row, any arrow chooses the first item. Otherwise the target is
        // clamped: with 10 items in lines of 4, Down from row 7 gives 11 and ends at 9. The
        // reference keeps the item alive while Choose runs handlers.
        const Ref<Item> next = _items[row < 0 ? 0 : std::clamp<int>(row + steps.at(key), 0, _items.size() - 1)];
        // The centre with a margin of half the height brings the full height of the item into
        // view.
        Reveal(Native(*next), Native(*next).rect().center(), Native(*next).height() / 2);
        Choose(*next);
        return true;
    }

    void OnRightClick(Item& item, const ZYRMathPoint2Df& pointer) {
        if (!menuProvider) return;
        // Pre-selects the clicked item, which AwaitsPopup then keeps while the menu is open. The
        // selection stays as it is; the provider receives both.
        Hover(&item);
        ZYRVidMdlMenu menu(&item);
        menuProvider->FillContextMenu(IndexOf(&item), selection->GetSelectedIndexes(), &menu);
        if (!menu.IsDisplayed() || menu.GetEntries().empty()) return;
        OpenMenu(menu, NativeWidget(&_view), QPointF(pointer.x, pointer.y).toPoint());
    }

    // Drag and drop.

    void OnDrag(Item& item, const ZYRMathPoint2Df& pointer) {
        // Until the pointer has gone Qt's drag distance from the press, the gesture still counts
        // as a click.
        if (!_dragging && draggable && (pointer - _pressedAt).Norm() >= QApplication::startDragDistance()) Begin(item);
        // A cancelled drag stays in place until the release, so moving on with the button held
        // neither aims nor begins another.
        if (!_dragging || _dragging->cancelled) return;

        QWidget& list = *NativeWidget(&_view);
        const QPoint point = list.mapFromGlobal(QPointF(pointer.x, pointer.y).toPoint());
        const QMargins tolerance(kDropTolerance, kDropTolerance, kDropTolerance, kDropTolerance);
        // Cleared at each move, so that a release outside the list finds no target and moves
        // nothing.
        _dragging->beforeRow.reset();
        // AimAt needs at least one item to measure against.
        if (list.rect().marginsAdded(tolerance).contains(point) && !_items.empty()) {
            AimAt(point);
            Reveal(list, point, kDropTolerance);
        }
        _dragging->marker->setVisible(_dragging->beforeRow.has_value());
    }

    void Begin(const Item& item) {
        ZYRVidMdlIndexes rows = {IndexOf(&item)};
        // Dragging a selected item takes the whole selection along; any other item goes alone.
        if (selection->IsSelected(rows.front())) rows = selection->GetSelectedIndexes();
        // The selection is in the order of choosing, but the rows should arrive in the order of
        // the list.
        std::ranges::sort(rows, {}, &ZYRVidMdlIndex::row);

        _dragging.emplace();
        for (const ZYRVidMdlIndex& row : rows) _dragging->elements.push_back(row.GetElement());
        _dragging->marker = std::make_unique<QWidget>(NativeWidget(&_view));
        _dragging->marker->setStyleSheet("background: " + ThemeColor(ZYRVidColorRole::Accent).name());
        ShowDrag(true);
        // Brings the keyboard to the list, so that Escape reaches OnKey.
        _view.SetFocus();
        _view.Raise(ItemsDragged());
    }

    /// Aims at the nearer side of the nearest item.
    void AimAt(QPoint point) {
        // Pairs compare the vertical gap first, so an item in the pointer's line beats a closer
        // one in another line. For an item from 50 to 89, a pointer at 95 gives a gap of 6, and
        // one at 60 gives 0.
        const auto distance = [point](const Ref<Item>& item) {
            const QRect area = Native(*item).geometry();
            const int vertical = std::max({0, area.top() - point.y(), point.y() - area.bottom()});
            return std::pair(vertical, std::abs(area.center().x() - point.x()));
        };
        const Item& nearest = **std::ranges::min_element(_items, {}, distance);
        const QRect area = Native(nearest).geometry();
        const bool behind = point.x() > area.center().x();
        // The right half of the item in row 4 gives 5, the left half 4.
        _dragging->beforeRow = IndexOf(&nearest).row + behind;
        _dragging->marker->setGeometry(behind ? area.right() - 1 : area.left(), area.top(), 2, area.height());
    }

    void ShowDrag(bool shown) const {
        for (const auto& element : _dragging->elements) {
            // A data block may have lost its item since the drag began.
            if (const Item* item = ItemOf(element)) Native(*item).Mark(&ItemNative::dragged, shown);
        }
        if (!shown) _dragging->marker->hide();
    }

    void OnRelease(Item&, const ZYRMathPoint2Df&) {
        if (!_dragging) return;
        // Comes before the drag is taken out of _dragging, which ShowDrag still reads.
        ShowDrag(false);
        // Emptied before any handler runs, so that none finds a drag in progress. The local copy
        // owns the marker and destroys it on return.
        const Dragging drag = *std::exchange(_dragging, std::nullopt);
        const bool moved = !drag.cancelled && drag.beforeRow && MoveRows(drag.elements, *drag.beforeRow);
        // Updates the views before the event, so that its handlers meet the items in their new
        // order.
        if (moved) model->Update();
        _view.Raise(ItemsDropped(), moved, drag.elements);
    }

    /// Returns whether the order has changed.
    bool MoveRows(const Elements& elements, int beforeRow) const {
        // Dragging A and C from A B C D to before row 3: removing A lowers the target to 2,
        // removing C from row 1 lowers it to 1, and inserting both there gives B A C D. The old
        // rows {0, 2} differ from the new {1, 2}, so the result is true.
        std::vector<int> oldRows, newRows;
        for (const auto& element : elements) oldRows.push_back(model->FindIndex(element).row);
        // If a dragged block has left the model meanwhile, nothing is touched.
        if (std::ranges::count(oldRows, -1) > 0) return false;
        for (const auto& element : elements) {
            const int row = model->FindIndex(element).row;
            model->RemoveRow(row);
            beforeRow -= row < beforeRow;
        }
        beforeRow = std::clamp(beforeRow, 0, model->GetRowCount());
        for (const auto& element : elements) {
            newRows.push_back(beforeRow);
            model->InsertRow(beforeRow++, element);
        }
        // Dropping row 1 before row 2 puts it back at 1, which counts as no move.
        return newRows != oldRows;
    }

    ZYRVidCtlListView& _view;
    const Ref<ZYRVidLayFlow> _flow;
    std::vector<Ref<Item>> _items;
    /// The model has changed since the items were made.
    bool _outdated = false;
    Subscription _modelUpdated;
    Subscription _hoverCheck;
    QMetaObject::Connection _popupClosed;
    ZYRMathPoint2Df _pressedAt;
    // Holds a value from Begin until the release, also after Escape.
    std::optional<Dragging> _dragging;
};

ZYRVidCtlListView::ZYRVidCtlListView(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlAbstractItemsView(father, name, {new ListNative}), _items(std::make_unique<Items>(*this)) {
    GetPeer().paintsOnlyBackdrop = true;  // Its items paint themselves.
    GetPeer().ApplyStaticContents();
}

// Defined here because unique_ptr needs the complete Items class to delete it.
ZYRVidCtlListView::~ZYRVidCtlListView() = default;

// The file is read when an item is created, so items that exist already keep the look they have.
void ZYRVidCtlListView::SetDataTemplateStyleSheet(const ZYRString& file) {
    _items->styleFile = file;
}

void ZYRVidCtlListView::SetDataTemplateName(const ZYRString& name) {
    _items->templateName = name;
}

const ZYRString& ZYRVidCtlListView::GetDataTemplateStyleSheet() const {
    return _items->styleFile;
}

const ZYRString& ZYRVidCtlListView::GetDataTemplateName() const {
    return _items->templateName;
}

void ZYRVidCtlListView::SetSourceModel(ZYRIVidMdl* model) {
    _items->SetModel(model);
}

ZYRIVidMdl* ZYRVidCtlListView::GetSourceModel() const {
    return _items->model;
}

ZYRVidMdlSelection* ZYRVidCtlListView::GetSelectionModel() const {
    return _items->selection;
}

void ZYRVidCtlListView::SetSelectionMode(ZYRVidSelectionMode mode) {
    ZYRVidCtlAbstractItemsView::SetSelectionMode(mode);
    _items->mode = mode;
}

void ZYRVidCtlListView::ApplyDataTemplate(const ZYRString& file, const ZYRString& templateName) {
    SetDataTemplateStyleSheet(file);
    SetDataTemplateName(templateName);
}

ZYRVidMdlIndex ZYRVidCtlListView::GetPreSelectedIndex() const {
    // Invalid when no item is hovered, or when its data block is no longer in the model.
    return _items->IndexOf(_items->hovered);
}

ZYRVidCtlBaseViewItem* ZYRVidCtlListView::GetViewItem(const ZYRVidMdlIndex& index) const {
    // Catches up with a pending model change first, so that even a hidden list can hand out its
    // items.
    _items->MakeItems();
    return _items->ItemOf(index.GetElement());
}

Ref<ZYRISYPIntrospectable> ZYRVidCtlListView::RetrieveDataItemFromViewElement(const ZYRVidWidget* widget) const {
    const Item* item = _items->ItemAround(widget);
    return item ? item->GetElement() : nullptr;
}

void ZYRVidCtlListView::SetContextMenuProvider(Ref<ZYRIVidMdlContextMenuProvider> provider) {
    _items->menuProvider = std::move(provider);
}

void ZYRVidCtlListView::ActivateDefaultDnD() {
    _items->draggable = true;
}

void ZYRVidCtlListView::DeactivateDefaultDnD() {
    // The flag matters only for beginning a drag; one that is under way goes on to its release.
    _items->draggable = false;
}

ZYR_INTROSPECT(ZYRVidCtlListView) {
    meta.Tag("ListView");
    meta.Property("ItemStyle", nullptr, &Self::SetDataTemplateStyleSheet);
    meta.Property("ItemTemplate", nullptr, &Self::SetDataTemplateName);
    meta.Property("Selection", nullptr, &Self::SetSelectionMode, {"None", "Single"});
    meta.Event(Self::SelectionChanged());
    meta.Event(Self::ItemActivated());
}
