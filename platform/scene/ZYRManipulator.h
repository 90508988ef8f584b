// Manipulators: commands that make a representation, with all below it, answer to the pointer.
#pragma once

#include "command/Command.h"
#include "scene/ZYRViewer.h"

/// A left click on the representation. The viewer then sends no click of its own.
class ZYRActivate : public ZYRPickNotification {
    ZYR_COMPONENT(ZYRActivate, ZYRPickNotification);
    using ZYRPickNotification::ZYRPickNotification;
};

/// The pointer has come over it.
class ZYRPreactivate : public ZYRPickNotification {
    ZYR_COMPONENT(ZYRPreactivate, ZYRPickNotification);
    using ZYRPickNotification::ZYRPickNotification;
};

/// The pointer has moved on over it.
class ZYRMove : public ZYRPickNotification {
    ZYR_COMPONENT(ZYRMove, ZYRPickNotification);
    using ZYRPickNotification::ZYRPickNotification;
};

/// The pointer has left it; sent before the next manipulator's ZYRPreactivate.
class ZYREndPreactivate : public ZYRPickNotification {
    ZYR_COMPONENT(ZYREndPreactivate, ZYRPickNotification);
    using ZYRPickNotification::ZYRPickNotification;
};

/// Publishes the four notifications above: `Subscribe(manipulator, ZYRManipulator::GetZYRActivate(), ...)`, then
/// `Cast<ZYRPickNotification>(event.notification)`. Like any command it is made with `new` and ends with its father.
class ZYRManipulator : public ZYRCommand {
    ZYR_COMPONENT(ZYRManipulator, ZYRCommand);

    static constexpr ZYREventName GetZYRActivate() { return ZYRActivate::ClassName(); }
    static constexpr ZYREventName GetZYRPreactivate() { return ZYRPreactivate::ClassName(); }
    static constexpr ZYREventName GetZYRMove() { return ZYRMove::ClassName(); }
    static constexpr ZYREventName GetZYREndPreactivate() { return ZYREndPreactivate::ClassName(); }

    ~ZYRManipulator() override;

    /// Null while it is dissociated, and once the representation is gone.
    ZYR3DRep* GetAssociatedRep() const { return _rep; }
    /// Null dissociates it: it then sends nothing, and the representation is picked like any other.
    void AssociateRep(ZYR3DRep* rep);

    void RequestDelayedDestruction() override;

protected:
    ZYRManipulator(ZYRCommand* father, const ZYRString& name, ZYR3DRep* rep);

private:
    WeakRef<ZYR3DRep> _rep;
};

class ZYR3DManipulator : public ZYRManipulator {
    ZYR_COMPONENT(ZYR3DManipulator, ZYRManipulator);

    ZYR3DManipulator(ZYRCommand* father, const ZYRString& name, ZYR3DRep* rep = nullptr)
        : ZYRManipulator(father, name, rep) {}

    ZYR3DViewpoint* Get3DViewpoint() const { return _viewpoint; }
    /// With one, it answers in that viewpoint only, and not in the others that share the scene.
    void Set3DViewpoint(ZYR3DViewpoint* viewpoint) { _viewpoint = viewpoint; }

private:
    WeakRef<ZYR3DViewpoint> _viewpoint;
};
