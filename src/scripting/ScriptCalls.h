// How script commands call their twins: the parameters of CmdMainLoop, the text that instantiates a module twin, and
// the call itself, whose errors are traced and reported and never stop the command.
#pragma once

#include <string>
#include <vector>

#include "script/Script.h"

inline const std::vector<std::string> kTwinParameters = {"cmd", "func", "param1", "param2"};

/// The body of CmdMainLoop for the module twin ZK/ZYRVivoExpHumanUIES/<className>: the module's class is made once per
/// script object, kept as its "JSTwin", and gets every call.
std::string ModuleLoader(const std::string& className);

/// Calls the CmdMainLoop of a script object with those arguments; undefined when it has none or the call failed.
ES::Value CallTwin(const ES::NativeObject& scriptObject, std::vector<ES::Value> arguments);
