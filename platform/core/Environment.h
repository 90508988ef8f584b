// Environment variables, and the switches that they turn on.
#pragma once

#include <cstdlib>

/// The value of a variable; null when it is not set.
inline const char* ZYRGetEnv(const char* name) {
    return std::getenv(name);
}

/// A switch is on when the variable of its name exists, whatever its value. One that is read once, at load, is kept in
/// a constant at namespace scope.
inline bool IsSwitchSet(const char* name) {
    return ZYRGetEnv(name) != nullptr;
}

/// Development assertions are reported, and developers' tools are offered.
inline bool HumanDevelopmentStage() {
    return IsSwitchSet("HumanDevelopmentStage");
}
