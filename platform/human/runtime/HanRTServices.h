// The modes of a test session, each on while the environment switch of its name is set.
#pragma once

#include "core/Environment.h"

class HanRTServices {
public:
    /// The session is being recorded: nothing may depend on timing, or open unasked.
    static bool IsRecord() { return IsSwitchSet("HumanRecordMode"); }
    static bool IsReplay() { return IsSwitchSet("HumanReplayMode"); }
    /// Pictures that are made for comparison become the references.
    static bool IsCapture() { return IsSwitchSet("HumanCaptureMode"); }
};

class ZYRPixelImage;

/// Keeps a picture of a test session as "<operation>_<number>.png" in the folder "WBR_PVN_OUT", if that is set.
void PVNSnapshot(const char* operation, const ZYRPixelImage& picture);
