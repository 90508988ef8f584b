// The record through which commands reach one human. Its reference in the document owns it.
#pragma once

#include "core/Component.h"
#include "human/runtime/HumanEvents.h"

class HumanDataRef;
class ZYRCommand;
class ZYRHumanKalvoEngine;
class ZYRIHumanInstance;
class ZYRRTHuman;
class ZYRRTHumanSkeleton;

/// What draws a human's skeleton.
class ZYRIHumanSkeletonDisplay : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanSkeletonDisplay, ZYRBaseUnknown);

    /// The pose, the joints' marks, the constraints or the root motion may have changed.
    virtual void UpdateFromSkeleton() = 0;
};

struct HumanData {
    /// Has the skeleton command, if there is one, show the skeleton as it is now.
    void UpdateSkeletonDisplay() const {
        if (ZYRIHumanSkeletonDisplay* display = skeletonCommand) display->UpdateFromSkeleton();
    }

    /// `human` and `skeleton` may be used.
    bool valid = false;
    /// Its figure has been generated.
    bool created = false;
    bool is_reference = false;
    bool is_instance = false;
    bool editable = false;
    /// Posing one side poses the other too.
    bool symmetry = false;

    ZYRIHumanInstance* inst_provider = nullptr;
    ZYRRTHuman* human = nullptr;
    ZYRRTHumanSkeleton* skeleton = nullptr;
    HumanDataRef* dataRef = nullptr;
    ZYRHumanKalvoEngine* starter = nullptr;

    /// The one command that edits the human.
    WeakRef<ZYRCommand> editingCommand;
    /// The command that draws its skeleton.
    WeakRef<ZYRIHumanSkeletonDisplay> skeletonCommand;
    /// Never null.
    Ref<ZYRHumanEvtDispatcher> events = MakeRef<ZYRHumanEvtDispatcher>();
};
