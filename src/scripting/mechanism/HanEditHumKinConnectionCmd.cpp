/*
 * Edits the connection between a human and a mechanism, and the links that tie the human's joints
 * to products. Construction collects the mechanisms beside the human, picks or creates the
 * connection to edit, and lists the joints that can be attached with their bone features; only
 * then is the panel loaded. From there scripts drive everything by index: they read names and
 * objects, choose a mechanism, link or unlink products, and start the player. Calls that change
 * links or the chosen mechanism open a transaction first, and they act on the connection currently
 * being edited.
 */
#include "scripting/mechanism/HanEditHumKinConnectionCmd.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "frame/Editor.h"
#include "human/plm/Connections.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanFeatures.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "script/HumanScript.h"
#include "script/MethodTable.h"

namespace {

// One title serves choosing a mechanism, linking a product and both ways of removing links.
constexpr const char* kUndoTitleKey = "HumanKinConnection.PrdCxn.UndoTitle";

/// Whether the editor also makes the container beside the human that shows its links in the tree; read once.
bool ShowsHumanScene() {
    static const bool shown = IsSwitchSet("HUM_HUMAN_SCENE_REP_ENABLE");
    return shown;
}

std::string UndoTitle() {
    return ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", kUndoTitleKey, {}, "");
}

/// The root of the product structure, in whose frame the links are stored.
ZYRIPLMNavOccurrence* RootElement(ZYRIPLMNavOccurrence* occurrence) {
    while (occurrence && occurrence->GetFather()) occurrence = occurrence->GetFather();
    // An occurrence without a father is its own root, and null gives null, so callers that need a
    // root must test for it.
    return occurrence;
}

// Gives the object's position in the root's frame by taking the root's own position out of the
// absolute one. With translations only, a root at x = 100 and an object at x = 350 give x = 250.
// Without a root the absolute position is used as it is.
ZYRMathTransformation RelativePosition(ZYRBaseUnknown* object, ZYRIPLMNavOccurrence* root) {
    const auto movable = Query<ZYRIMovable>(object);
    if (!HAN_ASSERT_MESSAGE(movable, "movable")) return {};
    const ZYRMathTransformation rootPosition = root ? root->GetAbsPosition() : ZYRMathTransformation();
    return rootPosition.Inverse() * movable->GetAbsPosition();
}

}  // namespace

HanEditHumKinConnectionCmd::HanEditHumKinConnectionCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanCmdTemplate(father, name, true) {
    HumanData* human = GetHumanData();
    // Without a valid human nothing is scanned, loaded or activated. The methods that scripts can
    // call therefore test the human or the connection again for themselves.
    if (!human || !human->valid || IsEnding()) return;
    // The scan comes before the panel is loaded, so that the script finds the lists and the edited
    // connection already filled when it first asks for them.
    _scan_init_datamodel();
    loadCustomCmdJS("HanEditHumKinConnectionCmd", "HanEditHumKinConnectionCmd", true);
    Activate(nullptr, nullptr);
}

HanEditHumKinConnectionCmd::HanEditHumKinConnectionCmd()
    : HanEditHumKinConnectionCmd(nullptr, ZYRString(ClassName())) {}

HanEditHumKinConnectionCmd::~HanEditHumKinConnectionCmd() {
    RequestDelayedDestruction();
}

