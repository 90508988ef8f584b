#include "script/Script.h"
#include "scripting/ZYRHumanCmdTemplate.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

/// A script command of the tests, whose twin (tests/script/twins) records here what reaches it.
class ToolkitCmd : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(ToolkitCmd, ZYRHumanCmdTemplate);

    ToolkitCmd() : ZYRHumanCmdTemplate(nullptr, "ToolkitCmd", true) {
        if (GetHumanData()) loadCustomCmdJS("ToolkitCmd", "ToolkitCmd", true);
    }
    int Record(int id, const std::string& event) {
        Log().push_back(std::to_string(id) + " " + event);
        return 0;
    }
    /// Outlives the command, which its twin may end.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
};

ES_CLASS(ToolkitCmd, "ZYRHumanCmdTemplate") {
    es.Method("Record", &Self::Record);
}

class Toolkit : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        // Left set: the window sends its last calls to the twin as it closes, after TearDown.
        setenv("ZYRInstallPath", TEST_TWINS, 1);
        Launch(1600, 1000);
        AddHuman();
        Editor()->Select(occurrence->GetPath());
        {
            const ExpectedDiagnostics refused;
            ToolkitCmd::Log().clear();
            command = new ToolkitCmd;
            EXPECT_TRUE(refused.Mention("createWidget"));
        }
        Advance(0.1);
    }

    std::vector<std::string> Since(std::size_t from) const {
        const std::vector<std::string>& log = ToolkitCmd::Log();
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
    }

    WeakRef<ToolkitCmd> command;
};

using Lines = std::vector<std::string>;

TEST_F(Toolkit, RealGesturesReachTheTwinOnceWithTheWidgetsIdAndTheEventsName) {
    ASSERT_TRUE(command && IsShown("ToolkitPanel"));
    EXPECT_EQ(ToolkitCmd::Log().front(), "-1 Checks -1,-1,-1,-1,-1,ZYRCommand,true");
    Screenshot("toolkit-panel");

    std::size_t mark = ToolkitCmd::Log().size();
    Click("ProbeBtn");
    EXPECT_EQ(Since(mark), (Lines{"3 Click {\n  \"x\": 120.0,\n  \"y\": 30.0\n}"}));

    mark = ToolkitCmd::Log().size();
    Type("ProbeSpin", "5.5\n");
    EXPECT_EQ(Since(mark), (Lines{"4 ValueChanged 5.5"}));

    mark = ToolkitCmd::Log().size();
    DragSlider("ProbeSlider", 0.5);
    EXPECT_FALSE(Since(mark).empty());
    EXPECT_EQ(Since(mark).front(), "5 ValueChanged");

    mark = ToolkitCmd::Log().size();
    Click("ProbeExpanderHeader");
    EXPECT_EQ(Since(mark), (Lines{"7 Expanded"}));

    mark = ToolkitCmd::Log().size();
    Click("ClearBtn");
    EXPECT_EQ(Since(mark), (Lines{"10 SetText -1"})) << "a cleared widget's id is no longer valid";

    mark = ToolkitCmd::Log().size();
    CloseWindow("ToolkitPanel");
    Advance(0.2);
    EXPECT_EQ(Since(mark), (Lines{"0 Closed", "-1 Exit_Cmd"}));
    EXPECT_FALSE(command) << "closed from its own script, the command ends";
    EXPECT_FALSE(IsShown("ToolkitPanel"));
}

TEST_F(Toolkit, APostureChangeReachesTheTwinAsAModelCallback) {
    ASSERT_TRUE(command);
    const std::size_t mark = ToolkitCmd::Log().size();
    PressHeader(kEditionButton);
    if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
    Advance(0.2);
    Joint(JointId::Forearm).SetFAPAngles(ToRadians(40), 0, 0, false);
    Click("ResetBtn");
    Advance(0.3);
    const Lines since = Since(mark);
    EXPECT_NE(std::find(since.begin(), since.end(), "-1 ZYRHumanSkinningUpdated"), since.end());
}

}  // namespace
