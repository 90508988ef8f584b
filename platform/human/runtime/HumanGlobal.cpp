/*
 * Queues idle tasks, keeps the process-wide objects that are made on first use, and supplies the
 * default table of replaceable handlers.
 */
#include "human/runtime/HumanGlobal.h"

#include "command/Application.h"
#include "human/runtime/HumanData.h"
#include "scene/HanVisuServices.h"

void ZYRVivoScheduler::AddTask(Ref<ZYRVivoSchedulerTask> task) {
    if (!task) return;
    // The list slot exists before the subscription, so the callback can hold its iterator; list
    // iterators stay valid while other tasks come and go.
    const auto entry = _waiting.emplace(_waiting.end());
    *entry = ZYRApplication::OnIdle([this, entry, task] {
        task->Execute();
        _waiting.erase(entry);
    });
}

ZYRRTHumanGlobal& ZYRRTHumanGlobal::GetHumanGlobal() {
    static ZYRRTHumanGlobal global;
    return global;
}

ZYRRTHumanMngStorage& ZYRRTHumanGlobal::GetStorage() {
    return _storage ? *_storage : _storage.emplace();
}

HotLoadedFunctions& hotLoadedFunctions() {
    const auto showSkeleton = [](HumanData& data) {
        data.UpdateSkeletonDisplay();
        HanVisuServices::ViewerDraw();
    };
    static HotLoadedFunctions table{showSkeleton, showSkeleton, nullptr, nullptr, nullptr, nullptr};
    return table;
}
