#include "appearance/ZYRHumanCombineSectionCtl.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "appearance/ZYRVivoHEBody2DNavigator.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "edition/HanEditionSections.h"
#include "frame/ApplicationFrame.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRVidCtlHumanFooterSection.h"
#include "scene/HanVisuServices.h"
#include "widgets/Buttons.h"
#include "widgets/Layouts.h"

namespace {

constexpr const char* kHelp = ":HelpRsc::WHURL:QevUserMap/qev-m-Appearance-Change-sb.htm";

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(), key, {}, "");
}

}  // namespace

HAN_REGISTER_SECTION(ZYRHumanCombineSectionCtl);

ZYR_INTROSPECT(ZYRHumanCombineSectionCtl) {}

ZYRHumanCombineSectionCtl::ZYRHumanCombineSectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetCustomStyle("ZYRHumanCombineSectionCtl.sypstyle");
}

bool ZYRHumanCombineSectionCtl::HasEditableReference() const {
    const HumanData* human = GetHumanData();
    return human && human->is_reference && human->editable;
}

HRESULT ZYRHumanCombineSectionCtl::Initialize() {
    const HRESULT result = ZYRHumanVidCtl::Initialize();
    SetHumanFromFatherCommand();
    auto* grid = RetrieveSypNamedObject<ZYRVidLayGrid>("CombineLayGrid");
    HAN_REQUIRE(grid, E_UNEXPECTED);
    _pSection = new ZYRVivoHECombineSection(grid, this);
    return result;
}

ZYRStatusChange ZYRHumanCombineSectionCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    HAN_REQUIRE(_pSection, ZYRStatusChange::NothingToDo);
    _pSection->Activate(from, notification);
    const ZYRStatusChange result = ZYRHumanVidCtl::Activate(from, notification);

    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame())
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Prompt, Text("StatusBar.Message"));
    if (!HasEditableReference()) return ZYRStatusChange::NothingToDo;
    if (auto* panel = Cast<ZYRVidCtl>(GetFather());
        auto* footer =
            panel ? Cast<ZYRVidCtlHumanFooterSection>(panel->FindSypNamedObject("FooterSection")) : nullptr) {
        footer->UpdateSymmetryFromStarter();
    }
    _pSection->SectionSelected();
    HanVisuServices::ViewerDraw();
    SetAfrContextualHelp(kHelp);
    return result;
}

ZYRStatusChange ZYRHumanCombineSectionCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated() || !HasEditableReference() || !_pSection) return ZYRStatusChange::NothingToDo;
    _pSection->SectionUnselected();
    HanVisuServices::ViewerDraw();
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

HRESULT ZYRHumanCombineSectionCtl::UpdateView(ZYRCommand* sender, bool full) {
    if (IsActivated() && _pSection) _pSection->Update();
    return ZYRHumanVidCtl::UpdateView(sender, full);
}

HRESULT ZYRHumanCombineSectionCtl::SymmetryChangedAction(bool /*symmetry*/, bool /*refresh*/) {
    return UpdateView(nullptr, false);
}

void ZYRHumanCombineSectionCtl::RebuildRefAndVisuForCombine() {
    if (!HasEditableReference()) return;
    HumanData& human = *GetHumanData();
    // The rebuild also renews the mesh features of the tree.
    human.starter->RebuildRTHuman(true);
    HanVisuServices::ViewerDraw();
}

void ZYRHumanCombineSectionCtl::OnEnd() {
    if (_pSection) _pSection->RequestDelayedDestruction();
    _pSection.Reset();
    ZYRHumanVidCtl::OnEnd();
}
