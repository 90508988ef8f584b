// The page of the settings dialog that chooses the units in which lengths and masses are shown, in the repository
// "cke": "LENGTH" is mm, cm, m or in, "MASS" is kg or lb.
#include <algorithm>
#include <span>
#include <string>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "frame/SettingsPage.h"

namespace {

constexpr const char* kCatalogue = "ZYRUnitsPageEdtDlg";
constexpr const char* kRepository = "cke";

// Both members point into constant arrays of static storage, so copies and references stay valid
// throughout the run. The first unit listed is the one that UnitInForce falls back to.
struct UnitSetting {
    const char* key;
    std::span<const char* const> units;
};

constexpr const char* kLengths[] = {"mm", "cm", "m", "in"};
constexpr const char* kMasses[] = {"kg", "lb"};
constexpr UnitSetting kSettings[] = {{"LENGTH", kLengths}, {"MASS", kMasses}};

// Fetched anew at each use rather than kept by the page; Build and ValueSettings require it to be
// non-null before they read from it.
ZYRSysSettingRepository* Repository() {
    return ZYRSysSettingRepository::GetRepository(kRepository);
}

/// A unit that cannot be read, or that is none of the setting's, leaves lengths and masses in the first.
const char* UnitInForce(const UnitSetting& setting, const ZYRSysSettingRepository& repository) {
    // A missing or unreadable attribute becomes an empty string, which matches no unit. A stored
    // "ft" for LENGTH likewise matches nothing and gives "mm".
    const std::string stored = repository.ReadAttr<std::string>(setting.key).value_or("");
    const auto found = std::ranges::find(setting.units, stored);
    // The pointer comes from the static table, not from the local string, so the caller may keep
    // it.
    return found == setting.units.end() ? setting.units.front() : *found;
}

ZYRUnicodeString TextOf(const UnitSetting& setting, const char* unit) {
    // The message key joins setting and unit: LENGTH with cm looks up "LENGTH.cm.Title".
    return ZYRMsgCatalog::BuildMessage(kCatalogue, std::string(setting.key) + '.' + unit + ".Title", {}, unit);
}

class ZYRUnitsPageEdtDlg : public ZYRDlgFrame {
    ZYR_COMPONENT(ZYRUnitsPageEdtDlg, ZYRCommand);

    explicit ZYRUnitsPageEdtDlg(ZYRDialog* father) : ZYRDlgFrame(father, "UnitsTO") {}

    // Level 0 names this page's own catalogue; higher levels go to the base class, counted from
    // its own level 0.
    ZYRString GetResourceFilename(int level) const override {
        return level <= 0 ? kCatalogue : ZYRDlgFrame::GetResourceFilename(level - 1);
    }

    void Build() {
        auto* group = new ZYRDlgToolsOptionsFrame(this, "UnitsOptionFrame");
        group->SetGridConstraints(0, 0, Attachment::AllSides);
        // The loop binds references to the elements of kSettings itself, since AddCombo keeps
        // their addresses beyond the loop.
        for (int row = 0; const UnitSetting& setting : kSettings) AddCombo(group->GetOptionsFrame(), setting, row++);
    }

    // Selects each line by its displayed text, so the text must come from the same TextOf that
    // filled the combo in AddCombo.
    void ValueSettings() {
        const ZYRSysSettingRepository* repository = Repository();
        HAN_REQUIRE(repository);
        for (const auto& [setting, combo] : _combos)
            combo->SetSelect(TextOf(*setting, UnitInForce(*setting, *repository)));
    }

private:
    void AddCombo(ZYRDlgFrame* frame, const UnitSetting& setting, int row) {
        const std::string key = setting.key;
        ZYRSysSettingRepository* repository = Repository();
        HAN_REQUIRE(repository);
        auto* lock = new ZYRDlgLock(frame, key + "Lock", repository->GetInfo(key));
        lock->SetGridConstraints(row, 0, Attachment::Left);
        (new ZYRDlgLabel(frame, key))->SetGridConstraints(row, 1, Attachment::AllSides);
        auto* combo = new ZYRDlgCombo(frame, key + "Combo");
        combo->SetGridConstraints(row, 2, Attachment::Left);
        lock->AddAssociatedDialog(*combo);
        for (const char* unit : setting.units) combo->AppendLine(TextOf(setting, unit));

        _combos.emplace_back(&setting, combo);
        // The handler holds the setting by reference, which works because kSettings has static
        // storage; a setting made on the stack would dangle here.
        _subscriptions += Subscribe(combo, ZYRDlgCombo::GetComboSelectNotification(), [&setting, combo] {
            const ZYRUnicodeString line = combo->GetSelectedLine();
            // The combo yields only the displayed text, so it is compared with each unit's text to
            // find the unit again. What gets written is the table's short name, such as "cm", and
            // so does not depend on the language of the catalogue. The units of one setting
            // therefore need distinct texts.
            for (const char* unit : setting.units)
                if (TextOf(setting, unit) == line) Repository()->WriteAttr(setting.key, unit);
        });
    }

    std::vector<std::pair<const UnitSetting*, ZYRDlgCombo*>> _combos;
    Subscriptions _subscriptions;
};

class ZYRUnitsPageEdt : public ZYRDialogUserSettings<ZYRUnitsPageEdtDlg> {
    ZYR_COMPONENT(ZYRUnitsPageEdt, ZYRBaseUnknown);

    ZYRUnitsPageEdt() : ZYRDialogUserSettings(Repository()) {}
};

ZYR_REGISTER_IMPLEMENTATION(ZYRUnitsPageEdt, ZYRIUserSettings);

class ZYRIUnitsPageEdtFactory : public ZYRIGenericFactory {
    ZYR_INTERFACE(ZYRIUnitsPageEdtFactory, ZYRIGenericFactory);
};

class ZYRUnitsPageEdtFactory : public ZYRIUnitsPageEdtFactory {
    ZYR_COMPONENT(ZYRUnitsPageEdtFactory, ZYRBaseUnknown);

    bool MatchEditorName(std::string_view name) const override { return name == ZYRUnitsPageEdt::ClassName(); }

    Ref<ZYRBaseUnknown> CreateEditorInterface(std::string_view interfaceName) override {
        // An interface that ZYRIUserSettings does not derive from gets a null reference, and no
        // page is made.
        if (!ZYRIUserSettings::MetaObject().IsAKindOf(interfaceName)) return nullptr;
        return MakeRef<ZYRUnitsPageEdt>();
    }
};

ZYR_REGISTER_EXTENSION(ZYRUnitsPageEdtFactory, ZYRIUnitsPageEdtFactory, "ZYREditorManager2", "ZYRUserSettingsManager");

}  // namespace
