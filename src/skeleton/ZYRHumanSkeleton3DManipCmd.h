// The skeleton's drawing, made pickable: a click on a bone, a cube or the skin selects the element, and the pointer
// preselects it. Panels subscribe to ZYRCSOChangeNotification on this command rather than on the selection: it repeats
// each change once the selection holds its own paths.
//
// A joint's path holds the joint's object alone. An effector's holds its manipulator, then the objects of its chain
// from the end up; the look-at target's likewise, with the joints that follow the gaze.
#pragma once

#include <optional>

#include "model/Selection.h"
#include "skeleton/KeyboardTracking.h"
#include "skeleton/ZYRHumanSkeleton3DVisuCmd.h"

class ZYRHuman3DManipulator;
class ZYRRTHumanSkinnedMesh;
enum class LookAtType;

class ZYRHumanSkeleton3DManipCmd : public ZYRHumanSkeleton3DVisuCmd {
    ZYR_COMPONENT(ZYRHumanSkeleton3DManipCmd, ZYRHumanSkeleton3DVisuCmd);

    explicit ZYRHumanSkeleton3DManipCmd(ZYRCommand* father = nullptr, const ZYRString& name = ClassName(),
                                        ManipBehavior manipBehavior = ManipBehavior::Default,
                                        SkeletonView visuParam = SkeletonView::None,
                                        std::shared_ptr<ZYRRTHumanSkeleton> skeleton = nullptr);

    /// The one that is active on the human, or null.
    static ZYRHumanSkeleton3DManipCmd* Of(const HumanData* human);

    /// Also enables the manipulators.
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT EditorActivated() override;
    HRESULT EditorDeactivated() override;
    HRESULT MainViewpointChanged(ZYRViewpoint* previous) override;
    HRESULT Show3DSkeleton(bool create) override;
    HRESULT Hide3DSkeleton() override;

    /// Both give S_FALSE when there is nothing to change.
    HRESULT EnableManipulators();
    HRESULT DisableManipulators();
    bool IsManipulable() const { return _enabled; }

    ManipBehavior GetManipBehavior() const { return _behavior; }
    void SetManipBehavior(ManipBehavior behavior);

    /// Adds or drops the twins of the selected elements, after the human's symmetry was switched.
    void RefreshCSOWithSymmetry();
    /// Drops the selected joints that their representations stand for.
    void RemoveAllSkeletonRepFromCSO();

protected:
    void OnEnd() override;
    HRESULT UpdateGroup(SkeletonGroup group) override;
    bool IsPickable() const override { return true; }

    bool IsSymmetryActivated() const;
    /// Drops the selected effectors, look-at target and root motion.
    void RemoveSelectedIKFromCSO();
    /// Renews the selected look-at path, when other joints now follow the gaze.
    HRESULT UpdateSkeletonLookAtInCSO();

private:
    /// Whether making paths also notes which element is only there as a twin.
    enum class Marks { Keep, Set };

    // Manipulators.
    void _CreateOrUpdateManipulators();
    void UpdateManipulators(SkeletonGroup group);
    bool NeedsManipulator(SkeletonElement element) const;
    void AttachToMesh(const ZYRRTHumanSkinnedMesh& mesh);
    void _OnBuildRepNotification(const ZYRCallbackEvent& event);
    ZYRHuman3DManipulator* CreateManipulator(SkeletonElement element);
    ZYRHuman3DManipulator* CreateMeshManipulator(const ZYRString& meshName);
    ZYRString NameOf(SkeletonElement element) const;

    // Elements and their paths.
    std::optional<SkeletonElement> ElementOf(ZYRBaseUnknown* object) const;
    std::optional<SkeletonElement> TwinOf(SkeletonElement element) const;
    SkeletonElement WithCube(SkeletonElement joint) const;
    std::optional<SkeletonElement> JointUnderPointer(ZYRHuman3DManipulator& mesh, const ZYRCallbackEvent& event) const;
    SkeletonElement Redirect(SkeletonElement picked) const;
    Ref<ZYRPathElement> PathOf(SkeletonElement element) const;
    ZYRPathList PathsOf(SkeletonElement element, Marks marks) const;
    std::vector<SkeletonElement> TakeTreeBones(ZYRSO& set, const ZYRPathList& added, bool& guard) const;
    template <class Visit>
    void ForEachRepOf(const ZYRPathList& paths, Visit visit) const {
        for (const ZYRPathElement* path : paths) {
            for (ZYRBaseUnknown* object : *path) {
                const std::optional<SkeletonElement> element = ElementOf(object);
                if (ZYR3DBagRep* rep = element ? GetRep(*element) : nullptr) visit(*element, *rep, object);
            }
        }
    }

    // Selection.
    void OnClicked(std::optional<SkeletonElement> picked, bool onSkin);
    bool IsMultiSelecting() const;
    void ReplaceSelection(bool forJoint);
    void Toggle(SkeletonElement element);
    void _OnCSOChanged(const ZYRCallbackEvent& event);
    void ShowAsSelected(const ZYRPathList& paths);
    void ShowAsUnselected(const ZYRPathList& paths);

    // Preselection, and the groups that wait for the pointer.
    void Preselect(SkeletonElement hovered);
    void Unpreselect(SkeletonElement hovered);
    void OnSkinHovered(std::optional<SkeletonElement> joint);
    void _OnPSOChanged(const ZYRCallbackEvent& event);
    void _PSO_UpdateRepOnMouseOver();
    std::vector<int> JointsRevealing(SkeletonElement element) const;
    void SetRevealedBy(int jointId, ShowMode mode);
    bool WaitsForPointer(SkeletonElement element, const ZYRRep& rep) const;

    ManipBehavior _behavior;
    PerSkeletonElement<WeakRef<ZYRHuman3DManipulator>> _manipulators;
    std::vector<WeakRef<ZYRHuman3DManipulator>> _meshManipulators;
    Subscriptions _whileActive;
    std::optional<KeyboardTracking> _keyboard;
    std::optional<SkeletonElement> _jointUnderSkin;
    /// The look-at type for which the selected look-at path was made.
    std::optional<LookAtType> _selectedLookAtType;
    bool _enabled = false;
    bool _enableOnShow = false;
    bool _enableOnEditorActivation = false;
    bool _ignoreSelection = false;
    bool _ignorePreselection = false;
    bool _renewingLookAt = false;
};
