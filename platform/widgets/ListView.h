// The views of items: the list view, a flow of thumbnails, each built from a style template that binds the data block
// of its row; the basic list, of lines of text; and the tree view.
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
    /// In place of the item template's control.
    void SetContent(ZYRVidWidget* content) { SetEmbeddedWidget(content); }

private:
    Ref<ZYRISYPIntrospectable> _element;
};

enum class ZYRVidSelectionMode {
    None = 0,    ///< Only code selects, as many rows as it likes: for lists whose items handle their own clicks.
    Single = 1,  ///< A press, or an arrow key, selects one row. The default.
};

/// How the wheel and the scroll bars move through the items.
enum class ZYRVidItemsScrollMode { PerPixel = 0, PerItem = 1 };

/// What lists and trees have in common.
class ZYRVidCtlAbstractItemsView : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlAbstractItemsView, ZYRVidCtl);

    /// By the user or through the selection model.
    ZYR_EVENT(SelectionChanged, ZYRVidMdlSelectionChangedEventArgs);
    /// Every leave reports an invalid index, also between neighbours. While a popup or menu is open, nothing changes.
    ZYR_EVENT(PreSelectionChanged, ZYRVidMdlPreSelectionChangedEventArgs);
    /// The Delete key, pressed while the view has the focus.
    ZYR_EVENT(DeletePressed, ZYRSYPEventArgs);

    /// The style file and the template of its items, for the views that build them from templates.
    void SetDataTemplate(const ZYRString& file, const ZYRString& templateName);
    virtual void SetSelectionMode(ZYRVidSelectionMode mode);
    ZYRVidSelectionMode GetSelectionMode() const { return _selectionMode; }
    void SetItemsScrollMode(ZYRVidItemsScrollMode mode);
    ZYRVidItemsScrollMode GetItemsScrollMode() const { return _scrollMode; }
    /// Non-zero: every item is as large as the first, which spares measuring them all.
    void SetUniformItemSizes(int uniform);
    int GetUniformItemSizes() const { return _uniformSizes; }
    /// Whether the items at the top show the marks that open and close them.
    void SetRootDecorationFlag(bool decorated);
    bool GetRootDecorationFlag() const { return _rootDecorated; }

protected:
    ZYRVidCtlAbstractItemsView(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native);
    /// Applies the settings above to the Qt widget, where it has them.
    virtual void ApplyViewSettings() {}
    virtual void ApplyDataTemplate(const ZYRString&, const ZYRString&) {}

private:
    ZYRVidSelectionMode _selectionMode = ZYRVidSelectionMode::Single;
    ZYRVidItemsScrollMode _scrollMode = ZYRVidItemsScrollMode::PerPixel;
    int _uniformSizes = 0;
    bool _rootDecorated = true;
};

/// It is as high as its items need: put it into a scrollable area. The mouse events of its empty room go on to its
/// father widget; those of its items do not. A right click never selects.
class ZYRVidCtlListView : public ZYRVidCtlAbstractItemsView {
    ZYR_COMPONENT(ZYRVidCtlListView, ZYRVidCtlAbstractItemsView);

    explicit ZYRVidCtlListView(ZYRCommand* father = nullptr, const ZYRString& name = {});
    ~ZYRVidCtlListView() override;
    /// A double click on an item, which has been selected by then; or Enter.
    ZYR_EVENT(ItemActivated, ZYRSYPEventArgs);
    ZYR_EVENT(ItemsDragged, ZYRSYPEventArgs);
    /// Ends every drag, after the release of the item's own widgets and after the model's rows have moved.
    ZYR_EVENT(ItemsDropped, ZYRVidItemsDroppedEventArgs);

    /// Set both before the model.
    void SetDataTemplateStyleSheet(const ZYRString& file);
    void SetDataTemplateName(const ZYRString& name);
    const ZYRString& GetDataTemplateStyleSheet() const;
    const ZYRString& GetDataTemplateName() const;

