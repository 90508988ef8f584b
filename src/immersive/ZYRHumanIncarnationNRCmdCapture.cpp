// The incarnated human's primary-hand buttons: capture a posture, record an animation, start over. A capture or a
// recording begins with a countdown in the headset; a capture ends with a flash and a vibration, a recording shows its
// clock (or a blinking "[REC]") until the user stops it. Times are the headset system's 100-ns wall ticks, read in the
// frame loop; no timer runs.
#include <cstdio>

#include "command/CommandHeader.h"
#include "core/Boxing.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "framework/Notifications.h"
#include "headset/TextureImage.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "model/Product.h"

using namespace Headset;

namespace {

constexpr const char* kCatalogue = "ZYRVivoExpHumanUI";
constexpr const char* kPostureHeader = "ZYRHumanCreatePostureHdr";
constexpr const char* kRecordHeader = "ZYRHumanRecordAnimCmdHdr";

enum PrimaryButton { Capture = 0, Record = 1, StartOver = 2 };
/// The pad zone of each primary button; a fourth would stand at the top.
constexpr int kButtonPositions[] = {NRPosition::Right, NRPosition::Left, NRPosition::Down, NRPosition::Up};
/// The icon of each, and of the recording button while a recording is requested.
constexpr const char* kButtonIcons[] = {"I_HumanIncarnationVR_HumanIncarnationPrimaryButtonsStr0.png",
                                        "I_HumanIncarnationVR_HumanIncarnationPrimaryButtonsStr1.png",
                                        "I_HumanIncarnationVR_HumanIncarnationPrimaryButtonsStr2.png"};
constexpr const char* kStopIcon = "I_HumanIncarnationVR_HumanIncarnationPrimaryButtonsStr1a.png";

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kFlashTicks = 3'000'000;

/// A text in the headset: its name, height in millimetres, colour, and offset in the head frame (x backwards, y right,
/// z up), so that it stands before the eyes and follows the head.
struct HeadText {
    const char* name;
    double height;
    int red, green, blue, alpha;
    ZYRMathVector offset;
};
const HeadText kCountdown{"CountdownRep", 100, 255, 255, 255, 150, {-300, -30, -20}};
const HeadText kRecTime{"RecTimeRep", 25, 247, 0, 0, 150, {-300, -120, -120}};
/// Centred across: its y is half its width to the left.
const HeadText kRecOnly{"RecOnlyRep", 25, 247, 0, 0, 150, {-300, 0, -120}};

constexpr const char* kFlash = "CaptureFlashRep";
constexpr const char* kFlashImage = "Incarnation_Flash.png";
constexpr double kFlashSize = 1000;
/// 100 mm before the eyes; an image stands on its bottom-left corner, so it is centred there.
const ZYRMathVector kFlashOffset{-100, -kFlashSize / 2, -kFlashSize / 2};

ZYRUnicodeString Message(const std::string& key) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key, {}, "");
}

std::string ButtonName(int index) {
    return "HumanIncarnationPrimaryButtonsStr" + std::to_string(index);
}

/// "[REC] 01:02:05" for 3725 seconds.
ZYRUnicodeString RecordingClock(std::int64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "[REC] %02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

/// Replaces any text of that name; null when the displayer refuses it.
ZYRSUI2DTextRep* AddHeadText(ZYRIVRepDisplayer& displayer, const HeadText& style, const ZYRUnicodeString& text) {
    displayer.RemoveAndDestroyRep(style.name);
    const auto rep = MakeRef<ZYRSUI2DTextRep>();
    rep->SetText(text);
    rep->SetTextHeight(style.height);
    rep->SetColor(style.red, style.green, style.blue, style.alpha);
    return SUCCEEDED(displayer.AddRep(style.name, rep, 1)) ? rep.Get() : nullptr;
}

}  // namespace

