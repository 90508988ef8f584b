// A viewer in a window of its own, under mouse and key events.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "SceneFixtures.h"
#include "command/Application.h"
#include "scene/ZYR3DCompass.h"
#include "scene/ZYRManipulator.h"
#include "scene/ZYRV3DCtlHandleRotation.h"
#include "scene/private/ViewerWidget.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lies 1000 above the plane z = 0, so a pick that falls through to the floor cannot be mistaken
// for one at this point.
constexpr ZYRMathPoint kCenter{0, 0, 1000};

class Viewer : public ::testing::Test {
protected:
    // With the clock frozen, time passes only through Clock::Advance, so delays and animations do
    // not depend on the speed of the machine.
    Viewer() {
        Clock::Freeze();
        viewer->GetMain3DViewpoint()->SetCamera(ZYRCamera::LookingAt({2400, -1800, 2600}, kCenter));
        widget.resize(400, 400);
        widget.show();
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failure is noted here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    // Runs before the members are destroyed, so calls still waiting find the viewer and the widget
    // alive. Members of a derived fixture are already gone by then.
    ~Viewer() override { ZYRApplication::RunIdleCalls(); }

    // Rounds to whole pixels, so the pointer may be up to half a pixel off in each direction; the
    // tolerances of the drag tests allow for that.
    static QPoint ToQt(const ZYRMathPoint2Df& pixel) { return QPointF(pixel.x, pixel.y).toPoint(); }
    // The point must have a pixel in the current view, since the result is dereferenced directly.
    // It follows the camera, so a pixel taken before a camera change no longer fits.
    ZYRMathPoint2Df PixelOf(const ZYRMathPoint& point) const { return *viewer->GetPixelFromPoint(point); }
    const ZYRCamera& Camera() const { return viewer->GetMain3DViewpoint()->GetCamera(); }

    // Remembers the rounded position as it sends it; Press and Release act there, so a test has to
    // move before it presses.
    void MoveTo(const ZYRMathPoint2Df& pixel) { QTest::mouseMove(widget.windowHandle(), _pointer = ToQt(pixel)); }
    void Press() { QTest::mousePress(widget.windowHandle(), Qt::LeftButton, {}, _pointer); }
    void Release() { QTest::mouseRelease(widget.windowHandle(), Qt::LeftButton, {}, _pointer); }
    void ClickAt(const ZYRMathPoint& point) {
        MoveTo(PixelOf(point));
        Press();
        Release();
    }
    /// Presses on a ring, and carries the point that was taken round the axle.
    void TurnRing(const ZYRMathPoint2Df& grip, const ZYRMathLine& axle, double angle) {
        // Leaves the button down, so that the caller can read the running transformation before
        // calling Release.
        MoveTo(grip);
        Press();
        // The ray through the grip meets the plane of the ring at the point that is carried round.
        const ZYRMathPoint held = *ZYRMathPlane(axle.origin, axle.direction).Intersect(viewer->GetRayFromPixel(grip));
        // Goes in eighths because a turn of more than half a circle cannot be told from a shorter
        // one the other way by its end alone: 4 radians become steps of 0.5. Each step starts from
        // the held point again, so rounding does not add up.
        for (int step = 1; step <= 8; ++step) {
            MoveTo(PixelOf(ZYRMathTransformation::Rotation(axle.origin, axle.direction, angle * step / 8) * held));
        }
    }

    /// Notes `label` in `log` at each such event.
    void Note(const ZYRBaseUnknown* publisher, ZYREventName event, const std::string& label) {
        subscriptions += Subscribe(publisher, event, [this, label] { log.push_back(label); });
    }
    // Empties the log as it returns it, so the next expectation sees only what came after.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Members are destroyed in reverse order: the subscriptions go first, then the widget, then
    // the viewer it was built on. The log goes last, because handlers write to it.
    std::vector<std::string> log;
    Ref<ZYR3DViewer> viewer = MakeRef<ZYR3DViewer>("View");
    ViewerWidget widget{*viewer};
    Subscriptions subscriptions;

private:
    QPoint _pointer;
};

TEST_F(Viewer, PicksTheNearestShownAndPickableSurface) {
    const ZYRMathLine ray = viewer->GetRayFromPixel(PixelOf(kCenter));
    const Ref<ZYR3DRep> far = Cube({}, 100), near = Cube(kCenter - ray.direction * 600, 100);
    const Ref<ZYR3DBagRep> farBag = Bag({far}), nearBag = Bag({near});
    // The far cube is modelled at the origin and placed by its bag, so the pick has to apply the
    // bag's matrix both to find it and to report the point in the scene.
    farBag->SetMatrix(ZYRMathTransformation(kCenter.AsVector()));
    viewer->AddRep(farBag);
    viewer->AddRep(nearBag);
    const auto pick = [&] { return viewer->Pick(PixelOf(kCenter)); };
    EXPECT_EQ(pick().GetCurrentRep(), near.Get());

    nearBag->SetPickMode(PickMode::NotPickable);
    EXPECT_EQ(pick().GetTopRep(), farBag.Get());
    // Seen from the centre the eye lies towards (2400, -1800, 1600), so the ray enters the cube
    // through its face x = 100, at about (100, -75, 1067).
    EXPECT_NEAR(pick().GetGlobalIntersection().x, 100, 1e-2);
    EXPECT_NEAR(ray.DistanceTo(pick().GetGlobalIntersection()), 0, 1e-2);

    farBag->SetShowMode(ShowMode::Hidden);
    EXPECT_EQ(pick().GetTopRep(), nullptr);
    // With nothing left to hit, the pick still gives a point, where the ray meets the floor z = 0.
    EXPECT_NEAR(pick().GetGlobalIntersection().z, 0, 1e-6);

    // From below the centre the ray climbs and meets no floor ahead, so the point is taken at the
    // depth of the camera's target instead.
    viewer->GetMain3DViewpoint()->SetCamera(ZYRCamera::LookingAt({900, 0, 500}, kCenter));
    EXPECT_NEAR(Distance(pick().GetGlobalIntersection(), kCenter), 0, 1e-2) << "over the sky";
}

TEST_F(Viewer, PicksEverySurfaceWithinASphereNearestFirst) {
    // Three cubes of side 100 along +x, 300 apart: their near faces at 950, 1250 and 1550.
    const Ref<ZYR3DRep> first = Cube({1000, 0, 1000}, 50), second = Cube({1300, 0, 1000}, 50),
                        third = Cube({1600, 0, 1000}, 50);
    // Added in an order that is neither that of X nor that of distance, so a result in the order
    // of the children would show.
    viewer->AddRep(Bag({third, first, second}));
    const auto reps = [](const std::vector<ZYRPickPath>& paths) {
        std::vector<const ZYR3DRep*> hit;
        for (const ZYRPickPath& path : paths) hit.push_back(path.GetCurrentRep());
        return hit;
    };

    // Between the first two cubes, 110 from the first's face and 90 from the second's.
    const ZYRMathPoint between(1160, 0, 1000);
    EXPECT_EQ(reps(viewer->PickInSphere(between, 80)), std::vector<const ZYR3DRep*>{});
    EXPECT_EQ(reps(viewer->PickInSphere(between, 100)), std::vector<const ZYR3DRep*>{second});
    // Now both neighbours are within reach, at 90 and 110, while the third is 390 away. The
    // reported point is the nearest one on the surface, for the first cube (1050, 0, 1000).
    const std::vector<ZYRPickPath> touched = viewer->PickInSphere(between, 200);
    EXPECT_EQ(reps(touched), (std::vector<const ZYR3DRep*>{second, first}));
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_NEAR(Distance(touched[1].GetGlobalIntersection(), {1050, 0, 1000}), 0, 1e-3);
    third->SetShowMode(ShowMode::Hidden);
    EXPECT_EQ(reps(viewer->PickInSphere({1600, 0, 1000}, 10)), std::vector<const ZYR3DRep*>{});
}

TEST_F(Viewer, PicksADenseMeshAsItIsDeformed) {
    constexpr unsigned kSide = 40;
    ZYRMeshData sheet;
    for (unsigned i = 0; i < kSide * kSide; ++i) {
        sheet.positions.emplace_back(i % kSide * 20.f - 400, i / kSide * 20.f - 400, 1000.f);
        // Each vertex outside the first row and column closes the square behind it with two
        // triangles: vertex 41 gives 41, 40, 1 and 40, 0, 1. The test for the first row and column
        // keeps the subtractions from running below zero or across a row.
        if (i % kSide && i >= kSide)
            sheet.indices.insert(sheet.indices.end(), {i, i - 1, i - kSide, i - 1, i - kSide - 1, i - kSide});
    }
    const Ref<VisPrimitiveGroupRep> mesh = VisPrimitiveGroupRep::CreateRep(sheet);
    viewer->AddRep(mesh);
    for (const float slope : {0.f, 0.3f}) {
        // The flat sheet is picked before the sloping one, so anything prepared for the first
        // search is out of date in the second and must follow the new positions.
        for (ZYRMathPointf& position : mesh->Deform().positions) position.z = 1000 + slope * position.y;
        // Steps of 37 over squares of 20 land at varying places within the triangles. Picking
        // takes fractional pixels, which makes the tight tolerance possible.
        for (double at = -390; at < 370; at += 37) {
            const ZYRMathPoint point(at, -at / 2, 1000 - slope * at / 2);
            EXPECT_NEAR(Distance(viewer->Pick(PixelOf(point)).GetGlobalIntersection(), point), 0, 0.01);
        }
    }
}

TEST_F(Viewer, MarkersInsideASurfaceWinThePickAndCubesBeatLines) {
    const Ref<ZYR3DRep> skin = Cube(kCenter, 400), bone = Line(kCenter, {0, 0, 1300}), cube = Marker(kCenter);
    viewer->AddRep(Bag({cube, bone, skin}));
    // The skin is nearer to the eye, but a line within a few pixels of the pointer wins; at 12
    // pixels the skin is taken.
    EXPECT_EQ(viewer->Pick(PixelOf({0, 0, 1200}) + ZYRMathPoint2Df(3, 0)).GetCurrentRep(), bone.Get());
    EXPECT_NEAR(viewer->Pick(PixelOf({0, 0, 1200})).GetGlobalIntersection().z, 1200, 0.1);
    EXPECT_EQ(viewer->Pick(PixelOf({0, 0, 1200}) + ZYRMathPoint2Df(12, 0)).GetCurrentRep(), skin.Get());
    // Just above the centre the marker and the line are both under the pointer. The pick names the
    // cuboid within the marker, hence the question whether it is inside.
    EXPECT_TRUE(viewer->Pick(PixelOf({0, 0, 1010})).GetCurrentRep()->IsInside(cube));
}

// A cube a few pixels wide is hard to hit: a click just beside it takes it, unless the pointer is on something else.
TEST_F(Viewer, ACubeNearlyHitIsTakenOnlyWhereThePointerIsOnNothingElse) {
    const Ref<ZYR3DRep> cube = Marker(kCenter);
    const Ref<ZYR3DBagRep> scene = Bag({cube});
    viewer->AddRep(scene);
    const auto picked = [&](const ZYRMathPoint2Df& pixel) {
        const ZYR3DRep* rep = viewer->Pick(pixel).GetCurrentRep();
        return rep && rep->IsInside(cube) ? "cube" : rep ? "other" : "nothing";
    };
    const ZYRMathPoint2Df beside = PixelOf(kCenter) + ZYRMathPoint2Df(18, 0);
    EXPECT_STREQ(picked(beside), "cube") << "a near miss over empty space";
    EXPECT_STREQ(picked(PixelOf(kCenter) + ZYRMathPoint2Df(0, -18)), "cube");
    EXPECT_STREQ(picked(PixelOf(kCenter) + ZYRMathPoint2Df(28, 0)), "nothing") << "too far";

    // A line or a surface that the pointer is on comes first.
    const ZYRMathLine ray = viewer->GetRayFromPixel(beside);
    // Lies under the pixel beside the marker and as far from the eye as the marker, so the line is
    // not preferred for being nearer.
    const ZYRMathPoint there = ray.PointAt(Distance(Camera().eye, kCenter));
    const Ref<ZYR3DRep> line = Line(there - ZYRMathVector(0, 0, 200), there + ZYRMathVector(0, 0, 200));
    scene->AddChild(line);
    EXPECT_EQ(viewer->Pick(beside).GetCurrentRep(), line.Get());
    // The line has to go first, or it would go on winning and the surface behind would not be put
    // to the test.
    scene->RemoveChild(line.Get());
    scene->AddChild(Cube(there + ray.direction * 300, 100));
    EXPECT_STREQ(picked(beside), "other");
    EXPECT_STREQ(picked(PixelOf(kCenter)), "cube") << "the cube itself still comes before the surface";
}

TEST_F(Viewer, AManipulatorAnswersForItsDescendantsInPlaceOfTheViewer) {
    const ZYRMathPoint other(0, 500, 1000);
    const Ref<ZYR3DBagRep> bag = Bag({Cube(kCenter, 100)});
    viewer->AddRep(Bag({bag, Cube(other, 100)}));
    // Made with plain new and given up through RequestDelayedDestruction further down, not with
    // delete.
    auto* manipulator = new ZYR3DManipulator(nullptr, "Manipulator", bag);
    Note(manipulator, ZYRManipulator::GetZYRPreactivate(), "enter");
    Note(manipulator, ZYRManipulator::GetZYRMove(), "move");
    Note(manipulator, ZYRManipulator::GetZYREndPreactivate(), "leave");
    Note(manipulator, ZYRManipulator::GetZYRActivate(), "activate");
    Note(viewer, ZYRViewer::VIEWER_HOVER_CHANGED(), "hover");
    Note(viewer, ZYRViewer::VIEWER_CLICKED(), "click");

    ClickAt(other);
    EXPECT_THAT(TakeLog(), ElementsAre("hover", "click"));
    // Coming from the other cube, the viewer first reports that its hover has changed, then the
    // manipulator is entered. The second point lies on the same bag, so going there is a move, and
    // the click arrives as an activation in place of the viewer's own.
    MoveTo(PixelOf({0, 0, 1030}));
    ClickAt(kCenter);
    MoveTo(PixelOf(other));
    EXPECT_THAT(TakeLog(), ElementsAre("hover", "enter", "move", "activate", "leave", "hover"));

    // Once the manipulator has been given up, hover and click on the same cube go to the viewer
    // again.
    manipulator->RequestDelayedDestruction();
    ClickAt(kCenter);
    EXPECT_THAT(TakeLog(), ElementsAre("hover", "click"));
}

struct Listener : ZYRIVisuEventListener {
    ListenerResult KeyboardAction(const ZYRKeybdEvent& event) override {
        keys.emplace_back(event.key, event.pressed);
        return ListenerResult::PassOn;
    }
    // Takes presses alone and passes on moves and releases, so the viewer itself must connect
    // those with the press that was taken.
    ListenerResult DeviceAction(const ZYRMouseEvent& event) override {
        return event.kind == ZYRMouseEvent::Kind::Press ? ListenerResult::Taken : ListenerResult::PassOn;
    }
    std::vector<std::pair<std::uint32_t, bool>> keys;
};

TEST_F(Viewer, AListenerThatTakesAPressTakesItsClickAndItsDrag) {
    Ref<Listener> listener = MakeRef<Listener>();
    viewer->GetVizViewer()->AddEventListener(listener);
    Note(viewer, ZYRViewer::VIEWER_CLICKED(), "click");
    Note(viewer->GetMainViewpoint(), ZYRViewpoint::VIEWPOINT_MODIFIED(), "orbit");
    ClickAt(kCenter);
    Press();
    MoveTo({20, 20});
    Release();
    EXPECT_THAT(log, IsEmpty());

    // Drops the test's reference. The next click reaches the viewer, so being registered does not
    // keep a listener at work.
    listener.Reset();
    ClickAt(kCenter);
    EXPECT_THAT(log, ElementsAre("click"));
}

TEST_F(Viewer, KeysArriveWhereverTheFocusIsAndAreReleasedWithTheWindow) {
    const Ref<Listener> listener = MakeRef<Listener>();
    viewer->GetVizViewer()->AddEventListener(listener);
    // Destroyed at the end of the test, before the widget, it removes itself from the widget's
    // children and is not deleted twice.
    QLineEdit editor(&widget);
    editor.show();
    QApplication::setActiveWindow(&widget);
    editor.setFocus();

    QTest::keyClick(widget.windowHandle(), 'a');
    // Pressed and not released: the release at the end of the list can only come from the window
    // losing its activation.
    QTest::keyPress(widget.windowHandle(), Qt::Key_Control);
    EXPECT_EQ(editor.text(), "a");
    EXPECT_TRUE(viewer->GetVizViewer()->GetKeyStatus(ZYRKey::Control));
    QApplication::setActiveWindow(nullptr);
    using Key = std::pair<std::uint32_t, bool>;
    EXPECT_THAT(listener->keys,
                ElementsAre(Key('A', true), Key('A', false), Key(ZYRKey::Control, true), Key(ZYRKey::Control, false)));
}

TEST_F(Viewer, RequestsAreMergedIntoOneFrameAndOneUpdate) {
    // Lets events left over from opening the window run, so they do not count as frames of the
    // requests below.
    QTest::qWait(0);
    const int frames = widget.GetFrameCount();
    Note(viewer->GetVizViewer(), ZYRVizViewer::VIEWER_UPDATE(), "update");
    viewer->Draw();
    viewer->Draw();
    EXPECT_THAT(log, IsEmpty());
    // Four rounds are more than one frame needs, so a second frame or update left waiting would
    // have time to show up.
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        widget.repaint();
        Clock::Advance(1);
    }
    EXPECT_THAT(log, ElementsAre("update"));
    EXPECT_EQ(widget.GetFrameCount(), frames + 1);
}

