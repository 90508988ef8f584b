// The workshop and workbench that the user was in before a UI activation, which may change both.
#pragma once

#include "frame/ApplicationFrame.h"

struct HanWorkbenchMemo {
    /// Both are empty without a host.
    static HanWorkbenchMemo Current() {
        const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
        return frame ? HanWorkbenchMemo{frame->GetCurrentWorkshop(), frame->GetCurrentWorkbench()} : HanWorkbenchMemo();
    }

    /// That workshop edits its humans without making them UI-active.
    bool IsAtrium() const { return workshop == "AtriumWorkshop"; }

    /// If the workshop is another by now, puts it in the remembered workbench.
    void CarryOver() const {
        ZYRCmdWorkshop* current = ZYRCmdWorkshop::Find(Current().workshop);
        if (current && current->GetName() != workshop) current->SetCurrentWorkbench(workbench);
    }

    bool operator==(const HanWorkbenchMemo&) const = default;

    ZYRString workshop;
    ZYRString workbench;
};
