// Guards that undo something at the end of a scope, whichever way the scope is left.
#pragma once

#include <utility>

/// Gives a variable another value until the end of the scope. Scopes may nest.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, T value) : _variable(variable), _previous(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { _variable = std::move(_previous); }

private:
    T& _variable;
    T _previous;
};

/// Raises a flag until the end of the scope.
class [[nodiscard]] ScopedFlag : ScopedValue<bool> {
public:
    explicit ScopedFlag(bool& flag) : ScopedValue(flag, true) {}
};

/// Runs an action at the end of the scope, unless dismissed.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (_armed) _action();
    }

    void Dismiss() { _armed = false; }

private:
    Action _action;
    bool _armed = true;
};
