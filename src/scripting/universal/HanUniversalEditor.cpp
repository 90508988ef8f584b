/*
 * Runs the paged editor of one human and gives its script twin lists of postures and animations to
 * work on. The constructors load the twin, and loadCustomPage then swaps what the page border
 * shows. The posture and animation calls go through Manager, which finds the right feature list
 * afresh on each call. DefineInWork keeps the chosen item in `_objectInWork`, and a later load of
 * the "Animation" page asks that item for a page of its own, so the choice has to come first.
 * OnEnd lets go of the panel, the provider's page and the item.
 */
#include "scripting/universal/HanUniversalEditor.h"

#include <utility>

#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "script/Json.h"
#include "script/MethodTable.h"
#include "scripting/mechanism/HanEditHumKinConnectionCmd.h"
#include "scripting/universal/HanUniversalPages.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Containers.h"

namespace {

constexpr const char* kTwin = "HanUniversalEditor";

/// The edition panel's section that a section page of this name shows; none for a name outside the list.
EEditSection SectionNamed(const std::string& name) {
    // Two names may share a section: "Posture" and "Animation" both give Posing. The names are
    // matched exactly, case included.
    static constexpr std::pair<const char*, EEditSection> kSections[] = {
        {"Identity", EEditSection::Identity}, {"Combine", EEditSection::Combine},  {"Makeup", EEditSection::Makeup},
        {"Posture", EEditSection::Posing},    {"Animation", EEditSection::Posing}, {"IsoHuman", EEditSection::IsoHuman},
    };
    for (const auto& [sectionName, section] : kSections) {
        if (name == sectionName) return section;
    }
    return EEditSection::eNone;
}

}  // namespace

