/*
 * Prepares exit handling and scratch settings, then runs the tests under a QCoreApplication.
 */
#include <QCoreApplication>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    AwaitOtherThreadsAtExit();
    UseScratchSettings();
    QCoreApplication application(argc, argv);
    return RunAllTests(argc, argv);
}
