// What a person meets at the desk on the way through the tour: a grab that a click brings about, the human that the
// tree names, shortcuts that need no focus, and a blend that Esc takes back.
#include <gmock/gmock.h>

#include "command/CommandHeader.h"
#include "core/Files.h"
#include "edition/ZYRHumanCameraAttachmentViewerCmd.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/KalvoEngine.h"
#include "human/skeleton/Skeleton.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "widgets/Viewer3D.h"

using testing::HasSubstr;

namespace {

class Desk : public PosingDriver<Journey> {
protected:
    static constexpr ZYRMathPoint kHandle{420, -250, 900};

    /// Creates the first man of the gallery and stands him at `where` on the floor.
    void CreateMan(const ZYRMathPoint& where = {0, 0, 0}) {
        PressHeader("ZYRHumanCreationCmdChkHdr");
        Click(Item("ManSection/ListView", 0));
        Click("BtnValidate");
        ClickAt(Project(where));
        occurrence = HanPLMServices::GetErgoHumanFromCSO();
        ASSERT_TRUE(occurrence);
        human = HanPLMServices::GetHumanData(occurrence);
    }
    /// Creates a man away from the table and pins both his feet, from the posing page, which it closes.
    void CreateManWithPinnedFeet() {
        CreateMan({-700, -250, 0});
        PressHeader(kEditionButton);
        Click("PostureSectionBtn");
        for (const int leg : {MemberId::LeftLeg, MemberId::RightLeg}) {
            ClickEffector(leg);
            Click("HardType");
            ClickAt({BoundsOf("View").width - 40, 40});
        }
        CloseWindow("ZYRHumanGlobalEditionPanelCmd");
    }
    /// Creates the gallery's parametric man, as a person does, and opens his identity.
    void CreateParametricManAndOpenHisIdentity() {
        PressHeader("ZYRHumanCreationCmdChkHdr");
        Click(Item("ManSection/ListView", ItemCount("ManSection/ListView") - 1));
        Click("BtnValidate");
        ClickAt(Project({0, 0, 0}));
        occurrence = HanPLMServices::GetErgoHumanFromCSO();
        human = HanPLMServices::GetHumanData(occurrence);
        PressHeader(kEditionButton);
        if (!IsShown("HeightValSpinBox")) Click("IdentitySectionBtn");
    }
    /// Edit Human, Posture, Automatic grab, and a click on the handle.
    void PickTheHandle() {
        PressHeader(kEditionButton);
        Click("PostureSectionBtn");
        if (!IsShown("AutoGrab")) Click("GrabExpander/Header");
        Click("AutoGrab");
        ClickAt(Project(kHandle + ZYRMathK * 150));
        ASSERT_EQ(Text("GrabbedObject"), "Handle");
    }
    double Flexion(int joint) { return Joint(joint).GetFAPAngles().flexion; }
    /// How much Edit in 3D has thickened the forearm, across and along its section.
    std::pair<float, float> ForearmSection() const {
        for (const JBoneHandler* handler : human->starter->GetMeshDB()->getChildHandlers())
            if (handler->getSite().getName() == Joint(JointId::Forearm).GetName()) return handler->getScaleSection();
        ADD_FAILURE() << "no forearm";
        return {0.F, 0.F};
    }
    /// The right hand's frame in the scene.
    ZYRMathTransformation RightHand() const {
        return occurrence->GetAbsPosition() * Joint(Right(JointId::Hand)).GetJointWMatrix();
    }
};

TEST_F(Desk, ReachBringsThePalmToThePickedHandleAndTheFingersCloseRoundItThumbUp) {
    CreateMan();
    PickTheHandle();
    ClickEffector(MemberId::RightArm);
    Click("ReachObject");
    Advance(1.5);
    Screenshot("desk-reach");

    for (const int finger : {Right(JointId::Index2), Right(JointId::Middle2), Right(JointId::Ring2)})
        EXPECT_GT(Flexion(finger), 0.5) << "the fingers close round the handle";
    const ZYRMathTransformation hand = RightHand();
    const ZYRMathPoint wrist = hand.GetOrigin();
    EXPECT_LT(Distance(ZYRMathPoint(wrist.x, wrist.y, 0), ZYRMathPoint(kHandle.x, kHandle.y, 0)), 120);
    // The thumb, along the hand's x, points up; the palm, along minus its z, faces the handle.
    const ZYRMathVector thumb = hand.GetMatrix().Column(0), palm = -hand.GetMatrix().Column(2);
    EXPECT_GT(thumb.z, 0.8) << "thumb up";
    const ZYRMathVector toHandle = ZYRMathPoint(kHandle.x, kHandle.y, wrist.z) - wrist;
    EXPECT_GT(Dot(palm, toHandle.Normalized()), 0.3) << "the palm faces the handle";
    EXPECT_EQ(UndoTitle(), "Grab");
    EXPECT_THAT(Text("Prompt"), HasSubstr("holds Handle"));

    Editor()->GetCSO()->Empty();
    if (IsShown("BannerButton")) Click("BannerButton");
    Viewer()->GetMain3DViewpoint()->SetCamera(ZYRCamera::LookingAt(wrist + ZYRMathVector(-500, -450, 550), wrist, 12));
    Advance(0.3);
    // The README's picture of the grab step (docs/images/grab.png): run with MANIKIN_SCREENSHOTS set and copy it.
    Screenshot("readme-grab", "View");

    Undo();
    EXPECT_EQ(UndoTitle(), "Reach");
    EXPECT_LT(Flexion(Right(JointId::Middle2)), 0.5) << "the grab is a step of its own";
}

TEST_F(Desk, AHandleOutOfReachIsCalledSoWithTheDistance) {
    // Two metres behind the table: no arm gets there.
    CreateMan({-1500, 0, 0});
    PickTheHandle();
    ClickEffector(MemberId::RightArm);
    Click("ReachObject");
    Advance(1);
    EXPECT_THAT(Text("Prompt"), HasSubstr("Handle is out of reach by"));
    EXPECT_THAT(Text("Prompt"), HasSubstr("move the human nearer"));

    // A drag of the hand's cube past its reach says so too.
    DragCompass(CompassElement::TranslateFirst, {800, 0, 0});
    EXPECT_THAT(Text("Prompt"), HasSubstr("Out of reach by"));
}

TEST_F(Desk, ReachWithoutAHandOrAnObjectSaysWhatToDoFirst) {
    CreateMan();
    PressHeader(kEditionButton);
    Click("PostureSectionBtn");
    if (!IsShown("AutoGrab")) Click("GrabExpander/Header");
    const std::string before = UndoTitle();
    Click("ReachObject");
    EXPECT_THAT(Text("Prompt"), HasSubstr("Press Automatic grab"));
    Click("AutoGrab");
    ClickAt(Project(kHandle + ZYRMathK * 150));
    Click("ReachObject");
    EXPECT_THAT(Text("Prompt"), HasSubstr("Click the cube of the hand"));
    EXPECT_EQ(UndoTitle(), before);
}

TEST_F(Desk, EditHumanOpensTheHumanPickedInTheTreeWhileAnotherIsEdited) {
    CreateMan();
    HumanData* const first = human;
    DoubleClickInTree("Workstation");
    CreateMan({-800, 600, 0});
    HumanData* const second = human;
    ASSERT_NE(first, second);
    const auto edited = [] { return ZYRVivoExpHumanInstanceSwitcher::GetCurrentEditedHumanInstance(); };

    PressHeader(kEditionButton);
    ASSERT_TRUE(IsShown("FooterSection"));
    ASSERT_EQ(edited(), second->inst_provider);

    // The button, with the other human picked in the tree, goes over to that human.
    ClickInTree("Human.1");
    PressHeader(kEditionButton);
    EXPECT_TRUE(IsShown("FooterSection")) << "the panel stays open";
    EXPECT_EQ(edited(), first->inst_provider);
    EXPECT_TRUE(IsChecked(kEditionButton));

    // A double-click in the tree does the same.
    DoubleClickInTree("Human.2");
    Settle();
    EXPECT_TRUE(IsShown("FooterSection"));
    EXPECT_EQ(edited(), second->inst_provider);

    // With the edited human itself picked, the button closes the panel as before.
    ClickInTree("Human.2");
    PressHeader(kEditionButton);
    EXPECT_FALSE(IsShown("FooterSection"));
}

TEST_F(Desk, TheWindowsShortcutsWorkWhereverTheFocusIs) {
    // In a catalogue's own window, which floats beside the view.
    OpenEdition();
    Click("CombineSectionBtn");
    Click("NavigatorArea/Top");
    Click("Top/shirt");
    ASSERT_TRUE(IsShown("Top"));
    const std::string worn = UndoTitle();
    PressKey("Ctrl+Z");
    EXPECT_NE(UndoTitle(), worn) << "Ctrl+Z from the catalogue";

    // In the tree, after Esc.
    ClickInTree("Human.1");
    PressKey("Esc");
    PressKey("Ctrl+W");
    EXPECT_EQ(Editor(), nullptr) << "Ctrl+W closed the document from the tree";
    PressKey("Ctrl+N");
    ASSERT_NE(Editor(), nullptr) << "Ctrl+N made a new one";
}

TEST_F(Desk, EscOnTheBlendPopupGivesBackThePoseFromBeforeIt) {
    OpenPosture();
    const std::string item = Item("BodyListViewTab/Standing", 3);
    const auto thigh = [&] { return Joint(Right(JointId::Thigh)).GetJointLEulerAngles(); };
    const ZYRMathVector before = thigh();
    const std::string title = UndoTitle();
    Click("BodyListViewTab/StandingTab");
    Hover("BodyPresetExpanderHeader");
    Hover(item);
    Click(item + "/BlendBtn");
    DragSlider("BlendSlider", 0.8);
    ASSERT_GT((thigh() - before).Norm(), 0.05) << "the slider blends";

    PressKey("Esc");
    EXPECT_FALSE(IsShown("BlendSlider"));
    EXPECT_LT((thigh() - before).Norm(), 1e-9);
    EXPECT_EQ(UndoTitle(), title) << "nothing to undo";

    // The next popup starts at the origin again, and its tick keeps what it shows.
    Hover("BodyPresetExpanderHeader");
    Hover(item);
    Click(item + "/BlendBtn");
    DragSlider("BlendSlider", 0.5);
    Click("ValidBlendBtn");
    EXPECT_GT((thigh() - before).Norm(), 0.02);
    EXPECT_EQ(UndoTitle(), "Blend postures");
}

TEST_F(Desk, FollowMechanismSaysWhatItDidInTheStatusLine) {
    AddHuman();
    ClickInTree("Human.1");
    ClickMenuTitle("Tools");
    ChooseInMenu("HanToggleHumKinConnectionCbkHdr");
    EXPECT_THAT(Text("Prompt"), HasSubstr("Nothing to follow"));
    EXPECT_FALSE(IsChecked("HanToggleHumKinConnectionCbkHdr"));
}

TEST_F(Desk, MakeUpExportSaysWhatItWritesAndWritesTheBodysImage) {
    AddHuman();
    ClickHuman();
    PressHeader(kEditionButton);
    Click("MakeupSectionBtn");
    EXPECT_THAT(Text("TextureMeshHint"), HasSubstr("open Body under the human and click its mesh"));
    Screenshot("desk-makeup-hint");

    ClickInTree(human->human->GetSkinnedMesh(0)->GetDisplayName() + " mesh");
    Click("ExportBtn");
    ASSERT_TRUE(IsFileDialogShown());
    ChooseFile(TemporaryPath("body.png"));
    const std::optional<std::string> written = ReadEntireFile(TemporaryPath("body.png"), 64 << 20);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->substr(1, 3), "PNG");
}

