// What the incarnation computes without a window: the guidance's arithmetic, the mocap types, the grip of the hands
// and the human's scale.
#include <gtest/gtest.h>

#include "headset/HumanBehavior.h"
#include "headset/MocapTypes.h"
#include "human/figure/HumanTemplate.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "immersive/ZYRHumanIVIncarnationInit.h"

namespace {

using Init = ZYRHumanIVIncarnationInit;

TEST(IncarnationGuidance, TextsAreLightOnADarkBackgroundAndDarkOnALightOne) {
    const auto [light, lightValid] = Init::ColoursFor(0.8, 0.8, 0.8);  // brightness 204
    EXPECT_EQ(light, (Init::Colour{0, 0, 0, 255}));
    EXPECT_EQ(lightValid, (Init::Colour{60, 180, 60, 255}));
    const auto [dark, darkValid] = Init::ColoursFor(0.7, 0.7, 0.7);  // 178.5
    EXPECT_EQ(dark, (Init::Colour{255, 255, 255, 255}));
    EXPECT_EQ(darkValid, (Init::Colour{0, 255, 0, 255}));
}

TEST(IncarnationGuidance, TheHandSpreadIsAPercentageOfTheHumansAndAnAxisWithoutSpreadIsMatched) {
    // The human's hands 250 mm to each side: a user with the same spread is at 100 %, three times it at 300 %.
    const float factor = Init::SpreadFactor(-250, 250);
    EXPECT_FLOAT_EQ(factor, 0.4f);
    EXPECT_NEAR(Init::SpreadPercent(240, -260, factor), 100, 1e-4);
    EXPECT_NEAR(Init::SpreadPercent(750, 750, factor), 300, 1e-4);
    // Hands on the head's plane of an axis give no factor, and whatever the user does the axis passes.
    EXPECT_EQ(Init::SpreadFactor(0, 0), 0.0f);
    EXPECT_EQ(Init::SpreadPercent(37, -12, Init::SpreadFactor(0, 0)), 100);
}

TEST(IncarnationMocapTypes, EachSetUpNamesItsTrackersAndWhatItHolds) {
    struct Row {
        int type;
        std::size_t trackers;
        bool forearms, full;
    };
    for (const Row& row : std::initializer_list<Row>{{0, 0, false, false},
                                                     {1, 1, false, false},
                                                     {3, 3, true, false},
                                                     {7, 6, true, false},
                                                     {8, 3, false, true},
                                                     {10, 4, false, true},
                                                     {12, 8, true, true}}) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(MocapType::Trackers(row.type).size(), row.trackers);
        EXPECT_EQ(HanIVServices::IsMocapTypeContain(row.type, "Forearms"), row.forearms);
        EXPECT_EQ(HanIVServices::IsMocapTypeContain(row.type, "Full"), row.full);
    }
    for (int type = 0; type < MocapType::kCount; ++type) {
        for (const std::string& tracker : MocapType::Trackers(type))
            EXPECT_TRUE(Init::TrackerTable().contains(tracker)) << tracker;
    }
    EXPECT_TRUE(MocapType::Trackers(13).empty());
    // The panel lists each tracked body's set-ups, and every set-up with trackers is listed once, under its body.
    std::vector<int> listed;
    for (const int body : {MocapType::UpperBody, MocapType::FullBody}) {
        for (const int type : MocapType::OfBody(body)) {
            EXPECT_EQ(HanIVServices::IsMocapTypeContain(type, "Full"), body == MocapType::FullBody) << type;
            listed.push_back(type);
        }
    }
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(MocapType::OfBody(MocapType::HeadAndHands).empty());
    EXPECT_TRUE(MocapType::OfBody(MocapType::kBodies).empty());
    EXPECT_FALSE(HanIVServices::IsMocapTypeContain(-1, "Full"));
    EXPECT_FALSE(HanIVServices::IsMocapTypeContain(12, ""));
}

TEST(IncarnationPostures, FilesAndFingersFollowTheSkeletonsIdentifier) {
    EXPECT_EQ(HanIVServices::VRPostureFile("GenHuman", "VIVE_grab_hand.qdp"), "poses/GenHuman_VIVE_grab_hand.qdp");
    EXPECT_EQ(HanIVServices::VRPostureFile("002", "VIVE_grab_hand.qdp"), "poses/002_VIVE_grab_hand.qdp");
    EXPECT_EQ(HanIVServices::VRPostureFile("055", "I_Pose.qdp"), "poses/055_I_Pose.qdp");
    EXPECT_EQ(HanIVServices::VRPostureFile("Custom", "VIVE_grab_hand.qdp"), "poses/VIVE_grab_hand.qdp");
    EXPECT_EQ(HanIVServices::ReferenceFingerIndex("GenHuman"), 2);
    EXPECT_EQ(HanIVServices::ReferenceFingerIndex("002"), 1);
    EXPECT_EQ(HanIVServices::ReferenceFingerIndex("Custom"), 1);
}

