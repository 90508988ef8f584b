/*
 * Loads the human library at run time and checks for OpenGL, with an empty result for success.
 */
#include "Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <cstdlib>

#include "HostTexts.h"
#include "Workbench.h"
#include "core/Dictionary.h"

QString ProgramVersion() {
    return MANIKIN_VERSION;
}

QString DefaultLibraryPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/libZYRVivoExpHumanUI.so");
}

std::optional<QString> LoadHumanLibrary(const QString& path) {
    // The kinematic connection editor shows a human's links to mechanisms in the tree, beside the human.
    setenv("HUM_HUMAN_SCENE_REP_ENABLE", "1", 0);
    QLibrary library(QFileInfo(path).absoluteFilePath());
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) return HostText("Startup.NoLibrary", {path, library.errorString()});
    // Any shared library may load, but only one that registers the header factory will do.
    if (!ZYRDictionary::Instantiate(kHeaderFactory)) return HostText("Startup.WrongLibrary", {path});
    return std::nullopt;
}

std::optional<QString> CheckOpenGL() {
    constexpr std::pair kNeeded(3, 3);
    QSurfaceFormat format;
    format.setVersion(kNeeded.first, kNeeded.second);
    format.setProfile(QSurfaceFormat::CoreProfile);

    QOpenGLContext context;
    context.setFormat(format);
    // A context may be created with a lower version than requested, so the actual one is compared,
    // major number first: 3.2 fails, 4.0 passes.
    if (context.create() && context.format().version() >= kNeeded) return std::nullopt;
    return HostText("Startup.NoOpenGL");
}
