// The headset's module: the product's library promises its classes, and the first query for one loads it.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "core/Dictionary.h"

namespace {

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

/// ctest runs each test in a process of its own, so what an earlier test loaded does not count here.
bool Mapped(std::string_view name) {
    std::ostringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str().find(name) != std::string::npos;
}

/// The names, less the builders of style declarations, which only an object of the module's classes asks for.
std::vector<std::string> WithoutBuilders(std::vector<std::string> names) {
    std::erase_if(names, [](const std::string& name) { return name.ends_with("SYPMetaClassBuilder"); });
    return names;
}

TEST(HeadsetModule, PromisesEveryClassThatItRegistersAndLoadsAtTheFirstOne) {
    ASSERT_FALSE(Mapped(kModule));
    for (const char* name : kHeadsetClasses) EXPECT_TRUE(ZYRDictionary::HasCreator(name)) << name;
    const std::vector<std::string> promised = ZYRDictionary::CreatorNames();
    EXPECT_FALSE(Mapped(kModule));
    EXPECT_FALSE(Mapped("libZYRImmersive.so"));

    ASSERT_NE(ZYRDictionary::FindCreator("ZYRHumanHMDNRCmdJS"), nullptr);
    EXPECT_TRUE(Mapped(kModule));
    for (const char* name : kHeadsetClasses) EXPECT_NE(ZYRDictionary::FindCreator(name), nullptr) << name;
    EXPECT_EQ(WithoutBuilders(ZYRDictionary::CreatorNames()), WithoutBuilders(promised))
        << "the module registers a class that the product's library does not promise";
}

TEST(HeadsetModule, LoadsWhenItsSkillSetsAreAskedFor) {
    const std::vector<std::string> skillSets =
        ZYRDictionary::ClassesImplementing(ZYRMetaClass::Declare("ZYRINRSkillSet"));
    EXPECT_TRUE(Mapped(kModule));
    EXPECT_THAT(skillSets, testing::IsSupersetOf({"ZYRHumanIncarnationSkillSet", "ZYRNRNavigationWheelSkillSet"}));
}

}  // namespace