TEST_F(Desk, AWeightThatNoBuildReachesIsMetAsNearlyAsItCanBeAndSaidSo) {
    CreateParametricManAndOpenHisIdentity();
    EXPECT_FALSE(IsShown("WeightNote"));

    Type("WeightValSpinBox", "30");
    const double reached = HanPLMServices::ComputeWeight(human->human);
    EXPECT_GT(reached, 35) << "no build is that light";
    ASSERT_TRUE(IsShown("WeightNote"));
    EXPECT_THAT(Text("WeightNote"), HasSubstr("No build weighs 30 kg at this height"));
    EXPECT_THAT(Text("WeightNote"), HasSubstr("Starved, weighs " + std::to_string(std::lround(reached))));
    Screenshot("desk-weight-note");

    // A weight that a build has is met, and the note goes.
    Type("WeightValSpinBox", std::to_string(std::lround(reached) + 10));
    EXPECT_NEAR(HanPLMServices::ComputeWeight(human->human), reached + 10, 1.5);
    EXPECT_FALSE(IsShown("WeightNote"));
}

TEST_F(Desk, ATallerBodyKeepsItsBuildAndTheWeightForItsHeight) {
    CreateParametricManAndOpenHisIdentity();
    const auto bodyMassIndex = [&] {
        const double metres = std::stod(Text("HeightValSpinBox")) * 0.001;
        return std::stod(Text("WeightValSpinBox")) / (metres * metres);
    };
    const double standard = bodyMassIndex();
    const double before = HanPLMServices::ComputeWeight(human->human);

    // Taller, shorter, and back: the weight follows the height at the standard body's build.
    for (const std::string height : {"1900", "1600", "1755"}) {
        SCOPED_TRACE(height);
        Type("HeightValSpinBox", height);
        EXPECT_NEAR(std::stod(Text("HeightValSpinBox")), std::stod(height), 1);
        EXPECT_NEAR(bodyMassIndex(), standard, 1.5);
        EXPECT_FLOAT_EQ(human->human->iso->polar.radius, 0) << "the pad stays on Standard";
        EXPECT_DOUBLE_EQ(human->human->iso->weights.at("standard"), 1);
    }
    EXPECT_NEAR(HanPLMServices::ComputeWeight(human->human), before, 2);
}

