/*
 * Checks the document's model without a window: the order of features, undo and redo, events,
 * selection, solids and visibility. The fixture puts a set of four features and the workstation's
 * products into one new document and makes that document's undo stack the current one. A test
 * opens a step, changes features or products, and then reads the state back after undoing or
 * redoing. Changes belong to the step opened last, so the order of OpenUndoStep and the changes is
 * part of each case.
 */
#include <gmock/gmock.h>

#include "model/Document.h"
#include "model/Feature.h"
#include "model/Selection.h"

using testing::ElementsAre;

namespace {

Ref<ZYRISpecObject> Feature(const char* name) {
    return MakeRef<ZYRISpecObject>(ZYRMetaClass::Declare("TestFeature", &ZYRISpecObject::MetaObject()), name, "");
}

// Puts a feature tree under a product. GetRepresentation hands out a plain pointer, which stays
// good as long as this reference holds the feature.
class FeatureProduct : public ZYRIPLMNavReference {
public:
    explicit FeatureProduct(ZYRISpecObject* top) : ZYRIPLMNavReference("Holder"), _top(top) {}
    ModelObject* GetRepresentation() const override { return _top; }

private:
    Ref<ZYRISpecObject> _top;
};

// Writes a word for each call that the undo stack makes around a step. It keeps a reference to the
// test's string, which therefore has to exist at each undo and redo.
class LoggingUndo : public ZYRCommandGlobalUndo {
public:
    explicit LoggingUndo(std::string& log) : _log(log) {}
    HRESULT BeforeUndo() override { return Log("before-undo "); }
    HRESULT AfterUndo() override { return Log("after-undo "); }
    HRESULT BeforeRedo() override { return Log("before-redo "); }
    HRESULT AfterRedo() override { return Log("after-redo "); }

private:
    HRESULT Log(const char* word) {
        _log += word;
        return S_OK;
    }
    std::string& _log;
};

/// A workstation with a set of the features A, B, C and D.
class Model : public testing::Test {
protected:
    // The members are ready before this body runs. No step is open while the set is filled, so
    // undoing never takes the four features away.
    Model() {
        UndoStack::SetCurrent(&undo);
        for (const char* name : {"A", "B", "C", "D"}) set->Append(Feature(name));
        document->GetRoot()->AddProduct(MakeRef<FeatureProduct>(set));
    }

    std::string Order() const {
        std::string order;
        for (const ZYRISpecObject* child : set->GetChildren()) order += child->GetAlias();
        return order;
    }
    void MoveBoxTo(double x) { box->SetPosition(ZYRMathTransformation(ZYRMathI * x)); }
    double BoxX() const { return box->GetAbsPosition().GetOrigin().x; }

    // The order of these members matters, since they are initialised from top to bottom: the undo
    // stack and the box come from the document, and boxStart reads the box. The box is held by
    // reference count and so survives its removal from the document.
    Ref<ZYRDocument> document = ZYRDocument::New();
    UndoStack& undo = document->GetUndoStack();
    Ref<ZYRISpecObject> set = Feature("Set");
    Ref<ZYRIPLMNavOccurrence> box = document->FindProduct("Box");
    const double boxStart = BoxX();
};

TEST_F(Model, PlacingInsertsBeforeAPositionCountedBeforeTheRemoval) {
    // Positions count from 1. Moving A (1) to 4 puts it before D, which stood there: BCAD.
    // Position 5 is past the last and appends: BCDA. B to 2 or 3 stays where it is, and 0 and 6
    // are out of range and change nothing.
    const struct {
        int child, position;
        const char* order;
    } cases[] = {{4, 2, "ADBC"}, {1, 4, "BCAD"}, {1, 5, "BCDA"}, {2, 2, "ABCD"},
                 {2, 3, "ABCD"}, {2, 0, "ABCD"}, {2, 6, "ABCD"}};
    for (const auto& [child, position, order] : cases) {
        OpenUndoStep("Test", "Place");
        set->Place(set->GetChildAtPosition(child), position);
        EXPECT_EQ(Order(), order) << child << " to " << position;
        // Brings back ABCD, from which the next case starts.
        undo.Undo();
    }
    // The set would become a child of its own child, a loop in the tree, so it is refused.
    EXPECT_EQ(set->GetChildAtPosition(1)->Append(set), E_INVALIDARG);
}

TEST_F(Model, AStepCapturesEveryChangeUntilTheNextAndPlaysThemBothWays) {
    const Ref<ZYRISpecObject> first = set->GetChildAtPosition(1);
    OpenUndoStep("Test", "Many");
    first->SetAlias("a");
    first->SetDouble("weight", 2);
    set->Remove(set->GetChildAtPosition(2));
    set->Place(Feature("E"), 1);
    // Three moves in one step: undoing it leads straight back to the start, not through 2 and 1.
    for (const double x : {1, 2, 3}) MoveBoxTo(x);
    document->GetRoot()->RemoveProduct(document->FindProduct("Seat"));
    OpenUndoStep("Test", "One");
    MoveBoxTo(4);

    // The second round shows that a redo leaves the steps as good for undoing as they were.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(BoxX(), 3);
        EXPECT_EQ(undo.GetUndoTitle(), "Many");
        EXPECT_EQ(undo.GetRedoTitle(), "One");

        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(Order(), "ABCD");
        EXPECT_EQ(first->GetDouble("weight"), std::nullopt);
        EXPECT_EQ(BoxX(), boxStart);
        EXPECT_EQ(document->GetRoot()->GetChildren()[2]->GetAlias(), "Seat");
        EXPECT_FALSE(undo.Undo());

        ASSERT_TRUE(undo.Redo() && undo.Redo());
        // B was removed, E placed before the first child, and A renamed to a.
        EXPECT_EQ(Order(), "EaCD");
        EXPECT_EQ(first->GetDouble("weight"), 2);
        EXPECT_EQ(BoxX(), 4);
        EXPECT_FALSE(document->FindProduct("Seat"));
    }
}

