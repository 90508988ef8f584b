// The interfaces of a human in the document, and of its features. Ask for them with Query.
#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Strings.h"
#include "math/Transformation.h"
#include "scene/ZYRColorRGBA.h"

class ZYR3DRep;
class ZYRCmdContainer;
class ZYRCommand;
class ZYRIMovable;
class ZYRIPLMNavOccurrence;
class ZYRISpecObject;
class ZYRPixelImage;
class ZYRRTHuman;
struct HumanData;
struct SkeletonState;
struct ZYRRTHumanAnimationData;

/// A human as the holder of undo steps and of the run-time model.
class ZYRIHumanInstance : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanInstance, ZYRBaseUnknown);

    /// Never null.
    virtual HumanData* GetHumanData() = 0;
    /// Null until the human is built.
    virtual ZYRRTHuman* GetRTHuman() = 0;
    /// Also its ZYRIMovable; null until the human is added to a product.
    virtual ZYRIPLMNavOccurrence* GetErgoHumanOccurrence() = 0;
};

/// Marks a product reference that is a human.
class ZYRIHumanReference : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanReference, ZYRBaseUnknown);
};

/// What a posture feature holds. Neither part is ever changed in place, so copies share them.
struct HumanPostureContent {
    std::shared_ptr<const SkeletonState> state;
    Ref<ZYRPixelImage> thumbnail;
};

class ZYRIHumanPosture : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanPosture, ZYRBaseUnknown);

    virtual HumanPostureContent GetContent() const = 0;
    virtual void SetContent(const HumanPostureContent& content) = 0;
    /// Null when it has none.
    virtual ZYRPixelImage* GetThumbnail() const = 0;
    /// The posture publishes ZYRHumanPostureThumbnailRefreshed.
    virtual void SetThumbnail(ZYRPixelImage* thumbnail) = 0;
};

/// An animation. Its children are its key postures, each reached "blend_time" seconds after the one before.
class ZYRIHumanAnimation : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanAnimation, ZYRBaseUnknown);

    /// Its frames, which the feature keeps and brings up to date in this call; null without a key posture.
    virtual ZYRRTHumanAnimationData* GetAnimationData() = 0;
};

/// A human's postures or animations, as a list in the order of the tree. A creation or a deletion is one undo step,
/// and the set publishes ZYRHumanFeatureCreated or ZYRHumanFeatureDeleted for it, as it does on its undo and redo.
class ZYRIHumanFeatureListManager : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanFeatureListManager, ZYRBaseUnknown);

    virtual int GetItemCount() const = 0;
    /// Empty out of range.
    virtual ZYRUnicodeString GetItemName(int index) const = 0;
    /// Null out of range.
    virtual ZYRISpecObject* GetItem(int index) const = 0;
    /// A new last item: a posture holds the human's pose, an animation starts with it as its first key posture.
    virtual HRESULT CreateItem() = 0;
    /// E_INVALIDARG out of range.
    virtual HRESULT DeleteItem(int index) = 0;
};

class ZYRIHumanPostureManager : public ZYRIHumanFeatureListManager {
    ZYR_INTERFACE(ZYRIHumanPostureManager, ZYRIHumanFeatureListManager);
};

class ZYRIHumanAnimationManager : public ZYRIHumanFeatureListManager {
    ZYR_INTERFACE(ZYRIHumanAnimationManager, ZYRIHumanFeatureListManager);

    virtual bool IsRecording() const = 0;
    /// Switching on makes a new animation, to which each posture edit then adds a key posture.
    virtual void SetRecording(bool on) = 0;
};

/// A human's reference, as the keeper of its postures and animations.
class ZYRIHumanRefMngProvider : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanRefMngProvider, ZYRBaseUnknown);

    /// Neither is ever null.
    virtual ZYRIHumanPostureManager* GetPostureManager() = 0;
    virtual ZYRIHumanAnimationManager* GetAnimationManager() = 0;
};

/// An object in work that brings a page of its own to an editor of the human.
class ZYRIHunEditionPageProvider : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHunEditionPageProvider, ZYRBaseUnknown);

    /// A new command, child of the editor, that ends with it; null when there is no page to show.
    virtual Ref<ZYRCommand> CreateEditionPage(ZYRCommand* editor) = 0;
};

/// How the human perceives colours.
class ZYRIHumanAttachedCamera : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanAttachedCamera, ZYRBaseUnknown);

    virtual void SetColorVisionType(int index) = 0;
    /// At first 0, normal vision.
    virtual int GetColorVisionType() const = 0;
    virtual void SetColorMask(ZYRColorRGBA mask) = 0;
    /// At first opaque white.
    virtual ZYRColorRGBA GetColorMask() const = 0;
};

/// The tie between a bone and a product.
class ZYRIHumanConnection : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanConnection, ZYRBaseUnknown);

    /// Null while the product is not in the document.
    virtual ZYRIPLMNavOccurrence* GetConnectedOccurrence() const = 0;
    virtual ZYRISpecObject* GetBone() const = 0;
    /// Of the product, in the bone's frame.
    virtual ZYRMathTransformation GetPlacement() const = 0;
};

/// Something that a human can touch or grab.
class ZYRIHumanXPlatformObject : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanXPlatformObject, ZYRBaseUnknown);

    virtual ZYRUnicodeString GetDisplayName() const = 0;
    virtual ZYRIMovable* GetMovable() const = 0;
    /// What the occurrence's ZYRI3DGeoVisu gives; may be null.
    virtual ZYR3DRep* GetRep() const = 0;
};

/// Adds a selected feature's own entries to the context bar.
class ZYRIHumanObjectUI : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanObjectUI, ZYRBaseUnknown);

    virtual HRESULT FillRow(ZYRCmdContainer* row) = 0;
    virtual HRESULT FillMenu(ZYRCmdContainer* menu) = 0;
};