/// Counts its paint events.
struct PaintedWidget : QWidget {
    using QWidget::QWidget;
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
    int paints = 0;
};

TEST_F(Viewer, ANewFrameLeavesWhatAPanelAboveTheViewCoversUnpainted) {
    QWidget window;
    widget.setParent(&window);
    widget.setGeometry(0, 0, 400, 400);
    PaintedWidget panel(&window);
    panel.setGeometry(100, 100, 160, 120);
    PaintedWidget content(&panel);
    content.setGeometry(10, 10, 140, 100);
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Settles what is waiting before it resets the count, so the paints returned belong to the one
    // frame it asks for. The count is that of the panel's child, which must be spared along with
    // the panel.
    const auto newFrame = [&] {
        QApplication::processEvents();
        content.paints = 0;
        const int frames = widget.GetFrameCount();
        viewer->Draw();
        for (int round = 0; round < 4; ++round) {
            QApplication::processEvents();
            Clock::Advance(1);
        }
        EXPECT_EQ(widget.GetFrameCount(), frames + 1);
        return content.paints;
    };

    EXPECT_EQ(newFrame(), 1) << "an unmarked panel may let the view through";
    panel.setProperty(kCoversViewerProperty, 8);
    EXPECT_EQ(newFrame(), 0);
    // The widget belongs to the fixture. Left in the window, it would be deleted as a child when
    // the window goes out of scope.
    widget.setParent(nullptr);
}

