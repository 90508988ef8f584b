// The classes behind those of a human's feature types that hold more than a name and children.
#pragma once

#include "human/plm/Connections.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanFeatures.h"
#include "human/skeleton/Posture.h"
#include "model/Navigation.h"
#include "scene/RenderingMaterial.h"
#include "scene/ZYRI3DGeoVisu.h"

inline constexpr const char* kPLMCatalogue = "ZYRHumanPLM";
inline constexpr const char* kBlendTimeAttribute = "blend_time";

/// A feature without a father; null for a type that is not a human's.
Ref<ZYRISpecObject> MakeHumanFeature(std::string_view type, const ZYRUnicodeString& name);

/// One undo step each. A new item holds the human's pose: a posture, or an animation whose first key posture it is.
/// `titles` is the stem of the step titles' keys.
HRESULT CreateListItem(ZYRISpecObject& set, const char* itemType, const char* itemName, const char* titles);
/// E_INVALIDARG for an item that is not the set's.
HRESULT DeleteListItem(ZYRISpecObject& set, ZYRISpecObject* item, const char* titles);

/// `stem`, a dot and a number higher than that of any alias of this form among `siblings`.
ZYRUnicodeString NumberedAlias(const std::string& stem, const ModelObject::List& siblings);

class HumanRootFeature final : public ZYRISpecObject,
                               public ZYRIPLMNavRepOccurrence,
                               public ZYRIContainer,
                               public ZYRI3DGeoVisu {
    ZYR_INTERFACE(HumanRootFeature, ZYRISpecObject);

    static constexpr const char* kInWorkAttribute = "InWorkObject";

    using ZYRISpecObject::ZYRISpecObject;

    ZYRISpecObject* GetInWorkObject() const override;
    void SetInWorkObject(ZYRISpecObject* feature) override;
    ZYR3DRep* GetRep() override;

    WeakRef<HumanDataRef> human;

private:
    void OnEnteredDocument() override;
    void OnLeftDocument() override;

    WeakRef<ZYRISpecObject> _inWork;
};

/// The appearance of one of the human's meshes, under the mesh's feature. The mesh is drawn in it while it lives.
class HumanAppearanceFeature final : public ZYRISpecObject, public ZYRIRenderingMaterial {
    ZYR_INTERFACE(HumanAppearanceFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    /// Draws the mesh of the father feature in the appearance, or the mesh last drawn in it as it is without.
    void ShowOnMesh(bool shown);

private:
    void OnMaterialChanged() override { ShowOnMesh(true); }
    void OnEnteredDocument() override { ShowOnMesh(true); }
    void OnLeftDocument() override { ShowOnMesh(false); }

    WeakRef<HumanDataRef> _human;
    std::string _meshName;
};

class HumanShapeFeature final : public ZYRISpecObject, public ZYRIHumanAttachedCamera {
    ZYR_INTERFACE(HumanShapeFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    void SetColorVisionType(int index) override { Assign(_colorVisionType, index, "ColorVisionType"); }
    int GetColorVisionType() const override { return _colorVisionType; }
    void SetColorMask(ZYRColorRGBA mask) override { Assign(_colorMask, mask, "ColorMask"); }
    ZYRColorRGBA GetColorMask() const override { return _colorMask; }

private:
    int _colorVisionType = 0;
    ZYRColorRGBA _colorMask{255, 255, 255};
};

class HumanPostureFeature final : public ZYRISpecObject, public ZYRIHumanPosture {
    ZYR_INTERFACE(HumanPostureFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    HumanPostureContent GetContent() const override { return {_state, _thumbnail}; }
    void SetContent(const HumanPostureContent& content) override;
    ZYRPixelImage* GetThumbnail() const override { return _thumbnail; }
    void SetThumbnail(ZYRPixelImage* thumbnail) override;

private:
    void OnAttributeChanged(const ZYRString& attribute) override;

    std::shared_ptr<const SkeletonState> _state;
    Ref<ZYRPixelImage> _thumbnail;
};

class HumanAnimationFeature final : public ZYRISpecObject,
                                    public ZYRIHumanAnimation,
                                    public ZYRIHunEditionPageProvider {
    ZYR_INTERFACE(HumanAnimationFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    ZYRRTHumanAnimationData* GetAnimationData() override;
    /// Its player page: while the page lives, the frame's player is open on this animation.
    Ref<ZYRCommand> CreateEditionPage(ZYRCommand* editor) override;

private:
    ZYRRTHumanAnimationData _frames;
};

/// A posture set or an animation set, as the list that its manager interface shows. The undo step titles are keys of
/// the platform's catalogue.
template <class Manager>
class HumanFeatureListSet : public ZYRISpecObject, public Manager {
public:
    HumanFeatureListSet(const ZYRMetaClass& type, const ZYRUnicodeString& name, ZYRString iconName,
                        const char* itemType, const char* itemName, const char* titles)
        : ZYRISpecObject(type, name, std::move(iconName)), _itemType(itemType), _itemName(itemName), _titles(titles) {}

    int GetItemCount() const override { return static_cast<int>(Items().size()); }
    ZYRUnicodeString GetItemName(int index) const override {
        const ZYRISpecObject* item = GetItem(index);
        return item ? item->GetAlias() : ZYRUnicodeString();
    }
    ZYRISpecObject* GetItem(int index) const override {
        const SpecObjectArray items = Items();
        return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)].Get()
                                                                    : nullptr;
    }
    HRESULT CreateItem() override { return CreateListItem(*this, _itemType, _itemName, _titles); }
    HRESULT DeleteItem(int index) override { return DeleteListItem(*this, GetItem(index), _titles); }

private:
    SpecObjectArray Items() const {
        SpecObjectArray items = GetChildren();
        std::erase_if(items, [this](const ZYRISpecObject* item) { return !item->IsSubTypeOf(_itemType); });
        return items;
    }

