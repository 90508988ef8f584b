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
    {"Hair", BrickSet::BodyPart},   {"Top", BrickSet::BodyPart},   {"Gloves", BrickSet::BodyPart},
    {"Bottom", BrickSet::BodyPart}, {"Shoes", BrickSet::BodyPart}, {"Hat", BrickSet::Props},
    {"Glasses", BrickSet::Props},
};

/// Bricks that hide whole sets, and the sets they hide.
struct Cover {
    std::string_view mesh;
    std::vector<std::string> sets;
};

const std::vector<Cover>& Covers() {
    static const std::vector<Cover> covers = {{"Hat.hood", {"Hair"}}};
    return covers;
}

/// Bricks that rule whole sets out while they are worn.
const std::vector<Cover>& Forbids() {
    static const std::vector<Cover> forbids = {{"Hat.hood", {"Glasses"}}};
    return forbids;
}

}  // namespace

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
    for (std::string& style : BrickStyles(_name)) _bricks.emplace_back(_name, std::move(style));
}

Brick* BrickSet::getBrick(int index) {
    return index >= 0 && index < brickCount() ? &_bricks[index] : nullptr;
}

Brick* BrickSet::getChosenBrick() {
    const FigureBrick* worn = _combine.GetDocument().getBrick(_name);
    if (!worn) return nullptr;
    const auto found = std::ranges::find(_bricks, worn->style, &Brick::getName);
    return found == _bricks.end() ? nullptr : &*found;
}

void BrickSet::preChoose(int index) {
    _preChosen = getBrick(index) ? index : -1;
}

void BrickSet::choose(int index) {
    if (const Brick* brick = getBrick(index)) _combine.GetDocument().chooseBrick(_name, brick->getName());
    _preChosen = -1;
}

void BrickSet::setShown(bool shown) {
    if (!shown) _combine.GetDocument().removeBrick(_name);
}

bool BrickSet::isVisible(bool /*symmetric*/) const {
    return std::ranges::none_of(_combine.GetBrickSets(), [&](BrickSet* other) {
        const Brick* worn = other == this ? nullptr : other->getChosenBrick();
        return worn && std::ranges::count(worn->getImpactedBricksetsJid(), _name) > 0;
    });
}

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
    return mesh.substr(0, mesh.find('.'));
}

ZYRVivoExpHModCombine::ZYRVivoExpHModCombine(JDocument& document) : _document(document) {
    for (const SetRecord& record : kSets) _sets.push_back(std::make_unique<BrickSet>(*this, record.name, record.kind));
}

ZYRVivoExpHModCombine::~ZYRVivoExpHModCombine() = default;

std::vector<BrickSet*> ZYRVivoExpHModCombine::GetBrickSets() const {
    std::vector<BrickSet*> sets;
    for (const auto& set : _sets) sets.push_back(set.get());
    return sets;
}

BrickSet* ZYRVivoExpHModCombine::GetBrickSet(int index) const {
    return index >= 0 && index < GetBrickSetSize() ? _sets[index].get() : nullptr;
}

BrickSet* ZYRVivoExpHModCombine::BrickSet_getByJname(std::string_view name) const {
    const auto found = std::ranges::find(_sets, name, &BrickSet::getJname);
    return found == _sets.end() ? nullptr : found->get();
}
