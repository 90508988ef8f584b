/*
 * Keeps products on a human's bones and stores the links between a human and a mechanism. An
 * attachment exists twice: as a feature under attached_prd_set, and as an engine entry that copies
 * the placement and listens for moves of the object. Update carries bone poses out to the objects,
 * OnObjectMoved takes a user's move back into the feature, and a changed placement attribute
 * refreshes the entry. _updating keeps the two directions apart. The mechanism functions work on
 * features alone and store offsets at scale 1.
 */
#include "human/plm/Connections.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "core/Scoped.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"
#include "model/Mechanism.h"

namespace {

/// In the scene; nothing for a bone that the human lacks, or a human that stands nowhere.
std::optional<ZYRMathTransformation> BoneFrame(const HumanData* data, std::string_view boneName) {
    if (!data || !data->valid) return std::nullopt;
    const ZYRIPLMNavOccurrence* occurrence = data->dataRef->GetOccurrence();
    const ZYRRTHumanSkeletonJoint* joint = data->skeleton->GetJoint(boneName);
    if (!occurrence || !joint) return std::nullopt;
    // The joint's matrix is in the human's own frame, and the occurrence's position on the left
    // carries it into the scene. Without rotations, a human at x = 100 with a joint at x = 20
    // gives a bone at x = 120.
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

// Null counts as not inactive, so an engine entry that no feature describes is still moved by
// Update. Unknown does not stop it either.
bool IsInactive(const HumanAttachmentFeature* attachment) {
    return attachment && attachment->GetStatus() == HumanConnectionActiveStatus::Inactive;
}

}  // namespace

// The placement is the product seen from the bone, so bone * placement gives back the present
// position and attaching moves nothing. Without rotations, a bone at x = 120 and a product at x =
// 150 give 30; when the bone goes to 200, Update puts the product at 230.
void HumanAttachmentFeature::Connect(ZYRISpecObject& bone, ZYRIPLMNavOccurrence& product) {
    _bone = &bone;
    _product = &product;
    const auto frame = BoneFrame(HanPLMServices::GetHumanData(&bone), bone.GetName());
    _placement = frame.value_or(ZYRMathTransformation()).Inverse() * product.GetAbsPosition();
}

ZYRIPLMNavOccurrence* HumanAttachmentFeature::GetConnectedOccurrence() const {
    // The reference is kept while the product is out of the document, so a product that comes back
    // is connected again without a new call to Connect.
    return _product && _product->GetDocument() ? _product.Get() : nullptr;
}

ZYRString HumanAttachmentFeature::GetIconName() const {
    return IsInactive(this) ? ZYRString("I_HumanAttachmentOff") : ZYRISpecObject::GetIconName();
}

void HumanAttachmentFeature::OnAttributeChanged(const ZYRString& attribute) {
    // The engine holds its own copy of the placement. Adding the connection again replaces that
    // entry, so the next Update does not pull the object back to the old place.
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
    // The status is stored by now, so a missing product or bone costs just the move and still
    // gives S_OK.
    if (IsInactive(feature) || !product || !feature->GetBone()) return S_OK;
    const auto frame = BoneFrame(HanPLMServices::GetHumanData(feature), feature->GetBone()->GetName());
    return frame ? product->SetAbsPosition(*frame * feature->GetPlacement()) : S_OK;
}

Ref<ZYRISpecObject> HanPLMServicesConnection::AttachProduct(ZYRISpecObject* bone, ZYRIPLMNavOccurrence* product) {
    HumanData* data = HanPLMServices::GetHumanData(bone);
    // The refusals come before OpenUndoStep, so a refused call leaves no step behind.
    if (!data || !bone->IsSubTypeOf(HumanFeatureType::kBone) || !product) return nullptr;
    // A product on the bone's path holds the human. Following the bone, it would carry the human
    // and the bone along, and the next update would move it again.
    if (bone->GetPath()->Contains(product) || HanPLMServices::IsErgoHumanOcc(product)) return nullptr;
    if (data->dataRef->feat.attached_prd_set->RefusesChange()) return nullptr;

    // The engine's entries are not features, so undoing the features does not restore them.
    // Rebuilding from what the features now say serves undo and redo alike, so the type is
    // ignored.
    const auto followFeatures = [](ZYRHumanCustomGlobalUndo& undo, EGlobalUndoType) {
        ZYRRTHumanConnectionEngine::Get().RebuildConnections(undo.GetHumanData());
        return S_OK;
    };
    OpenUndoStep("HanAttachProduct", ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "AttachProduct.UndoTitle"),
                 MakeRef<ZYRHumanCustomGlobalUndo>(data, followFeatures));

