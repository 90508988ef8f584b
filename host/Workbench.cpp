#include "Workbench.h"

#include <cstdlib>
#include <set>

#include "HostTexts.h"
#include "command/Application.h"
#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "frame/ApplicationFrame.h"
#include "frame/DocumentScene.h"
#include "frame/Editor.h"
#include "frame/Menus.h"
#include "model/Product.h"
#include "model/Selection.h"

namespace {

constexpr const char* kHeaderSets[] = {"ZYRHanCmdHdr", "ZYRHanCmdHdrWorkbench", "ZYRHanCmdHdrAnimation"};
constexpr int kReframeMilliseconds = 250;

void Reframe(ZYRFrmEditor& editor) {
    editor.GetScene().Reframe(kReframeMilliseconds);
}

void EditSelection(ZYRFrmEditor& editor) {
    if (!editor.GetCSO()->IsEmpty()) editor.Edit(*editor.GetCSO()->GetElements().back());
}

/// Hides the selected products that are shown and shows those that are hidden, in one undo step. A feature stands
/// for the product that holds it.
void HideOrShowSelection(ZYRFrmEditor& editor) {
    std::vector<Ref<ZYRIPLMNavOccurrence>> products;
    for (const ZYRPathElement* path : editor.GetCSO()->GetElements()) {
        const Ref<ZYRIPLMNavOccurrence> product = path->FindElement<ZYRIPLMNavOccurrence>();
        if (product && product->GetFather() && std::ranges::find(products, product) == products.end()) {
            products.push_back(product);
        }
    }
    if (products.empty()) return;
    OpenUndoStep("HideShow", HostText("HideShow.Title").toStdString());
    for (ZYRIPLMNavOccurrence* product : products) product->SetShown(!product->IsShown());
}

/// Registers, under the header's own name, a command that runs one function on the current editor and ends.
template <void (*Run)(ZYRFrmEditor&)>
void AddInstantHeader(const char* name) {
    ZYRDictionary::AddCreator(name, []() -> ZYRBaseUnknown* {
        auto* command = new ZYRCommand(nullptr, {}, ZYRCommandMode::Parallel);
        command->RequestDelayedDestruction();
        if (ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor()) Run(*editor);
        return command;
    });
    ZYRCommandHeader::Create({name, kHostCatalogue, name, kHostCatalogue});
}

bool HasTitle(const std::string& header) {
    return !ZYRMsgCatalog::BuildMessage(kHostCatalogue, header + ".Title", {}, "").empty();
}

/// Tools for the developers of panels, not for designers.
const std::set<std::string> kDeveloperCommands = {"ZYRGenericUIToolsWidgetCmd"};

/// A registered command that the library makes no header for gets "<class>Hdr" if the host's catalogue has a title for
/// that, and the pair of a toggle if it has one for "<class>ChkHdr". Developers' tools come only at their stage.
void AddHeadersOfUnlistedCommands() {
    for (const std::string& command : ZYRDictionary::CreatorNames()) {
        if (kDeveloperCommands.contains(command) && !HumanDevelopmentStage()) continue;
        const std::string plain = command + "Hdr", check = command + "ChkHdr";
        if (HasTitle(check)) {
            ZYRCommandHeader* toggle = ZYRCommandHeader::Create(
                {check, kHostCatalogue, "ZYRHumanCheckHdrLauncherCmd", kHostCatalogue, HeaderBehavior::Check});
            toggle->GetArgs().Set("ChkHdrName", Box(check));
            toggle->GetArgs().Set("CmdHdrName", Box(plain));
        }
        if (HasTitle(check) || HasTitle(plain))
            ZYRCommandHeader::Create({plain, kHostCatalogue, command, kHostCatalogue});
    }
}

}  // namespace

Workbench::Workbench() {
    // The menu of an attachment offers to deactivate it only under this switch.
    setenv("ZYREnableHumanMechCmd", "1", 0);
    // Offers "Follow Mechanism", which makes a human follow the mechanism that it is linked to.
    setenv("ZYREnableHumanMechToggleCmd", "1", 0);
    // The graphic path, along which the headset's grab pose is read, is the resource folder unless set.
    setenv("ZYRGraphicPath", ResourceFolder().c_str(), 0);
    ZYRApplicationFrame::GetFrame()->SetCurrentWorkshop(
        ZYRCmdWorkshop::Declare("ProductWorkshop", "ZYRHumanFXWorkbench").GetName());

    if (const auto factory = ZYRInstantiateComponent<ZYRIAfrCommandHeaderFactory>(kHeaderFactory)) {
        for (const char* set : kHeaderSets) factory->CreateCommandHeader(set);
    }
    // Without this header, editing an animation makes it the work object.
    const ZYRCommandHeader* animationEditor = ZYRCommandHeader::GetHeaderFromList("ZYRHumanAnimationEditorCmdChkHdr");
    if (animationEditor && !animationEditor->IsInstalled())
        ZYRCommandHeader::RemoveFromList(animationEditor->GetName());

    AddInstantHeader<Reframe>(kReframeHeader);
    AddInstantHeader<EditSelection>(kEditObjectHeader);
    AddInstantHeader<HideOrShowSelection>(kHideShowHeader);
    ZYRCommandHeader::Create({"SetCurrentFeatureCSO", kHostCatalogue, "HanSetCurrentFeatureCmd", kHostCatalogue});
    ZYRCommandHeader::Create({"HanAttachProductHdr", kHostCatalogue, "HanAttachProductCmd", kHostCatalogue});
    AddHeadersOfUnlistedCommands();
}

Workbench::~Workbench() {
    for (ZYRCommandHeader* header : std::vector(ZYRCommandHeader::GetHeaderList())) header->StopCommand();
    ZYRApplication::RunIdleCalls();
    ZYRCommandHeader::ClearHeaderList();
}
