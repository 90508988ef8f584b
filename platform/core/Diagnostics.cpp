/*
 * Tells observers of failed assertions and missing resources first; what follows depends on the
 * switches, an attached debugger and what Emit returns. The observers share one signal that lives
 * as long as the process. The check functions print directly through PrintCheck, each with its own
 * label, and the tracer prints on its own, so neither reaches the observers.
 */
#include "core/Diagnostics.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <set>

#include "core/Dictionary.h"
#include "core/Environment.h"

namespace {

Signal<const std::string&>& Observers() {
    static auto& observers = *new Signal<const std::string&>;  // Destructors of static objects may still assert.
    return observers;
}

// Reads the status word by word: the word after "TracerPid:" is the tracing process, and 0 means
// none. "TracerPid: 4242" gives true; a file that cannot be opened gives false.
bool IsDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "TracerPid:") return status >> field && field != "0";
    }
    return false;
}

void PrintCheck(const char* check, const char* expression, const char* file, int line, const char* message) {
    std::fprintf(stderr, "%s:%d: %s: %s (%s)\n", file, line, check, expression, message);
}

}  // namespace

bool ReportFailedAssertion(const char* domain, HumanAssertionType type, const char* expression, const char* message,
                           const char* file, int line) {
    Observers().Emit(std::string(file) + ':' + std::to_string(line) + ": " + message + ": " + expression);
    if (!HumanDevelopmentStage()) return false;

    // Looking up the asserter may load its module, and a failed load reports through this function
    // again. The recursion ends because Load drops the promise before it opens the module.
    if (IsDebuggerPresent()) {
        std::raise(SIGTRAP);
    } else if (const auto asserter = ZYRInstantiateComponent<ZYRIHumanAsserter>(domain)) {
        asserter->ReportAssertion(type, expression, message, file, line);
    } else {
        CheckFailure__(expression, file, line, message);
    }
    return false;
}

void CheckFailure__(const char* expression, const char* file, int line, const char* message) {
    PrintCheck("failure", expression, file, line, message);
}

void Check_TRUE_Failed__(const char* expression, const char* file, int line, const char* message) {
    PrintCheck("false condition", expression, file, line, message);
}

void Check_Pointer_Failed__(const char* expression, const char* file, int line, const char* message) {
    PrintCheck("null pointer", expression, file, line, message);
}

void Check_Handler_Failed__(const char* expression, const char* file, int line, const char* message) {
    PrintCheck("null handler", expression, file, line, message);
}

void ReportMissingResource(std::string_view kind, std::string_view name) {
    const std::string report = "missing " + std::string(kind) + ": " + std::string(name);
    static std::set<std::string> printed;
    // The text is remembered only when Emit returns false, so a report that an observer took can
    // still be printed once later.
    if (!Observers().Emit(report) && printed.insert(report).second) std::fprintf(stderr, "%s\n", report.c_str());
}

Subscription ObserveDiagnostics(std::function<void(const std::string&)> observer) {
    return Observers().Connect(std::move(observer));
}

bool ZYRHumanTracer::IsEnabled() {
    // Read at the first call and kept; later changes to the environment have no effect.
    static const bool enabled = IsSwitchSet("ZYRHumanTracerEnabled");
    return enabled;
}

void ZYRHumanTracer::Print(const char* file, int line, const char* function, const char* format, ...) {
    std::fprintf(stderr, "%s:%d: %s: ", file, line, function);
    std::va_list values;
    va_start(values, format);
    std::vfprintf(stderr, format, values);
    va_end(values);
    std::fputc('\n', stderr);
}
