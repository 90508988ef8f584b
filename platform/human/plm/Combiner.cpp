/*
 * Works out what each set of bricks wears, hides, rules out and offers as colours. The worn brick
 * is not stored here: it is looked up in the document's recipe by set and style at each question,
 * so the answers follow changes made elsewhere. The combiner builds its sets once from a fixed
 * table, and each set refers back to it to reach the document and the other sets. Choices and
 * colours are written to the document, and to the mirror set in the same call while edits are
 * mirrored.
 */
#include "human/plm/Combiner.h"

#include <algorithm>

#include "human/figure/Figure.h"
#include "human/plm/KalvoEngine.h"

namespace {

struct SetRecord {
    const char* name;
    BrickSet::Kind kind;
};

/// From the head down; the props last.
constexpr SetRecord kSets[] = {
    {"Hair", BrickSet::BodyPart},       {"Top", BrickSet::BodyPart},
    {"LeftGloves", BrickSet::BodyPart}, {"RightGloves", BrickSet::BodyPart},
    {"Bottom", BrickSet::BodyPart},     {"Shoes", BrickSet::BodyPart},
    {"Hat", BrickSet::Props},           {"Glasses", BrickSet::Props},
};

/// The sets of the two sides of the body: while edits are mirrored the second follows the first.
struct MirrorPair {
    // The order matters: MirrorSetOf works both ways, but only the following set is left out of a
    // symmetric view.
    std::string_view leading, following;
};
constexpr MirrorPair kMirrorPairs[] = {{"LeftGloves", "RightGloves"}};

/// Bricks that hide whole sets, and the sets they hide.
struct Cover {
    // The full "<set>.<style>" name, compared whole: "Hat.hood" says nothing of the other hats.
    std::string_view mesh;
    std::vector<std::string> sets;
};

// Covering affects only what isVisible answers: under "Top.hazmat" the gloves stay in the recipe,
// and they are visible again once another top is chosen.
const std::vector<Cover>& Covers() {
    static const std::vector<Cover> covers = {{"Hat.hood", {"Hair"}}, {"Top.hazmat", {"LeftGloves", "RightGloves"}}};
    return covers;
}

/// Bricks that rule whole sets out while they are worn.
const std::vector<Cover>& Forbids() {
    static const std::vector<Cover> forbids = {{"Hat.hood", {"Glasses"}}};
    return forbids;
}

}  // namespace

std::string_view MirrorSetOf(std::string_view set) {
    for (const auto& [leading, following] : kMirrorPairs) {
        if (set == leading) return following;
        if (set == following) return leading;
    }
    return {};
}

bool FollowsMirrorSet(std::string_view set) {
    return std::ranges::count(kMirrorPairs, set, &MirrorPair::following) > 0;
}

const std::vector<BrickTexture>& BrickTexturesOf(std::string_view set) {
    static const std::vector<BrickTexture> cloth = {{"Navy", {0.16F, 0.24F, 0.44F}},
                                                    {"Red", {0.70F, 0.16F, 0.14F}},
                                                    {"Green", {0.19F, 0.44F, 0.29F}},
                                                    {"Grey", {0.52F, 0.54F, 0.57F}}};
    static const std::vector<BrickTexture> hair = {{"Black", {0.10F, 0.08F, 0.07F}},
                                                   {"Brown", {0.36F, 0.24F, 0.15F}},
                                                   {"Blond", {0.80F, 0.65F, 0.40F}},
                                                   {"Grey", {0.66F, 0.65F, 0.63F}}};
    static const std::vector<BrickTexture> leather = {
        {"Black", {0.12F, 0.12F, 0.13F}}, {"Brown", {0.35F, 0.22F, 0.14F}}, {"White", {0.92F, 0.92F, 0.92F}}};
    static const std::vector<BrickTexture> none;
    if (set == "Top" || set == "Bottom" || set == "Hat") return cloth;
    if (set == "Hair") return hair;
    // Gloves come here by having a mirror set, so a new pair in kMirrorPairs is offered leather
    // too unless a line above names its sets.
    if (set == "Shoes" || !MirrorSetOf(set).empty()) return leather;
    return none;
}