    /// Shows the model at once, with nothing selected.
    void SetSourceModel(ZYRIVidMdl* model);
    ZYRIVidMdl* GetSourceModel() const;
    /// Null without a source model.
    ZYRVidMdlSelection* GetSelectionModel() const;
    void SetSelectionMode(ZYRVidSelectionMode mode) override;
    ZYRVidMdlIndex GetPreSelectedIndex() const;

    /// Null when there is no such row.
    ZYRVidCtlBaseViewItem* GetViewItem(const ZYRVidMdlIndex& index) const;
    /// The data block of the item of which the widget is a part; null when it is not in this list.
    Ref<ZYRISYPIntrospectable> RetrieveDataItemFromViewElement(const ZYRVidWidget* widget) const;

    void SetContextMenuProvider(Ref<ZYRIVidMdlContextMenuProvider> provider);

    /// Lets the user move rows by dragging them between others; with a selected item go all selected ones.
    void ActivateDefaultDnD();
    void DeactivateDefaultDnD();

protected:
    void ApplyDataTemplate(const ZYRString& file, const ZYRString& templateName) override;

private:
    class Items;
    std::unique_ptr<Items> _items;
};

/// Lines of text, each perhaps with a picture, of which the user selects one. Scrolls when it lacks room.
class ZYRVidCtlBasicList : public ZYRVidCtlAbstractItemsView {
    ZYR_COMPONENT(ZYRVidCtlBasicList, ZYRVidCtlAbstractItemsView);

    explicit ZYRVidCtlBasicList(ZYRCommand* father = nullptr, const ZYRString& name = {});
    static ZYRVidCtlBasicList* CreateBasicList(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// The picture is an icon name; empty for none.
    void AppendItem(const ZYRUnicodeString& text, const ZYRUnicodeString& image = {});
    int GetItemCount() const;
    /// Empty out of range.
    ZYRUnicodeString GetItemText(int index) const;
    /// -1 for none.
    int GetSelectedIndex() const;
    void SetSelectedIndex(int index);
    void Clear();

    void SetSelectionMode(ZYRVidSelectionMode mode) override;

protected:
    void ApplyViewSettings() override;
};

/// How a tree view draws the lines between parents and children.
enum class ZYRVidArcLook { None = 0, Straight = 1, Dotted = 2 };
/// What opens and closes an item of a tree.
enum class ZYRVidExpanderLook { Arrow = 0, PlusMinus = 1, None = 2 };

/// Items under items, each of which opens and closes. It shows its looks even while it is empty.
class ZYRVidCtlTreeView : public ZYRVidCtlAbstractItemsView {
    ZYR_COMPONENT(ZYRVidCtlTreeView, ZYRVidCtlAbstractItemsView);

    explicit ZYRVidCtlTreeView(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetArcLook(ZYRVidArcLook look);
    ZYRVidArcLook GetArcLook() const { return _arcLook; }
    void SetExpanderLook(ZYRVidExpanderLook look);
    ZYRVidExpanderLook GetExpanderLook() const { return _expanderLook; }
    /// The width of the zone at the left of each item that holds its expander.
    void SetExpanderZoneWidth(int pixels);
    int GetExpanderZoneWidth() const { return _expanderZone; }
    /// How far each level lies to the right of its parent.
    void SetIndentation(int pixels);
    int GetIndentation() const;
    /// Non-zero: a click anywhere on an item opens or closes it.
    void SetExpandOnCellClickFlag(int expands);
    int GetExpandOnCellClickFlag() const;

    void SetSelectionMode(ZYRVidSelectionMode mode) override;

protected:
    void ApplyViewSettings() override;

private:
    void ApplyLooks();

    ZYRVidArcLook _arcLook = ZYRVidArcLook::None;
    ZYRVidExpanderLook _expanderLook = ZYRVidExpanderLook::Arrow;
    int _expanderZone = 20;
};
