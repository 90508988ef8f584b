#include "human/plm/HanPLMServices.h"
#include "model/Mechanism.h"

std::vector<Ref<ZYRIPLMNavRepOccurrence>> HanPLMServices::GetSiblingMechanismRepOcc(ZYRIPLMNavOccurrence* human) {
    std::vector<Ref<ZYRIPLMNavRepOccurrence>> mechanisms;
    for (const Ref<ZYRMechanismRepOccurrence>& mechanism : GetSiblingMechanisms(human))
        mechanisms.emplace_back(mechanism);
    return mechanisms;
}
