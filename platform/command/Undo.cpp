/*
 * Records changes as callables grouped into transactions, gathers transactions into steps, and
 * moves the steps between a list of done and a list of undone ones. A change goes into the open
 * transaction, and a step holds that same transaction, so it keeps growing after the step was
 * pushed. While a step is played, recording is off and no transaction or step can be made, so that
 * playing does not record itself.
 */
#include "command/Undo.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "core/Scoped.h"

namespace {

// A count rather than a flag, so pauses can nest. It holds for every stack.
int pauses = 0;

WeakRef<UndoStack>& CurrentStack() {
    static WeakRef<UndoStack> current;
    return current;
}

Signal<UndoObservation>& Observers() {
    static Signal<UndoObservation> observers;
    return observers;
}

}  // namespace

OmbUndoRedoContext::OmbUndoRedoContext() : _stack(&UndoStack::Current()) {
    ++_stack->_openContexts;
}

OmbUndoRedoContext::~OmbUndoRedoContext() {
    // Pushing a step publishes nothing; the last context to close does. Two nested contexts thus
    // lead to one CHANGED.
    if (--_stack->_openContexts == 0) DispatchCallbacks(_stack, UndoStack::CHANGED());
}

ZYRUndoCommand::ZYRUndoCommand(UndoStack* stack, ZYRUnicodeString title, ZYRCommandGlobalUndo* globalUndo)
    : _stack(stack), _title(std::move(title)), _globalUndo(globalUndo) {}

Ref<ZYRUndoCommand> ZYRUndoCommand::Create(const ZYRUnicodeString& title, ZYRCommandGlobalUndo* globalUndo,
                                           const OmbUndoRedoContext& context) {
    if (context._stack->IsPlaying()) return nullptr;
    const auto step = Ref<ZYRUndoCommand>::Adopt(new ZYRUndoCommand(context._stack, title, globalUndo));
    context._stack->Push(*step);
    return step;
}

void ZYRUndoCommand::AddTransaction(const ZYRAfrTransactionId& transaction) {
    // Null is let through quietly, because OpenTransaction returns it during play and callers pass
    // on hidden changes without checking that there are some.
    if (transaction) _transactions.push_back(transaction);
}

HRESULT ZYRUndoCommand::Withdraw() {
    return _stack ? _stack->Withdraw(*this) : S_FALSE;
}

bool ZYRUndoCommand::IsOpen() const {
    // True while new changes still go into this step, which ends when another transaction opens or
    // a step is played.
    return _stack && !_transactions.empty() && _transactions.back() == _stack->_open;
}

void ZYRUndoCommand::Play(EGlobalUndoType type) {
    if (type == EGlobalUndoType::Undo) {
        if (_globalUndo) _globalUndo->BeforeUndo();
        // Undo runs exactly backwards. With transactions {a, b} and {c} it calls c, b, a, and redo
        // calls a, b, c. The same callable serves both ways and learns the direction from its
        // argument.
        for (auto transaction = _transactions.rbegin(); transaction != _transactions.rend(); ++transaction) {
            std::vector<UndoChange>& changes = (*transaction)->changes;
            std::for_each(changes.rbegin(), changes.rend(), [type](UndoChange& change) { change(type); });
        }
        if (_globalUndo) _globalUndo->AfterUndo();
    } else {
        if (_globalUndo) _globalUndo->BeforeRedo();
        for (const ZYRAfrTransactionId& transaction : _transactions) {
            for (UndoChange& change : transaction->changes) change(type);
        }
        if (_globalUndo) _globalUndo->AfterRedo();
    }
}

UndoStack& UndoStack::Current() {
    static const Ref<UndoStack> withoutDocument = MakeRef<UndoStack>();
    // Without a current stack, work goes to a shared stack that lives until exit, so callers
    // always get a valid reference.
    return CurrentStack() ? *CurrentStack().Get() : *withoutDocument;
}

void UndoStack::SetCurrent(UndoStack* stack) {
    CurrentStack() = stack;
}

ZYRUnicodeString UndoStack::GetUndoTitle() const {
    return _done.empty() ? ZYRUnicodeString() : _done.back()->GetTitle();
}

ZYRUnicodeString UndoStack::GetRedoTitle() const {
    return _undone.empty() ? ZYRUnicodeString() : _undone.back()->GetTitle();
}

bool UndoStack::Undo() {
    if (!CanUndo()) return false;
    // Hidden changes that no step has followed are newer than the newest step, and must go with it.
    _done.back()->AddTransaction(std::exchange(_hidden, nullptr));
    Play(_done, _undone, EGlobalUndoType::Undo);
    return true;
}

bool UndoStack::Redo() {
    if (!CanRedo()) return false;
    Play(_undone, _done, EGlobalUndoType::Redo);
    return true;
}

