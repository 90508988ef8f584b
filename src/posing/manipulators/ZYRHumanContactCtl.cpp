/*
 * Runs the shared life of an option control that works on an object picked in the view. A derived
 * control starts the wait with ListenForObject; each selection change is then tried until one
 * yields a surface, which fills `_object` and leads to OnObjectPicked. ForgetObject ends both the
 * wait and the hold on a picked object. Mesh notifications are heard from activation to
 * deactivation, and deactivation goes through the virtual StopAllWork, so that the derived control
 * gives up its own tools too.
 */
#include "posing/manipulators/ZYRHumanContactCtl.h"

#include "core/Settings.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "panels/HanTopBanner.h"
#include "posing/manipulators/PostureEdit.h"
#include "widgets/Buttons.h"

namespace {

constexpr const char* kSettings = "QEVGeneralSettings";

/// What the first path that names anything to touch stands for.
Ref<ZYRIHumanXPlatformObject> FindObject(const ZYRPathList& paths) {
    // On each path the object interface is tried before the occurrence, for which an object has to
    // be made. The first path that has either ends the search; null means that none had.
    for (ZYRPathElement* path : paths) {
        if (Ref<ZYRIHumanXPlatformObject> object = path->FindElement<ZYRIHumanXPlatformObject>()) return object;
        if (const Ref<ZYRIPLMNavOccurrence> occurrence = path->FindElement<ZYRIPLMNavOccurrence>())
            return HanPLMFactory::CreatePLMOccurrenceObject(occurrence);
    }
    return nullptr;
}

}  // namespace

// `objectLabel` is kept as a pointer and not copied, so the text must outlive the control, as a
// string literal does.
ZYRHumanContactCtl::ZYRHumanContactCtl(ZYRCommand* father, const ZYRString& name, const char* objectLabel)
    : ZYRHumanOptionCtl(father, name), _objectLabel(objectLabel) {}

void ZYRHumanContactCtl::ShowBanner(const Banner& banner) {
    const ZYRVivoBannerTexts texts{
        "ContextBar", PosingText(banner.titleKey), PosingText(banner.messageKey), PosingText("TopBarButton.Title"),
        banner.image, "small/I_HANHide.png"};
    if (banner.optional) {
        ShowTopBanner(kSettings, banner.attribute, nullptr, "PosingBanner", texts, true);
    } else {
        ShowTopBanner(banner.attribute, nullptr, "PosingBanner", texts, true);
    }
}

void ZYRHumanContactCtl::CloseBanner() const {
    CloseTopBannerCmd(GetMainTopBannerCmd(GetEditor()));
}

HRESULT ZYRHumanContactCtl::Initialize() {
    if (const HRESULT result = ZYRHumanOptionCtl::Initialize(); FAILED(result)) return result;
    _settings = ZYRSysSettingRepository::GetRepository(kSettings);
    _selectionChanged.Reset();
    return S_OK;
}

ZYRStatusChange ZYRHumanContactCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanOptionCtl::Activate(from, notification);
    HAN_REQUIRE(HasValidHuman(), ZYRStatusChange::NothingToDo);
    _meshBuilt = Subscribe(_humanData->dataRef, ZYRHumanVisuBuildRepNotification::ClassName(), this,
                           &ZYRHumanContactCtl::_OnBuildRepNotification);
    return status;
}

ZYRStatusChange ZYRHumanContactCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    // Dropped before the work stops, so that a mesh rebuild set off on the way can no longer reach
    // OnMeshesRebuilt.
    _meshBuilt.Reset();
    StopAllWork();
    return ZYRHumanOptionCtl::Desactivate(from, notification);
}

void ZYRHumanContactCtl::OnEnd() {
    if (!IsActivated()) StopAllWork();
    _clicks.Reset();
    _settings = nullptr;
    ZYRHumanOptionCtl::OnEnd();
}

HRESULT ZYRHumanContactCtl::UpdateView(ZYRCommand* sender, bool propagate) {
    return IsActivated() ? ZYRHumanOptionCtl::UpdateView(sender, propagate) : S_FALSE;
}

// A part that the template lacks is passed over. The check state is read when the click arrives,
// so `onClick` gets the state after it.
void ZYRHumanContactCtl::BindButton(std::string_view part, std::function<void(bool)> onClick) {
    if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(part))
        _clicks += button->AddHandler(Click(), [button, onClick] { onClick(button->GetCheckState()); });
}

void ZYRHumanContactCtl::SetObjectLabel(const ZYRUnicodeString& text) {
    if (auto* label = RetrieveSypNamedObject<ZYRVidGPLabel>(_objectLabel)) label->SetText(text);
}

void ZYRHumanContactCtl::ListenForObject(ZYRPolyVisuSimpleClashOper::Detail detail) {
    SetObjectLabel(PosingText("SelectAnObject"));
    _selectionChanged =
        Subscribe(GetEditorCSO(), ZYRCSOChangeNotification::ClassName(), [this, detail](const ZYRCallbackEvent& event) {
            if (const auto* change = Cast<ZYRCSOChangeNotification>(event.notification))
                csoChangedForCollisions(*change, detail);
        });
}

void ZYRHumanContactCtl::csoChangedForCollisions(const ZYRCSOChangeNotification& change,
                                                 ZYRPolyVisuSimpleClashOper::Detail detail) {
    HAN_REQUIRE(HasValidHuman());
    const Ref<ZYRIHumanXPlatformObject> picked = FindObject(change.added);
    // A change that adds nothing usable, such as a mere deselection, leaves the wait as it is.
    if (!picked) return;
    // A click on the human itself finds no surface, and the wait goes on.
    if (!_object.emplace(*picked, detail, _humanData->human->GetRep()).HasSurface()) return _object.reset();

    // The wait ends before the selection is emptied, so that this change is not heard here as
    // another pick. OnObjectPicked comes last, when the object, the label and the selection are
    // settled.
    _selectionChanged.Reset();
    SetObjectLabel(picked->GetDisplayName());
    GetEditorCSO()->Empty();
    OnObjectPicked();
}

// After a pick the subscription is gone, so a call then does nothing and the work on the object
// goes on.
void ZYRHumanContactCtl::stopListeningCollisionObject() {
    if (_selectionChanged) StopObjectWork();
}

void ZYRHumanContactCtl::ForgetObject() {
    // The banner is closed only by a control that waits or holds an object; an idle one could
    // otherwise close a banner that something else has put up.
    if (_selectionChanged || _object) CloseBanner();
    _selectionChanged.Reset();
    _object.reset();
    SetObjectLabel(PosingText("CollisionsNothingSelected"));
}

void ZYRHumanContactCtl::_OnBuildRepNotification(const ZYRCallbackEvent& event) {
    HAN_REQUIRE(HasValidHuman());
    // There is one notification for each mesh; the last tells that all are there.
    const auto* built = Cast<ZYRHumanVisuBuildRepNotification>(event.notification);
    if (built && built->GetMesh() == _humanData->human->GetSkinnedMeshes().back().get()) OnMeshesRebuilt();
}
