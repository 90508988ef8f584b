// The Headset window: what the headset sees, and the strip of controls from which a person drives the simulated
// headset system. It docks beside the main window's view.
//
// With the view focused: a right drag looks about; W, A, S, D walk; Q and E lower and raise the headset; [ and ]
// roll it. Tab picks the active controller; a left drag moves it in the view plane, the wheel nearer or farther,
// Ctrl and a left drag turn it. Space pulls its trigger, and Shift with the wheel sets how far while it is held; G
// presses its grip; the arrow keys and Enter touch and click its pad at that zone (Shift only touches). M opens the
// skill-set chooser; Esc stops a replay.
#pragma once

#include <string>

class ZYRViewer;
class ZYR3DRep;

/// Opens the window, or brings it forward.
void ShowHeadsetWindow();
/// Closes it, as its close button does; the window is kept for the next opening.
void CloseHeadsetWindow();
bool IsHeadsetWindowShown();

/// Shows the headset's picture as an inset of the desktop viewer ("HMD mirroring").
void SetHeadsetMirroring(bool mirrored);
bool IsHeadsetMirroring();
/// 1 shows the headset's picture over the whole desktop viewer, 0 not.
void SetHeadsetVirtualWindowMode(int mode);
int GetHeadsetVirtualWindowMode();

/// The viewer of the headset's picture, once the window was made; else null.
ZYRViewer* GetHeadsetViewer();
/// Shows a rep in the headset's view, beside the document's scene that it shares with the desktop; false takes it away.
void SetHeadsetOnlyRep(ZYR3DRep* rep, bool shown);

/// Tells the user in the headset what just happened (a session or an incarnation that ended, and why): a line at the
/// top of the headset's view for some seconds. Lines told together stand together.
void ShowHeadsetNotice(const std::string& text);
/// The lines shown now; empty once they have faded.
std::string GetHeadsetNotice();
