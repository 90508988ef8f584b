// What a human sees: the vision panel's picture, as the Tools menu opens it on the selected human.
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <cmath>
#include <set>

#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "command/CommandHeader.h"
#include "human/runtime/HumanMovable.h"
#include "model/Document.h"
#include "model/Workstation.h"
#include "scene/ZYRViewpoint.h"
#include "scene/ZYRVisEnvMapGenerator.h"
#include "scripting/vision/ZYRHumanVisionPanel.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

constexpr const char* kVision = "ZYRHumanVisionPanelHdr";
// The twin's defaults: a field of 90 degrees left and right, 60 up and down, in a 240-pixel zone.
constexpr int kLeft = 90, kRight = 90, kUp = 60, kLow = 60, kZone = 240;
// Pixels for one degree: 240 / (60 + 60) = 2. Expected positions below are written as degrees
// times this value.
constexpr double kQ = double(kZone) / (kUp + kLow);

// A pixel's red, green and blue as ints: two pixels compare with == whatever their alpha, and the
// sums of a box mean have room.
struct Bytes {
    int r, g, b;
    bool operator==(const Bytes&) const = default;
};

Bytes At(const ZYRPixelImage& image, int x, int y) {
    const ZYRColorRGBA c = image.GetPixel(x, y);
    return {c.red, c.green, c.blue};
}

