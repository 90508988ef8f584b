/*
 * Takes the box in the left hand through deactivation, deletion, editing and undo, and checks
 * after each step whether it still goes with the hand. The fixture makes the attachment by clicks
 * in the view and a command header, and the tests then work on its entry in the tree. Their common
 * probe is BoxFollows, which really drags the hand: it needs the posture section open and leaves a
 * step of its own to undo. That is why some tests undo twice after calling it.
 */
#include <gmock/gmock.h>

#include "command/CommandHeader.h"
#include "human/plm/Connections.h"
#include "model/Document.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* kAttachment = "Box on Left hand";

/// The box is attached to the left hand of a human whose posture section is open.
class AttachmentJourney : public PosingDriver<Journey> {
protected:
    // The hand's bone is clicked first and the box added to the selection with Ctrl, so that the
    // header finds both. The click aims 100 above the box's origin. The assertion is fatal because
    // no test makes sense without the entry in the tree.
    void SetUp() override {
        Journey::SetUp();
        OpenPosture();
        box = Editor()->GetDocument()->FindProduct("Box");
        ClickBone(JointId::Hand);
        ClickAt(Project(BoxPlace() + ZYRMathK * 100), Mouse::Left, Keyboard::Ctrl);
        PressHeader("HanAttachProductHdr");
        ASSERT_THAT(TreeChildren("Attachments"), ElementsAre(kAttachment));
    }

    ZYRMathPoint BoxPlace() const { return box->GetAbsPosition().GetOrigin(); }
    // The box's origin seen in the hand's frame. While the box is held this stays the same
    // wherever the hand goes; when the box is left behind it changes with every move of the hand.
    ZYRMathPoint BoxOnHand() const { return Joint(JointId::Hand).GetJointWMatrix().Inverse() * BoxPlace(); }

    /// Drags the hand, and tells whether the box went with it. It must do that, or else stay.
    bool BoxFollows() {
        const ZYRMathPoint hand = PositionOf(JointId::Hand), place = BoxPlace(), grip = BoxOnHand();
        ClickEffector(0);
        DragCompass(CompassElement::PlaneSecondThird, {0, -60, -40});
        // The drag is about 72 long (60 and 40 at right angles). The hand must have moved by more
        // than 20, since with a hand at rest the grip would be unchanged and the box would seem to
        // follow.
        EXPECT_GT(Distance(PositionOf(JointId::Hand), hand), 20);
        const bool follows = Distance(BoxOnHand(), grip) < 0.01;
        // A box that does not follow must be exactly where it was; one that went only part of the
        // way fails here.
        EXPECT_TRUE(follows || BoxPlace() == place);
        return follows;
    }

    void Choose(const char* entry) {
        RightClickInTree(kAttachment);
        ChooseInMenu(entry);
    }

    Ref<ZYRIPLMNavOccurrence> box;
};

TEST_F(AttachmentJourney, TheBoxFollowsTheHandUnlessItsAttachmentIsDeactivated) {
    const ZYRMathPoint grip = BoxOnHand();
    EXPECT_TRUE(BoxFollows());
    Screenshot("attached");
    Choose("HanProductAttachmentDeactivate");
    EXPECT_FALSE(BoxFollows());

    // The drag while deactivated has left the box away from the hand. Activating brings it back
    // into its first grip, and the undo must return it to this place, deactivated again.
    const ZYRMathPoint left = BoxPlace();
    Choose("HanProductAttachmentActivate");
    EXPECT_LT(Distance(BoxOnHand(), grip), 0.01);
    Undo();
    EXPECT_EQ(BoxPlace(), left);
    EXPECT_FALSE(BoxFollows());
}

TEST_F(AttachmentJourney, EachAnswerToADeletionDoesWhatItSaysAndIsUndone) {
    const auto remove = [this](Answer answer) {
        // The answer is set before the menu entry is chosen, because choosing it is what brings up
        // the question.
        ExpectPopup(answer);
        Choose("HanProductAttachmentDelete");
    };
    remove(Answer::Cancel);
    // The last step to undo is still the attaching, so a cancelled deletion has recorded nothing.
    EXPECT_EQ(UndoTitle(), "Attach product");

    remove(Answer::No);
    EXPECT_THAT(TreeChildren("Attachments"), IsEmpty());
    EXPECT_TRUE(box->GetDocument());
    EXPECT_FALSE(BoxFollows());
    // The first undo takes back the drag made by BoxFollows, the second the deletion.
    Undo();
    Undo();
    EXPECT_TRUE(BoxFollows());

    // Yes deletes the product along with its attachment: the box is gone from the tree, and its
    // GetDocument is null until the undo.
    remove(Answer::Yes);
    EXPECT_THAT(TreeChildren(), ElementsAre("Floor", "Table", "Seat", "Handle", "Lever", "Human.1"));
    Undo();
    Redo();
    EXPECT_FALSE(box->GetDocument());
    Undo();
    EXPECT_THAT(TreeChildren("Attachments"), ElementsAre(kAttachment));
    EXPECT_TRUE(BoxFollows());
}

TEST_F(AttachmentJourney, SeveralAreDeletedAndRestoredTogetherThoughOneHasLostItsProduct) {
    ZYRDocument& document = *Editor()->GetDocument();
    // The second attachment is made through the service and its product then removed from the
    // root, which leaves an entry in the tree whose product is no longer in the document.
    HanPLMServicesConnection::AttachProduct(HanPLMServices::GetBone(human->dataRef->feat.root, "J_Head"),
                                            document.FindProduct("Handle"));
    document.GetRoot()->RemoveProduct(document.FindProduct("Handle"));
    Settle();
    ClickInTree("Handle on Head");
    ClickInTree(kAttachment, Keyboard::Ctrl);
    ExpectPopup(Answer::No);
    Choose("HanProductAttachmentDelete");
    EXPECT_THAT(TreeChildren("Attachments"), IsEmpty());

    Undo();
    // Both entries return in their old order, though the deletion had them selected the other way
    // round.
    EXPECT_THAT(TreeChildren("Attachments"), ElementsAre(kAttachment, "Handle on Head"));
    EXPECT_TRUE(BoxFollows());
}

TEST_F(Journey, EditingAnAttachmentWithoutAHumanSaysSoAndEnds) {
    ExpectPopup();
    // This test uses the plain Journey, so there is no human to edit. The weak reference does not
    // keep the command alive and reads as null once it has ended.
    const WeakRef<ZYRCommand> command = ZYRAfrStartCommand("HanProductAttachment");
    Settle();
    EXPECT_FALSE(command);
}

TEST_F(AttachmentJourney, EditingAnAttachmentShiftsTheBoxOnTheHand) {
    const ZYRMathPoint start = BoxPlace();
    ExpectPopup(Answer::Yes);
    DoubleClickInTree(kAttachment);
    DragCompass(CompassElement::TranslateThird, ZYRMathK * 200);
    EXPECT_NEAR(BoxPlace().z - start.z, 200, 15);
    Screenshot("attachment-edit");

    // Selecting something else ends the edit. The human is then opened again with its posture
    // section, which BoxFollows needs.
    ClickInTree("Table");
    EXPECT_FALSE(human->editingCommand);
    DoubleClickInTree("Human.1");
    Click("PostureSectionBtn");
    Advance(1);
    EXPECT_TRUE(BoxFollows());
    // Again two steps: the drag of the hand, then the shift of the box.
    Undo();
    Undo();
    EXPECT_LT(Distance(BoxPlace(), start), 0.01);
}

}  // namespace
