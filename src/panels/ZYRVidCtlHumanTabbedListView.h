// A tab control whose every page is a scrollable list of thumbnails.
#pragma once

#include "widgets/ListView.h"

class ZYRVidCtlTab;
class ZYRVidLayGrid;
class ZYRVidTabAddedEventArgs;

class ZYRVidCtlHumanTabbedListView : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlHumanTabbedListView, ZYRVidCtl);
    ZYR_EVENT(TabSelected, ZYRSYPEventArgs);

    explicit ZYRVidCtlHumanTabbedListView(ZYRCommand* father = nullptr, const ZYRString& name = {});
    static Self* CreateHumanTabbedListView(ZYRCommand* father, const ZYRString& name) { return new Self(father, name); }

    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

    /// Adds a page of that name, and returns its list; null on failure. Clicks select nothing in the list: its items,
    /// a template of ZYRVidHumanDataTemplates.sypstyle (the plain thumbnail when empty), answer them themselves.
    virtual ZYRVidCtlListView* AddListView(const ZYRUnicodeString& name, const ZYRUnicodeString& title,
                                           const ZYRUnicodeString& icon, const ZYRUnicodeString& dataTemplate);
    /// Both need a page.
    ZYRVidCtlListView* GetCurrentSelectedListView() const;
    std::optional<ZYRString> GetCurrentTabName() const;

    void TabPageSelected();

private:
    ZYRVidCtlTab* GetTab() const;
    ZYRVidLayGrid* GetCurrentPage() const;

    Subscription _tabAdded;
};
