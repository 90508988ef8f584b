#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "command/Application.h"
#include "core/Diagnostics.h"

namespace {
ExpectedDiagnostics* collector = nullptr;
}

ExpectedDiagnostics::ExpectedDiagnostics() : _outer(std::exchange(collector, this)) {}

ExpectedDiagnostics::~ExpectedDiagnostics() {
    collector = _outer;
}

bool ExpectedDiagnostics::Mention(std::string_view text) const {
    return std::ranges::any_of(reports, [text](const std::string& report) { return report.find(text) != report.npos; });
}

bool IsMapped(std::string_view name) {
    std::ostringstream maps;
    maps << std::ifstream("/proc/self/maps").rdbuf();
    return maps.str().find(name) != std::string::npos;
}

std::string ScratchPath(std::string_view name) {
    static const QTemporaryDir folder;
    return folder.path().toStdString() + '/' + std::string(name);
}

std::string WriteScratchFile(std::string_view name, std::string_view content) {
    std::string path = ScratchPath(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void UseScratchSettings() {
    setenv("XDG_CONFIG_HOME", ScratchPath("config").c_str(), 1);
    setenv("XDG_CACHE_HOME", ScratchPath("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", ScratchPath("").c_str(), 1);
}

namespace {

/// The threads of the process, this one included.
std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name);
    }
    return names;
}

}  // namespace

void AwaitOtherThreadsAtExit() {
    // The toolkit's threads are detached: the toolkit waits until their work has ended, but not until they have. The
    // leak checker runs once the exit handlers have, and stops every thread to scan it; one that is still on its way
    // out can make it fail.
    std::atexit([] {
        using namespace std::chrono;
        constexpr auto kPatience = seconds(5);
        const auto start = steady_clock::now();
        std::vector<std::string> threads;
        while ((threads = ThreadNames()).size() > 1 && steady_clock::now() - start < kPatience)
            std::this_thread::sleep_for(milliseconds(1));
        if (threads.size() <= 1) return;
        std::string names;
        for (const std::string& name : threads) names += ' ' + name;
        std::fprintf(stderr, "Threads still running at exit:%s\n", names.c_str());
    });
}

namespace {

/// What comes between tests, or after the last one, belongs to no test but fails the program all the same.
bool outsideTests = false;

void Take(const std::string& report) {
    if (collector) {
        collector->reports.push_back(report);
    } else if (testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << report;
    } else {
        std::fprintf(stderr, "%s\n", report.c_str());
        outsideTests = true;
    }
}

QtMessageHandler toolkitOutput = nullptr;

/// The toolkit's own warnings, those of no category, tell of a call that it was given wrongly: each is a fault, as a
/// development assertion is. Those of a category tell of the machine or the display, and are only shown.
void TakeToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool uncategorised = !context.category || std::string_view(context.category) == "default";
    if ((type == QtWarningMsg || type == QtCriticalMsg) && uncategorised) {
        Take("Toolkit warning: " + message.toStdString());
    } else {
        if (toolkitOutput) toolkitOutput(type, context, message);
    }
}

}  // namespace

int RunAllTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const Subscription watch = ObserveDiagnostics(Take);
    toolkitOutput = qInstallMessageHandler(TakeToolkitMessage);
    const int result = RUN_ALL_TESTS();
    ZYRApplication::RunIdleCalls();
    qInstallMessageHandler(toolkitOutput);
    return outsideTests ? 1 : result;
}
