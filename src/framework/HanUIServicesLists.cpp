/*
 * Finds rows in a list view's model and changes which of them are selected. The three Retrieve
 * methods share FindRow and differ only in the test they apply to a row's element;
 * SelectIntrospectable and SelectLabel chain such a search with SelectMdlIndex. Results are
 * HRESULTs in which S_FALSE is a success: the row was toggled off, or wasn't selected to begin
 * with.
 */
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "model/Feature.h"
#include "widgets/ListView.h"

namespace {

// EndOfSearch gives up at once, and FindRow then fails just as if it had run out of rows.
enum class Match { No, Yes, EndOfSearch };

template <class Matcher>
HRESULT FindRow(ZYRVidCtlListView* ipListView, ZYRVidMdlIndex& index, Matcher matches) {
    HAN_REQUIRE(ipListView, E_INVALIDARG);
    ZYRIVidMdl* hModel = ipListView->GetSourceModel();
    HAN_REQUIRE(hModel, E_FAIL);

    // The index is both input and output. A valid one sets the first row to look at, that row
    // included, so passing back a found index finds the same row again. When the search fails, the
    // index is left as it was.
    for (int row = index.IsValid() ? index.row : 0; row < hModel->GetRowCount(); ++row) {
        const ZYRVidMdlIndex candidate = hModel->CreateIndex(row);
        const Ref<ZYRISYPIntrospectable> hBlock = candidate.GetElement();
        HAN_REQUIRE(hBlock, E_FAIL);
        const Match match = matches(*hBlock);
        if (match == Match::EndOfSearch) break;
        if (match == Match::Yes) {
            index = candidate;
            return S_OK;
        }
    }
    return E_FAIL;
}

}  // namespace

HRESULT HanUIServices::RetrieveMdlIndexFromFeature(ZYRVidCtlListView* list, ZYRISpecObject* feature,
                                                   ZYRVidMdlIndex& index) {
    return FindRow(list, index, [feature](const ZYRISYPIntrospectable& block) {
        return block.GetProperty("Feature").AsObject<ZYRISpecObject>().Get() == feature ? Match::Yes : Match::No;
    });
}

HRESULT HanUIServices::RetrieveMdlIndexFromIntrospectable(ZYRVidCtlListView* list, ZYRISYPIntrospectable* object,
                                                          ZYRVidMdlIndex& index) {
    // Compares addresses: only the very same object matches, not one with equal contents.
    return FindRow(list, index,
                   [object](const ZYRISYPIntrospectable& block) { return &block == object ? Match::Yes : Match::No; });
}

HRESULT HanUIServices::RetrieveMdlIndexFromLabel(ZYRVidCtlListView* list, std::string_view label,
                                                 ZYRVidMdlIndex& index) {
    return FindRow(list, index, [label](const ZYRISYPIntrospectable& block) {
        const ZYRSYPValue hObject = block.GetProperty("Label");
        // A row with no label, or an empty one, ends the search, so rows after it are not looked
        // at and an empty label is never found.
        HAN_REQUIRE(!hObject.IsNull(), Match::EndOfSearch);
        const std::string shown = hObject.As<std::string>().value_or("");
        if (shown.empty()) return Match::EndOfSearch;
        return shown == label ? Match::Yes : Match::No;
    });
}

HRESULT HanUIServices::SelectMdlIndex(ZYRVidCtlListView* ipListView, const ZYRVidMdlIndex& index, bool add,
                                      bool toggle) {
    HAN_REQUIRE(ipListView, E_INVALIDARG);
    const Ref<ZYRVidMdlSelection> selection = ipListView->GetSelectionModel();
    if (!selection || !index.IsValid()) return E_FAIL;

    // Toggling comes before adding: a row that is already selected is taken out whatever `add`
    // says, and the others stay selected.
    if (toggle && selection->IsSelected(index)) {
        UnselectMdlIndex(ipListView, index);
        return S_FALSE;
    }
    if (add) {
        selection->Select(index);
    } else {
        selection->SelectOnly(index);
    }
    selection->SetCurrentIndex(index);
    return S_OK;
}

HRESULT HanUIServices::SelectIntrospectable(ZYRVidCtlListView* list, ZYRISYPIntrospectable* object, bool add,
                                            bool toggle) {
    // A fresh index carries no row, so the search covers the list from its start.
    ZYRVidMdlIndex index;
    const HRESULT found = RetrieveMdlIndexFromIntrospectable(list, object, index);
    return FAILED(found) ? found : SelectMdlIndex(list, index, add, toggle);
}

HRESULT HanUIServices::SelectLabel(ZYRVidCtlListView* list, std::string_view label, bool add, bool toggle) {
    ZYRVidMdlIndex index;
    const HRESULT found = RetrieveMdlIndexFromLabel(list, label, index);
    return FAILED(found) ? found : SelectMdlIndex(list, index, add, toggle);
}

HRESULT HanUIServices::UnselectMdlIndex(ZYRVidCtlListView* ipListView, const ZYRVidMdlIndex& index) {
    HAN_REQUIRE(ipListView, E_INVALIDARG);
    const Ref<ZYRVidMdlSelection> selection = ipListView->GetSelectionModel();
    if (!selection || !index.IsValid()) return E_FAIL;
    if (!selection->IsSelected(index)) return S_FALSE;

    selection->Unselect(index);
    // Read after the row is taken out, so that the current index can't land on it again. It moves
    // to the last index still selected, or to an empty one if none is left.
    const ZYRVidMdlIndexes remaining = selection->GetSelectedIndexes();
    selection->SetCurrentIndex(remaining.empty() ? ZYRVidMdlIndex() : remaining.back());
    return S_OK;
}

HRESULT HanUIServices::UnselectAll(ZYRVidCtlListView* ipListView) {
    HAN_REQUIRE(ipListView, E_INVALIDARG);
    const Ref<ZYRIVidMdl> model = ipListView->GetSourceModel();
    // Tested before the selection is cleared, so a view without a model fails with its selection
    // untouched.
    if (!model) return E_FAIL;
    ipListView->GetSelectionModel()->Clear();
    model->Update();
    return S_OK;
}

// Orders by row, with the sign as the answer: rows 2 and 5 give -3. If either pointer is null, the
// two count as equal.
int HanUIServices::SortZYRVidMdlIndex(const ZYRVidMdlIndex* a, const ZYRVidMdlIndex* b) {
    return a && b ? a->row - b->row : 0;
}