// Drives the vision panel through the window and reads its picture back. A human has to stand in
// the scene before Eyes or AddRedBox is called, since both work from the head. Panel and Shown
// look the panel up again at each call and own nothing; they give null while no panel runs, and
// Shown also while the panel has no picture yet.
class Vision : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }

    /// Where the picture is seen from, and the head's sight and up direction.
    HumanVision Eyes() const {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // compiles only in void functions.
        HumanVision vision;
        EXPECT_EQ(ZYRVivoExpHumanUIServices::GetVisionFromHuman(newZYRHumanMovable(occurrence, human).Get(),
                                                                Skeleton().GetJoint("J_Head"), vision),
                  S_OK);
        return vision;
    }
    /// A red cube at the height of the sight, `degrees` to the left of the head, 1.5 m from the picture's eye.
    void AddRedBox(double degrees, double up = 0, double half = 40) {
        const HumanVision eyes = Eyes();
        // Up cross sight points left: with the sight along x and up along z it is y.
        const ZYRMathVector left = Cross(eyes.up, eyes.sight);
        // The right operand acts first: the sight is tilted about the left axis, where a negative
        // angle lifts it, and then turned to the left about the up direction. Turning last keeps
        // the height, so 40 and 12 end at 40 degrees left and 12 up.
        const ZYRMathVector towards = ZYRMath3x3Matrix::Rotation(eyes.up, degrees * ZYRPI / 180) *
                                      (ZYRMath3x3Matrix::Rotation(left, -up * ZYRPI / 180) * eyes.sight);
        const ZYRMathPoint centre = eyes.eye + towards * 1500;
        ProductShape shape = {MakeProductBox({-half, -half, -half}, {half, half, half}, 0xFF0000)};
        // Holds the box added last; an earlier one stays in the document without a reference here.
        redBox = Editor()->GetDocument()->GetRoot()->AddProduct(MakeRef<ZYRIPLMNavReference>("Red box", shape),
                                                                ZYRMathTransformation(centre.AsVector()));
        Settle();
    }
    void OpenOnTheHuman() {
        // A test that has placed its human already keeps it, so the panel opens on the one that
        // Eyes measures.
        if (!human) AddHuman();
        ClickHuman();
        PressHeader(kVision);
        Advance(0.2);
    }
    ZYRHumanVisionPanel* Panel() const {
        const auto& panels = ZYRHumanVisionPanel::GetRunningPanels();
        return panels.empty() ? nullptr : panels.back();
    }
    const ZYRPixelImage* Shown() const { return Panel() ? Panel()->GetShownImage() : nullptr; }

    /// Where the red shows in an image whose row 0 is the bottom: the mean column and row of its pixels.
    static std::optional<ZYRMathPoint2Df> RedIn(const ZYRPixelImage& image) {
        double x = 0, y = 0;
        int count = 0;
        for (int row = 0; row < image.GetHeight(); ++row) {
            for (int column = 0; column < image.GetWidth(); ++column) {
                const Bytes c = At(image, column, row);
                // The red need not be full, but the other two channels must stay low: (150, 30,
                // 30) counts, the ring's (255, 255, 0) does not.
                if (c.r > 120 && c.g < 60 && c.b < 60) x += column, y += row, ++count;
            }
        }
        // Fewer than four red pixels count as none, so a stray one gives no position. This also
        // keeps a count of zero out of the division.
        if (count < 4) return std::nullopt;
        return ZYRMathPoint2Df(float(x / count), float(y / count));
    }

    /// Turns the compass's ring about the head's up direction by `degrees` to the left, in 0.3 s; gives the picture's
    /// revisions as the drag goes.
    std::vector<std::uint64_t> TurnHeadLeft(double degrees) {
        const ZYRMathVector up = Eyes().up;
        const ZYRMathAxis axis = Compass().GetPosition();
        // The ring is chosen by measure, not by a fixed index: the axis with the largest absolute
        // product with the up direction is the one closest to it.
        int best = 0;
        for (int i = 1; i < 3; ++i) {
            if (std::abs(Dot(axis.Direction(i), up)) > std::abs(Dot(axis.Direction(best), up))) best = i;
        }
        // Turned over if the axis points down, so that a positive angle is a turn to the left
        // whichever way the compass stands.
        const ZYRMathVector axle = axis.Direction(best) * (Dot(axis.Direction(best), up) > 0 ? 1 : -1);
        const Pixel grip = Grip(Compass(), int(CompassElement::RotateFirst) + best);
        // The scene point under the grip: the ray through its pixel, cut with the ring's plane. If
        // they don't cross, the origin is used, which no turn about this axle moves.
        const ZYRMathPoint held = ZYRMathPlane(axis.origin, axle)
                                      .Intersect(Viewer()->GetRayFromPixel(ZYRMathPoint2Df(grip.x, grip.y)))
                                      .value_or(axis.origin);
        std::vector<std::uint64_t> revisions;
        for (int step = 1; step <= 6; ++step) {
            // Each target is turned from the first held point by the whole angle so far, for 30
            // degrees 5, 10, 15 and on to 30, so errors do not add up from step to step.
            MoveTo(
                Project(ZYRMathTransformation::Rotation(axis.origin, axle, degrees * ZYRPI / 180 * step / 6) * held));
            Advance(0.05);
            revisions.push_back(Revision());
        }
        Release();
        return revisions;
    }
    // 0 means no picture, so revisions can be compared without a null check.
    std::uint64_t Revision() const { return Shown() ? Shown()->GetRevision() : 0; }

    Ref<ZYRIPLMNavOccurrence> redBox;
};

