#include <gtest/gtest.h>

#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "headset/Session.h"
#include "headset/SkillSets.h"
#include "immersive/ZYRHumanIncarnationSkillSet.h"

// The navigation wheel and the default delegate, as the session sees them by name.
TEST(SkillSets, TheDefaultDelegateOffersTheNavigationWheelAndTheChooserSwitchesSkillSets) {
    const auto delegate = ZYRInstantiateComponent<ZYRINRUIControllerDelegate>("ZYRNRUIControllerDelegate");
    ASSERT_TRUE(delegate);
    auto ui = MakeRef<ZYRIVUIController>();
    ui->SetDelegate(delegate);
    ASSERT_EQ(ui->GetEntries().size(), 1u);
    EXPECT_EQ(ui->GetEntries()[0].name, "Navigation wheel");
    // Setting the delegate fills the entries but activates none of them. Choose does that, and
    // closes the chooser too.
    EXPECT_EQ(ui->ActivatedSkillSetDataSource(), nullptr);
    ui->OpenChooser();
    EXPECT_TRUE(ui->IsChooserOpen());
    ui->Choose(0);
    EXPECT_FALSE(ui->IsChooserOpen());
    EXPECT_EQ(ui->ActivatedSkillSetDataSource(), ui->GetEntries()[0].skillSet.Get());
    ui->Choose(5);  // out of range: nothing changes
    EXPECT_EQ(ui->GetActivatedIndex(), 0);
}

namespace {

// Keeps the product's library linked, so that its classes are registered by name as the host loads them.
[[maybe_unused]] const auto kLinked = &ZYRHumanIncarnationSkillSet::StartIncarnation;

/// Stands in for the incarnation, which ends only when it is stopped.
class StandInIncarnation : public ZYRCommand {
public:
    StandInIncarnation() : ZYRCommand(nullptr, "StandInIncarnation", ZYRCommandMode::Shared) {}
};
// The name must equal the commandClass given to the headers below, since the command is created
// from that string.
ZYR_REGISTER_AS("StandInIncarnation", StandInIncarnation);

}  // namespace

TEST(IncarnationSkillSet, ShowsItsCatalogueNameAndColourAndStartsTheIncarnationOnce) {
    const auto skillSet = ZYRInstantiateComponent<ZYRINRSkillSet>("ZYRHumanIncarnationSkillSet");
    ASSERT_TRUE(skillSet);
    ZYRUnicodeString name;
    EXPECT_EQ(skillSet->GetName(name), S_OK);
    EXPECT_EQ(name, "Incarnation");
    std::uint32_t colour[4] = {};
    EXPECT_EQ(skillSet->GetColor(colour[0], colour[1], colour[2], colour[3]), S_OK);
    EXPECT_EQ(std::vector(colour, colour + 4), (std::vector<std::uint32_t>{106, 156, 254, 255}));
    EXPECT_EQ(skillSet->GetIcon(), nullptr);
    ZYRUnicodeString text;
    EXPECT_EQ(skillSet->GetTooltip(text), E_FAIL);
    EXPECT_EQ(skillSet->GetHelp(text), E_FAIL);

    // Without its header nothing starts or stops.
    EXPECT_EQ(skillSet->OnActivate(), E_FAIL);
    EXPECT_EQ(skillSet->OnDeactivate(), E_FAIL);

    ZYRCommandHeader::Create({.name = ZYRHumanIncarnationSkillSet::kHeader,
                              .library = {},
                              .commandClass = "StandInIncarnation",
                              .resourceFile = {}});
    EXPECT_EQ(skillSet->OnDeactivate(), E_FAIL);  // it does not run
    EXPECT_EQ(skillSet->OnActivate(), S_OK);
    EXPECT_EQ(skillSet->OnResume(), E_FAIL);  // it runs already
    EXPECT_EQ(skillSet->OnSuspend(), S_OK);
    // Lets work deferred to idle time finish after the stop, before the command is started again.
    ZYRApplication::RunIdleCalls();
    EXPECT_EQ(skillSet->OnResume(), S_OK);
    EXPECT_EQ(skillSet->OnDeactivate(), S_OK);
}

TEST(NRControllerDelegate, OffersTheWheelFirstThenTheIncarnationAndStopsItWithTheSession) {
    const auto delegate = ZYRInstantiateComponent<ZYRINRUIControllerDelegate>("ZYRHumanNRControllerDelegate");
    ASSERT_TRUE(delegate);
    std::vector<ZYRString> names;
    EXPECT_EQ(delegate->GetSkillSetNames(names), S_OK);
    EXPECT_EQ(names, (std::vector<ZYRString>{"ZYRNRNavigationWheelSkillSet", "ZYRHumanIncarnationSkillSet"}));
    ZYRString first;
    EXPECT_EQ(delegate->GetFirstSkillSetName(first), S_OK);
    EXPECT_EQ(first, "ZYRNRNavigationWheelSkillSet");
    // Each answer begins as the opposite of what is expected. A method that returned S_OK without
    // writing its answer would therefore be caught.
    bool answers[4] = {true, true, false, false};
    EXPECT_EQ(delegate->ShouldTeleport(answers[0]), S_OK);
    EXPECT_EQ(delegate->ShouldKeepChooserOpen(answers[1]), S_OK);
    EXPECT_EQ(delegate->ShouldShowRay(answers[2]), S_OK);
    EXPECT_EQ(delegate->ShouldOfferChooser(answers[3]), S_OK);
    EXPECT_EQ(std::vector(answers, answers + 4), (std::vector<bool>{false, false, true, true}));
    ZYRUnicodeString help;
    EXPECT_EQ(delegate->GetHelpText(help), E_NOTIMPL);
    EXPECT_EQ(delegate->OnInstalled(), 0);

    ZYRCommandHeader* header = ZYRCommandHeader::Create({.name = ZYRHumanIncarnationSkillSet::kHeader,
                                                         .library = {},
                                                         .commandClass = "StandInIncarnation",
                                                         .resourceFile = {}});
    // This controller belongs to the shared session, which is not started here; the delegate is
    // called directly instead.
    ZYRIVUIController& ui = *ZYRImmersiveSessionController::GetInstance(1)->UIController(1);
    ui.SetDelegate(delegate);
    ASSERT_EQ(ui.GetEntries().size(), 2u);
    EXPECT_EQ(ui.GetEntries()[1].name, "Incarnation");
    ui.Choose(1);
    // The header's state shows the command running, so choosing the second entry has gone through
    // the skill set to the command.
    EXPECT_EQ(header->GetCmdState(), CheckState::Pressed);
    // E_NOTIMPL does not mean that nothing happened: the released header shows that the call
    // stopped the incarnation. A caller must not take this result as a sign that the command still
    // runs.
    EXPECT_EQ(delegate->OnSessionEnding(), E_NOTIMPL);
    EXPECT_EQ(header->GetCmdState(), CheckState::Released);
}
