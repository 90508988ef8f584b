/*
 * Holds the list of command headers and turns a header into a running command. A start checks that
 * the command is installed, copies the header's arguments, and exposes them through a global
 * pointer while the command is constructed. The header then follows the command until its
 * destruction is requested, and publishes each change of state for the buttons.
 */
#include "command/CommandHeader.h"

#include <algorithm>

#include "core/Dictionary.h"
#include "core/Scoped.h"

namespace {

std::vector<Ref<ZYRCommandHeader>>& Headers() {
    static std::vector<Ref<ZYRCommandHeader>> headers;
    return headers;
}

Signal<ZYRCommandHeader&>& NotInstalled() {
    static Signal<ZYRCommandHeader&> signal;
    return signal;
}

const ZYRAfrCommandHeaderArgs kNoArgs;
// Points to the arguments of the start under way. BuildCommand sets it for the length of the
// construction and then restores the old value, so a constructor that starts another header finds
// its own arguments again afterwards.
const ZYRAfrCommandHeaderArgs* startingArgs = &kNoArgs;

ZYRCommand* BuildCommand(std::string_view commandClass, const ZYRAfrCommandHeaderArgs& args) {
    const ScopedValue starting(startingArgs, &args);
    return ZYRCreateCommand(commandClass);
}

}  // namespace

void ZYRAfrCommandHeaderArgs::Set(std::string_view name, ZYRBaseUnknown* value) {
    if (const auto found = std::ranges::find(_args, name, &Arg::name); found != _args.end()) {
        // Replaced in place, so the argument keeps its position in the order.
        found->value = value;
    } else {
        _args.push_back({std::string(name), value});
    }
}

void ZYRAfrCommandHeaderArgs::Remove(std::string_view name) {
    std::erase_if(_args, [name](const Arg& arg) { return arg.name == name; });
}

bool ZYRAfrCommandHeaderArgs::Contains(std::string_view name) const {
    return std::ranges::find(_args, name, &Arg::name) != _args.end();
}

ZYRBaseUnknown* ZYRAfrCommandHeaderArgs::Get(std::string_view name) const {
    const auto found = std::ranges::find(_args, name, &Arg::name);
    return found == _args.end() ? nullptr : found->value.Get();
}

ZYRCommandHeader* ZYRCommandHeader::Create(ZYRCommandHeaderDescription description) {
    return AddToList(MakeRef<ZYRCommandHeader>(std::move(description)));
}

ZYRCommandHeader* ZYRCommandHeader::AddToList(Ref<ZYRCommandHeader> header) {
    if (header->GetName().empty() || header->_description.commandClass.empty()) return nullptr;
    if (ZYRCommandHeader* existing = GetHeaderFromList(header->GetName())) return existing;
    return Headers().emplace_back(std::move(header));
}

// The state and the running command are not copied, so a copy starts out released.
Ref<ZYRCommandHeader> ZYRCommandHeader::CopySettingsTo(Ref<ZYRCommandHeader> copy) const {
    copy->_args = _args;
    copy->_available = _available;
    return copy;
}

ZYRCommandHeader* ZYRCommandHeader::GetHeaderFromList(std::string_view name) {
    const auto found =
        std::ranges::find_if(Headers(), [name](const auto& header) { return header->GetName() == name; });
    return found == Headers().end() ? nullptr : found->Get();
}

const std::vector<Ref<ZYRCommandHeader>>& ZYRCommandHeader::GetHeaderList() {
    return Headers();
}

void ZYRCommandHeader::RemoveFromList(std::string_view name) {
    // This reference keeps the header alive until the erase is over, together with a name that the
    // caller may have taken from it.
    const Ref<ZYRCommandHeader> header = GetHeaderFromList(name);
    std::erase(Headers(), header);
}

void ZYRCommandHeader::ClearHeaderList() {
    // The list is already empty when the old headers are let go.
    std::exchange(Headers(), {});
}

Subscription ZYRCommandHeader::OnNotInstalled(std::function<void(ZYRCommandHeader&)> handler) {
    return NotInstalled().Connect(std::move(handler));
}

