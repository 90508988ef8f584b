// The viewer, camera-file and image services of HanUIServices.
#include "OpenDocumentTest.h"
#include "core/Files.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"
#include "model/Document.h"
#include "model/Selection.h"
#include "scene/Markers.h"
#include "scene/ZYR3DCompass.h"
#include "scene/ZYRI3DGeoVisu.h"

namespace {

using Services = HanUIServices;
using ViewServices = OpenDocumentTest;

TEST_F(ViewServices, OnlyTheCurrentEditorLendsItsCompassToRobots) {
    ZYRFrmEditor* second = layout.OpenDocument();
    // A null editor stands for the current one, the document opened last.
    EXPECT_EQ(Services::GetCompass(nullptr, true).Get(), second->GetCompass());
    EXPECT_FALSE(Services::GetCompass(editor, true));
    EXPECT_EQ(Services::GetCompass(editor, false).Get(), editor->GetCompass());

    EXPECT_FALSE(Services::CompassIsSurcharged(editor->GetCompass()));
    // One count above zero is enough, whichever it is; here it is the last.
    editor->GetCompass()->SetOverrideCounts({0, 0, 0, 0, 1});
    EXPECT_TRUE(Services::CompassIsSurcharged(editor->GetCompass()));

    // Without a current viewer the service falls back on that of the current editor, and returns
    // null once no editor is open.
    ZYRViewer::SetCurrentViewer(nullptr);
    EXPECT_EQ(Services::GetViewer(), second->GetWindow()->GetViewer());
    layout.CloseAllEditors();
    EXPECT_EQ(Services::GetViewer(), nullptr);
}

TEST(SkeletonMarkers, SpanWhatTheyMark) {
    const ZYRMathTransformation frame(ZYRMath3x3Matrix::Scaling(5, -2, 0), {100, 0, 0});
    const ZYRMathBox axis = Services::BuildAxis(frame, 4, {})->GetBoundingBox();  // Too short for heads.
    // The axes are 4 long whatever the scale: 5 gives x from 100 to 104, -2 merely turns y round
    // to -4, and 0 leaves no z axis at all.
    EXPECT_EQ(axis.low, ZYRMathPoint(100, -4, 0));
    EXPECT_EQ(axis.high, ZYRMathPoint(104, 0, 0));

    const ZYRMathBox target = Services::BuildFloorTarget(frame, {200, 0, 30}, 10, {})->GetBoundingBox();
    // The box starts 10 before the frame's origin at 100 and ends 15 beyond the target at 200. In
    // height it runs from the floor at 0 to the target at 30.
    EXPECT_NEAR(Distance(target.low, {90, -15, 0}), 0, 1e-9);
    EXPECT_NEAR(Distance(target.high, {215, 15, 30}), 0, 1e-9);
}

TEST(SkeletonMarkers, TakeChannelsOfAByteAndNoMore) {
    // Reads the colour of the first primitive in the marker's first child, which must therefore
    // exist and be a custom representation.
    const auto colorOf = [](const Ref<ZYR3DBagRep>& marker) {
        const auto* custom = Cast<ZYR3DCustomRep>(marker->GetChildren().front().Get());
        return *custom->GetGPs().front().attributes.color;
    };
    // Values beyond a byte are replaced, not wrapped: 300 gives 0 and not 44. An alpha out of
    // range becomes opaque.
    const std::pair<std::array<int, 4>, ZYRColorRGBA> cases[] = {{{10, 20, 30, 40}, {10, 20, 30, 40}},
                                                                 {{255, 255, 255, 255}, {255, 255, 255, 255}},
                                                                 {{256, 300, 1000, 256}, {0, 0, 0, 255}}};
    for (const auto& [channels, expected] : cases) {
        const auto [r, g, b, a] = channels;
        EXPECT_EQ(colorOf(Services::BuildAxis({}, 10, r, g, b, a)), expected);
        EXPECT_EQ(colorOf(Services::BuildFloorTarget({}, {}, 10, r, g, b, a)), expected);
    }
}

class CameraFile : public OpenDocumentTest {
protected:
    // Goes through a real file, so line ends and a missing final newline reach the reader exactly
    // as written in the test.
    HRESULT Apply(std::string_view text, HumanData* human = nullptr) {
        return Services::ApplyCameraSettings(WriteScratchFile("camera", text), *viewpoint, human);
    }

