// The pages that a script command shows in its page border. A generic page is a module twin of its own; a section page
// embeds a section of the human edition panel, and its twin, shared by all section pages, only names the page. Both
// run in their father's script world.
#pragma once

#include "scripting/ZYRHumanCmdTemplate.h"

class ZYRHumanVidCtl;

class HanUniversalGenericPage : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(HanUniversalGenericPage, ZYRHumanCmdTemplate);

    /// The twin is the module of that name.
    HanUniversalGenericPage(ZYRHumanCmdTemplate* father, const ZYRString& scriptName);
    /// Loads no twin.
    HanUniversalGenericPage();
};

class HanLegacyHumanSectionPage : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(HanLegacyHumanSectionPage, ZYRHumanCmdTemplate);

    /// Takes the section, which may be null; `scriptName` is the section's name, which the twin shows.
    HanLegacyHumanSectionPage(ZYRHumanCmdTemplate* father, const ZYRString& scriptName, ZYRHumanVidCtl* section);
    /// No section and no twin.
    HanLegacyHumanSectionPage();

    ZYRHumanVidCtl* GetSection() const { return _section; }
    /// For scripts: the name of the section, as the catalogue of the edition panel says it.
    std::string GetSectionTitle();

protected:
    void OnEnd() override;

private:
    Ref<ZYRHumanVidCtl> _section;
};
