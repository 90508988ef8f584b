/*
 * Drives the posture and keyframe commands through their headers, then checks the feature tree,
 * the undo stack and the notifications. The fixture makes a human the active object and listens to
 * its posture set; Start runs a command to its end, and small helpers read back order, pose and
 * thumbnail. Poses are read through the shared human data, so the order of the checks matters.
 */
#include <climits>

#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "human/plm/HumanNotifications.h"
#include "support/HumanFixture.h"

using testing::ElementsAre;

namespace {

class PostureCommands : public HumanFixture {
protected:
    PostureCommands() {
        const auto factory = ZYRInstantiateComponent<ZYRIAfrCommandHeaderFactory>("ZYRHanHdrFactory");
        for (const char* set : {"ZYRHanCmdHdr", "ZYRHanCmdHdrAnimation"}) factory->CreateCommandHeader(set);
        editor->SetUIActiveObject(*feat.root->GetPath());
        for (const char* name : {ZYRHumanFeatureCreated::ClassName(), ZYRHumanFeatureDeleted::ClassName(),
                                 ZYRHumanFeatureVisuModified::ClassName()}) {
            _subscriptions += Subscribe(feat.posture_set, name, [this, name] { heard.emplace_back(name); });
        }
    }

    // The weak reference turns null once the idle calls have deleted the command, which is how a
    // command that hangs is noticed. ASSERT_TRUE leaves only this helper; the calling test goes
    // on.
    static void Start(const char* header, std::initializer_list<ZYRAfrCommandHeaderArgs::Arg> args = {}) {
        const WeakRef<ZYRCommand> command = ZYRAfrStartCommand(header, args);
        ASSERT_TRUE(command);
        ZYRApplication::RunIdleCalls();
        EXPECT_FALSE(command) << header << " has not ended";
    }

    // The elbow value encodes the letter (A 0, B 0.1, C 0.2, D 0.3), so a copy can be traced to
    // its source by its pose.
    void AddABCD() {
        for (const char* name : {"A", "B", "C", "D"}) AddPosture(0.1 * (*name - 'A'))->SetAlias(name);
        heard.clear();
    }
    ZYRISpecObject* Posture(int position) const { return feat.posture_set->GetChildAtPosition(position); }
    std::string Order() const {
        std::string order;
        for (const ZYRISpecObject* posture : feat.posture_set->GetChildren()) order += posture->GetAlias();
        return order;
    }
    // Applies the posture to the human before reading the joint, so the human keeps that pose
    // afterwards.
    double ElbowOf(ZYRISpecObject* posture) const {
        HanPLMServices::UpdateRTHumanFromPostureFeature(data, posture);
        return Elbow();
    }
    static std::vector<std::uint8_t> ThumbnailOf(ZYRISpecObject* posture) {
        const auto pixels = Query<ZYRIHumanPosture>(posture)->GetThumbnail()->GetPixels();
        return {pixels.begin(), pixels.end()};
    }

