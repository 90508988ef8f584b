// The measure of one step: every headset frame samples both controllers; at each turn of the moving hand a worker
// fits the swing, and the step closes when the estimates agree, or with their consensus after enough samples.
#include <cmath>

#include "core/Environment.h"
#include "core/Scoped.h"
#include "headset/CalibrationSection.h"
#include "immersive/CalibrationConsensus.h"
#include "immersive/ZYRHumanCalibrationCmd.h"

using namespace Calibration;
using Section = ZYRHumanHmdCalibrationSectionCtl;
using Estimation = ZYRRTHumanIVBoneLengthEstimation;

namespace {

/// With it, a step never counts as stable and closes by the count of its samples.
bool ClosesByCountOnly() {
    static const bool set = IsSwitchSet("VR_CALIBRATION_MAX_INPUTS");
    return set;
}

/// A still hand that strays this far, in millimetres, spoils the movement since the last turn; less costs quality.
constexpr double kRejectedVariation = 15.0, kCostlyVariation = 5.0;
constexpr double kRejectionPenalty = 3.0;
/// The shoulders are estimated on every this many samples.
constexpr std::size_t kShoulderPeriod = 25;

/// Whether the moving hand turned back at its last sample. Frames that repeat a position are passed over, so that a
/// device slower than the frames still shows its turns.
bool TurnedBack(const Estimation::Samples& samples) {
    const ZYRMathTransformation* last[3] = {};
    int found = 0;
    for (auto sample = samples.rbegin(); sample != samples.rend() && found < 3; ++sample) {
        if (found > 0 && sample->GetOrigin() == last[found - 1]->GetOrigin()) continue;
        last[found++] = &*sample;
    }
    if (found < 3) return false;
    const ZYRMathTransformation &p2 = *last[0], &p1 = *last[1], &p0 = *last[2];
    return Dot((p1.RigidInverse() * p2).GetVector(), (p0.RigidInverse() * p1).GetVector()) < 0;
}

/// Before the swing's first turn, the samples in which both hands rest where they were at the first are no part of the
/// swing: a hand held away from its swing after the pull would bend every estimate, and the wait would use up the
/// step's samples. A rest counts from the still state's window on; while it lasts only that window is kept, and the
/// answer is true.
bool DropRestBeforeSwing(Estimation::Samples& first, Estimation::Samples& second) {
    const auto resting = [&](std::size_t i) {
        return (first[i].GetOrigin() - first[0].GetOrigin()).Norm() <= Estimation::kStillRange &&
               (second[i].GetOrigin() - second[0].GetOrigin()).Norm() <= Estimation::kStillRange;
    };
    std::size_t rest = 0;
    while (rest < first.size() && rest < second.size() && resting(rest)) ++rest;
    if (rest < Estimation::kWindow) return false;
    const bool stillResting = rest == first.size();
    const std::size_t dropped = stillResting ? rest - Estimation::kWindow : rest;
    first.erase(first.begin(), first.begin() + std::ptrdiff_t(dropped));
    second.erase(second.begin(), second.begin() + std::ptrdiff_t(std::min(dropped, second.size())));
    return stillResting;
}

}  // namespace

int ZYRHumanCalibrationCmd::EstimateBoneLengthThread(void* data) {
    auto* worker = static_cast<WorkerData*>(data);
    if (!HAN_ASSERT_MESSAGE(worker && worker->estimation, "data")) return -1;
    worker->estimation->EstimateBoneLength(worker->moving, worker->still, worker->points, worker->results);
    return 0;
}

void ZYRHumanCalibrationCmd::ShowQuality(double variation) {
    if (Section* section = CurrentSection())
        section->SetAndUpdateStepQuality(variation, _shownQuality, int(_firstSamples.size() * 100 / kMaximumInputs));
}

