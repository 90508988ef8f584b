/*
 * Keeps two generated interfaces apart: the tool's own window, built in the constructor, and the
 * preview, which is replaced at each click on the update button. Closing the preview window ends
 * only the preview, while closing the tool's window ends the command and the preview with it.
 */
#include "core/Catalogues.h"
#include "core/Text.h"
#include "frame/ApplicationFrame.h"
#include "widgets/GenericUI.h"
#include "widgets/Inputs.h"
#include "widgets/Windows.h"

/// A developer's tool: it previews the description whose path is typed into its window, anew at each update.
class ZYRGenericUIToolsWidgetCmd : public ZYRCommand {
    ZYR_COMPONENT(ZYRGenericUIToolsWidgetCmd, ZYRCommand);

    ZYRGenericUIToolsWidgetCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Shared) {
        if (_manager) _manager->GenerateUI("GenericUIToolsWidget.xml", this, _tools, {});
        if (!_tools) return;
        _toolsClosed = Subscribe(_tools->GetRootUI(), ZYRVidFraWindow::GetCloseNotification(), this,
                                 &Self::RequestDelayedDestruction);
        if (ZYRVidWidget* button = _tools->GetUI("UpdateButton")) {
            _updateClicked = button->AddHandler(ZYRVidWidget::Click(), this, &Self::UpdatePreview);
        }
    }

    void RequestDelayedDestruction() override {
        ClosePreview();
        _tools.Reset();
        ZYRCommand::RequestDelayedDestruction();
    }

private:
    void UpdatePreview() {
        const auto* editor = Cast<ZYRVidCtlEditor>(_tools->GetUI("TextEditor"));
        const ZYRUnicodeString path = trim(editor ? editor->GetText() : "");
        // This also empties _preview, so after a failed generation it is null and no outdated
        // preview remains.
        ClosePreview();
        // An empty path gives E_INVALIDARG instead, so clearing the text just closes the preview
        // without a message.
        if (_manager->GenerateUIFromPath(path, this, _preview) == E_FAIL) ReportUnreadable(path);
        if (!_preview) return;
        _previewClosed =
            Subscribe(_preview->GetRootUI(), ZYRVidFraWindow::GetCloseNotification(), this, &Self::ClosePreview);
    }

    /// Ends the widgets one by one: a draft may well describe some that its window does not hold.
    void ClosePreview() {
        // The member is emptied first, because ending the window can call this method again
        // through _previewClosed; that call then returns at once.
        const Ref<ZYRIGenericUI> preview = std::exchange(_preview, nullptr);
        if (!preview) return;
        const auto elements = preview->GetAllGenericParametersUI();
        // Going backwards ends nested widgets before their fathers. Each is looked up afresh,
        // since an earlier step may already have ended it.
        for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
            if (ZYRVidWidget* widget = preview->GetUI((*element)->GetName())) widget->RequestDelayedDestruction();
        }
    }

    static void ReportUnreadable(const ZYRUnicodeString& path) {
        if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame()) {
            frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice,
                              ZYRMsgCatalog::BuildMessage(ClassName(), "Unreadable.Message", {path}));
        }
    }

    const Ref<ZYRIGenericUIManager> _manager = ZYRVivoExpGenericFactory::GetGenericUIManager();
    Ref<ZYRIGenericUI> _tools, _preview;
    Subscription _updateClicked, _toolsClosed, _previewClosed;
};

ZYR_REGISTER(ZYRGenericUIToolsWidgetCmd);