    ZYRISpecObject& set = *data->dataRef->feat.attached_prd_set;
    // The loop runs over a vector of its own, so Remove can change the set meanwhile. Attachments
    // to other bones go too: a tool that moves from the left hand to the right ends with one
    // attachment, not two that pull it both ways.
    for (HumanAttachmentFeature* former : AttachmentsOf(*data)) {
        if (former->GetConnectedOccurrence() == product) set.Remove(former);
    }
    const auto attachment = Query<HumanAttachmentFeature>(MakeHumanFeature(
        HumanFeatureType::kAttachedPrd,
        ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "FeatAttachedPrd", {product->GetAlias(), bone->GetAlias()})));
    // Connect finds the human through the bone, since the new feature stands under no human root
    // before Append.
    attachment->Connect(*bone, *product);
    set.Append(attachment);
    // A full rebuild also drops the entries of the attachments removed above. It precedes the
    // event so that listeners find the engine in step with the features.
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
    // Copied before the removal, because the view may point into the very entry that is erased.
    std::string bone(boneName);
    // Keeps one entry at most per human, object and bone. The former subscription goes with its
    // entry, so one move is not reported twice.
    RemoveHumanConnections(data, movable, bone);
    // The lambda copies `bone` before the next line moves the string into the entry. It holds
    // `data` as a plain pointer, so RemoveHuman must run before the human's data is destroyed.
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

// Entries added without a feature are dropped here. Inactive attachments get an entry as well,
// which Update passes over, so switching one on needs no rebuild. A feature without its product or
// bone is left out by AddConnection's E_FAIL.
void ZYRRTHumanConnectionEngine::RebuildConnections(HumanData* data) {
    if (!data) return;
    RemoveHuman(data);
    for (const HumanAttachmentFeature* attachment : AttachmentsOf(*data)) AddConnection(data, *attachment);
}

void ZYRRTHumanConnectionEngine::Update(HumanData* data) {
    // Moving an object may lead back here through its listeners. The flag ends that recursion, and
    // it also makes OnObjectMoved ignore the engine's own moves.
    if (_updating) return;
    const ScopedFlag updating(_updating);
    // The positions follow from the pose and are worked out anew with it, so they stay out of the
    // undo stack.
    const UndoStack::Pause pause;
    // By index: whoever follows a moved object may add or remove connections.
    for (std::size_t i = 0; i < _connections.size(); ++i) {
        const Connection& connection = _connections[i];
        if (connection.human != data || !connection.movable) continue;
        if (IsInactive(FindAttachment(*data, connection.movable, connection.boneName))) continue;
        if (const auto frame = BoneFrame(data, connection.boneName)) {
            // The last use of `connection` in the pass: listeners of the move can change
            // _connections, and a reallocation would leave the reference dangling.
            connection.movable->SetAbsPosition(*frame * connection.placement);
        }
    }
}

void ZYRRTHumanConnectionEngine::OnObjectMoved(HumanData* data, ZYRIMovable* movable,
                                               const std::string& boneName) const {
    constexpr double kRounding = 1e-6;
    // During an Update the object goes where the placement says, so there is nothing to learn from
    // it. During undo or redo the recorded values come back, and a write here would add a change
    // of its own.
    if (_updating || UndoStack::Current().IsPlaying()) return;
    HumanAttachmentFeature* attachment = FindAttachment(*data, movable, boneName);
    const auto frame = BoneFrame(data, boneName);
    if (!attachment || IsInactive(attachment) || !frame) return;
    // The reverse of Update's formula. Without rotations, a product dragged from x = 150 to x =
    // 170 while its bone stays at x = 120 changes its placement from 30 to 50.
    const ZYRMathTransformation placement = frame->Inverse() * movable->GetAbsPosition();
    // Inverting and multiplying leaves rounding errors, so an exact comparison would write the
    // feature for moves that changed nothing. SetPlacement stands last because the change can
    // reach AddConnection, which erases the entry whose listener is running, and `boneName` may go
    // with it.
    if (!IsNear(placement, attachment->GetPlacement(), kRounding)) attachment->SetPlacement(placement);
}

ZYRMechanismRepOccurrence* MechanismConnectionFeature::GetMechanism() const {
    return _mechanism && _mechanism->GetDocument() ? _mechanism.Get() : nullptr;
}

void MechanismConnectionFeature::SetMechanism(ZYRMechanismRepOccurrence* mechanism) {
    Assign(_mechanism, WeakRef<ZYRMechanismRepOccurrence>(mechanism), "Mechanism");
    SetAlias(mechanism ? mechanism->GetAlias() : GetName());
}

