// What the catalogues of the combine section share. The parts' and the props' catalogues each show one brick set: the
// set counts as open while its catalogue is, and a catalogue opens the colours of the brick worn beside its window.
// The colours' catalogue uses the same helpers to apply a choice and to frame the item worn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "panels/ZYRVivoHEScrollableCatalog.h"

class BrickSet;
class ZYRHumanCombineSectionCtl;
class ZYRHumanKalvoEngine;
class ZYRRTHuman;
class ZYRVivoExpHModCombine;
class ZYRVivoHETexturesCatalogueUI;
struct HumanData;
struct MatAndSymMat;

class ZYRVivoHEBrickSetCatalogueUI : public ZYRVivoHEScrollableCatalog {
    ZYR_COMPONENT(ZYRVivoHEBrickSetCatalogueUI, ZYRVivoHEScrollableCatalog);

    ~ZYRVivoHEBrickSetCatalogueUI() override;

    /// Marks the set's catalogue open.
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// Ends the colours, and marks the set's catalogue closed.
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;

protected:
    /// The layout of a set's catalogue, as a window of its own.
    static constexpr const char* kLayoutFile = "ZYRVivoHEPartsCatalog.xml";

    /// The catalogue bears the set's name.
    ZYRVivoHEBrickSetCatalogueUI(const std::string& setName, const ZYRUnicodeString& title);

    /// The set shown, while there is one; null once the human is gone.
    virtual BrickSet* FindSet() const = 0;
    /// Adds an item for each brick of the set whose picture can be read, and keeps the brick of each.
    void AddBrickItems(BrickSet& set, const std::string& document, bool withPlus);
    /// The item of the brick worn in the set, or -1.
    int ItemOfWorn(BrickSet& set) const;
    /// Ends the colours and marks the set's catalogue closed: the catalogue is put away or its window closed.
    void CloseSet();
    /// Ends the colours open before, and opens those of the brick worn in the set; a brick of one colour has none to
    /// show. The colours keep beside the catalogue when both are windows.
    void OpenColors(BrickSet* set, ZYRHumanCombineSectionCtl& section);

    /// The colours of the brick worn, once asked for.
    WeakRef<ZYRVivoHETexturesCatalogueUI> _colors;
    /// Of each item, the index of its brick.
    std::vector<int> _brickOfItem;
};

namespace BrickCatalog {

ZYRVivoExpHModCombine* CombinerOf(ZYRHumanKalvoEngine* starter);
/// The materials that a choice in the set replaces: those of the set's mesh and, while edits are mirrored, those of
/// the mirror set's mesh, which takes the same choice.
MatAndSymMat MaterialsOf(ZYRRTHuman& human, const std::string& setName);
/// Whether a choice in the set may change the human: not when it is a read-only one, nor when the user keeps the
/// imported texture that the choice would replace.
bool MayChoose(HumanData& human, const std::string& setName);
/// The undo step of a change just made, and the figure rebuilt to show it.
void CommitChange(ZYRHumanCombineSectionCtl& section, HumanData& human, const char* titleKey);
/// With the first-person colour filter switched on, a prop or a colour is tried as the view through it; the platform
/// offers no such filter, so this changes nothing.
void SimulateSunGlasses(HumanData& human);
/// Moves the frame from the current item to that of `position`, which becomes the current and the selected item: the
/// next click then gives the framed item its plain image back, so that one item only shows framed. True when the frame
/// has moved.
bool MoveFrame(std::vector<ZYRVivoHEScrollableCatalog::Item>& items, int& current, std::optional<int>& selected,
               int position);
/// Scrolls the catalogue's view so that the item at `position` stands in its middle: down a column for parts and
/// props, along the row for colours. Nothing without the area or the grid's description.
void ScrollToItem(const ZYRIGenericUI* ui, int position, bool alongRow);

}  // namespace BrickCatalog
