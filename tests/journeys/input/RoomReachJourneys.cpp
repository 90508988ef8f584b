// An incarnated human follows the headset only within the room's reach, and no posture is captured of a pose that is
// not finite.
#include <gmock/gmock.h>

#include <cmath>

#include "headset/HeadsetSystem.h"
#include "human/runtime/HumanData.h"
#include "support/IncarnationDriver.h"
#include "support/Journey.h"
#include "support/ReplayBuilder.h"

using namespace Headset;

namespace {

using ::testing::HasSubstr;

constexpr int kCapture = 3;  // the pad zone of the capture button

class RoomReach : public IncarnationDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        HeadsetSystem::Get().Reset();
        AddHuman();
        StartSession();
        ChooseIncarnation();
        Incarnate();
        ASSERT_TRUE(IsShown(PadButton(Hand::Right, kCapture)));
    }
    bool HumanIsFinite() const {
        for (const ZYRMathTransformation& joint : human->skeleton->GetJointsWMatrix()) {
            const ZYRMathPoint origin = joint.GetOrigin();
            if (!std::isfinite(origin.x + origin.y + origin.z)) return false;
        }
        for (const auto& mesh : human->human->GetSkinnedMeshes())
            for (const ZYRMathPointf& point : mesh->GetSkinnedPositions())
                if (!std::isfinite(point.x + point.y + point.z)) return false;
        return true;
    }
    std::vector<std::string> Postures() { return TreeChildren("Postures"); }
};

}  // namespace

TEST_F(RoomReach, AReplayOutOfTheRoomIsRefusedAndOneAtItsWallsKeepsTheHumanFinite) {
    ReplayBuilder far;
    far.Head(0, 1e300, 1650, -1e300, 0);
    far.Controller(0, "right", -1e300, 1e300, 0);
    ExpectPopup();
    Play(far, 0.2, "far.replay");
    ASSERT_FALSE(Popups().empty());
    EXPECT_THAT(Popups().back().message, HasSubstr("within 10000 mm of the room's origin"));
    EXPECT_TRUE(HumanIsFinite());

    // Hands at the room's walls, and the user then in its corner: the human follows, whole.
    ReplayBuilder walls;
    walls.Controller(0, "right", 10000, 1200, -10000);
    walls.Controller(0, "left", -10000, 1200, 10000);
    Play(walls, 0.3, "walls.replay");
    EXPECT_TRUE(HumanIsFinite());
    Play(ReplayBuilder().Head(0, 9700, 1650, -9600), 0.3, "corner.replay");
    EXPECT_TRUE(HumanIsFinite());
}

TEST_F(RoomReach, APoseThatIsNotFiniteMakesNoPostureAndNoStep) {
    ClickPadButton(Hand::Right, kCapture);
    Advance(4.2);
    ASSERT_EQ(Postures().size(), 1u);
    const std::string undo = UndoTitle();
    human->skeleton->SetRootPosition({std::nan(""), 0, 0});  // as a pose driven out of reach once left it
    ClickPadButton(Hand::Right, kCapture);
    Advance(4.2);
    EXPECT_EQ(Postures().size(), 1u);
    EXPECT_EQ(UndoTitle(), undo);
}
