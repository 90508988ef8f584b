/*
 * Shows a message box, waits for the user and returns the answer as an HPopupButton; the
 * confirmation, error, information and warning variants differ in the style they hand to
 * showPopup.
 */
#include "PrivateInterfaces/HanDlgServices.h"

#include "frame/ApplicationFrame.h"
#include "widgets/Dialogs.h"

namespace {

constexpr unsigned kLastAnswer = 7;

}  // namespace

HPopupButton HanDlgServices::showPopup(const ZYRUnicodeString& title, const ZYRUnicodeString& message, int style) {
    const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    // Without an application frame the dialog gets no parent window, but is shown all the same.
    const Ref<ZYRDlgNotify> dialog =
        new ZYRDlgNotify(frame ? frame->GetMainWindow() : nullptr, "HanDlgServices_createDialog", style);
    // Unsigned, so that one comparison covers both ends: -1 would turn into a huge number, exceed
    // kLastAnswer and come out as None, like any answer above 7.
    const auto answer = static_cast<unsigned>(dialog->DisplayBlocked(message, title));
    dialog->RequestDelayedDestruction();
    return answer <= kLastAnswer ? static_cast<HPopupButton>(answer) : HPopupButton::None;
}

HPopupButton HanDlgServices::showPopupConfirmation(const ZYRUnicodeString& title, const ZYRUnicodeString& message) {
    return showPopup(title, message, ZYRDlgNfyWarning | ZYRDlgNfyYesNo | ZYRDlgWndModal);
}

HPopupButton HanDlgServices::showPopupError(const ZYRUnicodeString& title, const ZYRUnicodeString& message) {
    return showPopup(title, message, ZYRDlgNfyError | ZYRDlgNfyOK | ZYRDlgWndModal);
}

HPopupButton HanDlgServices::showPopupInfo(const ZYRUnicodeString& title, const ZYRUnicodeString& message) {
    return showPopup(title, message, ZYRDlgNfyInformation | ZYRDlgNfyOK | ZYRDlgWndModal);
}

HPopupButton HanDlgServices::showPopupWarning(const ZYRUnicodeString& title, const ZYRUnicodeString& message) {
    return showPopup(title, message, ZYRDlgNfyWarning | ZYRDlgNfyOK | ZYRDlgWndModal);
}
