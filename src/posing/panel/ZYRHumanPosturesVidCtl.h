// The posture library of the posing section: body presets, hand presets and the human's own ("custom") postures, as
// thumbnails. A click blends the human into one; its blend button lets a slider choose how far.
#pragma once

#include <optional>

#include "posing/manipulators/ZYRHumanOptionCtl.h"
#include "posing/panel/PostureEventArgs.h"
#include "posing/panel/PostureItem.h"
#include "posing/panel/ZYRHumanPosingBlendCmd.h"

class ZYRHumanMmrListener;
class ZYRVidCtlHumanTabbedListView;
class ZYRVidCtlSlider;

class ZYRHumanPosturesVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanPosturesVidCtl, ZYRHumanVidCtl);

    /// The panel carries these out itself; all but the first two only for a human that can be edited.
    ZYR_EVENT(ApplyAction, ZYRSYPHumanApplyActionEventArgs);
    ZYR_EVENT(ApplySelectedAction, ZYRSYPHumanApplySelectedActionEventArgs);
    ZYR_EVENT(CompileAction, ZYRSYPHumanCompileToAnimActionEventArgs);
    ZYR_EVENT(DeleteAction, ZYRSYPHumanDeleteActionEventArgs);
    ZYR_EVENT(DuplicateAction, ZYRSYPHumanDuplicateActionEventArgs);
    ZYR_EVENT(MoveAction, ZYRSYPHumanMoveActionEventArgs);
    ZYR_EVENT(RenameAction, ZYRSYPHumanRenameActionEventArgs);
    ZYR_EVENT(UpdateAction, ZYRSYPHumanUpdateActionEventArgs);
    /// For other modules.
    ZYR_EVENT(CustomPosturePreSelection, ZYRSYPEventArgs);
    ZYR_EVENT(PoseSelected, ZYRSYPHumanPoseEventArgs);

    explicit ZYRHumanPosturesVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());
    ~ZYRHumanPosturesVidCtl() override;

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool full) override;
    ZYRString GetResourceFilename(int level) const override;

    /// Without a scope, the user's setting chooses one, and Alt the other.
    void ApplyPresetPosture(const ZYRUnicodeString& name, PostureType type, std::optional<BlendScope> scope = {});
    void ApplyCustomPosture(ZYRISpecObject* posture, std::optional<BlendScope> scope = {});
    /// That setting; nothing when it is absent or unknown.
    static std::optional<BlendScope> GetDefaultScope();

    /// Each adds a tab for each group of presets, also to somebody else's view, and answers whether it has content.
    bool _FillBodyListView(ZYRVidCtlHumanTabbedListView* view) { return FillPresets(view, PostureType::Body); }
    bool _FillHandListView(ZYRVidCtlHumanTabbedListView* view) { return FillPresets(view, PostureType::Hand); }
    /// A handler for the SelectionChanged of a list of postures: raises PoseSelected when it selects exactly one.
    void _OnPoseSelected(ZYRVidMdlSelectionChangedEventArgs& change);

    ZYRVidCtlListView* GetCustomPosturesListView() const;

    bool GetBodyPresetExpanderVisible() const { return _bodyPresetsVisible; }
    bool GetHandPresetExpanderVisible() const { return _handPresetsVisible; }
    bool GetCustomPosturesExpanderVisible() const { return _customPosturesVisible; }
    void SetBodyPresetExpanderVisible(bool visible);
    void SetHandPresetExpanderVisible(bool visible);
    void SetCustomPosturesExpanderVisible(bool visible);

    /// Keeps the current pose as a new custom posture.
    void AddCustomPostureBtnClickEvent();

protected:
    void OnEnd() override;

private:
    /// The blend popup, while it is open.
    struct BlendPopup {
        PostureItem item;
        PostureEdit edit;
        WeakRef<ZYRVidCtlSlider> slider;
    };

    // Thumbnails and presets.
    void InitDataBlockFactory(ZYRSYPDataBlockFactory& factory);
    bool FillPresets(ZYRVidCtlHumanTabbedListView* view, PostureType type);
    void SetUpList(ZYRVidCtlListView& list, ZYRIVidMdl& model);
    void OnThumbnailHovered(const ZYRVidMdlIndex& index, const ZYRVidMdlIndex& current);
    void OnPresetClick(ZYRSYPEventArgs& args);
    void Apply(const PostureItem& item, std::optional<BlendScope> scope);

    // The blend popup.
    void OnBlendClick(ZYRSYPEventArgs& args);
    void OnSliderBlendUsed(ZYRSYPEventArgs& args);
    void OnValidateBlend();
    void OnPopupBlendClosed();
    /// Esc on the popup: the pose from before it, and no step of undo.
    void OnPopupBlendDismissed();
    void BlendByPopup(const BlendPopup& popup, double factor);
    std::optional<PostureEdit> CloseBlendPopup(bool keepBlend);

    // The list of custom postures.
    /// Null unless the human has custom postures.
    ZYRISpecObject* GetPostureSet() const;
    ZYRISpecObject* GetInWorkObject() const;
    HRESULT _InitCustomPosturesListView();
    HRESULT _UpdateCustomPosturesListView();
    PostureItem MakeCustomItem(ZYRISpecObject& posture) const;
    void FollowPosture(ZYRISpecObject& posture, const PostureItem& item);
    void _OnCustomPostureDIWOChanged();

    // Its selection, which mirrors the editor's.
    /// Shift, which selects a range, or Ctrl, which selects one more.
    static bool IsSelectionKeyHeld();
    void ShowEditorSelection();
    void ClickWithSelectionKey(const PostureItem& item);
    void _OnCustomPostureMouseEvent();
    void _OnCustomPostureSelectionChanged(ZYRVidMdlSelectionChangedEventArgs& change);

    // Actions.
    void HandleActions();
    void _OnCustomPostureAction_Compile(ZYRSYPHumanActionEventArgs& action);
    void _OnCustomPostureAction_Delete(ZYRSYPHumanActionEventArgs& action);
    void _OnCustomPostureAction_Duplicate(ZYRSYPHumanActionEventArgs& action);
    void _OnCustomPostureAction_Move(ZYRSYPHumanMoveActionEventArgs& action);
    void _OnCustomPostureAction_Rename(ZYRSYPHumanActionEventArgs& action);
    void _OnCustomPostureAction_Update(ZYRSYPHumanActionEventArgs& action);
    void OnPopupCustomPostureRenameClosed(ZYRSYPEventArgs& args);
    void _OnCustomPostureThumbnailDragged();
    void _OnCustomPostureThumbnailDropped(ZYRVidItemsDroppedEventArgs& drop);
    void MovePosture(ZYRISpecObject& posture, int offset);

    WeakRef<ZYRHumanPosingBlendCmd> _blendCmd;
    ZYRSYPDataBlockFactory _presetFactory;
    ZYRSYPDataBlockFactory _customPostureFactory;
    Ref<ZYRHumanMmrListener> _inWorkListener;
    PostureItem _hoveredItem;
    std::optional<BlendPopup> _blendPopup;

    Subscriptions _subscriptions;
    Subscriptions _postureEvents;
    Subscription _editorSelectionChanged;

    bool _syncingSelection = false;
    bool _dragging = false;
    bool _definingWorkObject = false;
    bool _bodyPresetsVisible = false;
    bool _handPresetsVisible = false;
    bool _customPosturesVisible = false;
};
