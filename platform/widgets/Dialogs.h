// The classic dialogs: message boxes and file dialogs, over the application's main window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "command/Command.h"

/// Bits, to be combined with `|`.
using ZYRDlgStyle = std::int64_t;

/// Of ZYRDlgNotify: one icon and one set of buttons.
inline constexpr ZYRDlgStyle ZYRDlgWndModal = 0x200;
inline constexpr ZYRDlgStyle ZYRDlgNfyOK = 0x100000;
inline constexpr ZYRDlgStyle ZYRDlgNfyYesNo = 0x800000;
inline constexpr ZYRDlgStyle ZYRDlgNfyYesNoCancel = 0x1000000;
inline constexpr ZYRDlgStyle ZYRDlgNfyInformation = 0x4000000;
inline constexpr ZYRDlgStyle ZYRDlgNfyWarning = 0x8000000;
inline constexpr ZYRDlgStyle ZYRDlgNfyError = 0x10000000;

/// Of ZYRDlgFile.
inline constexpr ZYRDlgStyle ZYRDlgFileOpen = 0;
inline constexpr ZYRDlgStyle ZYRDlgFileSave = 0x1800000;

enum class ZYRDlgAnswer { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };
enum class ZYRDlgVisibility { Show = 2, Hide = 4 };

/// The base of the classic dialogs, and of the main window that is their first father.
class ZYRDialog : public ZYRCommand {
    ZYR_COMPONENT(ZYRDialog, ZYRCommand);

    explicit ZYRDialog(ZYRCommand* father = nullptr, const ZYRString& name = {}, ZYRDlgStyle style = 0)
        : ZYRCommand(father, name, ZYRCommandMode::Parallel), _style(style) {}

    ZYRDlgStyle GetStyle() const { return _style; }

private:
    ZYRDlgStyle _style;
};

class ZYRDlgNotify : public ZYRDialog {
    ZYR_COMPONENT(ZYRDlgNotify, ZYRDialog);

    using ZYRDialog::ZYRDialog;

    /// Returns once the user has answered. Closing the box answers Cancel, or else No, or else Ok.
    ZYRDlgAnswer DisplayBlocked(const ZYRUnicodeString& message, const ZYRUnicodeString& title);
};

/// It does not block: show it, and subscribe to its two notifications. The save style asks before it overwrites.
class ZYRDlgFile : public ZYRDialog {
    ZYR_COMPONENT(ZYRDlgFile, ZYRDialog);

    struct Filter {
        ZYRUnicodeString description;
        ZYRString pattern;  ///< Such as "*.png", or "*.jpg;*.jpeg".
    };

    ZYRDlgFile(ZYRCommand* father, const ZYRString& name, ZYRDlgStyle style = ZYRDlgFileOpen);
    ~ZYRDlgFile() override;

    static constexpr ZYREventName GetDiaOKNotification() { return "ZYRDlgDiaOK"; }
    static constexpr ZYREventName GetDiaCANCELNotification() { return "ZYRDlgDiaCANCEL"; }

    void RequestDelayedDestruction() override;
    void SetVisibility(ZYRDlgVisibility visibility);
    void SetTitle(const ZYRUnicodeString& title);
    void SetDirectory(const std::string& folder);
    /// The name that is proposed.
    void SetFileName(const ZYRUnicodeString& name);

    void SetFilterStrings(const std::vector<Filter>& filters);
    /// From 0; an index out of range is ignored.
    void SetActiveFilterIndex(int index);
    int GetActiveFilterIndex() const;

    /// The full path, as it was typed.
    ZYRUnicodeString GetSelection() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};
