// The calibration section: the panel in which a user wearing the headset measures the body, one step at a time. It
// shows the step's instruction as a picture that changes now and then, an editor with the step's value, a quality
// gauge and a progress bar, and a summary page after the last step; and it offers the import, the export, the
// removal and the application of the values. Its owner drives the steps; the section only raises its events.
#pragma once

#include <array>

#include "widgets/Widget.h"

class ZYRVidCtlDoubleSpinBox;
class ZYRVidCtlProgressBar;
class ZYRVidGPLabel;

/// Of PreStepChange: the step and its state before the change, and those after it.
class ZYRHumanStepChangeEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRHumanStepChangeEventArgs, ZYRSYPEventArgs);

    ZYRHumanStepChangeEventArgs(int previousStep, int previousState, int newStep, int newState)
        : previousStep(previousStep), previousState(previousState), newStep(newStep), newState(newState) {}
    int previousStep, previousState, newStep, newState;
};

class ZYRHumanHmdCalibrationSectionCtl : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRHumanHmdCalibrationSectionCtl, ZYRVidCtl);

    static constexpr int kMeasuredSteps = 5;
    /// The step after the last measure, which lists the values.
    static constexpr int kSummaryStep = 5;
    /// The lengths that a person can have, in millimetres: the height, and any segment that is measured.
    static constexpr double kShortestHeight = 500, kShortestLength = 10, kLongestLength = 3000;
    enum StepState { Ready = 0, Running = 1, Done = 2 };
    /// Milliseconds before an instruction's picture changes.
    static constexpr int kInstructionDelay = 4000;

    explicit ZYRHumanHmdCalibrationSectionCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    /// A length as the program shows lengths, in the unit of the settings; "-" for none or one that is not finite.
    static ZYRUnicodeString FormatLength(double millimetres);

    ZYR_EVENT(ImportRequested, ZYRSYPEventArgs);
    ZYR_EVENT(ExportRequested, ZYRSYPEventArgs);
    ZYR_EVENT(Apply, ZYRSYPEventArgs);
    ZYR_EVENT(RemoveCali, ZYRSYPEventArgs);
    ZYR_EVENT(CalibrationOK, ZYRSYPEventArgs);
    /// Before every change of step or state, to the same step too: the only moment at which the owner keeps a value.
    ZYR_EVENT(PreStepChange, ZYRHumanStepChangeEventArgs);

    int GetStep() const { return _step; }
    int GetStepState() const { return _state; }
    /// Raises PreStepChange, then shows the step.
    void SetStep(int step, int state);

    /// The editor's value in millimetres, whatever unit it shows, to its last bit.
    double GetEditorValueInMM() const { return _editorMM; }
    void SetEditorValueInMM(double millimetres);
    /// Shows the editor's value again in the unit of the settings.
    void UpdateValueForUnitChange();

    /// The quality of the running measure (lower is better), the still hand's variation in millimetres (negative
    /// when there is none to show) and the progress in percent.
    void SetAndUpdateStepQuality(double variation, double quality, int progress);
    void ShowProgress(bool shown);
    /// The five values, in millimetres; a negative one shows as missing.
    void UpdateResumePage(const std::array<double, kMeasuredSteps>& values);

    /// Turns the instruction's picture to its next image.
    void ChangeGif();
    /// Finds every picture once, so that no step waits for one.
    void PreLoadImages();

    // What the owner keeps beside the steps.
    std::array<double, kMeasuredSteps> stepValues{-1, -1, -1, -1, -1};
    std::array<bool, kMeasuredSteps> edited{};
    bool storedCalibration = false;
    bool unavailable = false;

    ZYRString GetResourceFilename(int level) const override {
        return level <= 0 ? ClassName() : ZYRVidCtl::GetResourceFilename(level - 1);
    }

private:
    void TemplateDataUpdated() override;
    void ShowStep();
    void ShowEditorValue();
    void OnEditorChanged();
    /// The editor takes the lengths that a person can have for the step, in the active unit.
    void ShowEditorRange();

    int _step = kSummaryStep, _state = Ready;
    int _frame = 0;
    double _editorMM = 0;
    bool _showingEditor = false;
    ZYRVidCtlDoubleSpinBox* _editor = nullptr;
    ZYRVidCtlProgressBar* _progress = nullptr;
    ZYRVidCtlProgressBar* _quality = nullptr;
    Subscriptions _handlers;
};
