/*
 * Keeps track of running commands by the editor, and optionally the human, they were started for,
 * so that they can be listed or ended together. The static methods of HanUIServices all work on
 * one shared registry, narrowing it with filters built from editor, human and class name. Commands
 * leave it when they unregister themselves or when a Release method ends them. While any record
 * exists, the registry also listens for closing editors and releases what was left in them.
 */
#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/Command.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "human/runtime/HanRTServices.h"

namespace {

// The data is null for a command registered without a human. The pointers are plain ones: a record
// doesn't keep its command alive.
struct HanCommandRecord {
    ZYRCommand* command;
    HumanData* data;
    ZYRFrmEditor* editor;

    // A null name accepts every command. Otherwise the whole name must equal what IsA() returns.
    bool IsOfClass(const char* className) const { return !className || std::string_view(className) == command->IsA(); }
};

class HanCommandRegistry {
public:
    using Filter = std::function<bool(const HanCommandRecord&)>;

    // Duplicates are not looked for: a command added twice has two records, and each Take removes
    // only one.
    void Add(const HanCommandRecord& record) {
        _records.push_back(record);
        AdjustSubscription();
    }

    /// Removes the first record that matches, and returns its command.
    ZYRCommand* Take(const Filter& matches) {
        const auto found = std::ranges::find_if(_records, matches);
        if (found == _records.end()) return nullptr;
        // Fills the gap with the last record, then drops the last, so nothing has to be shifted
        // but the order isn't kept: taking A from A, B, C leaves C, B.
        ZYRCommand* command = std::exchange(*found, _records.back()).command;
        _records.pop_back();
        AdjustSubscription();
        return command;
    }

    std::vector<ZYRCommand*> Find(const Filter& matches) const {
        std::vector<ZYRCommand*> commands;
        for (const HanCommandRecord& record : _records) {
            if (matches(record)) commands.push_back(record.command);
        }
        return commands;
    }

    /// Searches anew after each command, since its end may unregister others.
    void Release(const char* operation, const Filter& matches) {
        // The record is gone before its command is asked to end, so the same record can't be found
        // twice, and a command that then unregisters itself just gets S_FALSE.
        while (ZYRCommand* command = Take(matches)) {
            HAN_TRACE("HanUIServices::%s(%s)", operation, command->IsA());
            command->RequestDelayedDestruction();
        }
    }

private:
    // Must follow every change to the records. It subscribes when the first arrives and drops the
    // subscription when the last one goes.
    void AdjustSubscription() {
        if (_records.empty()) {
            _editorClosed.Reset();
        } else if (!_editorClosed) {
            _editorClosed = Subscribe(ZYRFrmLayout::GetCurrentLayout(), ZYRFrmEditor::EDITOR_CLOSE_ENDED(), this,
                                      &HanCommandRegistry::OnEditorClosed);
        }
    }

    void OnEditorClosed(const ZYRCallbackEvent& event) {
        // Read before the release below, which may empty the list.
        const bool commandsRemained = !_records.empty();
        HanUIServices::ReleaseCommandsFor(Cast<ZYRFrmEditor>(event.publisher));
        if (commandsRemained && HanRTServices::IsRecord() && !IsSwitchSet("HanRegisteredCommandNoAssert")) {
            HAN_FAIL(
                "Registered commands remaining on editor destruction.\n"
                "You have probably not closed properly all commands before workbench exit.\n"
                "Add 'export HanRegisteredCommandNoAssert=1' to the batch file if it is relevant.");
        }
    }

    std::vector<HanCommandRecord> _records;
    Subscription _editorClosed;
};

// Building it subscribes to nothing; the current layout is first asked for when a command is
// added.
HanCommandRegistry registry;

HanCommandRegistry::Filter InEditor(const ZYRFrmEditor* editor, const char* className) {
    // The name is captured as a pointer, not as text, so it must outlive the filter. The callers
    // here use the filter within the same call.
    return [=](const HanCommandRecord& record) { return record.editor == editor && record.IsOfClass(className); };
}

}  // namespace

void HanUIServices::RegisterCommand(ZYRCommand* command, ZYRFrmEditor* editor) {
    HAN_REQUIRE(command && editor);
    HAN_TRACE("HanUIServices::RegisterCommand(%s)", command->IsA());
    registry.Add({command, nullptr, editor});
}

void HanUIServices::RegisterHumanCommand(ZYRCommand* command, HumanData* data, ZYRFrmEditor* editor) {
    HAN_REQUIRE(command && data && editor);
    HAN_TRACE("HanUIServices::RegisterHumanCommand(%s)", command->IsA());
    registry.Add({command, data, editor});
}

// Only forgets the command and doesn't end it. S_FALSE means that it wasn't registered, which
// includes one already taken out by a release.
HRESULT HanUIServices::UnregisterCommand(ZYRCommand* command) {
    HAN_REQUIRE(command, E_INVALIDARG);
    if (!registry.Take([command](const HanCommandRecord& record) { return record.command == command; })) return S_FALSE;
    HAN_TRACE("HanUIServices::UnregisterCommand(%s)", command->IsA());
    return S_OK;
}

// Looks through all editors; a null class name returns every registered command.
std::vector<ZYRCommand*> HanUIServices::GetRegisteredCommands(const char* className) {
    return registry.Find([className](const HanCommandRecord& record) { return record.IsOfClass(className); });
}

std::vector<ZYRCommand*> HanUIServices::GetRegisteredCommandsFor(ZYRFrmEditor* editor, const char* className) {
    HAN_REQUIRE(editor, {});
    return registry.Find(InEditor(editor, className));
}

std::vector<ZYRCommand*> HanUIServices::GetRegisteredHumanCommandsFor(HumanData* data, ZYRFrmEditor* editor,
                                                                      const char* className) {
    HAN_REQUIRE(data, {});
    return registry.Find([=](const HanCommandRecord& record) {
        // The editor must match exactly. A null one finds nothing, since registering requires an
        // editor.
        return record.data == data && record.editor == editor && record.IsOfClass(className);
    });
}

void HanUIServices::ReleaseCommandsFor(ZYRFrmEditor* editor, const char* className) {
    HAN_REQUIRE(editor);
    registry.Release("ReleaseCommandsFor", InEditor(editor, className));
}

void HanUIServices::ReleaseHumanCommandsFor(HumanData* data, ZYRFrmEditor* editor, const char* className) {
    registry.Release("ReleaseHumanCommandsFor", [=](const HanCommandRecord& record) {
        // Here a null editor stands for all of them, so a human's commands can be ended wherever
        // they run.
        return record.data == data && (!editor || record.editor == editor) && record.IsOfClass(className);
    });
}
