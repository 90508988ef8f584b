/*
 * Puts a whole runtime human, built from the default template, through posing, skinning,
 * constraints, regeneration, effects and texture changes. The fixture moves joints through the
 * skeleton, and the tests then compare joint origins with the stored skin vertices, or read the
 * material that each mesh's `visurep` holds for drawing. Joint changes and skin changes are
 * separate steps: a bent joint leaves the stored vertices behind until an update runs. The
 * scheduler test at the end needs no human of its own and works on the global scheduler instead.
 */
#include "human/runtime/RTHuman.h"

#include <gtest/gtest.h>

#include "command/Application.h"
#include "human/figure/HumanTemplate.h"
#include "human/runtime/HumanEffects.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/PostureServices.h"

using namespace JointId;

namespace {

// Counts the notifications instead of drawing, so that a test can tell how many reached it.
class Display : public ZYRIHumanSkeletonDisplay {
public:
    void UpdateFromSkeleton() override { ++updates; }
    int updates = 0;
};

class RTHuman : public testing::Test {
protected:
    // The human is constructed on `data` first, and only then can `data` point back at it. Calls
    // that are handed just `&data` get the human through this link.
    RTHuman() { data.human = human; }

    // Sets the flexion of the joint and of its right-hand twin, and zeroes their other two angles.
    // The stored skin does not follow by itself.
    void Bend(int id, double degrees) {
        for (const int side : {id, Right(id)}) skeleton.GetJoint(side)->SetFAPAngles(ToRadians(degrees), 0, 0, true);
    }
    ZYRMathPoint At(int id) const { return skeleton.GetJointsWMatrix()[id].GetOrigin(); }
    // Measures the skin as the present pose would place it, even when no update has run, and
    // leaves the stored vertices as they were.
    double Lowest() const { return ZYRRTHumanPostureServices::getSkinnedMinimumZValue(&data); }
    // Measures to the nearest stored vertex of mesh 0, not to the surface between vertices, so a
    // point on the skin can still be a few units away. The thresholds of 10 in the tests leave
    // room for that.
    double DistanceToSkin(const ZYRMathPoint& point) const {
        double nearest = 1e9;
        for (const ZYRMathPoint vertex : human->GetSkinnedMesh(0)->GetSkinnedPositions())
            nearest = std::min(nearest, Distance(vertex, point));
        return nearest;
    }