// Fills the state that the other methods index into: the mechanisms, the edited connection, and
// the two parallel lists of joints and bones. The mechanisms are read once here, so their indices
// hold for the command's life, whereas the connections are fetched afresh by each method that
// needs them.
HRESULT HanEditHumKinConnectionCmd::_scan_init_datamodel() {
    HumanData* human = GetHumanData();
    HAN_REQUIRE(human && human->valid, E_FAIL);
    _mechanisms = HanPLMServices::GetSiblingMechanismRepOcc(GetHumanOccurrence());
    if (!_mechanisms.empty() && ShowsHumanScene()) {
        // The result is dropped because the call is made for its effect, and only when there is at
        // least one mechanism to link to.
        HanPLMServices::GetHumanSceneFeatContSiblingOfErgoHumanInstance(GetHumanOccurrence(), true);
    }

    // The connection is chosen in order of preference: the one the user has selected, else the
    // first the human already has, else a new one.
    Ref<ZYRISpecObject> connection =
        HanUIServices::GetCurrentSelectedHumanFeature(GetEditorCSO(), HumanFeatureType::kLinkToMechanism);
    if (!connection) {
        if (const auto connections = HanPLMServicesConnection::getAllMechanismConnection(human)) {
            connection = connections->front();
        }
    }
    if (!connection) {
        // An empty connection is no change of the user's: it joins no step, and the first choice fills it.
        const UndoStack::Pause unrecorded;
        connection = HanPLMServicesConnection::createMechanismConnection(human);
    }
    SetObjectBeingEdited(connection);

    ZYRRTHumanSkeleton& skeleton = *human->skeleton;
    // The root joint always takes index 0, whether or not it ends an IK chain. The loop below then
    // demands a father, which keeps the root from being listed a second time.
    kin_attachable_joints.push_back(skeleton.GetRootJoint());
    for (ZYRRTHumanSkeletonJoint* joint : skeleton.listJoints) {
        if (!HAN_ASSERT_MESSAGE(joint, "joint")) continue;
        if (joint->isEndJointOfIKID >= 0 && joint->GetFather()) kin_attachable_joints.push_back(joint);
    }
    const SpecObjectArray bones = HanPLMServices::GetBones(human->dataRef->feat.root);
    for (const ZYRRTHumanSkeletonJoint* joint : kin_attachable_joints) {
        const auto bone = std::ranges::find_if(
            bones, [joint](const Ref<ZYRISpecObject>& bone) { return bone && bone->GetName() == joint->GetName(); });
        // Each joint gets exactly one entry, null when no bone bears its name, so that ik_bones[i]
        // belongs to kin_attachable_joints[i]. Skipping a missing bone would shift all later
        // entries onto the wrong joints.
        ik_bones.push_back(bone == bones.end() ? nullptr : *bone);
    }
    return S_OK;
}

// Without a script world the answer is an empty value, while a null object in a living world is
// still passed to a wrapper. The flag picks the wrapper class; the one caller that sets it is
// GetMechanism, for a mechanism read from the edited connection.
ES::Value HanEditHumKinConnectionCmd::Wrap(ZYRBaseUnknown* object, bool keep) {
    if (!GetWorld()) return {};
    return keep ? HanBUPointerWrapper::NewPtr(*GetWorld(), object) : HanPointerWrapper::NewPtr(*GetWorld(), object);
}

int HanEditHumKinConnectionCmd::FillNames(ES::Array& names, const std::vector<ZYRUnicodeString>& texts) {
    ES::World* world = GetWorld();
    if (!names.IsValued() || !world) return E_INVALIDARG;
    // The script's own array is emptied and refilled, so no old names remain: an array of five
    // that receives two names ends with length 2. The position of a name is the index the script
    // later passes back.
    names.Set("length", ES::Integer::New(*world, 0));
    for (const ZYRUnicodeString& text : texts) names.Push(ES::String::New(*world, std::string(text)));
    return 0;
}

int HanEditHumKinConnectionCmd::GetMechanismNameList(ES::Array& names) {
    HAN_TRACE("GetMechanismNameList");
    std::vector<ZYRUnicodeString> texts;
    for (ZYRIPLMNavRepOccurrence* mechanism : _mechanisms) texts.push_back(HanPLMServices::GetAlias(mechanism, {}));
    return FillNames(names, texts);
}

int HanEditHumKinConnectionCmd::GetMechanismConnectionNameList(ES::Array& names) {
    HAN_TRACE("GetMechanismConnectionNameList");
    // Unlike the other lists this one is overwritten from the start, and what lies beyond stays.
    if (!names.IsValued() || !GetWorld()) return E_INVALIDARG;
    const auto connections = HanPLMServicesConnection::getAllMechanismConnection(GetHumanData());
    if (!connections) return 0;
    for (std::size_t i = 0; i < connections->size(); ++i) {
        // Entry i names connection i, the same index that SetEditingMechanismConnection takes.
        // With two connections, an array of four gets new entries 0 and 1 and keeps its entries 2
        // and 3.
        names.Set(static_cast<int>(i),
                  ES::String::New(*GetWorld(), std::string(HanPLMServices::GetAlias((*connections)[i], {}))));
    }
    return 0;
}