TEST_F(Viewer, TheFirstPictureIsADraftAndTheFullOneFollowsOnce) {
    // The window is on the screen with its draft; the full picture waits for the next pass of the event loop.
    EXPECT_EQ(widget.GetFrameCount(), 1);
    // Taken before the loop, in which the full picture replaces the draft.
    const QImage draft = widget.grab().toImage();
    // One round would do for the full picture; the others would reveal a third frame.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        widget.repaint();
    }
    EXPECT_EQ(widget.GetFrameCount(), 2);
    EXPECT_NE(widget.grab().toImage(), draft) << "the edges are smoothed";
}

TEST_F(Viewer, AnAnimationWaitsForItsDelayAndMayEndItself) {
    struct ThreeSteps : ZYRVisuAnimation {
        explicit ThreeSteps(int& counter) : ZYRVisuAnimation(kEndless, 500), steps(counter) {}
        void GoToStep() override {
            // Ends itself during the third step and still counts it, so the object must stay alive
            // until this method returns. The counter belongs to the test and outlives the
            // animation.
            if (steps == 2) End();
            ++steps;
        }
        int& steps;
    };
    int steps = 0;
    // The only strong reference made here ends with the lambda, so the viewer alone keeps the
    // animation alive, and the weak one shows when it lets go.
    const WeakRef<ThreeSteps> animation = [&] {
        const Ref<ThreeSteps> made = MakeRef<ThreeSteps>(steps);
        viewer->GetVizViewer()->AddAnimation(made);
        return WeakRef<ThreeSteps>(made);
    }();
    // 0.4 s is short of the delay of 500 ms. The next advance leads past it and makes room for
    // several steps, but the third is the last.
    Clock::Advance(0.4);
    EXPECT_EQ(steps, 0);
    Clock::Advance(1);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(animation);
    EXPECT_FALSE(viewer->GetVizViewer()->IsAnimating());
}