TEST_F(Vision, ToolsVisionShowsTheFieldOfTheHeadSharpAroundTheSightAndFramed) {
    AddHuman();
    AddRedBox(30);
    // Up on the left, where neither the ring nor the fade hides it.
    AddRedBox(40, 12, 60);
    OpenOnTheHuman();
    ASSERT_TRUE(IsShown("VisionPanel"));
    Screenshot("vision-panel");
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Panel()->GetHeadJointName(), "J_Head");
    const ZYRPixelImage* image = Shown();
    ASSERT_TRUE(image) << "no picture";
    EXPECT_EQ(image->GetWidth(), 362);
    EXPECT_EQ(image->GetHeight(), 241);
    EXPECT_TRUE(image->IsBottomUp());

    // The unblurred field, cut from a panorama made from the same eye.
    const HumanVision vision = Eyes();
    // A copy, so the viewpoint keeps its own camera. The eye and the two directions are replaced,
    // the other settings stay as the viewer has them.
    ZYRCamera camera = Viewer()->GetMain3DViewpoint()->GetCamera();
    camera.eye = vision.eye;
    camera.sight = vision.frameY;
    camera.up = vision.frameX;
    ZYRVisEnvMapGenerator::GPUData gpu;
    const Ref<ZYRVisTexture> texture = ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
        camera, ZYRVisEnvMapGenerator::SupportConfig(*Viewer()), Viewer()->GetInfiniteEnvironment(), 1, 724, 362, gpu);
    ASSERT_TRUE(texture);
    const Ref<ZYRPixelImage> panorama = IVisTextureExporter::Export(*texture);
    ASSERT_TRUE(panorama);
    // The panorama's 724 by 362 pixels hold 360 by 180 degrees. Columns 181 to 543 are its middle
    // 180 degrees and rows 60 to 301 about 120, which makes 362 by 241 pixels. That is the size of
    // the shown picture, so the same (x, y) means the same direction in both.
    const Ref<ZYRPixelImage> sharp = panorama->CreateSubImage(181, 60, 543, 301);
    ASSERT_TRUE(sharp);

    const double cx = image->GetWidth() / 2.0, cy = image->GetHeight() / 2.0;
    int inDisc = 0, blurred = 0;
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // The ring runs 30 degrees from the sight, 60 pixels from the centre. Leaving out 58
            // to 62 keeps its line out of both counts.
            if (d < 58) {
                inDisc += At(*image, x, y) == At(*sharp, x, y);
            } else if (d > 62 && d < 88 && x >= 4 && y >= 4 && x < image->GetWidth() - 4 &&
                       y < image->GetHeight() - 4) {
                int sum[3] = {};
                for (int j = -4; j <= 4; ++j) {
                    for (int i = -4; i <= 4; ++i) {
                        const Bytes c = At(*sharp, x + i, y + j);
                        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                    }
                }
                // Dividing ints drops the fraction, and the pixels are compared to the byte, so a
                // blur that rounds in another way would fail here.
                blurred += At(*image, x, y) == Bytes{sum[0] / 81, sum[1] / 81, sum[2] / 81};
            } else {
                continue;
            }
        }
    }
    // These totals leave out the margin of 4 that keeps the box mean inside the picture. With the
    // centre at (181, 120.5) the band covers rows 33 to 208, so the margin takes no pixel away and
    // the two counts can be compared.
    int discPixels = 0, annulusPixels = 0;
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            discPixels += d < 58;
            annulusPixels += d > 62 && d < 88;
        }
    }
    EXPECT_GT(inDisc, discPixels * 97 / 100) << "the disc is the unblurred scene";
    EXPECT_GT(blurred, annulusPixels * 97 / 100) << "around it, each pixel is its 9 x 9 box mean";

    // The ring, the ellipse's edge and the corners.
    EXPECT_EQ(At(*image, int(cx + 60), int(cy)), (Bytes{255, 255, 0}));
    EXPECT_EQ(At(*image, int(cx), int(cy + 60)), (Bytes{255, 255, 0}));
    EXPECT_EQ(At(*image, 0, 0), (Bytes{0, 0, 0}));
    EXPECT_EQ(At(*image, image->GetWidth() - 1, image->GetHeight() - 1), (Bytes{0, 0, 0}));
    int edge = 0;
    // One of the three leftmost pixels has to carry the line; its exact column is left open.
    for (int x = 0; x < 3; ++x) edge += At(*image, x, int(cy)) == Bytes{241, 241, 241};
    EXPECT_GT(edge, 0) << "the frame's line at the ellipse's left end";

    // Known directions on known pixels of the panorama: the box 30 degrees to the left, at the sight's height.
    const std::optional<ZYRMathPoint2Df> red = RedIn(*sharp->CreateSubImage(0, int(cy) - 20, int(cx), int(cy) + 20));
    ASSERT_TRUE(red) << "the red box is not in the picture";
    EXPECT_NEAR(red->x, cx - 30 * kQ, 2);
    EXPECT_NEAR(red->y, 20, 2);
    // Shown upright: the zone shows the box on the left, and the floor below the middle.
    const Picture zone = Grab("VisionZone");
    double redX = 0, redY = 0;
    int count = 0;
    for (int y = 0; y < zone.height; ++y) {
        for (int x = 0; x < zone.width; ++x) {
            const Rgb c = zone.At({x, y});
            if (c.red > 120 && c.green < 60 && c.blue < 60) redX += x, redY += y, ++count;
        }
    }
    ASSERT_GT(count, 20);
    // In the grabbed zone y grows downwards, unlike in the image: 40 degrees to the left are 80
    // pixels, and 12 up are 24 pixels less than the middle.
    EXPECT_NEAR(redX / count, zone.width / 2.0 - 40 * kQ, 10);
    EXPECT_NEAR(redY / count, zone.height / 2.0 - 12 * kQ, 10);
    // The floor lies below the middle.
    int floorBelow = 0, floorAbove = 0;
    for (int y = 0; y < zone.height; ++y) {
        const Rgb c = zone.At({zone.width / 2, y});
        // The yellow ring crosses this column too, but its green equals its red, so the second
        // condition leaves it out.
        const bool wood = c.red > c.blue + 25 && c.green + 15 < c.red;  // the table and the cardboard box
        (y > zone.height / 2 ? floorBelow : floorAbove) += wood;
    }
    EXPECT_GT(floorBelow, 5);
    EXPECT_EQ(floorAbove, 0);
}