    // The declaration order matters: `human` is built from `data`, and `skeleton` is a reference
    // into `human`, so neither line can move up.
    HumanData data;
    Ref<ZYRRTHuman> human = MakeRef<ZYRRTHuman>(data, LoadRecipe(DefaultHumanTemplate(false)).recipe.value());
    ZYRRTHumanSkeleton& skeleton = *human->GetSkeleton();
};

TEST_F(RTHuman, AnUpdateMovesTheSkinAndTellsTheDisplayAndTheListeners) {
    const auto display = MakeRef<Display>();
    data.skeletonCommand = display;
    // Starts far away, so that a listener that is not called fails the check below just as one
    // that sees the old skin does.
    double seen = 1e9;
    const Subscription listener =
        Subscribe(data.events, ZYRHumanSkinningUpdated::ClassName(), [&] { seen = DistanceToSkin(At(IndexTip)); });
    Bend(Forearm, 90);
    // Called for its effect on the mesh, which should be none: the next check finds the stored
    // skin still in the old pose, over 200 from the fingertip that has moved.
    Lowest();
    EXPECT_GT(DistanceToSkin(At(IndexTip)), 200);

    // The listener measures while this call runs, so a small `seen` shows that the vertices are
    // already in place when the event goes out.
    human->UpdateSkinningVisu();
    EXPECT_LT(seen, 10);
    // The count covers both calls: the skinning update and this change of constraints together
    // reach the display twice.
    hotLoadedFunctions().constraintsChanged(data);
    EXPECT_EQ(display->updates, 2);
}

TEST_F(RTHuman, ALockFromTheFloorAndABlendToAPresetKeepTheFeetOnIt) {
    ASSERT_NEAR(Lowest(), 0, 1);
    // The measured height serves as the reference, because the check above accepts a skin up to 1
    // away from zero, while the later ones allow only 0.01.
    const double floor = Lowest();
    const SkeletonState standing = skeleton.GetState();
    skeleton.SetRootMotionComputedFromFloor(true);
    skeleton.SetRootMotionOffsetLocked(true);
    Bend(Thigh, 90);
    Bend(Calf, 90);
    // Bending alone leaves the hips where they are, so the feet rise. Applying the constraints is
    // the step that moves the root until the lowest point is back at `floor`.
    EXPECT_GT(Lowest(), 300);
    skeleton.ApplyAllConstraints({}, 1);
    EXPECT_NEAR(Lowest(), floor, 0.01);

    // Taken while the legs are still bent, before the loop puts the standing state back.
    PostureMap seated;
    skeleton.GetJointsLEulerAngles(seated);
    for (const bool preset : {true, false}) {
        skeleton.SetState(standing);
        human->PresetHint = preset;
        // The root target is read after the state was restored, so it is the standing hip
        // position. With the hint set, the feet reach the floor all the same; without it the bent
        // legs leave them in the air. Comparing with `preset` checks both outcomes.
        skeleton.BlendPosture(At(Hips), seated, 1);
        EXPECT_EQ(std::abs(Lowest() - floor) < 0.01, preset);
    }
    // Null data is answered with the marker value `kNoSkin`, not with a height.
    EXPECT_EQ(ZYRRTHumanPostureServices::getSkinnedMinimumZValue(nullptr), ZYRRTHumanPostureServices::kNoSkin);
}

TEST_F(RTHuman, APinnedHandStaysInTheSceneWhateverMovesTheHuman) {
    const auto occurrence = MakeRef<ZYRIPLMNavOccurrence>(*MakeRef<ZYRIPLMNavReference>("Human"),
                                                          ZYRMathTransformation(ZYRMathVector(1000, 0, 0)));
    human->SetMovable(occurrence);
    Bend(Forearm, 90);
    // Joint origins are in the human's own frame, so the occurrence's position has to be applied
    // to get a point in the scene.
    const ZYRMathPoint pinned = occurrence->GetAbsPosition() * At(Hand);
    ZYRRTHumanCCDIKMember& arm = *skeleton.GetMemberIK(MemberId::LeftArm);
    arm.setConstraint(
        MakeRef<ZYRRTHumanSkeletonIKWorldConstraint>(skeleton, arm.IKID, true, true, arm.GetTargetWMatrix()));

    // The human moves by (-50, 60, 0), so a hand that stays put in the scene has to travel about
    // 78 in the human's frame. Neither the constraints nor the skin are updated by hand here:
    // setting the position through the movable does both.
    newZYRHumanMovable(occurrence, &data)->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(950, 60, 0)));
    EXPECT_LT(Distance(occurrence->GetAbsPosition() * At(Hand), pinned), 0.1);
    EXPECT_LT(DistanceToSkin(At(IndexTip)), 10);
}

TEST_F(RTHuman, RegeneratingKeepsPoseConstraintsJointsAndImportedTextures) {
    Bend(Forearm, 70);
    skeleton.pLookAtConstraint = MakeRef<ZYRRTHumanSkeletonLookAtWorldConstraint>(skeleton, LookAtType::Head);
    const SkeletonState before = skeleton.GetState();
    // Kept as a plain pointer to show that regeneration reshapes the existing joint objects.
    // Holders of joint pointers depend on that.
    const ZYRRTHumanSkeletonJoint* hand = skeleton.GetJoint(Hand);
    const Ref<ZYRPixelImage> own = ZYRPixelImage::Create(2, 2, ZYRPixelImage::Format::RGB);
    // No UpdateMaterial call follows, so the check at the end relies on Regenerate to carry this
    // picture into the drawing.
    human->GetSkinnedMesh(0)->GetMaterial()->diffuse() = {own, "own.png", true};

    const VisPrimitiveGroupRep* skinRep = human->GetSkinnedMesh(0)->visurep.Get();
    FigureRecipe recipe = human->GetRecipe();
    recipe.stature = 1950;
    ASSERT_EQ(human->Regenerate(recipe), S_OK);
    EXPECT_EQ(human->GetSkinnedMesh(0)->visurep.Get(), skinRep) << "a reshaped mesh keeps its representation";
    EXPECT_GT(At(HeadTop).z, 1940);
    EXPECT_NEAR(Lowest(), 0, 1);
    EXPECT_LT(DistanceToSkin(At(IndexTip)), 10);
    EXPECT_EQ(skeleton.GetJoint(Hand), hand);
    // Compared exactly, since the angles are kept and not solved again for the new proportions.
    EXPECT_EQ(skeleton.GetState().angles, before.angles);
    EXPECT_EQ(skeleton.GetState().constraints, before.constraints);
    EXPECT_EQ(human->GetSkinnedMesh(0)->visurep->GetMaterial().texture, own);

    // A new stature is accepted, but a recipe with this gender is turned down with E_INVALIDARG.
    recipe.gender = 1;
    EXPECT_EQ(human->Regenerate(recipe), E_INVALIDARG);
}

