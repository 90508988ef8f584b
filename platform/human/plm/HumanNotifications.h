// The notifications about a human in the document. Each is published under its class name.
#pragma once

#include "model/ModelObject.h"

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

/// By a human's HumanDataRef, for each mesh that got a new representation.
class ZYRHumanVisuBuildRepNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanVisuBuildRepNotification, ZYRNotification);

    explicit ZYRHumanVisuBuildRepNotification(ZYRRTHumanSkinnedMesh* mesh) : _mesh(mesh) {}
    ZYRRTHumanSkinnedMesh* GetMesh() const { return _mesh; }

private:
    ZYRRTHumanSkinnedMesh* _mesh;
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