TEST_F(Model, WithdrawingRollsBackAndGivesBackWhatCouldBeRedone) {
    OpenUndoStep("Test", "Earlier");
    MoveBoxTo(1);
    undo.Undo();
    const Ref<ZYRUndoCommand> lower = OpenUndoStep("Test", "Lower");
    MoveBoxTo(2);
    // A change in a new step drops what could be redone; withdrawing that step brings it back.
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(lower->Withdraw(), S_OK);
    EXPECT_EQ(BoxX(), boxStart);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.GetRedoTitle(), "Earlier");

    const Ref<ZYRUndoCommand> buried = OpenUndoStep("Test", "Buried");
    const Ref<ZYRUndoCommand> top = OpenUndoStep("Test", "Top");
    // Only the step on top can be withdrawn, and Top lies over this one. Once undone, Top can
    // still be withdrawn and then is no longer offered for redoing.
    EXPECT_EQ(buried->Withdraw(), E_FAIL);
    undo.Undo();
    EXPECT_EQ(top->Withdraw(), S_OK);
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(Model, TheStepsObjectSurroundsItsChangesAndObserversComeLast) {
    std::string log;
    const auto change = [&log](const char* name) { return [&log, name](EGlobalUndoType) { log += name; }; };
    const Subscription observer = ZYROmbUndoRedoObserverServices::ObserverSubscription(
        [&](UndoObservation code) { log += std::to_string(static_cast<int>(code)); });
    // Recorded with no step open, this change travels with the step that follows, as the log below
    // shows.
    undo.RecordHidden(change("hidden "));
    // A transaction may be filled before its step is made.
    const ZYRAfrTransactionId transaction = ZYRAfrNewTransaction("Test");
    undo.Record(change("early "));
    {
        const OmbUndoRedoContext context;
        ZYRUndoCommand::Create("Step", MakeRef<LoggingUndo>(log), context)->AddTransaction(transaction);
        // Undo is refused as long as the context is open.
        EXPECT_FALSE(undo.Undo());
    }
    undo.Record(change("late "));

    undo.Undo();
    // Undoing runs the changes backwards, between the two calls of the step's object, and the
    // observer's code comes last. The exchange empties the log for the redo.
    EXPECT_EQ(std::exchange(log, {}), "before-undo late early hidden after-undo 4");
    undo.Redo();
    EXPECT_EQ(log, "before-redo hidden early late after-redo 6");
}

TEST_F(Model, TheDocumentRepeatsTheEventsOfNestedObjects) {
    const auto lid = box->AddProduct(MakeRef<ZYRIPLMNavReference>("Lid"), ZYRMathTransformation(ZYRMathI * 10));
    std::vector<std::string> log;
    Subscriptions subscriptions;
    for (const ZYREventName name : {ZYRIMovable::MOVED(), ModelObject::DELETED()}) {
        subscriptions += Subscribe(document, name, [&](const ZYRCallbackEvent& event) {
            log.push_back(std::string(event.name) + ' ' + Query<ZYRIAlias>(event.publisher)->GetAlias());
        });
    }
    MoveBoxTo(100);
    EXPECT_EQ(lid->GetAbsPosition().GetOrigin().x, 110);
    // A position that is not a number is refused and raises no event, so the log holds a single
    // move of the box.
    EXPECT_EQ(box->SetPosition(ZYRMathTransformation(ZYRMathI * NAN)), E_INVALIDARG);
    document->GetRoot()->RemoveProduct(box);
    EXPECT_THAT(log, ElementsAre("MOVED Box", "MOVED Lid", "DELETED Box", "DELETED Lid"));
    EXPECT_FALSE(lid->GetDocument());
}

