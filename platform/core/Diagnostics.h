// Development assertions, check reports and traces. None of them changes what the program does.
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Signal.h"

enum class HumanAssertionType { Message = 0, Truth = 1, Pointer = 2, Handler = 3 };

/// Reports the assertions of a domain. It is the component registered under the domain's name.
class ZYRIHumanAsserter : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanAsserter, ZYRBaseUnknown);

    virtual void ReportAssertion(HumanAssertionType type, const char* expression, const char* message, const char* file,
                                 int line) = 0;
};

/// While the switch HumanDevelopmentStage is set, breaks into an attached debugger or else hands the failure to the
/// domain's asserter. Always false, so that it can end a condition.
bool ReportFailedAssertion(const char* domain, HumanAssertionType type, const char* expression, const char* message,
                           const char* file, int line);

/// The check reports: one line each on the standard error stream.
void CheckFailure__(const char* expression, const char* file, int line, const char* message);
void Check_TRUE_Failed__(const char* expression, const char* file, int line, const char* message);
void Check_Pointer_Failed__(const char* expression, const char* file, int line, const char* message);
void Check_Handler_Failed__(const char* expression, const char* file, int line, const char* message);

/// Something that the code asks for is missing from resources/, or is wrong there: `("icon", "I_Mirror")`.
void ReportMissingResource(std::string_view kind, std::string_view name);

/// Tells of every failed assertion and missing resource, whatever the switches; tests fail on them.
Subscription ObserveDiagnostics(std::function<void(const std::string& report)> observer);

class ZYRHumanTracer {
public:
    /// Whether the switch ZYRHumanTracerEnabled was set at start.
    static bool IsEnabled();
    [[gnu::format(printf, 4, 5)]] static void Print(const char* file, int line, const char* function,
                                                    const char* format, ...);
};

#define HAN_REPORT(type, expression, message) \
    ReportFailedAssertion("HumanAsserterUI", HumanAssertionType::type, expression, message, __FILE__, __LINE__)

/// Reports a false condition and goes on. Its value is the condition's: `if (HAN_ASSERT(editor)) ...`
#define HAN_ASSERT(condition) ((condition) ? true : HAN_REPORT(Truth, #condition, "Assertion Failed"))
#define HAN_ASSERT_MESSAGE(condition, message) ((condition) ? true : HAN_REPORT(Truth, #condition, message))
/// Reports a message that no condition explains.
#define HAN_FAIL(message) HAN_REPORT(Message, "", message)

/// Reports a false condition and returns: `HAN_REQUIRE(editor, E_FAIL);`, or `HAN_REQUIRE(editor);` with no result.
#define HAN_REQUIRE(condition, ...)                            \
    do {                                                       \
        if (!(condition)) {                                    \
            HAN_REPORT(Truth, #condition, "Assertion Failed"); \
            return __VA_ARGS__;                                \
        }                                                      \
    } while (false)

/// Writes a line in the manner of printf while tracing is on.
#define HAN_TRACE(...) \
    (ZYRHumanTracer::IsEnabled() ? ZYRHumanTracer::Print(__FILE__, __LINE__, __func__, __VA_ARGS__) : void())
