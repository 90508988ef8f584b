#include "scripting/mechanism/HanToggleHumKinConnectionCbk.h"

#include <algorithm>

#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "frame/ApplicationFrame.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/IKMember.h"
#include "human/skeleton/Skeleton.h"
#include "model/PLMState.h"

namespace {

/// One for all instances: each start of the header makes a new command.
struct Following {
    bool bActivateCallback = false;
    std::vector<HanPLMServicesConnection::KinConnectionRecord> _kinCnxData;
    /// The registration and the command that made it; at most one at a time.
    Subscription registration;
    WeakRef<HanToggleHumKinConnectionCbk> registrar;
    /// The entry's header, which a new workbench makes anew.
    WeakRef<ZYRCommandHeader> header;
    Subscription headerChecked;
};

constexpr const char* kHeader = "HanToggleHumKinConnectionCbkHdr";

Following& State() {
    static auto& state = *new Following;
    return state;
}

/// Whether a move can change what the human must do: that of a tracked part, or of the human itself. Other moves,
/// among them those of the products attached to the human that the pose carries along, would only feed back.
bool Concerns(const ZYRIPLMNavOccurrence* moved) {
    return !moved || std::ranges::any_of(State()._kinCnxData, [moved](const auto& record) {
        return record.trackedPart == moved || record.human == moved;
    });
}

/// The entry is pressed exactly while following is on, whatever a start or an end changed.
void ShowFollowing() {
    if (ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(kHeader)) {
        header->SetCmdState(State().bActivateCallback ? CheckState::Pressed : CheckState::Released);
    }
}

/// A check header flips itself once the command that it started is built, even when the start changed nothing.
void WatchHeader() {
    Following& state = State();
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(kHeader);
    if (header == state.header.Get()) return;
    state.header = header;
    state.headerChecked = Subscribe(header, ZYRCommandHeader::CheckedEvt(), &ShowFollowing);
}

/// Following has no window of its own: the status line says what the entry did.
void Tell(std::string_view key, const ZYRIPLMNavOccurrence* human) {
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame()) {
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice,
                          ZYRMsgCatalog::BuildMessage("HanToggleHumKinConnectionCbk", key,
                                                      {human ? human->GetAlias() : ZYRUnicodeString()}));
    }
}

}  // namespace

