/*
 * Checks the generator that completes a skeleton's joint axes and limits and saves them as a .mhan
 * file. Its settings come from environment variables, which the fixture keeps in a map and applies
 * anew at each Generate, so a test changes the map first and then generates. Results are read from
 * the skeleton itself, from the saved file, and from the popups or diagnostics raised on the way.
 */
#include <map>

#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "core/Files.h"
#include "human/skeleton/BodyMeasures.h"
#include "human/skeleton/Skeleton.h"
#include "support/Journey.h"
#include "support/TestEnvironment.h"

using namespace JointId;
using Services = ZYRVivoExpHumanUIServices;

namespace {

/// The generator reports in popups, so it needs the window.
class LimitFile : public Journey {
protected:
    // Walks the map as the test left it, so variables that a test added are removed too and can't
    // reach the next one.
    ~LimitFile() override {
        for (const auto& [name, value] : switches) unsetenv(name.c_str());
    }

    /// Whether the file was saved.
    bool Generate() {
        // Without this, a file saved by an earlier call in the same test would pass for a success
        // of this one.
        RemoveFile(output);
        // A null value stands for a missing switch and unsets the variable.
        for (const auto& [name, value] : switches) value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
        Services::GenerateMHANFile(&skeleton);
        return ZYRFileAccess(output);
    }

    void Write(const std::string& name, std::string_view text) {
        ASSERT_TRUE(WriteEntireFile(JoinPath(folder.Path(), name), text));
    }
    ZYRRTHumanSkeletonJoint& Joint(int id) { return *skeleton.GetJoint(id); }
    // Leaves the joint without axes, which is what makes the generator work them out.
    void Undefine(int id) {
        for (const Degree degree : kDegrees) Joint(id).SetAxis(degree, JointAxis::None);
    }

    ZYRRTHumanSkeleton skeleton{"055", false, ComputeRestPositions(SurveyMeasures(false).value())};
    TemporaryFolder folder;
    // The order of these members matters: this path needs the folder, and the map below keeps a
    // pointer into this string. The name matters too, since the file is later read back under the
    // prefix "Saved".
    const std::string output = JoinPath(folder.Path(), "Saved_skeleton.mhan");
    std::map<std::string, const char*> switches = {
        {"ZYRGraphicPath", folder.Path().c_str()},
        {"ZYRHumanMHANFilePath", output.c_str()},
        {"ZYRHumanSKELETON_LEFT_SIDE_TAG_BONE", "L_"},
        {"ZYRHumanSKELETON_RIGHT_SIDE_TAG_BONE", "R_"},
        {"ZYRHumanSKELETON_FRONT_DIR", "X"},
        {"ZYRHumanSKELETON_UP_DIR", "Z"},
        {"ZYRHumanSKELETON_LOWEST_BONE", "L_Toe"},
        {"ZYRHumanSKELETON_HIGHEST_BONE", "J_HeadNub"},
        {"ZYRHumanSKELETON_OFFSET", "1.5"},
        {"ZYRHumanFOOT_OFFSET", "70"},
        {"ZYRHumanSKELETON_GENDER", "1"},
        {"ZYRHumanSKELETON_ROOT_ID", "J_Hips"},
        {"ZYRHumanSKELETON_LEFT_EYE_BONE", "L_Eye"},
        {"ZYRHumanSKELETON_LEFT_HAND_BONE", "L_Hand"},
        {"ZYRHumanSKELETON_LEFT_FOOT_BONE", "L_Foot"},
        {"ZYRHumanSKELETON_LEFT_COLLAR_BONE", "L_Clavicle"},
        {"ZYRHumanSKELETON_LEFT_ARM_BONE", "L_UpperArm"},
        {"ZYRHumanSKELETON_LEFT_FOREARM_BONE", "L_Forearm"},
        {"ZYRHumanSKELETON_LEFT_THUMB_BONE", "L_FingerTh1"},
        {"ZYRHumanSKELETON_LEFT_LEG_BONE", "L_Calf"},
    };
};

TEST_F(LimitFile, JointsWithoutAxesGetThemAndTheSavedFileReadsBack) {
    // The axes are listed in the order of kDegrees. Left and right differ in sign: the left
    // forearm starts with -Z, the right one with Z.
    const std::pair<int, const char*> expected[] = {
        {Forearm, "-Z -X Y"}, {Right(Forearm), "Z X Y"}, {Index2, "-X Z Y"}, {Right(Thumb2), "X -Z Y"},
        {Thigh, "-Y -X -Z"},  {Right(Calf), "Y -X Z"},   {Spine2, "Y -X Z"},
    };
    for (const auto& [id, axes] : expected) Undefine(id);
    // The hand keeps its axes, so its limits must come through unchanged.
    const PerDegree<double> kept = Joint(Hand).GetJointLimits()->minimum;
    ASSERT_TRUE(Generate());

    for (const auto& [id, axes] : expected) {
        std::string names;
        for (const Degree degree : kDegrees)
            names.append(names.empty() ? "" : " ").append(Joint(id).GetAxisName(degree));
        EXPECT_EQ(names, axes) << Joint(id).GetName();
    }
    // The skeleton was made as a man's, so female can only come from the gender switch, where 1
    // means a woman.
    EXPECT_TRUE(skeleton.female && skeleton.lowestBone == &Joint(Toe) && skeleton.landmarks.footOffset == 70);
    EXPECT_EQ(Joint(Hand).GetJointLimits()->minimum, kept);

    PerDegree<double> minimum, maximum;
    Services::getFAPFromMHAN("Saved", "L_Forearm", {true, false, false}, minimum, maximum);
    // The forearm had no axes, so it gets the generator's own limits: a quarter turn plus 0.5 for
    // flexion and abduction, and a bare quarter turn for pronation. The tolerance allows for the
    // trip through text.
    EXPECT_NEAR(maximum.flexion, ZYRPIBY2 + 0.5, 1e-6);
    EXPECT_NEAR(minimum.abduction, -ZYRPIBY2 - 0.5, 1e-6);
    EXPECT_NEAR(minimum.pronation, -ZYRPIBY2, 1e-6);
}

TEST_F(LimitFile, FromScratchRedefinesEveryBoneAndTellsOfAxesThatCoincide) {
    switches["ZYRHumanCreateFAPFromScratch"] = "1";
    // An eye looks straight to the front, which gives its flexion no direction: it keeps its axis.
    Joint(Eye).SetAxis(Degree::Flexion, JointAxis::Z);
    ExpectPopup();
    ExpectPopup();
    ASSERT_TRUE(Generate());
    // The hand had axes already and still gets the generated limit, unlike in the test above.
    EXPECT_EQ(Joint(Hand).GetJointLimits()->maximum.flexion, ZYRPIBY2 + 0.5);
    ASSERT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Popups()[0].message, "flexion axis Z and pronation axis is Z are aligned");
    EXPECT_EQ(Popups()[1].title, "Problem with flexion and pronation L_Eye");
}

