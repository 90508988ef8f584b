// Plays a mechanism through the frame's player: its command runs from 0 to 1 as the slider runs from 0 to 100 %, and
// the moves of its parts are no undo steps. The header "KinPlayHdr" (made by the header factory "ZYRKinHdrFactory")
// opens the player on the mechanism of the product given as its argument "ARG_CURRENT_MECHANISM", and plays it.
#pragma once

#include "frame/Player.h"

class ZYRMechanismRepOccurrence;

inline constexpr const char* kMechanismPlayHeader = "KinPlayHdr";
inline constexpr const char* kCurrentMechanismArgument = "ARG_CURRENT_MECHANISM";

/// Opens the current window's player on the mechanism; false when there is no window.
bool OpenMechanismPlayer(ZYRMechanismRepOccurrence& mechanism);