TEST_F(Viewer, AFlightIsSilentCanBeRedirectedAndEndsExactly) {
    Note(viewer->GetMainViewpoint(), ZYRViewpoint::VIEWPOINT_MODIFIED(), "modified");
    const ZYRCamera start = Camera(), goal = ZYRCamera::LookingAt({-900, 50, 300}, kCenter, 40);
    viewer->AnimateViewpoint(ZYRCamera::LookingAt({-900, 0, 300}, kCenter), 800);
    Clock::Advance(0.4);
    // Taken literally, 10 ms would be over by the next look at 0.2 s, yet the camera is still on
    // its way then: a redirected flight does not jump. After another 0.25 s it must equal the goal
    // exactly, not just nearly.
    viewer->AnimateViewpoint(goal, 10);
    Clock::Advance(0.2);
    EXPECT_TRUE(Camera().eye.x < start.eye.x && Camera().eye.x > goal.eye.x);
    Clock::Advance(0.25);
    EXPECT_EQ(Camera(), goal);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Viewer, EndsAfterItsViewpoint) {
    // Subscribed in the reverse of the expected order, so the log shows the order of the endings
    // and not that of the subscriptions.
    Note(viewer->GetVizViewer(), ZYRVizViewer::VIEWER_DESTROYED(), "device");
    Note(viewer, ZYRViewer::VIEWER_DESTROYED(), "viewer");
    Note(viewer->GetMainViewpoint(), ZYRViewpoint::VIEWPOINT_DESTROYED(), "viewpoint");
    ZYRViewer::SetCurrentViewer(viewer);
    viewer->Destroy();
    // A second call must do nothing: each event is logged once.
    viewer->Destroy();
    EXPECT_THAT(log, ElementsAre("viewpoint", "viewer", "device"));
    EXPECT_EQ(ZYRViewer::GetCurrentViewer(), nullptr);
}

