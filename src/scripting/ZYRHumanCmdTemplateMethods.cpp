// What twins call on their command.
#include <cstdlib>
#include <cstring>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/LengthUnits.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanEvents.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/StreamServices.h"
#include "model/Selection.h"
#include "script/HumanScript.h"
#include "script/Json.h"
#include "script/MethodTable.h"
#include "scripting/ZYRHumanCmdTemplate.h"
#include "scripting/ZYRHumanVisuEventManager.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "scripting/universal/HanUniversalPages.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Primitives.h"
#include "widgets/Widget.h"

namespace {

/// What a preference request names: its repository and its entries; nothing when either is missing.
struct PreferenceRequest {
    // Not owned. ReadRequest gives out no request in which this is null.
    ZYRSysPreferenceRepository* repository = nullptr;
    json::JSON entries;
};

// Takes a text such as {"RepoName": "Panel", "Preferences": [...]}. A missing key, an empty name
// or a repository that is not found all give nothing, so callers have one case to test.
std::optional<PreferenceRequest> ReadRequest(const std::string& text) {
    const json::JSON request = json::JSON::Load(text);
    if (!request.hasKey("RepoName") || !request.hasKey("Preferences")) return std::nullopt;
    ZYRSysPreferenceRepository* repository =
        ZYRSysPreferenceRepository::GetPreferenceRepository(request.at("RepoName").ToString());
    if (!repository || request.at("RepoName").ToString().empty()) return std::nullopt;
    return PreferenceRequest{repository, request.at("Preferences")};
}

/// A decimal number written as text, as twins send doubles; nothing for anything else.
std::optional<double> DecimalOf(const json::JSON& value) {
    const std::string& text = value.ToString();
    // Without this test an empty text would pass as 0, since strtod reads nothing and its end
    // equals the end of the text.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The number must take up the whole text: "1.5" gives 1.5, while "1.5mm" stops at the "m" and
    // gives nothing.
    return end == text.c_str() + text.size() ? std::optional(number) : std::nullopt;
}

}  // namespace

int ZYRHumanCmdTemplate::CloseCommand() {
    HAN_TRACE("CloseCommand");
    // The sets emptied are those of this command's own editor, whichever editor is current.
    if (ZYRCSO* cso = GetEditorCSO()) cso->Empty();
    if (ZYRHSO* hso = GetEditorHSO()) hso->Empty();
    // The end is only asked for, so the twin that made this call can still return from it; it gets
    // its Exit_Cmd when OnEnd runs.
    RequestDelayedDestruction();
    return 0;
}

int ZYRHumanCmdTemplate::LaunchCommand(const std::string& headerName) {
    HAN_TRACE("LaunchCommand");
    // A name without a header starts nothing and still answers 0, so the twin cannot tell from the
    // answer whether a command started.
    if (ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(headerName)) header->StartCommand();
    return 0;
}

int ZYRHumanCmdTemplate::RegisterThisCommand() {
    HAN_TRACE("RegisterThisCommand");
    HumanData* human = GetHumanData();
    HAN_REQUIRE(human && human->valid, -1);
    // The human learns its editing command first and the services follow; UnRegisterThisCommand
    // undoes the two in the opposite order.
    SetHumanEditingCommand(human, this, true);
    HanUIServices::RegisterHumanCommand(this, human, GetEditor());
    return 0;
}

int ZYRHumanCmdTemplate::UnRegisterThisCommand() {
    HAN_TRACE("UnRegisterThisCommand");
    HumanData* human = GetHumanData();
    HAN_REQUIRE(human && human->valid, -1);
    HanUIServices::UnregisterCommand(this);
    SetHumanEditingCommand(human, nullptr, false);
    return 0;
}

