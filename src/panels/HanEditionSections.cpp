#include "panels/HanEditionSections.h"

#include <algorithm>

#include "core/Environment.h"
#include "human/runtime/RTHuman.h"

namespace {

using Symmetry = HanEditionSection::Symmetry;

constinit HanEditionSection sections[] = {
    {EEditSection::Identity, "ZYRHumanIdentitySectionCtl", "IdentitySectionBtn", Symmetry::Human},
    {EEditSection::Combine, "ZYRHumanCombineSectionCtl", "CombineSectionBtn", Symmetry::Starter},
    {EEditSection::Makeup, "ZYRHumanMakeupSectionCtl", "MakeupSectionBtn", Symmetry::None},
    {EEditSection::Posing, "ZYRHumanPosingSectionCtl", "PostureSectionBtn", Symmetry::Human},
    {EEditSection::IsoHuman, "ZYRHumanIsoHumanSectionCtl", "IsoHumanSectionBtn", Symmetry::Starter},
};

const bool kMorphSection = IsSwitchSet("ISOHUMAN_MORPH_SECTION");

}  // namespace

EEditSection ToEditSection(int value) {
    const auto section = static_cast<EEditSection>(value);
    return section == EEditSection::eNone || HanEditionSection::Find(section) ? section : EEditSection::Identity;
}

std::span<HanEditionSection> HanEditionSection::All() {
    return sections;
}

const HanEditionSection* HanEditionSection::Find(EEditSection key) {
    const auto* found = std::ranges::find(sections, key, &HanEditionSection::key);
    return found == std::end(sections) ? nullptr : found;
}

HanEditionSection* HanEditionSection::Find(std::string_view className) {
    auto* found = std::ranges::find(sections, className, &HanEditionSection::className);
    return found == std::end(sections) ? nullptr : found;
}

bool HanEditionSection::IsOfferedFor(const HumanData& human) const {
    if (!create) return false;
    const FigureKind kind = human.human->human_type;
    if (key == EEditSection::Combine) return kind == FigureKind::Combinable;
    if (key == EEditSection::IsoHuman)
        return kind == FigureKind::Parametric && kMorphSection && IsSwitchSet("HanIsoHuman");
    return true;
}