TEST_F(Model, TheSelectionComparesPathsByContentAndBatchesItsChanges) {
    const auto selection = MakeRef<ZYRCSO>();
    std::vector<std::pair<int, int>> changes;
    const Subscription subscription =
        Subscribe(selection, ZYRCSOChangeNotification::ClassName(), [&](const ZYRCallbackEvent& event) {
            const auto* change = Cast<ZYRCSOChangeNotification>(event.notification);
            changes.emplace_back(change->removed.size(), change->added.size());
        });
    selection->AddElement(box->GetPath());
    // An equal path is already selected, so this adds nothing and notifies nobody.
    selection->AddElement(box->GetPath());
    selection->AddElement(set->GetPath(), Notify::Later);
    // This path holds the box alone, without what lies above it, and so differs from GetPath(). In
    // the batch the set comes and goes, this path is added and the full one removed: one removed,
    // one added. It is then the element that RemoveElementsHolding takes out.
    selection->AddElement(MakeRef<ZYRPathElement>(box), Notify::Later);
    selection->RemoveElement(set->GetPath(), Notify::Later);
    selection->RemoveElement(box->GetPath(), Notify::Later);
    selection->DispatchChange();
    selection->RemoveElementsHolding(box);
    EXPECT_THAT(changes, ElementsAre(std::pair(0, 1), std::pair(1, 1), std::pair(1, 0)));
    EXPECT_TRUE(selection->IsEmpty());
}

TEST_F(Model, TheWorkstationsSolidsAreClosedAndFaceOutwards) {
    for (const char* name : {"Floor", "Table", "Seat", "Box", "Handle"}) {
        for (const ProductMesh& mesh : document->FindProduct(name)->GetReference()->GetShape()) {
            ZYRMathVector area;
            double volume = 0;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const auto corner = [&](int k) { return ZYRMathPoint(mesh.positions[mesh.indices[i + k]]); };
                // The cross product follows the winding of the corners and is twice the triangle's
                // area long. It has to agree with the stored normal.
                const ZYRMathVector normal = Cross(corner(1) - corner(0), corner(2) - corner(0));
                EXPECT_GT(Dot(normal, mesh.normals[mesh.indices[i]]), 0) << name;
                // Over a closed surface the area vectors cancel out to zero; a missing triangle
                // would leave a rest.
                area += normal;
                // Adds six times the volume of the tetrahedron between the triangle and the
                // origin. The sum is positive if the faces look outwards and negative if they are
                // turned inwards.
                volume += Dot(normal, corner(0).AsVector());
            }
            EXPECT_NEAR(area.Norm(), 0, 1) << name;
            EXPECT_GT(volume, 0) << name;
        }
    }
}

TEST_F(Model, OnlyAProductsOwnRepresentationBecomesItsCurrentOne) {
    ZYRIPLMNavOccurrence* lever = document->FindProduct("Lever");
    const Ref<ZYRIPLMNavRepOccurrence> mechanism = lever->GetRepOccurrences().front();
    EXPECT_EQ(lever->GetCurrentTechnoRep(), nullptr);
    EXPECT_EQ(box->SetCurrentTechnoRep(mechanism.Get()), E_INVALIDARG) << "another product's";
    EXPECT_EQ(lever->SetCurrentTechnoRep(box.Get()), E_INVALIDARG) << "no representation";
    // The two refused calls have left the lever without a current representation.
    EXPECT_EQ(lever->GetCurrentTechnoRep(), nullptr);
    EXPECT_EQ(lever->SetCurrentTechnoRep(mechanism.Get()), S_OK);
    EXPECT_EQ(lever->GetCurrentTechnoRep(), mechanism);
}

TEST_F(Model, AHiddenProductHidesWhatIsUnderItAndUndoShowsItAgain) {
    ZYRIPLMNavOccurrence* lever = document->FindProduct("Lever");
    ZYRIPLMNavOccurrence* arm = lever->GetChildren()[1];
    OpenUndoStep("Hide", "Hide");
    lever->SetShown(false);
    EXPECT_FALSE(lever->IsShown());
    // IsShown tells a product's own flag, which hiding the parent leaves alone; IsHiddenInScene
    // also takes the products above into account.
    EXPECT_TRUE(arm->IsShown()) << "its own state";
    EXPECT_TRUE(arm->IsHiddenInScene());
    undo.Undo();
    EXPECT_TRUE(lever->IsShown());
    EXPECT_FALSE(arm->IsHiddenInScene());
}

}  // namespace