int ZYRHumanCmdTemplate::MakeHumanCmdExclusive() {
    HAN_TRACE("MakeHumanCmdExclusive");
    HumanData* human = GetHumanData();
    // Without a valid human there is nothing to ask the user about, and the answer is the same 0
    // as for a confirmation.
    if (!human || !human->valid) return 0;
    // The confirmation's true and false become the 0 and -1 that scripts expect.
    return HanUIServices::ShowEditPopupConfirmation(human) ? 0 : -1;
}

int ZYRHumanCmdTemplate::MakeReferenceReadOnly(int flag) {
    HAN_TRACE("MakeReferenceReadOnly");
    // Both the actor and the human data are needed, though only the data is changed.
    HumanData* human = _humanActor ? GetHumanData() : nullptr;
    if (!human || !human->human) {
        HAN_TRACE("%s failed", "MakeReferenceReadOnly");
        return -1;
    }
    // Any flag but 0 sets it, so 2 works like 1. Only the run-time human changes here; nothing is
    // written to the key-value store.
    human->human->readOnly = flag != 0;
    return 0;
}

std::string ZYRHumanCmdTemplate::GetEditingReferenceInfo() {
    HAN_TRACE("GetEditingReferenceInfo");
    ZYRRTHunActorES* actor = _humanActor.Get();
    HumanData* human = GetHumanData();
    // The alias comes from the actor and the edition fields from the run-time human, so the lack
    // of either gives an empty text rather than half an answer.
    if (!actor || !human || !human->human) return {};
    json::JSON info;
    info["alias"] = std::string(HanPLMServices::GetRefAliasFromOcc(actor->GetErgoHumanOccurrence(), "Reference"));
    info["icon"] = "HumanGE/I_HunRef20.png";
    info["EType"] = human->human->editionType;
    info["ESource"] = human->human->editionSource;
    // Written as the number 1 or 0, not as a JSON boolean, so a twin must not compare it strictly
    // with true.
    info["ReadOnly"] = human->human->readOnly ? 1 : 0;
    return info.dump(1, "  ");
}

int ZYRHumanCmdTemplate::StreamHumanToKDB(const std::string& what) {
    HAN_TRACE("StreamHumanToKDB");
    // Taken from the actor itself, so this fails without an actor even when the command has human
    // data.
    HumanData* human = _humanActor ? _humanActor->GetHumanData() : nullptr;
    HAN_REQUIRE(human, -1);
    ZYRKVStore* kdb = human->dataRef ? human->dataRef->GetKVStore() : nullptr;
    HAN_REQUIRE(kdb && human->human, -1);
    // "Human" is the one part that can be written; another text answers -1 and leaves the store
    // untouched.
    return what == "Human" ? ZYRRTHumanStreamServices::Human::Stream(*kdb, *human->human) : -1;
}

int ZYRHumanCmdTemplate::LoadFunctionPage(const std::string& pageName, const std::string& scriptName) {
    HAN_TRACE("LoadFunctionPage %s=>%s", pageName.c_str(), scriptName.c_str());
    // The old page is let go before the new one is made. If no new page comes of it, GetPage gives
    // null rather than a page that is ending.
    if (ZYRHumanCmdTemplate* page = _page.Get()) page->RequestDelayedDestruction();
    _page = nullptr;
    if (pageName == HanUniversalGenericPage::ClassName()) {
        // Having this command as its father, the page takes over its world, actor, border and
        // title while it is constructed. The reference kept here is weak, and OnEnd asks the page
        // to end.
        _page = new HanUniversalGenericPage(this, scriptName);
        return 0;
    }
    // The result of the virtual call goes straight to the script: E_NOTIMPL from the base class,
    // or whatever a derived command answers for its own pages.
    return loadCustomPage(pageName, scriptName);
}

int ZYRHumanCmdTemplate::SetPageBorder(int id) {
    HAN_TRACE("SetPageBorder");
    HAN_REQUIRE(_widgetMng, -1);
    // Pages read the border when they are constructed, so the twin must call this before
    // LoadFunctionPage. An id that gives no border clears the earlier one and answers -1.
    _pageBorder = _widgetMng->GetWidget<ZYRVidCtlBorder>(id);
    return _pageBorder ? 0 : -1;
}

