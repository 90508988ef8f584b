// A column of thumbnails in a window or a popup that an XML file describes. A catalogue derives from it, adds its items
// before it is activated, and answers the clicks.
//
// The file names a flow or stack "ScrollableGrid" (with "CellDimension" and "CellSpacing") inside a "ScrollableArea".
// When its element "Catalogue" is a popup, that stands for the window.
#pragma once

#include <string>
#include <vector>

#include "command/ZYRVivoHECommand.h"
#include "widgets/GenericUI.h"

class ZYRPixelImage;
class ZYRVidCtlButton;
class ZYRVidCtlPopup;
class ZYRVidLayCollection;

class ZYRVivoHEScrollableCatalog : public ZYRVivoHECommand {
    ZYR_COMPONENT(ZYRVivoHEScrollableCatalog, ZYRCommand);

    /// `parent` becomes the father of the window; null stands for the catalogue.
    ZYRVivoHEScrollableCatalog(const ZYRString& name, ZYRCommandMode mode, const ZYRUnicodeString& title,
                               const ZYRUnicodeString& layoutFile, ZYRCommand* parent);
    ~ZYRVivoHEScrollableCatalog() override;

    /// With `withPlus` the picture gets a plus badge. E_FAIL, and no item, when the file cannot be read.
    HRESULT AddItem(const std::string& itemName, const ZYRString& imageFile, bool withPlus);

    /// Builds the window, unless it is still there, and shows it.
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Hides a window, though not a popup.
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    void RequestDelayedDestruction() override;
    /// Null while it has none, and for a popup.
    ZYRVidFraWindow* GetWindow() const { return _window.Get(); }

    /// Called at every activation, once the window shows.
    void Update() override {}
    /// S_OK accepts the click, and moves the selection frame to the item.
    virtual HRESULT IconClicked(int /*index*/) { return E_FAIL; }
    virtual HRESULT IconDoubleClicked(int /*index*/) { return E_FAIL; }
    /// The user has closed the window or the popup; the next activation builds another.
    virtual void CatalogClosed() {}
    virtual void PreShow() {}
    virtual void PreActivate(ZYRCommand* /*from*/, ZYRNotification* /*notification*/) {}

    struct Item {
        std::string name;
        Ref<ZYRPixelImage> image;
        WeakRef<ZYRVidCtlButton> thumbnail;  ///< Null while there is no window.
    };

protected:
    /// For derived catalogues to keep the item that they applied last; every activation resets it.
    int _currentItemIndex = -1;
    std::vector<Item> _items;
    /// The item whose thumbnail has the selection frame.
    std::optional<int> _selected;
    Ref<ZYRIGenericUI> _ui;
    WeakRef<ZYRVidFraWindow> _window;
    WeakRef<ZYRVidCtlPopup> _popup;

private:
    void Build();
    void AddThumbnail(ZYRVidLayCollection& layout, int index, const ZYRIGenericParametersUI& description);
    void SizeWindow(const ZYRIGenericParametersUI& description);
    void ShowImage(int index, bool framed);
    void OnClick(int index);
    void OnDoubleClick(int index);
    void OnClosed();

    ZYRUnicodeString _layoutFile;
    ZYRUnicodeString _title;
    WeakRef<ZYRCommand> _parent;
    Ref<ZYRPixelImage> _selectionFrame;
    Subscriptions _uiEvents;
};