    // Declared before _subscriptions, so it is destroyed after the callbacks that write to it.
    std::vector<std::string> heard;

private:
    Subscriptions _subscriptions;
};

TEST_F(PostureCommands, CreationStoresThePoseAndTellsTheSetOfItsUndoAndRedo) {
    // With two sets selected and no parent passed, the command ends without an undo step.
    Select({feat.posture_set, feat.animation_set});
    Start("ZYRHumanCreatePostureHdr");
    EXPECT_FALSE(undo.CanUndo());

    BendElbow(1);
    Start("ZYRHumanCreatePostureHdr", {{"ParentSpecObj", feat.posture_set}});
    EXPECT_EQ(undo.GetUndoTitle(), "Create posture");
    undo.Undo();
    EXPECT_EQ(Order(), "");
    undo.Redo();
    EXPECT_THAT(heard, ElementsAre("ZYRHumanFeatureCreated", "ZYRHumanFeatureDeleted", "ZYRHumanFeatureCreated"));
    EXPECT_EQ(HanPLMServices::GetInWorkObject(feat.root->GetFeatContainer()), Posture(1));
    // Straightens the human, so the 1 read next can only come from the stored posture.
    BendElbow(0);
    EXPECT_DOUBLE_EQ(ElbowOf(Posture(1)), 1);
}

TEST_F(PostureCommands, AKeyframeTakesItsBlendTimeOnlyFromANumber) {
    const auto animation = CreateHumanFeature(HumanFeatureType::kAnimation, feat.animation_set, "FeatAnimation");
    Select({animation});
    Start("ZYRHumanCreatePostureHdr", {{"BlendTime", Box("soon")}});
    Start("ZYRHumanCreatePostureHdr", {{"BlendTime", Box(0.5)}});
    EXPECT_EQ(undo.GetUndoTitle(), "Create keyframe");
    // The text "soon" is not a number, so the first keyframe falls back to 1.0.
    EXPECT_EQ(animation->GetChildAtPosition(1)->GetDouble("blend_time"), 1.0);
    EXPECT_EQ(Query<ZYRIHumanAnimation>(animation)->GetAnimationData()->postures.size(), 1u + 15);
}

TEST_F(PostureCommands, UndoingAnUpdateRestoresPostureAndThumbnailButNotTheHuman) {
    Start("ZYRHumanCreatePostureHdr", {{"ParentSpecObj", feat.posture_set}});
    const auto straight = ThumbnailOf(Posture(1));
    BendElbow(2);
    Start("ZYRHumanUpdatePostureHdr", {{"PostureSpecObj", Posture(1)}, {"PLMNavOccurrence", occurrence}});
    EXPECT_NE(ThumbnailOf(Posture(1)), straight);

    undo.Undo();
    // Has to precede ElbowOf, which would overwrite the human's 2 with the posture's pose.
    EXPECT_DOUBLE_EQ(Elbow(), 2);
    EXPECT_EQ(ThumbnailOf(Posture(1)), straight);
    EXPECT_EQ(ElbowOf(Posture(1)), 0);
    undo.Redo();
    EXPECT_DOUBLE_EQ(ElbowOf(Posture(1)), 2);
}

TEST_F(PostureCommands, EveryMoveIsOneStepEvenOutOfRange) {
    AddABCD();
    const char *up = "ZYRHumanChildReorderMoveUpHdr", *down = "ZYRHumanChildReorderMoveDownHdr";
    const struct {
        const char* header;
        int posture;
        // A signed offset, where null means one place: D at 4 with -2 lands at 2, A at 1 with 3
        // lands at 4. A target outside 1 to 4 leaves the order unchanged, and adding INT_MAX to a
        // position would overflow an int.
        Ref<ZYRBaseUnknown> step;
        const char* order;
    } cases[] = {{up, 2, nullptr, "BACD"},       {down, 2, nullptr, "ACBD"}, {up, 4, Box(-2), "ADBC"},
                 {down, 1, Box(3), "BCDA"},      {up, 1, nullptr, "ABCD"},   {down, 4, nullptr, "ABCD"},
                 {down, 1, Box(INT_MAX), "ABCD"}};
    for (const auto& [header, posture, step, order] : cases) {
        Start(header, {{"PostureSpecObj", Posture(posture)}, {"NewPosition", step}});
        EXPECT_EQ(Order(), order);
        EXPECT_EQ(undo.GetUndoTitle(), header == up ? "Move up" : "Move down");
        undo.Undo();
        EXPECT_EQ(Order(), "ABCD");
        // One notification comes from the move and one from its undo, even if nothing changed
        // places.
        EXPECT_EQ(std::exchange(heard, {}), std::vector<std::string>(2, "ZYRHumanFeatureVisuModified"));
    }
}

TEST_F(PostureCommands, AMoveWithoutAHumanEnds) {
    editor->SetUIActiveObject(*document.GetRoot()->GetPath());
    const ExpectedDiagnostics expected;
    Start("ZYRHumanChildReorderMoveDownHdr");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(PostureCommands, ACopyFollowsItsSourceAndAnAnimationOutlivesItsPostures) {
    AddABCD();
    Select({Posture(2)});
    Start("ZYRHumanChildDuplicateHdr");
    EXPECT_EQ(Order(), "ABPosture.1CD");
    EXPECT_DOUBLE_EQ(ElbowOf(Posture(3)), 0.1);
    undo.Undo();

    Select({Posture(4), Posture(1)});
    Start("ZYRHumanChildDuplicateHdr");
    EXPECT_EQ(Order(), "ABCD");
    Start("ZYRHumanCompileAnimationHdr");
    // Emptying the set shows that the keyframes hold their own poses. The second holds D's 0.3
    // although D was selected before A, so selection order does not decide keyframe order.
    feat.posture_set->SetChildren({});
    EXPECT_DOUBLE_EQ(ElbowOf(feat.animation_set->GetChildAtPosition(1)->GetChildAtPosition(2)), 0.3);
}

}  // namespace