int ZYRHumanCmdTemplate::SetPageFooter(int id) {
    HAN_TRACE("SetPageFooter");
    HAN_REQUIRE(_widgetMng, -1);
    // Unlike the border and the title, the footer is not handed on to pages.
    _pageFooter = _widgetMng->GetWidget<ZYRVidCtlHumanFooterSection>(id);
    return _pageFooter ? 0 : -1;
}

int ZYRHumanCmdTemplate::SetPageTitle(int id) {
    HAN_TRACE("SetPageTitle");
    HAN_REQUIRE(_widgetMng, -1);
    // The title may be either of two widget kinds, so the id is tried as a label first and then as
    // a text. As with the border, pages see only a title that was set before they were made.
    ZYRVidGP* title = _widgetMng->GetWidget<ZYRVidGPLabel>(id);
    if (!title) title = _widgetMng->GetWidget<ZYRVidGPText>(id);
    _pageTitle = title;
    return _pageTitle ? 0 : -1;
}

int ZYRHumanCmdTemplate::EnableCSOCallback(int on) {
    HAN_TRACE("EnableCSOCallback");
    ZYRCSO* cso = GetEditorCSO();
    // The editor's selection is required for switching off as well, so either request answers -1
    // without it.
    HAN_REQUIRE(cso, -1);
    if (on) {
        _selectionCallbacks += Subscribe(cso, ZYRCSOChangeNotification::ClassName(), this, &Self::OnCSO);
    } else {
        _selectionCallbacks.Reset();
    }
    return 0;
}

int ZYRHumanCmdTemplate::EnableDataModelCallback(int on) {
    HAN_TRACE("EnableDataModelCallback");
    HumanData* human = GetHumanData();
    HAN_REQUIRE(GetHumanMovable() && human, -1);
    // Dropped in both cases: switching on again then does not deliver each event twice, and
    // switching off needs nothing more.
    _modelCallbacks.Reset();
    if (!on) return 0;
    // All of these end in OnHumanModelChange, which passes on the class name; the twin tells the
    // events apart by that text.
    for (const ZYREventName notification :
         {ZYRHumanMeshesUpdateNotification::ClassName(), ZYRHumanDynamicMeshUpdated::ClassName(),
          ZYRHumanSkinningUpdated::ClassName(), ZYRHumanScaleUpdateNotification::ClassName(),
          ZYRHumanProportionUpdated::ClassName(), ZYRHumanEffectUpdated::ClassName(),
          ZYRHumanTextureUpdateNotification::ClassName(), ZYRHumanTexturesDeleted::ClassName(),
          ZYRHumanConnectionCreateNotification::ClassName(), ZYRHumanConnectionDeleteNotification::ClassName(),
          ZYRHumanConnectionUpdateNotification::ClassName()}) {
        _modelCallbacks += Subscribe(human->events, notification, this, &Self::OnHumanModelChange);
    }
    // The model events of the human itself: its postures and animations that come and go.
    if (const HumanDataRef* reference = human->dataRef) {
        for (ZYRISpecObject* set : {reference->feat.posture_set.Get(), reference->feat.animation_set.Get()}) {
            for (const ZYREventName event :
                 {ZYRHumanFeatureCreated::ClassName(), ZYRHumanFeatureDeleted::ClassName()}) {
                _modelCallbacks += Subscribe(set, event, this, &Self::OnHumanModelChange);
            }
        }
    }
    // The run-time human is the skinning's second publisher.
    if (human->human) {
        _modelCallbacks +=
            Subscribe(human->human, ZYRHumanSkinningUpdated::ClassName(), this, &Self::OnHumanModelChange);
    }
    return 0;
}