TEST_F(Viewer, AnEffectFiltersTheFrameWhileItLives) {
    viewer->AddRep(Cube(kCenter, 300, kRed));
    const auto middle = [&] { return widget.grab().toImage().pixelColor(200, 220); };
    const QColor plain = middle();
    {
        // The effect lasts as long as this object, so the block ends it before the next one
        // starts. For this kind of colour blindness red and green fall together, and pure red
        // turns dark.
        const ZYRVisEffectOverload effect(*viewer, {ColorVision::Protanopia});
        EXPECT_NEAR(middle().red(), middle().green(), 20);
        EXPECT_LT(middle().red(), plain.red() / 2);
    }
    {
        // Scales red by 128 / 255, about one half, and leaves green and blue as they are.
        const ZYRVisEffectOverload effect(*viewer, {ColorVision::Normal, {128, 255, 255}});
        EXPECT_NEAR(middle().red(), plain.red() / 2, 2);
    }
    EXPECT_EQ(middle(), plain);
}

class Compass : public Viewer {
protected:
    // Without being held the compass offers no pixel for its elements, so the tests that grip it
    // depend on this set-up.
    Compass() {
        compass->SetViewpoint(viewer->GetMainViewpoint());
        compass->SetHeld(true);
        compass->SetPosition({kCenter});
    }

