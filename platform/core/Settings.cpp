/*
 * Keeps named repositories of settings and preferences in memory, over one INI file of the user's
 * for each. Open creates a repository on first use and hands out the same one afterwards. A
 * setting is looked up in three layers, locked, user and defaults, and its changes go through
 * State::Apply, which compares the visible values before and after and notifies subscribers.
 * Preferences have the user's layer only and notify nobody. Writes stay in memory until a save,
 * when UserFile writes the keys that differ from its last known file content and reports a failure
 * through a shared signal.
 */
#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "core/Files.h"
#include "core/Text.h"
#include "core/private/KeyValueFile.h"

namespace {

// Never destroyed, so that a save made while static objects are being torn down can still emit.
Signal<const ZYRSettingsSaveFailure&>& SaveFailures() {
    static auto& failures = *new Signal<const ZYRSettingsSaveFailure&>;
    return failures;
}

/// What stands in the way of writing the file at `path`: the nearest part of it that exists decides.
ZYRSettingsSaveFailure DiagnoseSaveFailure(const QString& path) {
    using Cause = ZYRSettingsSaveFailure::Cause;
    const QFileInfo file(path);
    if (file.exists()) return {file.isWritable() ? Cause::WriteFailed : Cause::NotWritable, path.toStdString()};
    // Climbs to the nearest folder that exists: for `/a/b/c.ini` with only `/a` present, it starts
    // at `/a/b` and stops at `/a`. The root ends the loop.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && !folder.isRoot()) folder.setFile(folder.absolutePath());
    const std::string where = QDir::toNativeSeparators(folder.absoluteFilePath()).toStdString();
    if (!folder.isDir()) return {Cause::NotAFolder, where};
    return {folder.isWritable() ? Cause::WriteFailed : Cause::NotWritable, where};
}

/// The values that one of the user's files keeps.
class UserFile {
public:
    explicit UserFile(std::string name) : _name(std::move(name)) { Load(); }

    void Load() {
        // The path is worked out anew on each load, so that a reload follows a changed
        // environment.
        _path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/manikin/" +
                QString::fromStdString(_name) + ".ini";
        _stored.clear();
        // Only a regular file is read: the settings would wait for ever on a pipe in place of the file.
        if (RegularOrAbsent()) {
            const QSettings file(_path, QSettings::IniFormat);
            for (const QString& key : file.allKeys())
                _stored[key.toStdString()] = file.value(key).toString().toStdString();
        }
        values = _stored;
    }

    /// Writes the changed keys only, so that two running programs do not undo each other's choices.
    HRESULT Save() {
        // Nothing is opened when nothing changed, so an unwritable folder is reported only when
        // there is something to lose.
        if (values == _stored) return S_OK;
        const HRESULT result = Write();
        if (FAILED(result)) SaveFailures().Emit(DiagnoseSaveFailure(_path));
        return result;
    }

    static std::vector<std::string> DifferingKeys(const KeyValues& a, const KeyValues& b) {
        KeyValues differing;
        // Both maps are sorted by key, as the algorithm requires. A key whose value changed comes
        // out once from each side, and the map it is inserted into folds the two into one. For
        // {x=1, y=2} and {x=1, y=3, z=4} the result is y and z.
        std::ranges::set_symmetric_difference(a, b, std::inserter(differing, differing.end()));
        std::vector<std::string> keys;
        for (const auto& entry : differing) keys.push_back(entry.first);
        return keys;
    }

    KeyValues values;

private:
    bool RegularOrAbsent() const {
        std::error_code ignored;
        const std::filesystem::file_status status = std::filesystem::status(_path.toStdString(), ignored);
        return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
    }

    HRESULT Write() {
        // Tested again here because the file may have been replaced since it was loaded.
        if (!RegularOrAbsent()) return E_FAIL;
        QSettings file(_path, QSettings::IniFormat);
        if (!file.isWritable()) return E_FAIL;

        for (const std::string& key : DifferingKeys(values, _stored)) {
            if (values.contains(key)) {
                file.setValue(QString::fromStdString(key), QString::fromStdString(values[key]));
            } else {
                file.remove(QString::fromStdString(key));
            }
        }
        // Writes now, so that the status below covers the write; left to the destructor, a failure
        // would go unseen.
        file.sync();
        if (file.status() == QSettings::AccessError) return E_FAIL;  // A format error is about the old content.
        // Reached only on success: after a failure the keys still differ, and the next save tries
        // them again. What another program has put in the file meanwhile stays unseen until Load.
        _stored = values;
        return S_OK;
    }