void ZYRHumanCalibrationCmd::_OnVisuUpdate() {
    Section* section = CurrentSection();
    if (!HAN_ASSERT_MESSAGE(section, "view")) return;
    const int step = section->GetStep();
    if (_instructionWait) {
        if (step == Height || section->GetStepState() == Section::Ready) {
            constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;
            const std::int64_t waited = Headset::HeadsetSystem::MonotonicNanoseconds() - _stepStart;
            if (waited > std::int64_t(Section::kInstructionDelay) * kNanosecondsPerMillisecond) {
                section->ChangeGif();
                _instructionWait = false;
            }
        } else {
            _instructionWait = false;
        }
    }

    if (!_hands || !_scenario || !(_handMeasure || _shoulderMeasure)) return;
    section->ShowProgress(true);
    ZYRMathTransformation first, second;
    IVISUIDevice* device = _scenario->GetDevice(0);
    if (!device || FAILED(device->GetTransformation(IVISUIDevice::kRightControllerId, first)) ||
        FAILED(device->GetTransformation(IVISUIDevice::kLeftControllerId, second)))
        return;
    _firstSamples.push_back(first);
    _secondSamples.push_back(second);
    if (_handMeasure && _previousCount == 0 && DropRestBeforeSwing(_firstSamples, _secondSamples))
        return ShowQuality(_shownVariation);
    const std::size_t count = _firstSamples.size();
    if (count < kLeastInputs) return ShowQuality(_shownVariation);

    const int still = _estimation.GetStillState(_firstSamples, _secondSamples);
    const bool oneStill = still == Estimation::FirstStill || still == Estimation::SecondStill;
    double variation = 0;
    std::vector<EstimationResult> taken;
    if (_handMeasure) {
        // A worker's estimates are judged as soon as it ends, at a turn or not, so that a swing that stops before
        // its step closes leaves no estimate unjudged.
        if (_worker && !_worker->IsRunning()) {
            _keptPoints = _workerData.points;
            taken = _workerData.results;
            _worker.reset();
        }
        const Estimation::Samples& moving = still == Estimation::SecondStill ? _firstSamples : _secondSamples;
        if (count > kMaximumInputs) {
            // No worker may start any more: the step closes on what it has once the last one has ended.
            if (_worker) return ShowQuality(_shownVariation);
            if (_workerData.results.empty()) return EndMeasure();
            taken = _workerData.results;
        } else if (oneStill && TurnedBack(moving)) {
            const std::size_t segment = count - std::min(count, _previousCount);
            variation = _estimation.StillSegVariationTest(_secondSamples, _firstSamples, segment,
                                                          still != Estimation::SecondStill);
            if (variation > kRejectedVariation) {
                _penalty += kRejectionPenalty;
                DropNewestSamples(segment);
            } else if (variation > kCostlyVariation) {
                _penalty += variation / kCostlyVariation;
            }
            if (!_worker && _firstSamples.size() >= kLeastInputs && count < kMaximumInputs) StartWorker(still);
            _previousCount = _firstSamples.size();
        } else {
            if (taken.empty()) return ShowQuality(_shownVariation);
            variation = _shownVariation;
        }
    } else if (_shoulderMeasure) {
        variation = 30.0;
        if (count % kShoulderPeriod == 0) {
            variation = -1.0;
            if (still == Estimation::BothStill) {
                _workerData.results.push_back(_estimation.EstimateShoulderLength(_firstSamples, _secondSamples));
                taken = _workerData.results;
            } else {
                DropNewestSamples(kShoulderPeriod);
            }
        }
        _previousCount = _firstSamples.size();
    }

    const bool judged =
        (_handMeasure && (oneStill || !taken.empty())) || (_shoulderMeasure && still == Estimation::BothStill);
    if (judged && !taken.empty()) {
        for (EstimationResult& result : taken) {
            if (step == ForearmLength || step == ArmLength) result.value -= _calibrated[HandLength];
            if (step == ShoulderLength) result.value -= 2 * _calibrated[ArmLength] + 2 * _calibrated[HandLength];
        }
        int progress = 0;
        EstimationResult result;
        if (SUCCEEDED(_ControllerOfCalibarationProcess(taken, progress, result))) {
            _shownQuality = result.quality + _penalty;
            _shownVariation = variation;
            section->SetAndUpdateStepQuality(variation, _shownQuality, progress);
            section->SetEditorValueInMM(result.value);
            return;
        }
    }
    ShowQuality(_shoulderMeasure ? -1.0 : 0.0);
}

HRESULT ZYRHumanCalibrationCmd::_ControllerOfCalibarationProcess(const std::vector<EstimationResult>& results,
                                                                 int& progress, EstimationResult& result) {
    Section* section = CurrentSection();
    if (!HAN_ASSERT_MESSAGE(section, "view") || results.empty()) return E_UNEXPECTED;
    const std::size_t count = _firstSamples.size();
    progress = int(count * 100 / kMaximumInputs);
    if (!ClosesByCountOnly() && IsStable(results, kStableCount, kTolerance)) {
        result = results.back();
    } else {
        result = GetConsensus(results, kTolerance);
        if (count <= kMaximumInputs) return S_OK;
    }
    progress = 100;
    if (section->GetStepState() == Section::Running) {
        const int step = section->GetStep();
        if (step >= 0 && step < Summary) _done[step] = true;
        _ResetEstimation();
        section->SetEditorValueInMM(result.value);
        section->SetStep(step, Section::Done);
    }
    return S_OK;
}

void ZYRHumanCalibrationCmd::EndMeasure() {
    Section* section = CurrentSection();
    _ResetEstimation();
    if (!section) return;
    const ScopedFlag ending(_endingMeasure);
    section->SetStep(section->GetStep(), Section::Ready);
}

void ZYRHumanCalibrationCmd::StartWorker(int stillState) {
    _workerData.estimation = &_estimation;
    _workerData.moving = stillState == Estimation::SecondStill ? _firstSamples : _secondSamples;
    _workerData.still = stillState == Estimation::SecondStill ? _secondSamples : _firstSamples;
    _workerData.points = _keptPoints;
    _worker = std::make_unique<ZYRThreads>("EstimateBoneLengthThread", &_workerData, -1, 0, 0);
    _worker->SetFunction(&EstimateBoneLengthThread);
    if (FAILED(_worker->Run())) _worker.reset();
}

void ZYRHumanCalibrationCmd::DropNewestSamples(std::size_t count) {
    // A spoiled movement that began with the first sample takes every sample with it: kept, it would bend every
    // later estimate.
    _firstSamples.resize(_firstSamples.size() - std::min(count, _firstSamples.size()));
    _secondSamples.resize(std::min(_secondSamples.size(), _firstSamples.size()));
}

void ZYRHumanCalibrationCmd::_ResetEstimation() {
    _firstSamples.clear();
    _secondSamples.clear();
    _keptPoints.clear();
    _handMeasure = _shoulderMeasure = false;
    _shownQuality = _shownVariation = 0;
    _penalty = 0;
    _previousCount = 0;
    if (_worker) {
        _worker->Join();
        _worker.reset();
    }
    _workerData = {};
}