    ZYR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
};

TEST_F(CameraFile, IsWrittenInItsFixedForm) {
    // Eye and target are 10 apart along y, which gives the sight 0 1 0 and the distance 10
    // expected below.
    viewpoint->SetCamera(ZYRCamera::LookingAt({1, 2, 3.5}, {1, 12, 3.5}));
    ASSERT_EQ(Services::SaveCameraSettings(ScratchPath("camera"), *viewpoint), S_OK);
    EXPECT_EQ(ReadEntireFile(ScratchPath("camera")),
              "UP 0.000000 0.000000 1.000000\nSIGHT 0.000000 1.000000 0.000000\nTARGET 1.000000 12.000000 3.500000\n"
              "EYE 1.000000 2.000000 3.500000\nDISTANCE 10.000000\n\n");
    const ExpectedDiagnostics expected;
    EXPECT_EQ(Services::SaveCameraSettings(ScratchPath("no/camera"), *viewpoint), E_UNEXPECTED);
}

TEST_F(CameraFile, IsReadLeniently) {
    // Words match in any case, a lone carriage return ends a line, unknown lines are skipped and
    // the later eye replaces the first. From (0, -30, 0) to (0, 0, 40) the distance is 50, a 3-4-5
    // triangle.
    EXPECT_EQ(Apply("eye 9 9 9\r\nremark\n TYPE a b\nFOG 1 2 x\rEye  0 -30  0 \ntype 256\nTARGET 0 0 40"), S_OK);
    EXPECT_EQ(viewpoint->GetEyePosition(), ZYRMathPoint(0, -30, 0));
    EXPECT_DOUBLE_EQ(viewpoint->GetFocusDistance(), 50);

    EXPECT_EQ(Apply("TYPE 7\nEYE 1 2 3\nSIGHT 0 2 0\nTARGET 5 5 5"), S_OK);
    // With this type the sight counts and the target line does not. The sight is brought to length
    // 1, and with no distance given the target lies one unit from the eye, at y = 2 + 1.
    EXPECT_EQ(viewpoint->GetTargetPosition(), ZYRMathPoint(1, 3, 3));
}

TEST_F(CameraFile, AnyFaultLeavesTheViewAlone) {
    const ZYRCamera before = viewpoint->GetCamera();
    const ExpectedDiagnostics expected;
    // Each text follows a valid eye line, so the viewpoint may be changed only after the whole
    // file has been accepted. 1e999 is beyond a double, and a target equal to the eye gives no
    // direction to look in.
    for (const char* fault : {"TYPE 0 1", "FOG 1", "UP 0 1", "UP 0 0 1 1", "UP 0 x 1", "DISTANCE 1e999", "TYPE ",
                              "TARGET 1 2 3", "UP 0 0 0", "TYPE 1\nSIGHT 0 0 0"}) {
        EXPECT_TRUE(FAILED(Apply("EYE 1 2 3\n" + std::string(fault)))) << fault;
    }
    EXPECT_TRUE(FAILED(Apply("")));
    EXPECT_TRUE(FAILED(Services::ApplyCameraSettings(ScratchPath("missing"), *viewpoint, nullptr)));
    EXPECT_EQ(viewpoint->GetCamera(), before);
}

TEST_F(CameraFile, CanAimAtAHuman) {
    HumanData* human = HanPLMServices::GetHumanData(HanPLMFactory::AddHuman(DefaultHumanTemplate(false)));
    const ZYR3DBoundingSphere sphere = human->human->GetRep()->GetBoundingElement();
    // Indexed by the target type. 0 means no human target, and 4, which is out of range, acts the
    // same, hence the origin at both ends.
    const ZYRMathPoint origins[] = {
        {}, sphere.center, human->skeleton->GetRootWMatrix().GetOrigin(), human->skeleton->GetMiddleOfEyes(), {}};
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(Apply("TYPE 1\nDISTANCE 3\nTARGET 0 0 10\nHUMAN_TARGET_TYPE " + std::to_string(type), human), S_OK);
        // The target line is an offset from the chosen point, which gives the 10 in z. The
        // distance counts in radii of the human's sphere, and the eye stands back along the
        // default sight, the x axis.
        const ZYRMathPoint eye = origins[type] + ZYRMathVector(-3 * sphere.radius, 0, 10);
        EXPECT_NEAR(Distance(viewpoint->GetEyePosition(), eye), 0, 1e-6) << type;
    }
    // Without a human the settings are still applied, with the target taken as a plain position,
    // and S_FALSE tells the caller so.
    EXPECT_EQ(Apply("HUMAN_TARGET_TYPE 2\nTARGET 0 7 0"), S_FALSE);
    EXPECT_EQ(viewpoint->GetTargetPosition(), ZYRMathPoint(0, 7, 0));
}

