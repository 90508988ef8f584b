/*
 * Keeps a calibration panel's widgets in step with a step number, a state and one length.
 * TemplateDataUpdated looks the widgets up by name and fills them from the stored fields; the
 * later methods test for null, so a template may lack some of them. SetStep announces a change,
 * stores it and has ShowStep refresh the page. The length lives in _editorMM in millimetres, and
 * the editor only shows it in the active unit. The flag _showingEditor tells the panel's own
 * writes to the editor from the user's, which alone reach _editorMM through OnEditorChanged.
 */
#include "headset/CalibrationSection.h"

#include <cmath>

#include "core/Catalogues.h"
#include "core/Scoped.h"
#include "core/Text.h"
#include "human/plm/LengthUnits.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"
#include "widgets/Introspection.h"
#include "widgets/Primitives.h"

namespace {

constexpr const char* kCatalogue = "ZYRHumanIV";
/// Each step's instruction alternates between two pictures.
constexpr int kFrames = 2;
/// The editor's range, in millimetres.

ZYRUnicodeString Message(const std::string& key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key, parameters);
}

// Step 2 with frame 1 gives "I_HmdCalibration2_1", so the resources must follow this pattern for
// steps 0 to 5 and frames 0 and 1.
ZYRUnicodeString Picture(int step, int frame) {
    return "I_HmdCalibration" + std::to_string(step) + "_" + std::to_string(frame);
}

}  // namespace

ZYRUnicodeString ZYRHumanHmdCalibrationSectionCtl::FormatLength(double millimetres) {
    // The negative test catches the -1 with which stepValues starts; zero passes and is formatted
    // as a length.
    if (!std::isfinite(millimetres) || millimetres < 0) return Message("HmdCalibration.NoValue");
    return HanIVServices::FormatLength(millimetres);
}

ZYR_INTROSPECT(ZYRHumanHmdCalibrationSectionCtl) {}

ZYRHumanHmdCalibrationSectionCtl::ZYRHumanHmdCalibrationSectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name) {
    SetCustomStyle("ZYRHumanHmdCalibrationSectionCtl.sypstyle");
}

void ZYRHumanHmdCalibrationSectionCtl::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    // Emptied before the buttons are looked up again, so that the list holds only the handlers of
    // the current template.
    _handlers = {};
    const std::pair<const char*, const ZYRSYPEventOf<ZYRSYPEventArgs>*> buttons[] = {
        {"ImportButton", &ImportRequested()}, {"ExportButton", &ExportRequested()}, {"ApplyButton", &Apply()},
        {"RemoveButton", &RemoveCali()},      {"OKButton", &CalibrationOK()},
    };
    for (const auto& [name, event] : buttons) {
        // The handler copies the event's pointer, so it does not depend on the table, which is
        // gone when this method returns.
        if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(name))
            _handlers += button->AddHandler(ZYRVidWidget::Click(), [this, event] { Raise(*event); });
    }
    _editor = RetrieveSypNamedObject<ZYRVidCtlDoubleSpinBox>("Editor");
    if (_editor) {
        _handlers += _editor->AddHandler(ZYRVidCtlDoubleSpinBox::ValueChanged(), this, &Self::OnEditorChanged);
    }
    // Builds a progress bar inside a named holder. Without the holder it answers null, which the
    // users of _progress and _quality test for.
    const auto bar = [this](const char* holder, const char* name) -> ZYRVidCtlProgressBar* {
        auto* control = RetrieveSypNamedObject<ZYRVidCtl>(holder);
        if (!control) return nullptr;
        auto* progress = new ZYRVidCtlProgressBar(control, name);
        control->SetEmbeddedWidget(progress);
        return progress;
    };
    _progress = bar("ProgressHolder", "Progress");
    _quality = bar("QualityHolder", "Quality");
    // These three come last because they write to the editor and the bars found above; they bring
    // a new template to the step, value and unit already held.
    ShowProgress(false);
    UpdateValueForUnitChange();
    ShowStep();
}

void ZYRHumanHmdCalibrationSectionCtl::SetStep(int step, int state) {
    // Raised while _step, _state and _editorMM still belong to the step being left, so a handler
    // can read that step's value. Storing the new step first would make GetStep name the wrong
    // one.
    Raise(PreStepChange(), _step, _state, step, state);
    _step = step;
    _state = state;
    // Any state but Running hides the rows, yet Running does not show them: the caller does that
    // with ShowProgress(true).
    if (state != Running) ShowProgress(false);
    ShowStep();
}

void ZYRHumanHmdCalibrationSectionCtl::ShowStep() {
    const bool summary = _step >= kSummaryStep;
    if (auto* label = RetrieveSypNamedObject<ZYRVidGPLabel>("StepTitle"))
        label->SetText(Message("HmdCalibration.Title." + std::to_string(_step)));
    if (auto* text = RetrieveSypNamedObject<ZYRVidGPText>("InstructionText")) {
        // Step 2 gives "HmdCalibration.Instruction.2" when ready, and the same key with ".Running"
        // or ".Done" after it in the other states.
        const std::string key = "HmdCalibration.Instruction." + std::to_string(_step) +
                                (_state == Running ? ".Running"
                                 : _state == Done  ? ".Done"
                                                   : "");
        text->SetText(Message(key));
    }
    if (ZYRVidWidget* page = FindSypNamedObject("StepPage")) page->SetVisibleFlag(!summary);
    if (ZYRVidWidget* page = FindSypNamedObject("SummaryPage")) page->SetVisibleFlag(summary);
    if (ZYRVidWidget* note = FindSypNamedObject("Unavailable")) note->SetVisibleFlag(unavailable);
    if (ZYRVidWidget* remove = FindSypNamedObject("RemoveButton")) remove->SetVisibleFlag(storedCalibration);
    // The height is typed; the other values are measured.
    if (_editor) _editor->SetReadOnlyFlag(_step != 0);
    // The lower limit depends on the step, so it must be set again whenever the step changes.
    ShowEditorRange();
    _frame = 0;
    if (auto* picture = RetrieveSypNamedObject<ZYRVidGPSquare>("Instruction"))
        picture->SetTexture(Picture(std::min(_step, kSummaryStep), _frame));
}

