/*
 * Runs small JavaScript bodies against a C++ object and checks what crosses between the two:
 * arguments, results, errors, modules and lifetimes. Probe and SubProbe list their methods in
 * tables, and the Engine fixture makes a new world for each of its tests. Run builds a function
 * from a body, presents the fixture's probe to it as `cmd` and calls it with a function name. A
 * world has to exist before values are made in it, and TearDown releases it at the end. The last
 * test does without the fixture, since it needs a process in which the engine cannot be loaded.
 */
#include <gtest/gtest.h>

#include "core/Environment.h"
#include "script/HumanScript.h"
#include "script/MethodTable.h"
#include "script/Script.h"
#include "support/TestEnvironment.h"

namespace {

/// A program object with methods of every argument and result kind; its subclass adds to its table.
class Probe : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(Probe, ZYRBaseUnknown);

    // The fraction is scaled before it is cut to an integer, so an argument that lost its decimals
    // on the way would show: Add(2, 0.5) is 2 + 5 = 7.
    int Add(int a, double b) { return a + static_cast<int>(b * 10); }
    std::string Name() const { return name; }
    // Counts its calls, which lets a test see from outside whether, and how often, a script got
    // this far.
    int Made() { return ++made; }
    int Fill(ES::Array& out) {
        // The string has to be made in some world, so the current one stands in when the array
        // names none.
        out.Push(ES::String::New(out.GetWorld() ? *out.GetWorld() : *ES::World::GetCurrent(), "filled"));
        return 0;
    }
    int Fail() { return E_FAIL; }
    int EndWorld() {
        // Lets go of the world while a script is still running in it, which is the case that the
        // test on released worlds needs.
        ES::WorldService::Get().Release(ES::World::GetCurrent());
        return 0;
    }
    std::string Unwrapped(ES::Value value) {
        // A value that is no pointer wrapper unwraps to null, which the script sees as an empty
        // string.
        ZYRBaseUnknown* object = HanPointerWrapper::Unwrap(value);
        return object ? object->IsA() : "";
    }
    ES::Value Wrap() { return HanPointerWrapper::NewPtr(*ES::World::GetCurrent(), this); }

    std::string name = "probe";
    int made = 0;
};

class SubProbe : public Probe {
    ZYR_COMPONENT(SubProbe, Probe);

    int Twice(int a) { return 2 * a; }
};

ES_CLASS(Probe, "") {
    es.Method("Add", &Self::Add);
    es.Method("Name", &Self::Name);
    es.Method("Made", &Self::Made);
    es.Method("Fill", &Self::Fill);
    es.Method("Fail", &Self::Fail);
    es.Method("EndWorld", &Self::EndWorld);
    es.Method("Unwrapped", &Self::Unwrapped);
    es.Method("Wrap", &Self::Wrap);
}

// Naming Probe as the base lets an object made as "SubProbe" find Add, Name and the rest as well,
// though Twice alone is listed here.
ES_CLASS(SubProbe, "Probe") {
    es.Method("Twice", &Self::Twice);
}

// A call may pass fewer arguments than there are names. Run passes two, so `param1` and `param2`
// are undefined in its bodies.
const std::vector<std::string> kParameters = {"cmd", "func", "param1", "param2"};

class Engine : public testing::Test {
protected:
    void SetUp() override {
        // Set before the world is made and unset after its release, so the variable holds for the
        // whole life of the world.
        setenv("ZYRInstallPath", TEST_TWINS, 1);
        world = ES::WorldService::Get().NewWorld("test");
    }
    void TearDown() override {
        ES::WorldService::Get().Release(world);
        unsetenv("ZYRInstallPath");
    }
    /// Runs a twin body with the probe as `cmd` and gives its answer as text.
    std::string Run(std::string_view body, ES::Exception* exception = nullptr) {
        // One exception object serves both the building and the call, so the caller learns of an
        // error in either. The answer's text is empty when the call raised one.
        const ES::Function function = ES::Function::New(*world, body, kParameters, exception);
        // The object is passed by address and stays the fixture's own. The class name selects the
        // method table, so it has to fit the object's real type.
        const ES::Value cmd = ES::NativeObject::New(*world, "SubProbe", &probe);
        return function.Call(cmd, ES::String::New(*world, "Init_UI"), exception).ToString();
    }

    ES::World* world = nullptr;
    SubProbe probe;
};