TEST_F(Vision, TheHeadTurnedWithTheCompassBringsTheBoxToTheCentreAndThePictureFollowsByItself) {
    OpenPosture();
    AddRedBox(30);
    OpenOnTheHuman();
    ASSERT_TRUE(Shown());
    // The middle 40 columns, 161 to 201 of 362. The box at 30 degrees stands near column 121,
    // outside them.
    EXPECT_FALSE(RedIn(*Shown()->CreateSubImage(int(Shown()->GetWidth() / 2 - 20), 0, int(Shown()->GetWidth() / 2 + 20),
                                                Shown()->GetHeight())))
        << "nothing red straight ahead yet";

    ClickBone(JointId::Head);
    const std::uint64_t before = Revision();
    const std::vector<std::uint64_t> during = TurnHeadLeft(30);
    // The last reading is left out and the revision from before the drag is removed, so what
    // remains was made while the ring was still moving.
    std::set<std::uint64_t> seen(during.begin(), during.end() - 1);
    seen.erase(before);
    EXPECT_GE(seen.size(), 1u) << "the picture follows during the drag";
    Advance(0.2);
    // The button is up by now, so a new revision comes from a picture made after the last step of
    // the drag.
    EXPECT_NE(Revision(), during.back()) << "and once more after it";
    Screenshot("vision-head-turned");

    const ZYRPixelImage& image = *Shown();
    const std::optional<ZYRMathPoint2Df> red = RedIn(image);
    ASSERT_TRUE(red) << "the box is not in the picture";
    EXPECT_NEAR(red->x, image.GetWidth() / 2.0, 3) << "30 q pixels towards the centre";
    EXPECT_NEAR(red->y, image.GetHeight() / 2.0, 3);
}

