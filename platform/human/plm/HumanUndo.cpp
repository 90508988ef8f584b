/*
 * Puts changes of a human's run-time model on the undo stack as pairs of states, before and after,
 * each restored whole. The edit is made first and handed over afterwards: on a read-only human it
 * is taken back at once, otherwise a step is opened and the transaction is recorded in it as a
 * closure. A transaction asks its instance for valid data at each replay, so a step whose human is
 * no longer valid changes nothing. One object, made on first use, announces finished undos and
 * redos and remembers the step between BeginTransaction and EndTransaction.
 */
#include "human/plm/HumanUndo.h"

#include "core/Catalogues.h"
#include "frame/ApplicationFrame.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/KalvoEngine.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/RTHuman.h"

namespace {

constexpr const char* kTransactionName = "ZYRVivoExpHumanHistoryAddTransaction";

/// From the make-up of the human's last such step to the present one.
class MakeUpTransaction : public ZYRVivoExpHumanEditionTransaction {
public:
    // Building one has a side effect: it commits the present make-up in the starter. Build it only
    // when the step will be recorded or undone at once.
    MakeUpTransaction(ZYRIHumanInstance* instance, ZYRHumanKalvoEngine& starter)
        : ZYRVivoExpHumanEditionTransaction(instance),
          _origin(starter.CommitMakeUp()),
          _target(starter.GetDoc()->getRecipe().skin) {}

    HRESULT UndoTransaction() override { return Restore(_origin); }
    HRESULT RedoTransaction() override { return Restore(_target); }

private:
    HRESULT Restore(const SkinLook& makeUp) const {
        const HumanData* data = GetHumanData();
        if (!data) return E_FAIL;
        data->starter->RestoreMakeUp(makeUp);
        return S_OK;
    }

    SkinLook _origin;
    SkinLook _target;
};

/// From the bricks of the human's last such step to the present ones.
class BricksTransaction : public ZYRVivoExpHumanEditionTransaction {
public:
    BricksTransaction(ZYRIHumanInstance* instance, ZYRHumanKalvoEngine& starter)
        : ZYRVivoExpHumanEditionTransaction(instance),
          _origin(starter.CommitBricks()),
          _target(starter.GetDoc()->getRecipe().bricks) {}

    // Lets the caller leave the bricks out of a step that changed only the make-up.
    bool IsChange() const { return _origin != _target; }
    HRESULT UndoTransaction() override { return Restore(_origin); }
    HRESULT RedoTransaction() override { return Restore(_target); }

private:
    HRESULT Restore(const std::vector<FigureBrick>& bricks) const {
        const HumanData* data = GetHumanData();
        if (!data) return E_FAIL;
        data->starter->RestoreBricks(bricks);
        return S_OK;
    }

    std::vector<FigureBrick> _origin;
    std::vector<FigureBrick> _target;
};

/// An edit that has been made to a human whose reference is read-only is taken back, unrecorded.
bool TakesBack(const HumanData& data, const std::function<void()>& takeBack) {
    // This call also tells the user of the refusal, so callers need no message of their own.
    if (!RefusesEdit(data)) return false;
    // The pause lasts until the function returns and so covers takeBack; without it, what takeBack
    // changes could be recorded as a new edit.
    const UndoStack::Pause unrecorded;
    takeBack();
    return true;
}

/// Whatever makes up a read-only human, its product and every feature of its reference, keeps as it is.
[[maybe_unused]] const bool kHumansGuarded = [] {
    // Installed during static initialisation; the constant exists only to run this. Objects that
    // belong to no human are left unguarded.
    ModelObject::SetChangeGuard([](const ModelObject& object) {
        const HumanData* data = HanPLMServices::GetHumanData(const_cast<ModelObject*>(&object));
        return data && RefusesEdit(*data);
    });
    return true;
}();

UndoChange AsChange(Ref<ZYRVivoExpHumanEditionTransaction> transaction) {
    // The closure shares ownership of the transaction, which thus lives as long as the stack keeps
    // the change. The result of the replay is dropped.
    return [transaction](EGlobalUndoType type) {
        type == EGlobalUndoType::Undo ? transaction->UndoTransaction() : transaction->RedoTransaction();
    };
}

}  // namespace

