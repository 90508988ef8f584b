// What must be there before the window opens. Each check answers with a message for the user when it fails.
#pragma once

#include <QString>
#include <optional>

QString ProgramVersion();

/// In the folder "lib" beside the folder of the executable.
QString DefaultLibraryPath();
/// Loads the library for good. Its classes enter the dictionary as it loads, which is all that the host learns of it.
std::optional<QString> LoadHumanLibrary(const QString& path);

std::optional<QString> CheckOpenGL();
