/*
 * Checks the component model that the rest builds on: casts, extensions found by late type, boxed
 * values, callbacks and the clock. A Thing can take any late type by name, so extension lookup is
 * tried without a C++ class for each type. Weak references show when an object has really died,
 * which is how the tests on ownership end. The clock tests freeze time and move it by hand, so
 * that firing moments can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Boxing.h"
#include "core/Callbacks.h"
#include "core/Clock.h"
#include "core/Dictionary.h"

namespace {

class IGreeter : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(IGreeter, ZYRBaseUnknown);
    int greetings = 0;
};

class GreeterExtension : public IGreeter {
    ZYR_COMPONENT(GreeterExtension, IGreeter);
};
// Attaches the extension to two late types by name; neither has a C++ class here.
ZYR_REGISTER_EXTENSION(GreeterExtension, IGreeter, "TestAnimal", "TestRobot");

class Thing : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(Thing, ZYRBaseUnknown);

    // The default type has no extension, which makes a plain Thing the negative case.
    explicit Thing(std::string_view lateType = "TestStone") : _lateType(ZYRMetaClass::Declare(lateType)) {}
    const ZYRMetaClass& GetLateType() const override { return _lateType; }

private:
    const ZYRMetaClass& _lateType;
};

// Derives from Thing in C++ but declares ZYRBaseUnknown as its parent in the meta classes. A cast
// to Thing must therefore fail, where dynamic_cast would succeed.
class Disowned : public Thing {
    ZYR_COMPONENT(Disowned, ZYRBaseUnknown);
};

TEST(Component, CastsFollowMetaClassesAndNotTheLanguage) {
    const Ref<ZYRBaseUnknown> object = MakeRef<Disowned>();
    EXPECT_TRUE(Cast<Disowned>(object));
    EXPECT_FALSE(Cast<Thing>(object));
}

TEST(Component, ExtensionsFollowLateTypeInheritanceDeclaredAfterThem) {
    // TestDog becomes a child of TestAnimal after the extension was registered, so the lookup has
    // to follow parents at query time. The list of implementing classes below still names the two
    // registered types alone.
    ZYRMetaClass::Declare("TestDog", &ZYRMetaClass::Declare("TestAnimal"));
    EXPECT_TRUE(Query<IGreeter>(MakeRef<Thing>("TestDog")));
    EXPECT_TRUE(ZYRInstantiateComponent<IGreeter>("TestRobot"));
    EXPECT_FALSE(Query<IGreeter>(MakeRef<Thing>()));
    EXPECT_FALSE(ZYRInstantiateComponent<IGreeter>("TestStone"));
    EXPECT_EQ(ZYRDictionary::ClassesImplementing(IGreeter::MetaObject()),
              (std::vector<std::string>{"TestAnimal", "TestRobot"}));
}

TEST(Component, AnExtensionKeepsItsStateAndItsObject) {
    Ref<Thing> thing = MakeRef<Thing>("TestRobot");
    const WeakRef<Thing> weak = thing;
    // The reference returned here is gone at the end of the statement; the 3 must survive with the
    // object, for the next query to find.
    Query<IGreeter>(thing)->greetings = 3;

    Ref<IGreeter> greeter = Query<IGreeter>(thing);
    // From here the extension's reference is the one that keeps the object alive, until it is
    // reset too.
    thing.Reset();
    EXPECT_EQ(greeter->greetings, 3);
    EXPECT_EQ(Query<Thing>(greeter).Get(), weak.Get());
    greeter.Reset();
    EXPECT_FALSE(weak);
}

TEST(Component, TextsUnboxAsAnyTextAndCompareEachInItsOwnWay) {
    // The two text classes report equality differently for the same text: 2 from the Unicode
    // compare, 0 from the other.
    EXPECT_EQ(Unbox<ZYRUnicodeString>(Box("Élan"))->Compare("Élan"), 2);
    EXPECT_EQ(Unbox<ZYRString>(Box(std::string("Élan")))->Compare("Élan"), 0);
    EXPECT_EQ(ZYRUnicodeString("Élan").Compare("éLAN"), ZYRUnicodeString::SameButForCase);
    // A double does not unbox as an int, even when its value is whole.
    EXPECT_FALSE(Unbox<int>(Box(1.0)));
}

TEST(Callbacks, AHandlerMayUnsubscribeSubscribeDispatchAndDropThePublisher) {
    Ref<Thing> publisher = MakeRef<Thing>();
    const WeakRef<Thing> weak = publisher;
    std::string calls;
    Subscription first, second, late;
    first = Subscribe(publisher, "Ping", [&] {
        calls += "first ";
        first.Reset();
        second.Reset();
        late = Subscribe(weak, "Ping", [&] { calls += "late "; });
        publisher.Reset();
        DispatchCallbacks(weak, "Ping");
    });
    second = Subscribe(publisher, "Ping", [&] { calls += "second "; });
    const Subscription third = Subscribe(publisher, "Ping", [&] { calls += "third "; });

    DispatchCallbacks(weak, "Ping");
    // The first handler ends itself and the second, then dispatches again: that inner round runs
    // third and late. Back in the outer round, second is skipped and third runs; late was added
    // after that round began, so it is not called again.
    EXPECT_EQ(calls, "first third late third ");
    // The publisher lived until the dispatch was over, although its last strong reference was
    // dropped inside it.
    EXPECT_FALSE(weak);
    EXPECT_FALSE(third);
}

// A handler that holds its own publisher would keep both alive after the subscription ended, and a handler that ends
// its own subscription still runs on its captures.
TEST(Callbacks, AnEndedSubscriptionLetsGoOfItsHandlerOnceItHasReturned) {
    Ref<Thing> publisher = MakeRef<Thing>();
    const WeakRef<Thing> weak = publisher;
    Subscription held = Subscribe(publisher, "Ping", [publisher] {});
    std::string calls;
    Subscription self;
    self = Subscribe(publisher, "Ping", [&calls, &self, publisher, text = std::string("self ")] {
        self.Reset();
        calls += text + (publisher ? "alive" : "");
    });
    // Now just the copies captured by the two handlers hold the publisher.
    publisher.Reset();

    DispatchCallbacks(weak, "Ping");
    EXPECT_EQ(calls, "self alive");
    EXPECT_TRUE(weak) << "the first handler still holds it";
    held.Reset();
    EXPECT_FALSE(weak);
}

TEST(Clock, AFrozenClockFiresEachTimerAtItsOwnMoment) {
    Clock::Freeze();
    const ZYRSysElapseTime watch;
    std::vector<long> milliseconds;
    // The elapsed time is divided by 1000 to get milliseconds, and rounding absorbs the
    // floating-point error.
    const auto note = [&] { milliseconds.push_back(std::lround(watch.GetElapse() / 1000)); };
    Subscription ticks = Clock::Every(0.1, note);
    const Subscription once = Clock::After(0.25, note);

    // One step of 0.3 s must fire in order of time, with the watch reading each timer's own
    // moment, not 300 throughout.
    Clock::Advance(0.3);
    ticks.Reset();
    Clock::Advance(1);
    EXPECT_EQ(milliseconds, (std::vector<long>{100, 200, 250, 300}));
}

TEST(Clock, AStalledClockFiresAPeriodicTimerOnceLateAndDropsTheMissedPeriods) {
    Clock::Freeze();
    const ZYRSysElapseTime watch;
    std::vector<long> milliseconds;
    const Subscription ticks =
        Clock::Every(0.1, [&] { milliseconds.push_back(std::lround(watch.GetElapse() / 1000)); });
    // Fires at 100 ms and leaves the next tick due at 200, inside the stall.
    Clock::Advance(0.15);
    Clock::Stall(0.5);  // busy from 150 to 650 ms: nothing fires meanwhile
    EXPECT_EQ(milliseconds, (std::vector<long>{100}));
    Clock::Advance(0.2);
    // The ticks due from 200 to 600 collapse into one at 650, and the rhythm then counts from
    // there: 750 and 850, not 700 and 800.
    EXPECT_EQ(milliseconds, (std::vector<long>{100, 650, 750, 850}));
}

}  // namespace