int ZYRHumanCmdTemplate::EnableVisuEventCallback(int on) {
    HAN_TRACE("EnableVisuEventCallback");
    HAN_REQUIRE(GetEditorCSO(), -1);
    if (!on) {
        // The member is emptied first, while the local reference keeps the forwarder alive until
        // it has unregistered.
        if (const Ref<ZYRHumanVisuEventManager> forwarder = std::exchange(_visuEventMng, nullptr)) {
            forwarder->Unregister();
        }
        return 0;
    }
    // Repeated calls keep the one forwarder. It is made with the script object of this moment, so
    // the twin must be loaded before.
    if (!_visuEventMng) _visuEventMng = MakeRef<ZYRHumanVisuEventManager>(_scriptObject);
    HAN_REQUIRE(_widgetMng, -1);
    return 0;
}

int ZYRHumanCmdTemplate::EnableManipulators(int on) {
    HAN_TRACE("EnableManipulators");
    // Makes the skeleton command on first use, as each skeleton method does, so a twin needs no
    // separate call to create it. Without a valid human none is made and the answer is -1.
    _setupSkeletonCmd();
    HAN_REQUIRE(_skeletonManipCmd, -1);
    return on ? _skeletonManipCmd->EnableManipulators() : _skeletonManipCmd->DisableManipulators();
}

int ZYRHumanCmdTemplate::SetManipBehavior(int bits) {
    HAN_TRACE("SetManipBehavior");
    _setupSkeletonCmd();
    HAN_REQUIRE(_skeletonManipCmd, -1);
    // The bits are taken as they are and replace the whole behavior, so a twin must pass every
    // flag that it wants to keep. The next activation puts the armed behavior back.
    _skeletonManipCmd->SetManipBehavior(static_cast<ManipBehavior>(bits));
    return 0;
}

int ZYRHumanCmdTemplate::SetVisuParam(int bits) {
    HAN_TRACE("SetVisuParam");
    _setupSkeletonCmd();
    HAN_REQUIRE(_skeletonManipCmd, -1);
    // This too replaces the whole view and lasts until the command is deactivated or activated
    // again.
    _skeletonManipCmd->SetVisuParam(static_cast<SkeletonView>(bits));
    return 0;
}

int ZYRHumanCmdTemplate::Rebuild3DSkeleton(int create) {
    HAN_TRACE("Rebuild3DSkeleton");
    _setupSkeletonCmd();
    HAN_REQUIRE(_skeletonManipCmd, -1);
    return _skeletonManipCmd->Rebuild3DSkeleton(create != 0);
}

int ZYRHumanCmdTemplate::Show3DSkeleton(int show) {
    HAN_TRACE("Show3DSkeleton");
    _setupSkeletonCmd();
    HAN_REQUIRE(_skeletonManipCmd, -1);
    // Showing and hiding are separate calls of the skeleton command, and the script gets the
    // result of the one that ran.
    return show ? _skeletonManipCmd->Show3DSkeleton(true) : _skeletonManipCmd->Hide3DSkeleton();
}

int ZYRHumanCmdTemplate::SetNormalColor(ES::Array& color) {
    HAN_TRACE("SetNormalColor");
    _setupSkeletonCmd();
    HAN_REQUIRE(_skeletonManipCmd, -1);
    // An array of another length changes nothing and still answers 0.
    if (color.Length() != 4) return 0;
    const auto channel = [&](int i) { return color.Get(i).ToInt32(); };
    // The order is red, green, blue, alpha: [10, 20, 30, 40] gives red 10 and alpha 40.
    _skeletonManipCmd->SetNormalColor(ZYRColorRGBA::FromInts(channel(0), channel(1), channel(2), channel(3)));
    return 0;
}

int ZYRHumanCmdTemplate::XSOHighlight(ES::Array& objects, const std::string& set, int flag) {
    HAN_TRACE("XSOHighlight");
    std::vector<ZYRBaseUnknown*> list;
    // Walks from the last object to the first, so [a, b, c] is handed on as c, b, a. Entries that
    // wrap no object are left out.
    for (int i = objects.Length() - 1; i >= 0; --i) {
        if (ZYRBaseUnknown* object = HanPointerWrapper::Unwrap(objects.Get(i))) list.push_back(object);
    }
    // Only "PSO" and "HSO" are told apart; any other text, a misspelt one included, acts on the
    // selection.
    const EditorSet which = set == "PSO"   ? EditorSet::Preselection
                            : set == "HSO" ? EditorSet::Highlight
                                           : EditorSet::Selection;
    return HanUIServices::XSOHighlight(GetEditor(), list, which, flag != 0);
}

