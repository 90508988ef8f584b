// The message bar that tools show at the top of the 3D view. An editor has at most one, found through the registry.
#pragma once

#include "widgets/Banner.h"

class ZYRFrmEditor;

class HanTopBannerCmd : public TrqBannerController {
    ZYR_COMPONENT(HanTopBannerCmd, TrqBannerController);

    void RequestDelayedDestruction() override;
    /// Hides the banner, and turns its setting off for good.
    void BannerButtonClicked() override;

    /// The key of the banner's setting, or the key that it was shown under.
    const ZYRString& GetAttributeName() const { return _attribute; }
    bool IsKept() const { return _keep; }

    /// `repository` is empty for a banner without a setting.
    void Show(const ZYRString& repository, const ZYRString& attribute, ZYRCommand* father, const ZYRString& identifier,
              const ZYRVivoBannerTexts& texts, bool keep);

private:
    ZYRString _repository;
    ZYRString _attribute;
    bool _keep = false;
};

/// A null editor stands for the current one.
HanTopBannerCmd* GetMainTopBannerCmd(ZYRFrmEditor* editor);
/// Without any editor the new command is in no registry, and its caller must end it.
HanTopBannerCmd* GetOrCreateMainTopBannerCmd(ZYRFrmEditor* editor);
/// Does nothing for null.
void CloseTopBannerCmd(HanTopBannerCmd* banner);

/// Replaces the current editor's banner, unless that is the same or was shown with `keep`. The old one goes even when
/// the new one's setting is off.
void ShowTopBanner(const char* repository, const char* attribute, ZYRCommand* father, const ZYRString& identifier,
                   const ZYRVivoBannerTexts& texts, bool keep);
/// A banner without a setting: its button hides it for this time only.
void ShowTopBanner(const char* key, ZYRCommand* father, const ZYRString& identifier, const ZYRVivoBannerTexts& texts,
                   bool keep);
