// Environment variables, and the switches that they turn on.
#pragma once

#include <cstdlib>
#include <string>

/// The value of a variable; null when it is not set.
inline const char* ZYRGetEnv(const char* name) {
    return std::getenv(name);
}

/// Sets a variable from "NAME=value"; "NAME=" sets it empty. 0 on success, -1 for a definition without a name.
inline int ZYRPutEnv(const std::string& definition) {
    const std::size_t equals = definition.find('=');
    if (equals == 0 || equals == std::string::npos) return -1;
    return setenv(definition.substr(0, equals).c_str(), definition.c_str() + equals + 1, 1) == 0 ? 0 : -1;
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

/// Builds for the system's own developers: their test commands are offered. Read once, at load.
inline bool InternalZK() {
    static const bool set = IsSwitchSet("InternalZK");
    return set;
}