bool RefusesEdit(const HumanData& data) {
    // A human whose run-time model is not built yet refuses nothing.
    if (!data.human || !data.human->readOnly) return false;
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame())
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice,
                          ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "ReadOnlyReference.Refused"));
    return true;
}

ZYRVivoExpHumanEditionTransaction::ZYRVivoExpHumanEditionTransaction(ZYRIHumanInstance* instance)
    : _instance(instance) {}

ZYRVivoExpHumanEditionTransaction::~ZYRVivoExpHumanEditionTransaction() = default;

HumanData* ZYRVivoExpHumanEditionTransaction::GetHumanData() const {
    // Validity is checked at each call, not once in the constructor, because the human can become
    // invalid while its steps are still on the stack.
    return _instance && _instance->GetHumanData()->valid ? _instance->GetHumanData() : nullptr;
}

HRESULT ZYRVivoExpHumanEditionPostureTransaction::ScanOriginPosture() {
    return Scan(_origin);
}

HRESULT ZYRVivoExpHumanEditionPostureTransaction::ScanTargetPosture() {
    return Scan(_target);
}

bool ZYRVivoExpHumanEditionPostureTransaction::ChangesNothing() const {
    // Compares the states by value: a joint dragged from 10 to 30 degrees and back to 10 counts as
    // no change, though the two scans are separate objects.
    return !_origin || !_target || *_origin == *_target;
}

HRESULT ZYRVivoExpHumanEditionPostureTransaction::UndoTransaction() {
    return Restore(_origin.get());
}

HRESULT ZYRVivoExpHumanEditionPostureTransaction::RedoTransaction() {
    return Restore(_target.get());
}

HRESULT ZYRVivoExpHumanEditionPostureTransaction::Scan(std::shared_ptr<const SkeletonState>& state) const {
    const HumanData* data = GetHumanData();
    if (!data) return E_FAIL;
    SkeletonState scanned = data->skeleton->GetState();
    // A state that is not finite would break the human for good once restored: such a step changes nothing.
    if (!scanned.IsFinite()) {
        // Drops an earlier scan too, so that ChangesNothing gives true and Restore fails instead
        // of using a stale state.
        state.reset();
        return E_FAIL;
    }
    state = std::make_shared<SkeletonState>(std::move(scanned));
    return S_OK;
}

HRESULT ZYRVivoExpHumanEditionPostureTransaction::Restore(const SkeletonState* state) const {
    const HumanData* data = GetHumanData();
    if (!data || !state) return E_FAIL;
    // The skin is updated last, so that it follows the skeleton as the two calls before it leave
    // it.
    data->skeleton->SetState(*state);
    data->skeleton->UpdateDefaultPostureIfFailed();
    data->human->UpdateSkinningVisu();
    return S_OK;
}

ZYRHumanCustomGlobalUndo::ZYRHumanCustomGlobalUndo(HumanData* data, Callback after, Callback before)
    : _instance(data ? data->inst_provider : nullptr), _after(std::move(after)), _before(std::move(before)) {}

ZYRHumanCustomGlobalUndo::~ZYRHumanCustomGlobalUndo() = default;

HumanData* ZYRHumanCustomGlobalUndo::GetHumanData() const {
    // Unlike the transactions' function of this name, this one does not test `valid`; a callback
    // must do so itself where it matters.
    return _instance ? _instance->GetHumanData() : nullptr;
}

ZYRVivoExpHumanUndoRedo* ZYRVivoExpHumanUndoRedo::GetHumanUndoRedo() {
    static const Ref<ZYRVivoExpHumanUndoRedo> instance = [] {
        const auto made = MakeRef<ZYRVivoExpHumanUndoRedo>();
        // Captures a plain pointer because the object owns this subscription: a Ref here would
        // make it keep itself alive. The notifications start only with the first call of this
        // function.
        made->_observer = ZYROmbUndoRedoObserverServices::ObserverSubscription([self = made.Get()](auto code) {
            if (code == UndoObservation::AfterUndo) {
                DispatchCallbacks(self, ZYRHumanAfterUndoNotification());
            } else {
                DispatchCallbacks(self, ZYRHumanAfterRedoNotification());
            }
        });
        return made;
    }();
    return instance;
}

