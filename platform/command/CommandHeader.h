// Command headers: what a button or menu entry knows of a command before it runs, and the arguments that it passes on.
#pragma once

#include <optional>
#include <vector>

#include "command/Command.h"
#include "core/Boxing.h"

/// Named arguments in the order in which they were first set. A value is a component, or a boxed plain value.
class ZYRAfrCommandHeaderArgs {
public:
    struct Arg {
        std::string name;
        Ref<ZYRBaseUnknown> value;
    };

    void Set(std::string_view name, ZYRBaseUnknown* value);
    void Remove(std::string_view name);
    bool Contains(std::string_view name) const;

    /// Null when the argument is absent.
    ZYRBaseUnknown* Get(std::string_view name) const;
    /// Empty when the argument is absent or of another type.
    template <class T>
    std::optional<T> GetValue(std::string_view name) const {
        return Unbox<T>(Get(name));
    }

    auto begin() const { return _args.begin(); }
    auto end() const { return _args.end(); }
    std::size_t size() const { return _args.size(); }

private:
    std::vector<Arg> _args;
};

enum class HeaderBehavior { Plain = 0, Check = 1 };
enum class CheckState { Released = 0, Pressed = 3 };

/// The header's title, help and icon are the keys "<name>.Title", "<name>.ShortHelp" and "<name>.Icon" of its resource
/// file's catalogues.
struct ZYRCommandHeaderDescription {
    ZYRString name;
    ZYRString library;
    ZYRString commandClass;
    ZYRString resourceFile;
    HeaderBehavior behavior = HeaderBehavior::Plain;
    ZYRString accelerator = {};  ///< Such as "Ctrl+O".
    bool repeatable = true;      ///< Whether holding the accelerator down starts the command again and again.
};

class ZYRCommandHeader : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRCommandHeader, ZYRBaseUnknown);

    explicit ZYRCommandHeader(ZYRCommandHeaderDescription description) : _description(std::move(description)) {}

    /// Enters a header in the header list, which owns it. A header of that name that is there already is the answer.
    /// Null for an empty name or class.
    static ZYRCommandHeader* Create(ZYRCommandHeaderDescription description);
    /// The same for a header of a derived class.
    static ZYRCommandHeader* AddToList(Ref<ZYRCommandHeader> header);
    static ZYRCommandHeader* GetHeaderFromList(std::string_view name);
    /// In the order of creation.
    static const std::vector<Ref<ZYRCommandHeader>>& GetHeaderList();
    static void RemoveFromList(std::string_view name);
    static void ClearHeaderList();

    /// A check header was started, and so has changed its state.
    static constexpr ZYREventName CheckedEvt() { return "CheckedEvt"; }
    /// The state or the availability changed, for whatever reason: what buttons follow.
    static constexpr ZYREventName STATE_CHANGED() { return "STATE_CHANGED"; }
    /// Tells the host that something tried to start a header whose command is not installed.
    static Subscription OnNotInstalled(std::function<void(ZYRCommandHeader&)> handler);

    const ZYRCommandHeaderDescription& GetDescription() const { return _description; }
    const ZYRString& GetName() const { return _description.name; }
    /// The catalogues in which to look for its texts and icon, from level 0 up; empty past the last.
    virtual ZYRString GetResourceFile(int level) const { return level <= 0 ? _description.resourceFile : ZYRString(); }
    /// The module that answers for the header.
    virtual ZYRString GetFrameworkName() const { return _description.library; }
    /// A header of the same class, description, arguments and availability, which is not in the list.
    virtual Ref<ZYRCommandHeader> Clone() const { return CopySettingsTo(MakeRef<Self>(_description)); }
    HeaderBehavior GetBehavior() const { return _description.behavior; }
    bool IsCheckHeader() const { return GetBehavior() == HeaderBehavior::Check; }
    /// Whether a loaded library has the command, or a module that loads on first use promises it; for a check header,
    /// also that of the header named by "CmdHdrName". Loads nothing.
    bool IsInstalled() const;

    bool IsAvailable() const { return _available; }
    void SetAvailability(bool available);

    /// A plain header is pressed while its command runs.
    CheckState GetCmdState() const { return _state; }
    /// Only updates the button: nothing starts or stops, and CheckedEvt is not published.
    void SetCmdState(CheckState state);

    /// They stay on the header from one start to the next; see ScopedHeaderArgs.
    ZYRAfrCommandHeaderArgs& GetArgs() { return _args; }

    /// Builds the command before it returns, and has it activated when the application is idle. A check header then
    /// flips its state and publishes CheckedEvt. Null when the header is unavailable or its command is not installed.
    ZYRCommand* StartCommand();
    ZYRCommand* ExecuteCommand() { return StartCommand(); }
    /// Cancels the running command, if any.
    void StopCommand();
    ZYRCommand* GetRunningCommand() const { return _running; }

protected:
    Ref<ZYRCommandHeader> CopySettingsTo(Ref<ZYRCommandHeader> copy) const;

private:
    void Follow(ZYRCommand& command);

    ZYRCommandHeaderDescription _description;
    ZYRAfrCommandHeaderArgs _args;
    CheckState _state = CheckState::Released;
    bool _available = true;
    WeakRef<ZYRCommand> _running;
    Subscription _runningEnded;
};

/// Puts arguments on a header until the end of the scope, when those that it had before return.
class [[nodiscard]] ScopedHeaderArgs {
public:
    explicit ScopedHeaderArgs(ZYRCommandHeader& header) : _header(&header), _previous(header.GetArgs()) {}
    ScopedHeaderArgs(ZYRCommandHeader& header, std::initializer_list<ZYRAfrCommandHeaderArgs::Arg> args);
    ScopedHeaderArgs(const ScopedHeaderArgs&) = delete;
    ScopedHeaderArgs& operator=(const ScopedHeaderArgs&) = delete;
    ~ScopedHeaderArgs() { _header->GetArgs() = std::move(_previous); }

private:
    Ref<ZYRCommandHeader> _header;
    ZYRAfrCommandHeaderArgs _previous;
};

/// In a command's constructor, the arguments of the header that is starting it; empty elsewhere.
const ZYRAfrCommandHeaderArgs& ZYRAfrGetArguments();

/// Starts the header of that name, with arguments that last for this start only. Null when there is no such header.
ZYRCommand* ZYRAfrStartCommand(std::string_view headerName,
                               std::initializer_list<ZYRAfrCommandHeaderArgs::Arg> args = {});

/// Makes the headers of a workbench. The host asks the late type "ZYRHanHdrFactory" for it.
class ZYRIAfrCommandHeaderFactory : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIAfrCommandHeaderFactory, ZYRBaseUnknown);

    /// E_FAIL for a set that the factory does not know.
    virtual HRESULT CreateCommandHeader(std::string_view setName) = 0;
};
