// Dragging a hand through a dense product, with the collision test of the posture section on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/Document.h"
#include "support/PosingDriver.h"

namespace {

/// 2 × kRings × kSegments triangles, a little more than 100,000.
constexpr int kRings = 224, kSegments = 224;
/// Millimetres: the hand's path runs round the ball's centre on its surface.
constexpr double kRadius = 100;

ProductShape Ball() {
    ProductMesh mesh;
    for (int ring = 0; ring <= kRings; ++ring) {
        const double polar = std::numbers::pi * ring / kRings;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const double azimuth = 2 * std::numbers::pi * segment / kSegments;
            const ZYRMathVectorf normal(float(std::sin(polar) * std::cos(azimuth)),
                                        float(std::sin(polar) * std::sin(azimuth)), float(std::cos(polar)));
            mesh.normals.push_back(normal);
            mesh.positions.emplace_back(normal.x * kRadius, normal.y * kRadius, normal.z * kRadius);
        }
    }
    const auto at = [](int ring, int segment) { return std::uint32_t(ring * (kSegments + 1) + segment); };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            mesh.indices.insert(mesh.indices.end(),
                                {at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1), at(ring, segment),
                                 at(ring + 1, segment + 1), at(ring, segment + 1)});
        }
    }
    return {mesh};
}

/// From the compass's event to the skin and the collision test against the ball. Nothing is drawn.
void DragStepColliding(benchmark::State& state) {
    PosingDriver<HostDriver> studio;
    studio.Launch();
    studio.OpenPosture();
    studio.ClickEffector(MemberId::LeftArm);
    studio.DragCompass(CompassElement::TranslateSecond, {0, -250, 0});

    const ZYRMathPoint centre = studio.PositionOf(JointId::Hand) - ZYRMathK * kRadius;
    studio.Editor()->GetDocument()->GetRoot()->AddProduct(MakeRef<ZYRIPLMNavReference>("Ball", Ball()),
                                                          ZYRMathTransformation(centre - ZYRMathPoint()));
    studio.Settle();
    if (!studio.IsShown("CollisionButton")) studio.Click("CollisionExpander/Header");
    studio.Click("CollisionButton");
    // The far side of the ball from the hand, which hides nothing there.
    studio.ClickAt(studio.Project(centre - ZYRMathK * (kRadius * 0.9)));
    if (studio.Text("ObjectToCollide") != "Ball") return state.SkipWithError("the ball is not the object to collide");
    studio.ClickEffector(MemberId::LeftArm);

    const Pixel grip = studio.Grip(studio.Compass(), int(CompassElement::TranslateThird)) + Pixel{0, 10};
    studio.MoveTo(grip);
    ZYR3DCompass& compass = studio.Compass();
    const ZYRMathAxis start = compass.GetPosition();
    const ZYRRTHumanSkeleton& skeleton = studio.Skeleton();

    double phase = 0;
    int clashes = 0;
    for (auto _ : state) {
        phase += 0.05;
        const ZYRMathTransformation motion(
            ZYRMathVector(kRadius * std::sin(phase), 0, kRadius * std::cos(phase) - kRadius));
        compass.SetPosition(motion * start);
        compass.GetCurrentTransformation() = motion;
        DispatchCallbacks(&compass, ZYRI3DCompass::MOVE());
        clashes += std::ranges::any_of(skeleton.listJoints, &ZYRRTHumanSkeletonJoint::inContact);
    }
    studio.Release();
    // The hand grazes the ball all round; a test that never meets it measures nothing.
    if (clashes == 0) state.SkipWithError("the hand never met the ball");
    state.counters["clashing"] = double(clashes) / double(state.iterations());
    studio.Quit();
}
BENCHMARK(DragStepColliding)->Unit(benchmark::kMillisecond);

}  // namespace
