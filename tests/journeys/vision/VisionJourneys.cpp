// What a human sees: the vision panel's picture, as the Tools menu opens it on the selected human.
#include <cmath>

#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "human/runtime/HumanMovable.h"
#include "model/Document.h"
#include "model/Workstation.h"
#include "scene/ZYRViewpoint.h"
#include "scene/ZYRVisEnvMapGenerator.h"
#include "scripting/vision/ZYRHumanVisionPanel.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

constexpr const char* kVision = "ZYRHumanVisionPanelHdr";
// The twin's defaults: a field of 90 degrees left and right, 60 up and down, in a 240-pixel zone.
constexpr int kLeft = 90, kRight = 90, kUp = 60, kLow = 60, kZone = 240;
constexpr double kQ = double(kZone) / (kUp + kLow);

struct Bytes {
    int r, g, b;
    bool operator==(const Bytes&) const = default;
};

Bytes At(const ZYRPixelImage& image, int x, int y) {
    const ZYRColorRGBA c = image.GetPixel(x, y);
    return {c.red, c.green, c.blue};
}

class Vision : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }

    /// Where the picture is seen from, and the head's sight and up direction.
    HumanVision Eyes() const {
        HumanVision vision;
        EXPECT_EQ(ZYRVivoExpHumanUIServices::GetVisionFromHuman(newZYRHumanMovable(occurrence, human).Get(),
                                                                Skeleton().GetJoint("J_Head"), vision),
                  S_OK);
        return vision;
    }
    /// A red cube at the height of the sight, `degrees` to the left of the head, 1.5 m from the picture's eye.
    void AddRedBox(double degrees, double up = 0, double half = 40) {
        const HumanVision eyes = Eyes();
        const ZYRMathVector left = Cross(eyes.up, eyes.sight);
        const ZYRMathVector towards = ZYRMath3x3Matrix::Rotation(eyes.up, degrees * ZYRPI / 180) *
                                      (ZYRMath3x3Matrix::Rotation(left, -up * ZYRPI / 180) * eyes.sight);
        const ZYRMathPoint centre = eyes.eye + towards * 1500;
        ProductShape shape = {MakeProductBox({-half, -half, -half}, {half, half, half}, 0xFF0000)};
        redBox = Editor()->GetDocument()->GetRoot()->AddProduct(MakeRef<ZYRIPLMNavReference>("Red box", shape),
                                                                ZYRMathTransformation(centre.AsVector()));
        Settle();
    }
    void OpenOnTheHuman() {
        if (!human) AddHuman();
        ClickAt(Project(MiddleOfBone(JointId::Spine2)));
        Settle();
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
                if (c.r > 120 && c.g < 60 && c.b < 60) x += column, y += row, ++count;
            }
        }
        if (count < 4) return std::nullopt;
        return ZYRMathPoint2Df(float(x / count), float(y / count));
    }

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
    ZYRCamera camera = Viewer()->GetMain3DViewpoint()->GetCamera();
    camera.eye = vision.eye;
    camera.sight = vision.frameY;
    camera.up = vision.frameX;
    ZYRVisEnvMapGenerator::GPUData gpu;
    const Ref<ZYRPixelImage> panorama = ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
        camera, ZYRVisEnvMapGenerator::SupportConfig(*Viewer()), Viewer()->GetInfiniteEnvironment(), 1, 724, 362, gpu);
    ASSERT_TRUE(panorama);
    const Ref<ZYRPixelImage> sharp = panorama->CreateSubImage(181, 60, 543, 301);
    ASSERT_TRUE(sharp);

    const double cx = image->GetWidth() / 2.0, cy = image->GetHeight() / 2.0;
    int inDisc = 0, blurred = 0;
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            const double d = std::hypot(x - cx, y - cy);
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
                blurred += At(*image, x, y) == Bytes{sum[0] / 81, sum[1] / 81, sum[2] / 81};
            } else {
                continue;
            }
        }
    }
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
    EXPECT_NEAR(redX / count, zone.width / 2.0 - 40 * kQ, 10);
    EXPECT_NEAR(redY / count, zone.height / 2.0 - 12 * kQ, 10);
    // The floor lies below the middle.
    int floorBelow = 0, floorAbove = 0;
    for (int y = 0; y < zone.height; ++y) {
        const Rgb c = zone.At({zone.width / 2, y});
        const bool wood = c.red > c.blue + 25 && c.green + 15 < c.red;  // the table and the cardboard box
        (y > zone.height / 2 ? floorBelow : floorAbove) += wood;
    }
    EXPECT_GT(floorBelow, 5);
    EXPECT_EQ(floorAbove, 0);
}

}  // namespace
