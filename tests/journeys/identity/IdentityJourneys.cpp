/*
 * Drives the Identity section as a user would and holds the texts it shows, the portrait, the
 * compass and the undo steps against the figure's own geometry. Tests typically take a snapshot
 * with Now(), edit, then undo and redo and compare the snapshots. The helpers read whichever
 * figure the driver's occurrence and human point to, so a test that adds another figure sets both
 * again and selects it before it opens the section. Switches set through the environment hold for
 * the whole process, which is why the tests unset them at their end.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/Files.h"

#include "human/figure/Mass.h"
#include "human/figure/Proportions.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanGlobal.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using ::testing::HasSubstr;

/// The number at the start of a shown measure, such as "1755 mm".
double NumberIn(const std::string& text) {
    // Reading stops at the first character that is no part of a number, so "1755 mm" gives 1755. A
    // text that does not start with a number throws.
    return std::stod(text);
}

// Runs through the meshes one after the other, so an index names the same vertex in two calls as
// long as the meshes stay the same. The comparisons before and after an edit rest on that.
std::vector<ZYRMathPoint> Vertices(const HumanData& human) {
    std::vector<ZYRMathPoint> vertices;
    for (const auto& mesh : human.human->GetSkinnedMeshes())
        for (const ZYRMathPointf& position : mesh->GetSkinnedPositions()) vertices.emplace_back(position);
    return vertices;
}

// Keeps only where each joint is, in the skeleton's order. A joint that turns in place does not
// show here.
std::vector<ZYRMathPoint> Joints(const HumanData& human) {
    std::vector<ZYRMathPoint> joints;
    for (const ZYRMathTransformation& joint : human.skeleton->GetJointsWMatrix()) joints.push_back(joint.GetOrigin());
    return joints;
}

class Identity : public PosingDriver<Journey> {
protected:
    // Two snapshots are equal when both texts and every vertex are, with no tolerance added. An
    // undo thus has to give back the very same body and not one close to it.
    struct Shown {
        std::string height, weight;
        std::vector<ZYRMathPoint> vertices;
        bool operator==(const Shown&) const = default;
    };
    Shown Now() { return {Text("HeightVal"), Text("WeightVal"), Vertices(*human)}; }

    /// In the human's frame, the soles on z = 0.
    double Mass() const {
        // Computed from the first mesh, the skin, and not from the shown text, so the weight on
        // the panel can be checked against the body itself.
        Figure skin;
        skin.meshes.push_back(human->human->GetSkinnedMeshes().front()->GetFigureMesh());
        return FigureMass(skin);
    }

    void OpenProportions() {
        // The header folds as well as unfolds, so it is clicked only while the grid is hidden. A
        // second call leaves the grid open.
        if (!IsShown("Grid")) Click("EditProportionExpanderHeader");
    }
    std::pair<double, double> Proportions() const {
        double a = 0, b = 0, c = 0, d = 0;
        HanPLMServices::getGlobalHumanProportionsFromKDB(human->human, a, b, c, d, 1);
        // The tests read the first value as the limbs' length and the second as the girth. The
        // other two are needed only for the call.
        return {a, b};
    }
    // Takes fractions from the grid's upper left corner, with y running down, and gives whole
    // pixels relative to the grid. In a grid 200 wide, x = 0.85 gives 170.
    Pixel InGrid(double x, double y) {
        const Bounds grid = BoundsOf("Grid");
        return {int(x * grid.width), int(y * grid.height)};
    }
    void ClickIn(const std::string& part, Pixel pixel) {
        MoveTo(pixel, part);
        Press();
        Release();
    }
    /// Whether the compass is held by a robot, as it is only then turned to a bone.
    bool GetRobotShown() {
        // A free compass has its first axis along ZYRMathI and its origin at zero. A difference in
        // either one means that it is held.
        return Compass().GetPosition().first != ZYRMathI || Compass().GetPosition().origin != ZYRMathPoint();
    }
    // In the coordinates of BoundsOf and not relative to the part, so it goes with moves in
    // "MainWindow", while InGrid goes with moves in "Grid".
    Pixel CentreOf(const std::string& part) {
        const Bounds bounds = BoundsOf(part);
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
};

TEST_F(Identity, TheSectionShowsWhoTheManIsAndHowTheUnitsSayHeMeasures) {
    OpenEdition();
    EXPECT_TRUE(IsChecked("IdentitySectionBtn"));
    EXPECT_EQ(Text("TitleVal"), "Human.1");
    EXPECT_EQ(Text("GenderVal"), "Man");
    EXPECT_THAT(Text("HeightVal"), testing::EndsWith(" mm"));
    // Two percent of 1755 allows about 35 mm either way. The weight below gets five percent, about
    // 4.2 kg.
    EXPECT_NEAR(NumberIn(Text("HeightVal")), 1755, 0.02 * 1755);
    EXPECT_EQ(Text("WeightVal"), std::to_string(std::lround(Mass())) + " kg");
    EXPECT_NEAR(NumberIn(Text("WeightVal")), 84.6, 0.05 * 84.6) << "the survey's median man";
    EXPECT_EQ(Text("ScaleEditor"), "1.00");
    Screenshot("identity");

    const Picture face = Grab("PortraitPic");
    EXPECT_GT(face.Count({228, 178, 148}, 60), face.width * face.height / 20) << "the skin shows in the portrait";

    // Kept from before the units change, to be compared with the inches turned back into
    // millimetres.
    const std::string millimetres = Text("HeightVal");
    const std::string undo = UndoTitle();
    PressHeader("Settings");
    ChooseInCombo("LENGTHCombo", 3);
    ChooseInCombo("MASSCombo", 1);
    Screenshot("identity-units");
    EXPECT_THAT(Text("HeightVal"), testing::EndsWith(" in")) << "at once, before OK";
    Click("OkButton");
    // 1755 mm is about 69.09 in. Half a millimetre leaves room for the rounding of the shown text.
    EXPECT_NEAR(NumberIn(Text("HeightVal")) * 25.4, NumberIn(millimetres), 0.5);
    EXPECT_THAT(Text("WeightVal"), testing::EndsWith(" lb"));
    EXPECT_NEAR(NumberIn(Text("WeightVal")) * 0.45359237, Mass(), 1);
    // Units change how measures are shown and not the document, so they add no undo step.
    EXPECT_EQ(UndoTitle(), undo);
}

TEST_F(Identity, AScaleGrowsTheManAboutHisSolesInOneStep) {
    OpenEdition();
    const Shown before = Now();
    const std::vector<ZYRMathPoint> joints = Joints(*human);
    const std::string portraits = TemporaryPath("portraits");
    ASSERT_TRUE(ZYRCreateDirectory(portraits));
    setenv("HanPortraitOutput", portraits.c_str(), 1);
    // Counts the portraits written to the folder, reading it anew at each call.
    const auto rendered = [&] { return HanPLMServices::GetFilesNameInDirectory(portraits, ".jpg").size(); };

    Type("ScaleEditor", "1.2");
    const std::vector<ZYRMathPoint> vertices = Vertices(*human), grown = Joints(*human);
    ASSERT_EQ(vertices.size(), before.vertices.size());
    // Every 101st vertex is enough of a sample. Going 1.2 of the way from the origin to a point
    // scales it about the soles: a vertex at height 1000 is expected at 1200.
    for (std::size_t i = 0; i < vertices.size(); i += 101)
        ASSERT_LT(Distance(vertices[i], Lerp(ZYRMathPoint(), before.vertices[i], 1.2)), 0.05) << i;
    for (std::size_t j = 0; j < joints.size(); ++j)
        EXPECT_LT(Distance(grown[j], Lerp(ZYRMathPoint(), joints[j], 1.2)), 0.05) << j;
    EXPECT_NEAR(NumberIn(Text("HeightVal")), 1.2 * NumberIn(before.height), 1);
    EXPECT_THAT(UndoTitle(), HasSubstr("1.20"));
    EXPECT_EQ(rendered(), 0U) << "the portrait waits for the window to rest";
    Advance(0.6);
    EXPECT_EQ(rendered(), 1U) << "then it is renewed, once for the edit and its refreshes";
    unsetenv("HanPortraitOutput");

    const Shown larger = Now();
    Undo();

    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Text("ScaleEditor"), "1.00");
    Redo();
    EXPECT_EQ(Now(), larger);

    const Bounds editor = BoundsOf("ScaleEditor");
    // Hits the editor's upper arrow, near its right edge and above the middle, which adds 0.01.
    // The undo after it must take back this step alone and leave the scale of 1.20.
    ClickIn("ScaleEditor", {editor.width - 6, editor.height / 4});
    EXPECT_EQ(Text("ScaleEditor"), "1.21");
    EXPECT_THAT(UndoTitle(), HasSubstr("1.21"));
    Undo();
    EXPECT_EQ(Now(), larger);

    Type("ScaleEditor", "1.215");
    EXPECT_EQ(Text("ScaleEditor"), "1.22") << "two decimals shown";
    // The text and the undo title round to 1.22, but the figure must keep 1.215, or each look at
    // the panel could cost precision.
    EXPECT_FLOAT_EQ(human->human->humanScale, 1.215F) << "the scale as typed";
    EXPECT_THAT(UndoTitle(), HasSubstr("1.22"));

    // A zero is held at the lowest scale, 0.10, and the text, the figure and the undo title all
    // have to tell the same.
    Type("ScaleEditor", "0");
    EXPECT_EQ(Text("ScaleEditor"), "0.10");
    EXPECT_FLOAT_EQ(human->human->humanScale, 0.1F);
    EXPECT_THAT(UndoTitle(), HasSubstr("0.10"));
}

TEST_F(Identity, RefreshesInARowRenderThePortraitOnceTheWindowHasRested) {
    OpenEdition();
    const std::string portraits = TemporaryPath("portraits");
    ASSERT_TRUE(ZYRCreateDirectory(portraits));
    setenv("HanPortraitOutput", portraits.c_str(), 1);
    const auto rendered = [&] { return HanPLMServices::GetFilesNameInDirectory(portraits, ".jpg").size(); };

    // The pauses add up to 0.9 s, longer than the time-out, yet each one alone is shorter. Without
    // a restart at every edit a portrait would be written within the loop.
    for (const char* scale : {"1.1", "1.2", "1.3"}) {
        Type("ScaleEditor", scale);
        Advance(0.3);
    }
    EXPECT_EQ(rendered(), 0U) << "each refresh puts the time-out off";
    // With the loop's last pause this makes 0.6 s of rest, enough for the one portrait.
    Advance(0.3);
    EXPECT_EQ(rendered(), 1U);
    Advance(2);
    EXPECT_EQ(rendered(), 1U) << "and nothing is left waiting";
    unsetenv("HanPortraitOutput");
}

TEST_F(Identity, TheTakePhotoButtonPortraysTheHumanAsTheViewShowsHim) {
    EXPECT_FALSE(IsShown("TakeIDPhotoBtn")) << "only with the switch";
    // Set before the section opens, as the button has to be there when it does.
    setenv("ZYRHumanCustomThumbnail", "1", 1);
    OpenEdition();
    ASSERT_TRUE(IsShown("TakeIDPhotoBtn"));
    // Lets the portrait that is still waiting be drawn, so that the picture taken next is the
    // final one.
    Advance(1);
    const Picture ownView = Grab("PortraitPic");

    Click("TakeIDPhotoBtn");
    const Picture seen = Grab("PortraitPic");
    EXPECT_GT(seen.Differences(ownView), seen.width * seen.height / 10) << "from the view, not from his own eyes";

    // Moved and turned, and the view with him: he is seen as before.
    const ZYRMathTransformation placement = ZYRMathTransformation::Rotation({}, ZYRMathK, std::numbers::pi / 2) *
                                            ZYRMathTransformation(ZYRMathVector(2000, 0, 0));
    // The shift applies first and the quarter turn after it, so the figure's origin goes to (2000,
    // 0, 0) and is then swung round to 2000 along the second axis.
    occurrence->SetAbsPosition(placement);
    ZYR3DViewpoint& view = *Viewer()->GetMain3DViewpoint();
    const ZYRCamera camera = view.GetCamera();
    ZYRCamera carried = camera;
    // The eye is a point and takes both the shift and the turn. The sight and the up are
    // directions, so as vectors they take only the turn.
    carried.eye = placement * camera.eye;
    carried.sight = placement * ZYRMathVector(camera.sight);
    carried.up = placement * ZYRMathVector(camera.up);
    view.SetCamera(carried);
    Settle();
    Click("TakeIDPhotoBtn");
    EXPECT_LT(Grab("PortraitPic").Differences(seen), seen.width * seen.height / 50) << "moved with the view";
    view.SetCamera(camera);

    // The placement is absolute: it replaces the earlier one, and the figure stands at the origin
    // again, turned by half before the camera that was just put back.
    occurrence->SetAbsPosition(ZYRMathTransformation::Rotation({}, ZYRMathK, std::numbers::pi));
    Settle();
    Click("TakeIDPhotoBtn");
    EXPECT_GT(Grab("PortraitPic").Differences(seen), seen.width * seen.height / 10) << "the view shows his back";
    unsetenv("ZYRHumanCustomThumbnail");
}

TEST_F(Identity, TheDevelopersProportionHookHearsEachScaleAndProportionChange) {
    OpenEdition();
    int heard = 0;
    // Adds one only if the hook is given this very figure, so a call for another would leave the
    // count behind.
    hotLoadedFunctions().proportionsChanged = [&](HumanData& data) { heard += &data == human; };
    Type("ScaleEditor", "1.1");
    EXPECT_EQ(heard, 1);
    Undo();
    EXPECT_EQ(heard, 2);
    OpenProportions();
    ClickIn("Grid", InGrid(0.8, 0.2));
    EXPECT_EQ(heard, 3);
    // The hook outlives the test, while the lambda refers to the test's own counter. It has to be
    // cleared before the test ends.
    hotLoadedFunctions().proportionsChanged = nullptr;
    Type("ScaleEditor", "1.2");
    EXPECT_EQ(heard, 3) << "nothing is called once it is unset";
}

TEST_F(Identity, AClickInTheGridGivesTheFigureTheProportionsUnderThePointer) {
    OpenEdition();
    OpenProportions();
    Screenshot("identity-grid");
    const Shown before = Now();
    const double mass = Mass();
    const Bounds grid = BoundsOf("Grid");
    const Pixel corner = InGrid(0.85, 0.15);

    ClickIn("Grid", corner);
    const Pixel centre = CentreOf("Cursor");
    // The cursor's centre counts from the window and the click from the grid, hence the
    // subtraction.
    EXPECT_NEAR(centre.x - grid.x, corner.x, 1);
    EXPECT_NEAR(centre.y - grid.y, corner.y, 1);
    const auto [limbs, girth] = Proportions();
    EXPECT_NEAR(limbs, 0.85, 1.0 / grid.width);
    // The grid's y runs down, so 0.15 from the top is 0.85 of the height. The man's girth spans
    // 1.6 about 0.5, from -0.3 to 1.3, and here comes to 1.6 * 0.35 + 0.5 = 1.06.
    EXPECT_NEAR(girth, 1.6 * (0.85 - 0.5) + 0.5, 1.6 / grid.height);
    EXPECT_GT(NumberIn(Text("HeightVal")), NumberIn(before.height) + 10) << "longer limbs";
    EXPECT_GT(Mass(), mass * 1.05) << "a stouter body";
    EXPECT_EQ(Text("WeightVal"), std::to_string(std::lround(Mass())) + " kg");
    EXPECT_EQ(UndoTitle(), "Change proportions");

    const Shown changed = Now();
    Undo();
    EXPECT_EQ(Now(), before);
    Redo();
    EXPECT_EQ(Now(), changed);
    // Back to the first body, so that the drag can be compared with the same snapshot.
    Undo();

    // A drag beyond the edge holds the cursor at it, and changes the body only at the release.
    MoveTo(CentreOf("Cursor"), "MainWindow");
    Press();
    MoveTo({grid.x + grid.width + 80, grid.y - 60}, "MainWindow");
    EXPECT_EQ(Now(), before);
    const Bounds cursor = BoundsOf("Cursor");
    EXPECT_EQ(cursor.x + cursor.width, grid.x + grid.width);
    EXPECT_EQ(cursor.y, grid.y);
    Release();
    EXPECT_NE(Now(), before);
    // The whole cursor stays inside the grid, so its centre stops 25 pixels before the edge. In a
    // grid 200 wide the limbs reach 0.875 and not 1.
    EXPECT_NEAR(Proportions().first, 1 - 25.0 / grid.width, 1.0 / grid.width);
}

TEST_F(Identity, TheWomansGridSpansMoreGirthAndARestingReleaseChangesNothing) {
    // Both members are set again, as the helpers read them. The section shows the selected figure,
    // so the woman is selected before it is opened.
    occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(true));
    human = HanPLMServices::GetHumanData(occurrence);
    Settle();
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_EQ(Text("GenderVal"), "Woman");
    EXPECT_NEAR(NumberIn(Text("HeightVal")), 1626, 0.02 * 1626);
    EXPECT_NEAR(NumberIn(Text("WeightVal")), 66.8, 0.05 * 66.8);
    OpenProportions();
    const Bounds grid = BoundsOf("Grid");
    ClickIn("Grid", {grid.width / 2, 25});
    // The woman's girth spans 2.2 where the man's spans 1.6. In a grid 250 high, 25 pixels from
    // the top give 2.2 * 0.4 + 0.5 = 1.38.
    EXPECT_NEAR(Proportions().second, 2.2 * (1 - 25.0 / grid.height - 0.5) + 0.5, 2.2 / grid.height);

    const Shown before = Now();
    const std::string undo = UndoTitle();
    const Pixel centre = CentreOf("Cursor");
    MoveTo(centre, "MainWindow");
    Press();
    Release();
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(UndoTitle(), undo);
    // As the press without a move added no step, this undo takes back the click in the grid, and
    // the body has to change.
    Undo();
    EXPECT_NE(Now(), before);

    Click("EditProportionExpanderHeader");
    EXPECT_FALSE(IsShown("Grid"));
    // The first press closes the edition and the second opens it again, which shows that the
    // folded state is remembered.
    PressHeader(kEditionButton);
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_TRUE(IsShown("EditProportionExpander"));
    EXPECT_FALSE(IsShown("Grid")) << "the expander stays folded";
}

/// The distance of each skin vertex that the joint holds alone, from the joint's bone, in the human's frame.
std::vector<double> GirthAround(const HumanData& human, int joint) {
    const ZYRRTHumanSkinnedMesh& skin = *human.human->GetSkinnedMeshes().front();
    const ZYRMathPoint start = human.skeleton->GetJoint(joint)->GetJointWMatrix().GetOrigin();
    // The bone runs from the joint to its first child, so the joint must have at least one.
    const ZYRMathPoint end = human.skeleton->GetJoint(joint)->GetChildren().front()->GetJointWMatrix().GetOrigin();
    std::vector<double> distances;
    const auto positions = skin.GetSkinnedPositions();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const FigureVertex& vertex = skin.GetFigureMesh().vertices[i];
        // A vertex shared with a neighbouring joint also follows that one, which would blur the
        // measure. Only those held to 99 percent by this joint count.
        if (int(vertex.joints[0]) != joint || vertex.weights[0] < 0.99F) continue;
        // Leaves the part of the offset that is square to the bone. With the bone along x, an
        // offset of (100, 30, 40) gives a distance of 50.
        distances.push_back(Reject(ZYRMathPoint(positions[i]) - start, (end - start).Normalized()).Norm());
    }
    return distances;
}

bool Thicker(const std::vector<double>& after, const std::vector<double>& before) {
    // Lists that are empty or do not match fail, since a comparison of no vertices would otherwise
    // pass. Every single vertex must then have gained at least two percent.
    if (after.size() != before.size() || before.empty()) return false;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] < before[i] * 1.02) return false;
    return true;
}

TEST_F(Identity, AFingerChosenInTheTreePutsTheCompassOnTheHand) {
    OpenEdition();
    Click("EditIn3DBtn");
    // A finger joint has no cube of its own, so choosing it leads to the hand's.
    ClickInTree(Joint(JointId::Index2).GetDisplayName());
    EXPECT_TRUE(GetRobotShown());
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(JointId::Hand)), 1) << "in the middle of the hand";
    EXPECT_TRUE(Display().GetSkeletonJoint3DRep(JointId::Hand)->IsHighlighted());
    Screenshot("identity-finger");

    ClickInTree(Joint(JointId::Forearm).GetDisplayName());
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(JointId::Forearm)), 1)
        << "a bone with its own cube";
}

TEST_F(Identity, EditIn3DThickensAForearmAndWithSymmetryItsTwinInOneStep) {
    OpenEdition();
    Click("EditIn3DBtn");
    EXPECT_TRUE(HasAny(Display().GetVisuParam(), SkeletonView::ProportionJoints));
    // Symmetry is off when the section opens, so one click turns it on. The second click below
    // turns it off for the drag of one arm.
    Click("SymmetryBtn");
    ASSERT_TRUE(human->symmetry);

    const int left = JointId::Forearm, right = JointId::Right(JointId::Forearm);
    ClickBone(left);  // its cube is in the middle of the bone
    const ZYRMathAxis placed = Compass().GetPosition();
    EXPECT_LT(Distance(placed.origin, MiddleOfBone(left)), 1) << "the compass sits in the middle of the bone";
    Screenshot("identity-3d");

    const Shown before = Now();
    const std::vector<double> leftBefore = GirthAround(*human, left), rightBefore = GirthAround(*human, right);
    // Thickening must leave the bone's two ends where they are, so both are kept for comparison.
    const ZYRMathPoint elbow = PositionOf(left), wrist = PositionOf(JointId::Hand);
    // A third thicker: enough for the weight to show it.
    DragCompass(CompassElement::TranslateSecond, placed.second.Normalized() * 130);
    EXPECT_TRUE(Thicker(GirthAround(*human, left), leftBefore));
    EXPECT_TRUE(Thicker(GirthAround(*human, right), rightBefore));
    EXPECT_LT(Distance(PositionOf(left), elbow), 1e-6);
    EXPECT_LT(Distance(PositionOf(JointId::Hand), wrist), 1e-6);
    EXPECT_GT(NumberIn(Text("WeightVal")), NumberIn(before.weight));
    EXPECT_EQ(UndoTitle(), "Change bone proportions");
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(left)), 1) << "back in the middle";

    const Shown thick = Now();
    Undo();
    EXPECT_EQ(Now(), before);
    Redo();
    EXPECT_EQ(Now(), thick);
    // Both arms are back to their first girth, so the lists taken above serve for the drag without
    // symmetry too.
    Undo();

    Click("SymmetryBtn");
    ASSERT_FALSE(human->symmetry);
    ClickBone(left);  // its cube is in the middle of the bone
    DragCompass(CompassElement::TranslateSecond, Compass().GetPosition().second.Normalized() * 40);
    EXPECT_TRUE(Thicker(GirthAround(*human, left), leftBefore));
    // Exact equality: without symmetry the right forearm must not be touched at all.
    EXPECT_EQ(GirthAround(*human, right), rightBefore);

    Click("EditIn3DBtn");
    EXPECT_FALSE(HasAny(Display().GetVisuParam(), SkeletonView::ProportionJoints));
}

TEST_F(Identity, ALengthDragLengthensBothForearmsAndTheSkinFollows) {
    setenv("ZYRHumanBoneLengthEditionLA", "1", 1);
    OpenEdition();
    Click("EditIn3DBtn");
    ASSERT_FALSE(human->symmetry) << "the twin follows whatever the symmetry";
    const int left = JointId::Forearm, right = JointId::Right(JointId::Forearm);
    // Measures from the joint to its first child at each call, so it follows every edit, undo and
    // rebuild.
    const auto length = [&](int id) {
        return Distance(PositionOf(id), PositionOf(human->skeleton->GetJoint(id)->GetChildren().front()->GetJointID()));
    };
    const double before = length(left);
    const Shown shown = Now();
    const std::vector<ZYRMathPoint> joints = Joints(*human);

    ClickBone(left);
    DragCompass(CompassElement::TranslateFirst, Compass().GetPosition().first.Normalized() * 40);
    EXPECT_GT(length(left), before + 1);
    EXPECT_NEAR(length(right), length(left), 1e-6);
    Screenshot("identity-length");
    EXPECT_NE(Vertices(*human), shown.vertices) << "the hand's skin goes with it";
    EXPECT_EQ(UndoTitle(), "Change bone proportions");
    // The new length has to be kept in the human's data and not only in the skeleton shown, or a
    // rebuild would lose it.
    ASSERT_EQ(human->starter->RebuildRTHuman(), S_OK);
    EXPECT_GT(length(left), before + 1) << "kept through a rebuild";

    Undo();
    EXPECT_EQ(Joints(*human), joints);
    EXPECT_EQ(Vertices(*human), shown.vertices);
    Redo();
    EXPECT_GT(length(left), before + 1);

    ClickBone(left);
    // Pulls inwards by far more than a forearm's length. The length has to stop at one millimetre
    // and not pass through zero.
    DragCompass(CompassElement::TranslateFirst, -Compass().GetPosition().first.Normalized() * 3000);
    EXPECT_GE(length(left), 1 - 1e-6) << "never shorter than a millimetre";
    // A bone without length has no direction, and normalizing it could spread NaN into the skin.
    for (const ZYRMathPoint& vertex : Vertices(*human)) ASSERT_FALSE(std::isnan(vertex.x));
    EXPECT_NEAR(length(right), length(left), 1e-6);
    unsetenv("ZYRHumanBoneLengthEditionLA");
}

TEST_F(Identity, TheCompassFollowsTheBoneThroughScalesAndPlacements) {
    OpenEdition();
    Click("EditIn3DBtn");

    const int forearm = JointId::Forearm;
    // Along the bone, then across it and the line of sight, in the scene.
    const auto standsToTheBone = [&] {
        const ZYRMathAxis axis = Compass().GetPosition();
        const ZYRMathVector bone = (PositionOf(JointId::Hand) - PositionOf(forearm)).Normalized();
        const ZYRMathVector sight = axis.origin - Viewer()->GetMain3DViewpoint()->GetEyePosition();
        // For unit vectors a product of 1 means the same direction and 0 a right angle: the first
        // axis lies along the bone, and the second is square to both the bone and the line of
        // sight.
        EXPECT_NEAR(Dot(axis.first.Normalized(), bone), 1, 1e-6);
        EXPECT_NEAR(Dot(axis.second.Normalized(), bone), 0, 1e-6);
        EXPECT_NEAR(Dot(axis.second.Normalized(), sight.Normalized()), 0, 1e-6);
    };
    ClickBone(forearm);
    standsToTheBone();
    Type("ScaleEditor", "1.1");
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(forearm)), 1) << "on the larger forearm";
    Undo();
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(forearm)), 1)
        << "on the forearm that undo gave back";
    Redo();
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(forearm)), 1) << "on the larger forearm again";

    // A click beside the figure empties the selection and lets the compass go. The scale edit
    // after it refreshes the section, which must not select the forearm again.
    ClickAt({20, 200});
    EXPECT_FALSE(GetRobotShown());
    Type("ScaleEditor", "1.2");
    EXPECT_FALSE(GetRobotShown()) << "an empty selection is not brought back";

    occurrence->SetAbsPosition(ZYRMathTransformation::Rotation({}, ZYRMathK, std::numbers::pi / 2) *
                               ZYRMathTransformation(ZYRMathVector(2000, 0, 0)));
    // With the figure away from the origin and turned, the same checks show that the compass is
    // placed in the scene and not in the human's own frame.
    Settle();
    ClickBone(forearm);
    standsToTheBone();

    Click("EditIn3DBtn");
    EXPECT_FALSE(HasAny(Display().GetVisuParam(), SkeletonView::ProportionJoints));
    EXPECT_FALSE(GetRobotShown());
}

TEST_F(Identity, OnlyATemplateFigureOffersItsProportions) {
    // A fixed figure comes from its own file. It still shows its measures, but neither the grid
    // nor the edition in 3D is offered.
    occurrence = HanPLMFactory::AddHuman(
        CreateHumanTemplateRelative(FigureKind::Fixed, "resources/humans/realistic/Clara/Clara.han"));
    human = HanPLMServices::GetHumanData(occurrence);
    Settle();
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_TRUE(IsShown("HeightVal"));
    EXPECT_FALSE(IsShown("EditProportionExpander"));
    EXPECT_FALSE(IsShown("Grid"));
    EXPECT_FALSE(IsShown("EditIn3DBtn"));
}

TEST_F(Identity, AFixedFigureTakesALengthDragWithoutUndoStep) {
    // This switch is what sets the test apart from the one before: with it a fixed figure offers
    // the edition in 3D, though still no grid.
    setenv("ZYRHumanBoneLengthEditionLA", "1", 1);
    occurrence = HanPLMFactory::AddHuman(
        CreateHumanTemplateRelative(FigureKind::Fixed, "resources/humans/realistic/Clara/Clara.han"));
    human = HanPLMServices::GetHumanData(occurrence);
    Settle();
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_FALSE(IsShown("Grid"));
    Click("EditIn3DBtn");
    const int forearm = JointId::Forearm, hand = JointId::Hand;
    const double before = Distance(PositionOf(forearm), PositionOf(hand));
    const std::string undo = UndoTitle();
    ClickBone(forearm);
    DragCompass(CompassElement::TranslateFirst, Compass().GetPosition().first.Normalized() * 40);
    EXPECT_GT(Distance(PositionOf(forearm), PositionOf(hand)), before + 1);
    // The bone has grown, yet the title is the same: on a fixed figure the drag is no step that
    // can be undone.
    EXPECT_EQ(UndoTitle(), undo);
    unsetenv("ZYRHumanBoneLengthEditionLA");
}

TEST_F(Identity, AParametricBodyShowsItsMeasuresWithoutProportions) {
    HumanTemplate parametric =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    // Set on the template before the human is made from it, as the shown gender comes from these
    // values.
    parametric.iso_params = defaultIsoParams(1, 2);
    occurrence = HanPLMFactory::AddHuman(parametric);
    human = HanPLMServices::GetHumanData(occurrence);
    Settle();
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(0.1);
    EXPECT_EQ(Text("GenderCombo"), "Woman") << "the parametric section's gender, in the gender row";
    EXPECT_THAT(Text("HeightValSpinBox"), testing::EndsWith(" mm"));
    EXPECT_FALSE(IsShown("EditProportionExpander"));
    EXPECT_FALSE(IsShown("EditIn3DBtn"));
}

TEST_F(Identity, ARebuildKeepsTheProportions) {
    OpenEdition();
    OpenProportions();
    // Low and to the left: short limbs and a girth of about 1.6 * (0.2 - 0.5) + 0.5 = 0.02. With
    // the scale typed next, the rebuild has two kinds of edit to bring back, vertex for vertex.
    ClickIn("Grid", InGrid(0.2, 0.8));
    Type("ScaleEditor", "1.1");
    const std::vector<ZYRMathPoint> shaped = Vertices(*human);
    ASSERT_EQ(human->starter->RebuildRTHuman(), S_OK);
    EXPECT_EQ(Vertices(*human), shaped);
}

}  // namespace
