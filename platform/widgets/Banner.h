// The banner: a message with one button, laid over the top of the 3D view while a tool runs.
#pragma once

#include "command/Command.h"

class ZYRVidFraWindow;

struct ZYRVivoBannerTexts {
    ZYRUnicodeString context;  ///< What kind of bar it is; not shown, but read out by screen readers.
    ZYRUnicodeString title;
    ZYRUnicodeString message;
    ZYRUnicodeString buttonTitle;
    ZYRUnicodeString image;       ///< The name of the large icon; may be empty.
    ZYRUnicodeString buttonIcon;  ///< May be empty.
};

/// Owns a banner, which ends with it, and answers its button (named "BannerButton").
class TrqBannerController : public ZYRCommand {
    ZYR_COMPONENT(TrqBannerController, ZYRCommand);

    explicit TrqBannerController(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void RequestDelayedDestruction() override;

    /// Null before one is shown.
    ZYRVidFraWindow* GetTopBanner() const { return _banner; }
    /// Hides the banner.
    virtual void BannerButtonClicked();

private:
    friend class ZYRVivoBannerServices;
    WeakRef<ZYRVidFraWindow> _banner;
    Subscription _clicked;
};

class ZYRVivoBannerServices {
public:
    /// Replaces the controller's earlier banner. With a father, the banner also ends with that.
    static void ShowTopBanner(ZYRCommand* father, const ZYRString& identifier, const ZYRVivoBannerTexts& texts,
                              TrqBannerController& controller);
};
