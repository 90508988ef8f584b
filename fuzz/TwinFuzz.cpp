// Plain script twins, checked and then made into the function that a script command calls: a text that the check
// passes is one that the command can load, and a broken one is an error, never a crash.
#include <QCoreApplication>
#include <cstdlib>

#include "FuzzInput.h"
#include "script/HumanScript.h"
#include "script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_twin";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication* const application = new QCoreApplication(argc, argv);  // The engine wants one.
    (void)application;
    static ES::World* const world = ES::WorldService::Get().NewWorld("fuzz");
    static const std::vector<std::string> parameters = {"cmd", "func", "param1", "param2"};
    const std::string_view text = AsText(data, size);
    ES::Exception exception;
    const ES::Script script = world->Compile(text, ES::HashContent(text), &exception);
    if (!script.IsValued()) return 0;
    if (!ES::Function::New(*world, text, parameters, &exception).IsValued()) std::abort();
    return 0;
}
