// What the events of the posture library carry.
#pragma once

#include "widgets/ListView.h"

/// The items that an action is asked on.
struct PostureActionTarget {
    /// The one under the pointer.
    ZYRVidMdlIndex item;
    ZYRVidMdlIndexes selection;
    /// The widget of `item`; may be null.
    WeakRef<ZYRVidCtlBaseViewItem> viewItem;
};

// Inherits the target, so that a handler reads the item and the selection directly from the event.
class ZYRSYPHumanActionEventArgs : public ZYRSYPEventArgs, public PostureActionTarget {
    ZYR_COMPONENT(ZYRSYPHumanActionEventArgs, ZYRSYPEventArgs);

    explicit ZYRSYPHumanActionEventArgs(PostureActionTarget target) : PostureActionTarget(std::move(target)) {}
};

// Defines an event that adds no data to its base: its class alone tells which action is asked. The
// constructor is inherited, so each is made from a PostureActionTarget. The semicolon is left to
// the place of use.
#define POSTURE_ACTION_EVENT_ARGS(Class)                              \
    class Class : public ZYRSYPHumanActionEventArgs {                 \
        ZYR_COMPONENT(Class, ZYRSYPHumanActionEventArgs);             \
        using ZYRSYPHumanActionEventArgs::ZYRSYPHumanActionEventArgs; \
    }

POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanApplyActionEventArgs);
POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanApplySelectedActionEventArgs);
POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanCompileToAnimActionEventArgs);
POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanDeleteActionEventArgs);
POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanDuplicateActionEventArgs);
POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanRenameActionEventArgs);
POSTURE_ACTION_EVENT_ARGS(ZYRSYPHumanUpdateActionEventArgs);

#undef POSTURE_ACTION_EVENT_ARGS

// Written out rather than made with the macro, because it also carries a direction.
class ZYRSYPHumanMoveActionEventArgs : public ZYRSYPHumanActionEventArgs {
    ZYR_COMPONENT(ZYRSYPHumanMoveActionEventArgs, ZYRSYPHumanActionEventArgs);

    ZYRSYPHumanMoveActionEventArgs(PostureActionTarget target, bool up)
        : ZYRSYPHumanActionEventArgs(std::move(target)), moveUp(up) {}

    // Fixed at construction, so no handler can change it for the next one.
    const bool moveUp;
};

// Derives from the plain event arguments, not from the action ones: it names a pose by its label
// and has no item or selection.
class ZYRSYPHumanPoseEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRSYPHumanPoseEventArgs, ZYRSYPEventArgs);

    explicit ZYRSYPHumanPoseEventArgs(ZYRUnicodeString poseLabel) : label(std::move(poseLabel)) {}

    const ZYRUnicodeString label;
};
