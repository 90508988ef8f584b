// Modules that the dictionary loads on first use.
#include <gmock/gmock.h>

#include "core/Dictionary.h"
#include "support/TestEnvironment.h"

namespace {

using testing::Contains;
using testing::Not;

constexpr const char* kModule = "libcore_test_module.so";

/// An address in the core library: the modules are looked for in its folder.
const void* InTheCoreLibrary() {
    return reinterpret_cast<const void*>(&ZYRDictionary::FindCreator);
}

TEST(Module, IsKnownWithoutLoadingAndLoadsAtTheFirstQueryForWhatItPromises) {
    ZYRDictionary::AddModule(kModule, InTheCoreLibrary(), {"PromisedThing"}, {"IPromised"});
    EXPECT_TRUE(ZYRDictionary::HasCreator("PromisedThing"));
    EXPECT_THAT(ZYRDictionary::CreatorNames(), Contains("PromisedThing"));
    EXPECT_FALSE(ZYRDictionary::HasCreator("UnpromisedThing"));
    EXPECT_EQ(ZYRDictionary::FindCreator("UnpromisedThing"), nullptr);
    EXPECT_THAT(ZYRDictionary::ClassesImplementing(ZYRMetaClass::Declare("IUnrelated")),
                Not(Contains("PromisedThing")));
    EXPECT_FALSE(IsMapped(kModule));

    EXPECT_THAT(ZYRDictionary::ClassesImplementing(ZYRMetaClass::Declare("IPromised")), Contains("PromisedThing"));
    EXPECT_TRUE(IsMapped(kModule));
    const Ref<ZYRBaseUnknown> thing = ZYRDictionary::Instantiate("PromisedThing");
    ASSERT_NE(thing, nullptr);
    EXPECT_STREQ(thing->IsA(), "PromisedThing");
}

TEST(Module, ACreatorQueryLoadsItToo) {
    ZYRDictionary::AddModule(kModule, InTheCoreLibrary(), {"PromisedThing"}, {});
    ASSERT_NE(ZYRDictionary::FindCreator("PromisedThing"), nullptr);
    EXPECT_TRUE(IsMapped(kModule));
}

/// A module that cannot be loaded, or lacks what it promised, is told once; what it promised is then unknown.
TEST(Module, ThatFailsIsReportedOnceAndPromisesNothingMore) {
    const struct {
        const char* module;
        const char* promised;
        const char* report;
    } rows[] = {
        {"libcore_test_absent.so", "AbsentThing", "libcore_test_absent.so cannot be loaded"},
        {kModule, "NeverRegisteredThing", "does not register NeverRegisteredThing"},
        {"../lib/libcore_test_module.so", "ThingFromElsewhere", "is no file name"},
    };
    for (const auto& [module, promised, report] : rows) {
        SCOPED_TRACE(promised);
        ZYRDictionary::AddModule(module, InTheCoreLibrary(), {promised}, {});
        {
            const ExpectedDiagnostics expected;
            EXPECT_EQ(ZYRDictionary::Instantiate(promised), nullptr);
            EXPECT_TRUE(expected.Mention(report)) << testing::PrintToString(expected.reports);
        }
        const ExpectedDiagnostics none;
        EXPECT_EQ(ZYRDictionary::FindCreator(promised), nullptr);
        EXPECT_FALSE(ZYRDictionary::HasCreator(promised));
        EXPECT_THAT(ZYRDictionary::CreatorNames(), Not(Contains(promised)));
        EXPECT_TRUE(none.reports.empty());
    }
}

ZYRBaseUnknown* CreateNothing() {
    return nullptr;
}

/// A program that links a module loads it at start, and its rows arrive before or after the promise, by the order in
/// which the libraries start: they still count only once the module is loaded through its promise.
TEST(Module, RowsGivenBeforeItsLoadWaitForIt) {
    const ZYRMetaClass& early = ZYRMetaClass::Declare("EarlyThing");
    ZYRDictionary::AddCreator("EarlyThing", &CreateNothing);
    ZYRDictionary::AddImplementation(early, ZYRMetaClass::Declare("IPromised"));
    ZYRDictionary::AddModule(kModule, InTheCoreLibrary(), {"EarlyThing", "LateThing"}, {"IPromised"});
    ZYRDictionary::AddCreator("LateThing", &CreateNothing);
    EXPECT_TRUE(ZYRDictionary::HasCreator("LateThing"));
    EXPECT_THAT(ZYRDictionary::CreatorNames(), testing::IsSupersetOf({"EarlyThing", "LateThing"}));
    EXPECT_FALSE(IsMapped(kModule));

    EXPECT_THAT(ZYRDictionary::ClassesImplementing(ZYRMetaClass::Declare("IPromised")),
                testing::ElementsAre("PromisedThing", "EarlyThing"));
    EXPECT_TRUE(IsMapped(kModule));
    EXPECT_EQ(ZYRDictionary::FindCreator("EarlyThing"), &CreateNothing);
    EXPECT_EQ(ZYRDictionary::FindCreator("LateThing"), &CreateNothing);
}

/// Rows that came before the module's load are dropped with its promise when it then fails to load: a program does
/// not get from a module linked elsewhere what the library's own folder lacks.
TEST(Module, RowsGivenBeforeALoadThatFailsAreDropped) {
    const ZYRMetaClass& early = ZYRMetaClass::Declare("EarlyAbsentThing");
    ZYRDictionary::AddCreator("EarlyAbsentThing", &CreateNothing);
    ZYRDictionary::AddImplementation(early, ZYRMetaClass::Declare("IAbsent"));
    ZYRDictionary::AddModule("libcore_test_absent.so", InTheCoreLibrary(), {"EarlyAbsentThing", "LateAbsentThing"},
                             {"IAbsent"});
    ZYRDictionary::AddCreator("LateAbsentThing", &CreateNothing);

    const ExpectedDiagnostics expected;
    EXPECT_THAT(ZYRDictionary::ClassesImplementing(ZYRMetaClass::Declare("IAbsent")), testing::IsEmpty());
    EXPECT_TRUE(expected.Mention("libcore_test_absent.so cannot be loaded"));
    for (const char* name : {"EarlyAbsentThing", "LateAbsentThing"}) {
        EXPECT_FALSE(ZYRDictionary::HasCreator(name)) << name;
        EXPECT_EQ(ZYRDictionary::FindCreator(name), nullptr) << name;
    }
}

}  // namespace