int HanEditHumKinConnectionCmd::GetIKAliasList(ES::Array& names) {
    HAN_TRACE("GetIKAliasList");
    std::vector<ZYRUnicodeString> texts;
    for (const ZYRRTHumanSkeletonJoint* joint : kin_attachable_joints) texts.push_back(joint->GetDisplayName());
    return FillNames(names, texts);
}

ES::Value HanEditHumKinConnectionCmd::GetIKBoneFeature(int ikID) {
    HAN_TRACE("GetIKBoneFeature");
    // A joint without a bone feature and an index outside the list both give a wrapped null, so
    // the script cannot tell them apart here.
    return Wrap(IsJoint(ikID) ? ik_bones[ikID].Get() : nullptr, false);
}

// The index has two meanings. From 0 up it picks from the mechanisms found by the scan, and -1
// asks for the one stored in the edited connection. With three mechanisms, 2 gives the last, 3
// gives a wrapped null, and -1 reads the connection.
ES::Value HanEditHumKinConnectionCmd::GetMechanism(int index) {
    HAN_TRACE("GetMechanism");
    if (index >= 0 && index < static_cast<int>(_mechanisms.size())) return Wrap(_mechanisms[index], false);
    if (index != -1) return Wrap(nullptr, false);
    const auto access = Query<ZYRISpecAttrAccess>(EditedConnection());
    if (!HAN_ASSERT_MESSAGE(access, "attraccessMech")) return Wrap(nullptr, false);
    ZYRIPLMNavRepOccurrence* mechanism =
        HanPLMServicesConnection::getAttrRepOccurrenceToMechanism(access, RootElement(GetHumanOccurrence()));
    return Wrap(mechanism, mechanism != nullptr);
}

ES::Value HanEditHumKinConnectionCmd::GetMechanismPart(int ikID) {
    HAN_TRACE("GetMechanismPart");
    ZYRISpecObject* connection = EditedConnection();
    if (!HAN_ASSERT_MESSAGE(connection, "feat") ||
        !HAN_ASSERT_MESSAGE(IsJoint(ikID), "ikID >= 0 && ikID < kin_attachable_joints.size()")) {
        return Wrap(nullptr, false);
    }
    int lookOnly = 0;
    const Ref<ZYRISpecObject> link = HanPLMServicesConnection::getLinkToBoneUnderMechanismLink(
        GetHumanData(), connection, kin_attachable_joints[ikID]->GetName(), lookOnly);
    const auto access = Query<ZYRISpecAttrAccess>(link.Get());
    // A joint that has no link is an ordinary case, so the link is tested first and the assertion
    // is reached only when a link exists but lacks attribute access.
    if (!link || !HAN_ASSERT_MESSAGE(access, "attraccess")) return Wrap(nullptr, false);
    return Wrap(HanPLMServicesConnection::getLinkForMechanismPart(access, RootElement(GetHumanOccurrence())), false);
}

int HanEditHumKinConnectionCmd::GetEditingMechanismConnection() {
    HAN_TRACE("GetEditingMechanismConnection");
    const auto connections = HanPLMServicesConnection::getAllMechanismConnection(GetHumanData());
    ZYRISpecObject* edited = EditedConnection();
    if (!connections || !edited) return -1;
    for (std::size_t i = 0; i < connections->size(); ++i) {
        // The implementations are compared, not the pointers, because two interface pointers to
        // the same object need not be equal. The index found is a position in the freshly fetched
        // list, and -1 means that nothing is edited or that it is not in the list.
        if ((*connections)[i]->GetImpl() == edited->GetImpl()) return static_cast<int>(i);
    }
    return -1;
}

