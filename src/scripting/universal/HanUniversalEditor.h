// An editor of one human in pages. Its twin (resources/webapps/ZYRVivoExpHumanUICmd/HanUniversalEditor.js) lays out
// the window: a header with the human, a bar of pages, the page border and the footer. A page is a generic script
// page, a section of the edition panel, or the kinematic connection editor. Beside the pages the editor offers the
// twin the human's postures and animations: their lists, their creation and deletion, and the choice of the one in
// work.
#pragma once

#include "edition/ZYRHumanGlobalEditionPanelCmd.h"
#include "scripting/ZYRHumanCmdTemplate.h"

class ZYRIHumanFeatureListManager;

class HanUniversalEditor : public ZYRHumanCmdTemplate, public HanSectionHost {
    ZYR_COMPONENT(HanUniversalEditor, ZYRHumanCmdTemplate);

    /// Loads the twin, without the edition panel and so without section pages.
    HanUniversalEditor(ZYRCommand* father, const ZYRString& name);
    /// With the edition panel; shows itself at once.
    HanUniversalEditor();
    ~HanUniversalEditor() override;

    HRESULT loadCustomPage(const std::string& pageName, const std::string& scriptName) override;

    ZYRIPLMNavOccurrence* GetHostedHuman() const override { return GetHumanOccurrence(); }
    ZYRIMovable* GetHostedMovable() const override;
    ZYRVidCtlHumanFooterSection* GetFooterView() const override { return GetPageFooter(); }
    ZYRVidCtlBorder* GetPageBorder() const override { return ZYRHumanCmdTemplate::GetPageBorder(); }

    /// The page that the object in work provided; null when there is none.
    ZYRCommand* GetProviderPage() const { return _providerPage; }
    ZYRBaseUnknown* GetObjectInWork() const { return _objectInWork; }

    // For scripts. The managers' answers pass unchanged; -1 without a human or a manager.

    /// {"postures": [name...]}; the dump of an empty value when there is none.
    std::string GetPosturesInfo();
    /// {"animations": [name...]}; the dump of an empty value when there is none.
    std::string GetAnimationsInfo();
    std::string GetProfilesInfo();
    int CreateNewPosture();
    int DeletePosture(int index);
    int DefinePostureInWork(int index);
    int CreateNewAnimation();
    int DeleteAnimation(int index);
    int DefineAnimationInWork(int index);

protected:
    void OnEnd() override;

private:
    enum class List { Postures, Animations };
    /// Null, traced, without a human, its reference, its provider or the manager.
    ZYRIHumanFeatureListManager* Manager(List list);
    std::string ListInfo(List list, const char* key);
    int DefineInWork(List list, int index);
    void EndProviderPage();

    Ref<ZYRHumanGlobalEditionPanelCmd> _editionPanel;
    Ref<ZYRCommand> _providerPage;
    Ref<ZYRBaseUnknown> _objectInWork;
};