std::string Brick::getIconName(std::string_view documentName) const {
    return "humans/bricks/" + std::string(documentName) + "/" + _set + "/" + _style + ".png";
}

std::vector<std::string> Brick::getImpactedBricksetsJid() const {
    const std::string mesh = getJMeshName();
    const auto found = std::ranges::find(Covers(), mesh, &Cover::mesh);
    return found == Covers().end() ? std::vector<std::string>{} : found->sets;
}

BrickSet::BrickSet(ZYRVivoExpHModCombine& combine, std::string name, Kind kind)
    : _combine(combine), _name(std::move(name)), _kind(kind) {
    // The position in this list is the index that getBrick, preChoose and choose take.
    for (std::string& style : BrickStyles(_name)) _bricks.emplace_back(_name, std::move(style));
}

Brick* BrickSet::getBrick(int index) {
    return index >= 0 && index < brickCount() ? &_bricks[index] : nullptr;
}

// Also null when the recipe names a style that is not among this set's bricks.
Brick* BrickSet::getChosenBrick() {
    const FigureBrick* worn = _combine.GetDocument().getBrick(_name);
    if (!worn) return nullptr;
    const auto found = std::ranges::find(_bricks, worn->style, &Brick::getName);
    return found == _bricks.end() ? nullptr : &*found;
}

// Only notes the index, without touching the document. An index out of range clears the former
// note: with four bricks, 4 gives -1.
void BrickSet::preChoose(int index) {
    _preChosen = getBrick(index) ? index : -1;
}

void BrickSet::choose(int index) {
    if (const Brick* brick = getBrick(index)) {
        _combine.GetDocument().chooseBrick(_name, brick->getName());
        // The mirror set wears the same brick, in the same colours.
        BrickSet* mirror = symetricBrickSet();
        // The mirror's brick is taken by index, so it is the same style only while BrickStyles
        // lists both sets in the same order. An index that the mirror lacks leaves it as it was.
        if (mirror && _combine.IsMirrored() && mirror->getBrick(index)) {
            _combine.GetDocument().chooseBrick(mirror->_name, mirror->getBrick(index)->getName());
            if (const FigureBrick* worn = _combine.GetDocument().getBrick(_name))
                _combine.GetDocument().setBrickColor(mirror->_name, worn->color);
        }
    }
    _preChosen = -1;
}

BrickSet* BrickSet::symetricBrickSet() const {
    const std::string_view mirror = MirrorSetOf(_name);
    return mirror.empty() ? nullptr : _combine.BrickSet_getByJname(mirror);
}

// True changes nothing: the set does not remember the brick removed, and one is put back through
// choose.
void BrickSet::setShown(bool shown) {
    if (!shown) _combine.GetDocument().removeBrick(_name);
}

bool BrickSet::isVisible(bool symmetric) const {
    if (symmetric && FollowsMirrorSet(_name)) return false;
    // The set itself is skipped, so its own brick cannot hide it. With "Top.hazmat" worn, both
    // glove sets find themselves in its list and answer false.
    return std::ranges::none_of(_combine.GetBrickSets(), [&](BrickSet* other) {
        const Brick* worn = other == this ? nullptr : other->getChosenBrick();
        return worn && std::ranges::count(worn->getImpactedBricksetsJid(), _name) > 0;
    });
}

// The first set in navigator order whose brick forbids this one gives the answer: for Glasses
// under a hood, "Hat.hood".
std::string BrickSet::forbiddenWhen() const {
    for (BrickSet* other : _combine.GetBrickSets()) {
        const Brick* worn = other == this ? nullptr : other->getChosenBrick();
        if (!worn) continue;
        const auto found = std::ranges::find(Forbids(), worn->getJMeshName(), &Cover::mesh);
        if (found != Forbids().end() && std::ranges::count(found->sets, _name) > 0) return worn->getJMeshName();
    }
    return {};
}

std::string BrickSet::getConflict() const {
    const std::string mesh = forbiddenWhen();
    // "Hat.hood" is cut at index 3 to "Hat". For an empty name, find gives npos and substr returns
    // an empty string.
    return mesh.substr(0, mesh.find('.'));
}

