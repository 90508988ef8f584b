/*
 * Keeps flat lists of data blocks and the selection among them. Row numbers shift as rows come and
 * go, so the selection remembers weak references to data blocks and turns them back into rows
 * through FindIndex when asked. Selecting, unselecting and clearing all pass through Replace,
 * which works out the difference and tells the observer. Row edits stay unannounced until Update.
 */
#include "widgets/ListModel.h"

#include <algorithm>

#include "widgets/private/DataBlocks.h"

Ref<ZYRISYPIntrospectable> ZYRVidMdlIndex::GetElement() const {
    return IsValid() ? model->GetElement(*this) : nullptr;
}

ZYRVidMdlIndex ZYRIVidMdl::FindIndex(const ZYRISYPIntrospectable* element) {
    ZYRVidMdlIndex index = CreateIndex(0);
    // A null element skips the search, so a row without a data block is never taken for a match.
    for (; element && index.row < GetRowCount(); ++index.row) {
        if (GetElement(index).Get() == element) return index;
    }
    return {};
}

void ZYRIVidMdl::AppendList(const std::vector<Ref<ZYRISYPIntrospectable>>& elements) {
    for (const auto& element : elements) Append(element);
}

void ZYRIVidMdl::Update() {
    Raise(Updated());
    ShowDataBlockChanges();
}

Ref<ZYRISYPIntrospectable> ZYRVidMdlStandardList::GetElement(const ZYRVidMdlIndex& index) const {
    return HasRow(index.row) ? _rows[index.row] : nullptr;
}

HRESULT ZYRVidMdlStandardList::SetElement(const ZYRVidMdlIndex& index, ZYRISYPIntrospectable* element) {
    if (!HasRow(index.row)) return E_INVALIDARG;
    _rows[index.row] = element;
    return S_OK;
}

HRESULT ZYRVidMdlStandardList::InsertRow(int row, ZYRISYPIntrospectable* element) {
    // The row count itself passes as the place behind the last row: with 3 rows, 0 to 3 are
    // accepted and 4 is refused.
    if (!HasRow(row) && row != GetRowCount()) return E_INVALIDARG;
    _rows.emplace(_rows.begin() + row, element);
    return S_OK;
}

HRESULT ZYRVidMdlStandardList::RemoveRow(int row) {
    if (!HasRow(row)) return E_INVALIDARG;
    _rows.erase(_rows.begin() + row);
    return S_OK;
}

ZYRVidMdlSelection::ZYRVidMdlSelection(ZYRIVidMdl* model, Observer observer)
    : _model(model), _observer(std::move(observer)) {}

ZYRVidMdlIndexes ZYRVidMdlSelection::GetSelectedIndexes() const {
    ZYRVidMdlIndexes indexes;
    // Blocks that have died or left the model are skipped here, but stay in _selected until the
    // next Replace.
    for (const auto& element : _selected) {
        if (ZYRVidMdlIndex index = _model->FindIndex(element); index.IsValid()) indexes.push_back(std::move(index));
    }
    return indexes;
}

bool ZYRVidMdlSelection::IsSelected(const ZYRVidMdlIndex& index) const {
    const Ref<ZYRISYPIntrospectable> element = index.GetElement();
    // A dead weak reference reads as null, so without the null test an empty row could pass as
    // selected.
    return element && std::ranges::count(_selected, element.Get(), &WeakRef<ZYRISYPIntrospectable>::Get) > 0;
}

void ZYRVidMdlSelection::Select(const ZYRVidMdlIndex& index, bool notify) {
    if (IsSelected(index)) return;
    ZYRVidMdlIndexes selection = GetSelectedIndexes();
    selection.push_back(index);
    Replace(selection, notify);
}

void ZYRVidMdlSelection::SelectOnly(const ZYRVidMdlIndex& index) {
    Replace({index}, true);
}

void ZYRVidMdlSelection::Unselect(const ZYRVidMdlIndex& index) {
    ZYRVidMdlIndexes selection = GetSelectedIndexes();
    if (std::erase(selection, index) > 0) Replace(selection, true);
}

void ZYRVidMdlSelection::Clear() {
    // Reset before Replace, so that the observer already finds no current row.
    _current.Reset();
    Replace({}, true);
}

void ZYRVidMdlSelection::SetCurrentIndex(const ZYRVidMdlIndex& index) {
    _current = index.GetElement();
}

ZYRVidMdlIndex ZYRVidMdlSelection::GetCurrentIndex() const {
    return _model->FindIndex(_current);
}

// With rows 1 and 2 selected and 2 and 3 asked for, unselected starts as {1, 2}, loses 2 and ends
// as {1}, while selected becomes {3}.
void ZYRVidMdlSelection::Replace(const ZYRVidMdlIndexes& selection, bool notify) {
    ZYRVidMdlSelectionChangedEventArgs change;
    change.unselected = GetSelectedIndexes();
    _selected.clear();
    for (const ZYRVidMdlIndex& index : selection) {
        // Rows of another model or without a data block are dropped, so SelectOnly with an invalid
        // index empties the selection.
        if (index.model.Get() != _model.Get() || !index.GetElement()) continue;
        _selected.emplace_back(index.GetElement());
        if (std::erase(change.unselected, index) == 0) change.selected.push_back(index);
    }
    if (change.selected.empty() && change.unselected.empty()) return;
    const Ref<ZYRVidMdlSelection> keepAlive = this;  // A handler may give the view another model.
    _observer(change, notify);
}
