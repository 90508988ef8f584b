// Measures the user who wears the headset, step by step, and gives the current human those lengths: height, hand,
// forearm, arm and shoulders. The user walks through the steps with the controllers' pads and starts a measure with a
// trigger; while it runs, every headset frame samples both controllers, and a worker thread fits the swing of the
// moving hand about the still one until its estimates agree. The values go to the human's key-value store, to the
// settings (where the avatar finds them) and to calibration files.
#pragma once

#include <memory>

#include "core/Threads.h"
#include "headset/BoneLengthEstimation.h"
#include "immersive/CalibrationLengthsFile.h"
#include "immersive/ZYRHumanVRBaseCmd.h"

class ZYRDlgFile;
class ZYRRTHuman;
class ZYRHumanHmdCalibrationSectionCtl;
class ZYRHumanStepChangeEventArgs;
class ZYRVidFraPanel;

class ZYRHumanCalibrationCmd : public ZYRHumanVRBaseCmd {
    ZYR_COMPONENT(ZYRHumanCalibrationCmd, ZYRHumanVRBaseCmd);

    ZYRHumanCalibrationCmd(ZYRCommand* father = nullptr, const ZYRString& name = "ZYRHumanCalibrationCmd");
    ~ZYRHumanCalibrationCmd() override;

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;

    /// What the worker thread reads and writes: filled before it runs, read back once it has ended.
    struct WorkerData {
        const ZYRRTHumanIVBoneLengthEstimation* estimation = nullptr;
        ZYRRTHumanIVBoneLengthEstimation::Samples moving, still;
        std::vector<ZYRMathPoint> points;
        std::vector<EstimationResult> results;
    };
    /// The worker's function: 0, or -1 without data.
    static int EstimateBoneLengthThread(void* data);

    // Of the measure: samples below the first are never judged, and a step closes with the consensus beyond the
    // greatest.
    static constexpr std::size_t kLeastInputs = 26;
    static constexpr std::size_t kMaximumInputs = 1000;
    static constexpr int kStableCount = 6;
    static constexpr double kTolerance = 1.0;

private:
    using Lengths = Calibration::Lengths;

    void OnEnd() override;
    void OnSettingsChanged(const ZYRCallbackEvent& event) override;
    bool _CheckEditCommand();
    void _CreatePanel();
    void Start();
    void Stop();
    HRESULT _ReadCalibrationFromHuman();
    ZYRHumanHmdCalibrationSectionCtl* CurrentSection() const;
    ZYRRTHuman* ValidHuman() const;

    // Input.
    void _OnButtonEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    void _OnControllerAnalogEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    void _OnPadClick(double x, double y);
    void _OnCompassModeChanged();

    // The section's events.
    void _OnPreStepChange(ZYRHumanStepChangeEventArgs& args);
    void _OnApply();
    void _OnCalibrationOK();
    void _OnRemoveCali();
    void _OnImportRequested();
    void _OnExportRequested();
    void _OnImportDialogOK();
    void _OnExportDialogOK();

    /// Stores, applies and writes the values; false, with a message, when the height cannot scale the human.
    bool _ApplyLengths(bool calibrated);
    void _WriteSettings() const;
    double ReferenceHeight() const;
    double MeasureOf(int step) const;

    // The measure (one file of its own).
    void _OnVisuUpdate();
    HRESULT _ControllerOfCalibarationProcess(const std::vector<EstimationResult>& results, int& progress,
                                             EstimationResult& result);
    void _ResetEstimation();
    void DropNewestSamples(std::size_t count);
    void ShowQuality(double variation);
    void StartWorker(int stillState);
    /// A measure that cannot close: the step is ready again, and keeps its value.
    void EndMeasure();

    ZYRMathTransformation _savedContextPlacement;
    Ref<ZYRVidFraPanel> _pCalibrationPanel;
    ZYRHumanHmdCalibrationSectionCtl* _section = nullptr;
    ZYRRTHumanIVBoneLengthEstimation _estimation;
    ZYRRTHumanIVBoneLengthEstimation::Samples _firstSamples, _secondSamples;
    Lengths _calibrated{-1, -1, -1, -1, -1};
    Lengths _baseLengths{1, -1, -1, -1, -1};
    std::array<bool, Calibration::kSteps> _done{};
    double _shownQuality = 0, _shownVariation = 0;
    bool _handMeasure = false, _shoulderMeasure = false;
    bool _triggerFull = false;
    std::int64_t _stepStart = 0;
    bool _instructionWait = false;
    double _heightRatio = 1.0;
    bool _hands = false;
    /// While an import puts its values in place, and while a measure ends with its value kept.
    bool _importing = false, _endingMeasure = false;
    std::unique_ptr<ZYRThreads> _worker;
    WorkerData _workerData;
    std::vector<ZYRMathPoint> _keptPoints;
    std::size_t _previousCount = 0;
    double _penalty = 0;
    Calibration::FileDialog _importDialog, _exportDialog;
    Subscriptions _frameCallbacks;
    Subscriptions _sectionHandlers;
    Subscription _settingsChanged;
};
