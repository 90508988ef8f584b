/*
 * Follows commands and their headers through a Teller, a command that writes its activation,
 * deactivation and destruction into one shared text. Status changes and destructions wait for the
 * application to be idle, so a test makes its requests, calls Settle and compares what was told
 * since the last call. The order of the entries is part of what is checked. Tests end by
 * destroying their commands and settling, or the leftovers would show in the next test's text.
 */
#include <gtest/gtest.h>

#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Dictionary.h"

namespace {

std::string story;

class Teller : public ZYRCommand {
    ZYR_COMPONENT(Teller, ZYRCommand);

    Teller(ZYRCommand* father, const ZYRString& name, ZYRCommandMode mode = ZYRCommandMode::Exclusive)
        : ZYRCommand(father, name, mode) {}
    // Used when a header starts the class by its registered name: there is no caller to pass a
    // name, so it comes from the arguments of the start.
    Teller() : Teller(nullptr, ZYRAfrGetArguments().GetValue<ZYRString>("Name").value_or("nameless")) {}
    // GetName still works here, because the base class part is destroyed after this body.
    ~Teller() override { Tell("deleted"); }

    ZYRStatusChange Activate(ZYRCommand*, ZYRNotification*) override { return Tell("active"); }
    ZYRStatusChange Desactivate(ZYRCommand*, ZYRNotification*) override { return Tell("inactive"); }

private:
    ZYRStatusChange Tell(const char* what) {
        story += GetName() + ' ' + what + "; ";
        return ZYRStatusChange::Done;
    }
};
ZYR_REGISTER(Teller);

/// Lets the application be idle, and returns what has happened since the last call.
std::string Settle() {
    ZYRApplication::RunIdleCalls();
    return std::exchange(story, {});
}

// Merely asks for activation, which happens at the next Settle. The command is not deleted by the
// test but through RequestDelayedDestruction.
Teller* Start(const char* name, ZYRCommandMode mode) {
    auto* command = new Teller(nullptr, name, mode);
    command->RequestStatusChange();
    return command;
}

TEST(Command, DestructionWaitsForTheCallbackHappensOnceAndTakesChildrenFirst) {
    auto* father = new Teller(nullptr, "father");
    new Teller(father, "child");
    const Subscription ping = Subscribe(father, "Ping", [father] {
        father->RequestDelayedDestruction();
        father->RequestDelayedDestruction();
        // Runs the idle calls while the father's own callback is still on the stack. Nothing may
        // be deleted yet, although destruction was asked for twice.
        EXPECT_EQ(Settle(), "") << "as under a blocking popup";
    });
    DispatchCallbacks(father, "Ping");
    EXPECT_EQ(Settle(), "child deleted; father deleted; ");
}

TEST(Command, TheModeDecidesWhatBecomesOfTheOthers) {
    Teller* parallel = Start("parallel", ZYRCommandMode::Parallel);
    Start("first", ZYRCommandMode::Exclusive);
    EXPECT_EQ(story, "");
    EXPECT_EQ(Settle(), "parallel active; first active; ");

    Teller* shared = Start("shared", ZYRCommandMode::Shared);
    // A shared command suspends the exclusive one and leaves the parallel one alone. When it ends,
    // the first is active again before the shared one is deleted.
    EXPECT_EQ(Settle(), "first inactive; shared active; ");
    shared->RequestDelayedDestruction();
    EXPECT_EQ(Settle(), "first active; shared deleted; ");

    Teller* second = Start("second", ZYRCommandMode::Exclusive);
    // A second exclusive command ends the first for good: it is deleted without being told to
    // deactivate.
    EXPECT_EQ(Settle(), "second active; first deleted; ");
    second->RequestDelayedDestruction();
    parallel->RequestDelayedDestruction();
    Settle();
}

TEST(CommandHeader, PassesArgumentsForOneStartAndFollowsItsCommand) {
    ZYRCommandHeader* header = ZYRCommandHeader::Create({"TellerHdr", "", "Teller", ""});
    const ZYRCommand* started = ZYRAfrStartCommand("TellerHdr", {{"Name", Box("named")}});
    EXPECT_EQ(header->GetRunningCommand(), started);
    EXPECT_EQ(header->GetCmdState(), CheckState::Pressed);
    // The name went with that one start, so the header's own arguments stay empty.
    EXPECT_EQ(header->GetArgs().size(), 0u);

    // The start is still waiting for an idle moment, so stopping now leaves just the deletion to
    // tell.
    header->StopCommand();
    EXPECT_EQ(header->GetCmdState(), CheckState::Released);
    EXPECT_EQ(Settle(), "named deleted; ") << "a command stopped at once is never activated";
}

TEST(CommandHeader, ACheckHeaderFlipsItsStateBeforeItTellsOfIt) {
    ZYRCommandHeader* header = ZYRCommandHeader::Create({"TellerChkHdr", "", "Teller", "", HeaderBehavior::Check});
    header->GetArgs().Set("Name", Box("checked"));
    std::vector<CheckState> told;
    // Records the state as seen inside the callback, which shows that the flip comes before the
    // event.
    const Subscription checked =
        Subscribe(header, ZYRCommandHeader::CheckedEvt(), [&] { told.push_back(header->GetCmdState()); });

    const ZYRCommand* started = header->StartCommand();
    ASSERT_TRUE(started) << "built before StartCommand returns";
    EXPECT_EQ(started->GetName(), "checked");
    EXPECT_EQ(Settle(), "checked active; ");
    // Setting the state directly tells subscribers nothing. These two calls end where they began,
    // at pressed, so the next start flips to released and the list holds two entries, not four.
    header->SetCmdState(CheckState::Released);
    header->SetCmdState(CheckState::Pressed);
    header->StartCommand();
    EXPECT_EQ(told, (std::vector<CheckState>{CheckState::Pressed, CheckState::Released}));
    EXPECT_EQ(header->GetArgs().GetValue<ZYRString>("Name"), "checked") << "a header keeps its own arguments";
    Settle();
    // Releasing the header need not have ended the command, so one that still runs is destroyed
    // here.
    if (ZYRCommand* running = header->GetRunningCommand()) running->RequestDelayedDestruction();
    Settle();
}

TEST(CommandHeader, SaysWhenItsCommandIsNotInstalled) {
    std::string reported;
    const Subscription watch = ZYRCommandHeader::OnNotInstalled([&](auto& header) { reported = header.GetName(); });
    // The start yields null, and the watcher receives the header it failed for.
    EXPECT_FALSE(ZYRCommandHeader::Create({"ForeignHdr", "Elsewhere", "ForeignCmd", ""})->StartCommand());
    EXPECT_EQ(reported, "ForeignHdr");
}

}  // namespace

