// What follows a change of a human's proportions, whichever control made it: its height and weight are measured anew,
// the control's own listeners hear of it, then the human's, and the views are drawn again.
#pragma once

#include <functional>

struct HumanData;

/// `tellOwnListeners` raises the caller's event; it runs once the height and weight are new.
void AnnounceNewProportions(HumanData& data, const std::function<void()>& tellOwnListeners);
