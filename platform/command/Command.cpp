/*
 * Keeps the tree of commands and a stack of those that compete for the focus. Requests for a
 * change of status wait in the idle queue; when they run, they move commands on the stack and then
 * activate them. Ending a command takes it off the stack at once, ends its children, and leaves
 * the release to a later idle call.
 */
#include "command/Command.h"

#include <algorithm>

#include "command/Application.h"
#include "core/Dictionary.h"

namespace {

/// The last one has the focus; the others were deactivated for it.
std::vector<ZYRCommand*>& FocusStack() {
    static auto& stack = *new std::vector<ZYRCommand*>;  // Static commands leave it at exit.
    return stack;
}

}  // namespace

ZYRCommand::ZYRCommand(ZYRCommand* father, const ZYRString& name, ZYRCommandMode mode) : _name(name), _mode(mode) {
    SetFather(father);
}

ZYRCommand::~ZYRCommand() {
    // Set first, so that a request for a status change or for destruction that reaches this
    // command while its children end does nothing.
    _destructionRequested = true;
    ReleaseFocus();
    SetFather(nullptr);
    EndChildren();
    // Ended children are released only when idle, and so may outlive their father; they must not
    // keep a pointer to it.
    for (ZYRCommand* child : _children) child->_father = nullptr;
}

void ZYRCommand::SetFather(ZYRCommand* father) {
    if (_father) std::erase(_father->_children, this);
    _father = father;
    if (_father) _father->_children.push_back(this);
}

ZYRStatusChange ZYRCommand::Activate(ZYRCommand*, ZYRNotification*) {
    return _destructionRequested ? ZYRStatusChange::NothingToDo : ZYRStatusChange::Done;
}

ZYRStatusChange ZYRCommand::Desactivate(ZYRCommand*, ZYRNotification*) {
    return ZYRStatusChange::Done;
}

ZYRStatusChange ZYRCommand::Cancel(ZYRCommand*, ZYRNotification*) {
    if (!_destructionRequested) RequestDelayedDestruction();
    return ZYRStatusChange::Done;
}

void ZYRCommand::RequestStatusChange(ZYRCommandMessage message) {
    if (_destructionRequested) return;
    // The new subscription takes the place of the last one, so Activate followed by ReleaseFocus
    // runs only the release.
    _statusChange = ZYRApplication::OnIdle([this, message] { ChangeStatus(message); });
}

void ZYRCommand::ChangeStatus(ZYRCommandMessage message) {
    if (message == ZYRCommandMessage::ReleaseFocus) return ReleaseFocus();
    // A command that gets the focus back does so as shared, even when its own mode is exclusive.
    // Commands with a father never enter the stack here and are just activated.
    const ZYRCommandMode mode = message == ZYRCommandMessage::ActivateShared ? ZYRCommandMode::Shared : _mode;
    if (!_father && mode != ZYRCommandMode::Parallel) TakeFocus(mode);
    // Taking the focus calls Cancel or Desactivate on other commands, and these may have ended
    // this one.
    if (!_destructionRequested) Activate(nullptr, nullptr);
}

void ZYRCommand::TakeFocus(ZYRCommandMode mode) {
    auto& stack = FocusStack();
    ZYRCommand* const previous = GetFocusedCommand();
    if (previous == this) return;
    std::erase(stack, this);

    if (mode == ZYRCommandMode::Exclusive) {
        // The stack is replaced before anything is cancelled. With A and B on it, an exclusive C
        // leaves only C, then B and A are cancelled in that order. Neither has the focus by then,
        // so neither hands it on.
        const std::vector<ZYRCommand*> others = std::exchange(stack, {this});
        std::for_each(others.rbegin(), others.rend(), [this](ZYRCommand* other) { other->Cancel(this, nullptr); });
    } else {
        stack.push_back(this);
        if (previous) previous->Desactivate(this, nullptr);
    }
}

void ZYRCommand::ReleaseFocus() {
    // Only the top command hands on the focus. With A below B, the end of B asks A to activate,
    // while the end of A disturbs nobody.
    const bool hadFocus = GetFocusedCommand() == this;
    std::erase(FocusStack(), this);
    if (ZYRCommand* next = GetFocusedCommand(); next && hadFocus) {
        next->RequestStatusChange(ZYRCommandMessage::ActivateShared);
    }
}

void ZYRCommand::SendNotification(ZYRCommand* from, ZYRNotification& notification) {
    DispatchCallbacks(this, notification.IsA(), &notification, from ? static_cast<ZYRBaseUnknown*>(from) : this);
}

void ZYRCommand::RequestDelayedDestruction() {
    if (std::exchange(_destructionRequested, true)) return;
    // Drops a pending activation, which would otherwise reach a command that has ended.
    _statusChange.Reset();
    ReleaseFocus();
    DispatchCallbacks(this, DESTRUCTION_REQUESTED());
    EndChildren();
    // Queued after the children have queued theirs, and the queue keeps its order, so children are
    // released first. Detached, because no one keeps the subscription that would hold the call.
    ZYRApplication::OnIdle([this] { Release(); }).Detach();
}

void ZYRCommand::EndChildren() {
    // An ending child may end or give away its siblings, but nothing is deleted before the application is idle.
    for (ZYRCommand* child : std::vector(_children.rbegin(), _children.rend())) {
        if (child->_father == this && !child->_destructionRequested) child->RequestDelayedDestruction();
    }
}

ZYRCommand* ZYRCommand::GetFocusedCommand() {
    return FocusStack().empty() ? nullptr : FocusStack().back();
}

ZYRCommand* ZYRCreateCommand(std::string_view className) {
    const ZYRDictionary::Creator create = ZYRDictionary::FindCreator(className);
    ZYRBaseUnknown* created = create ? create() : nullptr;
    auto* command = Cast<ZYRCommand>(created);
    // The caller gets null for a class that is not a command, so the object must be released here.
    if (created && !command) created->Release();
    return command;
}