TEST_F(RTHuman, EffectsChangeTheDrawingOfEveryMeshAndTheFirstShowsItAsItIs) {
    // Captures colour, presence of a texture and greying for each mesh. An effect has to change at
    // least one of the three to count as visible.
    const auto drawn = [&] {
        std::vector<std::tuple<ZYRColorRGBA, bool, bool>> materials;
        for (const auto& mesh : human->GetSkinnedMeshes()) {
            const ZYRGraphicMaterial& material = mesh->visurep->GetMaterial();
            materials.emplace_back(material.color, bool(material.texture), material.greyed);
        }
        return materials;
    };
    const auto plain = drawn();
    // Starts at 1 because entry 0 is the one that leaves the drawing as it is.
    for (int index = 1; index < effectListSize; ++index) {
        ASSERT_EQ(human->ApplyEffect(index), S_OK);
        EXPECT_EQ(human->GetEffectName(), effectList[index].name);
        const auto shown = drawn();
        for (std::size_t mesh = 0; mesh < shown.size(); ++mesh)
            EXPECT_NE(shown[mesh], plain[mesh]) << effectList[index].name << " on mesh " << mesh;
    }
    FigureRecipe taller = human->GetRecipe();
    taller.stature = 1900;
    ASSERT_EQ(human->Regenerate(taller), S_OK);
    // The loop ended on the last effect, so its colour is the one expected after the rebuild.
    EXPECT_EQ(std::get<0>(drawn().front()), LookOf(effectList[effectListSize - 1]).color) << "kept by a rebuild";

    // Valid indices run from 0 to `effectListSize - 1`; the first value past either end is
    // refused.
    EXPECT_EQ(human->ApplyEffect(effectListSize), E_INVALIDARG);
    EXPECT_EQ(human->ApplyEffect(-1), E_INVALIDARG);
    ASSERT_EQ(human->ApplyEffect(0), S_OK);
    EXPECT_EQ(drawn(), plain);
    // An unknown name falls back to the plain entry. The addresses are compared, so it must be the
    // list's own element and not a copy.
    EXPECT_EQ(&FindEffect("no such effect"), &effectList[0]);
}

TEST_F(RTHuman, HiddenTexturesComeBackWhileAPlainMaterialStaysWhiteThroughARebuild) {
    ZYRRTHumanSkinnedMesh& skin = *human->GetSkinnedMesh(0);
    const Ref<ZYRPixelImage> texture = skin.visurep->GetMaterial().texture;
    // The flag decides and the call applies it: with the flag set, ShowOriginalTextures takes the
    // texture off the drawing, and with it cleared the same picture returns.
    human->originalTexturesDeleted = true;
    human->ShowOriginalTextures();
    EXPECT_FALSE(skin.visurep->GetMaterial().texture);
    human->originalTexturesDeleted = false;
    human->ShowOriginalTextures();
    EXPECT_EQ(skin.visurep->GetMaterial().texture, texture);

    ZYRRTHumanMaterial& material = *skin.GetMaterial();
    // A colour other than white, so that the white expected at the end shows that MakePlain drops
    // the colour as well as the images.
    material.color = {0.5F, 0.2F, 0.1F, 1};
    material.MakePlain();
    skin.UpdateMaterial();
    for (const HanTexture& slot : material.textures) EXPECT_FALSE(slot.image);
    FigureRecipe taller = human->GetRecipe();
    taller.stature = 1900;
    ASSERT_EQ(human->Regenerate(taller), S_OK);
    EXPECT_FALSE(skin.visurep->GetMaterial().texture);
    EXPECT_EQ(skin.visurep->GetMaterial().color, (ZYRColorRGBA{255, 255, 255}));
}

TEST_F(RTHuman, AnAppearanceDrawsItsMeshAloneInItsColour) {
    ZYRRTHumanSkinnedMesh& skin = *human->GetSkinnedMesh(0);
    // Replaces the texture by a flat colour on this mesh only; the second value shows up as the
    // specular strength. Setting `nullopt` later brings the texture back.
    skin.SetAppearance(HanMeshAppearance{{10, 200, 30}, 1});
    EXPECT_EQ(skin.visurep->GetMaterial().color, (ZYRColorRGBA{10, 200, 30}));
    EXPECT_FALSE(skin.visurep->GetMaterial().texture);
    EXPECT_GT(skin.visurep->GetMaterial().specular, 0.5);
    EXPECT_TRUE(human->GetSkinnedMesh(1)->visurep->GetMaterial().texture);
    skin.SetAppearance(std::nullopt);
    EXPECT_TRUE(skin.visurep->GetMaterial().texture);
}