TEST_F(Vision, TheGazeDraggedToTheRightMovesTheDiscWhileTheFieldStaysOnTheHead) {
    OpenPosture();
    OpenOnTheHuman();
    const ZYRPixelImage* image = Shown();
    ASSERT_TRUE(image);
    const double cx = image->GetWidth() / 2.0, cy = image->GetHeight() / 2.0;
    // The ring's left edge along the middle row: the first pure yellow pixel from the left, or -1
    // without one, which lies far outside the tolerances below.
    const auto ringLeft = [&](const ZYRPixelImage& picture) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (At(picture, x, int(cy)) == Bytes{255, 255, 0}) return x;
        }
        return -1;
    };
    EXPECT_NEAR(ringLeft(*image), cx - 60, 2);

    // The look-at's cube, moved with the eyes only, 20 degrees to the right of the head.
    ClickHandle({SkeletonGroup::LookAt});
    Click("Eyes");
    // Distance and directions are measured before the drag, which moves the target they depend on.
    const double distance = Distance(InScene(Skeleton().GetLookAtTarget()), InScene(Skeleton().GetMiddleOfEyes()));
    const HumanVision eyes = Eyes();
    const ZYRMathVector right = Cross(eyes.sight, eyes.up).Normalized();
    // The cube moves at right angles to the head's sight, so 20 degrees need the tangent: at a
    // distance of 1000 the shift is 364.
    DragCompass(CompassElement::TranslateSecond, right * (distance * std::tan(20 * ZYRPI / 180)));
    Advance(0.2);
    Screenshot("vision-gaze-right");
    EXPECT_LT(Joint(JointId::Head).GetJointLEulerAngles().Norm(), 1e-6) << "the head stays";

    // Fetched again, because the panel may show another image after the drag than the one the
    // pointer was taken from.
    image = Shown();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 362) << "the field stays on the head";
    // 181 + 20 * 2 - 60 = 161, against 121 before the drag.
    EXPECT_NEAR(ringLeft(*image), cx + 20 * kQ - 60, 3) << "the disc is 20 q pixels to the right";
}

TEST_F(Vision, ALimitSetInThePanelNarrowsThePictureAndIsKeptForTheNextPanel) {
    AddHuman();
    OpenOnTheHuman();
    ASSERT_TRUE(Shown());
    const int width = Shown()->GetWidth();
    Type("LeftLimit", "45");
    Settle();
    ASSERT_TRUE(Shown());
    // From 362 columns, 45 degrees less at 2 pixels each leave 272.
    EXPECT_NEAR(Shown()->GetWidth(), width - 45 * kQ, 1);
    Screenshot("vision-left-45");

    CloseWindow("VisionPanel");
    Settle();
    EXPECT_FALSE(IsShown("VisionPanel"));
    EXPECT_TRUE(ZYRHumanVisionPanel::GetRunningPanels().empty());
    OpenOnTheHuman();
    ASSERT_TRUE(IsShown("VisionPanel"));
    EXPECT_EQ(Text("LeftLimit"), "45");
    ASSERT_TRUE(Shown());
    EXPECT_NEAR(Shown()->GetWidth(), width - 45 * kQ, 1);
    // The limit outlives its panel, as just checked, so it is put back for the panels opened
    // later.
    Type("LeftLimit", "90");
    Settle();
}

// The narrowest field that the boxes take, a degree up and one down, fills the zone from a panorama of bounded size:
// coarser, rather than one of billions of pixels that would hold the program for hours.
TEST_F(Vision, TheNarrowestFieldIsShownCoarserRatherThanFromAnEndlessPanorama) {
    AddHuman();
    OpenOnTheHuman();
    ASSERT_TRUE(Shown());
    const std::uint64_t before = Revision();
    // By the rule of kQ, 1 + 1 degrees over 240 pixels would give 120 pixels a degree and a
    // picture 180 * 120 = 21600 pixels wide.
    Type("UpLimit", "1");
    Type("LowLimit", "1");
    Settle();
    ASSERT_TRUE(Shown());
    EXPECT_GT(Revision(), before) << "a picture of the narrow field";
    const ZYRPixelImage& narrow = *Shown();
    // 180 degrees by 2 make a ratio of 90. The sides are whole pixels, and in a low picture a
    // single row shifts the ratio, hence the wide tolerance.
    EXPECT_NEAR(double(narrow.GetWidth()) / narrow.GetHeight(), (kLeft + kRight) / 2.0, 9) << "of the field's shape";
    EXPECT_LE(narrow.GetHeight(), kZone) << "no larger than its zone";
    Screenshot("vision-narrowest");
    Type("UpLimit", "60");
    Type("LowLimit", "60");
}

