// The buttons that a command puts on a controller's pad, as a person sees and clicks them in the Headset window.
#include "headset/Gestures.h"
#include "headset/HeadsetWindow.h"
#include "headset/Session.h"
#include "support/HeadsetPad.h"
#include "support/Journey.h"

using namespace Headset;

namespace {

constexpr const char* kView = "HeadsetWindow/HeadsetView";
constexpr const char* kCapture = "I_HumanIncarnationVR_HumanIncarnationPrimaryButtonsStr0.png";
constexpr const char* kRecord = "I_HumanIncarnationVR_HumanIncarnationPrimaryButtonsStr1.png";

class PadControlJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        PressHeader("HeadsetWindow");
        ASSERT_EQ(session.Start(), S_OK);
        Advance(0.05);
    }
    void TearDown() override {
        session.Stop();
        Journey::TearDown();
    }
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
    ZYRIVTrackerUIController& pads = *session.GetTrackerUIController();

    /// A click low in the view gives it the keyboard.
    void FocusView() {
        const Bounds view = BoundsOf(kView);
        MoveTo({view.width / 2, view.height - 20}, kView);
        Press();
        Release();
    }
};

TEST_F(PadControlJourney, AClickOnAnAddedButtonSelectsItsControlAndNotTheSkillSet) {
    std::vector<std::string> selected;
    ZYRNRUIControl* capture = pads.AddAnalogButton(ZYRImmersiveServices::RightHandID, NRPosition::Right, "Capture",
                                                   "Capture posture", kCapture, kRecord);
    ASSERT_TRUE(capture);
    const auto handler = MakeRef<ZYREventHandler>([&](ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) {
        EXPECT_EQ(sender, static_cast<ZYRBaseUnknown*>(capture));
        selected.push_back(Cast<ZYRNRUIControlEventArgs>(args)->GetName());
    });
    capture->AddEventHandler(ZYRNRUIControl::SelectEvent, handler);
    pads.DisplayTriggerName(ZYRImmersiveServices::RightHandID, "Grab", 0);
    Advance(0.05);
    const std::string button = "HeadsetWindow/PadButtonRight3";
    EXPECT_EQ(Text(button), "Capture posture");
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Grab");
    // The icon is drawn in the headset's scene, where the button's label stands.
    const auto red = [&] { return SceneUnder(*this, button).Count({230, 30, 30}, 40); };
    EXPECT_EQ(red(), 0);

    // A thumb resting on the zone shows the selected icon, and selects nothing.
    FocusView();
    HoldKey(Keyboard::Shift);
    HoldKey("Right");
    Advance(0.05);
    EXPECT_GT(red(), 20);
    ReleaseKey("Right");
    ReleaseKey(Keyboard::Shift);
    Advance(0.05);
    EXPECT_EQ(red(), 0);
    EXPECT_TRUE(selected.empty());

    // The navigation wheel is the session's first skill set: a click at the button's zone must not turn the user.
    const ZYRMathTransformation room = session.Scenario()->GetInteractionContext()->GetTransformation();
    MoveTo({BoundsOf(button).width / 2, 5}, button);
    Press();
    Advance(0.05);
    Release();
    Advance(0.05);
    EXPECT_EQ(selected, std::vector<std::string>{"Capture"});
    EXPECT_EQ(session.Scenario()->GetInteractionContext()->GetTransformation(), room);

    EXPECT_EQ(pads.RemoveAnalogButton(ZYRImmersiveServices::RightHandID, "Capture"), S_OK);
    EXPECT_EQ(pads.RemoveAnalogButton(ZYRImmersiveServices::RightHandID, "Capture"), E_FAIL);
    pads.RemoveTriggerName(ZYRImmersiveServices::RightHandID);
    Advance(0.05);
    EXPECT_FALSE(IsShown(button));
    EXPECT_FALSE(IsShown("HeadsetWindow/TriggerTextRight"));
}

}  // namespace
