/*
 * Checks the helpers of the immersive commands: reading a pad position as a zone or a sector,
 * deriving an upright frame from a viewpoint, saving and restoring a viewer's clipping, and
 * keeping track of event handlers. The pad tests are tables of boundary values, and the others
 * change an object, undo the change and compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "immersive/VRRoutines.h"
#include "scene/ZYRViewer.h"

using namespace VRRoutines;

TEST(VRRoutines, PadZonesReadTheSecondPadMirrored) {
    // Each row holds x, y, the zone on the first pad and the zone on the second. Mirroring swaps
    // zones 1 and 3 and leaves 2, 4 and 5 alone. The edge at 0.6 belongs to the zone: -0.6 counts,
    // -0.59 gives 0.
    const std::tuple<double, double, std::uint32_t, std::uint32_t> cases[] = {
        {0, 0, 5, 5}, {-0.6, 0.35, 1, 3}, {-0.59, 0, 0, 0}, {0.8, 0, 3, 1},
        {0, 1, 2, 2}, {0, -0.6, 4, 4},    {0.2, 0.2, 0, 0}, {0, 0.01, 0, 0},
    };
    for (const auto& [x, y, first, second] : cases) {
        EXPECT_EQ(TrackpadZone(x, y, false), first) << x << ", " << y;
        EXPECT_EQ(TrackpadZone(x, y, true), second) << x << ", " << y;
    }
}

TEST(VRRoutines, PadSectorsAreStrictAndCountFromBothEnds) {
    // Half of a 30 degree sector, so one twelfth points at the middle of sector 1 and three
    // twelfths, 45 degrees, at the middle of sector 2. Sectors run counter-clockwise from +x, so 6
    // and 7 meet at -x and 12 ends just below +x. Radii from 0.8 to 1 count; beyond 1 the answer
    // is -1.
    const double twelfth = ZYRPI / 12;
    const std::tuple<double, double, std::int32_t> cases[] = {
        {0, 0, 0},
        {0.8 * std::cos(twelfth), 0.8 * std::sin(twelfth), 1},
        {0.79 * std::cos(twelfth), 0.79 * std::sin(twelfth), 0},
        {std::cos(twelfth), std::sin(twelfth), 1},
        {1.01, 0, -1},
        {0, 0.9, 0},   // on pi/2
        {-0.9, 0, 0},  // on pi
        {0.9, 0, 0},   // on 0
        {0.9, -0.01, 12},
        {-0.9, -0.01, 7},
        {-0.9, 0.01, 6},
        {0.9 * std::cos(3 * twelfth), 0.9 * std::sin(3 * twelfth), 2},
    };
    for (const auto& [x, y, sector] : cases) EXPECT_EQ(TrackpadSector(x, y), sector) << x << ", " << y;
}

TEST(VRRoutines, AViewpointLookingStraightDownFacesItsUpDirection) {
    const auto viewpoint =
        MakeRef<ZYR3DViewpoint>(ZYRCamera{.eye = {100, 200, 1800}, .sight = {0, 0, -1}, .up = {0, 1, 0}});
    const ZYRMathTransformation frame = FrameOfViewpoint(*viewpoint);
    const ZYRMath3x3Matrix& m = frame.GetMatrix();
    // A vertical sight has no horizontal part, and dividing by its zero length would fill the
    // matrix with values that are not finite.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) EXPECT_TRUE(std::isfinite(m(row, column)));
    }
    EXPECT_NEAR(Distance(ZYRMathPoint(m.Column(1)), ZYRMathPoint(0, 1, 0)), 0, 1e-12);  // forward
    EXPECT_NEAR(Distance(ZYRMathPoint(m.Column(0)), ZYRMathPoint(1, 0, 0)), 0, 1e-12);  // right
    EXPECT_EQ(frame.GetOrigin(), ZYRMathPoint(100, 200, 1800));

    // The sight is flattened before it is normalised: (0, -3, -1) becomes (0, -3, 0) and then (0,
    // -1, 0), so the frame stays level.
    const auto level = MakeRef<ZYR3DViewpoint>(ZYRCamera{.eye = {}, .sight = {0, -3, -1}});
    EXPECT_NEAR(Distance(ZYRMathPoint(FrameOfViewpoint(*level).GetMatrix().Column(1)), ZYRMathPoint(0, -1, 0)), 0,
                1e-12);
}

TEST(VRRoutines, ClippingComesBackOnlyAsItWasStored) {
    const auto viewer = MakeRef<ZYR3DViewer>("Desk");
    const ZYRCamera before = viewer->GetMain3DViewpoint()->GetCamera();
    RestoreClipping(viewer, std::nullopt);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera(), before);

    // The values must be read before the headset's own are applied, or there would be nothing to
    // go back to.
    const auto saved = ReadClipping(viewer);
    ApplyHeadsetClipping(viewer);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera().nearPlane, 50);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera().farPlane, 100000);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera().clipping, ClippingMode::NearAndFar);
    RestoreClipping(viewer, saved);
    EXPECT_EQ(viewer->GetMain3DViewpoint()->GetCamera(), before);
    viewer->Destroy();
}

TEST(VRRoutines, HandlersComeOffExactlyTheDevicesTheyWentOn) {
    const auto first = MakeRef<IVISUIDevice>(), second = MakeRef<IVISUIDevice>();
    const auto headset = MakeRef<IVISUIEntity>();
    const auto stranger = MakeRef<ZYREventHandler>([](ZYRBaseUnknown*, ZYRSYPEventArgs*) {});
    second->AddDeviceEventHandler(IVDeviceHandleEvents::IVDeviceButtonUpdated, stranger);
    Handlers handlers;
    for (int start = 0; start < 2; ++start) {
        // The second device goes in before the first, so removal has to pair each handler with its
        // own device and event. The loop's second round shows that the collection can be filled
        // again after it was emptied.
        handlers.Add(second, IVDeviceHandleEvents::IVDeviceButtonUpdated, MakeRef<ZYREventHandler>(nullptr));
        handlers.Add(first, IVDeviceHandleEvents::IVDeviceAnalogUpdated, MakeRef<ZYREventHandler>(nullptr));
        handlers.AddToHeadset(headset, MakeRef<ZYREventHandler>(nullptr));
        EXPECT_EQ(second->CountHandlers(IVDeviceHandleEvents::IVDeviceButtonUpdated), 2u);
        EXPECT_EQ(handlers.RemoveAll(), S_OK);
        EXPECT_TRUE(handlers.IsEmpty());
        EXPECT_EQ(first->CountHandlers(IVDeviceHandleEvents::IVDeviceAnalogUpdated), 0u);
        EXPECT_EQ(second->CountHandlers(IVDeviceHandleEvents::IVDeviceButtonUpdated), 1u);  // the stranger's stays
        EXPECT_EQ(headset->CountHandlers(), 0u);
    }
    // With nothing left to remove the call fails, unlike the removals above.
    EXPECT_EQ(handlers.RemoveAll(), E_FAIL);
}