TEST_F(Desk, MovingAPinnedHumanAsksWhetherItsPinsComeAlong) {
    CreateManWithPinnedFeet();
    const auto footInScene = [&] { return occurrence->GetAbsPosition() * PositionOf(JointId::Foot); };
    const auto pinInScene = [&] {
        return Skeleton().GetMemberIK(MemberId::LeftLeg)->getConstraint()->GetRecord().target.GetOrigin();
    };
    const ZYRMathPoint pin = pinInScene();
    const auto ownFoot = [&] { return Joint(JointId::Foot).GetJointWMatrix().GetOrigin(); };
    const ZYRMathPoint standing = ownFoot();

    // Carried along: the feet stand where the human now stands, as one step of undo.
    ClickInTree("Human.1");
    ExpectPopup(Answer::Yes);
    DragCompass(CompassElement::TranslateFirst, {200, 0, 0});
    Settle();
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].message, HasSubstr("Move the pins with Human.1?"));
    EXPECT_LT(Distance(pinInScene(), pin + ZYRMathVector(200, 0, 0)), 1);
    EXPECT_EQ(UndoTitle(), "Move the pins of Human.1");
    EXPECT_LT(Distance(ownFoot(), standing), 1) << "the human stands as before the move";
    const ZYRMathPoint foot = footInScene();
    PressHeader(kEditionButton);
    Click("PostureSectionBtn");
    ClickEffector(MemberId::Hip);
    DragCompass(CompassElement::TranslateThird, {0, 0, -100});
    EXPECT_LT(Distance(footInScene(), foot), 1) << "the body does not lean back to the old place";
    CloseWindow("ZYRHumanGlobalEditionPanelCmd");

    // Kept where they were, on request: said so.
    ClickInTree("Human.1");
    ExpectPopup(Answer::No);
    DragCompass(CompassElement::TranslateFirst, {200, 0, 0});
    Settle();
    EXPECT_LT(Distance(pinInScene(), pin + ZYRMathVector(200, 0, 0)), 1);
    EXPECT_THAT(Text("Prompt"), HasSubstr("stay where they were"));
}

