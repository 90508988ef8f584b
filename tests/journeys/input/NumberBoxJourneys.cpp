// What a person types into the number boxes of the panels: a number of the box's unit within its range is taken, and
// anything else is refused whole, with the range, leaving the box, the human and the undo history as they were.
#include <gmock/gmock.h>

#include <functional>

#include "command/CommandHeader.h"
#include "human/runtime/IsoHuman.h"
#include "immersive/ZYRHumanAvatarCmd.h"
#include "immersive/ZYRHumanHMDNRCmdJS.h"
#include "journeys/headset/CleanHeadsetJourney.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"

namespace {

using ::testing::HasSubstr;

/// What is no number at all, in any box.
const std::vector<std::string> kNoNumbers = {"abc", "", "nan", "NaN", "inf", "-inf", "1,5", "1e400", "12abc"};

class NumberBoxes : public PosingDriver<CleanHeadsetJourney> {
protected:
    /// Types each text into the box and checks that it was refused: the box shows what it showed, it says why with the
    /// range that it takes, and neither what `state` reads nor the undo history has changed.
    void ExpectRefused(const std::string& box, std::vector<std::string> texts,
                       const std::function<std::string()>& state) {
        texts.insert(texts.end(), kNoNumbers.begin(), kNoNumbers.end());
        const std::string shown = Text(box), before = state(), undo = UndoTitle();
        for (const std::string& typed : texts) {
            Type(box, typed);
            Advance(0.05);
            EXPECT_EQ(Text(box), shown) << box << ": " << typed;
            EXPECT_EQ(state(), before) << box << ": " << typed;
            EXPECT_EQ(UndoTitle(), undo) << box << ": " << typed;
            EXPECT_THAT(ShownTooltip(), HasSubstr(" to ")) << box << ": " << typed << " is refused with the range";
        }
    }
    std::string Body() const {
        std::string body;
        for (const auto& mesh : human->human->GetSkinnedMeshes())
            for (const ZYRMathPointf& point : mesh->GetSkinnedPositions())
                body += std::to_string(point.x + point.y + point.z) + ' ';
        return body + std::to_string(human->human->humanScale);
    }
    void LoadReplay(const ReplayBuilder& replay, const std::string& name) {
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath(name)));
    }
};

}  // namespace

TEST_F(NumberBoxes, TheIdentitysScaleRefusesWhatIsNoScaleAndRaisesOneBelowItsMinimum) {
    OpenEdition();
    const auto state = [this] { return Body() + Text("HeightVal") + Text("WeightVal"); };
    ExpectRefused("ScaleEditor", {"1e9", "99999", "5.01"}, state);
    EXPECT_THAT(ShownTooltip(), HasSubstr("0.10 to 5.00"));

    // A scale below the minimum is the minimum, as the section has always taken it.
    for (const char* small : {"-5", "1e-9"}) {
        Type("ScaleEditor", "1.1");
        Type("ScaleEditor", small);
        EXPECT_EQ(Text("ScaleEditor"), "0.10") << small;
        EXPECT_FLOAT_EQ(human->human->humanScale, 0.1F) << small;
        EXPECT_THAT(UndoTitle(), HasSubstr("0.10"));
    }
}

TEST_F(NumberBoxes, TheParametricBodysHeightWeightAndAgeTakeOnlyTheirNumbers) {
    OpenParametricEdition();
    ASSERT_TRUE(occurrence);
    const auto state = [this] {
        const IsoParams& iso = *human->human->iso;
        std::string weights;
        for (const auto& [name, weight] : iso.weights) weights += name + std::to_string(weight);
        return Body() + std::to_string(iso.heightPercentile) + std::to_string(iso.age) + weights;
    };
    ExpectRefused("HeightValSpinBox", {"-5", "-0.5", "1e9", "1000001"}, state);
    ExpectRefused("WeightValSpinBox", {"-5", "1e9", "2e6"}, state);
    ExpectRefused("age_spin", {"-5", "0", "1e9", "101", "30.5"}, state);

    Type("HeightValSpinBox", "1900");
    EXPECT_NEAR(human->skeleton->ComputeHeight() * 1000, 1900, 19) << "a height typed is still taken";
}

TEST_F(NumberBoxes, TheCalibrationsValueTakesOnlyALengthThatAHumanCanHave) {
    AddHuman();
    ClickInTree("Human.1");
    PressHeader("HeadsetWindow");
    LoadReplay(ReplayBuilder().Head(0, 0, 1650, 0), "head.replay");
    Advance(0.05);
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.1);
    ASSERT_TRUE(IsShown("ZYRCalibrationPanel"));
    const auto state = [this] { return Body(); };
    ExpectRefused("ZYRCalibrationPanel/Editor", {"-5", "0", "499.9", "1e9", "99999999999", "3000.1"}, state);
    EXPECT_THAT(ShownTooltip(), HasSubstr("500.0 mm to 3000.0 mm"));

    Type("ZYRCalibrationPanel/Editor", "1750");
    EXPECT_EQ(Text("ZYRCalibrationPanel/Editor"), "1750.0 mm");
}

TEST_F(NumberBoxes, TheAvatarsHeightTakesOnlyALengthWithinItsRangeInTheUnitOfSettings) {
    PressHeader("HeadsetWindow");
    PressHeader("ZYRHumanAvatarCmdChkHdr");
    Advance(0.1);
    const auto* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanAvatarCmdHdr");
    auto* command = header ? dynamic_cast<ZYRHumanAvatarCmd*>(header->GetRunningCommand()) : nullptr;
    ASSERT_TRUE(command && command->GetAvatar());
    const auto state = [command] {
        return std::to_string(command->GetAvatar()->human->GetSkeleton()->ComputeHeight());
    };
    // Settings' unit is the millimetre here.
    ExpectRefused("ZYRHumanAvatarCmdDialog/Height", {"-5", "1e9", "999", "2501", "180"}, state);
    EXPECT_THAT(ShownTooltip(), HasSubstr("1000 mm to 2500 mm"));
}

TEST_F(NumberBoxes, TheHeadsetPanelsBoxesRefuseWhatIsNoNumber) {
    PressHeader("HeadsetWindow");
    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    const auto* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanHMDNRCmdJSHdr");
    auto* panel = header ? dynamic_cast<ZYRHumanHMDNRCmdJS*>(header->GetRunningCommand()) : nullptr;
    ASSERT_TRUE(panel);
    const auto state = [panel] { return panel->GetPanelSettings().dump(); };
    ExpectRefused("HMDPanel/UserHeight", {}, state);
    ExpectRefused("HMDPanel/CountDownTime", {"2.5"}, state);
}
