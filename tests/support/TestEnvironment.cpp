#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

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

int RunAllTests(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // What comes between tests, or after the last one, belongs to no test but fails the program all the same.
    static bool outsideTests = false;
    const Subscription watch = ObserveDiagnostics([](const std::string& report) {
        if (collector) {
            collector->reports.push_back(report);
        } else if (testing::UnitTest::GetInstance()->current_test_info()) {
            ADD_FAILURE() << report;
        } else {
            std::fprintf(stderr, "%s\n", report.c_str());
            outsideTests = true;
        }
    });
    const int result = RUN_ALL_TESTS();
    ZYRApplication::RunIdleCalls();
    return outsideTests ? 1 : result;
}
