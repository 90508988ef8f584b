// The executable itself, started from another folder.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "core/Files.h"
#include "support/TestEnvironment.h"

namespace {

TEST(Program, AnswersPlainlyWhenItCannotOrNeedNotOpenAWindow) {
    // What the test runner preloads is for the test: the shell's tools would not start with it.
    unsetenv("LD_PRELOAD");
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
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
        {"env QT_XCB_GL_INTEGRATION=none", "", 1, "needs OpenGL 3.3"},
        {"", "--library /nowhere/libHuman.so", 1, "/nowhere/libHuman.so"},
    };
    const std::string log = ScratchPath("output");
    for (const auto& [environment, arguments, status, says] : cases) {
        const std::string command =
            "cd / && " + environment + " '" MANIKIN_PROGRAM "' " + arguments + " >" + log + " 2>&1";
        SCOPED_TRACE(command);
        const int result = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(result), status);
        EXPECT_THAT(ReadEntireFile(log).value_or(""), testing::HasSubstr(says));
    }
}

}  // namespace