// A move that stretches a pinned body towards pins left where they were is one step: its undo gives back the very pose
// and skin of before, rather than solving the pins again from the stretched pose, and its redo the stretched ones.
TEST_F(Desk, UndoingTheMoveOfAPinnedHumanGivesBackItsVeryPose) {
    CreateManWithPinnedFeet();
    const auto skin = [&] {
        const auto positions = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        return std::vector<ZYRMathPointf>(positions.begin(), positions.end());
    };
    const ZYRMathTransformation placed = occurrence->GetAbsPosition();
    const SkeletonState before = Skeleton().GetState();
    const auto beforeSkin = skin();

    ClickInTree("Human.1");
    ExpectPopup(Answer::No);
    DragCompass(CompassElement::TranslateFirst, {350, 0, 0});
    Settle();
    ASSERT_EQ(UndoTitle(), "Move Human.1");
    const SkeletonState stretched = Skeleton().GetState();
    const auto stretchedSkin = skin();
    ASSERT_NE(stretched.angles, before.angles) << "the pins hold the feet back";

    Undo();
    EXPECT_EQ(occurrence->GetAbsPosition(), placed);
    EXPECT_TRUE(Skeleton().GetState() == before) << "the very pose of before";
    EXPECT_TRUE(skin() == beforeSkin) << "and skin";
    Redo();
    EXPECT_TRUE(Skeleton().GetState() == stretched) << "the very pose that the move left";
    EXPECT_TRUE(skin() == stretchedSkin) << "and skin";
}