namespace {

MechanismConnectionFeature* ConnectionOf(ZYRBaseUnknown* object) {
    return Query<MechanismConnectionFeature>(object).Get();
}

MechanismLinkFeature* LinkOf(ZYRBaseUnknown* object) {
    return Query<MechanismLinkFeature>(object).Get();
}

// A link is found by its feature name, which is the joint's name. The first child of that name
// decides, even if it is no link and gives null.
MechanismLinkFeature* FindLink(const ZYRISpecObject& connection, std::string_view jointName) {
    for (ZYRISpecObject* child : connection.GetChildren()) {
        if (child->GetName() == jointName) return LinkOf(child);
    }
    return nullptr;
}

bool IsConnectionOf(const HumanData* data, ZYRISpecObject* connection) {
    return data && data->valid && ConnectionOf(connection) &&
           connection->GetFather() == data->dataRef->feat.kin_connection_set;
}

}  // namespace

std::unique_ptr<SpecObjectArray> HanPLMServicesConnection::getAllMechanismConnection(HumanData* data) {
    if (!data || !data->valid) return nullptr;
    SpecObjectArray connections;
    for (const Ref<ZYRISpecObject>& child : data->dataRef->feat.kin_connection_set->GetChildren()) {
        if (child->IsSubTypeOf(HumanFeatureType::kLinkToMechanism)) connections.push_back(child);
    }
    return connections.empty() ? nullptr : std::make_unique<SpecObjectArray>(std::move(connections));
}

Ref<ZYRISpecObject> HanPLMServicesConnection::createMechanismConnection(HumanData* data) {
    if (!data || !data->valid) return nullptr;
    const Ref<ZYRISpecObject> connection = CreateHumanFeature(
        HumanFeatureType::kLinkToMechanism, data->dataRef->feat.kin_connection_set, "FeatLinkToMechanism");
    if (connection) data->events->DispatchConnectionCreated(connection);
    return connection;
}

HRESULT HanPLMServicesConnection::setAttrLinkFromMechanismRepOccurrence(ZYRISpecAttrAccess* connection,
                                                                        ZYRIPLMNavRepOccurrence* mechanism,
                                                                        ZYRIPLMNavOccurrence*) {
    MechanismConnectionFeature* feature = ConnectionOf(connection);
    if (!feature) return E_INVALIDARG;
    auto* named = Cast<ZYRMechanismRepOccurrence>(mechanism);
    if (mechanism && !named) return E_INVALIDARG;
    feature->SetMechanism(named);
    if (HumanData* data = HanPLMServices::GetHumanData(feature)) data->events->DispatchConnectionUpdated(feature);
    return S_OK;
}

ZYRIPLMNavRepOccurrence* HanPLMServicesConnection::getAttrRepOccurrenceToMechanism(ZYRISpecAttrAccess* connection,
                                                                                   ZYRIPLMNavOccurrence*) {
    const MechanismConnectionFeature* feature = ConnectionOf(connection);
    return feature ? feature->GetMechanism() : nullptr;
}

Ref<ZYRISpecObject> HanPLMServicesConnection::getLinkToBoneUnderMechanismLink(HumanData* data,
                                                                              ZYRISpecObject* connection,
                                                                              std::string_view jointName, int& flag) {
    // The wish is read before `flag` is cleared, so each early return reports that nothing was
    // made. Two calls with 1 for the same new joint give 1 and then 0, with the same link.
    const bool create = flag == 1;
    flag = 0;
    if (!IsConnectionOf(data, connection) || jointName.empty()) return nullptr;
    if (MechanismLinkFeature* link = FindLink(*connection, jointName)) return link;
    if (!create) return nullptr;
    const ZYRISpecObject* bone = HanPLMServices::GetBone(data->dataRef->feat.root, jointName);
    const Ref<ZYRISpecObject> link = MakeHumanFeature(HumanFeatureType::kLinkToMechPart, ZYRUnicodeString(jointName));
    if (!link || FAILED(connection->Append(link))) return nullptr;
    if (bone) link->SetAlias(bone->GetAlias());
    flag = 1;
    data->events->DispatchConnectionCreated(link);
    return link;
}

HRESULT HanPLMServicesConnection::removeLinkToBoneUnderMechanismLink(HumanData* data, ZYRISpecObject* connection,
                                                                     std::string_view jointName, int& reallyRemoved) {
    reallyRemoved = 0;
    if (!IsConnectionOf(data, connection)) return E_INVALIDARG;
    // Held by a reference so that the link survives its removal and can be passed to the event.
    const Ref<ZYRISpecObject> link = FindLink(*connection, jointName);
    if (!link) return S_OK;
    const HRESULT result = connection->Remove(link);
    if (FAILED(result)) return result;
    reallyRemoved = 1;
    data->events->DispatchConnectionDeleted(link);
    return S_OK;
}

