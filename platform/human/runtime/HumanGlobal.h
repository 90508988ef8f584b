// What the human runtime has once for the whole process.
#pragma once

#include <functional>
#include <list>

#include "core/Component.h"
#include "core/Files.h"
#include "core/Signal.h"
#include "human/runtime/BaseMeshes.h"

class ZYRCommand;
class ZYRIPLMNavOccurrence;
class ZYRIRenderingMaterial;
struct HumanData;

class ZYRVivoSchedulerTask : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRVivoSchedulerTask, ZYRBaseUnknown);

    virtual int Execute() = 0;
};

class ZYRVivoScheduler {
public:
    /// Runs the task once, as soon as the application is idle.
    void AddTask(Ref<ZYRVivoSchedulerTask> task);

private:
    std::list<Subscription> _waiting;
};

/// Temporary files, which go with the process.
class ZYRRTHumanMngStorage {
public:
    /// A new empty file called as the last part of `name`. Nothing when it cannot be made.
    std::optional<std::string> CreateHumanTempFileNamed(std::string_view name) { return _folder.CreateFile(name); }

private:
    TemporaryFolder _folder;
};

class ZYRRTHumanGlobal {
public:
    static ZYRRTHumanGlobal& GetHumanGlobal();

    ZYRVivoScheduler& GetScheduler() { return _scheduler; }
    ZYRRTHumanMngVisu* GetVisuManager() { return &_visuManager; }
    /// Its folder is made at the first request.
    ZYRRTHumanMngStorage& GetStorage();

private:
    ZYRVivoScheduler _scheduler;
    ZYRRTHumanMngVisu _visuManager;
    std::optional<ZYRRTHumanMngStorage> _storage;
};

/// Handlers that a developer may replace while the program runs. Call one only when it is set.
struct HotLoadedFunctions {
    /// A skeleton that has no skin has moved. By default it updates the skeleton's display.
    std::function<void(HumanData&)> skeletonMoved;
    /// A constraint was made, changed or removed. By default it updates the skeleton's display.
    std::function<void(HumanData&)> constraintsChanged;
    /// Carries the edit of an attachment: it begins with a command and fills `handle`, and ends with a null command.
    std::function<void(Ref<ZYRBaseUnknown>& handle, HumanData&, ZYRIPLMNavOccurrence*, ZYRCommand*)> editAttachment;
    /// Entry 14 of the table: opens an editor of a mesh's appearance, whose drawing follows each change. By default a
    /// small window of colours and a gloss slider.
    std::function<void(ZYRIRenderingMaterial* appearance)> editAppearance;
    /// Gets a dropped file that nothing else takes; its result is the drop's. None by default.
    std::function<HRESULT(HumanData*, std::string_view path)> dropFile;
    /// The figure's scale or proportions changed, and its constraints hold again. None by default.
    std::function<void(HumanData&)> proportionsChanged;
};

HotLoadedFunctions& hotLoadedFunctions();
