// Products attached to bones: the features that say so, and the engine that makes the products follow.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "human/plm/HumanInterfaces.h"
#include "model/Feature.h"
#include "model/Product.h"

enum class HumanConnectionActiveStatus { Unknown = 0, Inactive = 1, Active = 2 };

/// The attributes of an attached-product feature. Anything else gives null or Unknown, and is not changed.
class HanPLMServicesConnection {
public:
    /// Null while the product is not in the document.
    static ZYRIPLMNavOccurrence* getAttrOccurrenceLinkToProductInstance(ZYRISpecAttrAccess* attachment);
    static ZYRISpecObject* getAttrBone(ZYRISpecAttrAccess* attachment);
    static HumanConnectionActiveStatus getAttrAttachStatus(ZYRISpecAttrAccess* attachment);
    /// An attachment that becomes active brings its product back to the bone.
    static HRESULT setAttrAttachStatus(ZYRISpecAttrAccess* attachment, HumanConnectionActiveStatus status);

    /// Attaches a product to a bone where it now stands, as one undo step. It replaces the human's other attachment of
    /// that product. Null for a product that holds the human, or is a human.
    static Ref<ZYRISpecObject> AttachProduct(ZYRISpecObject* bone, ZYRIPLMNavOccurrence* product);

    // Links to mechanisms. A connection names the mechanism that the human follows; under it, one link per joint
    // names the part that holds the joint. Each write joins the open undo step. Occurrences are stored as they are:
    // the root element of each call is the document's root, in whose frame every position is taken.

    /// The human's connections, in the tree's order; null when it has none.
    static std::unique_ptr<SpecObjectArray> getAllMechanismConnection(HumanData* data);
    /// A new connection, last under the human's kinematic connections.
    static Ref<ZYRISpecObject> createMechanismConnection(HumanData* data);
    /// The connection takes the mechanism's name. E_INVALIDARG for anything but a connection.
    static HRESULT setAttrLinkFromMechanismRepOccurrence(ZYRISpecAttrAccess* connection,
                                                         ZYRIPLMNavRepOccurrence* mechanism,
                                                         ZYRIPLMNavOccurrence* root);
    static ZYRIPLMNavRepOccurrence* getAttrRepOccurrenceToMechanism(ZYRISpecAttrAccess* connection,
                                                                    ZYRIPLMNavOccurrence* root);
    /// The link of that joint under the connection. With `flag` 1 a missing link is made, and `flag` tells on return
    /// whether it was (1) or not (0); with 0 it only looks.
    static Ref<ZYRISpecObject> getLinkToBoneUnderMechanismLink(HumanData* data, ZYRISpecObject* connection,
                                                               std::string_view jointName, int& flag);
    /// `reallyRemoved` tells how many links went: 0 when the joint had none.
    static HRESULT removeLinkToBoneUnderMechanismLink(HumanData* data, ZYRISpecObject* connection,
                                                      std::string_view jointName, int& reallyRemoved);
    static HRESULT setAttrBone(ZYRISpecAttrAccess* link, ZYRISpecObject* bone);
    static HRESULT setLinkForMechanismPart(ZYRISpecAttrAccess* link, ZYRIPLMNavOccurrence* part,
                                           ZYRIPLMNavOccurrence* root);
    static ZYRIPLMNavOccurrence* getLinkForMechanismPart(ZYRISpecAttrAccess* link, ZYRIPLMNavOccurrence* root);
    static HRESULT setAttrHumanOccurrenceToKinConnection(ZYRISpecAttrAccess* link, ZYRIPLMNavOccurrence* human,
                                                         ZYRIPLMNavOccurrence* root);
    /// The offset of the part from the joint, in millimetres at the human's scale; stored at scale 1.
    static HRESULT setAttrMatrix(ZYRISpecAttrAccess* link, const ZYRMathTransformation& offset, double scale);
    static std::optional<ZYRMathTransformation> getAttrMatrix(ZYRISpecAttrAccess* link, double scale);

    /// One joint's hold on a part, as the follower reads it.
    struct KinConnectionRecord {
        Ref<ZYRIPLMNavOccurrence> human;
        Ref<ZYRISpecObject> bone;
        ZYRMathTransformation offset;  ///< The part in the joint's frame, at the human's scale.
        Ref<ZYRIPLMNavOccurrence> trackedPart;
    };
    /// Appends the links of the human's first connection that names a mechanism; false when it has none, or none
    /// that holds a part.
    static bool IsKinConnectionDefined(ZYRIPLMNavOccurrence* human, std::vector<KinConnectionRecord>& records);
    /// The mechanism that the human's first connection names; null when none does.
    static ZYRIPLMNavRepOccurrence* GetMechanism(ZYRIPLMNavOccurrence* human);
};

/// Moves the connected objects of a human whenever the human is posed or moved. An object that the user moves takes
/// its new place on the bone.
class ZYRRTHumanConnectionEngine {
public:
    static ZYRRTHumanConnectionEngine& Get();

    /// Replaces the connection of the same object to the same bone. `placement` is in the bone's frame.
    HRESULT AddConnection(HumanData* data, ZYRIMovable* movable, const ZYRMathTransformation& placement,
                          std::string_view boneName);
    /// The same with the values of a feature; E_FAIL when it lacks its product or its bone.
    HRESULT AddConnection(HumanData* data, const ZYRIHumanConnection& connection);
    /// S_FALSE when there was none.
    HRESULT RemoveHumanConnections(HumanData* data, ZYRIMovable* movable, std::string_view boneName);
    void RemoveHuman(HumanData* data);
    std::size_t GetConnectionCount(const HumanData* data) const;

    /// Makes the human's connections those that its features describe.
    void RebuildConnections(HumanData* data);

    /// Brings the objects of the human's active connections to their bones.
    void Update(HumanData* data);

private:
    struct Connection {
        HumanData* human;
        WeakRef<ZYRIMovable> movable;
        ZYRMathTransformation placement;
        std::string boneName;
        Subscription moved;
    };

    void OnObjectMoved(HumanData* data, ZYRIMovable* movable, const std::string& boneName) const;

    std::vector<Connection> _connections;
    bool _updating = false;
};
