// The static services that all commands and panels share, in one group a concern.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Strings.h"

class ZYRCommand;
class ZYRFrmEditor;
struct HumanData;

class HanUIServices {
public:
    // The command registry: the commands that run, each with its editor and, if it edits one, its human. It holds no
    // references, and ends an editor's commands when the editor closes. A null class name stands for any class.

    static void RegisterCommand(ZYRCommand* command, ZYRFrmEditor* editor);
    static void RegisterHumanCommand(ZYRCommand* command, HumanData* data, ZYRFrmEditor* editor);
    /// Removes one record of the command; S_FALSE when it has none.
    static HRESULT UnregisterCommand(ZYRCommand* command);
    static std::vector<ZYRCommand*> GetRegisteredCommands(const char* className = nullptr);
    static std::vector<ZYRCommand*> GetRegisteredCommandsFor(ZYRFrmEditor* editor, const char* className = nullptr);
    static std::vector<ZYRCommand*> GetRegisteredHumanCommandsFor(HumanData* data, ZYRFrmEditor* editor,
                                                                  const char* className = nullptr);
    /// Unregisters the matching commands and ends them.
    static void ReleaseCommandsFor(ZYRFrmEditor* editor, const char* className = nullptr);
    /// A null editor stands for any editor.
    static void ReleaseHumanCommandsFor(HumanData* data, ZYRFrmEditor* editor = nullptr,
                                        const char* className = nullptr);
};
