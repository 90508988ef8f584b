// What the single-bone and the multi-bone control share: three rows (flexion, abduction, pronation), each with a title,
// a slider, a value and a limit switch. A slider drag is one undo step, and so is a click on a switch.
#pragma once

#include <optional>

#include "command/Command.h"
#include "human/skeleton/Joint.h"
#include "posing/manipulators/PostureEdit.h"

class ZYRHumanPosingSectionCtl;
class ZYRIMovable;
class ZYRVidCtl;
class ZYRVidCtlButton;
class ZYRVidCtlSlider;
class ZYRVidGPLabel;
class ZYRVidLayGrid;

class BoneSlidersCmd : public ZYRCommand {
public:
    void RequestDelayedDestruction() override;

protected:
    struct Row {
        Ref<ZYRVidLayGrid> grid;
        Ref<ZYRVidGPLabel> title;
        Ref<ZYRVidCtlSlider> slider;
        Ref<ZYRVidGPLabel> value;
        Ref<ZYRVidCtlButton> limitSwitch;
    };

    /// The resources of one kind of control.
    struct Look {
        std::string_view style;
        /// Follows the keys of the rows' titles.
        std::string_view titleSuffix;
        std::string_view tooltipCatalogue;
    };

    BoneSlidersCmd(const ZYRString& name, ZYRIMovable* movable);

    /// Builds the rows in `container`. Until it has succeeded, and after the end, there are no bones.
    bool Bind(ZYRHumanPosingSectionCtl* section, ZYRVidCtl* container, JointList bones, const Look& look);

    const JointList& GetBones() const { return _bones; }
    const Row& GetRow(Degree degree) const { return _rows[degree]; }
    bool IsDragging() const { return _drag.has_value(); }

    /// Whether the bones' twins follow them.
    virtual bool IsSymmetric() const;
    /// Whether the start and the end of a drag are reported as passive motions.
    virtual bool ReportsPassively() const = 0;
    /// Gives the bones the value of a slider.
    virtual void Turn(Degree degree, int value) = 0;
    /// Marks the bones that the last Turn has brought to a limit.
    virtual void MarkBonesAtLimits() = 0;

private:
    struct Drag {
        PostureEdit edit;
        ZYRMathVector rootMotionOffset;
    };

    bool FindRows(ZYRVidCtl& container, const ZYRRTHumanSkeletonJoint& leader);
    void SetUpRow(Degree degree, const Look& look);
    void AlignTitles();

    /// A drag of a read-only human's bones is refused as it begins, and the slider stays.
    void StartDrag(Degree degree);
    void UpdateEulerComponentFromUI(Degree degree);
    void EndUpdateRow();
    void _ClickJL(Degree degree);

    /// The bones and, under symmetry, their twins.
    JointList GetEditedJoints() const;
    void MirrorBones() const;
    void ApplyConstraintsAround(const JointList& edited) const;

    HumanData* _human = nullptr;
    WeakRef<ZYRHumanPosingSectionCtl> _section;
    WeakRef<ZYRIMovable> _movable;
    JointList _bones;
    PerDegree<Row> _rows;
    std::optional<Drag> _drag;
    Subscriptions _widgetEvents;
};
