// The list view: a flow of thumbnails, each built from a style template that binds the data block of its row.
#pragma once

#include "widgets/ListModel.h"
#include "widgets/Widget.h"

class ZYRVidMdlPreSelectionChangedEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRVidMdlPreSelectionChangedEventArgs, ZYRSYPEventArgs);

    explicit ZYRVidMdlPreSelectionChangedEventArgs(ZYRVidMdlIndex index) : _index(std::move(index)) {}
    /// Invalid when the pointer has left an item.
    const ZYRVidMdlIndex& GetPreSelectedIndex() const { return _index; }

private:
    ZYRVidMdlIndex _index;
};

class ZYRVidItemsDroppedEventArgs : public ZYRVidConsumableEventArgs {
    ZYR_COMPONENT(ZYRVidItemsDroppedEventArgs, ZYRVidConsumableEventArgs);

    ZYRVidItemsDroppedEventArgs(bool success, std::vector<Ref<ZYRISYPIntrospectable>> elements)
        : _success(success), _elements(std::move(elements)) {}

    /// Whether the rows have moved; false after Esc, or a drop outside the list or in the same place.
    bool GetSuccess() const { return _success; }
    int GetElementsNb() const { return static_cast<int>(_elements.size()); }
    const std::vector<Ref<ZYRISYPIntrospectable>>& GetElements() const { return _elements; }

private:
    bool _success;
    std::vector<Ref<ZYRISYPIntrospectable>> _elements;
};

/// The frame of one row, named "Item<row>". It shows hover and selection behind its content.
class ZYRVidCtlBaseViewItem : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlBaseViewItem, ZYRVidCtl);

    ZYRVidCtlBaseViewItem(ZYRCommand* father, ZYRISYPIntrospectable* element);

    ZYRISYPIntrospectable* GetElement() const { return _element; }
    /// The control that holds the item template, and so its named parts.
    ZYRVidCtl* GetContent() const { return Cast<ZYRVidCtl>(GetEmbeddedWidget()); }

private:
    Ref<ZYRISYPIntrospectable> _element;
};

enum class ZYRVidSelectionMode {
    None = 0,    ///< Only code selects, as many rows as it likes: for lists whose items handle their own clicks.
    Single = 1,  ///< A press, or an arrow key, selects one row. The default.
};

/// It is as high as its items need: put it into a scrollable area. The mouse events of its empty room go on to its
/// father widget; those of its items do not. A right click never selects.
class ZYRVidCtlListView : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlListView, ZYRVidCtl);

    explicit ZYRVidCtlListView(ZYRCommand* father = nullptr, const ZYRString& name = {});
    ~ZYRVidCtlListView() override;

    /// By the user or through the selection model.
    ZYR_EVENT(SelectionChanged, ZYRVidMdlSelectionChangedEventArgs);
    /// Every leave reports an invalid index, also between neighbours. While a popup or menu is open, nothing changes.
    ZYR_EVENT(PreSelectionChanged, ZYRVidMdlPreSelectionChangedEventArgs);
    /// A double click on an item, which has been selected by then; or Enter.
    ZYR_EVENT(ItemActivated, ZYRSYPEventArgs);
    ZYR_EVENT(ItemsDragged, ZYRSYPEventArgs);
    /// Ends every drag, after the release of the item's own widgets and after the model's rows have moved.
    ZYR_EVENT(ItemsDropped, ZYRVidItemsDroppedEventArgs);

    /// Set both before the model.
    void SetDataTemplateStyleSheet(const ZYRString& file);
    void SetDataTemplateName(const ZYRString& name);

    /// Shows the model at once, with nothing selected.
    void SetSourceModel(ZYRIVidMdl* model);
    ZYRIVidMdl* GetSourceModel() const;
    /// Null without a source model.
    ZYRVidMdlSelection* GetSelectionModel() const;
    void SetSelectionMode(ZYRVidSelectionMode mode);
    ZYRVidMdlIndex GetPreSelectedIndex() const;

    /// Null when there is no such row.
    ZYRVidCtlBaseViewItem* GetViewItem(const ZYRVidMdlIndex& index) const;
    /// The data block of the item of which the widget is a part; null when it is not in this list.
    Ref<ZYRISYPIntrospectable> RetrieveDataItemFromViewElement(const ZYRVidWidget* widget) const;

    void SetContextMenuProvider(Ref<ZYRIVidMdlContextMenuProvider> provider);

    /// Lets the user move rows by dragging them between others; with a selected item go all selected ones.
    void ActivateDefaultDnD();
    void DeactivateDefaultDnD();

private:
    class Items;
    std::unique_ptr<Items> _items;
};
