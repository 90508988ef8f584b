// The notifications about a human in the document. Each is published under its class name.
#pragma once

#include <string>

#include "model/ModelObject.h"

class ZYR3DRep;
class ZYRRTHumanSkinnedMesh;
struct HumanData;

/// By the father of a feature, which is the notification's object.
class ZYRHumanFeatureCreated : public ZYRModelEntityNotification {
    ZYR_COMPONENT(ZYRHumanFeatureCreated, ZYRModelEntityNotification);
    using ZYRModelEntityNotification::ZYRModelEntityNotification;
};

/// By the former father of a feature, when its creation is undone. A removal shows as the feature's own DELETED.
class ZYRHumanFeatureDeleted : public ZYRModelEntityNotification {
    ZYR_COMPONENT(ZYRHumanFeatureDeleted, ZYRModelEntityNotification);
    using ZYRModelEntityNotification::ZYRModelEntityNotification;
};

/// By a feature whose children must be shown anew.
class ZYRHumanFeatureVisuModified : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanFeatureVisuModified, ZYRNotification);
};

/// By a posture.
class ZYRHumanPostureThumbnailRefreshed : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanPostureThumbnailRefreshed, ZYRNotification);
};

/// By a human's root feature, as the human leaves its document. Its data is still whole.
class ZYRHumanDataContainerRemoving : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanDataContainerRemoving, ZYRNotification);
};

/// By a human's HumanDataRef, for each mesh whose representation was built; and, before the human is generated anew,
/// for each mesh whose representation is about to go, with the destroyed flag.
class ZYRHumanVisuBuildRepNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanVisuBuildRepNotification, ZYRNotification);

    explicit ZYRHumanVisuBuildRepNotification(ZYRRTHumanSkinnedMesh* mesh, bool destroyed = false);
    ZYRRTHumanSkinnedMesh* GetMesh() const { return _mesh; }
    bool IsDestroyed() const { return _destroyed; }
    const std::string& GetMeshName() const { return _meshName; }
    /// The representation that was built; that which goes, with the destroyed flag.
    ZYR3DRep* GetRep() const { return _rep; }

private:
    ZYRRTHumanSkinnedMesh* _mesh;
    bool _destroyed;
    std::string _meshName;
    ZYR3DRep* _rep;
};

/// By a ZYRHumanMmrListener. Its object is the human's root feature.
class ZYRHumanFeatureDIWOChanged : public ZYRModelEntityNotification {
    ZYR_COMPONENT(ZYRHumanFeatureDIWOChanged, ZYRModelEntityNotification);
    using ZYRModelEntityNotification::ZYRModelEntityNotification;
};

/// Publishes ZYRHumanFeatureDIWOChanged when a human's in-work object changes.
class ZYRHumanMmrListener : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRHumanMmrListener, ZYRBaseUnknown);

    void Init(HumanData* data);

private:
    Subscription _rootModified;
};

/// Both by ZYRVivoExpHumanUndoRedo::GetHumanUndoRedo, whatever the step was.
class ZYRHumanAfterUndoNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanAfterUndoNotification, ZYRNotification);
};

class ZYRHumanAfterRedoNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanAfterRedoNotification, ZYRNotification);
};