HanUniversalEditor::HanUniversalEditor(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanCmdTemplate(father, name, true) {
    // The base constructor may already have started to end the command, and the human may be
    // absent or invalid; in these cases no twin is loaded.
    HumanData* human = GetHumanData();
    if (!human || !human->valid || IsEnding()) return;
    human->editable = true;
    loadCustomCmdJS(kTwin, kTwin, false);
}

HanUniversalEditor::HanUniversalEditor() : ZYRHumanCmdTemplate(nullptr, ZYRString(kTwin), true) {
    if (IsEnding()) return;
    // The panel is made before the human is checked, so it can exist without a twin; OnEnd
    // releases it either way.
    _editionPanel = new ZYRHumanGlobalEditionPanelCmd(*this);
    const HumanData* human = GetHumanData();
    if (!human || !human->valid || !_editionPanel) return;
    loadCustomCmdJS(kTwin, kTwin, false);
    // Asked again because the command may have begun to end since the first check, and an ending
    // command must not be shown.
    if (!IsEnding()) Activate(nullptr, nullptr);
}

HanUniversalEditor::~HanUniversalEditor() {
    RequestDelayedDestruction();
}

void HanUniversalEditor::OnEnd() {
    // The member is emptied before the panel is told to go, so a second pass through here finds
    // null and does nothing. The base class ends last, once the editor's own references are gone.
    if (const Ref<ZYRHumanGlobalEditionPanelCmd> panel = std::exchange(_editionPanel, nullptr)) {
        panel->RequestDelayedDestruction();
    }
    EndProviderPage();
    _objectInWork = nullptr;
    ZYRHumanCmdTemplate::OnEnd();
}

void HanUniversalEditor::EndProviderPage() {
    if (const Ref<ZYRCommand> page = std::exchange(_providerPage, nullptr)) page->RequestDelayedDestruction();
}

ZYRIMovable* HanUniversalEditor::GetHostedMovable() const {
    const ZYRHumanMovable* movable = GetHumanMovable();
    return movable ? movable->GetZYRIMovable() : nullptr;
}

HRESULT HanUniversalEditor::loadCustomPage(const std::string& pageName, const std::string& scriptName) {
    // The previous page must be gone before the next is loaded; otherwise the call fails and
    // leaves the provider's page alone.
    if (!HAN_ASSERT_MESSAGE(!GetPage(), "page == 0")) return E_FAIL;
    EndProviderPage();
    if (pageName == HanEditHumKinConnectionCmd::ClassName()) {
        SetPage(new HanEditHumKinConnectionCmd(this, scriptName));
        return 0;
    }
    // Any other page name returns 0 without making a page here.
    if (pageName != HanLegacyHumanSectionPage::ClassName()) return 0;

    if (_editionPanel && GetPageBorder()) {
        const EEditSection number = SectionNamed(scriptName);
        ZYRHumanVidCtl* section = number == EEditSection::eNone ? nullptr : _editionPanel->CreateSectionHUE(number);
        // The page is made even when the name has no section: "Help", say, gives eNone, a null
        // section and an empty border.
        SetPage(new HanLegacyHumanSectionPage(this, scriptName, section));
        GetPageBorder()->SetEmbeddedWidget(section);
    }
    // This does not depend on the edition panel. An object in work that is no page provider, or
    // none at all, leaves `_providerPage` null.
    if (scriptName == "Animation") {
        if (const auto provider = Query<ZYRIHunEditionPageProvider>(_objectInWork)) {
            _providerPage = provider->CreateEditionPage(this);
        }
    }
    return 0;
}

ZYRIHumanFeatureListManager* HanUniversalEditor::Manager(List list) {
    const HumanData* human = GetHumanData();
    const Ref<ZYRIHumanRefMngProvider> provider = human ? Query<ZYRIHumanRefMngProvider>(human->dataRef) : nullptr;
    ZYRIHumanFeatureListManager* manager = nullptr;
    if (provider) {
        // The two getters return different types, so one branch is cast to the common base for the
        // conditional to compile.
        manager = list == List::Postures ? static_cast<ZYRIHumanFeatureListManager*>(provider->GetPostureManager())
                                         : provider->GetAnimationManager();
    }
    if (!manager) HAN_TRACE("%s failed", list == List::Postures ? "posture manager" : "animation manager");
    return manager;
}

std::string HanUniversalEditor::ListInfo(List list, const char* key) {
    json::JSON info;
    if (ZYRIHumanFeatureListManager* manager = Manager(list)) {
        for (int item = 0; item < manager->GetItemCount(); ++item) {
            // The key comes into being with the first item, so an empty list dumps the same as a
            // missing manager and not as an empty array. Two items A and B give {"postures": ["A",
            // "B"]}.
            info[key].append(std::string(manager->GetItemName(item)));
        }
    }
    return info.dump();
}

std::string HanUniversalEditor::GetPosturesInfo() {
    return ListInfo(List::Postures, "postures");
}

std::string HanUniversalEditor::GetAnimationsInfo() {
    return ListInfo(List::Animations, "animations");
}

std::string HanUniversalEditor::GetProfilesInfo() {
    return json::JSON().dump();
}

int HanUniversalEditor::CreateNewPosture() {
    ZYRIHumanFeatureListManager* manager = Manager(List::Postures);
    return manager ? manager->CreateItem() : -1;
}

int HanUniversalEditor::DeletePosture(int index) {
    ZYRIHumanFeatureListManager* manager = Manager(List::Postures);
    return manager ? manager->DeleteItem(index) : -1;
}

int HanUniversalEditor::CreateNewAnimation() {
    ZYRIHumanFeatureListManager* manager = Manager(List::Animations);
    return manager ? manager->CreateItem() : -1;
}

int HanUniversalEditor::DeleteAnimation(int index) {
    ZYRIHumanFeatureListManager* manager = Manager(List::Animations);
    return manager ? manager->DeleteItem(index) : -1;
}

int HanUniversalEditor::DefineInWork(List list, int index) {
    ZYRIHumanFeatureListManager* manager = Manager(list);
    if (!manager) return -1;
    // Replaces the item chosen before, whichever list it came from, as postures and animations
    // share this one reference. The 0 below says that a manager was found; it does not tell
    // whether the index named an item.
    _objectInWork = manager->GetItem(index);
    return 0;
}

int HanUniversalEditor::DefinePostureInWork(int index) {
    return DefineInWork(List::Postures, index);
}

int HanUniversalEditor::DefineAnimationInWork(int index) {
    return DefineInWork(List::Animations, index);
}

// The twin calls the methods by these strings, so a renamed entry must be renamed in the script
// too.
ES_CLASS(HanUniversalEditor, "ZYRHumanCmdTemplate") {
    es.Method("GetPosturesInfo", &Self::GetPosturesInfo);
    es.Method("GetAnimationsInfo", &Self::GetAnimationsInfo);
    es.Method("GetProfilesInfo", &Self::GetProfilesInfo);
    es.Method("CreateNewPosture", &Self::CreateNewPosture);
    es.Method("DeletePosture", &Self::DeletePosture);
    es.Method("DefinePostureInWork", &Self::DefinePostureInWork);
    es.Method("CreateNewAnimation", &Self::CreateNewAnimation);
    es.Method("DeleteAnimation", &Self::DeleteAnimation);
    es.Method("DefineAnimationInWork", &Self::DefineAnimationInWork);
}

ZYR_REGISTER(HanUniversalEditor);