int HanEditHumKinConnectionCmd::SetEditingMechanismConnection(int index) {
    HAN_TRACE("SetEditingMechanismConnection");
    const auto connections = HanPLMServicesConnection::getAllMechanismConnection(GetHumanData());
    if (!connections) return E_FAIL;
    if (index < 0 || index >= static_cast<int>(connections->size())) return E_FAIL;
    SetObjectBeingEdited((*connections)[index]);
    // The remembered choice was that of the other connection.
    _selectedMechanism = -1;
    return 0;
}

int HanEditHumKinConnectionCmd::SelectMechanism(int index) {
    HAN_TRACE("SelectMechanism");
    // Repeating the present choice writes nothing and opens no transaction. This is why the
    // remembered index must be reset when another connection is edited: if 2 was chosen for the
    // former one, choosing 2 for the new one must still be written.
    if (index == _selectedMechanism) return 0;
    ZYRIPLMNavOccurrence* humanOccurrence = GetHumanOccurrence();
    if (!HAN_ASSERT_MESSAGE(humanOccurrence, "ergoHumanOccurrence")) return -1;
    // An index outside the list becomes a null mechanism, and that null is what is written to the
    // connection.
    ZYRIPLMNavRepOccurrence* mechanism =
        index >= 0 && index < static_cast<int>(_mechanisms.size()) ? _mechanisms[index].Get() : nullptr;
    // The occurrence and the attribute access are checked before the transaction begins, so a call
    // that fails on either opens no step.
    const auto access = Query<ZYRISpecAttrAccess>(EditedConnection());
    if (!HAN_ASSERT_MESSAGE(access, "attraccessMech")) return -1;
    if (!BeginTransaction(UndoTitle())) return -1;
    const HRESULT written = HanPLMServicesConnection::setAttrLinkFromMechanismRepOccurrence(
        access, mechanism, RootElement(humanOccurrence));
    if (!HAN_ASSERT_MESSAGE(SUCCEEDED(written), "setAttrLinkFromMechanismRepOccurrence")) return -1;
    // The choice is remembered only after a successful write; after a failed one the same index
    // can be tried again without being taken for a repeat.
    _selectedMechanism = index;
    return 0;
}

int HanEditHumKinConnectionCmd::SelectProductLinkToIK(int ikID, ES::Value product) {
    HAN_TRACE("SelectProductLinkToIK");
    ZYRISpecObject* connection = EditedConnection();
    HumanData* human = GetHumanData();
    if (!HAN_ASSERT_MESSAGE(connection, "feat") || !HAN_ASSERT_MESSAGE(human && human->valid, "this->human") ||
        !HAN_ASSERT_MESSAGE(IsJoint(ikID), "ikID>=0&& ikID< kin_attachable_joints.size()")) {
        return -1;
    }
    // A joint without a bone feature cannot carry a link.
    if (!ik_bones[ikID]) return -1;
    if (!BeginTransaction(UndoTitle())) return -1;
    ZYRBaseUnknown* wrapped = HanPointerWrapper::Unwrap(product);
    if (!wrapped) return 0;
    const auto part = Query<ZYRIPLMNavOccurrence>(wrapped);
    if (!HAN_ASSERT_MESSAGE(part, "prd")) return -1;
    // The product is judged before the link is asked for, so a refused product leaves no new link
    // behind.
    if (!CanHold(part)) return -1;

    ZYRRTHumanSkeletonJoint* joint = kin_attachable_joints[ikID];
    // This is the one lookup that passes 1, asking for a missing link to be made. The other
    // callers pass 0 because they only want to know what is there.
    int create = 1;
    const Ref<ZYRISpecObject> link =
        HanPLMServicesConnection::getLinkToBoneUnderMechanismLink(human, connection, joint->GetName(), create);
    if (!HAN_ASSERT_MESSAGE(link, "link_to_prd")) return -1;
    const auto linkAccess = Query<ZYRISpecAttrAccess>(link.Get());
    if (!HAN_ASSERT_MESSAGE(linkAccess, "attraccessMechPart")) return -1;
    ZYRIPLMNavOccurrence* humanOccurrence = GetHumanOccurrence();
    ZYRIPLMNavOccurrence* root = RootElement(humanOccurrence);
    // The link records the bone, the product and the human. Both occurrences are given together
    // with the root, the same one whose frame the positions below are computed in.
    if (FAILED(HanPLMServicesConnection::setAttrBone(linkAccess, ik_bones[ikID]))) return -1;
    if (FAILED(HanPLMServicesConnection::setLinkForMechanismPart(linkAccess, part, root))) return -1;
    if (FAILED(HanPLMServicesConnection::setAttrHumanOccurrenceToKinConnection(linkAccess, humanOccurrence, root))) {
        return -1;
    }

    const ZYRMathTransformation productPos = RelativePosition(part, root);
    const ZYRMathTransformation humanPos = RelativePosition(humanOccurrence, root);
    // The offset is the product's position as seen from the joint: first brought into the human's
    // frame, then into the joint's. With translations only and in one unit, a product at x = 500,
    // a human at x = 200 and a joint at x = 250 within the human give 300 and then 50. The order
    // of the factors matters, since transformations do not commute.
    const ZYRMathTransformation offset = joint->GetJointWMatrix().Inverse() * (humanPos.Inverse() * productPos);
    const HRESULT written = HanPLMServicesConnection::setAttrMatrix(linkAccess, offset, human->human->humanScale);
    if (!HAN_ASSERT_MESSAGE(SUCCEEDED(written), "setAttrMatrix(attraccess, offset, scale)")) return -1;
    return 0;
}