Ref<ZYRPixelImage> Dot(ZYRColorRGBA color) {
    return Services::CreateRGBAPixelImage(color.red, color.green, color.blue, color.alpha, 1, 1);
}

TEST(ImageServices, Blend) {
    // Opacity scales an opaque source without mixing in what is below: 200 becomes 100. A
    // transparent source leaves the colour below multiplied by its own alpha: 100 * 51 / 255 = 20.
    // In the last case red is 250 * 155 / 255 = 151 and blue 250 * 100 / 255 = 98, both rounded
    // down.
    const struct {
        ZYRColorRGBA below, above;
        float opacity;
        ZYRColorRGBA result;
    } cases[] = {
        {{10, 20, 30}, {200, 100, 50}, 0.5f, {100, 50, 25}},
        {{10, 20, 30}, {200, 100, 50, 0}, 1, {10, 20, 30}},
        {{100, 200, 0, 51}, {9, 9, 9, 0}, 1, {20, 40, 0, 51}},
        {{250, 0, 0}, {0, 0, 250, 100}, 1, {151, 0, 98}},
    };
    for (const auto& [below, above, opacity, result] : cases) {
        const Ref<ZYRPixelImage> image = Dot(below);
        EXPECT_EQ(Services::InsertPixelImage(image, Dot(above), 0, 0, opacity), S_OK);
        EXPECT_EQ(image->GetPixel(0, 0), result);
    }
    // All levels are tried because a blend that rounds down could lose one at some of them. The
    // alpha of 4 below must become opaque too.
    for (int level = 0; level < 256; ++level) {
        const Ref<ZYRPixelImage> image = Dot({1, 2, 3, 4});
        Services::InsertPixelImage(image, Services::CreateRGBPixelImage(level, 0, 0, 1, 1), 0, 0);
        ASSERT_EQ(image->GetPixel(0, 0), ZYRColorRGBA::FromInts(level, 0, 0)) << "an opaque source is copied";
    }
}

TEST(ImageServices, InsertionIsClippedOnEverySide) {
    const Ref<ZYRPixelImage> source = Services::CreateRGBPixelImage(0, 0, 0, 3, 3);
    // The reds of the nine pixels spell 1 to 9 row by row, three bytes to a pixel, so the strings
    // below show which source pixel landed where.
    for (int i = 0; i < 9; ++i) source->GetPixelsToModify()[3 * i] = '1' + i;
    const auto inserted = [&](auto... placement) {
        const Ref<ZYRPixelImage> image = Services::CreateRGBAPixelImage('.', 0, 0, 255, 2, 2);
        std::string reds = Services::InsertPixelImage(image, source, placement...) == S_OK ? "" : "nothing ";
        for (int i = 0; i < 4; ++i) reds += char(image->GetPixel(i % 2, i / 2).red);
        return reds;
    };
    EXPECT_EQ(inserted(0, 0), "1245");
    EXPECT_EQ(inserted(1, 1), "...1");
    // Moved two to the left and one up, the source leaves its last column in view: 6 above 9.
    EXPECT_EQ(inserted(-2, -1), "6.9.");
    // The part to copy is clipped as well. It starts at column 2, row -5 is raised to 0, and the
    // width of 9 ends at the source's edge, which leaves the pixel 3.
    EXPECT_EQ(inserted(0, 0, 1, 2, -5, 9, 1), "3...");
    EXPECT_EQ(inserted(2, 0), "nothing ....");
    // The smallest integer makes sure that the clipping arithmetic does not overflow.
    EXPECT_EQ(inserted(0, INT_MIN), "nothing ....");
    EXPECT_EQ(inserted(0, 0, 1, 3, 0), "nothing ....");
    EXPECT_EQ(Services::InsertPixelImage(nullptr, source, 0, 0), E_FAIL);
}

