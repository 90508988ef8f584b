// The executable itself, started from another folder.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "core/Files.h"
#include "support/TestEnvironment.h"

namespace {

/// The libraries that a window test may be started with, taken out of its environment and put in front of the program
/// alone: under them, some system tools (env among them) hang at start.
std::string PreloadForTheProgramAlone() {
    const char* preload = std::getenv("LD_PRELOAD");
    if (!preload || !*preload) return "";
    const std::string assignment = "LD_PRELOAD='" + std::string(preload) + "' ";
    unsetenv("LD_PRELOAD");
    return assignment;
}

TEST(Program, AnswersPlainlyWhenItCannotOrNeedNotOpenAWindow) {
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY";
    const struct {
        std::string environment;
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {noDisplay, "--version", 0, "Manikin 0."},
        {noDisplay, "--help", 0, "--library"},
        {noDisplay, "--frobnicate", 1, "frobnicate"},
        {noDisplay, "", 1, "cannot open a display"},
        {"QT_XCB_GL_INTEGRATION=none", "", 1, "needs OpenGL 3.3"},
        {"", "--library /nowhere/libHuman.so", 1, "/nowhere/libHuman.so"},
    };
    const std::string log = ScratchPath("output");
    const std::string preload = PreloadForTheProgramAlone();
    for (const auto& [environment, arguments, status, says] : cases) {
        const std::string command =
            "cd / && env " + environment + " " + preload + "'" MANIKIN_PROGRAM "' " + arguments + " >" + log + " 2>&1";
        SCOPED_TRACE(command);
        const int result = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(result), status);
        const std::string output = ReadEntireFile(log).value_or("");
        EXPECT_THAT(output, testing::HasSubstr(says));
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("Sanitizer"))) << "also the way out is clean";
    }
}

}  // namespace
