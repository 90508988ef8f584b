// What a human tells of its changes: `Subscribe(data.events, ZYRHumanSkinningUpdated::ClassName(), ...)`.
#pragma once

#include <optional>
#include <string>

#include "core/Callbacks.h"
#include "scene/ZYRColorRGBA.h"

/// The skin has caught up with the skeleton.
class ZYRHumanSkinningUpdated : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanSkinningUpdated, ZYRNotification);
};

/// The human's dynamic meshes were switched on or off.
class ZYRHumanDynamicMeshUpdated : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanDynamicMeshUpdated, ZYRNotification);
};

/// The human's meshes were made again from its recipe.
class ZYRHumanMeshesUpdateNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanMeshesUpdateNotification, ZYRNotification);
};

/// The human's scale has changed.
class ZYRHumanScaleUpdateNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanScaleUpdateNotification, ZYRNotification);
};

class ZYRHumanTextureUpdateNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanTextureUpdateNotification, ZYRNotification);

    explicit ZYRHumanTextureUpdateNotification(std::string mesh) : meshName(std::move(mesh)) {}
    const std::string meshName;
};

class ZYRHumanConnectionNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanConnectionNotification, ZYRNotification);

    explicit ZYRHumanConnectionNotification(ZYRBaseUnknown* feature) : connection(feature) {}
    const Ref<ZYRBaseUnknown> connection;
};

class ZYRHumanConnectionCreateNotification : public ZYRHumanConnectionNotification {
    ZYR_COMPONENT(ZYRHumanConnectionCreateNotification, ZYRHumanConnectionNotification);

    using ZYRHumanConnectionNotification::ZYRHumanConnectionNotification;
};

class ZYRHumanConnectionDeleteNotification : public ZYRHumanConnectionNotification {
    ZYR_COMPONENT(ZYRHumanConnectionDeleteNotification, ZYRHumanConnectionNotification);

    using ZYRHumanConnectionNotification::ZYRHumanConnectionNotification;
};

/// An attachment of the human was switched on or off.
class ZYRHumanConnectionUpdateNotification : public ZYRHumanConnectionNotification {
    ZYR_COMPONENT(ZYRHumanConnectionUpdateNotification, ZYRHumanConnectionNotification);

    using ZYRHumanConnectionNotification::ZYRHumanConnectionNotification;
};

/// The human's colour vision is to change. A negative index, or no mask, leaves that part as it is.
class ZYRHumanColorTypeChg : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanColorTypeChg, ZYRNotification);

    ZYRHumanColorTypeChg(int index, std::optional<ZYRColorRGBA> mask) : typeIndex(index), colorMask(mask) {}
    const int typeIndex;
    const std::optional<ZYRColorRGBA> colorMask;
};

/// The human is drawn with another effect.
class ZYRHumanEffectUpdated : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanEffectUpdated, ZYRNotification);
};

/// The figure's original textures have been taken away or given back.
class ZYRHumanTexturesDeleted : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanTexturesDeleted, ZYRNotification);
};

/// The figure's proportions, and with them its height and weight, have changed.
/// The parameters of a parametric body have changed, and the body with them.
class ZYRHumanIsoMorphUpdated : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanIsoMorphUpdated, ZYRNotification);
};

class ZYRHumanProportionUpdated : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanProportionUpdated, ZYRNotification);
};

class ZYRHumanEvtDispatcher : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRHumanEvtDispatcher, ZYRBaseUnknown);

    void DispatchSkinningUpdated() { DispatchCallbacks(this, ZYRHumanSkinningUpdated()); }
    void DispatchEffectUpdated() { DispatchCallbacks(this, ZYRHumanEffectUpdated()); }
    void DispatchTexturesDeleted() { DispatchCallbacks(this, ZYRHumanTexturesDeleted()); }
    void DispatchProportionUpdated() { DispatchCallbacks(this, ZYRHumanProportionUpdated()); }
    void DispatchIsoMorphUpdated() { DispatchCallbacks(this, ZYRHumanIsoMorphUpdated()); }
    void DispatchDynamicMeshUpdated() { DispatchCallbacks(this, ZYRHumanDynamicMeshUpdated()); }
    void DispatchMeshesUpdated() { DispatchCallbacks(this, ZYRHumanMeshesUpdateNotification()); }
    void DispatchScaleUpdated() { DispatchCallbacks(this, ZYRHumanScaleUpdateNotification()); }
    void DispatchConnectionUpdated(ZYRBaseUnknown* connection) {
        DispatchCallbacks(this, ZYRHumanConnectionUpdateNotification(connection));
    }
    void DispatchTextureUpdated(std::string meshName) {
        DispatchCallbacks(this, ZYRHumanTextureUpdateNotification(std::move(meshName)));
    }
    void DispatchConnectionCreated(ZYRBaseUnknown* connection) {
        DispatchCallbacks(this, ZYRHumanConnectionCreateNotification(connection));
    }
    void DispatchConnectionDeleted(ZYRBaseUnknown* connection) {
        DispatchCallbacks(this, ZYRHumanConnectionDeleteNotification(connection));
    }
    void DispatchColorTypeChanged(int typeIndex, std::optional<ZYRColorRGBA> colorMask) {
        DispatchCallbacks(this, ZYRHumanColorTypeChg(typeIndex, colorMask));
    }
};
