#include "command/Undo.h"
#include "human/runtime/PostureServices.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "script/Script.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

constexpr const char* kEditPosture = "HanEditPostureCmdHdr";

class EditPosture : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }

    /// Clicks the human's chest in the view, which selects him.
    void ClickHuman() {
        ClickAt(Project(MiddleOfBone(JointId::Spine2)));
        Settle();
    }
    void Open() {
        PressHeader(kEditPosture);
        Advance(0.2);
    }

    /// The list item of the body preset that the catalogue calls so, with its tab shown, and its angles.
    std::pair<std::string, PostureMap> ShowPreset(const std::string& label) {
        const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
        std::vector<int> rows(presets.groups.size());
        for (const PosturePreset& preset : presets.postures) {
            const int row = rows[preset.group]++;
            if (preset.label != label) continue;
            const std::string group = presets.groups[preset.group].name;
            Click("BodyListViewTab/" + group + "Tab");
            PostureMap angles;
            ZYRRTHumanPostureServices::GetPostureFromQDPFile(presets.folder + preset.file, angles);
            return {Item("BodyListViewTab/" + group, row), angles};
        }
        ADD_FAILURE() << "No preset " << label;
        return {};
    }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }
};

TEST_F(EditPosture, WithoutAHumanItSaysSoAndLeavesNothingRunning) {
    ExpectPopup();
    Open();
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back().title, "No human selected");
    EXPECT_FALSE(IsShown("EditPosturePanel"));
    Advance(0.2);
    EXPECT_EQ(ES::WorldService::Get().GetWorldCount(), 0u);
}

TEST_F(EditPosture, APresetClickedInThePanelPosesTheHumanAsOneStep) {
    AddHuman();
    ClickHuman();
    Open();
    ASSERT_TRUE(IsShown("EditPosturePanel"));
    Screenshot("edit-posture-panel");
    const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
    for (const PosturePresetGroup& group : presets.groups) {
        const std::string tabs = group.type == PostureType::Body ? "BodyListViewTab/" : "HandListViewTab/";
        EXPECT_TRUE(IsShown(tabs + group.name + "Tab") || !IsShown(tabs.substr(0, tabs.size() - 1))) << group.name;
    }

    const SkeletonState before = Skeleton().GetState();
    const std::size_t steps = Steps();
    const auto [item, preset] = ShowPreset("At ease");
    Click(item);
    Advance(0.5);
    for (const auto& [name, angles] : preset) {
        EXPECT_LT((Skeleton().GetJoint(name)->GetJointLEulerAngles() - angles).Norm(), ToRadians(0.1)) << name;
    }
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Apply preset posture");

    PressKey("Ctrl+Z");
    EXPECT_EQ(Skeleton().GetState(), before);
}

}  // namespace
