// The frame task and the animation adapter, on a timer and in record mode.
#include <QCoreApplication>

#include "OpenDocumentTest.h"
#include "panels/ZYRHumanVisuAnimationAdapter.h"
#include "panels/ZYRSYPHumanBaseTask.h"

namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using State = HanTaskRunState;

// Records the time and state of each frame it is given. A quarter of a second is exact in binary,
// so the sums can be compared without a tolerance.
struct Task : ZYRSYPHumanBaseTask {
    Task() { SetFrameDurationInSec(0.25f); }
    HRESULT ExecutedFrame(const HanTaskExecution& execution) override {
        frames.emplace_back(execution.accumulatedTime, execution.state);
        // Pausing from inside a frame is allowed; the default limit is far beyond what these tests
        // reach.
        if (execution.accumulatedTime >= pauseAt) Pause();
        return S_OK;
    }

    using Frame = std::pair<double, State>;
    std::vector<Frame> frames;
    double pauseAt = 1e9;
};

struct Adapter : ZYRHumanVisuAnimationAdapter {
    using ZYRHumanVisuAnimationAdapter::ZYRHumanVisuAnimationAdapter;
    void Run() override { steps.push_back(GetElapsedTime()); }

    std::vector<double> steps;
};

class FrameTask : public OpenDocumentTest {
protected:
    // This runs before the base destructor, which closes the editors and runs the idle calls, so
    // the task's destruction is requested by then. The variables are removed because they would
    // put later tests of the process into record mode.
    ~FrameTask() override {
        task->RequestDelayedDestruction();
        unsetenv("HumanRecordMode");
        unsetenv("HAN_DELTA_TIME");
    }

    /// Lets the viewer draw the frame that has been asked for, if any, and tells whether there was one.
    bool UpdateAfter(double seconds) {
        Clock::Advance(seconds);
        bool updated = false;
        // Subscribed after the clock has moved, so just the drawing done by the posted events
        // below counts. The subscription ends before the flag it writes to.
        const Subscription update =
            Subscribe(viewer->GetVizViewer(), ZYRVizViewer::VIEWER_UPDATE(), [&] { updated = true; });
        QCoreApplication::sendPostedEvents();
        return updated;
    }

    Task* task = new Task;
};

TEST_F(FrameTask, TheTimerReachesItThroughItsPublishedHandler) {
    const ZYRSYPEventHandler frame = Query<ZYRISYPIntrospectable>(task)->GetEventHandler("_ExecuteFrame");
    ASSERT_TRUE(frame);
    task->Start();
    ZYRSYPEventArgs args;
    // The clock has not moved, yet the second frame says 0.25: the accumulated time is counted in
    // frames, not read from the clock.
    frame(args);
    EXPECT_THAT(task->frames, ElementsAre(Task::Frame(0, State::Started), Task::Frame(0.25, State::Started)));
}

TEST_F(FrameTask, RunsPausesResumesAndRestarts) {
    EXPECT_EQ(task->Stop(), S_FALSE);
    EXPECT_EQ(task->Start(), S_OK);
    EXPECT_EQ(task->Start(), S_FALSE);
    // Ticks at 0.25 and 0.5 fall within 0.6 s and follow the frame that Start runs at once.
    Clock::Advance(0.6);
    EXPECT_EQ(task->Pause(), S_OK);
    EXPECT_EQ(task->Stop(), S_FALSE);
    EXPECT_EQ(task->GetCurrentRunState(), State::Paused);
    Clock::Advance(5);
    // Resuming runs a frame at once and repeats 0.5, so the five seconds of pause do not count.
    // Stopping and starting again begins at 0.
    task->Resume();
    task->Stop();
    task->Start();
    EXPECT_THAT(task->frames, ElementsAre(Task::Frame(0, State::Started), Task::Frame(0.25, State::Started),
                                          Task::Frame(0.5, State::Running), Task::Frame(0.5, State::Resumed),
                                          Task::Frame(0, State::Started)));
}

TEST_F(FrameTask, ItsPeriodChangesWhileItRunsAndItsEndStopsIt) {
    task->Start();
    Clock::Advance(0.2);
    task->SetFrameDurationInSec(0.25f);  // The same period keeps its phase.
    // The tick comes at 0.25 as planned. A timer restarted at 0.2 would not be due before 0.45,
    // and there would be one frame.
    Clock::Advance(0.1);
    EXPECT_EQ(task->frames.size(), 2u);
    // A negative period falls back to thirty frames a second: 1.01 s adds 30 to the 2 there are.
    task->SetFrameDurationInSec(-1);
    Clock::Advance(1.01);
    EXPECT_EQ(task->frames.size(), 32u);

    // A new task takes its place for the destructor, while the reference keeps the ended one's
    // frames readable.
    const Ref<Task> ended = std::exchange(task, new Task);
    ended->RequestDelayedDestruction();
    Clock::Advance(1);
    EXPECT_EQ(ended->frames.size(), 32u);
}

TEST_F(FrameTask, InRecordModeFramesComeWithTheViewerUntilOnePausesIt) {
    setenv("HumanRecordMode", "1", 1);
    task->pauseAt = 0.5;
    task->Start();
    // The clock alone brings no frame in record mode; the one counted is from Start.
    Clock::Advance(0.6);
    EXPECT_EQ(task->frames.size(), 1u);

    // The time is 0.6, and the frame due at 0.5 is taken. The update at 0.7 brings none, the one
    // at 0.76 passes 0.75 and brings the third, whose accumulated 0.5 pauses the task.
    EXPECT_TRUE(UpdateAfter(0));
    EXPECT_TRUE(UpdateAfter(0.1));
    EXPECT_EQ(task->frames.size(), 2u);
    EXPECT_TRUE(UpdateAfter(0.06));  // The frame before was 0.1 s late.
    EXPECT_EQ(task->frames.size(), 3u);
    EXPECT_EQ(task->GetCurrentRunState(), State::Paused);
    // A paused task asks for no further drawing.
    EXPECT_FALSE(UpdateAfter(1));
}

TEST_F(FrameTask, TheAdapterMeasuresItsStepsButNotItsPauses) {
    const auto adapter = MakeRef<Adapter>(nullptr, false, 33333, Adapter::kEndless, 100);
    viewer->GetVizViewer()->AddAnimation(adapter);
    EXPECT_TRUE(adapter->IsPaused());
    Clock::Advance(0.12);
    EXPECT_EQ(adapter->WakeUp(), -1);

    adapter->RequestPause();
    Clock::Advance(5);
    adapter->WakeUp();
    Clock::Advance(0.02);
    // Both steps are a sixtieth of a second, so the five seconds of pause are not measured.
    EXPECT_THAT(adapter->steps, ElementsAre(DoubleNear(1.0 / 60, 1e-6), DoubleNear(1.0 / 60, 1e-6)));
}

TEST_F(FrameTask, ARecordingAdapterStepsAtTheEnvironmentsPeriodButNeverAtZero) {
    for (const auto& [period, steps] : {std::pair("20000", 5u), {"0", 3u}}) {
        setenv("HAN_DELTA_TIME", period, 1);
        const auto adapter = MakeRef<Adapter>(nullptr, true);
        // Fifteen updates cover 0.105 s. A period of 20000 microseconds fits five times; zero is
        // replaced by a thirtieth of a second, which fits three times. The viewer goes on drawing
        // between steps as well.
        for (int update = 0; update < 15; ++update) EXPECT_TRUE(UpdateAfter(0.007));
        EXPECT_EQ(adapter->steps.size(), steps) << period;
    }
}

}  // namespace