    Ref<ZYR3DCompass> compass = MakeRef<ZYR3DCompass>();
};

TEST_F(Compass, OffersOnlyWhatIsSwitchedOn) {
    compass->SwitchOff(CompassElement::Translations);
    compass->SwitchOff(CompassElement::Rotations);
    // Switching on one member of a group that was switched off brings back that member alone, and
    // from then on the group counts as on.
    compass->SwitchOn(CompassElement::RotateSecond);
    compass->SwitchOn(CompassElement::Axles);
    for (int element = 1; element <= int(CompassElement::Origin); ++element) {
        EXPECT_EQ(compass->FindPixelOf(CompassElement(element)).has_value(),
                  element == int(CompassElement::RotateSecond));
    }
    EXPECT_TRUE(compass->IsOn(CompassElement::Rotations));
    compass->SetHeld(false);
    EXPECT_FALSE(compass->FindPixelOf(CompassElement::RotateSecond));
}

TEST_F(Compass, ItsPictureFollowsTheHoveredElementAndItsPlaceFromFrameToFrame) {
    const auto colorAt = [this](const ZYRMathPoint2Df& pixel) {
        // Changes to the compass are carried out in idle calls, so these must run before the
        // picture is taken.
        ZYRApplication::RunIdleCalls();
        return widget.grab().toImage().pixelColor(ToQt(pixel));
    };
    const auto isBlue = [](const QColor& color) { return color.blue() > 150 && color.red() < 120; };
    const auto isActive = [](const QColor& color) {
        return color.red() > 200 && color.green() > 150 && color.blue() < 90;
    };
    const ZYRMathPoint2Df grip = *compass->FindPixelOf(CompassElement::TranslateThird);
    ASSERT_TRUE(isBlue(colorAt(grip)));
    // A second picture without any change between must still contain the compass, also if nothing
    // had to be rebuilt.
    ASSERT_TRUE(isBlue(colorAt(grip))) << "unchanged, as it was";
    MoveTo(grip);
    EXPECT_TRUE(isActive(colorAt(grip))) << "hovered";
    MoveTo(grip + ZYRMathPoint2Df(150, 150));
    EXPECT_TRUE(isBlue(colorAt(grip))) << "no longer hovered";

    compass->SetPosition({kCenter + ZYRMathI * 300});
    const ZYRMathPoint2Df moved = *compass->FindPixelOf(CompassElement::TranslateThird);
    // Makes sure that the old and new places are far enough apart for the last check not to look
    // at the moved arrow itself.
    ASSERT_GT((moved - grip).Norm(), 20);
    EXPECT_TRUE(isBlue(colorAt(moved)));
    EXPECT_FALSE(isBlue(colorAt(grip))) << "nothing is left where it was";
}