TEST(ImageServices, Greys) {
    const Ref<ZYRPixelImage> red = Dot({255, 0, 0, 9});
    // With the flag the channels are weighted, 255 * 0.299 = 76; without it they are averaged, 255
    // / 3 = 85. The alpha stays as it was.
    EXPECT_EQ(Services::GenerateRGBToGreyscalePixelImage(red, true)->GetPixel(0, 0), (ZYRColorRGBA{76, 76, 76, 9}));
    EXPECT_EQ(Services::GenerateRGBToGreyscalePixelImage(red, false)->GetPixel(0, 0).blue, 85);
    // The plain average of 85 is inverted to 170 and becomes the alpha, while the colour is the
    // one passed in.
    EXPECT_EQ(Services::GenerateGreyscaleToAlphaPixelImage(red, 1, 2, 3, true)->GetPixel(0, 0),
              (ZYRColorRGBA{1, 2, 3, 170}));

    const ExpectedDiagnostics expected;
    // A single channel is not enough: one service returns null, the other E_FAIL.
    const Ref<ZYRPixelImage> thin = ZYRPixelImage::Create(1, 1, ZYRPixelImage::Format::Luminance);
    EXPECT_FALSE(Services::GenerateGreyscaleToAlphaPixelImage(thin, 1, 2, 3, false));
    EXPECT_EQ(Services::InsertPixelImage(red, thin, 0, 0), E_FAIL);
}

TEST_F(ViewServices, APictureShowsObjectsWhereTheyAreAndLeavesThemThere) {
    ZYRIPLMNavOccurrence* box = editor->GetDocument()->FindProduct("Box");
    const ZYR3DRep* rep = Query<ZYRI3DGeoVisu>(box)->GetRep();
    const ZYRRep* parent = rep->GetParent();
    const ZYRMathPoint center = rep->GetBoundingBox().Center();
    const auto viewpoint =
        MakeRef<ZYR3DViewpoint>(ZYRCamera::LookingAt(center + ZYRMathVector(1500, 400, 300), center));
    const Ref<ZYRSO> objects = MakeRef<ZYRSO>();
    objects->AddElement(box->GetPath());

    const Ref<ZYRPixelImage> image = Services::GenerateImage(64, 48, objects, nullptr, viewpoint, false, true, nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 64);
    // The camera looks at the centre of the box, so the box must cover the middle of the picture.
    EXPECT_EQ(image->GetPixel(32, 24).alpha, 255);
    EXPECT_EQ(image->GetPixel(32, 46).alpha, 0) << "the table is not in the picture";
    // Drawing must not move the object out of its scene, so its representation has the same parent
    // as before.
    EXPECT_EQ(rep->GetParent(), parent);

    // What stands in the viewpoint is in its picture; the viewer's overlay only when it is kept.
    viewpoint->AddRep(&editor->GetWindow()->GetViewer()->GetMain3DViewpoint()->GetRootRep());
    // Counts what is not fully transparent from the given corner to the bottom right.
    const auto opaquePixels = [](const ZYRPixelImage& picture, int fromX, int fromY) {
        int count = 0;
        for (int y = fromY; y < picture.GetHeight(); ++y)
            for (int x = fromX; x < picture.GetWidth(); ++x) count += picture.GetPixel(x, y).alpha > 0;
        return count;
    };
    const Ref<ZYRPixelImage> withTable =
        Services::GenerateImage(64, 48, nullptr, nullptr, viewpoint, false, false, nullptr);
    EXPECT_EQ(withTable->GetPixel(32, 46).alpha, 255);

    // A second viewpoint with the same camera and nothing in it: what is opaque in its pictures
    // can come only from the overlay.
    const auto corner = MakeRef<ZYR3DViewpoint>(viewpoint->GetCamera());
    const Ref<ZYRPixelImage> plain = Services::GenerateImage(200, 150, nullptr, nullptr, corner, false, true, nullptr);
    const Ref<ZYRPixelImage> axis = Services::GenerateImage(200, 150, nullptr, nullptr, corner, true, true, nullptr);
    EXPECT_EQ(opaquePixels(*plain, 0, 0), 0);
    EXPECT_GT(opaquePixels(*axis, 100, 50), 200) << "the axes keep their size on screen";
    // Equal counts mean that nothing opaque lies left of 100 or above 50.
    EXPECT_EQ(opaquePixels(*axis, 0, 0), opaquePixels(*axis, 100, 50)) << "in the bottom-right corner";

    layout.CloseAllEditors();
    // Even with a viewpoint of its own the service needs an open document, and returns null
    // without one.
    EXPECT_FALSE(Services::GenerateImage(64, 48, nullptr, nullptr, viewpoint, false, true, nullptr));
}

}  // namespace
