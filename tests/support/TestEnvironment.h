// What every test runs in: settings of its own, and a failure for each development assertion or missing resource.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Collects the diagnostics that a test provokes on purpose; while it lives they do not fail the test.
class ExpectedDiagnostics {
public:
    ExpectedDiagnostics();
    ExpectedDiagnostics(const ExpectedDiagnostics&) = delete;
    ExpectedDiagnostics& operator=(const ExpectedDiagnostics&) = delete;
    ~ExpectedDiagnostics();

    bool Mention(std::string_view text) const;

    std::vector<std::string> reports;

private:
    ExpectedDiagnostics* _outer;
};

/// Whether the process has mapped a library whose file name holds `name`. ctest runs each test in a process of its
/// own, so what an earlier test loaded does not count there.
bool IsMapped(std::string_view name);

/// A path in a folder that is removed when the process ends.
std::string ScratchPath(std::string_view name);
/// Writes a file there and returns its path.
std::string WriteScratchFile(std::string_view name, std::string_view content);

/// Points the user's settings folder into the scratch folder. To be called before the application object is made.
void UseScratchSettings();
/// Makes the program, when it ends, first wait until the threads that the libraries have told to end are gone. To be
/// called before the application object is made, so that it comes after the libraries' own teardown.
void AwaitOtherThreadsAtExit();
int RunAllTests(int argc, char** argv);