TEST_F(Compass, ADragOutlastsSwitchingAndEndsWhereItsHolderSays) {
    for (const ZYREventName event : {compass->BEGIN_MOVE(), compass->MOVE(), compass->END_MOVE()}) {
        subscriptions += Subscribe(compass, event, [this, event] {
            // The handler switches the translations off at the first event, yet the element stays
            // in use until the drag ends. The transformation is the identity at the beginning and
            // no longer at the later events.
            EXPECT_EQ(compass->GetElementInUse(), CompassElement::TranslateThird);
            EXPECT_EQ(compass->GetCurrentTransformation() == ZYRMathTransformation(), event == compass->BEGIN_MOVE());
            compass->SwitchOff(CompassElement::Translations);
            // The transformation is handed out by reference, so what the last handler writes
            // decides where the compass stays: 7 above 1000, whatever the pointer said.
            if (event == compass->END_MOVE()) compass->GetCurrentTransformation() = ZYRMathTransformation(ZYRMathK * 7);
            log.push_back(event == "ZYRGliderAgentMOVEEvt" ? "move" : "other");
        });
    }
    const ZYRMathPoint2Df grip = *compass->FindPixelOf(CompassElement::TranslateThird);
    MoveTo(grip);
    Press();
    Release();
    EXPECT_THAT(log, IsEmpty()) << "a mere click";

    Press();
    // The first move after the press starts the drag and is also its first step, so one "other"
    // comes before two "move" entries.
    MoveTo(grip + ZYRMathPoint2Df(0, -10));
    MoveTo(grip + ZYRMathPoint2Df(0, -20));
    EXPECT_GT(compass->GetPosition().origin.z, 1050);
    Release();
    EXPECT_THAT(log, ElementsAre("other", "move", "move", "other"));
    EXPECT_EQ(compass->GetPosition().origin, ZYRMathPoint(0, 0, 1007));
    EXPECT_FALSE(compass->GetElementInUse());
}

