/*
 * Carries a first-person command from its arguments to the point where a subclass can start
 * looking. The constructor binds the human named by the arguments; failing that, Initialize binds
 * the current one, settles the view angle, subscribes to the human's moves and removal, and calls
 * Attach. If the human has to be made UI-active first, this instance ends and the command is
 * started again through its check header. Binding adds one to the human's count of attached
 * cameras and OnEnd takes it off, so the two have to stay paired.
 */
#include "edition/ZYRHumanFirstPersonCtl.h"

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "model/Selection.h"

namespace {

constexpr const char* kViewAngleParameter = "vision_param";

}  // namespace

ZYRHumanFirstPersonCtl::ZYRHumanFirstPersonCtl(const ZYRString& headerName, float defaultAngle)
    : ZYRHumanVidCtl(nullptr, headerName), _viewAngle(defaultAngle) {
    SetStartMode(ZYRCommandMode::Parallel);
    _uiActivationRequested = GetArguments().Contains("UIActivation");
    // An angle given as an argument wins over the one stored with the human: UpdateModel then
    // writes it to the body instead of reading it from there.
    if (const std::optional<float> angle = GetNumberArgument("ViewAngle")) ForceViewAngle(*angle);

    auto* movable = Cast<ZYRHumanMovable>(GetArguments().Get("ZYRHumanMovable"));
    // The movable's own occurrence comes first, and "ErgoHumanOccurrence" is read only if that
    // gives none. With neither an occurrence nor a movable, the binding is left to UpdateModel.
    Ref<ZYRIPLMNavOccurrence> occurrence = Query<ZYRIPLMNavOccurrence>(movable ? movable->GetZYRIMovable() : nullptr);
    if (!occurrence) occurrence = Query<ZYRIPLMNavOccurrence>(GetArguments().Get("ErgoHumanOccurrence"));
    if (occurrence || movable) BindHuman(occurrence, movable ? movable->GetHumanData() : nullptr, movable);
}

const ZYRAfrCommandHeaderArgs& ZYRHumanFirstPersonCtl::GetArguments() const {
    ZYRCommandHeader* header = GetCommandHeader();
    return header ? header->GetArgs() : ZYRAfrGetArguments();
}

std::optional<float> ZYRHumanFirstPersonCtl::GetNumberArgument(std::string_view name) const {
    return ReadNumber(GetArguments().GetValue<ZYRUnicodeString>(name).value_or(""));
}

std::optional<float> ZYRHumanFirstPersonCtl::ReadNumber(std::string_view text) {
    const std::optional<double> number = ConsumeDouble(text);
    // The range is checked before the cast, because converting a double that a float cannot hold
    // is undefined in C++. "1e39" therefore gives no number, and neither does a NaN, which fails
    // the comparison.
    if (number && std::abs(*number) <= std::numeric_limits<float>::max()) return float(*number);
    return std::nullopt;
}

// UpdateModel binds again only while there is no human data, and then nothing has been counted
// yet, so no human is counted twice.
void ZYRHumanFirstPersonCtl::BindHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRHumanMovable* movable) {
    SetHuman(occurrence, data, movable);
    _countedHuman = _humanData ? _humanData->human : nullptr;
    if (_countedHuman) ++_countedHuman->attachedCameraCount;
}

HRESULT ZYRHumanFirstPersonCtl::Initialize() {
    if (IsInitialized() || IsEnding()) return S_OK;
    ZYRHumanVidCtl::Initialize();

    HRESULT result = UpdateModel();
    if (result == S_OK) result = Attach();
    if (result == S_OK) return S_OK;

    // Both a failure and S_FALSE end this instance, but only S_FALSE starts the command again. The
    // destruction is delayed because this call is still running in the object.
    RequestDelayedDestruction();
    if (ZYRCommandHeader* check = GetCommandCheckHeader(); check && result == S_FALSE) {
        HAN_TRACE("%s::Initialize --- Restart after Human UI Activation", IsA());
        check->StartCommand();
    }
    return result;
}

