/*
 * Checks how the panels' resource services find, order and label what a user can pick: postures,
 * animations, and the files and icons kept with a human. The Presets tests write small files into
 * a temporary folder that both path variables point to, then load and compare the lists. The other
 * tests go without that fixture and use the resources shipped with the program, or a human built
 * from the default template.
 */
#include <gmock/gmock.h>

#include "core/Files.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/BodyMeasures.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/TestEnvironment.h"

using testing::ElementsAre;
using Services = ZYRHumanUIRscServices;

namespace {

/// A folder of its own at the head of both search paths.
class Presets : public testing::Test {
protected:
    // The paths must be set before a test loads its presets, so this happens in the constructor.
    Presets() {
        for (const char* variable : kPaths) setenv(variable, _folder.Path().c_str(), 1);
    }
    // The last two switches are set by a single test but removed here for all, so that they go
    // away even when that test fails. The tests outside this fixture need the path variables gone
    // as well.
    ~Presets() override {
        for (const char* variable : {kPaths[0], kPaths[1], "ZYRNewestHuman", "HumanDevelopmentStage"})
            unsetenv(variable);
    }

    std::string Write(const std::string& name, std::string_view content = "") const {
        const std::string path = JoinPath(_folder.Path(), name);
        // The names contain subfolders, so the directory has to be made before the file. The
        // content may stay empty, because the listings depend on file names.
        EXPECT_TRUE(ZYRCreateDirectory(ZYRFilePath(path).directory) && WriteEntireFile(path, content));
        return path;
    }