    std::string _name;
    QString _path;
    KeyValues _stored;
};

std::optional<std::string> Find(const KeyValues& values, std::string_view key) {
    const auto entry = values.find(key);
    return entry == values.end() ? std::nullopt : std::optional(entry->second);
}

/// Never destroyed, since commands still use their repositories while the libraries unload.
template <class Repository>
auto& OpenRepositories() {
    static auto& repositories = *new std::map<std::string, Repository*, std::less<>>;
    return repositories;
}

template <class Repository>
Repository* Open(std::string_view name) {
    // The name becomes part of a file path, so one with a separator is refused.
    if (!IsPlainName(name)) return nullptr;
    // The map is separate for each repository type, so settings and preferences may share a name.
    // A new slot starts null and is filled through the reference.
    Repository*& repository = OpenRepositories<Repository>()[std::string(name)];
    if (!repository) repository = new Repository(std::string(name));
    return repository;
}

template <class Action>
void ForEachRepository(Action action) {
    // A subscriber may open another repository during this walk: inserting into a std::map leaves
    // its iterators valid.
    for (const auto& entry : OpenRepositories<ZYRSysSettingRepository>()) action(*entry.second);
    for (const auto& entry : OpenRepositories<ZYRSysPreferenceRepository>()) action(*entry.second);
}

}  // namespace

struct ZYRSysSettingRepository::State {
    explicit State(const std::string& repositoryName) : name(repositoryName), user(repositoryName) {}

    void LoadDefaults() {
        // The most important folder comes first, and a merge keeps what is there already.
        std::vector<std::string> paths;
        // The first location is the user's own folder, which UserFile reads; the rest are the
        // administrator's.
        for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).mid(1)) {
            paths.push_back(folder.toStdString() + "/manikin/" + name + ".ini");
        }
        paths.push_back(ResourcePath("settings/" + name + ".ini"));

        defaults.clear();
        locked.clear();
        for (const std::string& path : paths) {
            // An administrator's `size=12` is read before a shipped `size=10`, so 12 stays.
            defaults.merge(ReadKeyValueFile(path));
            locked.merge(ReadKeyValueFile(path, "Locked"));
        }
    }

    KeyValues EffectiveValues() const {
        // Insertion never overwrites, so the order sets the precedence. With locked a=1, user a=2
        // and b=3, defaults b=4 and c=5, the result is a=1, b=3, c=5.
        KeyValues values = locked;
        values.insert(user.values.begin(), user.values.end());
        values.insert(defaults.begin(), defaults.end());
        return values;
    }

    /// Makes a change, and tells the repository's subscribers which values it has altered.
    template <class Change>
    HRESULT Apply(ZYRSysSettingRepository& repository, Change change) {
        // Comparing the visible values, not the layers, keeps silent about changes nobody can see,
        // such as writing 5 over a default of 5. Subscribers are called after the change and so
        // read the new values. The notification lives on this stack frame; a subscriber that needs
        // the names later must copy them.
        const KeyValues before = EffectiveValues();
        change();
        ZYRSettingNotif notification;
        notification.changedNames = UserFile::DifferingKeys(before, EffectiveValues());
        if (!notification.changedNames.empty()) {
            DispatchCallbacks(&repository, ZYRSysSettingRepository_Updated(), &notification);
        }
        return S_OK;
    }

    std::string name;
    UserFile user;
    // Must stay declared after `user`, whose loaded values it copies.
    KeyValues committed = user.values;
    KeyValues defaults;
    KeyValues locked;
};

ZYRSysSettingRepository* ZYRSysSettingRepository::GetRepository(std::string_view name) {
    return Open<ZYRSysSettingRepository>(name);
}

ZYRSysSettingRepository::ZYRSysSettingRepository(std::string name) : _state(std::make_unique<State>(name)) {
    _state->LoadDefaults();
}

ZYRSysSettingRepository::~ZYRSysSettingRepository() = default;

template <>
std::optional<std::string> ZYRSysSettingRepository::ReadAttr(std::string_view key) const {
    for (const KeyValues* layer : {&_state->locked, &_state->user.values, &_state->defaults}) {
        if (std::optional<std::string> value = Find(*layer, key)) return value;
    }
    return std::nullopt;
}

template <>
std::optional<int> ZYRSysSettingRepository::ReadAttr(std::string_view key) const {
    // A damaged value gives way to the one below it.
    for (const KeyValues* layer : {&_state->locked, &_state->user.values, &_state->defaults}) {
        // Each layer is parsed in turn, so this can answer from a lower layer than the string read
        // does, which takes the first layer that has the key.
        if (const std::optional<int> value = ParseInt(Find(*layer, key).value_or(""))) return value;
    }
    return std::nullopt;
}

template <>
std::optional<std::vector<double>> ZYRSysSettingRepository::ReadAttr(std::string_view key) const {
    for (const KeyValues* layer : {&_state->locked, &_state->user.values, &_state->defaults}) {
        if (std::optional<std::vector<double>> values = ParseNumberList(Find(*layer, key).value_or(""))) return values;
    }
    return std::nullopt;
}