TEST_F(Engine, ATwinCallsTheMethodsOfItsClassAndOfItsBaseWithEveryKindOfValue) {
    // E_FAIL is 0x80004005, which a signed 32-bit number shows as -2147467259. In the last case a
    // wrapped pointer gives back the object under its most derived name, while a look-alike with
    // `__esid` and the script object `cmd` itself both unwrap to nothing.
    const struct {
        const char* body;
        const char* answer;
    } cases[] = {
        {"return cmd.Add(2, 0.5) + cmd.Twice(4);", "15"},
        {"return cmd.Name() + func;", "probeInit_UI"},
        {"const out = []; cmd.Fill(out); return out[0];", "filled"},
        {"return cmd.Fail();", "-2147467259"},
        {"cmd.JSTwin = 1; return cmd.hasOwnProperty('JSTwin') + ' ' + cmd.hasOwnProperty('other');", "true false"},
        {"return typeof param1;", "undefined"},
        {"const m = new Map(); m.set('a', 1); return m.get('a');", "1"},
        {"return cmd.Unwrapped(cmd.Wrap()) + '|' + cmd.Unwrapped({__esid: 0}) + '|' + cmd.Unwrapped(cmd);",
         "SubProbe||"},
    };
    for (const auto& [body, answer] : cases) EXPECT_EQ(Run(body), answer) << body;
}

TEST_F(Engine, ATextWithASyntaxErrorIsNotRunAndTellsWhy) {
    const ExpectedDiagnostics expected;
    ES::Exception exception;
    // The first statement is valid by itself and the error stands in the second, yet the text as a
    // whole gives no script.
    const ES::Script script = world->Compile("cmd.Made(); return (;", "twin", &exception);
    EXPECT_FALSE(script.IsValued());
    EXPECT_TRUE(exception.raised);
    EXPECT_NE(exception.text.find("SyntaxError"), std::string::npos) << exception.text;
    EXPECT_TRUE(world->Compile("cmd.Made(); return 1;", "twin").IsValued());
    EXPECT_EQ(probe.made, 0) << "compiling runs nothing";

    // An error at run time takes another way: the body compiles, and it is the call that raises.
    ES::Exception raised;
    EXPECT_EQ(Run("return noSuchName.x;", &raised), "");
    EXPECT_NE(raised.text.find("noSuchName"), std::string::npos) << raised.text;
    EXPECT_TRUE(expected.Mention("noSuchName"));
}

TEST_F(Engine, ATextThatClosesItsBodyEarlyIsRefusedAndNothingOfItRuns) {
    // Each would run the code after its early close if the body were pasted into a function's text.
    const char* const escapes[] = {
        "}); escaped = 1; (function () {", "}, escaped = 1, function () {",     "}(escaped = 1), function () {",
        "})(escaped = 1); (function () {", "} + (escaped = 1) + function () {", "}\n})\nescaped = 1\n//",
    };
    for (const char* text : escapes) {
        SCOPED_TRACE(text);
        const ExpectedDiagnostics expected;
        ES::Exception checked;
        EXPECT_FALSE(world->Compile(text, "twin", &checked).IsValued());
        EXPECT_TRUE(checked.raised);
        ES::Exception built;
        EXPECT_FALSE(ES::Function::New(*world, text, kParameters, &built).IsValued());
        EXPECT_TRUE(built.raised);
        // `escaped` is declared nowhere, so an assignment that ran would have made it a global.
        // `typeof` can ask for a missing name without raising an error of its own.
        EXPECT_EQ(world->Evaluate("typeof escaped").ToString(), "undefined");
        EXPECT_TRUE(expected.Mention("SyntaxError"));
    }
    // A body whose last line is a comment is still one whole body.
    EXPECT_EQ(Run("return cmd.Name(); // the end"), "probe");
}