    // Gives a posture as group/name, with "!" behind those of the newest set.
    static std::vector<std::string> Listed(const PosturePresets& presets) {
        std::vector<std::string> lines;
        for (const PosturePreset& posture : presets.postures)
            lines.push_back(presets.groups[posture.group].name + "/" + posture.name + (posture.newest ? "!" : ""));
        return lines;
    }

private:
    static constexpr const char* kPaths[] = {"ZYRGraphicPath", "ZYRInstallPath"};
    TemporaryFolder _folder;
};

TEST(ShippedPresets, EverySkeletonHasThemWholeWithinTheLimitsWithLabelsAndIcons) {
    const std::pair<const char*, bool> skeletons[] = {
        {"055", false}, {"002", true}, {"GenHuman", false}, {"GenHuman", true}, {"Custom", false}};
    for (const auto& [id, female] : skeletons) {
        ZYRRTHumanSkeleton skeleton(id, female, ComputeRestPositions(SurveyMeasures(female).value()));
        const PosturePresets presets = Services::LoadPosturePresets(id, female);
        ASSERT_GE(presets.postures.size(), 20u) << id;
        EXPECT_EQ(presets.postures[0].label, "At ease");
        for (const char* grasp : {"Grasp_Cylinder_Small", "Grasp_Cylinder_Huge"})
            EXPECT_NE(Services::GetPresetPostureFilename(presets, PostureType::Hand, grasp), "");

        for (const PosturePreset& preset : presets.postures) {
            SCOPED_TRACE(preset.file);
            EXPECT_NE(ZYRGetImagePathName(preset.icon), "");
            PostureMap posture;
            // Folder and file are simply joined, so the folder must come with its closing
            // separator.
            ASSERT_EQ(ZYRRTHumanPostureServices::GetPostureFromQDPFile(presets.folder + preset.file, posture), S_OK);
            // The angles must be on the joints before the loop below, which asks the joints
            // themselves about their limits.
            skeleton.SetJointsLEulerAngles(posture);
            // A body posture has to cover all joints but the end sites, a hand posture the bones
            // of both hands.
            const JointList joints =
                presets.groups[preset.group].type == PostureType::Body
                    ? skeleton.listJointsNoEndsite
                    : HanRTModelPrivateServices::GetHandBones(skeleton, ZYRRTHumanPostureServices::ESymValue::Both);
            // With the same size and each joint found by name below, the file holds exactly these
            // joints and no strangers.
            EXPECT_EQ(posture.size(), joints.size());
            for (ZYRRTHumanSkeletonJoint* joint : joints)
                EXPECT_TRUE(posture.contains(joint->GetName()) && joint->GetJointLimits()->ClampWithLimits())
                    << joint->GetName();
        }
    }
}

TEST_F(Presets, OrderFilesComeFirstAndTheRestIsSorted) {
    // A name is split at its first two underscores: B_Sit_On_Chair is the body posture On_Chair in
    // the group Sit. The last three don't fit this pattern or have an unknown letter, and must not
    // be listed.
    for (const char* name : {"B_Sit_On_Chair", "B_Stand_Relaxed", "B_Lie_Flat", "B_Crawl_Slow", "H_Grip_Cylinder_Small",
                             "X_Odd_Letter", "B_OneSeparator", "None"})
        Write("poses/GenHuman_F/" + std::string(name) + ".qdp");
    // The common file is applied before the skeleton's own, so Relaxed and Flat lead and
    // Cylinder_Small follows. Just the first word of a line counts. Slow and On_Chair are in
    // neither file and come last, sorted.
    Write("poses/_order.txt", ":H Grip\r\n \tRelaxed and more words\r:X Sit\n:B\nFlat\n");
    Write("poses/GenHuman_F/_order.txt", "Cylinder_Small\nRelaxed\nUnknown\n\n:H Sit\n:B  Stand");

    const ExpectedDiagnostics reports;
    const PosturePresets presets = Services::LoadPosturePresets("GenHuman", true);
    EXPECT_THAT(Listed(presets),
                ElementsAre("Stand/Relaxed", "Lie/Flat", "Grip/Cylinder_Small", "Crawl/Slow", "Sit/On_Chair"));
    std::vector<std::string> groups;
    for (const PosturePresetGroup& group : presets.groups) groups.push_back(group.label);
    // Grip and Stand are placed by the headers ":H Grip" and ":B  Stand", the rest by the
    // alphabet. ":H Sit" has no effect, since Sit is a group of body postures.
    EXPECT_THAT(groups, ElementsAre("Grips", "Stand", "Crawl", "Lie", "Sit"));
    // No label is known for this posture, so its name serves instead.
    EXPECT_EQ(presets.postures[4].label, "On_Chair");
    EXPECT_EQ(presets.postures[2].icon, "poses/I_002_H_Cylinder_Small");
    EXPECT_TRUE(reports.Mention("ptype") && reports.Mention("groupType"));

    EXPECT_TRUE(ZYRFileAccess(Services::GetPresetPostureFilename(presets, PostureType::Hand, "Cylinder_Small")));
    // The type must match as well: this name exists, but as a hand posture.
    EXPECT_EQ(Services::GetPresetPostureFilename(presets, PostureType::Body, "Cylinder_Small"), "");

    const PosturePresets other = Services::LoadPosturePresets("GenHuman2", true);
    // A skeleton without a folder gives a valid, empty set, whereas a null name gives an invalid
    // one.
    EXPECT_TRUE(other.valid && other.folder.empty() && other.postures.empty());
    EXPECT_FALSE(Services::LoadPosturePresets(nullptr, true).valid);
}

TEST_F(Presets, TheNewestSetShowsOnlyUnderItsSwitch) {
    Write("poses/S/B_Standing_Relaxed.qdp");
    // The # marks the newest set and is cut from the name. Both files are then called Relaxed,
    // which is why the duplicate is reported once the switches let them both in.
    Write("poses/S/B_Standing_Relaxed#.qdp");
    EXPECT_THAT(Listed(Services::LoadPosturePresets("S", false)), ElementsAre("Standing/Relaxed"));

    setenv("ZYRNewestHuman", "1", 1);
    setenv("HumanDevelopmentStage", "1", 1);
    const ExpectedDiagnostics reports;
    EXPECT_THAT(Listed(Services::LoadPosturePresets("S", false)), ElementsAre("Standing/Relaxed!", "Standing/Relaxed"));
    EXPECT_TRUE(reports.Mention("Duplicated posture name"));
}

TEST_F(Presets, AnimationsAreFoundInSubfoldersAndSortedByFileName) {
    const std::string wave = Write("data/moves/GenHuman_M/Wave.bvh");
    const std::string run = Write("data/moves/GenHuman_M/sport/track/Run.bvh");
    Write("data/moves/GenHuman_M/Jump#.bvh");
    Write("data/moves/GenHuman_M/Notes.txt");

    // The folder may be given with backslashes and a leading one, and the extension without its
    // dot. Jump# stays out because the newest set isn't switched on, and Notes.txt because of its
    // extension.
    const AnimationPresets presets = Services::LoadAnimationPresets("\\data\\moves", "GenHuman", false, "bvh", "None");
    ASSERT_EQ(presets.animations.size(), 2u);
    // Run comes before Wave although it lies deeper, because the file name decides the order and
    // not the path.
    EXPECT_EQ(presets.animations[0].subfolder, "sport/track");
    EXPECT_EQ(presets.animations[0].icon, "icons/animations/I_Run.png");
    EXPECT_EQ(Services::GetPresetAnimationFilename(presets, "Run"), run);
    EXPECT_EQ(Services::GetPresetAnimationFilename(presets, "Wave"), wave);
    EXPECT_EQ(Services::GetPresetAnimationFilename(presets, "Jump"), "");
}

TEST(KeptFiles, AreListedByKeyAndLabelledFromTheirFirstSlash) {
    const auto human = MakeRef<HumanDataRef>("Human");
    human->Build(LoadRecipe(DefaultHumanTemplate(false)).recipe.value());
    JDocument& document = *human->GetHumanData()->starter->GetDoc();
    // The keys start with the document's name, followed by the folder that the caller asks for.
    document.getZYRKVStore() = {{document.getName() + "/Hairs/a.png", "A"}, {document.getName() + "/Mouth/b.png", "B"}};

    // The old entries must be gone afterwards, which shows that the lists are replaced and not
    // added to.
    std::vector<std::string> names{"stale"}, contents{"stale"};
    ASSERT_EQ(Services::RetrieveFilesFromKDB(human->GetRTHuman(), "Hairs", names, contents), S_OK);
    EXPECT_THAT(contents, ElementsAre("A"));
    // With true, the extension goes as well as what stands before the first slash. With false, the
    // extension stays.
    EXPECT_EQ(Services::getFilenameFromPath(names.at(0), true), "/Hairs/a");
    EXPECT_EQ(Services::getFilenameFromPath("c.png", false), "c.png");
}

TEST(KeptFiles, TheIconsOfASkinSlotArePaintedFromTheFigureInTheSlotsOrder) {
    const auto human = MakeRef<HumanDataRef>("Human");
    human->Build(LoadRecipe(DefaultHumanTemplate(false)).recipe.value());
    // Each icon shows its own texture: its pixels differ from those of the slot's first one, if only in a few moles.
    const auto differing = [](const ZYRPixelImage& a, const ZYRPixelImage& b) {
        int count = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x) {
                const ZYRColorRGBA p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                // Counts a pixel when its three channel differences add up to more than 24: 10 +
                // 10 + 10 counts, 8 + 8 + 8 does not. This keeps faint noise from passing for
                // another texture. Both icons are walked by the size of the first.
                count += std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) > 24;
            }
        return count;
    };
    for (const SkinSlot slot : {SkinSlot::Speckles, SkinSlot::Mouth, SkinSlot::Eyebrows, SkinSlot::Hairs}) {
        const std::string folder = "_n_textures/_n_ui/" + std::string(kSkinSlotNames[int(slot)]);
        std::vector<std::string> names, contents;
        ASSERT_EQ(Services::RetrieveFilesFromKDB(human->GetRTHuman(), folder, names, contents), S_OK);
        const std::vector<std::string> textures = SkinSlotTextures(slot);
        // The loop below indexes both lists by texture, so a wrong count has to end the test here.
        ASSERT_EQ(names.size(), textures.size()) << folder;
        ASSERT_EQ(contents.size(), textures.size()) << folder;
        const Ref<ZYRPixelImage> first = ZYRPixelImage::CreateFromContent(contents.front());
        ASSERT_TRUE(first);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            EXPECT_EQ(Services::getFilenameFromPath(names[i], true), textures[i]);
            const Ref<ZYRPixelImage> icon = ZYRPixelImage::CreateFromContent(contents[i]);
            ASSERT_TRUE(icon) << names[i];
            // The first icon is the yardstick and would not differ from itself.
            if (i > 0) {
                EXPECT_GT(differing(*icon, *first), 8) << folder << "/" << names[i];
            }
        }
    }
    std::vector<std::string> names, contents;
    // An unknown slot is no error: the call succeeds with an empty list.
    ASSERT_EQ(Services::RetrieveFilesFromKDB(human->GetRTHuman(), "_n_textures/_n_ui/Nose", names, contents), S_OK);
    EXPECT_TRUE(names.empty()) << "no such slot";
}

}  // namespace