void UndoStack::Play(Steps& from, Steps& to, EGlobalUndoType type) {
    // A change or an observer may drop the last outside reference to this stack while it plays.
    const Ref<UndoStack> keepAlive = this;
    const Ref<ZYRUndoCommand> step = from.back();
    // The step changes lists before it plays, so observers already see the new titles.
    from.pop_back();
    to.push_back(step);
    // Later changes need a new transaction; recorded into the old one, they would alter a step
    // that has been played.
    _open.reset();
    // Once a step has been played, a withdrawal can no longer bring back the steps that its push
    // displaced.
    _displaced.clear();
    {
        const ScopedFlag playing(_playing);
        step->Play(type);
        Observers().Emit(type == EGlobalUndoType::Undo ? UndoObservation::AfterUndo : UndoObservation::AfterRedo);
    }
    // Published after the playing flag is down, so subscribers may open transactions again.
    DispatchCallbacks(this, CHANGED());
}

void UndoStack::Empty() {
    _open.reset();
    _hidden.reset();
    for (Steps* steps : {&_done, &_undone, &_displaced}) std::exchange(*steps, {});
    DispatchCallbacks(this, CHANGED());
}

ZYRAfrTransactionId UndoStack::OpenTransaction(const ZYRString& name) {
    if (_playing) return nullptr;
    // The former transaction stops recording but lives on in the steps that hold it.
    _open = std::make_shared<UndoTransaction>();
    _open->name = name;
    return _open;
}

void UndoStack::Record(UndoChange change, const void* field) {
    if (!_open || _playing || pauses > 0) return;
    // Only the first change to a field in a transaction is kept, as that one leads back to the
    // value before it. Three changes with the same address leave one entry; a null field is
    // recorded every time.
    if (field && !_open->savedFields.insert(field).second) return;
    _open->changes.push_back(std::move(change));
}

void UndoStack::RecordHidden(UndoChange change) {
    // Neither a pause nor the lack of an open transaction stops hidden changes. They gather until
    // the next step, or the next undo, takes them.
    if (_playing) return;
    if (!_hidden) _hidden = std::make_shared<UndoTransaction>();
    _hidden->changes.push_back(std::move(change));
}

void UndoStack::Push(ZYRUndoCommand& step) {
    // Goes into the step ahead of the transactions added later, so hidden changes are undone after
    // these and redone before them.
    step.AddTransaction(std::exchange(_hidden, nullptr));
    // A new step ends what could be redone, but the old steps are kept aside in case this one is
    // withdrawn.
    _displaced = std::exchange(_undone, {});
    _done.emplace_back(&step);
    // Over the limit, the oldest step goes and can no longer be undone.
    if (_done.size() > kMaxSteps) _done.erase(_done.begin());
}

HRESULT UndoStack::Withdraw(ZYRUndoCommand& step) {
    if (_playing) return E_FAIL;
    // The lists may hold the last reference to the step, which is still needed after it leaves
    // them.
    const Ref<ZYRUndoCommand> keepAlive = &step;
    // The next step to redo is at the back. After undoing C, B and A the list is C, B, A;
    // withdrawing B removes C and B and leaves A. Nothing is played, since these steps are undone
    // already.
    if (const auto undone = std::ranges::find(_undone, keepAlive); undone != _undone.end()) {
        // The steps that would be redone after it stand on it.
        _undone.erase(_undone.begin(), undone + 1);
    } else if (std::ranges::find(_done, keepAlive) == _done.end()) {
        // The step is in neither list, for instance because it was withdrawn before, so there is
        // nothing to do.
        return S_FALSE;
    } else if (_done.back() != keepAlive) {
        // Newer steps stand on this one, so it cannot be taken out from under them.
        return E_FAIL;
    } else {
        _done.pop_back();
        // Restores what could be redone before this step was pushed, as if it had never been made.
        _undone = std::exchange(_displaced, {});
        _open.reset();
        const ScopedFlag playing(_playing);
        step.Play(EGlobalUndoType::Undo);
    }
    DispatchCallbacks(this, CHANGED());
    return S_OK;
}

bool UndoStack::IsPaused() {
    return pauses > 0;
}

UndoStack::Pause::Pause() {
    ++pauses;
}

UndoStack::Pause::~Pause() {
    --pauses;
}

ZYRAfrTransactionId ZYRAfrNewTransaction(const ZYRString& name) {
    return UndoStack::Current().OpenTransaction(name);
}

void ZYRAfrEmptyUndoRedoStacks() {
    UndoStack::Current().Empty();
}

Ref<ZYRUndoCommand> OpenUndoStep(const ZYRString& transactionName, const ZYRUnicodeString& title,
                                 ZYRCommandGlobalUndo* globalUndo) {
    const ZYRAfrTransactionId transaction = ZYRAfrNewTransaction(transactionName);
    // Closes after the transaction has been added, so subscribers to CHANGED find the step
    // complete unless an outer context is still open.
    const OmbUndoRedoContext context;
    const Ref<ZYRUndoCommand> result = ZYRUndoCommand::Create(title, globalUndo, context);
    // While a step is played there is neither a transaction nor a step, and the caller gets null.
    if (HAN_ASSERT(result)) result->AddTransaction(transaction);
    return result;
}

Subscription ZYROmbUndoRedoObserverServices::ObserverSubscription(std::function<void(UndoObservation)> handler) {
    return Observers().Connect(std::move(handler));
}