    const char* _itemType;
    const char* _itemName;
    const char* _titles;
};

class HumanPostureSetFeature final : public HumanFeatureListSet<ZYRIHumanPostureManager> {
    ZYR_INTERFACE(HumanPostureSetFeature, ZYRISpecObject);

    HumanPostureSetFeature(const ZYRMetaClass& type, const ZYRUnicodeString& name, const char* icon)
        : HumanFeatureListSet(type, name, icon, HumanFeatureType::kPosture, "FeatPosture", "PostureList") {}
};

class HumanAnimationSetFeature final : public HumanFeatureListSet<ZYRIHumanAnimationManager> {
    ZYR_INTERFACE(HumanAnimationSetFeature, ZYRISpecObject);

    HumanAnimationSetFeature(const ZYRMetaClass& type, const ZYRUnicodeString& name, const char* icon)
        : HumanFeatureListSet(type, name, icon, HumanFeatureType::kAnimation, "FeatAnimation", "AnimationList") {}

    bool IsRecording() const override { return _recorded && _recorded->GetFather() == this; }
    void SetRecording(bool on) override;
    /// Adds the human's pose to the animation that is being recorded, if there is one.
    void RecordKeyPosture();

private:
    WeakRef<ZYRISpecObject> _recorded;
};

class HumanAttachmentFeature final : public ZYRISpecObject, public ZYRIHumanConnection {
    ZYR_INTERFACE(HumanAttachmentFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    /// Before it is added to its set.
    void Connect(ZYRISpecObject& bone, ZYRIPLMNavOccurrence& product);

    ZYRIPLMNavOccurrence* GetConnectedOccurrence() const override;
    ZYRISpecObject* GetBone() const override { return _bone; }
    ZYRMathTransformation GetPlacement() const override { return _placement; }
    void SetPlacement(const ZYRMathTransformation& placement) { Assign(_placement, placement, kPlacementAttribute); }
    HumanConnectionActiveStatus GetStatus() const { return _status; }
    void SetStatus(HumanConnectionActiveStatus status) { Assign(_status, status, "AttachStatus"); }

    ZYRString GetIconName() const override;

private:
    static constexpr const char* kPlacementAttribute = "Placement";

    void OnAttributeChanged(const ZYRString& attribute) override;

    WeakRef<ZYRISpecObject> _bone;
    WeakRef<ZYRIPLMNavOccurrence> _product;
    ZYRMathTransformation _placement;
    HumanConnectionActiveStatus _status = HumanConnectionActiveStatus::Active;
};

class ZYRMechanismRepOccurrence;

/// A human's link to a mechanism: the mechanism it follows, and one link-to-part child per joint that it holds.
class MechanismConnectionFeature final : public ZYRISpecObject {
    ZYR_INTERFACE(MechanismConnectionFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    /// Null when none is named, or when it has left the document.
    ZYRMechanismRepOccurrence* GetMechanism() const;
    void SetMechanism(ZYRMechanismRepOccurrence* mechanism);

private:
    WeakRef<ZYRMechanismRepOccurrence> _mechanism;
};

/// One joint's hold on a part of the mechanism. Its name is the joint's.
class MechanismLinkFeature final : public ZYRISpecObject {
    ZYR_INTERFACE(MechanismLinkFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    ZYRISpecObject* GetBone() const { return _bone.Get(); }
    void SetBone(ZYRISpecObject* bone) { Assign(_bone, WeakRef<ZYRISpecObject>(bone), "Bone"); }
    /// Null while the part is not in the document.
    ZYRIPLMNavOccurrence* GetPart() const { return _part && _part->GetDocument() ? _part.Get() : nullptr; }
    void SetPart(ZYRIPLMNavOccurrence* part) { Assign(_part, WeakRef<ZYRIPLMNavOccurrence>(part), "Part"); }
    ZYRIPLMNavOccurrence* GetHuman() const { return _human.Get(); }
    void SetHuman(ZYRIPLMNavOccurrence* human) { Assign(_human, WeakRef<ZYRIPLMNavOccurrence>(human), "Human"); }
    /// The part in the joint's frame, its translation divided by the human's scale.
    const ZYRMathTransformation& GetStoredOffset() const { return _offset; }
    void SetStoredOffset(const ZYRMathTransformation& offset) { Assign(_offset, offset, "Offset"); }

private:
    WeakRef<ZYRISpecObject> _bone;
    WeakRef<ZYRIPLMNavOccurrence> _part;
    WeakRef<ZYRIPLMNavOccurrence> _human;
    ZYRMathTransformation _offset;
};

/// The human-scene container beside a human: in the tree it holds the human's kinematic connection set, which the
/// human's own root does not show.
class HumanSceneFeature final : public ZYRISpecObject, public ZYRINavigateObject {
    ZYR_INTERFACE(HumanSceneFeature, ZYRISpecObject);

    using ZYRISpecObject::ZYRISpecObject;

    HumanDataRef* GetHuman() const { return _human; }
    void SetHuman(HumanDataRef& human) { _human = &human; }

    std::vector<ZYRUnicodeString> GetIdentificators() override { return {GetAlias()}; }
    /// What the navigation tree shows under the human; the const overload still gives the features below it.
    std::vector<Ref<ZYRBaseUnknown>> GetChildren() override;
    using ZYRISpecObject::GetChildren;

private:
    WeakRef<HumanDataRef> _human;
};
