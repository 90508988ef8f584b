// What is kept between runs, in $XDG_CONFIG_HOME/manikin. Settings are chosen by the user and have defaults;
// preferences are what panels remember by themselves. A damaged or read-only folder only loses the stored values, and
// says so through OnSettingsNotSaved.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Callbacks.h"
#include "core/Component.h"
#include "core/Result.h"
#include "core/Signal.h"

class ZYRSettingNotif : public ZYRNotification {
    ZYR_COMPONENT(ZYRSettingNotif, ZYRNotification);

    std::vector<std::string> changedNames;
};

struct ZYRSettingInfo {
    /// An administrator has fixed the value: it cannot be written.
    bool locked = false;
    /// The user's value differs from the default.
    bool modified = false;
};

/// A named set of settings. Its defaults are the `key=value` lines of resources/settings/<Name>.ini, then those of an
/// administrator's manikin/<Name>.ini in $XDG_CONFIG_DIRS (/etc/xdg). Lines under `[Locked]` in either are final.
class ZYRSysSettingRepository : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRSysSettingRepository, ZYRBaseUnknown);

    /// Published, with a ZYRSettingNotif, whenever values change. The two names are one event.
    static constexpr ZYREventName ZYRSysSettingRepository_Updated() { return "ZYRSysSettingRepository_Updated"; }
    static constexpr ZYREventName Repository_Modified() { return ZYRSysSettingRepository_Updated(); }

    /// The one repository of that name, which lasts until the program ends. Null only for an unusable name.
    static ZYRSysSettingRepository* GetRepository(std::string_view name);

    explicit ZYRSysSettingRepository(std::string name);
    ~ZYRSysSettingRepository() override;

    /// ReadAttr<int>(key), ReadAttr<std::string>(key) or ReadAttr<std::vector<double>>(key): nothing when the key
    /// has no value of that type.
    template <class T>
    std::optional<T> ReadAttr(std::string_view key) const;

    /// Takes effect, and notifies, at once; SaveRepository keeps it. E_FAIL for a locked key.
    HRESULT WriteAttr(std::string_view key, int value);
    HRESULT WriteAttr(std::string_view key, std::string_view value);
    /// An array of doubles, each kept to its last bit.
    HRESULT WriteAttr(std::string_view key, std::span<const double> values);
    /// Takes the user's value away, so that the default holds again. E_FAIL for a locked key.
    HRESULT RemoveAttr(std::string_view key);

    ZYRSettingInfo GetInfo(std::string_view key) const;

    /// Commit marks the values that Rollback returns to; so does SaveRepository.
    HRESULT Commit();
    HRESULT Rollback();
    /// Drops the user's values.
    HRESULT ResetToAdminValues();
    HRESULT SaveRepository();

    /// Forgets what is unsaved and reads the files again, as a restart does.
    void Reload();

private:
    struct State;
    std::unique_ptr<State> _state;
};

template <>
std::optional<int> ZYRSysSettingRepository::ReadAttr(std::string_view key) const;
template <>
std::optional<std::string> ZYRSysSettingRepository::ReadAttr(std::string_view key) const;
template <>
std::optional<std::vector<double>> ZYRSysSettingRepository::ReadAttr(std::string_view key) const;

using ZYRSettingRepository = ZYRSysSettingRepository;

/// A named set of numbers that a panel remembers.
class ZYRSysPreferenceRepository {
public:
    /// The one repository of that name, which lasts until the program ends. Null only for an unusable name.
    static ZYRSysPreferenceRepository* GetPreferenceRepository(std::string_view name);

    explicit ZYRSysPreferenceRepository(std::string name);
    ~ZYRSysPreferenceRepository();

    const std::string& GetName() const;

    /// ReadPreference<int>(key) or ReadPreference<double>(key): nothing when the key has no value of that type.
    template <class T>
    std::optional<T> ReadPreference(std::string_view key) const;
    void WritePreference(std::string_view key, int value);
    void WritePreference(std::string_view key, double value);

    HRESULT SaveRepository();

    /// Forgets what is unsaved and reads the file again, as a restart does.
    void Reload();

private:
    struct State;
    std::unique_ptr<State> _state;
};

template <>
std::optional<int> ZYRSysPreferenceRepository::ReadPreference(std::string_view key) const;
template <>
std::optional<double> ZYRSysPreferenceRepository::ReadPreference(std::string_view key) const;

/// Why a repository's file could not be written. The values still hold for the rest of the run.
struct ZYRSettingsSaveFailure {
    enum class Cause {
        NotAFolder,   ///< `where` should be a folder, and is a file.
        NotWritable,  ///< `where` is a file or folder that this user may not write.
        WriteFailed,  ///< Writing to `where` failed for another reason, such as a full disk.
    };
    Cause cause = Cause::WriteFailed;
    std::string where;
};

/// Called for each save of a repository that fails.
Subscription OnSettingsNotSaved(std::function<void(const ZYRSettingsSaveFailure&)> handler);

/// Saves every open repository that has changed; the host calls it before it ends.
void SaveAllRepositories();
/// Reloads every open repository, from the folders that the environment names now.
void ReloadAllRepositories();
