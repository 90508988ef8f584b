/*
 * Builds the loader text of a module twin and makes the one guarded call into a script object's
 * main loop.
 */
#include "scripting/ScriptCalls.h"

#include <cstdio>

#include "core/Diagnostics.h"
#include "script/HumanScript.h"

std::string ModuleLoader(const std::string& className) {
    constexpr const char* format =
        " require(['ZK/ZYRVivoExpHumanUIES/%s'], function(%s) { \t\t\t\tif (cmd.hasOwnProperty('JSTwin') == false) { "
        "\t\t\t\t\tcmd.JSTwin = new %s(cmd); \t\t\t\t} \t\t\t\treturn cmd.JSTwin.CmdMainLoop(cmd, func, param1, "
        "param2); \t\t});";
    const char* name = className.c_str();
    // The length of the format already counts its three "%s", six characters that the names
    // replace, so the buffer is long enough: for "Ab" it adds 6 and the end mark to a length that
    // still includes the markers.
    std::vector<char> text(std::char_traits<char>::length(format) + 3 * className.size() + 1);
    std::snprintf(text.data(), text.size(), format, name, name, name);
    return text.data();
}

ES::Value CallTwin(const ES::NativeObject& scriptObject, std::vector<ES::Value> arguments) {
    HAN_REQUIRE(scriptObject.IsValued(), {});
    const ES::Function loop = ES::Function::Cast(scriptObject.Get("CmdMainLoop"));
    HAN_REQUIRE(loop.IsValued(), {});
    ES::Exception exception;
    ES::Value result = loop.Call(arguments, &exception);
    std::string text;
    if (ZYRHumanRTServicesJS::ESExceptionToString(exception, text)) HAN_TRACE("%s", text.c_str());
    return result;
}