void ZYRHumanIncarnationNRCmd::_PlaceInHead(ZYRSUIRep& rep, const ZYRMathVector& offset) const {
    ZYRMathTransformation head;
    if (!_pBehaviorVive || FAILED(_pBehaviorVive->ComputeHeadController(head))) return;
    ZYRMathTransformation placed = head * ZYRMathTransformation(offset);
    // The rep's x right, y up, and z towards the user: the head frame's y, z and x.
    const ZYRMath3x3Matrix& axes = head.GetMatrix();
    placed = ZYRMathTransformation(ZYRMath3x3Matrix(axes.Column(1), axes.Column(2), axes.Column(0)),
                                   placed.GetOrigin().AsVector());
    rep.SetMatrix(placed);
}

void ZYRHumanIncarnationNRCmd::_RemovePrimaryButtons() {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    // From both hands: the primary one may have changed since the buttons were put on it.
    if (ZYRIVTrackerUIController* pads = session ? session->GetTrackerUIController() : nullptr) {
        for (int j = 0; j < _buttons.count; ++j) {
            for (const std::uint32_t hand : {ZYRImmersiveServices::RightHandID, ZYRImmersiveServices::LeftHandID})
                pads->RemoveAnalogButton(hand, ButtonName(j));
        }
    }
    _buttons.controls.clear();
}

void ZYRHumanIncarnationNRCmd::_AddPrimaryButtons() {
    _RemovePrimaryButtons();
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    ZYRIVTrackerUIController* pads = session ? session->GetTrackerUIController() : nullptr;
    if (!pads) return;
    for (int j = 0; j < _buttons.count && j < int(std::size(kButtonIcons)); ++j) {
        const bool offered = j == Record ? !_capture.requested : !_recording.requested;
        if (!offered) continue;
        const std::string name = ButtonName(j);
        const bool stopping = j == Record && _recording.requested;
        const std::string variant = stopping ? name + "a" : name;
        const char* icon = stopping ? kStopIcon : kButtonIcons[j];
        ZYRNRUIControl* control =
            pads->AddAnalogButton(ZYRImmersiveServices::PrimaryHandID(), kButtonPositions[j], name,
                                  Message("IncarnationNR." + variant + "Helper"), icon, icon);
        if (HAN_ASSERT_MESSAGE(control, "i_pSupport"))
            control->AddEventHandler(ZYRNRUIControl::SelectEvent,
                                     MakeMethodHandler(this, &Self::_OnPrimaryButtonSelected));
        _buttons.controls.push_back(control);
    }
}

void ZYRHumanIncarnationNRCmd::_OnPrimaryButtonSelected(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
    const auto* selected = Cast<ZYRNRUIControlEventArgs>(args);
    const ZYRString name = selected ? selected->GetName() : ZYRString();
    int j = 0;
    while (j < _buttons.count && ButtonName(j) != name) ++j;
    if (j == _buttons.count) return;

    if (j == Capture && !_capture.requested) {
        _StartCountdownInHeadSet(false);
        _capture.header = ZYRCommandHeader::GetHeaderFromList(kPostureHeader);
        if (!_capture.header) _StopCountdownInHeadSet();
        _capture.requested = _capture.header != nullptr;
        _AddPrimaryButtons();
    } else if (j == Capture) {
        _StopCountdownInHeadSet();
        _capture.header = nullptr;
        _capture.requested = false;
        _AddPrimaryButtons();
    } else if (j == Record && _recording.requested) {
        if (ZYRCommand* recorder = _recording.command.Get()) {
            ZYRHumanStopFromClientCmdNotification stop;
            recorder->SendNotification(recorder, stop);
            _recording.started = false;
        }
        _StopCountdownInHeadSet();
        _recording.requested = false;
        _AddPrimaryButtons();
    } else if (j == Record) {
        _StartRecording();
    } else if (j == StartOver) {
        _StopIncarnation();
        // A capture that was counting down is over too, or the next incarnation would offer no recording.
        _capture.requested = false;
        _capture.header = nullptr;
        _EnterSelectionStep();
    }
}