// Decides for both the script's question in CanLinkProduct and the actual linking, so that what
// the panel offers and what is accepted follow one rule. A null part or an invalid human gives
// false.
bool HanEditHumKinConnectionCmd::CanHold(ZYRIPLMNavOccurrence* part) {
    HumanData* human = GetHumanData();
    if (!part || !human || !human->valid) return false;
    // A human cannot hold on to itself, to another human, or to a product that holds it.
    if (HanPLMServices::IsErgoHumanOcc(part) || HanPLMServices::IsOccUnderHumanRef(part, human->dataRef)) return false;
    // The walk starts at the human's own occurrence and climbs to the root. For a human in a cell
    // within a plant, the cell and the plant are refused, while a table beside the human passes.
    for (const ZYRIPLMNavOccurrence* father = GetHumanOccurrence(); father; father = father->GetFather()) {
        if (father == part) return false;
    }
    return true;
}

int HanEditHumKinConnectionCmd::CanLinkProduct(ES::Value product) {
    HAN_TRACE("CanLinkProduct");
    return CanHold(Query<ZYRIPLMNavOccurrence>(HanPointerWrapper::Unwrap(product)).Get()) ? 1 : 0;
}

// Callers must have checked the index, the human and the connection and opened the transaction, as
// nothing is checked here. The answer is -1 on failure, otherwise the count reported by the
// removal.
int HanEditHumKinConnectionCmd::RemoveLink(int ikID) {
    int reallyRemoved = 0;
    const HRESULT result = HanPLMServicesConnection::removeLinkToBoneUnderMechanismLink(
        GetHumanData(), EditedConnection(), kin_attachable_joints[ikID]->GetName(), reallyRemoved);
    return FAILED(result) ? -1 : reallyRemoved;
}

int HanEditHumKinConnectionCmd::RemoveProductLinkToIK(int ikID) {
    HAN_TRACE("RemoveProductLinkToIK");
    ZYRISpecObject* connection = EditedConnection();
    HumanData* human = GetHumanData();
    if (!HAN_ASSERT_MESSAGE(connection, "feat") || !HAN_ASSERT_MESSAGE(human && human->valid, "this->human") ||
        !HAN_ASSERT_MESSAGE(IsJoint(ikID), "ikID >= 0 && ikID < kin_attachable_joints.size()")) {
        return -1;
    }
    int lookOnly = 0;
    // Looking first means that a joint without a link answers 0 and opens no transaction, so the
    // user gets no undo step that changes nothing.
    if (!HanPLMServicesConnection::getLinkToBoneUnderMechanismLink(human, connection,
                                                                   kin_attachable_joints[ikID]->GetName(), lookOnly)) {
        return 0;
    }
    if (!BeginTransaction(UndoTitle())) return -1;
    return RemoveLink(ikID);
}

