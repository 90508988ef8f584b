/*
 * The height and weight are measured before either event, so listeners read new values, and the
 * redraw includes whatever they changed.
 */
#include "appearance/NewProportions.h"

#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanEvents.h"
#include "scene/HanVisuServices.h"

void AnnounceNewProportions(HumanData& data, const std::function<void()>& tellOwnListeners) {
    HanPLMServices::UpdatePLMHeightWeight(&data);
    tellOwnListeners();
    data.events->DispatchProportionUpdated();
    HanVisuServices::ViewerDraw();
}