TEST_F(Engine, RequireInstantiatesTheModuleBeforeItReturns) {
    // The last statement reads `cmd.JSTwin` straight after `require`, so the callback must have
    // run by then. Were it put off, the first call would find no twin there.
    const std::string body =
        " require(['ZK/ZYRVivoExpHumanUIES/Counter'], function(Counter) { if (cmd.hasOwnProperty('JSTwin') == false) {"
        " cmd.JSTwin = new Counter(cmd); } return cmd.JSTwin.CmdMainLoop(cmd, func, param1, param2); });"
        " return cmd.JSTwin.calls;";
    const ES::Function function = ES::Function::New(*world, body, kParameters);
    const ES::Value cmd = ES::NativeObject::New(*world, "SubProbe", &probe);
    EXPECT_EQ(function.Call(cmd, ES::String::New(*world, "Init_UI")).ToInt32(), 1);
    // The twin was stored on `cmd` by the first call, so this one skips the constructor and the
    // same twin counts its second call.
    EXPECT_EQ(function.Call(cmd, ES::String::New(*world, "Exit_Cmd")).ToInt32(), 2);
    EXPECT_EQ(probe.made, 1) << "one instance for one script object";

    // Each name has to end in an exception. The one with two dots leads out of the folder from
    // which the working module was required.
    for (const char* name : {"Missing", "../Counter", "Broken"}) {
        const ExpectedDiagnostics expected;
        ES::Exception exception;
        Run(std::string("return require(['ZK/ZYRVivoExpHumanUIES/") + name +
                "'], function(M) { return new M(cmd)"
                ".CmdMainLoop(cmd, func); });",
            &exception);
        EXPECT_TRUE(exception.raised) << name;
    }
}

TEST_F(Engine, AWorldReleasedByItsOwnScriptEndsWhenTheOutermostCallReturns) {
    // Taken as a starting point, because worlds other than the fixture's may be alive; the test
    // then looks for one less.
    const std::size_t worlds = ES::WorldService::Get().GetWorldCount();
    Run("cmd.EndWorld(); if (cmd.Name() == 'probe') cmd.Made();");
    EXPECT_EQ(probe.made, 1) << "the script runs on in its released world";
    EXPECT_EQ(ES::WorldService::Get().GetWorldCount(), worlds - 1);
    // The script has already ended this world, so TearDown must not be handed the old pointer for
    // a second release.
    world = nullptr;
}

TEST_F(Engine, AMethodOfAnEndedObjectAnswersUndefined) {
    // Made on the heap so that Release can end it while `cmd` is still in use; the script object
    // holds no reference that would keep it alive.
    auto* gone = new SubProbe;
    const ES::Function function = ES::Function::New(*world, "return typeof cmd.Name();", kParameters);
    const ES::Value cmd = ES::NativeObject::New(*world, "SubProbe", gone);
    EXPECT_EQ(function.Call(cmd, ES::Value()).ToString(), "string");
    gone->Release();
    EXPECT_EQ(function.Call(cmd, ES::Value()).ToString(), "undefined");
    EXPECT_EQ(ES::NativeObject::Cast(cmd).GetInstance(), nullptr);
}

TEST_F(Engine, AnOwningWrapperKeepsItsObjectAndAWeakOneLetsItGo) {
    Ref<SubProbe> owned = MakeRef<SubProbe>();
    const WeakRef<SubProbe> watch = owned.Get();
    const ES::Value wrapper = HanBUPointerWrapper::NewPtr(*world, owned);
    const ES::Value weak = HanPointerWrapper::NewPtr(*world, owned);
    // From here the owning wrapper alone keeps the object alive. The weak wrapper and `watch`
    // still find it, and both lose it once the owning wrapper is released.
    owned = nullptr;
    EXPECT_TRUE(watch);
    EXPECT_NE(HanPointerWrapper::Unwrap(weak), nullptr);
    ES::NativeObject::Cast(wrapper).Release();
    EXPECT_FALSE(watch);
    EXPECT_EQ(HanPointerWrapper::Unwrap(weak), nullptr);
}

}  // namespace

namespace {

/// Run by tests/support/without-module, from a library folder that lacks the engine.
TEST(EngineAbsent, NoWorldIsMadeAndTheReasonIsReported) {
    // Whoever runs the test sets this variable when the engine's library is absent. Elsewhere a
    // world could be made, and the expectations below would not hold.
    if (!getenv("MANIKIN_WITHOUT_ENGINE")) GTEST_SKIP() << "the engine is installed here";
    const ExpectedDiagnostics expected;
    EXPECT_EQ(ES::WorldService::Get().NewWorld("absent"), nullptr);
    EXPECT_EQ(ES::WorldService::Get().GetSharedWorld(), nullptr);
    EXPECT_EQ(ES::WorldService::Get().GetWorldCount(), 0u);
    EXPECT_TRUE(expected.Mention("libZYRScriptEngine.so"));
}

}  // namespace
