// A journey fails on whatever the program reports while it runs: a development assertion, a script error and a
// resource that is not shipped, each once.
#include <gtest/gtest-spi.h>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "script/Script.h"
#include "support/Journey.h"

namespace {

void FailAnAssertion() {
    static_cast<void>(HAN_ASSERT(1 + 1 == 3));
}

void ThrowInAScript() {
    ES::World* world = ES::WorldService::Get().NewWorld("Diagnostics");
    world->Evaluate("null.property");
    ES::WorldService::Get().Release(world);
}

void AskForATextThatIsNotShipped() {
    ZYRMsgCatalog::BuildMessage("ZYRHumanVisionPanel", "NoSuchKey", {});
}

using Diagnostics = Journey;

TEST_F(Diagnostics, AJourneyFailsOnAnAssertionAScriptErrorAndAMissingResource) {
    EXPECT_NONFATAL_FAILURE(FailAnAssertion(), "1 + 1 == 3");
    EXPECT_NONFATAL_FAILURE(ThrowInAScript(), "TypeError");
    EXPECT_NONFATAL_FAILURE(AskForATextThatIsNotShipped(), "missing message: ZYRHumanVisionPanel/NoSuchKey");
}

}  // namespace
