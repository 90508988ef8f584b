// What list views show: flat lists of data blocks, the selection among them, and the context menus of their items.
#pragma once

#include <vector>

#include "core/Strings.h"
#include "widgets/Introspection.h"

class ZYRIVidMdl;
class ZYRVidWidget;

/// A row of a model, counted from 0; by default no row. It is a position, and does not follow a row that moves.
struct ZYRVidMdlIndex {
    int row = -1;
    int column = -1;
    WeakRef<ZYRIVidMdl> model;

    bool IsValid() const { return row >= 0 && column >= 0 && model; }
    /// Null when there is no such row.
    Ref<ZYRISYPIntrospectable> GetElement() const;

    bool operator==(const ZYRVidMdlIndex& other) const {
        return row == other.row && column == other.column && model.Get() == other.model.Get();
    }
};

using ZYRVidMdlIndexes = std::vector<ZYRVidMdlIndex>;

/// Changes of the rows show in the views at the next Update. Operations on a row that does not exist give E_INVALIDARG.
class ZYRIVidMdl : public ZYRSYPEventSource {
    ZYR_INTERFACE(ZYRIVidMdl, ZYRBaseUnknown);

    ZYR_EVENT(Updated, ZYRSYPEventArgs);

    virtual int GetRowCount() const = 0;
    /// Null when there is no such row.
    virtual Ref<ZYRISYPIntrospectable> GetElement(const ZYRVidMdlIndex& index) const = 0;
    virtual HRESULT SetElement(const ZYRVidMdlIndex& index, ZYRISYPIntrospectable* element) = 0;
    /// Before that row; at the row count it appends.
    virtual HRESULT InsertRow(int row, ZYRISYPIntrospectable* element = nullptr) = 0;
    virtual HRESULT RemoveRow(int row) = 0;

    ZYRVidMdlIndex CreateIndex(int row, int column = 0) { return {row, column, this}; }
    /// The first row that holds the element; invalid when none does.
    ZYRVidMdlIndex FindIndex(const ZYRISYPIntrospectable* element);

    void Append(ZYRISYPIntrospectable* element) { InsertRow(GetRowCount(), element); }
    void AppendList(const std::vector<Ref<ZYRISYPIntrospectable>>& elements);
    /// Inserts a row that holds the same data block as the source.
    HRESULT InsertItemClone(int row, const ZYRVidMdlIndex& source) { return InsertRow(row, GetElement(source)); }
    HRESULT RemoveItem(const ZYRVidMdlIndex& index) { return RemoveRow(index.row); }

    /// Brings the views up to date. Data blocks that stay keep their widgets.
    void Update();
};

class ZYRVidMdlStandardList final : public ZYRIVidMdl {
    ZYR_COMPONENT(ZYRVidMdlStandardList, ZYRIVidMdl);

    int GetRowCount() const override { return static_cast<int>(_rows.size()); }
    Ref<ZYRISYPIntrospectable> GetElement(const ZYRVidMdlIndex& index) const override;
    HRESULT SetElement(const ZYRVidMdlIndex& index, ZYRISYPIntrospectable* element) override;
    HRESULT InsertRow(int row, ZYRISYPIntrospectable* element = nullptr) override;
    HRESULT RemoveRow(int row) override;

private:
    bool HasRow(int row) const { return row >= 0 && row < GetRowCount(); }

    std::vector<Ref<ZYRISYPIntrospectable>> _rows;
};

class ZYRVidMdlSelectionChangedEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRVidMdlSelectionChangedEventArgs, ZYRSYPEventArgs);

    ZYRVidMdlIndexes selected;    ///< What this change added.
    ZYRVidMdlIndexes unselected;  ///< What it removed.
};

/// The selected rows, in the order of their selection, and the current one. Both follow their data blocks when rows
/// move. Each operation that changes the selection raises the view's SelectionChanged once, unless told not to.
class ZYRVidMdlSelection : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVidMdlSelection, ZYRBaseUnknown);

    using Observer = std::function<void(ZYRVidMdlSelectionChangedEventArgs& change, bool notify)>;
    ZYRVidMdlSelection(ZYRIVidMdl* model, Observer observer);

    ZYRVidMdlIndexes GetSelectedIndexes() const;
    bool IsSelected(const ZYRVidMdlIndex& index) const;

    void Select(const ZYRVidMdlIndex& index, bool notify = true);
    /// Selects this row in place of all others.
    void SelectOnly(const ZYRVidMdlIndex& index);
    void Unselect(const ZYRVidMdlIndex& index);
    /// Also leaves no row current.
    void Clear();

    void SetCurrentIndex(const ZYRVidMdlIndex& index);
    ZYRVidMdlIndex GetCurrentIndex() const;

private:
    void Replace(const ZYRVidMdlIndexes& selection, bool notify);

    Ref<ZYRIVidMdl> _model;
    Observer _observer;
    std::vector<WeakRef<ZYRISYPIntrospectable>> _selected;
    WeakRef<ZYRISYPIntrospectable> _current;
};

/// An entry of a context menu.
class ZYRVidAction : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVidAction, ZYRBaseUnknown);

    /// The user has picked the entry, and the menu has closed.
    virtual void Execute() = 0;

    void SetText(const ZYRUnicodeString& text) { _text = text; }
    const ZYRUnicodeString& GetText() const { return _text; }
    void SetIcon(const ZYRUnicodeString& name) { _icon = name; }
    const ZYRUnicodeString& GetIcon() const { return _icon; }
    /// The entry's name in any language; it is shown when there is no text.
    void SetRecordName(const ZYRString& name) { _recordName = name; }
    const ZYRString& GetRecordName() const { return _recordName; }

private:
    ZYRUnicodeString _text;
    ZYRUnicodeString _icon;
    ZYRString _recordName;
};

/// The content of a context menu. One that is hidden or empty does not open.
class ZYRVidMdlMenu {
public:
    /// An action, a header, or with neither a separator.
    struct Entry {
        Ref<ZYRVidAction> action;
        ZYRUnicodeString header;
    };

    explicit ZYRVidMdlMenu(ZYRVidWidget* owner = nullptr) : _owner(owner) {}

    /// The item under the click, a ZYRVidCtlBaseViewItem.
    ZYRVidWidget* GetOwner() const { return _owner; }
    void Display() { _displayed = true; }
    void Hide() { _displayed = false; }
    bool IsDisplayed() const { return _displayed; }

    void AppendHeader(const ZYRUnicodeString& text) { _entries.push_back({nullptr, text}); }
    void AppendAction(Ref<ZYRVidAction> action) { _entries.push_back({std::move(action), {}}); }
    void AppendSeparator() { _entries.emplace_back(); }
    const std::vector<Entry>& GetEntries() const { return _entries; }

private:
    ZYRVidWidget* _owner;
    bool _displayed = true;
    std::vector<Entry> _entries;
};

class ZYRIVidMdlContextMenuProvider : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIVidMdlContextMenuProvider, ZYRBaseUnknown);

    virtual void FillContextMenu(const ZYRVidMdlIndex& clicked, const ZYRVidMdlIndexes& selection,
                                 ZYRVidMdlMenu* menu) = 0;
};
