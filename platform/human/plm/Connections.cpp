#include "human/plm/Connections.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "core/Scoped.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"

namespace {

/// In the scene; nothing for a bone that the human lacks, or a human that stands nowhere.
std::optional<ZYRMathTransformation> BoneFrame(const HumanData* data, std::string_view boneName) {
    if (!data || !data->valid) return std::nullopt;
    const ZYRIPLMNavOccurrence* occurrence = data->dataRef->GetOccurrence();
    const ZYRRTHumanSkeletonJoint* joint = data->skeleton->GetJoint(boneName);
    if (!occurrence || !joint) return std::nullopt;
    return occurrence->GetAbsPosition() * joint->GetJointWMatrix();
}

std::vector<Ref<HumanAttachmentFeature>> AttachmentsOf(const HumanData& data) {
    return data.dataRef->feat.attached_prd_set->GetChildrenOfClass<HumanAttachmentFeature>();
}

HumanAttachmentFeature* FindAttachment(const HumanData& data, const ZYRIMovable* movable, std::string_view boneName) {
    for (HumanAttachmentFeature* attachment : AttachmentsOf(data)) {
        const ZYRISpecObject* bone = attachment->GetBone();
        if (attachment->GetConnectedOccurrence() == movable && bone && bone->GetName() == boneName) return attachment;
    }
    return nullptr;
}

bool IsInactive(const HumanAttachmentFeature* attachment) {
    return attachment && attachment->GetStatus() == HumanConnectionActiveStatus::Inactive;
}

}  // namespace

void HumanAttachmentFeature::Connect(ZYRISpecObject& bone, ZYRIPLMNavOccurrence& product) {
    _bone = &bone;
    _product = &product;
    const auto frame = BoneFrame(HanPLMServices::GetHumanData(&bone), bone.GetName());
    _placement = frame.value_or(ZYRMathTransformation()).Inverse() * product.GetAbsPosition();
}

ZYRIPLMNavOccurrence* HumanAttachmentFeature::GetConnectedOccurrence() const {
    return _product && _product->GetDocument() ? _product.Get() : nullptr;
}

ZYRString HumanAttachmentFeature::GetIconName() const {
    return IsInactive(this) ? ZYRString("I_HumanAttachmentOff") : ZYRISpecObject::GetIconName();
}

void HumanAttachmentFeature::OnAttributeChanged(const ZYRString& attribute) {
    if (attribute == kPlacementAttribute) {
        ZYRRTHumanConnectionEngine::Get().AddConnection(HanPLMServices::GetHumanData(this), *this);
    }
    ZYRISpecObject::OnAttributeChanged(attribute);
}

ZYRIPLMNavOccurrence* HanPLMServicesConnection::getAttrOccurrenceLinkToProductInstance(ZYRISpecAttrAccess* attachment) {
    const auto connection = Query<ZYRIHumanConnection>(attachment);
    return connection ? connection->GetConnectedOccurrence() : nullptr;
}

ZYRISpecObject* HanPLMServicesConnection::getAttrBone(ZYRISpecAttrAccess* attachment) {
    const auto connection = Query<ZYRIHumanConnection>(attachment);
    return connection ? connection->GetBone() : nullptr;
}

HumanConnectionActiveStatus HanPLMServicesConnection::getAttrAttachStatus(ZYRISpecAttrAccess* attachment) {
    const auto feature = Query<HumanAttachmentFeature>(attachment);
    return feature ? feature->GetStatus() : HumanConnectionActiveStatus::Unknown;
}

HRESULT HanPLMServicesConnection::setAttrAttachStatus(ZYRISpecAttrAccess* attachment,
                                                      HumanConnectionActiveStatus status) {
    const auto feature = Query<HumanAttachmentFeature>(attachment);
    if (!feature) return E_INVALIDARG;
    feature->SetStatus(status);
    if (HumanData* data = HanPLMServices::GetHumanData(feature)) data->events->DispatchConnectionUpdated(feature);

    // Unlike the engine's moves this one is recorded, since no undo of a pose would take it back.
    ZYRIPLMNavOccurrence* product = feature->GetConnectedOccurrence();
    if (IsInactive(feature) || !product || !feature->GetBone()) return S_OK;
    const auto frame = BoneFrame(HanPLMServices::GetHumanData(feature), feature->GetBone()->GetName());
    return frame ? product->SetAbsPosition(*frame * feature->GetPlacement()) : S_OK;
}

