// With the teleport switch, the incarnated user's secondary pad carries a button that trades the primary buttons for
// the teleport: the secondary controller's arc shows where the user lands, and its trigger puts them there.
#include "support/IncarnationDriver.h"
#include "support/Journey.h"

using namespace Headset;

namespace {

constexpr int kCentre = 5, kCapture = 3;

class TeleportJourney : public IncarnationDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        AddHuman();
        StartSession();
    }
    const std::string kTeleport = PadButton(Hand::Left, kCentre);
};

TEST_F(TeleportJourney, TheSecondaryButtonTradesThePrimaryButtonsForATeleportThatMovesTheUser) {
    ChooseIncarnation();
    EXPECT_FALSE(IsShown(kTeleport)) << "only once incarnated";
    Incarnate();
    ASSERT_TRUE(IsShown(kTeleport));
    EXPECT_EQ(Text(kTeleport), "Teleport");
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kCapture)));

    ClickPadButton(Hand::Left, kCentre);
    EXPECT_EQ(Text(kTeleport), "End teleport");
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, kCapture))) << "teleport takes the primary buttons away";
    const auto aim = ZYRImmersiveSessionController::GetInstance(0)->GetTeleportAim();
    ASSERT_TRUE(aim && aim->target) << "the left controller's arc lands on the floor";
    const ZYRMathPoint target = Context().ToModel(Pose{*aim->target, {}}).GetOrigin();
    Screenshot("teleport-aim");

    // Aim with the left controller, and pull its trigger.
    FocusView();
    PressKey("Tab");
    const ZYRMathPoint before = Context().ToModel(Device().head).GetOrigin();
    HoldKey("Space");
    Advance(0.35);
    ReleaseKey("Space");
    Advance(0.3);
    const ZYRMathPoint head = Context().ToModel(Device().head).GetOrigin();
    EXPECT_GT(Distance(head, before), 1000);
    EXPECT_NEAR(head.x, target.x, 1);
    EXPECT_NEAR(head.y, target.y, 1);

    ClickPadButton(Hand::Left, kCentre);
    EXPECT_EQ(Text(kTeleport), "Teleport");
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kCapture))) << "the buttons are back";
    EXPECT_FALSE(ZYRImmersiveSessionController::GetInstance(0)->GetTeleportAim());
}

}  // namespace
