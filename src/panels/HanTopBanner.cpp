#include "panels/HanTopBanner.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Settings.h"
#include "frame/Editor.h"

namespace {

ZYRFrmEditor* OrCurrent(ZYRFrmEditor* editor) {
    return editor ? editor : ZYRFrmEditor::GetCurrentEditor();
}

/// Closes the current banner, unless it is kept; returns whether the place is free.
bool MakeRoom() {
    HanTopBannerCmd* shown = GetMainTopBannerCmd(nullptr);
    if (shown && shown->IsKept()) return false;
    CloseTopBannerCmd(shown);
    return true;
}

bool IsTurnedOn(const char* repository, const ZYRString& attribute) {
    const auto* settingRepository = ZYRSysSettingRepository::GetRepository(repository);
    HAN_REQUIRE(settingRepository, false);
    return settingRepository->ReadAttr<int>(attribute).value_or(0) != 0;
}

}  // namespace

void HanTopBannerCmd::RequestDelayedDestruction() {
    HanUIServices::UnregisterCommand(this);
    TrqBannerController::RequestDelayedDestruction();
}

void HanTopBannerCmd::BannerButtonClicked() {
    TrqBannerController::BannerButtonClicked();
    if (_repository.empty() || _attribute.empty()) return;
    auto* settingRepository = ZYRSysSettingRepository::GetRepository(_repository);
    HAN_REQUIRE(settingRepository);
    // An administrator may have locked the setting: the banner then only goes for this time.
    if (settingRepository->GetInfo(_attribute).locked) return;
    HAN_ASSERT(SUCCEEDED(settingRepository->WriteAttr(_attribute, 0)));
    settingRepository->SaveRepository();
}

void HanTopBannerCmd::Show(const ZYRString& repository, const ZYRString& attribute, ZYRCommand* father,
                           const ZYRString& identifier, const ZYRVivoBannerTexts& texts, bool keep) {
    ZYRVivoBannerServices::ShowTopBanner(father, identifier, texts, *this);
    _repository = repository;
    _attribute = attribute;
    _keep = keep;
    HAN_TRACE("ShowTopBanner: %s", attribute.c_str());
}

HanTopBannerCmd* GetMainTopBannerCmd(ZYRFrmEditor* editor) {
    editor = OrCurrent(editor);
    if (!editor) return nullptr;
    const auto cmdsRetrieved = HanUIServices::GetRegisteredCommandsFor(editor, HanTopBannerCmd::ClassName());
    HAN_REQUIRE(cmdsRetrieved.size() < 2, nullptr);
    return cmdsRetrieved.empty() ? nullptr : Cast<HanTopBannerCmd>(cmdsRetrieved.front());
}

HanTopBannerCmd* GetOrCreateMainTopBannerCmd(ZYRFrmEditor* editor) {
    editor = OrCurrent(editor);
    if (HanTopBannerCmd* banner = GetMainTopBannerCmd(editor)) return banner;
    auto* banner = new HanTopBannerCmd;
    if (editor) HanUIServices::RegisterCommand(banner, editor);
    return banner;
}

void CloseTopBannerCmd(HanTopBannerCmd* banner) {
    if (banner) banner->RequestDelayedDestruction();
}

void ShowTopBanner(const char* repository, const char* attribute, ZYRCommand* father, const ZYRString& identifier,
                   const ZYRVivoBannerTexts& texts, bool keep) {
    const HanTopBannerCmd* shown = GetMainTopBannerCmd(nullptr);
    if (shown && attribute && shown->GetAttributeName() == attribute) return;
    if (!MakeRoom() || (repository && !IsTurnedOn(repository, attribute))) return;
    GetOrCreateMainTopBannerCmd(nullptr)->Show(repository, attribute, father, identifier, texts, keep);
}

void ShowTopBanner(const char* key, ZYRCommand* father, const ZYRString& identifier, const ZYRVivoBannerTexts& texts,
                   bool keep) {
    if (MakeRoom()) GetOrCreateMainTopBannerCmd(nullptr)->Show({}, key, father, identifier, texts, keep);
}