/// A twin of the tests stands in for the panel's: it points the command at wrong widgets, then at its own, and sends
/// picture settings that are the command's to give.
TEST_F(Vision, TheCommandRefusesWrongWidgetsAndKeepsItsOwnSettingsWhateverTheTwinSends) {
    setenv("ZYRInstallPath", TEST_TWINS "/probes", 1);
    // A value left in the environment would pass for this run's result. Cleared first, it is null
    // below unless the twin has written it.
    unsetenv("VISION_PROBE");
    {
        const ExpectedDiagnostics refused;  // Of the calls without a vision zone.
        OpenOnTheHuman();
    }
    // Taken back before the assertions, since a fatal one leaves the test and later panels would
    // still look under the probes' path.
    unsetenv("ZYRInstallPath");
    const char* probe = getenv("VISION_PROBE");
    ASSERT_NE(probe, nullptr) << "the twin ran to its end";
    // One string of eight lines, a call and its answer in each. The order matters: both calls of
    // UpdateVision without a usable zone answer -1, and the one after the zone is set with a
    // window answers 0.
    EXPECT_EQ(std::string(probe),
              "SetVisionViewer(-1, -1) true Probe\n"
              "UpdateVision without zone -1\n"
              "SetVisionViewer(zone, button) 0 Probe\n"
              "SetVisionViewer(button, -1) true\n"
              "UpdateVision after -1\n"
              "SetVisionViewer(zone, window) 0 Vision Window\n"
              "UpdateVision 0\n"
              "DumpVision 0");
    ASSERT_NE(Panel(), nullptr);
    const json::JSON& sent = Panel()->GetVisionParameters();
    const auto color = [&](const char* key) {
        std::vector<std::int64_t> components;
        for (const json::JSON& component : sent.at(key).ArrayRange()) components.push_back(component.ToInt());
        return components;
    };
    // The 30 degrees give the disc its radius of 60 pixels, and the kernel's 4 is its reach to
    // each side: 2 * 4 + 1 = 9, the box of the first test.
    EXPECT_EQ(sent.at("vision_cone_angle").ToInt(), 30);
    EXPECT_EQ(sent.at("blur_conv_kernel_size").ToInt(), 4);
    EXPECT_EQ(sent.at("vision_circle_width").ToInt(), 200);
    EXPECT_EQ(sent.at("view_area_delimitation_line_width").ToInt(), 500);
    EXPECT_EQ(color("vision_circle_color"), (std::vector<std::int64_t>{255, 255, 0}));
    EXPECT_EQ(color("view_area_delimitation_line_color"), (std::vector<std::int64_t>{241, 241, 241}));
    EXPECT_EQ(sent.at("window_y").ToInt(), 240);
    EXPECT_EQ(sent.at("head_mask_up_limit").ToInt(), 60) << "what is the twin's to give is kept";
    EXPECT_NE(Shown(), nullptr) << "the picture shows in the twin's zone";
}

TEST_F(Vision, HeaderSettingsReachThePictureAndABadNumberKeepsItsDefault) {
    AddHuman();
    ZYRCommandHeader& header = *ZYRCommandHeader::GetHeaderFromList(kVision);
    {
        const ScopedHeaderArgs arguments(header);
        header.GetArgs().Set("ErgoHumanOccurrence", occurrence);
        // The texts are incomplete in different ways: "6abc" is read as far as its digits go,
        // eleven digits do not fit an int of 32 bits, "x" has no digit, and two numbers leave the
        // third component of the colour at its default of 241.
        for (const auto& [name, text] : {std::pair{"Head", "J_Head"},
                                         {"BlurGradation", "6abc"},
                                         {"ClearZoneViewAngle", "99999999999"},
                                         {"VisionCircleColor", "10 20"},
                                         {"VisionCircleWidth", "x"},
                                         {"Title", "What he sees"}})
            header.GetArgs().Set(name, Box(ZYRUnicodeString(text)).Get());
        header.StartCommand();
    }
    Advance(0.2);
    ASSERT_TRUE(Panel());
    const json::JSON& parameters = Panel()->GetVisionParameters();
    EXPECT_EQ(parameters.at("blur_conv_kernel_size").ToInt(), 6);
    EXPECT_EQ(parameters.at("vision_cone_angle").ToInt(), 30) << "out of range: the default";
    EXPECT_EQ(parameters.at("vision_circle_width").ToInt(), 200) << "no number: the default";
    // The VisionCircleColor argument is looked for here, in the colour of the delimitation line.
    const json::JSON& line = parameters.at("view_area_delimitation_line_color");
    EXPECT_EQ(line.at(std::size_t(0)).ToInt(), 10);
    EXPECT_EQ(line.at(std::size_t(1)).ToInt(), 20);
    EXPECT_EQ(line.at(std::size_t(2)).ToInt(), 241);
    EXPECT_EQ(Text("VisionPanel"), "What he sees");

    // A field without height has no picture: the last one stays.
    Type("UpLimit", "0");
    // Taken with 0 up and 60 down, a field that still has a height. The comparison below is of
    // pointers, so the panel has to keep the very same image.
    const ZYRPixelImage* shown = Shown();
    ASSERT_TRUE(shown);
    Type("LowLimit", "0");
    EXPECT_EQ(Shown(), shown);
    Type("UpLimit", "60");
    Type("LowLimit", "60");
}

