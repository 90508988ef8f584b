#include "posing/manipulators/PinsOnMove.h"

#include <vector>

#include "PrivateInterfaces/HanDlgServices.h"
#include "command/Application.h"
#include "core/Catalogues.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "model/Product.h"
#include "posing/manipulators/PostureEdit.h"
#include "scene/ZYR3DCompass.h"

namespace {

struct Watch {
    WeakRef<ZYR3DCompass> compass;
    Subscription began, ended;
    /// The human that the compass moves, and where it stood when the drag began.
    WeakRef<ZYRIPLMNavOccurrence> human;
    ZYRMathTransformation start;
    /// Its pose then, before the move stretched it towards its pins.
    SkeletonState pose;
    Subscription question;
};

Watch& State() {
    static auto& watch = *new Watch;
    return watch;
}

/// The members whose pins hold in the scene.
std::vector<ZYRRTHumanCCDIKMember*> PinnedInTheScene(const ZYRRTHumanSkeleton& skeleton) {
    std::vector<ZYRRTHumanCCDIKMember*> pinned;
    for (ZYRRTHumanCCDIKMember* member : skeleton.listIKMember) {
        const ZYRRTHumanSkeletonConstraint* pin = member ? member->getConstraint() : nullptr;
        if (pin && pin->GetKind() == ConstraintKind::IKWorld) pinned.push_back(member);
    }
    return pinned;
}

ZYRUnicodeString Text(std::string_view key, const ZYRUnicodeString& human) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanPosingSectionCtl", key, {human});
}

/// Asks, once the drag is over, and moves the pins by the human's own move when the answer is yes.
void AskAboutPins(const WeakRef<ZYRIPLMNavOccurrence>& moved, const ZYRMathTransformation& from, SkeletonState pose) {
    ZYRIPLMNavOccurrence* occurrence = moved.Get();
    HumanData* human = occurrence ? HanPLMServices::GetHumanData(occurrence) : nullptr;
    if (!human || !human->valid || !human->skeleton) return;
    const std::vector<ZYRRTHumanCCDIKMember*> pinned = PinnedInTheScene(*human->skeleton);
    const ZYRMathTransformation to = occurrence->GetAbsPosition();
    if (pinned.empty() || to == from) return;

    const ZYRUnicodeString name = occurrence->GetAlias();
    if (HanDlgServices::showPopupConfirmation(Text("PinsLeftBehind.Title", name),
                                              Text("PinsLeftBehind.Message", name)) != HPopupButton::Yes) {
        TellPosing(Text("PinsLeftBehind.Kept", name));
        return;
    }
    // The move has already stretched the body towards the pins' old places: it takes its pose from before again, with
    // the pins carried by the human's move.
    PostureEdit edit(*human);
    const ZYRMathTransformation carried = to * from.RigidInverse();
    for (ConstraintRecord& pin : pose.constraints) {
        if (pin.kind == ConstraintKind::IKWorld) pin.target = carried * pin.target;
    }
    human->skeleton->SetState(pose);
    human->human->UpdateSkinningVisu();
    edit.Commit(Text("PinsMoved.UndoTitle", name));
    TellPosing(Text("PinsMoved", name));
}

void OnBegin() {
    Watch& watch = State();
    ZYRIPLMNavOccurrence* human = HanPLMServices::GetErgoHumanFromCSO();
    watch.human = human;
    const HumanData* data = human ? HanPLMServices::GetHumanData(human) : nullptr;
    if (!data || !data->skeleton) return;
    watch.start = human->GetAbsPosition();
    watch.pose = data->skeleton->GetState();
}

void OnEnd() {
    Watch& watch = State();
    ZYRIPLMNavOccurrence* human = watch.human.Get();
    if (!human || human->GetAbsPosition() == watch.start) return;
    // The compass finishes its drag first; a question in the middle of it would hold the mouse.
    watch.question = ZYRApplication::OnIdle(
        [moved = watch.human, from = watch.start, pose = watch.pose] { AskAboutPins(moved, from, pose); });
}

}  // namespace

void WatchPinsOnHumanMoves() {
    Watch& watch = State();
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    ZYR3DCompass* compass = editor ? editor->GetCompass() : nullptr;
    if (!compass || compass == watch.compass.Get()) return;
    watch.compass = compass;
    watch.began = Subscribe(compass, ZYRI3DCompass::BEGIN_MOVE(), &OnBegin);
    watch.ended = Subscribe(compass, ZYRI3DCompass::END_MOVE(), &OnEnd);
}
