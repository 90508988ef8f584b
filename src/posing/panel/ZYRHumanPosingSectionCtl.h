// The "Posture" section of the edition panel. It turns the selection into a bone control and a compass robot, hosts the
// option controls and the posture library, and is where everything that moves bones reports to.
#pragma once

#include "human/skeleton/Joint.h"
#include "panels/ZYRHumanVidCtl.h"
#include "skeleton/MoveType.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHuman3DManipulator;
class ZYRHumanBoneManipCmd;
class ZYRHumanBonesManipCmd;
class ZYRHumanCollisionVidCtl;
class ZYRHumanGrabVidCtl;
class ZYRHumanDynMeshVidCtl;
class ZYRHumanIKConstraintVidCtl;
class ZYRHumanLookAtVidCtl;
class ZYRHumanMotionRootVidCtl;
class ZYRHumanPosingBlendCmd;
class ZYRHumanPosturesVidCtl;
class ZYRHumanSkeleton3DManipCmd;
class ZYRVidCtlExpander;
enum class SkeletonView : std::uint32_t;

class ZYRHumanPosingSectionCtl : public ZYRHumanVidCtl, public HanBonesMovedListener {
    ZYR_COMPONENT(ZYRHumanPosingSectionCtl, ZYRHumanVidCtl);

    /// Takes the human from its father.
    explicit ZYRHumanPosingSectionCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());
    ~ZYRHumanPosingSectionCtl() override;

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    void EnableUI(ZYRCommand* from, ZYRNotification* notification) override;
    void DisableUI(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool full) override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

    /// For a section that has a window of its own, with a footer.
    HRESULT CreateMainPanel(OnClose onClose) override;
    HRESULT SetupMainPanel(ZYRVidFraPanel* panel) override;

    /// The preferences tell which expanders are open.
    ZYRSysPreferenceRepository* GetPreferenceRepository() override;
    HRESULT ReadPreferences() override;
    HRESULT WritePreferences() override;

    // For the robots and the controls.

    /// Brings the grab, the collisions, the skin and the sliders up to date with a motion.
    void BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint) override;
    /// Puts the compass back on what the current robot moves.
    void UpdateRobotPosition();
    /// Refreshes the sliders and the limit switches from the joints.
    void UpdateBoneSection();
    HRESULT UpdateSelectionText();
    /// Lays the quick selectors out for the human's symmetry.
    HRESULT SymmetryChangedAction(bool symmetry, bool refresh);

    /// Each is null while there is none.
    ZYRHuman3DRobotCmd* GetRobotCmd() const { return _robot; }
    ZYRHumanPosturesVidCtl* GetPosturesVidCtl() const { return _posturesSection; }
    ZYRHumanLookAtVidCtl* GetLookAtVidCtl() const { return _lookAtSection; }
    ZYRHumanIKConstraintVidCtl* GetConstraintVidCtl() const { return _constraintSection; }

    // What the buttons do. A command that shows buttons of its own may call these too.

    void _OnBodySelectorClicked();
    void _OnLeftHandSelectorClicked();
    void _OnRightHandSelectorClicked();
    void _OnBothHandsSelectorClicked();
    void _OnMirrorClicked();
    void _OnSwitchClicked();
    void _OnSetTPose();
    void OnUseJointLimitsClicked();
    /// Replaces the root-motion control by one in somebody else's expander.
    void _HUE_AddMotionRootWidget(ZYRVidCtlExpander* parent);

    // The robots: at most one exists. With `pair`, a joint's twin follows it even while symmetry is off.

    void ShowBoneRobot(ZYRRTHumanSkeletonJoint* bone, bool pair);
    void ShowIKRobot(const ZYRString& memberName);
    void ShowLookAtRobot();
    void ShowCyclopEyeRobot();
    void ShowRootMotionRobot();

    // The bone controls: at most one exists.

    void ShowBoneManip(const ZYRString& jointName, bool pair);
    /// For the selected bones, or for all when none is selected.
    void ShowBonesManip();
    void HideBoneManip();
    void HideBonesManip();

    // The properties that the style binds. An option control is made by the first call of its setter.

    const ZYRUnicodeString& GetSelectionText() const { return _selectionText; }
    /// Every selected bone, for the tooltip of a label that names only the first.
    const ZYRUnicodeString& GetSelectionList() const { return _selectionList; }
    bool GetBtnActionsVisible() const { return _btnActionsVisible; }
    bool GetBoneManipVisible() const { return _boneManipVisible; }
    bool GetJointLimitsVisible() const { return _jointLimitsVisible; }
    bool GetIKConstraintsVisibleFlag() const { return _constraintsVisible; }
    bool GetLookAtVisibleFlag() const { return _lookAtVisible; }
    bool GetMotionRootVisibleFlag() const { return _motionRootVisible; }
    bool GetGrabVisibleFlag() const { return _grabVisible; }
    bool GetCollisionVisibleFlag() const { return _collisionVisible; }
    bool GetCyclopEyeVisibleFlag() const { return _cyclopEyeVisible; }

    void SetSelectionText(const ZYRUnicodeString& text) { ModifyProperty("SelectionText", _selectionText, text); }
    void SetSelectionList(const ZYRUnicodeString& text) { ModifyProperty("SelectionList", _selectionList, text); }
    void SetBtnActionsVisible(bool visible) { ModifyProperty("BtnActionsVisible", _btnActionsVisible, visible); }
    void SetBoneManipVisible(bool visible) { ModifyProperty("BoneManipVisible", _boneManipVisible, visible); }
    void SetJointLimitsVisible(bool visible) { ModifyProperty("JointLimitsVisible", _jointLimitsVisible, visible); }
    void SetIKConstraintsVisibleFlag(bool visible);
    void SetLookAtVisibleFlag(bool visible);
    void SetMotionRootVisibleFlag(bool visible);
    void SetGrabVisibleFlag(bool visible);
    void SetCollisionVisibleFlag(bool visible);
    void SetCyclopEyeVisibleFlag(bool visible);

