// Looking at the workstation, and moving its box.
#include <gmock/gmock.h>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Files.h"
#include "frame/Layout.h"
#include "model/Document.h"
#include "panels/HanDevice.h"
#include "panels/ZYRHanCtl3DViewer.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "scene/private/ViewerWidget.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"
#include "widgets/Viewer3D.h"
#include "widgets/Windows.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

double PixelsBetween(Pixel a, Pixel b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class ViewJourney : public PosingDriver<Journey> {
protected:
    // Dereferences without a check, so the document must contain a product named Box.
    ZYRIPLMNavOccurrence& Box() const { return *Editor()->GetDocument()->FindProduct("Box"); }
    ZYR3DRep& BoxRep() const { return *Query<ZYRI3DGeoVisu>(&Box())->GetRep(); }
    ZYRMathPoint BoxCenter() const { return BoxRep().GetBoundingBox().Center(); }
    // Returned by value, so a camera kept before a drag stays unchanged for the comparison.
    ZYRCamera Camera() const { return Viewer()->GetMain3DViewpoint()->GetCamera(); }
    int FramesDrawn() const { return ViewerWidget::Of(*Viewer())->GetFrameCount(); }

    /// The point of the box that shows where its centre does.
    ZYRMathPoint SpotOnBox() const {
        // Unlike BoxCenter(), which lies inside the box, this is on the surface that the pointer
        // hits. It depends on the camera, so it has to be fetched again after an orbit.
        return Viewer()->Pick(*Viewer()->GetPixelFromPoint(BoxCenter())).GetGlobalIntersection();
    }

    /// A panel with an embedded viewer that shows the box.
    ZYRHanCtl3DViewer& OpenEmbeddedViewer() {
        auto* control = new ZYRHanCtl3DViewer;
        control->Activate(nullptr, nullptr);
        control->SetReframeButtonFlag(true);  // Before there is any layout.
        // The main view's own rep is added, so both viewers show the same box.
        control->GetZYRVidCtl3DViewer()->AddRep(&BoxRep());
        auto* panel = new ZYRVidFraPanel(control, "Preview");
        panel->SetApplicativeWidget(control);
        panel->SetDimension({360, 300});
        panel->EnsureVisible();
        // The panel gets its layout here; Reframe comes afterwards because fitting the scene
        // depends on the size of the view.
        Settle();
        control->GetZYRVidCtl3DViewer()->Reframe();
        return *control;
    }
};

TEST_F(ViewJourney, OrbitPanZoomThenClickTheBox) {
    const ZYRCamera start = Camera();
    // The left drag orbits: the target stays put, the line of sight turns, and pulling down by 20
    // pixels raises the eye.
    Drag({200, 100}, {260, 120});
    EXPECT_NEAR(Distance(Camera().GetTarget(), start.GetTarget()), 0, 1e-6);
    EXPECT_GT(AngleBetween(Camera().sight, start.sight), 0.1);
    EXPECT_GT(Camera().eye.z, start.eye.z);

    const ZYRMathPoint spot = SpotOnBox();
    const Pixel goal = Project(spot) + Pixel{-120, 40};
    // The middle drag pans, and the picked point has to stay under the pointer to within 1.5
    // pixels.
    Drag(Project(spot), goal, Mouse::Middle);
    EXPECT_LE(PixelsBetween(Project(spot), goal), 1.5);

    // The length on screen of a segment 100 long at the spot, so the ratio of two readings is the
    // zoom factor.
    const auto apparentSize = [&] { return PixelsBetween(Project(spot), Project(spot + ZYRMathK * 100)); };
    const double before = apparentSize();
    Wheel(4);
    EXPECT_LE(PixelsBetween(Project(spot), goal), 3);
    // A factor of 2.07 for four notches is about 1.2 for each, as 1.2 to the fourth power is 2.07.
    EXPECT_NEAR(apparentSize() / before, 2.07, 0.15);
    EXPECT_LT(Camera().angle, start.angle);
    Wheel(-16);
    EXPECT_LE(PixelsBetween(Project(spot), goal), 3) << "also once the eye has to move back";
    // The notches 4, -16 and 12 add up to 0, which undoes the zoom before the colours are sampled.
    Wheel(12);
    // None of the drags so far may count as a click on the box.
    EXPECT_THAT(SelectedInTree(), IsEmpty());

    MoveTo({5, 5});
    const Rgb plain = Grab().At(goal);
    MoveTo(goal);
    EXPECT_GT(Grab().At(goal).blue, plain.blue + 20) << "hovered";
    ClickAt(goal);
    EXPECT_THAT(SelectedInTree(), ElementsAre("Box"));
    MoveTo({5, 5});
    Screenshot("view-box-selected");
    // Takes the compass off the box so that its drawing cannot colour the sampled pixel.
    Compass().SetTarget(nullptr);
    const Rgb selected = Grab().At(goal);
    // Compares red minus blue, which an equal change of all channels leaves alone. With a plain
    // pixel of red 120 and blue 100 the difference is 20, so the selected one must exceed 45.
    EXPECT_GT(selected.red - selected.blue, plain.red - plain.blue + 25);
}

TEST_F(ViewJourney, ArrowsAndSquaresMoveTheBoxAlongThemselvesOnly) {
    ClickAt(Project(BoxCenter()));
    const ZYRMathTransformation start = Box().GetAbsPosition();
    // Each motion is zero along the axes that its element must not touch. The free handle has no
    // such axis, so its motion is taken across the line of sight, where a pointer can drag it.
    const std::pair<CompassElement, ZYRMathVector> cases[] = {
        {CompassElement::TranslateFirst, {200, 0, 0}},
        {CompassElement::TranslateSecond, {0, -200, 0}},
        {CompassElement::TranslateThird, {0, 0, 200}},
        {CompassElement::PlaneFirstSecond, {150, -90, 0}},
        {CompassElement::PlaneSecondThird, {0, 150, 90}},
        {CompassElement::PlaneThirdFirst, {-150, 0, 90}},
        {CompassElement::TranslateFree, Cross(Camera().sight, ZYRMathK) * 200}};
    for (const auto& [element, motion] : cases) {
        SCOPED_TRACE(int(element));
        DragCompass(element, motion);
        const ZYRMathVector moved = Box().GetAbsPosition().GetVector() - start.GetVector();
        EXPECT_LT((moved - motion).Norm(), 25);
        // The drag may miss its goal by up to 25, but a zero in the motion has to hold to 1e-6.
        // For {150, -90, 0}, x and y may be off a little while z must not move.
        for (int i = 0; i < 3 && element != CompassElement::TranslateFree; ++i) {
            EXPECT_TRUE(motion[i] != 0 || std::abs(moved[i]) < 1e-6);
        }
        EXPECT_EQ(Box().GetAbsPosition().GetMatrix(), start.GetMatrix());
        // A single undo has to take back the whole drag, and it gives the next case the same
        // start.
        Undo();
        EXPECT_EQ(Box().GetAbsPosition(), start);
    }
}

TEST_F(ViewJourney, RingsTurnTheBoxAboutThemselvesOnly) {
    ClickAt(Project(BoxCenter()));
    const ZYRMathTransformation start = Box().GetAbsPosition();
    // The rotation since the start as a vector: its direction is the axis and its length the angle
    // in radians. A turn of 0.8 about the second axis gives (0, 0.8, 0).
    const auto turned = [&] { return (Box().GetAbsPosition() * start.Inverse()).GetMatrix().ToRotationVector(); };
    for (int i = 0; i < 3; ++i) {
        // Relies on the three ring elements having consecutive values from RotateFirst on.
        TurnCompass(CompassElement(int(CompassElement::RotateFirst) + i), 0.8);
        EXPECT_NEAR(turned()[i], 0.8, 0.05);
        // The length equals one component only if the other two are zero and this one is not
        // negative, so this rules out a tilt about another axis.
        EXPECT_NEAR(turned().Norm(), turned()[i], 1e-9);
        EXPECT_NEAR(Distance(Box().GetAbsPosition().GetOrigin(), start.GetOrigin()), 0, 1e-6);
        Undo();
    }

    // Grip is evaluated first: it takes hold of the handle and gives its pixel. The pointer then
    // moves 40 pixels to the right, and Release ends the drag.
    MoveTo(Grip(Compass(), int(CompassElement::RotateFree)) + Pixel{40, 0});
    Release();
    EXPECT_GT(turned().z, 0.4) << "a pull to the right turns it about the view's vertical";
}

TEST_F(ViewJourney, ASavedCameraReturnsAndADamagedOneChangesNothing) {
    const std::string path = TemporaryPath("camera.txt");
    MoveTo({5, 5});
    const Picture saved = Grab();
    ASSERT_EQ(HanUIServices::SaveCameraSettings(path, *Viewer()->GetMain3DViewpoint()), S_OK);
    // Ends where the pointer rested for the saved picture, so hovering adds nothing to the
    // differences.
    Drag({200, 100}, {5, 5});
    EXPECT_GT(Grab().Differences(saved), 10000);

    const ZYRCamera moved = Camera();
    const std::string damaged = TemporaryPath("damaged.txt");
    // Everything before the appended line is valid, so this checks that a file is applied as a
    // whole or not at all: the good lines must not move the camera.
    ASSERT_TRUE(WriteEntireFile(damaged, *ReadEntireFile(path) + "EYE 1 2 three"));
    EXPECT_TRUE(FAILED(HanUIServices::ApplyCameraSettings(damaged, *Viewer()->GetMain3DViewpoint(), nullptr)));
    EXPECT_EQ(Camera(), moved);

    EXPECT_EQ(HanUIServices::ApplyCameraSettings(path, *Viewer()->GetMain3DViewpoint(), nullptr), S_OK);
    EXPECT_LT(Grab().Differences(saved), 100);
}

TEST_F(ViewJourney, TheReframeButtonOfAnEmbeddedViewerBringsTheSceneBack) {
    const ZYRViewer& embedded = *OpenEmbeddedViewer().GetZYRVidCtl3DViewer()->GetHiddenViewer();
    const Bounds view = BoundsOf("3DViewer"), button = BoundsOf("ReframeBtn");
    EXPECT_EQ(button.x - view.x, 4);
    EXPECT_EQ(view.y + view.height - button.y, 26);
    // Counted from the corner of the embedded viewer, as are the pixels of Grab and of the drags
    // that name it.
    const Pixel middle{view.width / 2, view.height / 2};
    const auto showsBox = [&] { return Grab("3DViewer").At(middle).red > 100; };
    EXPECT_TRUE(showsBox());
    Screenshot("view-embedded");

    MoveTo({10, 10}, "3DViewer");
    // Read once the pointer is over the embedded viewer, so that a redraw of the main view as the
    // pointer leaves it is not counted.
    const int mainFrames = FramesDrawn();
    Drag({10, 10}, {80, 30}, Mouse::Left, "3DViewer");
    // Pans by 280 of the panel's 360 pixels, enough to take the box off the middle.
    Drag({10, 10}, {290, 30}, Mouse::Middle, "3DViewer");
    EXPECT_FALSE(showsBox());
    Click("ReframeBtn");
    EXPECT_TRUE(showsBox());
    EXPECT_NEAR(embedded.GetPixelFromPoint(BoxCenter())->x, middle.x, 1);
    EXPECT_EQ(FramesDrawn(), mainFrames);
}

TEST_F(ViewJourney, TheOverlayOfAnEmbeddedViewerTakesWidgets) {
    ZYRHanCtl3DViewer& control = OpenEmbeddedViewer();
    // Takes the name of the built-in button on purpose: the overlay refuses a second widget of
    // that name and accepts the same widget once it is renamed.
    auto* extra = new ZYRVidCtlButton(&control, "ReframeBtn");
    extra->SetLabel("Extra");
    EXPECT_EQ(control.AddWidgetOnHUD(extra, {}), E_ACCESSDENIED);
    extra->SetName("Extra");
    EXPECT_EQ(control.AddWidgetOnHUD(extra, {}), S_OK);
    // The button is already there, so this repeated request must not leave a second one behind
    // when the next line removes it. The added widget has to outlast both calls.
    control.SetReframeButtonFlag(true);
    control.SetReframeButtonFlag(false);
    Settle();
    EXPECT_TRUE(IsShown("HUD/Extra"));
    EXPECT_FALSE(IsShown("ReframeBtn") || control.GetReframeButtonFlag());

    EXPECT_EQ(control.RemoveWidgetFromHUD(extra), S_OK);
    EXPECT_FALSE(IsShown("HUD/Extra"));
}

TEST_F(ViewJourney, KeysAreTrackedWhileAViewerHasRegistrations) {
    std::vector<std::uint32_t> heard;
    HanDevice::Register();
    // The callback holds a reference to `heard`, so it must be unregistered before the test ends.
    HanDevice::Register(Editor(), [&](const ZYRKeybdEvent& event) { heard.push_back(event.key); });
    ClickInTree("Box");
    HoldKey(Keyboard::Alt);
    EXPECT_TRUE(HanDevice::IsPressed(ZYRKey::Alt));
    EXPECT_FALSE(HanDevice::IsPressed(ZYRKey::Shift)) << "codes are values, not masks";
    ReleaseKey(Keyboard::Alt);
    EXPECT_FALSE(HanDevice::IsPressed(ZYRKey::Alt));

    // The registration without a viewer remains, so keys are still tracked, but the callback is
    // gone: Shift is missing from `heard`, which has Alt twice, for its press and its release.
    HanDevice::UnRegister(Editor());
    HoldKey(Keyboard::Shift);
    EXPECT_TRUE(HanDevice::IsPressed(ZYRKey::Shift));
    EXPECT_THAT(heard, ElementsAre(ZYRKey::Alt, ZYRKey::Alt));
    // With the last registration gone, Shift reads as not pressed although it is still held.
    HanDevice::UnRegister();
    EXPECT_FALSE(HanDevice::IsPressed(ZYRKey::Shift));
}

TEST_F(ViewJourney, LeftAloneItDrawsNothing) {
    ClickAt(Project(BoxCenter()));
    EXPECT_TRUE(HanUIServices::IsMouseOverViewer(nullptr));
    Hover("Prompt");
    EXPECT_FALSE(HanUIServices::IsMouseOverViewer(Viewer()));
    // Read after the click and the move off the view, so their redraws are already included. The
    // box stays selected, and that alone must not cause further frames.
    const int frames = FramesDrawn();
    Advance(2);
    EXPECT_EQ(FramesDrawn(), frames);
}

}  // namespace
