// The module's page of the settings dialog: how posing behaves, and which banners show.
#include <span>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "edition/ZYRHumanFormixGeneralPageEdtCtl.h"
#include "frame/SettingsPage.h"

namespace {

constexpr const char* kCatalogue = "ZYRHumanFormixGeneralPageEdtDlg";

// The default text is used when the catalogue has none for the item. Without either, the line's
// text is empty and GetComboItemValue gives up.
struct ComboItem {
    const char* value;
    const char* defaultText = "";
};

struct ComboSetting {
    const char* key;
    std::span<const ComboItem> items;

    // The message key joins the setting, the value and "Title", as in
    // "SkeletonViewMode.ComboItem1.Title".
    ZYRUnicodeString TextOf(const ComboItem& item) const {
        return ZYRMsgCatalog::BuildMessage(kCatalogue, std::string(key) + '.' + item.value + ".Title", {},
                                           item.defaultText);
    }

    /// A value that is none of the items stands for itself, unless the catalogue knows it.
    ZYRUnicodeString TextOf(const std::string& value) const {
        for (const ComboItem& item : items) {
            if (value == item.value) return TextOf(item);
        }
        // The value serves as both key and default text: a stored "Other" is looked up as
        // "SkeletonViewMode.Other.Title" and shows as "Other" if that is not found. The pointers
        // into the string are used only during this call.
        return TextOf(ComboItem{value.c_str(), value.c_str()});
    }
};

constexpr ComboItem kPresetActions[] = {{"ComboItem0", "Apply on full body"},
                                        {"ComboItem1", "Apply on selected bones"}};
constexpr ComboItem kSkeletonViews[] = {{"ComboItem0"}, {"ComboItem1"}, {"ComboItem2"}};
constexpr ComboSetting kComboSettings[] = {{"CustomNPresetDefaultAction", kPresetActions},
                                           {"SkeletonViewMode", kSkeletonViews}};

// Each entry is at once the key of a setting and the name of its check button, by which
// ValueSettings reads the setting back. The order here is the order of the rows.
constexpr const char* kBannerKeys[] = {
    "ShowTopBannerGlobal",
    "ShowTopBannerLookAt",
    "ShowTopBannerIK",
    "ShowTopBannerFK",
    "ShowTopBannerPresetPostures",
    "ShowTopBannerConstraints",
    "ShowTopBannerMultiSelection",
    "ShowTopBannerRootMotion",
    "ShowTopBannerGrab",
};

/// The value to store for a line of either combo. Lines are told apart by their texts, so every line must have one.
std::optional<ZYRUnicodeString> GetComboItemValue(const ZYRUnicodeString& line) {
    std::optional<ZYRUnicodeString> value;
    for (const ComboSetting& setting : kComboSettings) {
        for (const ComboItem& item : setting.items) {
            const ZYRUnicodeString text = setting.TextOf(item);
            HAN_REQUIRE(!text.empty(), std::nullopt);
            if (!value && text == line) value = item.value;
        }
    }
    return value;
}

}  // namespace

// The writers and GetAttrInfo go through this and return its error. The readers test only the
// repository, and answer with no value instead of an error.
HRESULT ZYRHumanFormixGeneralPageEdtCtl::Check(const ZYRUnicodeString& iAttrName) const {
    HAN_REQUIRE(_pSettingRep, E_FAIL);
    HAN_REQUIRE(!iAttrName.empty(), E_INVALIDARG);
    return S_OK;
}

HRESULT ZYRHumanFormixGeneralPageEdtCtl::WriteIntAttr(const ZYRUnicodeString& key, int value) {
    const HRESULT result = Check(key);
    return FAILED(result) ? result : _pSettingRep->WriteAttr(key, value);
}

HRESULT ZYRHumanFormixGeneralPageEdtCtl::WriteStringAttr(const ZYRUnicodeString& key, const ZYRUnicodeString& value) {
    const HRESULT result = Check(key);
    return FAILED(result) ? result : _pSettingRep->WriteAttr(key, value);
}

std::optional<int> ZYRHumanFormixGeneralPageEdtCtl::ReadIntAttr(const ZYRUnicodeString& key) const {
    return _pSettingRep ? _pSettingRep->ReadAttr<int>(key) : std::nullopt;
}