TEST_F(Desk, ADockedCatalogueLeavesEveryTabOfThePanelInReach) {
    OpenEdition();
    Click("CombineSectionBtn");
    Click("NavigatorArea/Top");
    Click("Top/DockButton");
    Settle();
    Screenshot("desk-docked");
    const Bounds tab = BoundsOf("PostureSectionBtn"), flow = BoundsOf("SectionBtnFlow");
    EXPECT_GE(tab.y, flow.y);
    EXPECT_LE(tab.y + tab.height, flow.y + flow.height) << "the tab row keeps its second line";
    Click("PostureSectionBtn");
    EXPECT_TRUE(IsShown("AddCustomPostureBtn"));
}

TEST_F(Desk, TheFirstPersonViewAndWindowShowOneSight) {
    AddHuman();
    // The eyes look down at the table, the head stays level.
    for (const int eye : {int(JointId::Eye), Right(JointId::Eye)}) Joint(eye).SetFAPAngles(0.4, 0, 0, true);
    human->human->UpdateSkinningVisu();
    Editor()->Select(occurrence->GetPath());
    PressHeader("ZYRHumanCameraAttachmentCmdChkHdr");
    Advance(1);
    PressHeader("ZYRHumanCameraAttachmentViewerCmdChkHdr");
    Advance(1);
    Settle();
    const ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanCameraAttachmentViewerCmdHdr");
    const auto* shown = header ? Cast<ZYRHumanCameraAttachmentViewerCmd>(header->GetRunningCommand()) : nullptr;
    ASSERT_TRUE(shown && shown->GetViewerControl());
    const ZYRCamera window = shown->GetViewerControl()->GetCamera();
    const ZYRCamera view = Viewer()->GetMain3DViewpoint()->GetCamera();
    EXPECT_LT(ToDegrees(AngleBetween(window.sight, view.sight)), 1);
    EXPECT_LT(ZYRMathLine(view.eye, view.sight).DistanceTo(window.eye), 1) << "on the same line of sight";
}

TEST_F(Desk, CtrlZeroFramesTheSelectionOrWithNoneTheWholeScene) {
    ClickInTree("Handle");
    PressKey("Ctrl+0");
    Advance(0.5);
    const Bounds view = BoundsOf("View");
    const Pixel low = Project(kHandle), high = Project(kHandle + ZYRMathK * 300);
    EXPECT_NEAR((low.x + high.x) / 2, view.width / 2, view.width / 10) << "the handle is in the middle";
    EXPECT_GT(std::abs(low.y - high.y), view.height / 2) << "and fills the view";

    Editor()->GetCSO()->Empty();
    PressKey("Ctrl+0");
    Advance(0.5);
    EXPECT_LT(std::abs(Project(kHandle).y - Project(kHandle + ZYRMathK * 300).y), view.height / 4);
}

