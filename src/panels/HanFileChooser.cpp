#include "panels/HanFileChooser.h"

#include <algorithm>

#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "frame/ApplicationFrame.h"
#include "human/runtime/HanRTServices.h"
#include "widgets/Dialogs.h"

namespace {

/// The filter that the last dialog ended with, whoever had asked for it.
int rememberedFilter = 0;

std::vector<ZYRDlgFile::Filter> FiltersOf(const QueryFileName& query) {
    std::vector<ZYRDlgFile::Filter> filters;
    for (std::size_t i = 0; i < std::min(query.filterDescriptions.size(), query.filterPatterns.size()); ++i) {
        filters.push_back({query.filterDescriptions[i], query.filterPatterns[i]});
    }
    if (filters.empty()) filters.push_back({"All_Files", "*.*"});
    return filters;
}

}  // namespace

HanFileChooserCmd::HanFileChooserCmd(ZYRCommand* father, Callback callback, const QueryFileName& query)
    : ZYRCommand(father, query.name),
      _callback(callback),
      _userData(query.userData),
      _answerCancel(query.answerCancel) {
    const ZYRApplicationFrame* appFrame = ZYRApplicationFrame::GetFrame();
    ZYRDialog* mainWindow = HAN_ASSERT(appFrame) ? appFrame->GetMainWindow() : nullptr;
    if (!appFrame || !HAN_ASSERT(mainWindow)) {
        RequestDelayedDestruction();
        return;
    }

    _dialog = new ZYRDlgFile(mainWindow, query.name, query.save ? ZYRDlgFileSave : ZYRDlgFileOpen);
    _dialog->SetTitle(query.title);
    _dialog->SetFather(this);
    _dialog->SetFilterStrings(FiltersOf(query));
    _dialog->SetActiveFilterIndex(rememberedFilter);
    _answers += Subscribe(_dialog, ZYRDlgFile::GetDiaOKNotification(), this, &Self::OnOK);
    _answers += Subscribe(_dialog, ZYRDlgFile::GetDiaCANCELNotification(), this, &Self::OnCancel);
    if (const char* folder = ZYRGetEnv("WBR_PVN_IN"); folder && HanRTServices::IsRecord())
        _dialog->SetDirectory(folder);
    _dialog->SetVisibility(ZYRDlgVisibility::Show);
}

HanFileChooserCmd::~HanFileChooserCmd() {
    if (_dialog) rememberedFilter = _dialog->GetActiveFilterIndex();
}

void HanFileChooserCmd::OnOK() {
    _dialog->SetVisibility(ZYRDlgVisibility::Hide);
    ZYRCommand* father = GetFather();
    if (HAN_ASSERT(father) && _callback) (father->*_callback)(_dialog->GetSelection(), _userData);
    RequestDelayedDestruction();
}

void HanFileChooserCmd::OnCancel() {
    ZYRCommand* father = GetFather();
    if (_answerCancel && HAN_ASSERT(father) && _callback) (father->*_callback)({}, _userData);
    RequestDelayedDestruction();
}

ZYR_REGISTER(HanFileChooserCmd);
