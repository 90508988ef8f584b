/*
 * Exercises the two command bases, ZYRHumanBaseUICmd and ZYRHumanVidCtl, together with the
 * registry that ends commands by editor or by human. Probe wraps a base, counts its hooks and can
 * misbehave on purpose, for instance by asking for its own destruction while it is being
 * deactivated. A command asked to end runs its end hook at once but is deleted only by the idle
 * calls, so tests may still read a raw pointer in between. The remaining tests cover toggle
 * headers, the file chooser, the header factory and the asserter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "core/Settings.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "framework/ZYRHumanBaseUICmd.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "model/Document.h"
#include "panels/HanFileChooser.h"
#include "panels/ZYRHumanVidCtl.h"
#include "support/TestEnvironment.h"
#include "widgets/Windows.h"

namespace {

/// A command or a panel that counts its hooks.
template <class Base>
class Probe : public Base {
public:
    explicit Probe(ZYRCommand* father = nullptr, const ZYRString& name = "ProbeHdr") : Base(father, name) {
        this->SetStartMode(ZYRCommandMode::Parallel);
    }

    HRESULT Initialize() override {
        ++initializations;
        return Base::Initialize();
    }
    HRESULT SetupMainPanel(ZYRVidFraPanel*) override { return S_OK; }
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override {
        // Asks for destruction from inside the deactivation, which re-enters the ending when the
        // ending itself caused the deactivation.
        if (endsWhenDeactivated) this->RequestDelayedDestruction();
        return Base::Desactivate(from, notification);
    }
    void OnEnd() override {
        ++ends;
        // Runs before the base does its own work, so a test can change the registry in the middle
        // of an ending.
        if (onEnd) onEnd();
        Base::OnEnd();
    }

    int initializations = 0;
    int ends = 0;
    bool endsWhenDeactivated = false;
    std::function<void()> onEnd;
};

class OnADocument : public testing::Test {
protected:
    // Closing the editors ends what the test left running, so a test need not end its own
    // commands. A record that survives this is a leak and fails the test.
    void TearDown() override {
        ZYRFrmLayout::GetCurrentLayout()->CloseAllEditors();
        ZYRApplication::RunIdleCalls();
        EXPECT_TRUE(HanUIServices::GetRegisteredCommands().empty());
    }

    ZYRFrmEditor* editor = ZYRFrmLayout::GetCurrentLayout()->OpenDocument();
};

template <class Base>
class Lifecycle : public OnADocument {};
using Bases = testing::Types<ZYRHumanBaseUICmd, ZYRHumanVidCtl>;
TYPED_TEST_SUITE(Lifecycle, Bases);

TYPED_TEST(Lifecycle, InitializesOnceAndEndsOnceEvenWhenReentered) {
    auto* command = new Probe<TypeParam>;
    EXPECT_EQ(command->Activate(nullptr, nullptr), ZYRStatusChange::Done);
    EXPECT_EQ(command->Activate(nullptr, nullptr), ZYRStatusChange::NothingToDo);
    EXPECT_EQ(command->Desactivate(nullptr, nullptr), ZYRStatusChange::Done);
    EXPECT_EQ(command->Desactivate(nullptr, nullptr), ZYRStatusChange::NothingToDo);
    // Activated again for two reasons: initialization must not run a second time, and the command
    // has to be active for its ending to deactivate it.
    command->Activate(nullptr, nullptr);
    EXPECT_EQ(command->initializations, 1);

    command->RegisterCommand(Registration::Shared);
    command->RegisterCommand(Registration::Shared);
    command->endsWhenDeactivated = true;
    // The ending deactivates the command, whose hook asks for destruction again; the end hook must
    // still run just once.
    command->RequestDelayedDestruction();
    EXPECT_EQ(command->ends, 1);
    EXPECT_TRUE(command->IsDestroyed());
    EXPECT_TRUE(HanUIServices::GetRegisteredCommands().empty()) << "both records go";
}

TYPED_TEST(Lifecycle, ExclusiveRegistrationEndsOnlyRivalsOnTheSameHuman) {
    HumanData anna, ben;
    const auto start = [](HumanData& human) {
        auto* command = new Probe<TypeParam>;
        command->SetHuman(nullptr, &human);
        EXPECT_EQ(command->RegisterHumanCommand(Registration::Exclusive), S_OK);
        return command;
    };
    // The third start ends the first command, which holds the same human, and spares the one on
    // the other human.
    auto *first = start(anna), *other = start(ben), *second = start(anna);
    EXPECT_TRUE(first->IsDestroyed());
    // Registering again is reported as S_FALSE, and the command must not treat itself as a rival.
    EXPECT_EQ(second->RegisterHumanCommand(Registration::Exclusive), S_FALSE);
    EXPECT_EQ(HanUIServices::GetRegisteredCommands(), (std::vector<ZYRCommand*>{other, second}));
    // Both humans are locals that die before TearDown runs, so the commands pointing at them are
    // released here.
    HanUIServices::ReleaseCommandsFor(this->editor);
}

TYPED_TEST(Lifecycle, KeepsAMovableThatIsPassedAgainAndHandsItToChildren) {
    auto* father = new Probe<TypeParam>;
    father->SetHuman(this->editor->GetDocument()->GetRoot(), nullptr);
    const WeakRef<ZYRHumanMovable> movable = father->GetHumanMovable();
    // Passes back the movable that the command already holds. The weak reference would turn null
    // if the command let go of the old one before taking the new.
    father->SetHuman(father->GetHumanOccurrence(), nullptr, movable);
    ASSERT_TRUE(movable);

    auto* child = new Probe<ZYRHumanBaseUICmd>(father);
    EXPECT_EQ(child->SetHumanFromFatherCommand(), S_OK);
    EXPECT_EQ(child->GetHumanMovable(), movable.Get());
    father->RequestDelayedDestruction();
    // The child shares the movable, so the reference can turn null only when father and child have
    // both let go.
    EXPECT_FALSE(movable) << "the child has ended too";
}

TYPED_TEST(Lifecycle, OwnsItsWindows) {
    auto* command = new Probe<TypeParam>;
    ASSERT_EQ(command->CreateMainPanel(OnClose::EndCommand), S_OK);
    // The references are weak, which leaves the command as the owner and lets the last check see
    // the deletion.
    const WeakRef<ZYRVidFraPanel> first = new ZYRVidFraPanel, second = new ZYRVidFraPanel;
    // The main window cannot also be a secondary one; a window added twice is kept once and gives
    // S_FALSE.
    EXPECT_EQ(command->AddSecondaryWindow(command->GetMainWindow(), OnClose::DestroyWindow), E_INVALIDARG);
    EXPECT_EQ(command->AddSecondaryWindow(first, OnClose::DestroyWindow), S_OK);
    EXPECT_EQ(command->AddSecondaryWindow(first, OnClose::DestroyWindow), S_FALSE);
    command->AddSecondaryWindow(second, OnClose::DestroyWindow);
    EXPECT_EQ(command->DestroySecondaryWindow(-1), E_FAIL);

    // This window was added with DestroyWindow, so closing it takes only the window away. The
    // other one moves to index 0, which leaves index 1 empty.
    first->Close();
    EXPECT_FALSE(command->IsDestroyed());
    // A panel reads a negative index as its first window; a command has none there.
    constexpr bool panel = std::is_same_v<TypeParam, ZYRHumanVidCtl>;
    EXPECT_EQ(command->GetSecondaryWindow(-1), panel ? second.Get() : nullptr);
    EXPECT_EQ(command->GetSecondaryWindow(1), nullptr);

    // The main panel was created with EndCommand, so closing it ends the command and the remaining
    // window with it.
    command->GetMainWindow()->Close();
    EXPECT_TRUE(command->IsDestroyed());
    ZYRApplication::RunIdleCalls();
    EXPECT_FALSE(first || second);
}

using Command = Probe<ZYRHumanBaseUICmd>;

TEST_F(OnADocument, ClosingAnEditorEndsItsCommandsOnly) {
    auto* stays = new Command;
    stays->RegisterCommand(Registration::Shared);
    ZYRFrmEditor* other = ZYRFrmLayout::GetCurrentLayout()->OpenDocument();
    // Created while the second editor is current, which is enough to tie it to that editor without
    // any registration.
    auto* unregistered = new Command;
    auto* plain = new ZYRCommand;
    // A plain command has no such tie, so its editor is named explicitly.
    HanUIServices::RegisterCommand(plain, other);

    ZYRFrmLayout::GetCurrentLayout()->CloseEditor(other);
    EXPECT_TRUE(unregistered->IsDestroyed());
    EXPECT_TRUE(plain->IsDestructionRequested());
    EXPECT_EQ(HanUIServices::GetRegisteredCommands(), std::vector<ZYRCommand*>{stays});
}

TEST_F(OnADocument, AReleaseReachesRecordsThatAnEndingCommandMoves) {
    HumanData human;
    auto *bystander = new Command, *first = new Command, *second = new Command;
    bystander->RegisterCommand(Registration::Shared);
    for (Command* command : {first, second}) HanUIServices::RegisterHumanCommand(command, &human, editor);
    // The records stand as bystander, first, second. When first ends, the bystander's record goes
    // as well, and second slides from index 2 to 0. A loop that simply went on from its old index
    // would miss it.
    first->onEnd = [bystander] { bystander->UnregisterCommand(); };

    HanUIServices::ReleaseHumanCommandsFor(&human);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_FALSE(bystander->IsDestroyed());
}

TEST_F(OnADocument, OneCommandEditsAHuman) {
    HumanData human;
    auto *first = new Command, *second = new Command;
    second->SetHuman(nullptr, &human);
    // The last argument decides whether a current holder is pushed out: false is refused while
    // another command edits the human, true ends that command and takes its place.
    EXPECT_TRUE(SetHumanEditingCommand(&human, first, false));
    EXPECT_FALSE(SetHumanEditingCommand(&human, second, false));
    EXPECT_TRUE(SetHumanEditingCommand(&human, second, true));
    EXPECT_TRUE(first->IsDestroyed());
    // The end of the editing command has to clear the human's reference to it.
    second->RequestDelayedDestruction();
    EXPECT_FALSE(human.editingCommand);
}

class ZYRProbeCmdCtlCmd : public Command {
    ZYR_COMPONENT(ZYRProbeCmdCtlCmd, ZYRHumanBaseUICmd);

    // Start arguments are read in the constructor and kept, because they last only for the start
    // in progress; an absent one gives nullopt.
    ZYRProbeCmdCtlCmd() : section(ZYRAfrGetArguments().GetValue<int>("EditSection")) {}
    const std::optional<int> section;
};
ZYR_REGISTER(ZYRProbeCmdCtlCmd);

TEST_F(OnADocument, AToggleStartsItsCommandWithArgumentsThatLastForOneStart) {
    auto* check =
        ZYRCommandHeader::Create({"ProbeChkHdr", "", "ZYRHumanCheckHdrLauncherCmd", "", HeaderBehavior::Check});
    auto* header = ZYRCommandHeader::Create({"ProbeHdr", "", "ZYRProbeCmdCtlCmd", ""});
    // The check header carries two names: its own, and that of the header whose command it
    // toggles.
    check->GetArgs().Set("ChkHdrName", Box("ProbeChkHdr"));
    check->GetArgs().Set("CmdHdrName", Box("ProbeHdr"));
    const auto running = [header] { return Cast<ZYRProbeCmdCtlCmd>(header->GetRunningCommand()); };

    ZYRAfrStartCommand("ProbeChkHdr", {{"EditSection", Box(5)}});
    ASSERT_TRUE(running());
    EXPECT_EQ(running()->section, 5);
    EXPECT_EQ(running()->GetPreferenceRepository()->GetName(), "Probe");
    ZYRApplication::RunIdleCalls();
    EXPECT_EQ(running()->initializations, 1);
    // The command ends by itself here, not through the toggle, and the check still has to spring
    // back.
    running()->RequestDelayedDestruction();
    EXPECT_EQ(check->GetCmdState(), CheckState::Released);

    // Starts without arguments: the 5 from the earlier start must not show up again. The next
    // start finds the command running and ends it.
    check->StartCommand();
    EXPECT_EQ(running()->section, std::nullopt);
    check->StartCommand();
    EXPECT_FALSE(running());

    // When the target header is unavailable nothing starts, and the check must not stay pressed.
    header->SetAvailability(false);
    check->StartCommand();
    EXPECT_FALSE(running());
    EXPECT_EQ(check->GetCmdState(), CheckState::Released);
}

TEST(FileChooser, EndsWithoutADialogWhenThereIsNoWindowToShowItOn) {
    struct Asker : ZYRCommand {
        void OnChosen(const ZYRUnicodeString&, void*) { ADD_FAILURE() << "nothing was chosen"; }
    };
    const ExpectedDiagnostics diagnostics;
    const WeakRef<Asker> asker = new Asker;
    QueryFileName query{"Chooser", "Choose", {}, {}, nullptr};
    HanFileChooser::QueryOpenFileName(asker.Get(), &Asker::OnChosen, query);
    ZYRApplication::RunIdleCalls();  // The chooser has ended, without the dialog that it could not make.
    EXPECT_TRUE(diagnostics.Mention("appFrame"));
    // The chooser ends only itself. Its asker is still alive after the idle calls and has to be
    // ended separately.
    asker->RequestDelayedDestruction();
    ZYRApplication::RunIdleCalls();
    EXPECT_FALSE(asker);
}

TEST(HeaderFactory, MakesEachSetAccordingToTheSwitches) {
    const struct {
        const char* set;
        const char* switchSet;
        // The number of headers expected with that one switch set. For the Atrium set, 8 grows to
        // 9 with one switch and to 13 with the other; an unknown set makes none and returns
        // E_FAIL.
        std::size_t count;
    } cases[] = {
        {"ZYRHanCmdHdr", "None", 39},
        {"ZYRHanCmdHdr", "ZYREnableHumanMechToggleCmd", 40},
        {"ZYRHanCmdHdrAnimation", "None", 10},
        {"ZYRHanCmdHdrAtrium", "None", 8},
        {"ZYRHanCmdHdrAtrium", "MVQHumanOvToActor", 9},
        {"ZYRHanCmdHdrAtrium", "MVQHumanExpose_QK09", 13},
        {"ZYRHanCmdHdrWorkbench", "None", 4},
        {"ZYRHanCmdHdrWorkbenchAnimation", "None", 4},
        {"Unknown", "None", 0},
    };
    const auto factory = ZYRInstantiateComponent<ZYRIAfrCommandHeaderFactory>("ZYRHanHdrFactory");
    for (const auto& [set, switchSet, count] : cases) {
        // The list is global, so without this each count would include the headers of the previous
        // case.
        ZYRCommandHeader::ClearHeaderList();
        setenv(switchSet, "", 1);
        EXPECT_EQ(factory->CreateCommandHeader(set), count ? S_OK : E_FAIL);
        // Removed before the next case, which has to see its own switch only.
        unsetenv(switchSet);
        EXPECT_EQ(ZYRCommandHeader::GetHeaderList().size(), count) << set << ' ' << switchSet;
    }
}

TEST(Asserter, ReportsOnlyInTheDevelopmentStage) {
    const ExpectedDiagnostics expected;
    // The silent case runs first, in the same process, so the stage must not be fixed by the first
    // report. The variable must be unset when the test begins.
    for (const bool development : {false, true}) {
        if (development) setenv("HumanDevelopmentStage", "", 1);
        testing::internal::CaptureStderr();
        // The error code is the same in both stages; only the printed report differs.
        EXPECT_EQ(HanUIServices::UnregisterCommand(nullptr), E_INVALIDARG);
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("false condition: command") != std::string::npos,
                  development);
    }
    unsetenv("HumanDevelopmentStage");
}

}  // namespace