ES::Value ZYRHumanCmdTemplate::GetSelectedPLMObject(const std::string& filter) {
    HAN_TRACE("GetSelectedPLMObject");
    ZYRIPLMNavOccurrence* occurrence = HanUIServices::GetCurrentSelectedProduct(GetEditorCSO());
    HumanData* human = GetHumanData();
    bool answers = false;
    // This filter needs no human, while the two below compare the occurrence with one. An unknown
    // filter leaves the answer undefined.
    if (occurrence && filter == "Any_PrdOcc") {
        answers = true;
    } else if (occurrence && human && (filter == "PrdOcc_Under_Human" || filter == "PrdOcc_Outside_Human")) {
        const bool under = HanPLMServices::IsOccUnderHumanRef(occurrence, human->dataRef);
        // True when the place found is the place asked for. An occurrence under the human with
        // "PrdOcc_Outside_Human" compares true with false, so it is not given out.
        answers = under == (filter == "PrdOcc_Under_Human");
    }
    if (!answers || !_world) return {};
    return HanBUPointerWrapper::NewPtr(*_world, occurrence);
}

ES::Value ZYRHumanCmdTemplate::GetSelectedFeatureObject(const std::string&) {
    HAN_TRACE("GetSelectedFeatureObject");
    // Only a selected bone counts as a feature here; the script's argument has no effect.
    ZYRISpecObject* bone = HanUIServices::GetCurrentSelectedHumanFeature(GetEditorCSO(), "ZYRVendraHumanBone");
    return bone && _world ? ES::Value(HanBUPointerWrapper::NewPtr(*_world, bone)) : ES::Value();
}

ES::Value ZYRHumanCmdTemplate::GetUnderEditionFeature() {
    HAN_TRACE("GetUnderEditionFeature");
    // This is the object that the command edits, which need not be the one selected.
    ZYRISpecObject* edited = GetObjectBeingEdited();
    return edited && _world ? ES::Value(HanBUPointerWrapper::NewPtr(*_world, edited)) : ES::Value();
}

std::string ZYRHumanCmdTemplate::GetAlias(ES::Value object) {
    HAN_TRACE("GetAlias");
    ZYRBaseUnknown* wrapped = HanPointerWrapper::Unwrap(object);
    return wrapped ? HanPLMServices::GetAlias(wrapped, {}) : std::string();
}

std::string ZYRHumanCmdTemplate::GetEditingActorInfo() {
    HAN_TRACE("GetEditingActorInfo");
    ZYRRTHunActorES* actor = _humanActor.Get();
    if (!actor) return {};
    json::JSON info;
    info["alias"] = std::string(actor->alias);
    info["icon"] = std::string(actor->icon);
    // The actor and its occurrence each have an alias, and the twin gets both: the actor's as
    // "alias", this one as "occ_alias".
    info["occ_alias"] = std::string(HanPLMServices::GetAlias(actor->GetErgoHumanOccurrence(), {}));
    return info.dump(1, "  ");
}