/// A second human of the same template shares the first one's pictures; what one of them changes stays its own.
TEST_F(RTHuman, HumansOfATemplateShareTheirTexturesAndEachChangeStaysWithItsHuman) {
    HumanData otherData;
    const auto other = MakeRef<ZYRRTHuman>(otherData, human->GetRecipe());
    otherData.human = other;
    const auto shown = [](const ZYRRTHuman& of, int mesh) {
        return of.GetSkinnedMesh(mesh)->visurep->GetMaterial().texture;
    };
    for (std::size_t mesh = 0; mesh < human->GetSkinnedMeshes().size(); ++mesh) {
        ASSERT_TRUE(shown(*human, int(mesh)));
        // Compares the references, so both humans must hold the very same picture, not two with
        // equal pixels.
        EXPECT_EQ(shown(*human, int(mesh)), shown(*other, int(mesh))) << "mesh " << mesh;
    }
    const Ref<ZYRPixelImage> skin = shown(*other, 0);
    // Pixels and positions are copied, because `skin` refers to the shared picture itself: a
    // change written into it in place would show through the reference and go unnoticed.
    const std::vector<std::uint8_t> skinPixels(skin->GetPixels().begin(), skin->GetPixels().end());
    const std::vector<ZYRMathPointf> otherPositions(other->GetSkinnedMesh(0)->GetSkinnedPositions().begin(),
                                                    other->GetSkinnedMesh(0)->GetSkinnedPositions().end());

    SkinLook look = human->GetRecipe().skin;
    look.color = {0.3F, 0.2F, 0.15F};
    human->SetSkinLook(look);
    // A new look gives this human another picture in place of the shared one, which the other
    // human goes on using.
    EXPECT_NE(shown(*human, 0), skin);
    FigureRecipe taller = human->GetRecipe();
    taller.stature = 1950;
    ASSERT_EQ(human->Regenerate(taller), S_OK);
    EXPECT_NE(shown(*human, 0), skin) << "the new look outlasts a reshaping";
    Bend(Forearm, 80);
    human->UpdateSkinningVisu();
    human->originalTexturesDeleted = true;
    human->ShowOriginalTextures();
    EXPECT_FALSE(shown(*human, 0));

    EXPECT_EQ(shown(*other, 0), skin);
    EXPECT_TRUE(std::ranges::equal(skin->GetPixels(), skinPixels));
    // Exact equality is right here, since nothing should have recomputed the other human's
    // vertices.
    const auto same = [](const ZYRMathPointf& a, const ZYRMathPointf& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    EXPECT_TRUE(std::ranges::equal(other->GetSkinnedMesh(0)->GetSkinnedPositions(), otherPositions, same));

    // Once every human of a body has gone, the next one is made anew, alike.
    FigureRecipe recipe = other->GetRecipe();
    // No human above has this stature, so no living one keeps such a body in use.
    recipe.stature = 1700;
    HumanData firstData, secondData;
    // The temporary human lives until the end of this statement, by when its vertices have been
    // copied. It is gone before `second` is made, which therefore cannot share its body.
    const std::vector<FigureVertex> first =
        MakeRef<ZYRRTHuman>(firstData, recipe)->GetSkinnedMesh(0)->GetFigureMesh().vertices;
    const auto second = MakeRef<ZYRRTHuman>(secondData, recipe);
    EXPECT_TRUE(
        std::ranges::equal(second->GetSkinnedMesh(0)->GetFigureMesh().vertices, first,
                           [&](const auto& a, const auto& b) { return same(a.position, b.position) && a.uv == b.uv; }));
}

TEST(Scheduler, RunsATaskOnceAtIdleAndThenLetsItGo) {
    struct Task : ZYRVivoSchedulerTask {
        explicit Task(int& counter) : runs(counter) {}
        // Returns 1 on its first run; a non-zero result does not get the task run again.
        int Execute() override { return ++runs; }
        int& runs;
    };
    int runs = 0;
    WeakRef<Task> watched;
    {
        // The inner scope drops the test's own reference, which leaves the scheduler to keep the
        // task alive until it has run.
        const auto task = MakeRef<Task>(runs);
        watched = task;
        ZYRRTHumanGlobal::GetHumanGlobal().GetScheduler().AddTask(task);
    }
    EXPECT_EQ(runs, 0);
    ZYRApplication::RunIdleCalls();
    // The second round shows that the task is not repeated, and the weak reference then shows that
    // it has been released.
    ZYRApplication::RunIdleCalls();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(watched);
}

}  // namespace