HRESULT ZYRHumanFirstPersonCtl::UpdateModel() {
    if (!_humanData) BindHuman(HanPLMServices::GetCurrentErgoHuman(), nullptr, nullptr);
    const HumanData* human = _humanData;
    if (!human) {
        HanDlgServices::showPopupError(
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanSelectionErrorMsg.Title"),
            ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", "HumanSelectionErrorMsg.Message"));
        return E_FAIL;
    }

    if (HAN_ASSERT(human && human->inst_provider && human->valid)) {
        _subscriptions += HanMatrixListener::Subscribe(_humanOccurrence, [this](const auto&) { OnHumanMoved(); });
        const ZYRISpecObject* body = GetBodyFeature();
        // A stored angle of 0 means the same as none: the default given to the constructor stays.
        const double stored = body ? body->GetDouble(kViewAngleParameter).value_or(0) : 0;
        if (_angleIsForced) {
            StoreViewAngle();
        } else if (stored != 0) {
            _viewAngle = float(stored);
        }
    }
    _subscriptions += Subscribe(HanPLMServices::GetHumanRootFromHumanInstance(human->inst_provider),
                                ZYRHumanDataContainerRemoving::ClassName(), [this] { RequestDelayedDestruction(); });
    return _uiActivationRequested ? UIActivateHuman() : S_OK;
}

/// S_FALSE when that had to be done.
HRESULT ZYRHumanFirstPersonCtl::UIActivateHuman() {
    // Taken before the activation, which can change the workbench, so that the earlier one can
    // still be carried over afterwards.
    const HanWorkbenchMemo before = HanWorkbenchMemo::Current();
    if (before.IsAtrium() || !_humanOccurrence) return S_OK;
    const ZYRFrmEditor* editor = GetEditor();
    HAN_REQUIRE(editor, S_OK);
    // This lets a restarted command go on: it finds its human already inside the UI-active object
    // and does not ask for another restart.
    if (editor->GetUIActiveObject()->Contains(_humanOccurrence)) return S_OK;
    const Ref<ZYRPathElement> pPathElem = HanPLMServices::GetPathElement(_humanOccurrence);
    HAN_REQUIRE(pPathElem, S_OK);

    const Ref<ZYRCSO> cso = editor->GetCSO();
    HanUIServices::UIActivate(pPathElem, cso, this);
    cso->Empty();
    if (before.workbench == "ZYRHumanFXWorkbench") before.CarryOver();
    return S_FALSE;
}

HRESULT ZYRHumanFirstPersonCtl::UIActivationChanged(ZYREventName event, ZYRBaseUnknown* publisher) {
    const HanWorkbenchMemo current = HanWorkbenchMemo::Current();
    if (current.IsAtrium()) return S_FALSE;
    ZYRCommandHeader* check = GetCommandCheckHeader();

    // The change comes as two events. The first remembers the workbench and releases the check
    // button; the second ends the command if the workbench is now another one, and otherwise
    // presses the button again.
    if (event == ZYRFrmEditor::UIACTIVEOBJECT_TOBECHANGED()) {
        _workbench = current;
        if (check) check->SetCmdState(CheckState::Released);
    } else if (event == ZYRFrmEditor::UIACTIVEOBJECT_CHANGED()) {
        if (current != _workbench) {
            RequestDelayedDestruction();
            return S_FALSE;
        }
        if (check) check->SetCmdState(CheckState::Pressed);
    }
    return ZYRHumanVidCtl::UIActivationChanged(event, publisher);
}

ZYRISpecObject* ZYRHumanFirstPersonCtl::GetBodyFeature() const {
    return _humanData && _humanData->is_reference && _humanData->dataRef ? _humanData->dataRef->feat.body.Get()
                                                                         : nullptr;
}

void ZYRHumanFirstPersonCtl::StoreViewAngle() const {
    ZYRISpecObject* body = GetBodyFeature();
    // A body without the parameter compares unequal to any angle, so it is written then too. An
    // angle that is already stored is not written again.
    if (body && body->GetDouble(kViewAngleParameter) != _viewAngle) body->SetDouble(kViewAngleParameter, _viewAngle);
}

void ZYRHumanFirstPersonCtl::ForceViewAngle(float angle) {
    _viewAngle = angle;
    _angleIsForced = true;
}

void ZYRHumanFirstPersonCtl::OnEnd() {
    _subscriptions.Reset();
    // Exchanging the reference for null means that a second call cannot count the same human down
    // twice. The count never goes below 0.
    if (ZYRRTHuman* human = std::exchange(_countedHuman, nullptr)) {
        human->attachedCameraCount = std::max(human->attachedCameraCount - 1, 0);
    }
    ZYRHumanVidCtl::OnEnd();
}

EyeSelector ZYRHumanFirstPersonCtl::ChosenEyes() {
    // The switch is read once per process and overrides the setting, which is read at each call. A
    // missing or unknown setting gives Head, as the switch does.
    static const bool useDefaultView = IsSwitchSet("HanUseDefaultFirstPersonView");
    const ZYRSysSettingRepository* settings = ZYRSysSettingRepository::GetRepository("QEVGeneralSettings");
    const std::string mode =
        settings ? settings->ReadAttr<std::string>("FirstPersonViewDefaultAction").value_or("") : "";
    if (useDefaultView) return EyeSelector::Head;
    return mode == "ComboItem0" ? EyeSelector::Level : mode == "ComboItem2" ? EyeSelector::Gaze : EyeSelector::Head;
}
