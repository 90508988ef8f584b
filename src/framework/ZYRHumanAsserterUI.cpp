// Receives the library's development assertions and passes them on to the platform's check reports.
#include "core/Diagnostics.h"
#include "core/Dictionary.h"

// Translates each assertion type into the matching check report. Both registrations are for the
// same class, once as the implementation of the interface and once under a plain name.
class ZYRHumanAsserterUI : public ZYRIHumanAsserter {
    ZYR_COMPONENT(ZYRHumanAsserterUI, ZYRIHumanAsserter);

    void ReportAssertion(HumanAssertionType type, const char* expression, const char* message, const char* file,
                         int line) override {
        // The check functions take the message last, after file and line, so the arguments change
        // order here.
        switch (type) {
            case HumanAssertionType::Message:
                return CheckFailure__(expression, file, line, message);
            case HumanAssertionType::Pointer:
                return Check_Pointer_Failed__(expression, file, line, message);
            case HumanAssertionType::Handler:
                return Check_Handler_Failed__(expression, file, line, message);
            // A type without a case of its own is still reported, as a failed truth check.
            default:
                return Check_TRUE_Failed__(expression, file, line, message);
        }
    }
};

ZYR_REGISTER_IMPLEMENTATION(ZYRHumanAsserterUI, ZYRIHumanAsserter);
ZYR_REGISTER_AS("HumanAsserterUI", ZYRHumanAsserterUI);