void ZYRHumanIncarnationNRCmd::_StartRecording() {
    _StartCountdownInHeadSet(true);
    ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(kRecordHeader);
    if (!header || header->GetBehavior() != HeaderBehavior::Plain) return _StopCountdownInHeadSet();
    ZYRCommand* recorder = nullptr;
    if (_ergoHumanOccurrence) {
        const ScopedHeaderArgs args(
            *header, {{"ErgoHumanOccurrence", _ergoHumanOccurrence.Get()}, {"MaxRecordFPS", Box(_recording.maxRate)}});
        recorder = header->StartCommand();
    } else {
        recorder = header->StartCommand();
    }
    _recording.command = recorder;
    // Without a recorder nothing would record behind "[REC]": back to idle.
    if (!recorder) {
        _StopCountdownInHeadSet();
        _recording.requested = false;
        return _AddPrimaryButtons();
    }
    _recording.requested = true;
    _AddPrimaryButtons();
}

void ZYRHumanIncarnationNRCmd::_StopRecording() {
    if (ZYRCommand* recorder = _recording.command.Get(); recorder && _recording.started) {
        ZYRHumanStopFromClientCmdNotification stop;
        recorder->SendNotification(recorder, stop);
    }
    _recording.started = false;
    _recording.requested = false;
}

void ZYRHumanIncarnationNRCmd::_StartCountdownInHeadSet(bool recording) {
    HAN_REQUIRE(GetRepDisplayer() && "pDisplayer");
    HAN_REQUIRE(_pMainVRCmdJS.Get() && "_pMainVRCmdJS");
    _countdown.shown = (_PanelInt("IncarnationHMD.MocapCountDown") & 0xFF) != 0;
    _countdown.clockShown = (_PanelInt("IncarnationHMD.MocapTimer") & 0xFF) != 0;
    _countdown.seconds = _PanelInt("IncarnationHMD.CountDownTime");
    _recording.maxRate = _PanelInt("IncarnationHMD.MocapFPS");

    ZYRIVRepDisplayer& displayer = *GetRepDisplayer();
    if (recording) {
        const HeadText& style = _countdown.clockShown ? kRecTime : kRecOnly;
        ZYRSUI2DTextRep* marker = AddHeadText(displayer, style, _countdown.clockShown ? "" : "[REC]");
        HAN_REQUIRE(marker && (_countdown.clockShown ? "pRecTimeRep" : "pRecOnlyRep"));
        _PlaceInHead(*marker, style.offset);
        // The blinking mark waits for the recording; the countdown's first second would show it otherwise.
        if (!_countdown.clockShown) marker->SetVisible(false);
    }
    ZYRSUI2DTextRep* countdown = AddHeadText(displayer, kCountdown, {});
    HAN_REQUIRE(countdown && "pCountdownRep");
    _PlaceInHead(*countdown, kCountdown.offset);
    if (!_countdown.shown) displayer.SetRepVisibility(kCountdown.name, false);
    _countdown.start = HeadsetSystem::WallTicks();
}

bool ZYRHumanIncarnationNRCmd::_UpdateCountdownInHeadSet() {
    ZYRMathTransformation head;
    if (!_pBehaviorVive || FAILED(_pBehaviorVive->ComputeHeadController(head))) return false;
    ZYRIVRepDisplayer& displayer = *GetRepDisplayer();
    const std::int64_t duration = _countdown.shown ? _countdown.seconds : 0;
    const std::int64_t elapsed = (HeadsetSystem::WallTicks() - _countdown.start) / kTicksPerSecond;
    // The first second shows the countdown without a number.
    if (_countdown.shown && elapsed < 1) return false;

    bool ended = false;
    auto* countdown = Cast<ZYRSUI2DTextRep>(displayer.Rep(kCountdown.name));
    if (!_countdown.shown) {
        ended = countdown != nullptr;
        if (countdown) displayer.RemoveAndDestroyRep(kCountdown.name);
    } else if (countdown) {
        const ZYRUnicodeString text = std::to_string(duration + 1 - elapsed);
        if (text != _countdown.lastCountdownText) {
            countdown->SetText(text);
            _countdown.lastCountdownText = text;
        }
        _PlaceInHead(*countdown, kCountdown.offset);
        countdown->SetVisible(true);
        if (elapsed > duration) {
            displayer.RemoveAndDestroyRep(kCountdown.name);
            ended = true;
        }
    }

    const std::int64_t recorded = elapsed - duration;
    if (auto* clock = Cast<ZYRSUI2DTextRep>(displayer.Rep(kRecTime.name))) {
        const ZYRUnicodeString text = RecordingClock(std::max<std::int64_t>(recorded, 0));
        if (text != _countdown.lastClockText) {
            clock->SetText(text);
            _countdown.lastClockText = text;
        }
        _PlaceInHead(*clock, kRecTime.offset);
    }
    if (auto* marker = Cast<ZYRSUI2DTextRep>(displayer.Rep(kRecOnly.name))) {
        marker->SetVisible(recorded > 0 && recorded % 2 == 1);
        _PlaceInHead(*marker, kRecOnly.offset - ZYRMathVector(0, marker->Width() / 2, 0));
    }
    return ended;
}