HRESULT ZYRSysSettingRepository::WriteAttr(std::string_view key, std::span<const double> values) {
    return WriteAttr(key, std::string_view(FormatNumberList(values)));
}

HRESULT ZYRSysSettingRepository::RemoveAttr(std::string_view key) {
    if (key.empty()) return E_INVALIDARG;
    if (_state->locked.contains(key)) return E_FAIL;
    return _state->Apply(*this, [&] {
        // A key without a user value is no error: nothing is erased, nobody is notified and the
        // result is S_OK.
        if (const auto found = _state->user.values.find(key); found != _state->user.values.end())
            _state->user.values.erase(found);
    });
}

HRESULT ZYRSysSettingRepository::WriteAttr(std::string_view key, int value) {
    return WriteAttr(key, std::to_string(value));
}

HRESULT ZYRSysSettingRepository::WriteAttr(std::string_view key, std::string_view value) {
    if (key.empty()) return E_INVALIDARG;
    if (_state->locked.contains(key)) return E_FAIL;
    return _state->Apply(*this, [&] { _state->user.values[std::string(key)] = value; });
}

ZYRSettingInfo ZYRSysSettingRepository::GetInfo(std::string_view key) const {
    const bool locked = _state->locked.contains(key);
    // Compares text. A user value equal to the default counts as unmodified, and one for a key
    // without a default as modified.
    return {.locked = locked, .modified = !locked && ReadAttr<std::string>(key) != Find(_state->defaults, key)};
}

HRESULT ZYRSysSettingRepository::Commit() {
    // Touches memory only; the file waits for SaveRepository.
    _state->committed = _state->user.values;
    return S_OK;
}

HRESULT ZYRSysSettingRepository::Rollback() {
    return _state->Apply(*this, [this] { _state->user.values = _state->committed; });
}

HRESULT ZYRSysSettingRepository::ResetToAdminValues() {
    // The committed values stay, so Rollback can still bring the user's values back.
    return _state->Apply(*this, [this] { _state->user.values.clear(); });
}

HRESULT ZYRSysSettingRepository::SaveRepository() {
    // Comes before the write, so even after a failed save Rollback returns to these values.
    Commit();
    return _state->user.Save();
}

void ZYRSysSettingRepository::Reload() {
    // One Apply around all steps gives subscribers a single notification with the net difference.
    // Commit runs inside it, so a Rollback made by a subscriber returns to the values just loaded.
    _state->Apply(*this, [this] {
        _state->LoadDefaults();
        _state->user.Load();
        Commit();
    });
}

struct ZYRSysPreferenceRepository::State {
    std::string name;
    // `name` must be declared first, since this initializer reads it. The subfolder keeps the file
    // apart from that of a settings repository with the same name.
    UserFile user{"preferences/" + name};
};

ZYRSysPreferenceRepository* ZYRSysPreferenceRepository::GetPreferenceRepository(std::string_view name) {
    return Open<ZYRSysPreferenceRepository>(name);
}

ZYRSysPreferenceRepository::ZYRSysPreferenceRepository(std::string name) : _state(new State{std::move(name)}) {}

ZYRSysPreferenceRepository::~ZYRSysPreferenceRepository() = default;

const std::string& ZYRSysPreferenceRepository::GetName() const {
    return _state->name;
}

template <>
std::optional<int> ZYRSysPreferenceRepository::ReadPreference(std::string_view key) const {
    return ParseInt(Find(_state->user.values, key).value_or(""));
}

template <>
std::optional<double> ZYRSysPreferenceRepository::ReadPreference(std::string_view key) const {
    return ParseDouble(Find(_state->user.values, key).value_or(""));
}

void ZYRSysPreferenceRepository::WritePreference(std::string_view key, int value) {
    // A 32-bit int fits a double exactly and prints without point or exponent, 42 as `42`, so it
    // can be read back as an int.
    WritePreference(key, static_cast<double>(value));
}

void ZYRSysPreferenceRepository::WritePreference(std::string_view key, double value) {
    // Seventeen significant digits bring a finite double back exactly. An empty key is ignored.
    if (!key.empty()) _state->user.values[std::string(key)] = FormatText("%.17g", value);
}

HRESULT ZYRSysPreferenceRepository::SaveRepository() {
    return _state->user.Save();
}

void ZYRSysPreferenceRepository::Reload() {
    // Sends no notification: a panel has to read its values again itself.
    _state->user.Load();
}

Subscription OnSettingsNotSaved(std::function<void(const ZYRSettingsSaveFailure&)> handler) {
    return SaveFailures().Connect(std::move(handler));
}

void SaveAllRepositories() {
    // Results are dropped here, so one failure does not stop the others; handlers of
    // OnSettingsNotSaved hear of each.
    ForEachRepository([](auto& repository) { repository.SaveRepository(); });
}

void ReloadAllRepositories() {
    ForEachRepository([](auto& repository) { repository.Reload(); });
}