/// The mirror in the human's plane of symmetry (y = 0).
ZYRMathTransformation Mirrored(const ZYRMathTransformation& t, bool flipSecond, bool flipFirst) {
    ZYRMath3x3Matrix m = t.GetMatrix();
    for (int i = 0; i < 3; ++i) m.Column(i).y = -m.Column(i).y;
    if (flipFirst) m.Column(0) = -m.Column(0);
    if (flipSecond) m.Column(1) = -m.Column(1);
    ZYRMathVector v = t.GetVector();
    v.y = -v.y;
    return {m, v};
}

TEST(IncarnationGrip, ALeftControllerHeldAsTheRightOneIsGivesTheRightHandsMirrorImage) {
    const ZYRMathTransformation right(ZYRMath3x3Matrix::FromEuler({0.3, -0.5, 1.1}), ZYRMathVector(300, -250, 1100));
    // The controller is no mirror image: a left one held as the right one is has its own x turned back.
    const ZYRMathTransformation left = Mirrored(right, false, true);
    const ZYRMathVector angles(0.2, 0.7, -0.4), offset(25, -10, 80);
    const ZYRMathTransformation fingerRight(ZYRMath3x3Matrix::FromEuler({-0.4, 0.1, 0.2}), ZYRMathVector(0, -90, 5));
    // A left joint's frames are the right ones' mirror images with the second axis turned back, so that its local
    // frames are the right ones' seen with that axis turned back.
    const ZYRMath3x3Matrix turn(ZYRMathI, -ZYRMathJ, ZYRMathK);
    const ZYRMathTransformation fingerLeft(turn * fingerRight.GetMatrix() * turn, turn * fingerRight.GetVector());
    const ZYRMathTransformation handRight = HanIVServices::HandFromGrip(right, angles, offset, fingerRight, false);
    const ZYRMathTransformation handLeft = HanIVServices::HandFromGrip(left, angles, offset, fingerLeft, true);
    EXPECT_TRUE(IsNear(handLeft, Mirrored(handRight, true, false), 1e-9));
    EXPECT_NEAR(handLeft.GetMatrix().Determinant(), 1, 1e-12);
    // The grip is rigid: the hand stands to the controller as the grip says.
    const ZYRMathTransformation grip(ZYRMath3x3Matrix::FromEuler(angles), offset);
    EXPECT_TRUE(IsNear(right.RigidInverse() * handRight, grip * fingerRight.Inverse(), 1e-9));
}

TEST(IncarnationScale, AHumanMeasuredAtScaleOneGetsItsBonesBackExactly) {
    HumanData data;
    FigureRecipe recipe = LoadRecipe(DefaultHumanTemplate(false)).recipe.value();
    recipe.scale = 1.1;
    const auto human = MakeRef<ZYRRTHuman>(data, recipe);
    human->humanScale = 1.1f;
    const std::vector<ZYRMathTransformation> rest = human->GetSkeleton()->GetRestFrames();
    const double scaled = HanIVServices::ComputeHumanBoneLength_Height(human);

    EXPECT_EQ(HanRTModelPrivateServices::SetHumanScale(human, 1.0f, false), S_OK);
    EXPECT_NEAR(HanIVServices::ComputeHumanBoneLength_Height(human), scaled / double(1.1f), 1e-6);
    EXPECT_EQ(HanRTModelPrivateServices::SetHumanScale(human, 1.1f, false), S_OK);
    EXPECT_EQ(human->GetSkeleton()->GetRestFrames(), rest);
    EXPECT_EQ(human->humanScale, 1.1f);

    EXPECT_EQ(HanRTModelPrivateServices::SetHumanScale(human, 1.1f, false), S_FALSE);
    EXPECT_EQ(HanRTModelPrivateServices::SetHumanScale(human, 0.0f, false), E_INVALIDARG);
    EXPECT_EQ(HanRTModelPrivateServices::SetHumanScale(human, std::nanf(""), false), E_INVALIDARG);
}

}  // namespace