std::vector<BrickTexture> BrickSet::getTextures() const {
    std::vector<BrickTexture> textures = BrickTexturesOf(_name);
    const FigureBrick* worn = _combine.GetDocument().getBrick(_name);
    // The worn colour must equal a catalogue colour exactly to count as one. Otherwise it goes
    // last, which keeps the catalogue's positions: a hat in a fifth colour gets "Worn" at index 4.
    // A set without colours stays without.
    if (worn && !textures.empty() && std::ranges::find(textures, worn->color, &BrickTexture::color) == textures.end())
        textures.push_back({std::string(kWornTexture), worn->color});
    return textures;
}

bool BrickSet::isTextureActive(std::string_view texture, int channel, bool /*flag*/) {
    const std::vector<BrickTexture> textures = getTextures();
    const auto found = std::ranges::find(textures, texture, &BrickTexture::name);
    // A colour counts only if the style worn is one of the set's bricks; the recipe's entry alone
    // is not enough.
    const FigureBrick* worn = getChosenBrick() ? _combine.GetDocument().getBrick(_name) : nullptr;
    return channel == 0 && found != textures.end() && worn && worn->color == found->color;
}

ZYRVivoExpHModCombine::ZYRVivoExpHModCombine(JDocument& document, const JManipulator& manipulator)
    : _document(document), _manipulator(manipulator) {
    // Each set keeps a reference to this combiner, so it must stay at its address while they live.
    // The sets are held by pointer, so those handed out stay valid while the vector grows.
    for (const SetRecord& record : kSets) _sets.push_back(std::make_unique<BrickSet>(*this, record.name, record.kind));
}

ZYRVivoExpHModCombine::~ZYRVivoExpHModCombine() = default;

bool ZYRVivoExpHModCombine::IsMirrored() const {
    return _manipulator.isSymetricMove();
}

std::vector<BrickSet*> ZYRVivoExpHModCombine::GetBrickSets() const {
    std::vector<BrickSet*> sets;
    for (const auto& set : _sets) sets.push_back(set.get());
    return sets;
}

BrickSet* ZYRVivoExpHModCombine::GetBrickSet(int index) const {
    return index >= 0 && index < GetBrickSetSize() ? _sets[index].get() : nullptr;
}

std::optional<ZYRVivoExpHModCombine::TextureInfos> ZYRVivoExpHModCombine::BrickSet_getTextureInfos(
    std::string_view name) const {
    BrickSet* set = BrickSet_getByJname(name);
    if (!set) return std::nullopt;
    TextureInfos infos;
    for (const BrickTexture& texture : set->getTextures()) {
        // A colour outside the catalogue is found under kWornTexture, so active stays -1 only when
        // the set has no colours or none of its bricks is worn.
        if (set->isTextureActive(texture.name, 0, false)) infos.active = int(infos.names.size());
        infos.names.push_back(texture.name);
    }
    return infos;
}

bool ZYRVivoExpHModCombine::BrickSet_activateTexture(std::string_view name, std::string_view texture, int channel,
                                                     bool /*flag*/) {
    BrickSet* set = BrickSet_getByJname(name);
    if (!set || channel != 0 || !set->getChosenBrick()) return false;
    // This is a copy, so found->color still holds the wanted colour for the mirror set after the
    // document has changed.
    const std::vector<BrickTexture> textures = set->getTextures();
    const auto found = std::ranges::find(textures, texture, &BrickTexture::name);
    if (found == textures.end() || !_document.setBrickColor(name, found->color)) return false;
    // In symmetric mode the other side wears the same colour, as it wears the same brick.
    BrickSet* mirror = set->symetricBrickSet();
    // A mirror set that wears nothing is left alone, and the result is true whether or not the
    // mirror took the colour.
    if (mirror && IsMirrored() && mirror->getChosenBrick()) _document.setBrickColor(mirror->getJname(), found->color);
    return true;
}

// An exact match on the names in kSets; null for any other name, which callers test before use.
BrickSet* ZYRVivoExpHModCombine::BrickSet_getByJname(std::string_view name) const {
    const auto found = std::ranges::find(_sets, name, &BrickSet::getJname);
    return found == _sets.end() ? nullptr : found->get();
}
