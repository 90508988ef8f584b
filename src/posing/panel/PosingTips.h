// The tips that the posing section shows in the view's banner, each the first time its gesture happens, until the user
// asks not to see it again or switches it off in Settings.
#pragma once

enum class PosingTip {
    Posing,          ///< The posture section opens.
    TurningABone,    ///< A bone's compass shows.
    DraggingALimb,   ///< A hand's or a foot's compass shows.
    Constraint,      ///< The compass of a constrained limb, or of the eyes' target, shows.
    LookingAt,       ///< The look-at target's compass shows.
    LookingAtClick,  ///< The same, while a click chooses the target.
    SeveralBones,    ///< Several bones are selected.
    RootMotion,      ///< The root's compass shows.
    PresetPosture,   ///< A preset posture is taken.
};

/// Shows the tip, unless its setting is off or a tip that must stay is shown.
void ShowPosingTip(PosingTip tip);
