// The notifications that the library's commands send, and those that it offers to other modules.
#pragma once

#include "core/Callbacks.h"
#include "core/Diagnostics.h"

struct HumanData;

/// Traces the construction and the destruction of the notification that holds it.
template <class Notification>
struct HanLifetimeTrace {
    HanLifetimeTrace() { HAN_TRACE("CONSTRUCTOR %s", Notification::ClassName()); }
    ~HanLifetimeTrace() { HAN_TRACE("DESTRUCTOR ~%s", Notification::ClassName()); }
};

/// The creation panel was cancelled.
class ZYRHumanCreationCmdCancelledNotif : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanCreationCmdCancelledNotif, ZYRNotification);

private:
    HanLifetimeTrace<Self> _trace;
};

/// A human was created.
class ZYRHumanCreationCmdCreatedNotif : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanCreationCmdCreatedNotif, ZYRNotification);

    explicit ZYRHumanCreationCmdCreatedNotif(HumanData* human = nullptr) : _human(human) {}
    HumanData* GetHumanData() const { return _human; }

private:
    HanLifetimeTrace<Self> _trace;
    HumanData* _human;
};

/// A client, such as the incarnation command, is about to drive a recording.
class ZYRHumanStartFromClientCmdNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanStartFromClientCmdNotification, ZYRNotification);
};

class ZYRHumanStopFromClientCmdNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanStopFromClientCmdNotification, ZYRNotification);
};

class ZYRVivoCharactersCatalogueCancel : public ZYRNotification {
    ZYR_COMPONENT(ZYRVivoCharactersCatalogueCancel, ZYRNotification);

private:
    HanLifetimeTrace<Self> _trace;
};

class ZYRVivoCharactersCatalogueClose : public ZYRNotification {
    ZYR_COMPONENT(ZYRVivoCharactersCatalogueClose, ZYRNotification);

private:
    HanLifetimeTrace<Self> _trace;
};

class ZYRVivoContextualToolbarClose : public ZYRNotification {
    ZYR_COMPONENT(ZYRVivoContextualToolbarClose, ZYRNotification);
};