TEST_F(Desk, SurfacesSelectWhatTheyMadeAndSaySo) {
    AddHuman();
    ClickInTree("Human.1");
    PressHeader("HanExportToSurface");
    EXPECT_THAT(Text("Prompt"), HasSubstr("Surfaces of Human.1, with the"));
    EXPECT_THAT(Text("Prompt"), HasSubstr("is selected in the tree"));
    const std::vector<ZYRBaseUnknown*> selected = Editor()->GetSelectedObjects();
    ASSERT_EQ(selected.size(), 1U);
    const auto* made = Cast<ZYRIPLMNavOccurrence>(selected.front());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetAlias(), "Surfaces of Human.1");
}

TEST_F(Desk, EditIn3DThickensABoneAsFarAsTheArrowIsDraggedWhateverTheNumberOfSteps) {
    OpenEdition();
    if (!IsShown("EditIn3DBtn")) Click("EditProportionExpanderHeader");
    Click("EditIn3DBtn");
    ClickBone(JointId::Forearm);
    const double before = std::stod(Text("WeightVal"));
    // 40 mm along the arrow, in six steps: a tenth more girth.
    DragCompass(CompassElement::TranslateSecond, Compass().GetPosition().second.Normalized() * 40);
    EXPECT_NEAR(ForearmSection().first, 1.1, 0.005);
    EXPECT_NEAR(ForearmSection().second, 1.1, 0.005);
    EXPECT_LT(std::stod(Text("WeightVal")), before + 3) << "a forearm a tenth thicker weighs little";
}

TEST_F(Desk, EachItemOfACatalogueSaysWhatItIs) {
    OpenEdition();
    Click("CombineSectionBtn");
    Click("NavigatorArea/Top");
    EXPECT_THAT(TooltipOf("Top/shirt"), HasSubstr(">Shirt<"));
    EXPECT_THAT(TooltipOf("Top/polo"), HasSubstr(">Polo<"));
}

