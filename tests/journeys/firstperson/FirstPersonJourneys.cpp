// Seeing what a human sees, in the main view and in a panel.
#include "command/CommandHeader.h"
#include "core/Settings.h"
#include "edition/ZYRHumanCameraAttachmentViewerCmd.h"
#include "frame/Layout.h"
#include "model/Document.h"
#include "scene/private/ViewerWidget.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "widgets/Viewer3D.h"

namespace {

constexpr const char* kCameraButton = "ZYRHumanCameraAttachmentCmdChkHdr";
constexpr const char* kPanelButton = "ZYRHumanCameraAttachmentViewerCmdChkHdr";
// Serves twice: as the header whose running command is the panel object, and as the name under
// which the panel's bounds and close button are found.
constexpr const char* kPanel = "ZYRHumanCameraAttachmentViewerCmdHdr";
constexpr const char* kPanelView = "FirstPersonViewer";

// The helpers that read or move the human dereference `human` or `occurrence`, so a test calls
// SelectNewHuman or OpenPosture before them.
class FirstPerson : public PosingDriver<Journey> {
protected:
    void SelectNewHuman() {
        AddHuman();
        Editor()->Select(occurrence->GetPath());
    }

    /// Presses a toggle with text arguments, as another module would.
    void Start(const char* header, std::initializer_list<std::pair<const char*, const char*>> texts) {
        ZYRCommandHeader& toggle = *ZYRCommandHeader::GetHeaderFromList(header);
        // Stays in scope until Start returns, so it covers the command's start and the second that
        // follows.
        const ScopedHeaderArgs forThisStart(toggle);
        for (const auto& [name, text] : texts) toggle.GetArgs().Set(name, Box(text));
        toggle.StartCommand();
        // Longer than the 0.9 seconds after which the tests expect a flight to have ended, so
        // callers find the camera at rest.
        Advance(1);
    }

    // The flexion is absolute and in radians: 0.6 is about 34 degrees, and 0 undoes an earlier
    // bend. The short wait lets an attached camera follow before it is read.
    void Bend(const char* joint, double flexion) {
        Skeleton().GetJoint(joint)->SetFAPAngles(flexion, 0, 0, true);
        human->human->UpdateSkinningVisu();
        Advance(0.05);
    }
    // Replaces the whole position rather than adding to it. Heading 0 looks along +x and a quarter
    // turn along +y.
    void Face(double heading) {
        occurrence->SetAbsPosition(ZYRMathTransformation::Rotation({}, ZYRMathK, heading));
        Advance(0.05);
    }

