// What a double click on one of a human's features opens: a section of the edition panel, or the animation editor.
#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "edition/ZYRHumanGlobalEditionPanelCmd.h"
#include "frame/Editor.h"
#include "frame/ObjectInterfaces.h"
#include "framework/HanPausable.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"

namespace {

/// The current editor's commands of a class, of which there should be one at most.
std::vector<ZYRCommand*> Running(const char* className) {
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    if (!editor) return {};
    std::vector<ZYRCommand*> retrievedCmds = HanUIServices::GetRegisteredCommandsFor(editor, className);
    HAN_ASSERT(retrievedCmds.size() < 2);
    return retrievedCmds;
}

/// Null when the panel was running already, and only changes its section or goes over to `human`.
ZYRCommand* LaunchGlobalEditionCmd(const HumanData* human, EEditSection section, ZYRISpecObject* posture = nullptr) {
    using Panel = ZYRHumanGlobalEditionPanelCmd;
    if (!ZYRFrmEditor::GetCurrentEditor()) return nullptr;
    ZYRCommandHeader* header = Panel::GetOpeningHeader();
    if (const std::vector<ZYRCommand*> panels = Running(Panel::ClassName()); !panels.empty()) {
        auto* panel = panels.size() == 1 ? Cast<Panel>(panels.front()) : nullptr;
        // Released, the button of a panel on another human opens the panel again on the one picked.
        if (panel && panel->GetHumanData() != human && header)
            header->StartCommand();
        else if (panel)
            panel->SetSection(section);
        return nullptr;
    }

    if (!header) return nullptr;
    const ScopedHeaderArgs args(
        *header,
        {{"HumanMovable", nullptr}, {"EditSection", Box(static_cast<int>(section))}, {"ForceDIWO_Spec", posture}});
    return header->StartCommand();
}

ZYRCommand* LaunchAnimationEditorCmd(ZYRISpecObject* animation) {
    if (!ZYRFrmEditor::GetCurrentEditor()) return nullptr;
    if (const std::vector<ZYRCommand*> editors = Running("ZYRHumanAnimationEditorCmd"); editors.size() == 1) {
        editors.front()->RequestDelayedDestruction();
    }
    return ZYRAfrStartCommand("ZYRHumanAnimationEditorCmdChkHdr", {{"ForceDIWO_Spec", animation}});
}

ZYRCommand* EditPosture(HumanData* data, ZYRISpecObject* feature) {
    // A headset session edits postures itself.
    if (const std::vector<ZYRCommand*> headset = Running("ZYRHumanHMDNRCmdJS"); headset.size() == 1) {
        if (auto* panel = dynamic_cast<HanPausable*>(headset.front())) panel->Pause();
        return headset.front();
    }
    ZYRCommand* panel = LaunchGlobalEditionCmd(data, EEditSection::Posing, feature);
    if (!panel) HanUIServices::DefinePostureInWorkObject(data, feature);
    return panel;
}

ZYRCommand* EditAnimation(HumanData* data, ZYRISpecObject* animation) {
    ZYRCommand* editor = LaunchAnimationEditorCmd(animation);
    if (!editor) HanUIServices::DefineAnimationInWorkObject(data, animation);
    return editor;
}

}  // namespace

class ZYREHumanFeatureEdit : public ZYRIEdit {
    ZYR_COMPONENT(ZYREHumanFeatureEdit, ZYRIEdit);

    ZYRCommand* Activate(ZYRPathElement*) override {
        using namespace HumanFeatureType;
        HAN_TRACE("ENTER");
        const Ref<ZYRISpecObject> spec = Query<ZYRISpecObject>(this);
        HAN_REQUIRE(spec, nullptr);
        HumanData* data = HanPLMServices::GetHumanData(spec);
        HAN_REQUIRE(data && data->valid, nullptr);

        const ZYRMetaClass& type = spec->GetLateType();
        if (type.IsAKindOf(kPosture) || type.IsAKindOf(kPostureSet)) return EditPosture(data, spec);
        if (type.IsAKindOf(kAnimation)) return EditAnimation(data, spec);
        if (type.IsAKindOf(kRoot)) return LaunchGlobalEditionCmd(data, EEditSection::Identity);
        if (type.IsAKindOf(kShape)) return LaunchGlobalEditionCmd(data, EEditSection::Combine);
        if (type.IsAKindOf(kSkeleton)) return LaunchGlobalEditionCmd(data, EEditSection::Posing);
        return nullptr;
    }
};

ZYR_REGISTER_EXTENSION(ZYREHumanFeatureEdit, ZYRIEdit, HumanFeatureType::kRoot, HumanFeatureType::kShape,
                       HumanFeatureType::kSkeleton, HumanFeatureType::kPostureSet, HumanFeatureType::kPosture,
                       HumanFeatureType::kAnimation);