// The README's tour, step by step, as a newcomer does it: every click is on something that the view or the panel shows.
TEST_F(Desk, TheReadmesElevenStepsWithRealInput) {
    const auto edited = [] { return ZYRVivoExpHumanInstanceSwitcher::GetCurrentEditedHumanInstance(); };

    // Create: a forearm's length behind the middle of the table's long edge, on floor that the view shows.
    const ZYRMathPoint stand{0, 0, 0};
    ASSERT_TRUE(Reaches(Project(stand)));
    CreateMan(stand);
    HumanData* const first = human;
    ZYRIPLMNavOccurrence* const firstOccurrence = occurrence;
    EXPECT_LT(Distance(occurrence->GetAbsPosition().GetOrigin(), stand), 30);

    // Identity: the scale, then back.
    PressHeader(kEditionButton);
    EXPECT_TRUE(IsShown("ScaleEditor")) << "the panel opens on Identity";
    const double height = human->skeleton->ComputeHeight();
    Type("ScaleEditor", "1.1");
    EXPECT_NEAR(human->skeleton->ComputeHeight() / height, 1.1, 0.01);
    PressKey("Ctrl+Z");
    EXPECT_NEAR(human->skeleton->ComputeHeight(), height, 1e-6);

    // Dress.
    Click("CombineSectionBtn");
    Click("NavigatorArea/Top");
    Click("Top/shirt");
    EXPECT_EQ(UndoTitle(), "Change body part");
    CloseWindow("Top");

    // Make up.
    Click("MakeupSectionBtn");
    Click(Item("MakeupLayStack/SkinColorContent", 6));
    EXPECT_EQ(UndoTitle(), "Change skin colour");

    // A parametric body, then back to the first human by the tree.
    DoubleClickInTree("Workstation");
    EXPECT_FALSE(IsShown("FooterSection"));
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Click(Item("ManSection/ListView", ItemCount("ManSection/ListView") - 1));
    Click("BtnValidate");
    ClickAt(Project({1800, 1200, 0}));
    ASSERT_NE(HanPLMServices::GetErgoHumanFromCSO(), firstOccurrence);
    PressHeader(kEditionButton);
    // The panel opens on the section used last, Make-up here.
    Click("IdentitySectionBtn");
    Type("HeightValSpinBox", "1900");
    EXPECT_EQ(UndoTitle(), "Change height");
    ClickInTree("Human.1");
    PressHeader(kEditionButton);
    ASSERT_EQ(edited(), first->inst_provider) << "Edit Human opens the human picked in the tree";
    occurrence = firstOccurrence;
    human = first;

    // Pose: the right hand's cube, its blue arrow down.
    Click("PostureSectionBtn");
    ClickEffector(MemberId::RightArm);
    const ZYRMathPoint wrist = PositionOf(Right(JointId::Hand));
    DragCompass(CompassElement::TranslateThird, {0, 0, -100});
    EXPECT_LT(PositionOf(Right(JointId::Hand)).z, wrist.z - 50);
    PressKey("Ctrl+Z");

    // Pin both feet, and bring the pelvis down.
    const ZYRMathPoint feet[] = {PositionOf(JointId::Foot), PositionOf(Right(JointId::Foot))};
    for (const int leg : {MemberId::LeftLeg, MemberId::RightLeg}) {
        ClickEffector(leg);
        Click("HardType");
        ClickAt({BoundsOf("View").width - 40, 40});  // the sky, which puts the compass away
    }
    ClickEffector(MemberId::Hip);
    const double hips = PositionOf(JointId::Hips).z;
    DragCompass(CompassElement::TranslateThird, {0, 0, -150});
    EXPECT_LT(PositionOf(JointId::Hips).z, hips - 100);
    EXPECT_LT(Distance(PositionOf(JointId::Foot), feet[0]), 1);
    EXPECT_LT(Distance(PositionOf(Right(JointId::Foot)), feet[1]), 1);

    // Grab: the handle, the right hand's cube, Reach.
    if (!IsShown("AutoGrab")) Click("GrabExpander/Header");
    ClickAt({BoundsOf("View").width - 40, 40});  // the sky, where the pelvis's compass would cover the handle
    Click("AutoGrab");
    ClickAt(Project(kHandle + ZYRMathK * 150));
    ASSERT_EQ(Text("GrabbedObject"), "Handle");
    ClickEffector(MemberId::RightArm);
    Click("ReachObject");
    Advance(1.5);
    EXPECT_GT(Flexion(Right(JointId::Middle2)), 0.5) << "the fingers close round the handle";
    EXPECT_EQ(UndoTitle(), "Grab");
    Screenshot("tour-grab");

    // Save two postures, and play them.
    Click("AddCustomPostureBtn");
    Click(Item("BodyListViewTab/Standing", 3));
    Advance(0.3);
    Click("AddCustomPostureBtn");
    ClickInTree("Postures/Posture.1");
    ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    PressHeader("Play");
    Advance(0.5);
    EXPECT_TRUE(IsShown("PlayerBar"));
    Click("ClosePlayer");

    // A script panel: the lever, linked to the right hand, followed.
    ClickInTree("Human.1");
    ClickMenuTitle("Tools");
    ChooseInMenu("HanEditHumKinConnectionCmdHdr");
    Advance(0.2);
    ASSERT_TRUE(IsShown("KinConnectionPanel"));
    ChooseInCombo("MechanismCombo", 1);
    Settle();
    ClickInTree("Lever/Arm/Grip");
    int row = 0;
    while (row < 6 && Text("JointName" + std::to_string(row)) != "Right hand") ++row;
    Click("LinkBtn" + std::to_string(row));
    EXPECT_EQ(Text("JointPart" + std::to_string(row)), "Grip");
    ClickInTree("Human.1");
    ClickMenuTitle("Tools");
    ChooseInMenu("HanToggleHumKinConnectionCbkHdr");
    EXPECT_THAT(Text("Prompt"), HasSubstr("Follow Mechanism is on"));
    const ZYRMathPoint held = PositionOf(Right(JointId::Hand));
    Click("PlayBtn");
    Advance(1);
    EXPECT_TRUE(IsShown("PlayerBar"));
    EXPECT_GT(Distance(PositionOf(Right(JointId::Hand)), held), 20) << "the hand goes with the lever";
    Screenshot("tour-follow");
}

}  // namespace

