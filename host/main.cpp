/*
 * Answers the command line first under a short-lived console application, then opens the display,
 * checks OpenGL, loads the library and runs the window until its event loop ends. A step that
 * fails prints its reason to stderr, and main returns the failure code at once, so the later steps
 * can rely on the earlier ones.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#include "HostTexts.h"
#include "HostWindow.h"
#include "Startup.h"

namespace {

// The stream also decides the exit code: text for stdout means success, and text for any other
// stream means failure.
int Print(std::FILE* stream, const QString& text) {
    std::fprintf(stream, "%s\n", qUtf8Printable(text.trimmed()));
    return stream == stdout ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Qt aborts when it finds no display. This says so plainly instead.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv, const QString& failure) {
    // Static, because a Qt message handler is a plain function pointer, so the lambda can capture
    // nothing.
    static QString message;
    message = failure;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const auto&, const QString&) {
        // Ends the process without destructors or exit handlers, since the QApplication is only
        // half built here. Lesser messages are dropped until the previous handler is back.
        if (type == QtFatalMsg) std::_Exit(Print(stderr, message));
    });
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return application;
}

}  // namespace

int main(int argc, char** argv) {
    QString libraryPath;
    QString noDisplay;
    {
        // The command line is answered before a display is looked for.
        const QCoreApplication console(argc, argv);
        QCommandLineParser parser;
        parser.setApplicationDescription(HostText("Program.Description"));
        const QCommandLineOption help({"h", "help"}, HostText("Option.Help"));
        const QCommandLineOption version({"v", "version"}, HostText("Option.Version"));
        const QCommandLineOption library("library", HostText("Option.Library"), "file", DefaultLibraryPath());
        parser.addOptions({help, version, library});

        // Unlike process(), parse() does not exit by itself, so errors and help go through Print.
        if (!parser.parse(console.arguments())) return Print(stderr, parser.errorText());
        if (parser.isSet(help)) return Print(stdout, parser.helpText());
        if (parser.isSet(version)) return Print(stdout, HostText("Program.Name") + ' ' + ProgramVersion());
        if (!parser.positionalArguments().isEmpty()) return Print(stderr, parser.helpText());
        libraryPath = parser.value(library);
        noDisplay = HostText("Startup.NoDisplay");
    }

    // Qt allows one application object at a time, so the console one had to end with its block.
    const auto application = OpenDisplay(argc, argv, noDisplay);
    if (const auto error = CheckOpenGL()) return Print(stderr, *error);
    if (const auto error = LoadHumanLibrary(libraryPath)) return Print(stderr, *error);

    HostWindow window;
    window.show();
    return application->exec();
}
