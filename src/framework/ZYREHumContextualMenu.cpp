// The contextual menus of a human's features.

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "frame/Menus.h"
#include "human/plm/Connections.h"
#include "human/plm/HanPLMServices.h"

namespace {

namespace Type = HumanFeatureType;

void AddEditionEntries(ZYRCmdContainer& menu) {
    const ZYRIPLMNavOccurrence* selected = HanPLMServices::GetErgoHumanFromCSO();
    // Edition is offered when the selected human is also the activated one. With one human active
    // and another selected, the menu gets neither the separator nor the entries.
    if (!HAN_ASSERT(selected) || selected != HanPLMServices::GetActivatedErgoHumanOccurrence()) return;
    menu.AddSeparator("HumSeparator3");
    menu.AddStarter("ZYRHumanCreationCmdChkHdr");
    menu.AddStarter(IsSwitchSet("ZYRHumanUniversalEditor") ? "HanUniversalEditorHdr"
                                                           : "ZYRHumanGlobalEditionPanelCmdChkHdr");
}

void AddExportEntries(ZYRCmdContainer& menu) {
    const auto exports = MakeRef<ZYRCmdContainer>(ZYRMsgCatalog::BuildMessage("HanExportToSurfaceCmd", "ExportTo"));
    // The three formats go into a container of their own, which is then added as a child, so they
    // show as one submenu.
    for (const char* header : {"HanExportToSurface", "HanExportToBQN", "HanExportToSolid"}) exports->AddStarter(header);
    menu.AddSeparator("HumSeparator6");
    menu.AddChild(exports);
}

void AddAttachmentEntries(ZYRCmdContainer& menu, ZYRISpecObject& attachment) {
    menu.AddSeparator("HumSeparator10");
    menu.AddStarter("HanProductAttachment");
    menu.AddStarter("HanProductAttachmentDelete");
    // Attaching and deleting are offered regardless; switching the attachment on or off needs both
    // the environment switch and a father.
    if (!IsSwitchSet("ZYREnableHumanMechCmd") || !HAN_ASSERT(attachment.GetFather())) return;

    const HumanConnectionActiveStatus status = HanPLMServicesConnection::getAttrAttachStatus(&attachment);
    // Offers the opposite of the present state, so at most one of the two entries appears. A
    // status that is neither adds none.
    if (status == HumanConnectionActiveStatus::Inactive) menu.AddStarter("HanProductAttachmentActivate");
    if (status == HumanConnectionActiveStatus::Active) menu.AddStarter("HanProductAttachmentDeactivate");
}

void AddSelectionEntries(ZYRCmdContainer& menu, bool isPosture) {
    // Moving and duplicating need a single target. With three postures selected, only the compile
    // entry is added; with two animations, nothing is. A single posture gets four entries, a
    // single animation the two moves.
    if (GetSelectedFeatures().size() != 1) {
        if (isPosture) menu.AddStarter("ZYRHumanCompileAnimationHdr");
        return;
    }
    menu.AddStarter("ZYRHumanChildReorderMoveUpHdr");
    menu.AddStarter("ZYRHumanChildReorderMoveDownHdr");
    if (!isPosture) return;
    menu.AddStarter("ZYRHumanUpdatePostureHdr");
    menu.AddStarter("ZYRHumanChildDuplicateHdr");
}

}  // namespace

class ZYREHumContextualMenu : public ZYRExtIContextualMenu {
    ZYR_COMPONENT(ZYREHumContextualMenu, ZYRBaseUnknown);

    HRESULT GetContextualMenu(Ref<ZYRCmdContainer>& menu) override {
        // The base class supplies the menu and the entries below are appended to it. If it fails
        // or gives no menu, its result is passed on as it is.
        const HRESULT result = ZYRExtIContextualMenu::GetContextualMenu(menu);
        if (FAILED(result) || !menu) return result;
        const auto feature = Query<ZYRISpecObject>(GetImpl());
        HAN_REQUIRE(feature, E_FAIL);
        const auto is = [&feature](const char* type) { return feature->IsSubTypeOf(type); };

        // Stands outside the chain below because a root gets two groups: the edition entries here,
        // then the export entries.
        if (is(Type::kRoot)) AddEditionEntries(*menu);
        if (is(Type::kRoot) || is(Type::kShape) || is(Type::kMesh) || is(Type::kPolyMesh)) {
            AddExportEntries(*menu);
        } else if (is(Type::kAttachedPrd)) {
            AddAttachmentEntries(*menu, *feature);
        } else if (is(Type::kLinkToMechPart)) {
            // A link to a mechanism part can only be deleted, whereas a link to the mechanism
            // itself also offers the attach command.
            menu->AddSeparator("HumSeparator18");
            menu->AddStarter("HanMechanismAttachmentDelete");
        } else if (is(Type::kLinkToMechanism)) {
            menu->AddSeparator("HumSeparator19");
            menu->AddStarter("HanMechanismAttachment");
            menu->AddStarter("HanMechanismAttachmentDelete");
        }
        return result;
    }
};
// One registration on the content set serves the feature types tested above. A type that matches
// no branch keeps the base menu unchanged.
ZYR_REGISTER_EXTENSION(ZYREHumContextualMenu, ZYRIContextualMenu, Type::kContentSet);

class ZYREHumContextualSubMenu : public ZYRIContextualSubMenu {
    ZYR_COMPONENT(ZYREHumContextualSubMenu, ZYRBaseUnknown);

    Ref<ZYRCmdContainer> GetContextualSubMenu() override {
        const auto feature = Query<ZYRISpecObject>(GetImpl());
        HAN_REQUIRE(feature, nullptr);
        const auto is = [&feature](const char* type) { return feature->IsSubTypeOf(type); };

        const auto menu = MakeRef<ZYRCmdContainer>(ClassName());
        // These tests are not exclusive: an animation matches here and again at the last one, so
        // it gets the create entry followed by the move entries.
        if (is(Type::kPostureSet) || is(Type::kAnimation)) menu->AddStarter("ZYRHumanCreatePostureHdr");
        if (is(Type::kAnimationSet)) menu->AddStarter("ZYRHumanCreateAnimationHdr");
        if (is(Type::kPosture) || is(Type::kAnimation)) AddSelectionEntries(*menu, is(Type::kPosture));
        // Null instead of an empty container, so a feature with no entries yields no submenu.
        return menu->GetChildren().empty() ? nullptr : menu;
    }
};
ZYR_REGISTER_EXTENSION(ZYREHumContextualSubMenu, ZYRIContextualSubMenu, Type::kContentSet);