    ZYRCamera MainCamera() const { return Viewer()->GetMain3DViewpoint()->GetCamera(); }
    // Looks the command up at each call and dereferences it, so it may be called only while the
    // panel runs, and the reference must not outlive the panel.
    ZYRHumanCameraAttachmentViewerCmd& Panel() const {
        return *Cast<ZYRHumanCameraAttachmentViewerCmd>(
            ZYRCommandHeader::GetHeaderFromList(kPanel)->GetRunningCommand());
    }
    ZYRCamera PanelCamera() const { return Panel().RetrieveSypNamedObject<ZYRVidCtl3DViewer>(kPanelView)->GetCamera(); }
    double DistanceFromEyes(const ZYRCamera& camera) const {
        return Distance(camera.eye, InScene(Skeleton().GetMiddleOfEyes()));
    }
    ZYRISpecObject& Body() const { return *human->dataRef->feat.body; }
    // Narrowed to float so that it can be compared exactly with a camera's angle; a body without
    // the attribute gives 0.
    float StoredAngle() const { return float(Body().GetDouble("vision_param").value_or(0)); }
};

TEST_F(FirstPerson, TheFootersButtonFliesToTheEyesFollowsTheHeadAndReturns) {
    OpenPosture();
    const ZYRCamera before = MainCamera();
    const std::string prompt = Text("Prompt");
    Click("AttachCamBtn");
    Advance(0.4);
    // At 0.4 seconds the camera must be under way: nearer than where it started, but not yet at
    // the eyes. A jump straight to the end would fail here.
    EXPECT_TRUE(DistanceFromEyes(MainCamera()) > 300 && DistanceFromEyes(MainCamera()) < DistanceFromEyes(before));
    Advance(0.5);
    EXPECT_NEAR(DistanceFromEyes(MainCamera()), 20, 2);
    EXPECT_GT(MainCamera().sight.x, 0.99);
    EXPECT_EQ(MainCamera().angle, 40);
    EXPECT_EQ(human->human->attachedCameraCount, 1);

    Bend("J_Neck", 0.6);
    Bend("J_Head", 0.3);
    EXPECT_NEAR(DistanceFromEyes(MainCamera()), 20, 2);
    // The bends add up to 0.9 radians, whose sine is about 0.78, so a sight that follows both
    // clears the limit of 0.4 with room to spare.
    EXPECT_LT(MainCamera().sight.z, -0.4);
    Screenshot("first-person-main");
    Face(ZYRPIBY2);
    EXPECT_NEAR(MainCamera().sight.x, 0, 1e-6);

    Drag({300, 300}, {400, 350});
    Advance(0.05);
    EXPECT_NEAR(DistanceFromEyes(MainCamera()), 20, 2) << "an orbit springs back";

    Click("AttachCamBtn");
    Advance(0.9);
    // Compared exactly: the camera kept at the start has to come back unchanged, not merely close
    // to it.
    EXPECT_EQ(MainCamera(), before);
    EXPECT_EQ(human->human->attachedCameraCount, 0);
    EXPECT_EQ(Text("Prompt"), prompt) << "the posture panel's prompt outlasts the button";
    // Moves the head once more after the release, to show that nothing still ties the view to it.
    Bend("J_Neck", 0);
    EXPECT_EQ(MainCamera(), before);
}

TEST_F(FirstPerson, AZoomIsKeptWithTheHumanButAFlightsAnglesAreNot) {
    SelectNewHuman();
    Body().SetDouble("vision_param", 40);
    const ZYRCamera before = MainCamera();
    PressHeader(kCameraButton);
    Advance(0.4);
    // Bends the neck in mid-flight, so the place that the camera is flying to moves before it
    // arrives.
    Bend("J_Neck", 0.2);
    Advance(0.5);
    EXPECT_TRUE(IsChecked(kCameraButton) && Editor()->GetUIActiveObject()->Contains(occurrence));
    // Had the angles passed through on the way been written to the human, the flight would not end
    // at the stored 40.
    EXPECT_EQ(MainCamera().angle, 40);

    MoveTo({200, 200});
    Wheel(2);
    Advance(0.05);
    const float zoomed = MainCamera().angle;
    EXPECT_LT(zoomed, 35);
    EXPECT_EQ(StoredAngle(), zoomed);
    // The wheel narrows the angle and leaves the eye point where it is; an ordinary approach would
    // change this distance.
    EXPECT_NEAR(DistanceFromEyes(MainCamera()), 20, 2);

    PressHeader(kCameraButton);
    Advance(0.3);
    // Turning round in mid-return must lead to the zoomed angle, not to one in between, and must
    // not replace the camera to return to, which the last check compares with the one from before
    // the first press.
    PressHeader(kCameraButton);  // On the way back.
    Advance(0.9);
    EXPECT_EQ(MainCamera().angle, zoomed);
    PressHeader(kCameraButton);
    Advance(0.9);
    EXPECT_EQ(MainCamera(), before);
}

TEST_F(FirstPerson, AnArgumentOrASettingForcesTheAngle) {
    SelectNewHuman();
    Start(kCameraButton, {{"ViewAngle", "30"}});
    EXPECT_EQ(MainCamera().angle, 30);
    EXPECT_EQ(StoredAngle(), 30);

    // By default the view is the head's; the third choice is the eyes' own.
    Skeleton().LookAt(Skeleton().GetMiddleOfEyes() + ZYRMathVector(1000, 300, 0), LookAtType::Eyes, nullptr);
    // Besides straightening the neck, this updates the skin and waits, so that the view has had
    // its chance to react to the new gaze.
    Bend("J_Neck", 0);
    EXPECT_NEAR(MainCamera().sight.y, 0, 1e-6);
    ZYRSysSettingRepository& settings = *ZYRSysSettingRepository::GetRepository("QEVGeneralSettings");
    settings.WriteAttr("FirstPersonViewDefaultAction", "ComboItem2");
    settings.WriteAttr("ViewAngleDefaultAction", 22);
    Advance(0.9);
    // The eyes look towards (1000, 300), a direction whose sideways part is 300 / 1044, about
    // 0.29. The settings were written while the command ran, so they must take effect without a
    // restart.
    EXPECT_GT(MainCamera().sight.y, 0.2);
    EXPECT_EQ(MainCamera().angle, 22);

    PressHeader(kCameraButton);
    // Written once the button is released: the new setting must no longer reach the human, whose
    // stored angle stays 22.
    settings.WriteAttr("ViewAngleDefaultAction", 50);
    Advance(0.9);
    EXPECT_EQ(StoredAngle(), 22);
    EXPECT_EQ(MainCamera().angle, ZYRCamera::kDefaultAngle);
}

TEST_F(FirstPerson, ColourVisionFiltersTheViewWhileItIsAttached) {
    SelectNewHuman();
    Bend("J_Neck", 0.6);
    Start(kCameraButton, {});
    const auto isGrey = [&] {
        // Compares red with blue in every pixel, so a single coloured one is enough to make the
        // picture not grey.
        return std::ranges::all_of(Grab().pixels, [](Rgb pixel) { return pixel.red == pixel.blue; });
    };
    EXPECT_FALSE(isGrey());
    human->events->DispatchColorTypeChanged(int(ColorVision::Tritanopia), std::nullopt);
    human->events->DispatchColorTypeChanged(int(ColorVision::Monochromacy), std::nullopt);
    human->events->DispatchColorTypeChanged(-1, ZYRColorRGBA{128, 128, 128});
    // Three changes in a row must leave one effect on the viewer; if each added its own, they
    // would pile up.
    EXPECT_EQ(Viewer()->GetEffects().size(), 1u);
    EXPECT_TRUE(isGrey());
    EXPECT_LT(Grab().At({5, 5}).green, 135);

    PressHeader(kCameraButton);
    EXPECT_FALSE(isGrey());
}

TEST_F(FirstPerson, BothNeedAHumanAndEndWithIt) {
    for (const char* button : {kCameraButton, kPanelButton}) {
        // The answer is arranged before the press, since the popup opens during it.
        ExpectPopup();
        PressHeader(button);
        EXPECT_FALSE(IsChecked(button));
    }

    SelectNewHuman();
    const ZYRCamera before = MainCamera();
    Start(kPanelButton, {});
    Start(kCameraButton, {});
    EXPECT_EQ(human->human->attachedCameraCount, 2);
    // Removes the human under two running commands: both must end by themselves, and the main view
    // must fly back without a press of the button.
    occurrence->GetFather()->RemoveProduct(occurrence);
    Advance(1);
    EXPECT_FALSE(IsChecked(kCameraButton) || IsChecked(kPanelButton) || IsShown(kPanelView));
    EXPECT_EQ(MainCamera(), before);

    SelectNewHuman();
    Start(kPanelButton, {});
    // Pressed without the wait that Start has, so the editors close while the camera is still
    // flying.
    PressHeader(kCameraButton);
    ZYRFrmLayout::GetCurrentLayout()->CloseAllEditors();
    Advance(1);
    EXPECT_TRUE(ZYRViewer::GetViewers().empty());
}

TEST_F(FirstPerson, ThePanelShowsWhatTheHumanSeesAndLeavesTheMainViewAlone) {
    SelectNewHuman();
    const ZYRCamera before = MainCamera();
    PressHeader(kPanelButton);
    Advance(0.3);
    EXPECT_EQ(BoundsOf(kPanel).width, 480);
    EXPECT_NEAR(DistanceFromEyes(PanelCamera()), 70, 4);

    Skeleton().LookAt({540, 330, 850}, LookAtType::Spine, nullptr);
    human->human->UpdateSkinningVisu();
    Settle();
    Screenshot("first-person-panel");
    const Picture seen = Grab(kPanelView);
    const Rgb middle = seen.At({seen.width / 2, seen.height / 2});
    EXPECT_GT(middle.red, middle.blue + 40) << "the cardboard box";

    const ZYRCamera looking = PanelCamera();
    // Counted before the panel is dragged and updated, so that any redraw of the main view caused
    // by the panel shows up as a difference.
    const int mainFrames = ViewerWidget::Of(*Viewer())->GetFrameCount();
    Drag({50, 50}, {150, 90}, Mouse::Left, kPanelView);
    Panel().UpdateCamera();
    Advance(0.1);
    EXPECT_EQ(PanelCamera(), looking);
    EXPECT_EQ(ViewerWidget::Of(*Viewer())->GetFrameCount(), mainFrames);
    EXPECT_EQ(MainCamera(), before);

    Click(kPanel + std::string("/CloseButton"));
    EXPECT_FALSE(IsChecked(kPanelButton));
    EXPECT_EQ(human->human->attachedCameraCount, 0);
}

TEST_F(FirstPerson, AHeadAngleTipsThePanelsSightWhicheverWayTheHumanFaces) {
    SelectNewHuman();
    // The joint's name is deliberately unknown: the panel must still open and tip its sight by the
    // angle.
    Start(kPanelButton, {{"HeadAngle", "30"}, {"Head", "NoSuchJoint"}});
    for (const double heading : {0.0, ZYRPIBY2, ZYRPI, -ZYRPIBY2}) {
        Face(heading);
        const ZYRMathVector ahead(std::cos(heading), std::sin(heading), 0);
        // Ahead by the root of 3 and down by 1 is a slope of 30 degrees, since the tangent of 30
        // degrees is 1 / 1.732. The length does not matter to AngleBetween.
        EXPECT_NEAR(AngleBetween(PanelCamera().sight, ahead * std::sqrt(3) - ZYRMathK), 0, 1e-3) << heading;
        // The cross product of sight and up points sideways; with no vertical part, the picture is
        // not rolled.
        EXPECT_NEAR(Cross(PanelCamera().sight, PanelCamera().up).z, 0, 1e-6) << "the horizon is level";
    }

    Panel().SetHeadAngle(0);
    Panel().SetHeadName("J_Head");
    Face(0);
    EXPECT_GT(PanelCamera().sight.x, 0.95);
    EXPECT_GT(PanelCamera().up.z, 0.95);
}

TEST_F(FirstPerson, ThePanelsAngleFollowsTheMainViewsUnlessItIsForced) {
    SelectNewHuman();
    const auto zoomMainView = [&] {
        // Near the right edge, so that the wheel turns over the main view and not over the panel.
        MoveTo({BoundsOf("View").width - 50, 400});
        Wheel(1);
    };
    // A text without a number forces nothing, so the panel goes on following the main view; "30
    // degrees" below does force 30.
    Start(kPanelButton, {{"ViewAngle", "wide"}});
    zoomMainView();
    EXPECT_EQ(StoredAngle(), MainCamera().angle);
    PressHeader(kPanelButton);
    PressHeader(kPanelButton);
    EXPECT_EQ(PanelCamera().angle, MainCamera().angle) << "also when it equals the stored one";

    PressHeader(kPanelButton);
    Start(kPanelButton, {{"ViewAngle", "30 degrees"}});
    zoomMainView();
    EXPECT_EQ(PanelCamera().angle, 30);
    // With a forced angle, the main view's zoom must not overwrite what is stored.
    EXPECT_EQ(StoredAngle(), 30);
}

TEST_F(FirstPerson, ThePanelTakesItsSizeAndRatioFromItsArguments) {
    SelectNewHuman();
    // "auto" leaves the width at the usual 480 while 500 sets the height.
    Start(kPanelButton, {{"Dimension", "auto 500"}, {"ViewerRatio", "2"}, {"CloseButtonFlag", "0"}});
    EXPECT_EQ(BoundsOf(kPanel).width, 480);
    EXPECT_EQ(BoundsOf(kPanel).height, 500);
    EXPECT_FALSE(IsShown(kPanel + std::string("/CloseButton")));
    // One ratio wider than the panel and one narrower, so that the view is limited once by the
    // width and once by the height; it must stay centred both times.
    for (const float ratio : {2.f, 0.5f}) {
        Panel().SetViewerRatio(ratio);
        Settle();
        const Bounds view = BoundsOf(kPanelView), panel = BoundsOf(kPanel);
        EXPECT_NEAR(float(view.width) / view.height, ratio, 0.02);
        EXPECT_NEAR(view.x + view.width / 2, panel.x + panel.width / 2, 1);
    }
}

}  // namespace
