// The answers of the kinematic connection editor and of the follower where a careless reading would lose data,
// write half of a change or report a failure as a success.
#include <gmock/gmock.h>

#include <functional>

#include "command/Application.h"
#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "human/plm/Connections.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "model/Document.h"
#include "script/HumanScript.h"
#include "scripting/mechanism/HanEditHumKinConnectionCmd.h"
#include "scripting/mechanism/HanToggleHumKinConnectionCbk.h"
#include "scripting/universal/HanUniversalPages.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

/// Public, so that the cases' functions reach it.
class MechanismFaults : public PosingDriver<Journey> {
public:
    // Launches with a window of its own size in place of the base fixture's set-up.
    void SetUp() override { Launch(1600, 1000); }

    // Adds a human when there is none yet. A case may therefore add and alter its human first and
    // open the editor on it afterwards, as the unbound joint case does.
    HanEditHumKinConnectionCmd& OpenEditor() {
        if (!human) AddHuman();
        Editor()->Select(occurrence->GetPath());
        PressHeader("HanEditHumKinConnectionCmdHdr");
        Advance(0.2);
        editor = Cast<HanEditHumKinConnectionCmd>(
            ZYRCommandHeader::GetHeaderFromList("HanEditHumKinConnectionCmdHdr")->GetRunningCommand());
        EXPECT_TRUE(editor);
        return *editor;
    }
    // Found by position: the first child of the lever's second child. Reordering the product's
    // children would silently make this another part.
    ZYRIPLMNavOccurrence* Handle() const {
        return Editor()->GetDocument()->FindProduct("Lever")->GetChildren()[1]->GetChildren().front();
    }
    // Script values belong to the editor's world, so OpenEditor must have run before anything is
    // wrapped.
    ES::Value Wrapped(ZYRBaseUnknown* object) const { return HanPointerWrapper::NewPtr(*editor->GetWorld(), object); }
    ZYRISpecObject* Connection() const {
        const auto connections = HanPLMServicesConnection::getAllMechanismConnection(human);
        return connections ? connections->front().Get() : nullptr;
    }
    // Asks the connection itself which mechanism it names, not the editor. The two can disagree
    // after an undo, and that is what the choice cases look at.
    ZYRBaseUnknown* NamedMechanism() const {
        return HanPLMServicesConnection::getAttrRepOccurrenceToMechanism(Connection(), nullptr);
    }
    /// The joint's attachable position in the editor's lists.
    int IkIdOf(const std::string& display) {
        // The position in the alias list is the same number that SelectProductLinkToIK and
        // GetIKBoneFeature take. An unknown name records a failure and gives -1.
        ES::Array names = ES::Array::New(*editor->GetWorld());
        editor->GetIKAliasList(names);
        for (int i = 0; i < names.Length(); ++i) {
            if (names.Get(i).ToString() == display) return i;
        }
        ADD_FAILURE() << "No attachable joint " << display;
        return -1;
    }

    // Set by OpenEditor and null before it, which is how a case can tell that its preparation
    // broke off early.
    Ref<HanEditHumKinConnectionCmd> editor;
};

// One situation and its expected answer. The steps run in the order prepare, call, check: prepare
// must leave the editor open, call gives the code to compare with answer, and check may be null
// when the code says enough.
struct FaultCase {
    const char* name;
    const char* fault;
    std::function<void(MechanismFaults&)> prepare;
    std::function<int(MechanismFaults&)> call;
    int answer;
    std::function<void(MechanismFaults&)> check;
};

