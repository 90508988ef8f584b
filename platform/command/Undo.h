// The user's undo stack. Each step is a title, an optional object that is told of its undo and redo, and a transaction:
// the changes made from the moment it was opened until the next one is, so a step may be made before its changes.
#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/Callbacks.h"
#include "core/Strings.h"

class UndoStack;

enum class EGlobalUndoType { Undo = 0, Redo = 1 };

/// Takes one change back, or makes it again.
using UndoChange = std::function<void(EGlobalUndoType)>;

/// The changes of one step, in the order in which they were made.
struct UndoTransaction {
    ZYRString name;
    std::vector<UndoChange> changes;
    std::unordered_set<const void*> savedFields;
};
using ZYRAfrTransactionId = std::shared_ptr<UndoTransaction>;

/// Is called before and after the changes of its step are taken back or made again.
class ZYRCommandGlobalUndo : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRCommandGlobalUndo, ZYRBaseUnknown);

    virtual HRESULT BeforeUndo() { return S_OK; }
    virtual HRESULT AfterUndo() { return S_OK; }
    virtual HRESULT BeforeRedo() { return S_OK; }
    virtual HRESULT AfterRedo() { return S_OK; }
};

/// While it lives, the user can neither undo nor redo: a step is being put together.
class [[nodiscard]] OmbUndoRedoContext {
public:
    OmbUndoRedoContext();
    OmbUndoRedoContext(const OmbUndoRedoContext&) = delete;
    OmbUndoRedoContext& operator=(const OmbUndoRedoContext&) = delete;
    ~OmbUndoRedoContext();

private:
    friend class ZYRUndoCommand;
    Ref<UndoStack> _stack;
};

/// One step of the stack.
class ZYRUndoCommand : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRUndoCommand, ZYRBaseUnknown);

    /// Puts a step on the current stack; `globalUndo` may be null. Null during an undo or a redo.
    static Ref<ZYRUndoCommand> Create(const ZYRUnicodeString& title, ZYRCommandGlobalUndo* globalUndo,
                                      const OmbUndoRedoContext& context);

    /// Ties a transaction to the step: what it holds already, and what it records while it stays open.
    void AddTransaction(const ZYRAfrTransactionId& transaction);

    /// Rolls the step back and leaves the stack as it was before it. Fails when a later step stands on this one.
    HRESULT Withdraw();

    const ZYRUnicodeString& GetTitle() const { return _title; }
    /// Whether changes still go into this step.
    bool IsOpen() const;

private:
    friend class UndoStack;
    ZYRUndoCommand(UndoStack* stack, ZYRUnicodeString title, ZYRCommandGlobalUndo* globalUndo);
    void Play(EGlobalUndoType type);

    WeakRef<UndoStack> _stack;
    ZYRUnicodeString _title;
    Ref<ZYRCommandGlobalUndo> _globalUndo;
    std::vector<ZYRAfrTransactionId> _transactions;
};
using ZYRUndoRequest = ZYRUndoCommand;

/// Each document has one stack, and that of the active document is the current one.
class UndoStack : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(UndoStack, ZYRBaseUnknown);

    /// Older steps are forgotten.
    static constexpr std::size_t kMaxSteps = 200;

    /// Without a document, a stack that belongs to none.
    static UndoStack& Current();
    static void SetCurrent(UndoStack* stack);

    /// A step was added, withdrawn, undone or redone, or the stack was emptied.
    static constexpr ZYREventName CHANGED() { return "UNDO_STACK_CHANGED"; }

    std::size_t GetUndoCount() const { return _done.size(); }
    std::size_t GetRedoCount() const { return _undone.size(); }
    bool CanUndo() const { return !_done.empty() && !IsBusy(); }
    bool CanRedo() const { return !_undone.empty() && !IsBusy(); }
    /// Empty when there is no such step.
    ZYRUnicodeString GetUndoTitle() const;
    ZYRUnicodeString GetRedoTitle() const;

    /// False when there was nothing to do.
    bool Undo();
    bool Redo();
    void Empty();

    /// Whether a step is being undone, redone or withdrawn.
    bool IsPlaying() const { return _playing; }

    /// Closes the open transaction and opens another.
    ZYRAfrTransactionId OpenTransaction(const ZYRString& name);

    /// Adds a change, already made, to the open transaction if there is one. A change that exchanges the value of a
    /// field with a saved one names the field: only the first of each transaction is then kept.
    void Record(UndoChange change, const void* field = nullptr);

    /// Keeps a change, already made, for the next step.
    void RecordHidden(UndoChange change);

    /// Whether a Pause lives.
    static bool IsPaused();

    /// Changes made while it lives are not recorded: those that follow from others, and will follow from them again.
    class [[nodiscard]] Pause {
    public:
        Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
        ~Pause();
    };

private:
    friend class ZYRUndoCommand;
    friend class OmbUndoRedoContext;
    using Steps = std::vector<Ref<ZYRUndoCommand>>;

    bool IsBusy() const { return _playing || _openContexts > 0; }
    void Push(ZYRUndoCommand& step);
    HRESULT Withdraw(ZYRUndoCommand& step);
    void Play(Steps& from, Steps& to, EGlobalUndoType type);

    Steps _done;
    Steps _undone;
    Steps _displaced;  ///< What could be redone before the newest step was added; back if that one is withdrawn.
    ZYRAfrTransactionId _open;
    ZYRAfrTransactionId _hidden;
    int _openContexts = 0;
    bool _playing = false;
};

/// Opens a transaction on the current stack. It belongs to no step until ZYRUndoCommand::AddTransaction.
ZYRAfrTransactionId ZYRAfrNewTransaction(const ZYRString& name);
void ZYRAfrEmptyUndoRedoStacks();

/// The usual sequence in one call: a new transaction, a new step, and the one tied to the other.
Ref<ZYRUndoCommand> OpenUndoStep(const ZYRString& transactionName, const ZYRUnicodeString& title,
                                 ZYRCommandGlobalUndo* globalUndo = nullptr);

enum class UndoObservation { AfterUndo = 4, AfterRedo = 6 };

class ZYROmbUndoRedoObserverServices {
public:
    /// Tells of each undo and redo on any stack, once the model and the step's own object are done.
    static Subscription ObserverSubscription(std::function<void(UndoObservation)> handler);
};
