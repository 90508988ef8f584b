// The dialog that shows the libraries' settings pages.
#pragma once

#include <vector>

#include "frame/SettingsPage.h"

class ZYRVidFraDialog;

/// Changes take effect as they are made. OK keeps them; Cancel, or closing the dialog, takes them back.
class ZYRSettingsDialog : public ZYRDialog {
    ZYR_COMPONENT(ZYRSettingsDialog, ZYRDialog);

    /// Shows the pages of those editors that a loaded library has. A dialog that is open already comes to the front.
    static void Show(const std::vector<ZYRString>& editorNames);

    void RequestDelayedDestruction() override;

private:
    explicit ZYRSettingsDialog(const std::vector<ZYRString>& editorNames);

    ZYRVidWidget* CreateButtons();
    void Reset();
    void Accept();

    WeakRef<ZYRVidFraDialog> _window;
    std::vector<Ref<ZYRIUserSettings>> _editors;
    Subscriptions _subscriptions;
};