int HanEditHumKinConnectionCmd::RemoveProductLink2AllIK() {
    HAN_TRACE("RemoveProductLink2AllIK");
    ZYRISpecObject* connection = EditedConnection();
    HumanData* human = GetHumanData();
    if (!HAN_ASSERT_MESSAGE(connection, "feat") || !HAN_ASSERT_MESSAGE(human && human->valid, "this->human")) return -1;
    // One transaction is opened ahead of the loop, not one for each joint, so the removals belong
    // to a single step.
    if (!BeginTransaction(UndoTitle())) return -1;
    int total = 0;
    for (int ikID = 0; ikID < static_cast<int>(kin_attachable_joints.size()); ++ikID) {
        int lookOnly = 0;
        if (!HanPLMServicesConnection::getLinkToBoneUnderMechanismLink(
                human, connection, kin_attachable_joints[ikID]->GetName(), lookOnly)) {
            continue;
        }
        const int removed = RemoveLink(ikID);
        // The first failure ends the loop with -1. Otherwise the counts add up: links on joints 0
        // and 3 that each report one removal give 2.
        if (removed < 0) return -1;
        total += removed;
    }
    return total;
}

// Prepares the mechanism's product for playing and then starts the player command. The product,
// not the mechanism, is handed to the player, so the mechanism must first be made that product's
// current representation.
int HanEditHumKinConnectionCmd::LaunchMechanismPlayer(ES::Value mechanism) {
    HAN_TRACE("LaunchMechanismPlayer");
    ZYRIPLMNavOccurrence* humanOccurrence = GetHumanOccurrence();
    if (!HAN_ASSERT_MESSAGE(humanOccurrence, "ergoHumanOccurrence")) return E_FAIL;
    const auto representation = Query<ZYRIPLMNavRepOccurrence>(HanPointerWrapper::Unwrap(mechanism));
    if (!HAN_ASSERT_MESSAGE(representation, "spMechRep != ((ZYRBaseUnknown*)0)")) return E_FAIL;
    // A hidden human follows nothing: nothing starts, and that is no failure.
    if (HanPLMServices::IsHumanHidden(humanOccurrence)) return 0;
    // Nothing starts without a root or a player, and that is a failure, not a success.
    if (!RootElement(humanOccurrence)) return E_FAIL;
    // The mechanism's parent must be a product occurrence; without one there is nothing to hand to
    // the player and the launch fails.
    const auto* holder = Cast<ModelObject>(representation.Get());
    ZYRIPLMNavOccurrence* product = holder ? Cast<ZYRIPLMNavOccurrence>(holder->GetParent()) : nullptr;
    if (!product) return E_FAIL;
    // The mechanism becomes its product's current representation, which the player plays and the tree marks.
    if (const auto manager = Query<ZYRIPLMCurrentTechnoRepManager>(product);
        HAN_ASSERT_MESSAGE(manager, "piTechnoRepMananger")) {
        manager->SetCurrentTechnoRep(representation);
    }
    // It is the object being worked in while it plays; the player gives the former one back as it closes.
    if (ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor()) {
        if (const Ref<ZYRPathElement> path = HanPLMServices::GetPathElement(representation)) {
            editor->SetUIActiveObject(*path);
        }
    }

    const auto factory = ZYRInstantiateComponent<ZYRIAfrCommandHeaderFactory>("ZYRKinHdrFactory");
    if (HAN_ASSERT_MESSAGE(factory, "pAfrHdrFactory")) factory->CreateCommandHeader("ZYRKinPlayHdr");
    // The lookup in the list decides whether the launch can go on. A missing factory does not end
    // it by itself, because a header may already be in the list.
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList("KinPlayHdr");
    if (!header) return E_FAIL;
    // The argument is set before the command starts, so that the product is in place when the
    // player begins.
    header->GetArgs().Set("ARG_CURRENT_MECHANISM", product);
    ZYRAfrStartCommand("KinPlayHdr");
    return 0;
}