HRESULT HanPLMServicesConnection::setAttrBone(ZYRISpecAttrAccess* link, ZYRISpecObject* bone) {
    MechanismLinkFeature* feature = LinkOf(link);
    if (!feature || !bone || !bone->IsSubTypeOf(HumanFeatureType::kBone)) return E_INVALIDARG;
    feature->SetBone(bone);
    return S_OK;
}

HRESULT HanPLMServicesConnection::setLinkForMechanismPart(ZYRISpecAttrAccess* link, ZYRIPLMNavOccurrence* part,
                                                          ZYRIPLMNavOccurrence*) {
    MechanismLinkFeature* feature = LinkOf(link);
    if (!feature || !part) return E_INVALIDARG;
    feature->SetPart(part);
    return S_OK;
}

ZYRIPLMNavOccurrence* HanPLMServicesConnection::getLinkForMechanismPart(ZYRISpecAttrAccess* link,
                                                                        ZYRIPLMNavOccurrence*) {
    const MechanismLinkFeature* feature = LinkOf(link);
    return feature ? feature->GetPart() : nullptr;
}

HRESULT HanPLMServicesConnection::setAttrHumanOccurrenceToKinConnection(ZYRISpecAttrAccess* link,
                                                                        ZYRIPLMNavOccurrence* human,
                                                                        ZYRIPLMNavOccurrence*) {
    MechanismLinkFeature* feature = LinkOf(link);
    if (!feature || !human) return E_INVALIDARG;
    feature->SetHuman(human);
    return S_OK;
}

HRESULT HanPLMServicesConnection::setAttrMatrix(ZYRISpecAttrAccess* link, const ZYRMathTransformation& offset,
                                                double scale) {
    MechanismLinkFeature* feature = LinkOf(link);
    // `!(scale > 0)` also catches NaN, which a test for scale <= 0 would let through. An infinite
    // scale would turn every finite offset into zero.
    if (!feature || !(scale > 0) || !std::isfinite(scale)) return E_INVALIDARG;
    // Just the translation depends on the human's size; the rotation is kept as given. An offset
    // of 150 at scale 1.5 is stored as 100, and getAttrMatrix at scale 2 gives 200.
    feature->SetStoredOffset({offset.GetMatrix(), offset.GetVector() / scale});
    if (HumanData* data = HanPLMServices::GetHumanData(feature)) data->events->DispatchConnectionUpdated(feature);
    return S_OK;
}

std::optional<ZYRMathTransformation> HanPLMServicesConnection::getAttrMatrix(ZYRISpecAttrAccess* link, double scale) {
    const MechanismLinkFeature* feature = LinkOf(link);
    if (!feature) return std::nullopt;
    const ZYRMathTransformation& stored = feature->GetStoredOffset();
    return ZYRMathTransformation(stored.GetMatrix(), stored.GetVector() * scale);
}

namespace {

// A connection whose mechanism has left the document is passed over, so a later one in the tree
// can take its place.
MechanismConnectionFeature* FollowedConnection(ZYRIPLMNavOccurrence* human) {
    const auto connections = HanPLMServicesConnection::getAllMechanismConnection(HanPLMServices::GetHumanData(human));
    if (!connections) return nullptr;
    for (const Ref<ZYRISpecObject>& connection : *connections) {
        MechanismConnectionFeature* feature = ConnectionOf(connection);
        if (feature && feature->GetMechanism()) return feature;
    }
    return nullptr;
}

}  // namespace

bool HanPLMServicesConnection::IsKinConnectionDefined(ZYRIPLMNavOccurrence* human,
                                                      std::vector<KinConnectionRecord>& records) {
    const HumanData* data = HanPLMServices::GetHumanData(human);
    const MechanismConnectionFeature* connection = FollowedConnection(human);
    if (!data || !connection) return false;
    // The caller's list may hold records of other humans, so the answer rests on growth: three
    // records before and three after mean false.
    const std::size_t before = records.size();
    for (ZYRISpecObject* child : connection->GetChildren()) {
        const MechanismLinkFeature* link = LinkOf(child);
        // Bone and part are set by separate calls, so a link may lack either; it gives no record
        // until both are there.
        if (!link || !link->GetBone() || !link->GetPart()) continue;
        const ZYRMathTransformation& stored = link->GetStoredOffset();
        records.push_back({human,
                           link->GetBone(),
                           {stored.GetMatrix(), stored.GetVector() * double(data->human->humanScale)},
                           link->GetPart()});
    }
    return records.size() > before;
}

ZYRIPLMNavRepOccurrence* HanPLMServicesConnection::GetMechanism(ZYRIPLMNavOccurrence* human) {
    const MechanismConnectionFeature* connection = FollowedConnection(human);
    return connection ? connection->GetMechanism() : nullptr;
}
