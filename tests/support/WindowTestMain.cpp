#include <QApplication>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    UseScratchSettings();
    QApplication application(argc, argv);
    return RunAllTests(argc, argv);
}