HRESULT ZYRVivoExpHumanUndoRedo::AddTransaction(ZYRIHumanInstance* instance, const ZYRUnicodeString& title,
                                                ZYRVivoExpHumanEditionTransaction* transaction) {
    if (!instance) return E_INVALIDARG;
    const HumanData& data = *instance->GetHumanData();
    if (!data.valid) return E_FAIL;
    // Refusal comes before a step is opened, so a refused edit leaves no empty step behind.
    // Without a transaction, the two temporary ones find the last committed make-up and bricks and
    // restore them.
    if (TakesBack(data, [&] {
            if (transaction) {
                transaction->UndoTransaction();
            } else {
                MakeRef<MakeUpTransaction>(instance, *data.starter)->UndoTransaction();
                MakeRef<BricksTransaction>(instance, *data.starter)->UndoTransaction();
            }
        }))
        return E_ABORT;
    // Must precede the Record calls, which fill the step opened here. During a replay it fails
    // before a MakeUpTransaction or BricksTransaction is built, so the starter's committed state
    // stays as it was.
    if (FAILED(AddFeatureTransaction(title, kTransactionName))) return E_FAIL;

    if (!transaction) {
        UndoStack::Current().Record(AsChange(MakeRef<MakeUpTransaction>(instance, *data.starter)));
        if (const auto bricks = MakeRef<BricksTransaction>(instance, *data.starter); bricks->IsChange())
            UndoStack::Current().Record(AsChange(bricks));
        return S_OK;
    }
    UndoStack::Current().Record(AsChange(transaction));
    // Only posture edits can add a key posture to an animation; it is made after the step is
    // opened, so that it belongs to the same step as the edit.
    if (Cast<ZYRVivoExpHumanEditionPostureTransaction>(transaction)) {
        Query<HumanAnimationSetFeature>(data.dataRef->feat.animation_set)->RecordKeyPosture();
    }
    return S_OK;
}

HRESULT ZYRVivoExpHumanUndoRedo::AddHiddenTransaction(ZYRVivoExpHumanEditionTransaction* transaction) {
    if (!transaction) return E_INVALIDARG;
    UndoStack::Current().RecordHidden(AsChange(transaction));
    return S_OK;
}

HRESULT ZYRVivoExpHumanUndoRedo::AddFeatureTransaction(const ZYRUnicodeString& title,
                                                       const ZYRString& transactionName) {
    // A panel that refreshes after an undo may report the restored state as an edit.
    if (UndoStack::Current().IsPlaying()) return E_FAIL;
    return OpenUndoStep(transactionName, title) ? S_OK : E_FAIL;
}

HRESULT ZYRVivoExpHumanUndoRedo::BeginTransaction(const ZYRUnicodeString& title) {
    ZYRVivoExpHumanUndoRedo& self = *GetHumanUndoRedo();
    self._begun = OpenUndoStep(kTransactionName, title);
    // Kept for EndTransaction, which needs it if the step has closed by then. There is one such
    // slot for all humans: a second BeginTransaction replaces the first.
    self._begunTitle = title;
    return self._begun ? S_OK : E_FAIL;
}

HRESULT ZYRVivoExpHumanUndoRedo::EndTransaction(ZYRIHumanInstance* instance,
                                                ZYRVivoExpHumanEditionTransaction* transaction) {
    if (!instance || !transaction) return E_INVALIDARG;
    ZYRVivoExpHumanUndoRedo& self = *GetHumanUndoRedo();
    if (TakesBack(*instance->GetHumanData(), [&] { transaction->UndoTransaction(); })) {
        self._begun = nullptr;
        return E_ABORT;
    }
    // Emptying the slot while reading it means a begun step is used once; a second EndTransaction
    // opens a step of its own.
    const ZYRUndoCommand* begun = std::exchange(self._begun, nullptr);
    // The reference is weak, so the step may be gone, or closed by another one. The edit then gets
    // a new step under the same title instead of being lost.
    if (!begun || !begun->IsOpen()) return AddTransaction(instance, self._begunTitle, transaction);
    UndoStack::Current().Record(AsChange(transaction));
    return S_OK;
}