void ZYRHumanHmdCalibrationSectionCtl::SetEditorValueInMM(double millimetres) {
    // Stored apart from the widget and never read back here, so the exact value survives even
    // without an editor.
    _editorMM = millimetres;
    ShowEditorValue();
}

void ZYRHumanHmdCalibrationSectionCtl::ShowEditorValue() {
    if (!_editor) return;
    // Makes OnEditorChanged ignore the change that SetNumber causes. Otherwise the shown number
    // would replace the exact one: 1234.56 mm shown in metres with four decimals is 1.2346, which
    // converts back to 1234.6 mm, and the step would count as edited.
    const ScopedFlag showing(_showingEditor);
    _editor->SetNumber(HanIVServices::GetLengthInActiveUnits(_editorMM));
}

void ZYRHumanHmdCalibrationSectionCtl::OnEditorChanged() {
    if (_showingEditor || !_editor) return;
    _editorMM = HanIVServices::ConvertCurrentLengthUnitToMM(_editor->GetNumber());
    // The summary step has no entry in the array, hence the upper bound.
    if (_step >= 0 && _step < kMeasuredSteps) edited[_step] = true;
}

void ZYRHumanHmdCalibrationSectionCtl::UpdateValueForUnitChange() {
    if (_editor) {
        const ScopedFlag showing(_showingEditor);
        const std::string symbol = HanIVServices::GetCurrentLengthUnitSymbol();
        _editor->SetSuffix(" " + symbol);
        // One decimal in millimetres and four in metres both resolve 0.1 mm.
        _editor->SetDecimals(symbol == "mm" ? 1 : symbol == "m" ? 4 : 2);
    }
    // Converts the limits to the new unit and ends by showing the value in it too.
    ShowEditorRange();
}

void ZYRHumanHmdCalibrationSectionCtl::ShowEditorRange() {
    if (_editor) {
        const ScopedFlag showing(_showingEditor);
        const double shortest = _step == 0 ? kShortestHeight : kShortestLength;
        _editor->SetMinimumValue(HanIVServices::GetLengthInActiveUnits(shortest));
        _editor->SetMaximumValue(HanIVServices::GetLengthInActiveUnits(kLongestLength));
    }
    // Comes after the limits, so that the number is written from _editorMM against the new range,
    // not the previous step's or unit's.
    ShowEditorValue();
}

void ZYRHumanHmdCalibrationSectionCtl::SetAndUpdateStepQuality(double variation, double quality, int progress) {
    if (_progress) _progress->SetValue(std::clamp(progress, 0, 100));
    // The gauge is full for a perfect fit and empty from 10 mm of error on.
    constexpr double kWorstQuality = 10;
    // An error of 2.5 mm gives 1 - 0.25, shown as 75; one of 12 mm gives -0.2, which is clamped to
    // 0.
    if (_quality) _quality->SetValue(int(std::lround(100 * std::clamp(1 - quality / kWorstQuality, 0.0, 1.0))));
    if (auto* label = RetrieveSypNamedObject<ZYRVidGPLabel>("VariationLabel")) {
        label->SetText(variation < 0 ? ZYRUnicodeString()
                                     : Message("HmdCalibration.Variation", {FormatFixed(variation, 1)}));
    }
}

void ZYRHumanHmdCalibrationSectionCtl::ShowProgress(bool shown) {
    for (const char* name : {"ProgressRow", "QualityRow"})
        if (ZYRVidWidget* row = FindSypNamedObject(name)) row->SetVisibleFlag(shown);
    // Only hiding goes on to empty the bars, so the next measure does not open with the last one's
    // readings.
    if (shown) return;
    if (_progress) _progress->SetValue(0);
    if (_quality) _quality->SetValue(0);
}

void ZYRHumanHmdCalibrationSectionCtl::UpdateResumePage(const std::array<double, kMeasuredSteps>& values) {
    for (int step = 0; step < kMeasuredSteps; ++step) {
        if (auto* label = RetrieveSypNamedObject<ZYRVidGPLabel>("SummaryValue" + std::to_string(step)))
            label->SetText(FormatLength(values[step]));
    }
}

void ZYRHumanHmdCalibrationSectionCtl::ChangeGif() {
    // With two frames this goes 0, 1, 0; the panel runs no timer itself, so the caller sets the
    // pace.
    _frame = (_frame + 1) % kFrames;
    if (auto* picture = RetrieveSypNamedObject<ZYRVidGPSquare>("Instruction"))
        picture->SetTexture(Picture(std::min(_step, kSummaryStep), _frame));
}

void ZYRHumanHmdCalibrationSectionCtl::PreLoadImages() {
    auto* picture = RetrieveSypNamedObject<ZYRVidGPSquare>("Instruction");
    if (!picture) return;
    for (int step = 0; step <= kSummaryStep; ++step)
        for (int frame = kFrames - 1; frame >= 0; --frame) picture->SetTexture(Picture(step, frame));
    // The loop leaves the summary's picture in the widget, so the current step's own is put back.
    picture->SetTexture(Picture(std::min(_step, kSummaryStep), _frame));
}
