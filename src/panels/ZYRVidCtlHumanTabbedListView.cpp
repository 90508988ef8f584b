/*
 * Builds tab pages that hold one thumbnail list each, and finds the list of the current page
 * again. AddListView nests the list in a scrollable area in a grid, and GetCurrentSelectedListView
 * walks the same nesting back, so the two have to change together. The tab itself is looked up by
 * the name ListViewTab after TemplateDataUpdated has loaded the resources; until it can be found,
 * no page is added. Choosing a page refreshes its list's source model and then raises TabSelected.
 */
#include "panels/ZYRVidCtlHumanTabbedListView.h"

#include "core/Diagnostics.h"
#include "widgets/Containers.h"
#include "widgets/Layouts.h"

namespace {

constexpr ZYRMathPoint2Df kSmallestPage(100, 106);

/// A title that is cut short still shows whole in its tooltip.
void RepeatTitleInTooltip(ZYRVidTabAddedEventArgs& args) {
    ZYRVidCtlButton* pTabButtonCtl = args.GetTabButton();
    HAN_REQUIRE(pTabButtonCtl);
    pTabButtonCtl->SetTooltipType(ZYRVidTooltipType::Short);
    pTabButtonCtl->SetTooltipShortHelp(pTabButtonCtl->GetLabel());
}

}  // namespace

ZYRVidCtlHumanTabbedListView::ZYRVidCtlHumanTabbedListView(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name) {
    SetStyle("Default");
}

ZYRString ZYRVidCtlHumanTabbedListView::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

void ZYRVidCtlHumanTabbedListView::TemplateDataUpdated() {
    // Resources come first, because GetTab looks the tab up by name. Pages added before the
    // handler is set get no tooltip from it.
    ZYRSYP::LoadResources(this);
    ZYRVidCtlTab* pTab = GetTab();
    HAN_REQUIRE(pTab);
    _tabAdded = pTab->AddHandler(ZYRVidCtlTab::TabAdded(), &RepeatTitleInTooltip);
}

ZYRVidCtlListView* ZYRVidCtlHumanTabbedListView::AddListView(const ZYRUnicodeString& name,
                                                             const ZYRUnicodeString& title,
                                                             const ZYRUnicodeString& icon,
                                                             const ZYRUnicodeString& dataTemplate) {
    ZYRVidCtlTab* pTab = GetTab();
    HAN_REQUIRE(pTab, nullptr);

    // The page carries the name that GetCurrentTabName returns; the title goes to the tab.
    auto* page = new ZYRVidLayGrid(pTab, name);
    auto* area = new ZYRVidCtlScrollableArea(page, name + "Scroll");
    area->SetRequestedMinimumDimension(kSmallestPage);
    page->SetConstraints(area, ZYRVidLayGridConstraints(0, 0));

    auto* list = new ZYRVidCtlListView(area, "ListView");
    list->SetRequestedMinimumDimension({1, 1});
    list->SetSelectionMode(ZYRVidSelectionMode::None);
    list->SetDataTemplateStyleSheet("ZYRVidHumanDataTemplates.sypstyle");
    list->SetDataTemplateName(dataTemplate.empty() ? "ZYRHumanSYPThumbnailBtn_48" : dataTemplate.c_str());
    area->SetScrolledWidget(list);

    // Added once complete, so whatever reacts to the new page can already reach its list.
    pTab->AddPage(title, icon, page);
    return list;
}

ZYRVidCtlListView* ZYRVidCtlHumanTabbedListView::GetCurrentSelectedListView() const {
    const ZYRVidLayGrid* page = GetCurrentPage();
    if (!page) return nullptr;
    // AddListView puts a single widget in the grid, the scrollable area, hence index 0.
    const auto* pScrollable = Cast<ZYRVidCtlScrollableArea>(page->GetAt(0));
    HAN_REQUIRE(pScrollable, nullptr);
    auto* pListView = Cast<ZYRVidCtlListView>(pScrollable->GetScrolledWidget());
    HAN_ASSERT(pListView);
    return pListView;
}

std::optional<ZYRString> ZYRVidCtlHumanTabbedListView::GetCurrentTabName() const {
    const ZYRVidLayGrid* page = GetCurrentPage();
    return page ? std::optional(page->GetName()) : std::nullopt;
}

void ZYRVidCtlHumanTabbedListView::TabPageSelected() {
    const ZYRVidCtlListView* list = GetCurrentSelectedListView();
    // The model is updated before the event, so that listeners meet the refreshed list. A page
    // without a model still raises it.
    if (list && list->GetSourceModel()) list->GetSourceModel()->Update();
    Raise(TabSelected());
}

ZYRVidCtlTab* ZYRVidCtlHumanTabbedListView::GetTab() const {
    return RetrieveSypNamedObject<ZYRVidCtlTab>("ListViewTab");
}

ZYRVidLayGrid* ZYRVidCtlHumanTabbedListView::GetCurrentPage() const {
    const ZYRVidCtlTab* pTab = GetTab();
    HAN_REQUIRE(pTab, nullptr);
    ZYRVidWidget* pWidget = pTab->GetCurrentWidget();
    HAN_REQUIRE(pWidget, nullptr);
    auto* pLayGrid = Cast<ZYRVidLayGrid>(pWidget);
    HAN_ASSERT(pLayGrid);
    return pLayGrid;
}

ZYR_INTROSPECT(ZYRVidCtlHumanTabbedListView) {
    meta.Tag("zk-human-tabbed-listview", "zkuiHuman");
    meta.Handler("TabPageSelected", &Self::TabPageSelected);
}