std::string ZYRHumanCmdTemplate::ReadPreference(const std::string& text) {
    HAN_TRACE("ReadPreference");
    const std::optional<PreferenceRequest> request = ReadRequest(text);
    if (!request) return {};
    // Made an object from the start, so that the answer is still an object when no entry could be
    // read.
    json::JSON answer = json::JSON::Make(json::JSON::Class::Object);
    for (const json::JSON& entry : request->entries.ArrayRange()) {
        const std::string& name = entry.at("prefName").ToString();
        const std::string& type = entry.at("type").ToString();
        // An entry without a default is left out of the answer even if the repository holds a
        // value for it.
        if (!entry.hasKey("defaultValue")) continue;
        if (type == "double") {
            const std::optional<double> fallback = DecimalOf(entry.at("defaultValue"));
            // A double's default must be a decimal text. One that is not drops the entry before
            // the repository is asked.
            if (!fallback) continue;
            // A stored value goes before the default: with "defaultValue": "0.5" and nothing
            // stored the answer holds 0.5, with 2 stored it holds 2.
            answer[name] = request->repository->ReadPreference<double>(name).value_or(*fallback);
        } else if (type == "int") {
            // Integers come as JSON numbers, unlike doubles, so they need no parsing from text.
            const auto fallback = static_cast<int>(entry.at("defaultValue").ToInt());
            answer[name] = request->repository->ReadPreference<int>(name).value_or(fallback);
        }
    }
    return answer.dump(1, "  ");
}

int ZYRHumanCmdTemplate::WritePreference(const std::string& text) {
    HAN_TRACE("WritePreference");
    const std::optional<PreferenceRequest> request = ReadRequest(text);
    if (!request) return -1;
    // Entries are written one by one, and one without a value, with an unknown type or with an
    // unreadable double is passed over. The answer stays 0 then; -1 means that the request itself
    // could not be used and nothing was written.
    for (const json::JSON& entry : request->entries.ArrayRange()) {
        const std::string& name = entry.at("prefName").ToString();
        const std::string& type = entry.at("type").ToString();
        if (!entry.hasKey("value")) continue;
        if (type == "double") {
            if (const std::optional<double> value = DecimalOf(entry.at("value"))) {
                request->repository->WritePreference(name, *value);
            }
        } else if (type == "int") {
            request->repository->WritePreference(name, static_cast<int>(entry.at("value").ToInt()));
        }
    }
    return 0;
}

std::string ZYRHumanCmdTemplate::GetUIMsg(const std::string& catalogue, const std::string& key, ES::Array& parameters) {
    HAN_TRACE("GetUIMsg");
    ZYRMsgCatalog::Parameters texts;
    // Only the first ten parameters are used: of twelve, those at 0 to 9 go into the message and
    // the last two are dropped.
    for (int i = 0; i < std::min(parameters.Length(), 10); ++i) texts.emplace_back(parameters.Get(i).ToString());
    return ZYRMsgCatalog::BuildMessage(catalogue, key, texts, "");
}

std::string ZYRHumanCmdTemplate::GetEnvVariable(const std::string& name) {
    HAN_TRACE("GetEnvVariable");
    const char* value = ZYRGetEnv(name.c_str());
    // A variable that is not set comes back as null, from which no std::string may be made. For
    // the twin it looks the same as an empty one.
    return value ? value : "";
}

int ZYRHumanCmdTemplate::PutEnvVariable(const std::string& definition) {
    HAN_TRACE("PutEnvVariable");
    return ZYRPutEnv(definition);
}

std::string ZYRHumanCmdTemplate::ZYRFindInstallPath(const std::string& relativePath) {
    HAN_TRACE("ZYRFindInstallPath");
    // A file that is not found gives an empty text, which the twin must test before using the
    // path.
    return ZYRFindPath(relativePath, ZYRInstallPath).value_or("");
}

std::string ZYRHumanCmdTemplate::GetCurrentLengthUnitSymbol() {
    HAN_TRACE("GetCurrentLengthUnitSymbol");
    return HanIVServices::GetCurrentLengthUnitSymbol();
}

int ZYRHumanCmdTemplate::GetCurrentLengthUnitDecimals() {
    HAN_TRACE("GetCurrentLengthUnitDecimals");
    return HanIVServices::GetCurrentLengthUnitDecimals();
}

