// The incarnation as a skill set of the headset: its name and colour in the chooser, and the start and stop of the
// incarnation command through its header.
#pragma once

#include "headset/SkillSets.h"

class ZYRHumanIncarnationSkillSet : public ZYRNRSkillSet {
    ZYR_COMPONENT(ZYRHumanIncarnationSkillSet, ZYRNRSkillSet);

    static constexpr const char* kHeader = "ZYRHumanIncarnationNRCmdHdr";

    HRESULT GetName(ZYRUnicodeString& name) override;
    ZYRBaseUnknown* GetIcon() override { return nullptr; }
    HRESULT GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue, std::uint32_t& alpha) override;
    HRESULT OnActivate() override { return StartIncarnation(); }
    HRESULT OnDeactivate() override { return StopIncarnation(); }
    HRESULT OnSuspend() override { return StopIncarnation(); }
    HRESULT OnResume() override { return StartIncarnation(); }
    HRESULT GetTooltip(ZYRUnicodeString&) override { return E_FAIL; }
    HRESULT GetHelp(ZYRUnicodeString&) override { return E_FAIL; }

    /// E_FAIL, starting nothing, without the header or while the incarnation runs.
    static HRESULT StartIncarnation();
    /// E_FAIL without the header or while the incarnation does not run.
    static HRESULT StopIncarnation();
};