const FaultCase kCases[] = {
    {"UnboundJointIsRefused", "a joint without a bone feature keeps the others' bones and cannot be linked",
     [](MechanismFaults& t) {
         // The bone is removed before the editor opens, so the editor meets a human that already
         // lacks it. OpenEditor finds this human and adds no second one.
         t.AddHuman();
         const std::string head = t.Joint(JointId::Head).GetName();
         for (const Ref<ZYRISpecObject>& bone : HanPLMServices::GetBones(t.human->dataRef->feat.root)) {
             if (bone->GetName() == head) {
                 ASSERT_EQ(bone->GetFather()->Remove(bone), S_OK);
             }
         }
         t.OpenEditor();
     },
     [](MechanismFaults& t) { return t.editor->SelectProductLinkToIK(t.IkIdOf("Head"), t.Wrapped(t.Handle())); }, -1,
     [](MechanismFaults& t) {
         // With the head's bone gone, a bone list that merely left it out would shift the later
         // entries. The hand's index must still lead to the hand's own bone.
         const int hand = t.IkIdOf("Right hand");
         const auto* bone = Cast<ZYRISpecObject>(HanPointerWrapper::Unwrap(t.editor->GetIKBoneFeature(hand)));
         ASSERT_TRUE(bone);
         EXPECT_EQ(bone->GetName(), t.Joint(Right(JointId::Hand)).GetName()) << "the lists stay lined up";
         EXPECT_EQ(t.editor->SelectProductLinkToIK(hand, t.Wrapped(t.Handle())), 0);
     }},
    {"NamesIntoUnvaluedArray", "a name list into an unvalued array", [](MechanismFaults& t) { t.OpenEditor(); },
     [](MechanismFaults& t) {
         // Default-constructed and never given a value, unlike the arrays that IkIdOf creates in
         // the editor's world.
         ES::Array unvalued;
         return t.editor->GetMechanismConnectionNameList(unvalued);
     },
     E_INVALIDARG, nullptr},
    {"IndexIntoNoConnections", "an index into no connection list",
     [](MechanismFaults& t) {
         // The editor opens first and the connection is taken away under it, so even index 0
         // points at nothing.
         t.OpenEditor();
         t.human->dataRef->feat.kin_connection_set->Remove(t.Connection());
     },
     [](MechanismFaults& t) { return t.editor->SetEditingMechanismConnection(0); }, E_FAIL, nullptr},
    {"ChoiceAfterUndo", "the remembered choice after an undo",
     [](MechanismFaults& t) {
         // The undo clears the name in the connection, while the editor may still remember row 0
         // as chosen. Treating the same row as no change would then answer 0 and write nothing.
         t.OpenEditor();
         ASSERT_EQ(t.editor->SelectMechanism(0), 0);
         t.Undo();
         ASSERT_EQ(t.NamedMechanism(), nullptr);
     },
     [](MechanismFaults& t) { return t.editor->SelectMechanism(0); }, 0,
     [](MechanismFaults& t) { EXPECT_NE(t.NamedMechanism(), nullptr) << "choosing it again names it again"; }},
    {"ChoiceAfterOtherConnection", "the remembered choice after another connection is edited",
     [](MechanismFaults& t) {
         // Here the name is cleared by a direct write, and the connection is then set for editing
         // again. A choice remembered from before must not stop row 0 from being written.
         t.OpenEditor();
         ASSERT_EQ(t.editor->SelectMechanism(0), 0);
         HanPLMServicesConnection::setAttrLinkFromMechanismRepOccurrence(t.Connection(), nullptr, nullptr);
         ASSERT_EQ(t.editor->SetEditingMechanismConnection(0), 0);
     },
     [](MechanismFaults& t) { return t.editor->SelectMechanism(0); }, 0,
     [](MechanismFaults& t) { EXPECT_NE(t.NamedMechanism(), nullptr); }},
    {"PlayerOnNoMechanism", "a player started on what is no mechanism", [](MechanismFaults& t) { t.OpenEditor(); },
     [](MechanismFaults& t) { return t.editor->LaunchMechanismPlayer(t.Wrapped(t.Handle())); }, E_FAIL,
     [](MechanismFaults& t) { EXPECT_FALSE(t.IsShown("PlayerBar")); }},
};
class MechanismFaultCase : public MechanismFaults, public testing::WithParamInterface<FaultCase> {};

TEST_P(MechanismFaultCase, AnswersSoundlyAndWritesNothingHalfway) {
    const FaultCase& fault = GetParam();
    SCOPED_TRACE(fault.fault);
    const ExpectedDiagnostics assertions;
    fault.prepare(*this);
    // A failed assertion inside prepare leaves just that function, so the case is stopped here if
    // no editor was opened.
    ASSERT_TRUE(editor);
    // Counted after prepare, which may make steps itself, as the cases that choose a mechanism
    // beforehand do.
    const std::size_t steps = UndoStack::Current().GetUndoCount();
    EXPECT_EQ(fault.call(*this), fault.answer);
    // An answer of 0 is a success and may well open a step, so the stack is compared for refusals
    // alone.
    if (fault.answer != 0) {
        EXPECT_EQ(UndoStack::Current().GetUndoCount(), steps) << "a refusal opens no step";
    }
    if (fault.check) fault.check(*this);
}

// The name field becomes part of the case's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Mechanism, MechanismFaultCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(MechanismFaults, APageAroundNoSectionEndsCleanly) {
    AddHuman();
    Editor()->Select(occurrence->GetPath());
    const ExpectedDiagnostics popups;
    const Ref<HanLegacyHumanSectionPage> alone = new HanLegacyHumanSectionPage();
    EXPECT_EQ(alone->GetSection(), nullptr);
    alone->RequestDelayedDestruction();
    // The destruction was only requested; running the idle calls carries it out here, while the
    // expected diagnostics are still in place.
    ZYRApplication::RunIdleCalls();

    PressHeader("HanUniversalEditorHdr");
    Advance(0.2);
    auto* universal =
        Cast<ZYRHumanCmdTemplate>(ZYRCommandHeader::GetHeaderFromList("HanUniversalEditorHdr")->GetRunningCommand());
    ASSERT_TRUE(universal);
    // An unknown section still gives a page, made around nothing, whereas an unknown page name
    // further down leaves no page. Both calls answer 0, so the page itself has to be looked at.
    EXPECT_EQ(universal->LoadFunctionPage("HanLegacyHumanSectionPage", "NoSuchSection"), 0);
    const auto* page = Cast<HanLegacyHumanSectionPage>(universal->GetPage());
    ASSERT_TRUE(page) << "the page is made around no section";
    EXPECT_EQ(page->GetSection(), nullptr);
    EXPECT_EQ(universal->LoadFunctionPage("NoSuchPage", ""), 0);
    EXPECT_EQ(universal->GetPage(), nullptr) << "an unknown page leaves none";
    Settle();
    CloseWindow("UniversalEditorPanel");
    Settle();
}

}  // namespace