bool ZYRCommandHeader::IsInstalled() const {
    if (!ZYRDictionary::HasCreator(_description.commandClass)) return false;
    const ZYRCommandHeader* paired = GetHeaderFromList(_args.GetValue<std::string>("CmdHdrName").value_or(""));
    // A check header also needs its paired header installed. A pair that is itself a check header
    // counts as installed without a further look, so two check headers that name each other do not
    // recurse for ever. An absent pair does not count against it.
    return !IsCheckHeader() || !paired || paired->IsCheckHeader() || paired->IsInstalled();
}

void ZYRCommandHeader::SetAvailability(bool available) {
    if (std::exchange(_available, available) != available) DispatchCallbacks(this, STATE_CHANGED());
}

void ZYRCommandHeader::SetCmdState(CheckState state) {
    if (std::exchange(_state, state) != state) DispatchCallbacks(this, STATE_CHANGED());
}

ZYRCommand* ZYRCommandHeader::StartCommand() {
    if (!_available) return nullptr;
    // Idle calls wait while this scope is open, so the new command is neither activated nor
    // released before the header has finished with it.
    const DispatchScope scope;
    // The command's class may be in a module that loads now, or fails to.
    if (!IsInstalled() || !ZYRDictionary::FindCreator(_description.commandClass)) {
        NotInstalled().Emit(*this);
        return nullptr;
    }

    const CheckState flipped = _state == CheckState::Pressed ? CheckState::Released : CheckState::Pressed;
    // A copy, so that the check state does not stay on the header. A released check header passes
    // 3 to its command, a pressed one 0, which is the state it is about to take.
    ZYRAfrCommandHeaderArgs args = _args;
    if (IsCheckHeader()) args.Set("ZYRAfrCheckState", Box(static_cast<int>(flipped)));
    ZYRCommand* command = BuildCommand(_description.commandClass, args);
    // The state has not changed yet, so a failed start leaves the button as it was.
    if (!command) return nullptr;

    // A constructor may already have ended its command, and then there is nothing to follow or
    // activate.
    if (!command->IsDestructionRequested()) {
        Follow(*command);
        // A request made by the constructor, such as ActivateShared, is kept.
        if (!command->HasStatusChangePending()) command->RequestStatusChange();
    }
    if (IsCheckHeader()) {
        // Set before CheckedEvt is published, so its subscribers read the new state.
        SetCmdState(flipped);
        DispatchCallbacks(this, CheckedEvt());
    }
    return command;
}

void ZYRCommandHeader::Follow(ZYRCommand& command) {
    _running = &command;
    // Only the latest command is followed: a second start replaces this subscription, and the end
    // of the earlier command then no longer releases the button.
    _runningEnded = Subscribe(&command, ZYRCommand::DESTRUCTION_REQUESTED(), [this] {
        _running.Reset();
        if (!IsCheckHeader()) SetCmdState(CheckState::Released);
    });
    if (!IsCheckHeader()) SetCmdState(CheckState::Pressed);
}

void ZYRCommandHeader::StopCommand() {
    const DispatchScope scope;
    if (_running) _running->Cancel(nullptr, nullptr);
}

// The delegated constructor saves the old arguments before the loop changes them. Once it has
// finished, the destructor puts them back even if Set throws.
ScopedHeaderArgs::ScopedHeaderArgs(ZYRCommandHeader& header, std::initializer_list<ZYRAfrCommandHeaderArgs::Arg> args)
    : ScopedHeaderArgs(header) {
    for (const auto& [name, value] : args) header.GetArgs().Set(name, value);
}

const ZYRAfrCommandHeaderArgs& ZYRAfrGetArguments() {
    return *startingArgs;
}

ZYRCommand* ZYRAfrStartCommand(std::string_view headerName, std::initializer_list<ZYRAfrCommandHeaderArgs::Arg> args) {
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(headerName);
    if (!header) return nullptr;
    // StartCommand copies the arguments and builds the command before it returns, so they can
    // leave the header at the end of this scope.
    const ScopedHeaderArgs scoped(*header, args);
    return header->StartCommand();
}