TEST_F(Compass, RingsFollowThePointerOnSkewedLeftHandedAxes) {
    // The determinant of these axes is -2, hence left-handed, and their lengths and angles are
    // uneven. The motion must still be a pure rotation about the third axis, free of their skew
    // and scale.
    const ZYRMathAxis axis{kCenter, {1, 0.3, 0}, {0, 1, 0}, {0, 0.2, -2}};
    compass->SetPosition(axis);
    TurnRing(*compass->FindPixelOf(CompassElement::RotateThird), {kCenter, axis.third}, 4);
    // Read while the button is still down, as the transformation of the running drag.
    const ZYRMathTransformation motion = compass->GetCurrentTransformation();
    Release();
    EXPECT_TRUE(IsNear(ZYRMathTransformation(motion.GetMatrix()),
                       ZYRMathTransformation(ZYRMath3x3Matrix::Rotation(axis.third, 4)), 0.03));
    EXPECT_NEAR(Distance(motion * kCenter, kCenter), 0, 1e-6);
}

TEST_F(Compass, ARingSeenEdgeOnIsRolledByItsNearSide) {
    viewer->GetMain3DViewpoint()->SetCamera(ZYRCamera::LookingAt({3000, 0, 1000}, kCenter));
    // Takes the arrows away, so that a press near the centre gets the ring.
    compass->SwitchOff(CompassElement::Translations);
    // The eye is level with the centre, so the flat ring is seen as a line and the pointer's ray
    // gives no usable point in its plane. Dragging its near side 40 pixels to the right turns it
    // anticlockwise seen from above, by about one radian for 71 pixels.
    MoveTo(PixelOf(kCenter) + ZYRMathPoint2Df(-20, 0));
    Press();
    MoveTo(PixelOf(kCenter) + ZYRMathPoint2Df(20, 0));
    EXPECT_NEAR(compass->GetCurrentTransformation().GetMatrix().ToRotationVector().z, 0.56, 0.1);
    Release();
}

TEST_F(Compass, GivenBackInMidDragItLeavesItsTargetAlone) {
    struct Target : ZYRCompassTarget {
        ZYRMathTransformation GetPlacement() const override { return ZYRMathTransformation(ZYRMathI * 300); }
        void BeginMove() override { ADD_FAILURE(); }
        void SetPlacement(const ZYRMathTransformation&) override { ADD_FAILURE(); }
        void EndMove() override { ADD_FAILURE(); }
    };
    // With both links cut, the drag moves the compass alone, and any call that would move the
    // target fails the test.
    compass->SetMovesTarget(false);
    compass->SetFollowsTarget(false);
    compass->SetTarget(std::make_shared<Target>());
    MoveTo(*compass->FindPixelOf(CompassElement::TranslateFree));
    Press();
    MoveTo({100, 100});

    // The links come back while the button is still down. The drag must not reach the target
    // through them, neither now nor at the move and release that follow.
    compass->SetFollowsTarget(true);
    compass->SetMovesTarget(true);
    compass->SetHeld(false);
    // The position set here does not last: the compass follows its target again and ends at the
    // target's 300 along X.
    compass->SetPosition({});
    MoveTo({50, 50});
    Release();
    EXPECT_EQ(compass->GetPosition().origin, ZYRMathPoint(300, 0, 0));
}

TEST_F(Viewer, TheRotationHandleTurnsItsAxisBeforeItTells) {
    const auto handle = ZYRV3DCtlHandleRotation::CreateHandleRotation(viewer->GetMainViewpoint());
    handle->SetLay3DConstraints({{kCenter}, 11, 3});
    // A handle that is not shown offers no ring to grip.
    EXPECT_FALSE(handle->FindPixelOf(handle->kRing));
    handle->SetVisibleFlag(true);
    ZYRMathVector first;
    subscriptions += handle->AddHandler(handle->BeginDrag(), [&] { log.push_back("begin"); });
    // Reads the axis from within the event, so it gets the new direction only if the handle has
    // turned before it tells. After the quarter turn about Z the first axis must point along Y.
    subscriptions += handle->AddHandler(handle->Rotate(), [&] { first = handle->GetLay3DConstraints().axis.first; });
    subscriptions += handle->AddHandler(handle->EndDrag(), [&] { log.push_back("end"); });

    TurnRing(*handle->FindPixelOf(handle->kRing), {kCenter, ZYRMathK}, ZYRPIBY2);
    Release();
    EXPECT_NEAR(AngleBetween(first, ZYRMathJ), 0, 0.04);
    EXPECT_THAT(log, ElementsAre("begin", "end"));
}

}  // namespace