double ZYRHumanCmdTemplate::GetLengthInActiveUnits(double millimetres) {
    HAN_TRACE("GetLengthInActiveUnits");
    // The inverse of ConvertCurrentLengthUnitToMM: with inches chosen, 25.4 gives 1 here, and 1
    // gives 25.4 there.
    return HanIVServices::GetLengthInActiveUnits(millimetres);
}

double ZYRHumanCmdTemplate::ConvertCurrentLengthUnitToMM(double length) {
    HAN_TRACE("ConvertCurrentLengthUnitToMM");
    return HanIVServices::ConvertCurrentLengthUnitToMM(length);
}

// Scripts reach just the methods listed here, by these texts. A new method for twins needs its
// line in this table besides its declaration, and a changed text breaks the twins that call it
// without any error when the C++ is built. Accessors such as GetSkeletonCmd are left to C++
// callers.
ES_CLASS(ZYRHumanCmdTemplate, "") {
    es.Method("CloseCommand", &Self::CloseCommand);
    es.Method("LaunchCommand", &Self::LaunchCommand);
    es.Method("RegisterThisCommand", &Self::RegisterThisCommand);
    es.Method("UnRegisterThisCommand", &Self::UnRegisterThisCommand);
    es.Method("MakeHumanCmdExclusive", &Self::MakeHumanCmdExclusive);
    es.Method("MakeReferenceReadOnly", &Self::MakeReferenceReadOnly);
    es.Method("GetEditingReferenceInfo", &Self::GetEditingReferenceInfo);
    es.Method("StreamHumanToKDB", &Self::StreamHumanToKDB);
    es.Method("LoadFunctionPage", &Self::LoadFunctionPage);
    es.Method("SetPageBorder", &Self::SetPageBorder);
    es.Method("SetPageFooter", &Self::SetPageFooter);
    es.Method("GetPageBorderID", &Self::GetPageBorderID);
    es.Method("SetPageTitle", &Self::SetPageTitle);
    es.Method("GetPageTitleID", &Self::GetPageTitleID);
    es.Method("EnableCSOCallback", &Self::EnableCSOCallback);
    es.Method("EnableDataModelCallback", &Self::EnableDataModelCallback);
    es.Method("EnableVisuEventCallback", &Self::EnableVisuEventCallback);
    es.Method("EnableManipulators", &Self::EnableManipulators);
    es.Method("SetManipBehavior", &Self::SetManipBehavior);
    es.Method("SetVisuParam", &Self::SetVisuParam);
    es.Method("Rebuild3DSkeleton", &Self::Rebuild3DSkeleton);
    es.Method("Show3DSkeleton", &Self::Show3DSkeleton);
    es.Method("SetNormalColor", &Self::SetNormalColor);
    es.Method("XSOHighlight", &Self::XSOHighlight);
    es.Method("GetSelectedPLMObject", &Self::GetSelectedPLMObject);
    es.Method("GetSelectedFeatureObject", &Self::GetSelectedFeatureObject);
    es.Method("GetUnderEditionFeature", &Self::GetUnderEditionFeature);
    es.Method("GetAlias", &Self::GetAlias);
    es.Method("GetEditingActorInfo", &Self::GetEditingActorInfo);
    es.Method("ReadPreference", &Self::ReadPreference);
    es.Method("WritePreference", &Self::WritePreference);
    es.Method("GetUIMsg", &Self::GetUIMsg);
    es.Method("GetEnvVariable", &Self::GetEnvVariable);
    es.Method("PutEnvVariable", &Self::PutEnvVariable);
    es.Method("ZYRFindInstallPath", &Self::ZYRFindInstallPath);
    es.Method("GetCurrentLengthUnitSymbol", &Self::GetCurrentLengthUnitSymbol);
    es.Method("GetCurrentLengthUnitDecimals", &Self::GetCurrentLengthUnitDecimals);
    es.Method("GetLengthInActiveUnits", &Self::GetLengthInActiveUnits);
    es.Method("ConvertCurrentLengthUnitToMM", &Self::ConvertCurrentLengthUnitToMM);
}
