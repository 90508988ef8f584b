#include "scripting/universal/HanUniversalPages.h"

#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "panels/ZYRHumanVidCtl.h"
#include "script/MethodTable.h"

HanUniversalGenericPage::HanUniversalGenericPage(ZYRHumanCmdTemplate* father, const ZYRString& scriptName)
    : ZYRHumanCmdTemplate(father, scriptName, true) {
    if (father && !IsEnding()) loadCustomCmdJS(scriptName.c_str(), scriptName.c_str(), true);
}

HanUniversalGenericPage::HanUniversalGenericPage() : ZYRHumanCmdTemplate(nullptr, ZYRString(ClassName()), true) {}

HanLegacyHumanSectionPage::HanLegacyHumanSectionPage(ZYRHumanCmdTemplate* father, const ZYRString& scriptName,
                                                     ZYRHumanVidCtl* section)
    : ZYRHumanCmdTemplate(father, scriptName, true), _section(section) {
    if (father && !IsEnding()) loadCustomCmdJS(scriptName.c_str(), ClassName(), true);
}

HanLegacyHumanSectionPage::HanLegacyHumanSectionPage() : ZYRHumanCmdTemplate(nullptr, ZYRString(ClassName()), true) {}

std::string HanLegacyHumanSectionPage::GetSectionTitle() {
    return ZYRMsgCatalog::BuildMessage("HanUniversalEditor", "Page." + GetName(), {}, GetName());
}

void HanLegacyHumanSectionPage::OnEnd() {
    // A page may have been made around no section: a name that has none, or one that is not built.
    if (const Ref<ZYRHumanVidCtl> section = std::exchange(_section, nullptr)) {
        section->Desactivate(this, nullptr);
        section->RequestDelayedDestruction();
    }
    ZYRHumanCmdTemplate::OnEnd();
}

ES_CLASS(HanUniversalGenericPage, "ZYRHumanCmdTemplate") {}

namespace {

/// A generic page's script object is named after its module, which has the methods of any generic page.
bool DeclareGenericPage(const char* moduleName) {
    ES::ClassTable::Register(moduleName, {HanUniversalGenericPage::ClassName(), {}});
    return true;
}

}  // namespace

ZYR_AT_LOAD(DeclareGenericPage("HanUniversalHelpPage"));

ES_CLASS(HanLegacyHumanSectionPage, "ZYRHumanCmdTemplate") {
    es.Method("GetSectionTitle", &Self::GetSectionTitle);
}
