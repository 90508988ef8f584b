#include "frame/Player.h"

#include "frame/ApplicationFrame.h"
#include "frame/Layout.h"
#include "model/PathElement.h"

namespace {

Ref<ZYRPathElement> FindObjectToPlay() {
    const auto overload = QueryWorkbench<ZYRIPLMCompassOverloadPlaySupport>("PLMCompassOverloadPlaySupport");
    if (overload && overload->IsPlayable()) return overload->GetObject();
    const auto fallback = QueryWorkbench<ZYRIPLMCompassPlayDefault>("PLMPlayDefaultAnim");
    return fallback ? fallback->GetDefaultObject() : nullptr;
}

Ref<ZYRIPLMCompassPlayerCusto> CreatePlayer() {
    const Ref<ZYRPathElement> path = FindObjectToPlay();
    const auto support = path ? path->FindElement<ZYRIPLMCompassPlaySupport>() : nullptr;
    if (!support || !support->IsPlayable()) return nullptr;
    return ZYRInstantiateComponent<ZYRIPLMCompassPlayerCusto>(support->GetPlayerName());
}

}  // namespace

ZYRIAfrPLMCompass* ZYRAfrPLMCompassServices::GetCurrentCompass() {
    const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    return window ? window->GetPLMCompass() : nullptr;
}

bool ZYRAfrPLMCompass::OpenPlayer() {
    if (_player) return true;
    return OpenPlayerOn(CreatePlayer());
}

bool ZYRAfrPLMCompass::OpenPlayerOn(const Ref<ZYRIPLMCompassPlayerCusto>& player) {
    if (!player) return false;
    ClosePlayer();
    if (FAILED(player->Init()) || FAILED(player->JumpTo(0))) {
        player->Close();
        return false;
    }
    _player = player;
    _percent = 0;
    SetState(PlayerState::Paused);
    DispatchCallbacks(this, MODE_CHANGED());
    return true;
}

void ZYRAfrPLMCompass::ClosePlayer() {
    if (!_player) return;
    SetState(PlayerState::Closed);
    std::exchange(_player, nullptr)->Close();
    DispatchCallbacks(this, MODE_CHANGED());
}

void ZYRAfrPLMCompass::SetPosition(int percent) {
    if (std::exchange(_percent, percent) != percent) DispatchCallbacks(this, PLAYER_CHANGED());
}

void ZYRAfrPLMCompass::SetState(PlayerState state) {
    if (_player && std::exchange(_state, state) != state) DispatchCallbacks(this, PLAYER_CHANGED());
}
