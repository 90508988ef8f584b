/*
 * Turns the headset's skill-set calls into starts and stops of a command found by its header name.
 * Activation and resumption both start it; deactivation and suspension both stop it. No state is
 * kept here: the header's own state tells whether the command runs.
 */
#include "immersive/ZYRHumanIncarnationSkillSet.h"

#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"

HRESULT ZYRHumanIncarnationSkillSet::GetName(ZYRUnicodeString& name) {
    name = ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "IncarnationNR.HumanIncarnationSkillSetName", {}, "");
    return S_OK;
}

HRESULT ZYRHumanIncarnationSkillSet::GetColor(std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue,
                                              std::uint32_t& alpha) {
    red = 106;
    green = 156;
    blue = 254;
    alpha = 255;
    return S_OK;
}

HRESULT ZYRHumanIncarnationSkillSet::StartIncarnation() {
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(kHeader);
    if (!header || header->GetCmdState() != CheckState::Released) return E_FAIL;
    // Made available first, so that the start does not depend on the availability the header had
    // before.
    header->SetAvailability(true);
    return header->StartCommand() ? S_OK : E_FAIL;
}

HRESULT ZYRHumanIncarnationSkillSet::StopIncarnation() {
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(kHeader);
    if (!header || header->GetCmdState() == CheckState::Released) return E_FAIL;
    header->StopCommand();
    return S_OK;
}

ZYR_REGISTER(ZYRHumanIncarnationSkillSet);
ZYR_REGISTER_IMPLEMENTATION(ZYRHumanIncarnationSkillSet, ZYRINRSkillSet);
