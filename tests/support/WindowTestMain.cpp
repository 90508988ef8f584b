/*
 * Prepares exit and settings before the QApplication exists, then runs the tests.
 */
#include <QApplication>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    AwaitOtherThreadsAtExit();
    UseScratchSettings();
    QApplication application(argc, argv);
    return RunAllTests(argc, argv);
}
