// A toggle without a window: while it runs, the current human's starter moves both sides together.
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Dictionary.h"
#include "framework/ZYRHumanBaseCmd.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"

class ZYRHumanSymmetryCmd : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHumanSymmetryCmd, ZYRHumanBaseCmd);

    ZYRHumanSymmetryCmd(ZYRCommand* father, const ZYRString& name) : ZYRHumanBaseCmd(father, name) {
        SetStartMode(ZYRCommandMode::Parallel);
    }

    HRESULT Initialize() override {
        const HRESULT result = ZYRHumanBaseCmd::Initialize();
        ZYRIPLMNavOccurrence* occurrence = HanPLMServices::GetCurrentErgoHuman();
        // SetHuman has to come before SetSymmetry, which returns at once while _humanData is null.
        // Without a current human the command still starts, but changes nothing.
        if (HumanData* human = HanPLMServices::GetHumanData(occurrence)) {
            ZYRVivoExpHumanInstanceSwitcher::SetCurrentEditedHumanInstance(human->inst_provider);
            SetHuman(occurrence, human);
        }
        SetSymmetry(true);
        return result;
    }

private:
    // Runs while _humanData is still set; the LetGo that follows in the end of the command would
    // leave SetSymmetry nothing to work on.
    void OnEnd() override {
        SetSymmetry(false);
        ZYRHumanBaseCmd::OnEnd();
    }

    void SetSymmetry(bool wanted) const {
        if (!_humanData || !_humanData->editable) return;
        bool on = true;
        HanUIServices::IsSymmetryActivated(_humanData->inst_provider, on);
        // The service offers a flip and no setter, so the state is compared first: with symmetry
        // on and `wanted` true, a flip would switch it off.
        if (on != wanted) HanUIServices::ToggleSymmetry(_humanData->inst_provider, on);
    }
};

ZYR_REGISTER(ZYRHumanSymmetryCmd, nullptr, "ZYRHumanSymmetryCmdHdr");