TEST_F(LimitFile, AMissingOrWrongSwitchEndsTheGenerationUnsaved) {
    Write("Bad_to_055.mret", "one;Knee;L_Calf\n");
    // Null means unset. The gender is too large for a 32-bit integer, J_Head lacks the left side's
    // tag L_, and no table is written for Absent.
    const std::pair<const char*, const char*> faults[] = {
        {"ZYRHumanSKELETON_UP_DIR", nullptr},         {"ZYRHumanSKELETON_FRONT_DIR", "ahead"},
        {"ZYRHumanSKELETON_OFFSET", "much"},          {"ZYRHumanSKELETON_GENDER", "99999999999"},
        {"ZYRHumanSKELETON_LEFT_EYE_BONE", "J_Head"}, {"ZYRHumanSKELETON_LEFT_ARM_BONE", "Wing"},
        {"ZYRHumanCreateFAPFromScratch", "yes"},      {"TRY_JL_WITH_RETARGETING", "Absent"},
        {"TRY_JL_WITH_RETARGETING", "Bad"},
    };
    for (const auto& [name, value] : faults) {
        // Swaps in one fault and keeps the good value, which is put back at the end of the round,
        // so that faults don't add up. For a switch that wasn't in the map the good value is null,
        // and putting it back unsets it.
        const char* good = std::exchange(switches[name], value);
        const ExpectedDiagnostics reports;
        EXPECT_FALSE(Generate()) << name;
        EXPECT_EQ(reports.reports.size(), 1u) << name;
        switches[name] = good;
    }

    // Nothing tells the axes of a joint without children.
    Undefine(HeadTop);
    const ExpectedDiagnostics reports;
    EXPECT_FALSE(Generate());
    EXPECT_EQ(Joint(HeadTop).GetAxis(Degree::Pronation), JointAxis::None);
}

TEST_F(LimitFile, RetargetingTakesTheWellFormedLinesOfTheSourceBone) {
    // Of these lines the third one sets the calf's limits, in spite of its extra field and its
    // \r\n ending. The second has no number in front.
    Write("Source_to_055.mret", "no table line\n;skipped;L_Hand\n1;Left Knee;L_Calf;more\r\n2;Left Knee;Tail\n");
    // Traps surround the good lines: a bone whose name is merely the start of the wanted one, a
    // max without a number, a misspelt min and a leading space. Their bounds, 4 to 7, must not
    // show up in the result.
    Write("Source_skeleton.mhan",
          "BONE Left Knee\nFLEXION axis Y min -9 max 9\nPRONATION axis -Z min -0.1 max 0.2\n"
          "BONE Left\nPRONATION axis -Z min -7 max 7\n"
          "BONE Left Knee\r\nFLEXION axis -Z min -0.5 max 1.0\r\n"
          "PRONATION axis -Z min -6 max\nPRONATION axis -Z minimums -5 max 5\n PRONATION axis -Z min -4 max 4\n");
    switches["TRY_JL_WITH_RETARGETING"] = "Source";
    const ExpectedDiagnostics reports;
    ASSERT_TRUE(Generate());
    // Flexion -0.5 to 1.0 arrives turned round, negated and swapped, as -1.0 to 0.5. Pronation
    // keeps its -0.1 to 0.2, and abduction, which has no line in the source, is 0 at both ends.
    EXPECT_EQ(Joint(Calf).GetJointLimits()->minimum, (PerDegree<double>{-1.0, 0, -0.1}));
    EXPECT_EQ(Joint(Calf).GetJointLimits()->maximum, (PerDegree<double>{0.5, 0, 0.2}));
    EXPECT_TRUE(reports.Mention("pJoint"));
}

}  // namespace
