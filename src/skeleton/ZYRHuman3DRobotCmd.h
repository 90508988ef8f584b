// The base of the robots: a robot borrows the editor's compass, puts it on one element of its father's human, and turns
// each drag of the compass into an edit.
#pragma once

#include <variant>
#include <vector>

#include "framework/ZYRHumanBaseCmd.h"
#include "scene/ZYRI3DCompass.h"
#include "skeleton/MoveType.h"

class ZYRRTHumanCCDIKMember;
class ZYRRTHumanSkeletonJoint;

class ZYRHuman3DRobotCmd : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHuman3DRobotCmd, ZYRHumanBaseCmd);
    ZYR_EVENT(RobotShown, ZYRSYPEventArgs);
    ZYR_EVENT(RobotHidden, ZYRSYPEventArgs);

    /// What a robot sits on; nothing for those that move something of which the human has only one.
    using Object = std::variant<std::monostate, ZYRRTHumanSkeletonJoint*, ZYRRTHumanCCDIKMember*>;

    ZYRHuman3DRobotCmd(ZYRCommand* father, const ZYRString& name);

    /// Takes the compass. Without one, as while another editor is current, it only remembers the object.
    virtual void ShowRobot(Object object = {});
    /// Gives the compass back.
    virtual void HideRobot();
    /// Puts the compass on the robot's element, as the skeleton now stands.
    virtual void InitialPosition();
    /// Chooses the elements of the compass that can be dragged.
    virtual void UpdateRobotManipulators(bool dragging);

    bool IsShown() const { return _shown; }
    /// From a press on the compass to its release.
    bool IsDragging() const { return _dragging; }
    const Object& GetSelectedObject() const { return _object; }
    /// Null when the object is of another kind.
    ZYRRTHumanSkeletonJoint* GetSelectedJoint() const { return Selected<ZYRRTHumanSkeletonJoint>(); }
    ZYRRTHumanCCDIKMember* GetSelectedMember() const { return Selected<ZYRRTHumanCCDIKMember>(); }

protected:
    using Elements = std::vector<CompassElement>;

    /// What a robot's hooks are given: the compass, during a drag, on a valid human.
    struct Drag {
        ZYRI3DCompass& compass;
        CompassElement element;
    };

    void OnEnd() override;

    /// After OnCompassEndMove the base itself restores the elements and the position of the compass.
    virtual void OnCompassBeginMove(const Drag&) {}
    virtual void OnCompassMove(const Drag&) {}
    virtual void OnCompassEndMove(const Drag&) {}
    virtual void OnCompassDestroy() { HideRobot(); }

    /// Tells the posing section or, without one, refreshes the human's display.
    void BonesHaveMoved(MoveType moveType, ZYRRTHumanSkeletonJoint* joint = nullptr);

    bool HasValidHuman() const;
    /// True, after telling the user why, when the human may not be posed: a drag that begins then moves nothing.
    bool RefusesDrag() const;
    /// Of the human in the scene; the identity without a movable.
    ZYRMathTransformation GetPlacement() const;
    /// Null while the robot's editor is not the current one.
    Ref<ZYRI3DCompass> GetCompass() const;

    /// Puts the compass on a frame of the human. It keeps the world's axes unless the user has overridden them.
    void PlaceCompass(const ZYRMathTransformation& frame);
    /// What the posing robots offer: these elements and no other, or during a drag only the one in use.
    void OfferElements(bool dragging, const Elements& offered);

private:
    template <class T>
    T* Selected() const {
        T* const* held = std::get_if<T*>(&_object);
        return held ? *held : nullptr;
    }
    void OnCompassEvent(const ZYRCallbackEvent& event);

    Object _object;
    /// The one that is held, which must be given back even when its editor is no longer current.
    WeakRef<ZYRI3DCompass> _heldCompass;
    Subscriptions _compassEvents;
    bool _shown = false;
    bool _dragging = false;
};
