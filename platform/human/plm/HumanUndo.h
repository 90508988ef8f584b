// The undo steps of a human. They go on the one stack of command/Undo.h.
#pragma once

#include <memory>

#include "command/Undo.h"

class ZYRIHumanInstance;
struct HumanData;
struct SkeletonState;

/// True when the human's reference is read-only, after telling the user that the edit is refused. Every edit of such
/// a human is; undo and redo are not.
bool RefusesEdit(const HumanData& data);

/// A change to a human's run-time model, which the document does not record by itself.
class ZYRVivoExpHumanEditionTransaction : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVivoExpHumanEditionTransaction, ZYRBaseUnknown);

    explicit ZYRVivoExpHumanEditionTransaction(ZYRIHumanInstance* instance);
    ~ZYRVivoExpHumanEditionTransaction() override;

    virtual HRESULT UndoTransaction() = 0;
    virtual HRESULT RedoTransaction() = 0;

protected:
    /// Null unless the human is valid.
    HumanData* GetHumanData() const;

private:
    Ref<ZYRIHumanInstance> _instance;
};

/// Restores the skeleton's whole state: angles, root, constraints, look-at, root motion and limit switches.
class ZYRVivoExpHumanEditionPostureTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ZYRVivoExpHumanEditionPostureTransaction, ZYRVivoExpHumanEditionTransaction);
    using ZYRVivoExpHumanEditionTransaction::ZYRVivoExpHumanEditionTransaction;

    /// Before the first change of an edit, and after its last.
    HRESULT ScanOriginPosture();
    HRESULT ScanTargetPosture();
    /// The target is the origin, or one of them is missing: the edit changed nothing.
    bool ChangesNothing() const;

    HRESULT UndoTransaction() override;
    HRESULT RedoTransaction() override;

private:
    HRESULT Scan(std::shared_ptr<const SkeletonState>& state) const;
    HRESULT Restore(const SkeletonState* state) const;

    std::shared_ptr<const SkeletonState> _origin;
    std::shared_ptr<const SkeletonState> _target;
};

/// Calls back after its step was undone or redone, so that what depends on the model can follow it.
class ZYRHumanCustomGlobalUndo : public ZYRCommandGlobalUndo {
    ZYR_COMPONENT(ZYRHumanCustomGlobalUndo, ZYRCommandGlobalUndo);

    using Callback = std::function<HRESULT(ZYRHumanCustomGlobalUndo&, EGlobalUndoType)>;

    /// Any of the three may be null.
    explicit ZYRHumanCustomGlobalUndo(HumanData* data = nullptr, Callback after = {}, Callback before = {});
    ~ZYRHumanCustomGlobalUndo() override;

    HumanData* GetHumanData() const;

    HRESULT BeforeUndo() override { return Call(_before, EGlobalUndoType::Undo); }
    HRESULT AfterUndo() override { return Call(_after, EGlobalUndoType::Undo); }
    HRESULT BeforeRedo() override { return Call(_before, EGlobalUndoType::Redo); }
    HRESULT AfterRedo() override { return Call(_after, EGlobalUndoType::Redo); }

    /// For the callbacks: what they work on, and its father, set or occurrence.
    Ref<ZYRBaseUnknown> object;
    Ref<ZYRBaseUnknown> related;

private:
    HRESULT Call(const Callback& callback, EGlobalUndoType type) { return callback ? callback(*this, type) : S_OK; }

    Ref<ZYRIHumanInstance> _instance;
    Callback _after;
    Callback _before;
};

class ZYRVivoExpHumanUndoRedo : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVivoExpHumanUndoRedo, ZYRBaseUnknown);

    /// The publisher of ZYRHumanAfterUndoNotification and ZYRHumanAfterRedoNotification; never null.
    static ZYRVivoExpHumanUndoRedo* GetHumanUndoRedo();

    /// Makes one step of a change that has been made. Without a transaction, the step is whatever has changed in the
    /// human's make-up since its last such step.
    static HRESULT AddTransaction(ZYRIHumanInstance* instance, const ZYRUnicodeString& title,
                                  ZYRVivoExpHumanEditionTransaction* transaction);
    /// The transaction joins the next step.
    static HRESULT AddHiddenTransaction(ZYRVivoExpHumanEditionTransaction* transaction);

    /// Opens a step for the changes of features that follow.
    static HRESULT AddFeatureTransaction(const ZYRUnicodeString& title, const ZYRString& transactionName);
    /// The same; EndTransaction may then add a transaction to that step.
    static HRESULT BeginTransaction(const ZYRUnicodeString& title);
    static HRESULT EndTransaction(ZYRIHumanInstance* instance, ZYRVivoExpHumanEditionTransaction* transaction);

private:
    Subscription _observer;
    WeakRef<ZYRUndoCommand> _begun;
    ZYRUnicodeString _begunTitle;
};
