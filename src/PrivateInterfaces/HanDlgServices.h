// The modal popups. Each blocks until the user has answered, and takes finished texts.
#pragma once

#include <cstdint>

#include "core/Strings.h"

/// The dialog toolkit's answer codes, 0 to 7. Anything but Yes and No means that the user did not choose.
enum class HPopupButton : std::uint8_t { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };

class HanDlgServices {
public:
    /// A style for showPopup: the answers Yes and No, and a way to cancel.
    static constexpr int kYesNoCancel = 0x1000000;

    /// `style` is a combination of the notify dialog's style bits.
    static HPopupButton showPopup(const ZYRUnicodeString& title, const ZYRUnicodeString& message, int style);

    /// Yes when the user confirms.
    static HPopupButton showPopupConfirmation(const ZYRUnicodeString& title, const ZYRUnicodeString& message);
    static HPopupButton showPopupError(const ZYRUnicodeString& title, const ZYRUnicodeString& message);
    static HPopupButton showPopupInfo(const ZYRUnicodeString& title, const ZYRUnicodeString& message);
    static HPopupButton showPopupWarning(const ZYRUnicodeString& title, const ZYRUnicodeString& message);
};