protected:
    void OnEnd() override;

private:
    bool HasValidHuman() const;

    // Lifecycle.
    HRESULT ShowDynMeshSection();
    void TakeSkeletonCommand(ZYRCommand* from, ZYRNotification* notification);
    void ReleaseSkeletonCommand();
    /// The skeleton command that this section adopted may end with the panel that started it, which another editor of
    /// the human closes: the section then takes the human's skeleton command again, or starts its own.
    void RenewEndedSkeletonCommand();
    SkeletonView ReadSkeletonView(SkeletonView fallback) const;
    void _OnSettingRepositoryUpdated();
    void _OnCompassModeChanged();
    std::vector<ZYRVidCtlExpander*> GetExpanders() const;
    void GrabAndCollide(bool moving, bool passive, ZYRRTHumanSkeletonJoint* joint);

    // Selection.
    void _OnCSOChanged(const ZYRCallbackEvent& event);
    void _SelectFromManipulator(const ZYRHuman3DManipulator& manipulator);
    void _SelectBonesInCSO();
    void _PushBonesIntoCSO(const JointList& bones);
    void QuickSelect(const JointList& bones);
    void HideBoneControls();
    template <class Robot>
    Robot* ShowRobot(const ZYRHuman3DRobotCmd::Object& object = {});
    template <class Control>
    Control* MakeOptionControl(WeakRef<Control>& control, const char* expanderName);
    void SwitchOptionControl(ZYRHumanVidCtl& control, bool on);
    void _OnRobotShown(ZYRSYPEventArgs& args);
    void _OnRobotHidden();

    // Actions.
    void Blend(std::string_view undoTitleKey, bool (ZYRHumanPosingBlendCmd::*prepare)());
    void _UpdateBtnActions();
    JointList GetJointsOfLimitSwitch() const;
    void UpdateJointLimitsCheckBox();
    void _UpdateSymmetry();

    WeakRef<ZYRHumanPosturesVidCtl> _posturesSection;
    WeakRef<ZYRHumanIKConstraintVidCtl> _constraintSection;
    WeakRef<ZYRHumanLookAtVidCtl> _lookAtSection;
    WeakRef<ZYRHumanMotionRootVidCtl> _motionRootSection;
    WeakRef<ZYRHumanGrabVidCtl> _grabSection;
    WeakRef<ZYRHumanCollisionVidCtl> _collisionSection;
    WeakRef<ZYRHumanDynMeshVidCtl> _dynMeshSection;
    WeakRef<ZYRHuman3DRobotCmd> _robot;
    WeakRef<ZYRHumanPosingBlendCmd> _blendCmd;
    WeakRef<ZYRHumanBoneManipCmd> _boneManip;
    WeakRef<ZYRHumanBonesManipCmd> _bonesManip;
    Ref<ZYRHumanSkeleton3DManipCmd> _skeletonManipCmd;  ///< Only while the section is active.

    Subscriptions _childEvents;
    Subscriptions _whileActive;
    Subscription _selectionChanged;
    Subscription _compassModeChanged;

    ZYRUnicodeString _selectionText;
    ZYRUnicodeString _selectionList;
    bool _btnActionsVisible = false;
    bool _boneManipVisible = true;
    bool _jointLimitsVisible = true;
    bool _constraintsVisible = false;
    bool _lookAtVisible = false;
    bool _motionRootVisible = false;
    bool _grabVisible = false;
    bool _collisionVisible = false;
    bool _cyclopEyeVisible = false;
};
