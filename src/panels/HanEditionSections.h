// The sections of the edition panel. The panel knows each by its class name, and offers those that are registered.
#pragma once

#include <span>

#include "core/Dictionary.h"
#include "panels/ZYRHumanVidCtl.h"

/// Stored in the preferences and passed as a header argument. 3 has no section of its own, and shows as the identity.
enum class EEditSection { eNone = 0, Identity = 1, Combine = 2, Makeup = 4, Posing = 5, IsoHuman = 6 };

/// A stored or passed number as a section. One that names none stands for the identity.
EEditSection ToEditSection(int value);

struct HanEditionSection {
    /// Whose flag the footer's symmetry button stands for while the section shows.
    enum class Symmetry { None, Human, Starter };

    EEditSection key;
    const char* className;
    const char* buttonName;
    Symmetry symmetry;

    /// Both null until the class is registered; the second also when it has no SymmetryChangedAction.
    ZYRHumanVidCtl* (*create)(ZYRCommand* father) = nullptr;
    void (*symmetryChanged)(ZYRHumanVidCtl& section, bool on) = nullptr;

    /// In the order of creation.
    static std::span<HanEditionSection> All();
    /// Both null when there is none.
    static const HanEditionSection* Find(EEditSection key);
    static HanEditionSection* Find(std::string_view className);

    bool IsOfferedFor(const HumanData& human) const;

    template <class Section>
    static bool Register() {
        HanEditionSection* record = Find(Section::ClassName());
        HAN_REQUIRE(record, false);
        record->create = [](ZYRCommand* father) -> ZYRHumanVidCtl* {
            return new Section(father, Section::ClassName());
        };
        if constexpr (requires(Section * section) { section->SymmetryChangedAction(true, true); }) {
            record->symmetryChanged = [](ZYRHumanVidCtl& section, bool on) {
                static_cast<Section&>(section).SymmetryChangedAction(on, true);
            };
        }
        return true;
    }
};

/// Beside a section's class: all that it takes for the edition panel to offer it.
#define HAN_REGISTER_SECTION(Class) ZYR_AT_LOAD(HanEditionSection::Register<Class>())