TEST_F(Desk, TheParametricBodysNumberBoxesFitInThePanel) {
    CreateParametricManAndOpenHisIdentity();
    if (!IsShown("obese_spin")) Click("AdvancedHeader");
    Screenshot("desk-parametric-advanced");
    const Bounds panel = BoundsOf("IdentityScroll");
    for (const std::string box : {"HeightValSpinBox", "WeightValSpinBox", "age_spin", "gender_spin", "starved_spin",
                                  "standard_spin", "bodybuilded_spin", "obese_spin"}) {
        const Bounds shown = BoundsOf(box);
        EXPECT_LE(shown.x + shown.width, panel.x + panel.width) << box << " is cut at the panel's right edge";
    }
}

// A catalogue's window is narrow: its title shrinks to fit, and does not end in an ellipsis.
TEST_F(Desk, AFloatingCataloguesTitleFitsItsNarrowWindowWhole) {
    OpenEdition();
    Click("CombineSectionBtn");
    Click("NavigatorArea/LeftGloves");
    ASSERT_TRUE(IsShown("LeftGloves"));
    Screenshot("desk-left-gloves");
    EXPECT_EQ(Text("LeftGloves/WindowTitle"), "Left glove");
    EXPECT_THAT(TooltipOf("LeftGloves/WindowTitle"), HasSubstr(">Left glove<"));

    // The ink of the title's last glyphs: an ellipsis is dots on the baseline, the "e" of "glove" rises above it.
    const Picture title = Grab("LeftGloves/WindowTitle");
    const Rgb paper = title.At({title.width - 1, 0});
    const auto inked = [&](int x, int y) {
        const Rgb c = title.At({x, y});
        return std::abs(c.red - paper.red) + std::abs(c.green - paper.green) + std::abs(c.blue - paper.blue) > 150;
    };
    int top = title.height, bottom = -1, last = -1;
    for (int y = 0; y < title.height; ++y) {
        for (int x = 0; x < title.width; ++x) {
            if (!inked(x, y)) continue;
            top = std::min(top, y), bottom = std::max(bottom, y), last = std::max(last, x);
        }
    }
    ASSERT_GE(last, 0) << "no title";
    bool risesAboveTheBaseline = false;
    for (int x = last - 3; x <= last; ++x)
        for (int y = top; y < top + (bottom - top) * 11 / 20; ++y) risesAboveTheBaseline |= inked(x, y);
    EXPECT_TRUE(risesAboveTheBaseline) << "the title ends in an ellipsis";
}

// Edit in 3D's cubes are a few pixels wide: a click just beside one, on nothing else, takes it.
TEST_F(Desk, EditIn3DsCubesTakeAClickJustBesideThem) {
    OpenEdition();
    if (!IsShown("EditIn3DBtn")) Click("EditProportionExpanderHeader");
    Click("EditIn3DBtn");
    MoveTo(Project(MiddleOfBone(JointId::Spine2)));
    Wheel(-3);
    Settle();
    const Pixel cube = Project(MiddleOfBone(JointId::Forearm)), beside = cube + Pixel{0, -9};
    const Rgb backdrop = Grab().At(beside);
    ASSERT_GT(backdrop.blue, backdrop.red) << "the pixel beside the cube shows the forearm, not the sky";
    Screenshot("desk-edit3d-cubes");
    ClickAt(beside);
    ASSERT_TRUE(Compass().IsShown()) << "the click beside the cube took nothing";
    EXPECT_LT(Distance(Compass().GetPosition().origin, MiddleOfBone(JointId::Forearm)), 1);
    // The forearm's own arrow thickens it, as from a click on the cube.
    DragCompass(CompassElement::TranslateSecond, Compass().GetPosition().second.Normalized() * 40);
    EXPECT_GT(ForearmSection().first, 1.05);
}
