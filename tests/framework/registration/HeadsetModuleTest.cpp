// The headset's module: the product's library promises its classes, and the first query for one loads it.
#include <gmock/gmock.h>

#include "core/Dictionary.h"
#include "support/TestEnvironment.h"

namespace {

// Both tests pass this file name to IsMapped, which is how they tell a promised class from a
// loaded one.
constexpr const char* kModule = "libZYRVivoExpHumanUIImmersive.so";

const char* const kHeadsetClasses[] = {
    "ZYRHumanAvatarCmd",
    "ZYRHumanCalibrationCmd",
    "ZYRHumanHMDNRCmdJS",
    "ZYRHumanIncarnationNRCmd",
    "ZYRHumanIncarnationSkillSet",
    "ZYRHumanNRControllerDelegate",
    "ZYRNRNavigationWheelSkillSet",
    "ZYRNRUIControllerDelegate",
    "ZYRHeadsetWindowOpener",
};

/// The names, less the builders of style declarations, which only an object of the module's classes asks for.
std::vector<std::string> WithoutBuilders(std::vector<std::string> names) {
    // Builders are recognised by their suffix alone, so a class whose name merely contains it
    // elsewhere stays in the list.
    std::erase_if(names, [](const std::string& name) { return name.ends_with("SYPMetaClassBuilder"); });
    return names;
}

TEST(HeadsetModule, PromisesEveryClassThatItRegistersAndLoadsAtTheFirstOne) {
    // This holds only while nothing in the process has asked for one of the module's classes, so a
    // test that loads the module must not run before this one.
    ASSERT_FALSE(IsMapped(kModule));
    for (const char* name : kHeadsetClasses) EXPECT_TRUE(ZYRDictionary::HasCreator(name)) << name;
    // The names are taken before the module is loaded, so that the comparison at the end shows
    // what loading added. Listing them must not load the module either, which the next check
    // confirms.
    const std::vector<std::string> promised = ZYRDictionary::CreatorNames();
    EXPECT_FALSE(IsMapped(kModule));
    EXPECT_FALSE(IsMapped("libZYRHeadset.so"));

    ASSERT_NE(ZYRDictionary::FindCreator("ZYRHumanHMDNRCmdJS"), nullptr);
    EXPECT_TRUE(IsMapped(kModule));
    for (const char* name : kHeadsetClasses) EXPECT_NE(ZYRDictionary::FindCreator(name), nullptr) << name;
    EXPECT_EQ(WithoutBuilders(ZYRDictionary::CreatorNames()), WithoutBuilders(promised))
        << "the module registers a class that the product's library does not promise";
}

TEST(HeadsetModule, LoadsWhenItsSkillSetsAreAskedFor) {
    // Here the module is reached through an interface, without naming one of its classes.
    const std::vector<std::string> skillSets =
        ZYRDictionary::ClassesImplementing(ZYRMetaClass::Declare("ZYRINRSkillSet"));
    EXPECT_TRUE(IsMapped(kModule));
    EXPECT_THAT(skillSets, testing::IsSupersetOf({"ZYRHumanIncarnationSkillSet", "ZYRNRNavigationWheelSkillSet"}));
}

}  // namespace