HanToggleHumKinConnectionCbk::HanToggleHumKinConnectionCbk(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanBaseCmd(father, name) {
    Toggle();
}

HanToggleHumKinConnectionCbk::HanToggleHumKinConnectionCbk() : ZYRHumanBaseCmd(nullptr, ZYRCommandMode::Parallel) {
    Toggle();
}

HanToggleHumKinConnectionCbk::~HanToggleHumKinConnectionCbk() {
    RequestDelayedDestruction();
}

bool HanToggleHumKinConnectionCbk::IsFollowing() {
    return State().bActivateCallback;
}

void HanToggleHumKinConnectionCbk::Toggle() {
    Following& state = State();
    state._kinCnxData.clear();
    ZYRIPLMNavOccurrence* occurrence = HanPLMServices::GetCurrentErgoHuman();
    HumanData* data = HanPLMServices::GetHumanData(occurrence);
    SetHuman(occurrence, data);
    // A hidden human changes nothing: following stays as it is, with nothing left to move.
    const bool follows = occurrence && HanPLMServices::IsErgoHumanOcc(occurrence) &&
                         !HanPLMServices::IsHumanHidden(occurrence) &&
                         HanPLMServicesConnection::IsKinConnectionDefined(occurrence, state._kinCnxData);
    if (follows) {
        if (state.bActivateCallback) {
            RemoveMechCallback();
        } else {
            AddMechCallback();
        }
    }
    Tell(!follows && !state.bActivateCallback ? "Follow.Nothing"
         : state.bActivateCallback            ? "Follow.On"
                                              : "Follow.Off",
         occurrence);
    WatchHeader();
    ShowFollowing();
    // Only the command that follows stays.
    if (state.registrar != this) RequestDelayedDestruction();
}

void HanToggleHumKinConnectionCbk::AddMechCallback() {
    Following& state = State();
    state.bActivateCallback = true;
    if (state._kinCnxData.empty()) return;
    state.registration = Subscribe(ZYRGetPLMStateEventDispatcher::GetPLMStateEventDispatcher(),
                                   ZYRPLMStateOccurrenceMovedNotif::ClassName(), &OnRobotMove);
    state.registrar = this;
}

void HanToggleHumKinConnectionCbk::RemoveMechCallback() {
    Following& state = State();
    state.bActivateCallback = false;
    state._kinCnxData.clear();
    state.registration.Reset();
    if (HanToggleHumKinConnectionCbk* registrar = std::exchange(state.registrar, nullptr).Get()) {
        registrar->RequestDelayedDestruction();
    }
    ShowFollowing();
}

void HanToggleHumKinConnectionCbk::OnEnd() {
    // The end of the command that registered stops following; the end of any other changes nothing.
    if (State().registrar == this) RemoveMechCallback();
    ZYRHumanBaseCmd::OnEnd();
}

void HanToggleHumKinConnectionCbk::OnRobotMove(const ZYRCallbackEvent& event) {
    const ZYRIPLMStateMonitor* monitor = ZYRGetPLMStateMonitor::GetPLMStateMonitor();
    const Ref<ZYRIPLMState> plmState = monitor ? monitor->GetState() : nullptr;
    const auto* notification = Cast<ZYRPLMStateOccurrenceMovedNotif>(event.notification);
    if (!notification) return;
    Ref<ZYRIPLMNavOccurrence> moved;
    ZYRMathTransformation T;
    notification->GetMovedOccurrence(moved, T);
    Following& state = State();
    if (!Concerns(moved)) return;
    if (plmState && !state._kinCnxData.empty() && moved) plmState->GetPosition(moved, T);

    // A copy: re-posing may move attached products, whose news must not change the list under us.
    const auto records = state._kinCnxData;
    for (const HanPLMServicesConnection::KinConnectionRecord& record : records) {
        if (!HAN_ASSERT_MESSAGE(record.human, "ergoHuman")) break;
        if (!HanPLMServicesConnection::GetMechanism(record.human)) break;
        HumanData* data = HanPLMServices::GetHumanData(record.human);
        if (!HAN_ASSERT_MESSAGE(data && data->valid, "human")) break;
        if (!HAN_ASSERT_MESSAGE(record.bone, "bone") || !HAN_ASSERT_MESSAGE(record.trackedPart, "pTrackedPart")) break;
        ZYRRTHumanSkeleton& skeleton = *data->skeleton;
        const ZYRRTHumanSkeletonJoint* joint = skeleton.GetJoint(record.bone->GetName());
        if (!HAN_ASSERT_MESSAGE(joint, "joint")) continue;
        ZYRRTHumanCCDIKMember* member =
            joint->isEndJointOfIKID >= 0 ? skeleton.GetMemberIK(joint->isEndJointOfIKID) : nullptr;
        if (!HAN_ASSERT_MESSAGE(member, "pMember")) continue;
        if (plmState) plmState->GetPosition(record.trackedPart, T);
        const ZYRMathTransformation humanPos = record.human->GetAbsPosition();
        const ZYRMathTransformation target = humanPos.Inverse() * T * record.offset.Inverse();
        // The poses follow from the mechanism's moves, which are the steps, and come again with them.
        const UndoStack::Pause unrecorded;
        member->SetTargetWMatrix(target.GetOrigin(), target.GetMatrix());
        ZYRRTHumanSkeletonConstraint* constraint = member->getConstraint();
        if (constraint) constraint->Desactivate(false);
        skeleton.ApplyAllConstraints(record.human->GetAbsPosition(), 1);
        if (constraint) {
            constraint->SetTargetWPosition(member->pEndJoint->GetJointWMatrix().GetOrigin());
            constraint->Activate();
        }
        data->human->UpdateSkinningVisu();
    }
}

ZYR_REGISTER(HanToggleHumKinConnectionCbk);