double HanEditHumKinConnectionCmd::GetLengthInActiveUnits(double millimetres) {
    HAN_TRACE("GetLengthInActiveUnits");
    return HanPLMServices::GetLengthInActiveUnits(millimetres);
}

std::string HanEditHumKinConnectionCmd::GetCurrentLengthUnitSymbol() {
    HAN_TRACE("GetCurrentLengthUnitSymbol");
    return HanPLMServices::GetCurrentLengthUnitSymbol();
}

int HanEditHumKinConnectionCmd::SetStatusText(const std::string& text) {
    HAN_TRACE("SetStatusText");
    SetPromptMessage(ZYRUnicodeString(text));
    return 0;
}

int HanEditHumKinConnectionCmd::StartPicking() {
    HAN_TRACE("StartPicking");
    return EnableVisuEventCallback(1);
}

int HanEditHumKinConnectionCmd::EndPicking(int byEscape) {
    HAN_TRACE("EndPicking");
    SetPromptMessage({});
    // The mark lives until the application is next idle. A Cancel that arrives before then comes
    // from the same key press that ended the picking; once idle has cleared the mark, a later
    // Escape closes the command as usual.
    if (byEscape) _escapeTaken = ZYRApplication::OnIdle([this] { _escapeTaken.Reset(); });
    return EnableVisuEventCallback(0);
}

ZYRStatusChange HanEditHumKinConnectionCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // Uses up the mark left by EndPicking, so one Escape ends the picking without also ending the
    // command. The mark is cleared at once, and a second Cancel goes through to the base class.
    if (_escapeTaken) {
        _escapeTaken.Reset();
        return ZYRStatusChange::NothingToDo;
    }
    return ZYRHumanCmdTemplate::Cancel(from, notification);
}

void HanEditHumKinConnectionCmd::UndoRedoCallback(const std::string& eventName, int transactionId) {
    // The undone or redone step may have changed the mechanism that the connection names.
    _selectedMechanism = -1;
    ZYRHumanCmdTemplate::UndoRedoCallback(eventName, transactionId);
}

ES_CLASS(HanEditHumKinConnectionCmd, "ZYRHumanCmdTemplate") {
    // Scripts reach the methods by these strings. Helpers such as CanHold, RemoveLink and
    // FillNames are left out, so their unchecked preconditions stay a matter between C++ callers.
    es.Method("GetMechanismNameList", &Self::GetMechanismNameList);
    es.Method("GetMechanismConnectionNameList", &Self::GetMechanismConnectionNameList);
    es.Method("GetIKAliasList", &Self::GetIKAliasList);
    es.Method("GetIKBoneFeature", &Self::GetIKBoneFeature);
    es.Method("GetMechanism", &Self::GetMechanism);
    es.Method("GetMechanismPart", &Self::GetMechanismPart);
    es.Method("GetEditingMechanismConnection", &Self::GetEditingMechanismConnection);
    es.Method("SetEditingMechanismConnection", &Self::SetEditingMechanismConnection);
    es.Method("SelectMechanism", &Self::SelectMechanism);
    es.Method("SelectProductLinkToIK", &Self::SelectProductLinkToIK);
    es.Method("RemoveProductLinkToIK", &Self::RemoveProductLinkToIK);
    es.Method("RemoveProductLink2AllIK", &Self::RemoveProductLink2AllIK);
    es.Method("LaunchMechanismPlayer", &Self::LaunchMechanismPlayer);
    es.Method("GetLengthInActiveUnits", &Self::GetLengthInActiveUnits);
    es.Method("GetCurrentLengthUnitSymbol", &Self::GetCurrentLengthUnitSymbol);
    es.Method("SetStatusText", &Self::SetStatusText);
    es.Method("CanLinkProduct", &Self::CanLinkProduct);
    es.Method("StartPicking", &Self::StartPicking);
    es.Method("EndPicking", &Self::EndPicking);
}

ZYR_REGISTER(HanEditHumKinConnectionCmd);