// Booleans are kept as integers, and only 1 counts as true: 0 and 2 both read as false. A setting
// without a value gives none, which is not the same as false.
std::optional<bool> ZYRHumanFormixGeneralPageEdtCtl::ReadBoolAttr(const ZYRUnicodeString& key) const {
    const std::optional<int> value = ReadIntAttr(key);
    return value ? std::optional(*value == 1) : std::nullopt;
}

std::optional<std::string> ZYRHumanFormixGeneralPageEdtCtl::ReadStringAttr(const ZYRUnicodeString& key) const {
    return _pSettingRep ? _pSettingRep->ReadAttr<std::string>(key) : std::nullopt;
}

// On failure info is left as the caller passed it, so AddLock then builds its lock from a default
// ZYRSettingInfo.
HRESULT ZYRHumanFormixGeneralPageEdtCtl::GetAttrInfo(const ZYRUnicodeString& key, ZYRSettingInfo& info) const {
    const HRESULT result = Check(key);
    if (SUCCEEDED(result)) info = _pSettingRep->GetInfo(key);
    return result;
}

/// It keeps no copy of the values: each refresh reads the repository, and each change is written at once.
class ZYRHumanFormixGeneralPageEdtDlg : public ZYRDlgFrame {
    ZYR_COMPONENT(ZYRHumanFormixGeneralPageEdtDlg, ZYRCommand);

    explicit ZYRHumanFormixGeneralPageEdtDlg(ZYRDialog* father) : ZYRDlgFrame(father, "QEVGeneralSettingsTO") {}

    ZYRString GetResourceFilename(int level) const override {
        return level <= 0 ? kCatalogue : ZYRDlgFrame::GetResourceFilename(level - 1);
    }

    // This has to run before ValueSettings, which goes through the lists of controls that AddCombo
    // and AddCheckButton fill.
    void Build() {
        ZYRDlgFrame* posing = AddGroup("PosingOptionFrame", 0);
        for (int row = 0; const ComboSetting& setting : kComboSettings) AddCombo(posing, setting, row++);
        ZYRDlgFrame* banners = AddGroup("TopBannerOptionFrame", 1);
        for (int row = 0; const char* key : kBannerKeys) AddCheckButton(banners, key, row++);
    }

    void ValueSettings() {
        for (const auto& [setting, combo] : _combos) {
            const std::optional<std::string> value = _settings.ReadStringAttr(setting->key);
            HAN_REQUIRE(value);
            // The combo is set by text, not by position, so this must be the same text that
            // AddCombo gave the line. Both get it from TextOf.
            combo->SetSelect(setting->TextOf(*value));
        }
        for (ZYRDlgCheckButton* button : _checkButtons) {
            const std::optional<bool> shown = _settings.ReadBoolAttr(button->GetName());
            if (HAN_ASSERT(shown)) button->SetChecked(*shown);
        }
    }

private:
    // The frame returned is the inner one, where the rows belong; the grid constraints are set on
    // the group around it.
    ZYRDlgFrame* AddGroup(const char* name, int row) {
        auto* group = new ZYRDlgToolsOptionsFrame(this, name);
        group->SetGridConstraints(row, 0, Attachment::AllSides);
        return group->GetOptionsFrame();
    }

    // The lock takes column 0 of its row. A check button follows in column 1; a combo has its
    // label in column 1 and stands in column 2 itself.
    ZYRDlgLock* AddLock(ZYRDlgFrame* frame, const std::string& key, int row) {
        ZYRSettingInfo info;
        _settings.GetAttrInfo(key, info);
        auto* lock = new ZYRDlgLock(frame, key + "Lock", info);
        lock->SetGridConstraints(row, 0, Attachment::Left);
        return lock;
    }