void ZYRHumanIncarnationNRCmd::_StopCountdownInHeadSet() {
    ZYRIVRepDisplayer* displayer = GetRepDisplayer();
    HAN_REQUIRE(displayer && "pDisplayer");
    for (const HeadText* text : {&kCountdown, &kRecTime, &kRecOnly}) displayer->RemoveAndDestroyRep(text->name);
    _countdown.lastClockText.clear();
    _countdown.lastCountdownText.clear();
}

void ZYRHumanIncarnationNRCmd::_ShowCaptureFlash(bool show) {
    ZYRIVRepDisplayer* displayer = GetRepDisplayer();
    if (!_pBehaviorVive || !displayer) return;
    if (!show) {
        displayer->RemoveAndDestroyRep(kFlash);
        return;
    }
    ZYRSUIRep* flash = displayer->Rep(kFlash);
    if (!flash) {
        const auto image = MakeRef<ZYRSUIImageRep>();
        if (const auto path = ZYRFindPath(kFlashImage, ZYRGraphicPath)) image->SetImageFile(*path);
        image->SetSize(kFlashSize, kFlashSize);
        if (FAILED(displayer->AddRep(kFlash, image, 1))) return;
        flash = image;
        if (_PanelInt("IncarnationHMD.BodyPart") != HeadAndHands) _DisplayControllerUI(false);
    }
    _PlaceInHead(*flash, kFlashOffset);
}

bool ZYRHumanIncarnationNRCmd::_StartCreatePostureCommand() {
    HAN_REQUIRE(_human && _ergoHumanOccurrence && "_human && _ergoHumanOccurrence", false);
    ZYRCommand* started = nullptr;
    const bool editable = std::exchange(_human->editable, true);
    if (ZYRCommandHeader* header = std::exchange(_capture.header, nullptr)) {
        ZYRBaseUnknown* parent = _human->dataRef ? _human->dataRef->feat.posture_set.Get() : nullptr;
        const ScopedHeaderArgs args(*header,
                                    {{"PLMNavOccurrence", _ergoHumanOccurrence.Get()}, {"ParentSpecObj", parent}});
        started = header->StartCommand();
    }
    _human->editable = editable;
    return started != nullptr;
}

void ZYRHumanIncarnationNRCmd::_CaptureFrame() {
    if (_recording.requested && _UpdateCountdownInHeadSet()) {
        if (ZYRCommand* recorder = _recording.command.Get()) {
            ZYRHumanStartFromClientCmdNotification start;
            recorder->SendNotification(recorder, start);
            _recording.started = true;
        }
    }
    if (_capture.requested && _UpdateCountdownInHeadSet()) {
        // The flash and the vibration say that a posture was made; without one they would lie.
        const bool made = _StartCreatePostureCommand();
        _capture.requested = false;
        _AddPrimaryButtons();
        if (made) {
            _capture.flashActive = true;
            _capture.flashStart = HeadsetSystem::WallTicks();
        }
    }
    if (_capture.flashActive) {
        if (HeadsetSystem::WallTicks() - _capture.flashStart >= kFlashTicks) {
            _ShowCaptureFlash(false);
            _capture.flashActive = false;
            ZYRNRHapticFeedback::LaunchControllerFeedback(ZYRImmersiveServices::PrimaryHandID(), 1);
        } else {
            _ShowCaptureFlash(true);
        }
    }
}