TEST_F(Vision, ClosingGivesBackTheCameraCountAndEndsWithTheDocument) {
    AddHuman();
    const int count = human->human->attachedCameraCount;
    OpenOnTheHuman();
    // The checks are relative to the count taken before: an open panel adds one, and closing it
    // takes that one away.
    EXPECT_EQ(human->human->attachedCameraCount, count + 1);
    CloseWindow("VisionPanel");
    Settle();
    EXPECT_EQ(human->human->attachedCameraCount, count);
    Editor()->Select(occurrence->GetPath());
    Settle();
    PressHeader("ZYRHumanCameraAttachmentCmdChkHdr");
    Advance(1);
    EXPECT_EQ(human->human->attachedCameraCount, count + 1) << "the first-person view still works";
    PressHeader("ZYRHumanCameraAttachmentCmdChkHdr");
    Advance(1);
    EXPECT_EQ(human->human->attachedCameraCount, count);

    // Without a head there is never a picture, and nothing to say about it.
    const std::size_t popups = Popups().size();
    // Started directly with the human but no head argument; the panel still opens, with an empty
    // joint name.
    ZYRAfrStartCommand(kVision, {{"ErgoHumanOccurrence", occurrence}});
    Advance(0.2);
    ASSERT_TRUE(Panel());
    EXPECT_EQ(Panel()->GetHeadJointName(), "");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Popups().size(), popups);

    OpenOnTheHuman();
    ASSERT_TRUE(Shown());
    // The document closes while the panel is open, so the panel has to leave the running list
    // without being closed itself.
    CloseDocument();
    Settle();
    EXPECT_TRUE(ZYRHumanVisionPanel::GetRunningPanels().empty());
}

TEST_F(Vision, WithoutTheDevelopersSwitchTheAnthropometryTesterIsGreyedOutAndNeverActivates) {
    AddHuman();
    Editor()->Select(occurrence->GetPath());
    Settle();
    PressKey("Alt+T");
    EXPECT_THAT(MenuEntries(), testing::Contains("ZYRGenHumanAnthroTesterHdr"));
    PressKey("Esc");
    int entries = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (const QAction* action : window->findChildren<QAction*>("ZYRGenHumanAnthroTesterHdr")) {
            EXPECT_FALSE(action->isEnabled()) << "greyed out";
            // Counted so that the test cannot pass by finding no such action in the windows.
            ++entries;
        }
    }
    EXPECT_GT(entries, 0);
    // A weak reference, so that the test does not keep the command alive itself and the last check
    // can see it end.
    const WeakRef<ZYRCommand> tester = ZYRAfrStartCommand("ZYRGenHumanAnthroTesterHdr");
    Advance(0.2);
    EXPECT_FALSE(IsShown("AnthroTesterPanel"));
    CloseDocument();
    Settle();
    EXPECT_FALSE(tester.Get()) << "it ends with its document";
}

}  // namespace