    void AddCombo(ZYRDlgFrame* frame, const ComboSetting& setting, int row) {
        const std::string key = setting.key;
        const ZYRDlgLock* lock = AddLock(frame, key, row);
        auto* combo = new ZYRDlgCombo(frame, key + "Combo");
        combo->SetGridConstraints(row, 2, Attachment::Left);
        lock->AddAssociatedDialog(*combo);
        for (const ComboItem& item : setting.items) combo->AppendLine(setting.TextOf(item));
        (new ZYRDlgLabel(frame, key))->SetGridConstraints(row, 1, Attachment::AllSides);

        // The address is kept, so the setting must outlive the dialog, as the entries of
        // kComboSettings do. A temporary setting passed here would leave it dangling.
        _combos.emplace_back(&setting, combo);
        // The handler has its own copy of the key, as the local string is gone when the user picks
        // a line. A line whose text matches no item writes nothing.
        _subscriptions += Subscribe(combo, ZYRDlgCombo::GetComboSelectNotification(), [this, combo, key] {
            const ZYRUnicodeString lineContent = combo->GetSelectedLine();
            HAN_REQUIRE(!lineContent.empty());
            if (const auto value = GetComboItemValue(lineContent)) _settings.WriteStringAttr(key, *value);
        });
    }

    void AddCheckButton(ZYRDlgFrame* frame, const char* key, int row) {
        const ZYRDlgLock* lock = AddLock(frame, key, row);
        auto* button = new ZYRDlgCheckButton(frame, key);
        button->SetGridConstraints(row, 1, Attachment::Left);
        lock->AddAssociatedDialog(*button);

        _checkButtons.push_back(button);
        // Here the handler copies only the pointer, which stays valid because the keys are string
        // literals.
        _subscriptions += Subscribe(button, ZYRDlgCheckButton::GetChkBModifyNotification(),
                                    [this, button, key] { _settings.WriteBoolAttr(key, button->IsChecked()); });
    }

    ZYRHumanFormixGeneralPageEdtCtl _settings;
    // The controls are this dialog's descendants, and end with it.
    std::vector<std::pair<const ComboSetting*, ZYRDlgCombo*>> _combos;
    std::vector<ZYRDlgCheckButton*> _checkButtons;
    // Declared last and so destroyed first: the handlers use _settings, and are disconnected
    // before it goes.
    Subscriptions _subscriptions;
};

class ZYRHumanFormixGeneralPageEdt : public ZYRDialogUserSettings<ZYRHumanFormixGeneralPageEdtDlg> {
    ZYR_COMPONENT(ZYRHumanFormixGeneralPageEdt, ZYRBaseUnknown);

    ZYRHumanFormixGeneralPageEdt() : ZYRDialogUserSettings(ZYRHumanFormixGeneralPageEdtCtl::GetRepository()) {}
};

ZYR_REGISTER_IMPLEMENTATION(ZYRHumanFormixGeneralPageEdt, ZYRIUserSettings);

// It adds no methods to ZYRIGenericFactory. What it gives is an identity of its own, under which
// the factory below is registered.
class ZYRIHumanFormixGeneralPageEdtFactory : public ZYRIGenericFactory {
    ZYR_INTERFACE(ZYRIHumanFormixGeneralPageEdtFactory, ZYRIGenericFactory);
};

ZYR_REGISTER_INTERFACE_ID(ZYRIHumanFormixGeneralPageEdtFactory, "{612E8AFC-963F-43F2-B0DB-4009E5AB3E01}");

class ZYRHumanFormixGeneralPageEdtFactory : public ZYRIHumanFormixGeneralPageEdtFactory {
    ZYR_COMPONENT(ZYRHumanFormixGeneralPageEdtFactory, ZYRBaseUnknown);

    // The page is asked for by its class name, so renaming the class changes the name that callers
    // must use.
    bool MatchEditorName(std::string_view name) const override {
        return name == ZYRHumanFormixGeneralPageEdt::ClassName();
    }

    // The test accepts ZYRIUserSettings and the interfaces it derives from; any other name gives
    // null. Each accepted call makes a new page, which the returned reference holds.
    Ref<ZYRBaseUnknown> CreateEditorInterface(std::string_view interfaceName) override {
        if (!ZYRIUserSettings::MetaObject().IsAKindOf(interfaceName)) return nullptr;
        return MakeRef<ZYRHumanFormixGeneralPageEdt>();
    }
};

ZYR_REGISTER_EXTENSION(ZYRHumanFormixGeneralPageEdtFactory, ZYRIHumanFormixGeneralPageEdtFactory, "ZYREditorManager2",
                       "ZYRUserSettingsManager");
