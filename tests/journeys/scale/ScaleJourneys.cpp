// Twenty humans in one scene: what the view draws while one of them moves is what it draws afresh.
#include "scene/private/ViewerWidget.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using namespace JointId;

// Fixture whose SetUp adds nineteen humans beside the one being posed, keeps them in others, and
// clicks the left arm's effector last, so that a test can start dragging at once.
class TwentyHumans : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        for (int n = 1; n < kHumans; ++n) {
            // Integer division and remainder lay the others out in rows of five: n = 7 gives x =
            // -1000 * (1 + 1) = -2000 and y = 2000 * (2 - 2) = 0. As n starts at 1, the first row
            // holds four, and its place at y = -4000 stays free.
            const ZYRMathVector place(-1000.0 * (1 + n / 5), 2000.0 * (n % 5 - 2), 0);
            others.push_back(HanPLMFactory::AddHuman(DefaultHumanTemplate(n % 2 == 1)));
            others.back()->SetAbsPosition(ZYRMathTransformation(place));
        }
        OpenPosture();
        ClickEffector(MemberId::LeftArm);
    }

    ViewerWidget& View() const { return *ViewerWidget::Of(*Viewer()); }
    /// The same frame with every surface drawn anew.
    Picture Afresh() {
        View().InvalidateAll();
        return Grab();
    }
    /// Grabs the view, and checks it against the same frame drawn afresh, pixel for pixel.
    void ExpectAsAfresh(const std::string& moment) {
        // Grab before Afresh: Afresh invalidates the whole view, and a grab taken after it could
        // no longer show a stale surface.
        const Picture shown = Grab();
        EXPECT_EQ(shown.Differences(Afresh(), 0), 0) << moment;
    }

    static constexpr int kHumans = 20;
    std::vector<ZYRIPLMNavOccurrence*> others;
};

TEST_F(TwentyHumans, TheFramesOfADragAreThoseDrawnAfresh) {
    Grab();
    const int layeredBefore = View().GetLayeredFrameCount();
    const ZYRMathPoint hand = PositionOf(Hand);
    // Read once, before the hand moves; the pointer's targets are offsets from this fixed pixel:
    // 15, 30 and 45 down.
    const Pixel grip = Grip(Compass(), int(CompassElement::TranslateThird));
    for (int step = 1; step <= 3; ++step) {
        MoveTo(grip + Pixel{0, 15 * step});
        Grab();
    }
    EXPECT_GT(Distance(PositionOf(Hand), hand), 20) << "the hand follows the pointer";
    // Of the three grabs in the loop, one may still be drawn whole.
    EXPECT_GE(View().GetLayeredFrameCount() - layeredBefore, 2) << "the drag's frames draw only what moves";
    ExpectAsAfresh("during the drag");
    Screenshot("scale-twenty-humans-drag");

    Release();
    ExpectAsAfresh("once let go");
}

/// While one human is dragged, what changes among the others shows in the next frame: their pose, the camera,
/// their look.
TEST_F(TwentyHumans, WhatChangesAmongTheOthersDuringADragShowsInTheNextFrame) {
    const auto eachOther = [&](const std::function<void(ZYRRTHuman&)>& change) {
        for (ZYRIPLMNavOccurrence* other : others) change(*HanPLMServices::GetHumanData(other)->human);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the others posed",
         [&] {
             eachOther([](ZYRRTHuman& other) {
                 other.GetSkeleton()->GetJoint(Forearm)->SetFAPAngles(ToRadians(80), 0, 0, true);
                 other.UpdateSkinningVisu();
             });
         }},
        {"the camera moved",
         [&] {
             ZYR3DViewpoint& viewpoint = *Viewer()->GetMain3DViewpoint();
             ZYRCamera camera = viewpoint.GetCamera();
             camera.eye = camera.eye + ZYRMathVector(0, 100, 0);
             viewpoint.SetCamera(camera);
         }},
        {"the others drawn in another effect", [&] { eachOther([](ZYRRTHuman& other) { other.ApplyEffect(1); }); }},
    };
    const Pixel grip = Grip(Compass(), int(CompassElement::TranslateThird));
    int step = 0;
    const auto pull = [&] {
        MoveTo(grip + Pixel{0, 8 * ++step});
        Grab();
    };
    for (const auto& [moment, change] : changes) {
        pull();
        // Counted after a first pull, because the round before ended in a frame drawn afresh. Only
        // the second pull has to raise the count.
        const int layered = View().GetLayeredFrameCount();
        pull();
        EXPECT_GT(View().GetLayeredFrameCount(), layered)
            << "the drag's frames draw only what moves, before " << moment;
        change();
        // The pointer moves on without a grab, so the first frame after the change is the one that
        // ExpectAsAfresh takes. With three steps a round, the pulls run from 8 to 72 pixels.
        MoveTo(grip + Pixel{0, 8 * ++step});
        ExpectAsAfresh(moment);
        Screenshot("scale-" + moment);
    }
    Release();
}

}  // namespace