Ref<ZYRISpecObject> HanPLMServicesConnection::AttachProduct(ZYRISpecObject* bone, ZYRIPLMNavOccurrence* product) {
    HumanData* data = HanPLMServices::GetHumanData(bone);
    if (!data || !bone->IsSubTypeOf(HumanFeatureType::kBone) || !product) return nullptr;
    if (bone->GetPath()->Contains(product) || HanPLMServices::IsErgoHumanOcc(product)) return nullptr;

    const auto followFeatures = [](ZYRHumanCustomGlobalUndo& undo, EGlobalUndoType) {
        ZYRRTHumanConnectionEngine::Get().RebuildConnections(undo.GetHumanData());
        return S_OK;
    };
    OpenUndoStep("HanAttachProduct", ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "AttachProduct.UndoTitle"),
                 MakeRef<ZYRHumanCustomGlobalUndo>(data, followFeatures));

    ZYRISpecObject& set = *data->dataRef->feat.attached_prd_set;
    for (HumanAttachmentFeature* former : AttachmentsOf(*data)) {
        if (former->GetConnectedOccurrence() == product) set.Remove(former);
    }
    const auto attachment = Query<HumanAttachmentFeature>(MakeHumanFeature(
        HumanFeatureType::kAttachedPrd,
        ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "FeatAttachedPrd", {product->GetAlias(), bone->GetAlias()})));
    attachment->Connect(*bone, *product);
    set.Append(attachment);
    ZYRRTHumanConnectionEngine::Get().RebuildConnections(data);
    data->events->DispatchConnectionCreated(attachment);
    return attachment;
}

ZYRRTHumanConnectionEngine& ZYRRTHumanConnectionEngine::Get() {
    // Never destroyed: humans that static objects hold still leave it while the process exits.
    static auto& engine = *new ZYRRTHumanConnectionEngine;
    return engine;
}

HRESULT ZYRRTHumanConnectionEngine::AddConnection(HumanData* data, ZYRIMovable* movable,
                                                  const ZYRMathTransformation& placement, std::string_view boneName) {
    if (!data || !movable) return E_INVALIDARG;
    std::string bone(boneName);
    RemoveHumanConnections(data, movable, bone);
    Subscription moved = Subscribe(movable, ZYRIMovable::MOVED(), [=, this] { OnObjectMoved(data, movable, bone); });
    _connections.push_back({data, movable, placement, std::move(bone), std::move(moved)});
    return S_OK;
}

HRESULT ZYRRTHumanConnectionEngine::AddConnection(HumanData* data, const ZYRIHumanConnection& connection) {
    if (!connection.GetConnectedOccurrence() || !connection.GetBone()) return E_FAIL;
    return AddConnection(data, connection.GetConnectedOccurrence(), connection.GetPlacement(),
                         connection.GetBone()->GetName());
}

HRESULT ZYRRTHumanConnectionEngine::RemoveHumanConnections(HumanData* data, ZYRIMovable* movable,
                                                           std::string_view boneName) {
    const auto matches = [&](const Connection& connection) {
        return connection.human == data && connection.movable == movable && connection.boneName == boneName;
    };
    return std::erase_if(_connections, matches) > 0 ? S_OK : S_FALSE;
}

void ZYRRTHumanConnectionEngine::RemoveHuman(HumanData* data) {
    std::erase_if(_connections, [data](const Connection& connection) { return connection.human == data; });
}

std::size_t ZYRRTHumanConnectionEngine::GetConnectionCount(const HumanData* data) const {
    return std::ranges::count(_connections, data, &Connection::human);
}

void ZYRRTHumanConnectionEngine::RebuildConnections(HumanData* data) {
    if (!data) return;
    RemoveHuman(data);
    for (const HumanAttachmentFeature* attachment : AttachmentsOf(*data)) AddConnection(data, *attachment);
}

void ZYRRTHumanConnectionEngine::Update(HumanData* data) {
    if (_updating) return;
    const ScopedFlag updating(_updating);
    const UndoStack::Pause pause;
    // By index: whoever follows a moved object may add or remove connections.
    for (std::size_t i = 0; i < _connections.size(); ++i) {
        const Connection& connection = _connections[i];
        if (connection.human != data || !connection.movable) continue;
        if (IsInactive(FindAttachment(*data, connection.movable, connection.boneName))) continue;
        if (const auto frame = BoneFrame(data, connection.boneName)) {
            connection.movable->SetAbsPosition(*frame * connection.placement);
        }
    }
}

void ZYRRTHumanConnectionEngine::OnObjectMoved(HumanData* data, ZYRIMovable* movable,
                                               const std::string& boneName) const {
    constexpr double kRounding = 1e-6;
    if (_updating || UndoStack::Current().IsPlaying()) return;
    HumanAttachmentFeature* attachment = FindAttachment(*data, movable, boneName);
    const auto frame = BoneFrame(data, boneName);
    if (!attachment || IsInactive(attachment) || !frame) return;
    const ZYRMathTransformation placement = frame->Inverse() * movable->GetAbsPosition();
    if (!IsNear(placement, attachment->GetPlacement(), kRounding)) attachment->SetPlacement(placement);
}