namespace {

// Ping and Pong differ in nothing but their class, which is what the subscription below selects
// by.
class Ping : public ZYRNotification {
    ZYR_COMPONENT(Ping, ZYRNotification);
};
class Pong : public ZYRNotification {
    ZYR_COMPONENT(Pong, ZYRNotification);
};

TEST(Command, ASentNotificationReachesTheCallbacksOfItsClassOnTheCommand) {
    Teller* receiver = Start("receiver", ZYRCommandMode::Parallel);
    Teller* sender = Start("sender", ZYRCommandMode::Parallel);
    std::vector<const ZYRBaseUnknown*> publishers;
    const Subscription pings = Subscribe(receiver, Ping::ClassName(), [&](const ZYRCallbackEvent& event) {
        publishers.push_back(event.publisher);
        EXPECT_TRUE(Cast<Ping>(event.notification));
    });
    Ping ping;
    Pong pong;
    // Of the four sends two are heard. The first names sender as publisher; the second is of the
    // other class; the third has no sender, so receiver itself is the publisher; the fourth goes
    // to another command.
    receiver->SendNotification(sender, ping);
    receiver->SendNotification(receiver, pong);
    receiver->SendNotification(nullptr, ping);
    sender->SendNotification(sender, ping);
    EXPECT_EQ(publishers, (std::vector<const ZYRBaseUnknown*>{sender, receiver}));
    receiver->RequestDelayedDestruction();
    sender->RequestDelayedDestruction();
    Settle();
}

}  // namespace
