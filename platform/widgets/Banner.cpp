#include "widgets/Banner.h"

#include "widgets/Windows.h"
#include "widgets/private/Peer.h"
#include "widgets/private/WindowFrame.h"

namespace {

constexpr float kDistanceFromTop = 10;

}  // namespace

TrqBannerController::TrqBannerController(ZYRCommand* father, const ZYRString& name)
    : ZYRCommand(father, name, ZYRCommandMode::Parallel) {}

void TrqBannerController::RequestDelayedDestruction() {
    EndCommand(_banner);
    ZYRCommand::RequestDelayedDestruction();
}

void TrqBannerController::BannerButtonClicked() {
    if (_banner) _banner->SetVisibleFlag(false);
}

void ZYRVivoBannerServices::ShowTopBanner(ZYRCommand* father, const ZYRString& identifier,
                                          const ZYRVivoBannerTexts& texts, TrqBannerController& controller) {
    EndCommand(controller._banner);
    auto* window = new ZYRVidFraPanel(father ? father : &controller, identifier);
    controller._banner = window;
    window->SetTitle(texts.title);
    window->SetTitleBarVisibleFlag(false);
    window->SetResizableFlag(false);
    window->SetCompactFlag(true);
    if (auto* frame = dynamic_cast<ZYRVidFraWindow::Frame*>(NativeWidget(window))) frame->keepsClear = true;
    window->SetFloatConstraints(
        {{ZYRVidSideAttachment::Percent, 50}, {ZYRVidSideAttachment::FromStart, kDistanceFromTop}});
    NativeWidget(window)->setAccessibleDescription(ToQString(texts.context));

    auto* content = new ZYRVidCtl(window);
    content->SetStyle("Banner");
    const std::tuple<const char*, const char*, const ZYRUnicodeString&> fields[] = {
        {"BannerImage", "Texture", texts.image},    {"BannerImage", "Visible", texts.image},
        {"BannerTitle", "Text", texts.title},       {"BannerMessage", "Text", texts.message},
        {"BannerButton", "Icon", texts.buttonIcon}, {"BannerButton", "Label", texts.buttonTitle},
    };
    for (const auto& [name, property, value] : fields) {
        if (ZYRVidWidget* part = content->RetrieveSypNamedObject(name)) part->SetProperty(property, value);
    }
    if (ZYRVidWidget* button = content->RetrieveSypNamedObject("BannerButton")) {
        controller._clicked =
            button->AddHandler(ZYRVidWidget::Click(), &controller, &TrqBannerController::BannerButtonClicked);
    }
    window->SetApplicativeWidget(content);
    window->SetVisibleFlag(true);
    QWidget* frame = NativeWidget(window);
    // A view too narrow for half of its line would wrap it into a column that hides what it explains: it waits for
    // the next time, in a wider view.
    if (frame && frame->width() < frame->sizeHint().width() / 2) return window->SetVisibleFlag(false);
    // A tip keeps beside the panels that float over the view; where they leave no room for it, it gives way to them, so
    // that it never hides their title bars and buttons.
    if (QWidget* host = frame ? frame->parentWidget() : nullptr) {
        for (QObject* child : host->children()) {
            auto* panel = dynamic_cast<ZYRVidFraWindow::Frame*>(child);
            if (panel && panel != frame && panel->isVisible()) {
                frame->stackUnder(panel);
                break;
            }
        }
    }
}
