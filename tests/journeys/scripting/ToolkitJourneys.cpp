/*
 * Runs test commands whose script twins write what reaches them into one shared log, and compares
 * that log with the gestures, model changes and method calls that caused it. A logged line is an
 * id, a space and the event; real widgets have ids from 0 up, and negative ids mark lines that
 * belong to no widget. Tests note the log's size, act, and read what was added since. The commands
 * differ mainly in the twin they load: one handles gestures, one calls command methods, one
 * watches the 3D view and one styles a panel. The last tests go below the commands, to the widget
 * manager and to the Qt widgets that show the result.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include "core/Settings.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/skeleton/Posture.h"
#include "model/Document.h"
#include "script/Json.h"
#include "script/MethodTable.h"
#include "script/Script.h"
#include "scripting/ZYRHumanCmdTemplate.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/ListView.h"
#include "widgets/Primitives.h"
#include "widgets/WebViewer.h"
#include "widgets/Windows.h"
#include "widgets/private/Bridge.h"
#include "widgets/private/ButtonNative.h"

namespace {

/// A script command of the tests, whose twin (tests/script/twins) records here what reaches it.
class ToolkitCmd : public ZYRHumanCmdTemplate {
    // Base of the test commands: it gives scripts the Record method and keeps the log. Derived
    // commands pass module = false, which skips this class's own twin, and then load theirs.
    ZYR_COMPONENT(ToolkitCmd, ZYRHumanCmdTemplate);

    explicit ToolkitCmd(bool module = true) : ZYRHumanCmdTemplate(nullptr, "ToolkitCmd", true) {
        // Without a human no twin is loaded and the log stays empty, so the fixture has to select
        // one before it makes the command.
        if (GetHumanData() && module) loadCustomCmdJS("ToolkitCmd", "ToolkitCmd", true);
    }
    int Record(int id, const std::string& event) {
        // Record(4, "ValueChanged 5.5") becomes the line "4 ValueChanged 5.5".
        Log().push_back(std::to_string(id) + " " + event);
        return 0;
    }
    int Begin(const std::string& title) { return BeginTransaction(title); }
    /// Outlives the command, which its twin may end.
    static std::vector<std::string>& Log() {
        // One log for the whole process: it also carries lines from one test to the next, and from
        // two commands alive at once. Readers therefore clear it or start from a mark.
        static std::vector<std::string> log;
        return log;
    }
};

ES_CLASS(ToolkitCmd, "ZYRHumanCmdTemplate") {
    // Registered once, here. The derived commands name ToolkitCmd as their script base and reach
    // Record through it, so their own blocks stay empty.
    es.Method("Record", &Self::Record);
}

/// The same with a plain twin, the body of CmdMainLoop, which calls the command's own methods.
class PlainProbeCmd : public ToolkitCmd {
    ZYR_COMPONENT(PlainProbeCmd, ToolkitCmd);

    // The last argument is false for a plain script body; the twins loaded as modules pass true.
    PlainProbeCmd() : ToolkitCmd(false) { loadCustomCmdJS("PlainProbe", "PlainProbeCmd", false); }
    ZYRHumanWidgetManager* Manager() const { return GetWidgetManager(); }
};

ES_CLASS(PlainProbeCmd, "ToolkitCmd") {}

/// Whose twin watches the 3D view.
class VisuProbeCmd : public ToolkitCmd {
    ZYR_COMPONENT(VisuProbeCmd, ToolkitCmd);

    VisuProbeCmd() : ToolkitCmd(false) { loadCustomCmdJS("VisuProbeCmd", "VisuProbeCmd", true); }
};

ES_CLASS(VisuProbeCmd, "ToolkitCmd") {}

/// Whose twin styles a panel through the property methods and tells what each call answered.
class PropertiesCmd : public ToolkitCmd {
    ZYR_COMPONENT(PropertiesCmd, ToolkitCmd);

    PropertiesCmd() : ToolkitCmd(false) { loadCustomCmdJS("PropertiesCmd", "PropertiesCmd", true); }
    ZYRHumanWidgetManager* Manager() const { return GetWidgetManager(); }
};

ES_CLASS(PropertiesCmd, "ToolkitCmd") {}

// Fixture that starts with a selected human and a running ToolkitCmd. The tests that make a second
// command clear the log first, as both write to it.
class Toolkit : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        // Left set: the window sends its last calls to the twin as it closes, after TearDown.
        setenv("ZYRInstallPath", TEST_TWINS, 1);
        Launch(1600, 1000);
        AddHuman();
        // Comes before the command is made, whose constructor asks for the human.
        Editor()->Select(occurrence->GetPath());
        {
            const ExpectedDiagnostics refused;
            // Drops the lines of earlier tests, so that the twin's first two lines stand at index
            // 0 and 1.
            ToolkitCmd::Log().clear();
            command = new ToolkitCmd;
            // The twin calls createWidget in a way that is refused on purpose, and the diagnostic
            // has to say so. Opening the command outside this block would leave that diagnostic
            // unexpected.
            EXPECT_TRUE(refused.Mention("createWidget"));
        }
        Advance(0.1);
    }

    std::vector<std::string> Since(std::size_t from) const {
        const std::vector<std::string>& log = ToolkitCmd::Log();
        // The mark is capped at the log's size, so one that lies past the end, say 12 in a log of
        // 5, gives no lines instead of an invalid range. The result is a copy and does not change
        // as the log grows.
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
    }

    // Weak, because the command can end itself: it then turns empty, which the tests use to see
    // that the command is gone.
    WeakRef<ToolkitCmd> command;
};

using Lines = std::vector<std::string>;

TEST_F(Toolkit, RealGesturesReachTheTwinOnceWithTheWidgetsIdAndTheEventsName) {
    ASSERT_TRUE(command && IsShown("ToolkitPanel"));
    // These two lines were written while the twin loaded in SetUp, before any gesture.
    EXPECT_EQ(ToolkitCmd::Log().front(), "-1 Checks -1,-1,-1,-1,-1,ZYRCommand,true");
    ASSERT_GE(ToolkitCmd::Log().size(), 2u);
    EXPECT_EQ(ToolkitCmd::Log()[1], "-1 Table -1,true,Plain,-1,-1,undefined,-1,-1,-1,0,undefined,-1");
    Screenshot("toolkit-panel");

    std::size_t mark = ToolkitCmd::Log().size();
    Click("ProbeBtn");
    // The number in front is the widget's id, given in the order of creation, so a widget added
    // earlier in the twin shifts the ids expected here. Comparing the whole list also shows that
    // nothing came twice.
    EXPECT_EQ(Since(mark), (Lines{"3 Click {\n  \"x\": 120.0,\n  \"y\": 30.0\n}"}));

    mark = ToolkitCmd::Log().size();
    // The line break commits the text; the single line shows that typing alone sends no value.
    Type("ProbeSpin", "5.5\n");
    EXPECT_EQ(Since(mark), (Lines{"4 ValueChanged 5.5"}));

    mark = ToolkitCmd::Log().size();
    DragSlider("ProbeSlider", 0.5);
    EXPECT_FALSE(Since(mark).empty());
    // A drag may send several changes, so only the first is compared, and without a value.
    EXPECT_EQ(Since(mark).front(), "5 ValueChanged");

    mark = ToolkitCmd::Log().size();
    Type("ProbeEditor", "hello\n");
    EXPECT_EQ(Since(mark), (Lines{"6 ReturnPressed hello"}));

    mark = ToolkitCmd::Log().size();
    Click("ProbeExpanderHeader");
    Click("ProbeExpanderHeader");
    // The expander starts open, hence Collapsed comes first.
    EXPECT_EQ(Since(mark), (Lines{"7 Collapsed", "7 Expanded"}));

    mark = ToolkitCmd::Log().size();
    Click("ClearBtn");
    EXPECT_EQ(Since(mark), (Lines{"10 SetText -1"})) << "a cleared widget's id is no longer valid";

    mark = ToolkitCmd::Log().size();
    CloseWindow("ToolkitPanel");
    Advance(0.2);
    // The log can still be read after the command has ended because it is static. The window's own
    // event comes first, under id 0, and the end of the command after it.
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
    // Bends the forearm first, so that the reset has something to change.
    Joint(JointId::Forearm).SetFAPAngles(ToRadians(40), 0, 0, false);
    Click("ResetBtn");
    Advance(0.3);
    const Lines since = Since(mark);
    // Looks for one callback at least: opening the section and resetting may skin the figure more
    // than once.
    EXPECT_NE(std::find(since.begin(), since.end(), "-1 ZYRHumanSkinningUpdated"), since.end());
}

TEST_F(Toolkit, AttachingABoxToTheHandReachesTheTwinAsAConnectionCallback) {
    ASSERT_TRUE(command);
    // The posture section of this human, whose hand the click picks.
    PressHeader(kEditionButton);
    if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
    Advance(0.2);
    const Ref<ZYRIPLMNavOccurrence> box = Editor()->GetDocument()->FindProduct("Box");
    ASSERT_TRUE(box);
    const std::size_t mark = ToolkitCmd::Log().size();
    ClickBone(JointId::Hand);
    // Aims 100 above the box's origin and holds Ctrl, so that the box joins the hand in the
    // selection instead of replacing it.
    ClickAt(Project(box->GetAbsPosition().GetOrigin() + ZYRMathK * 100), Mouse::Left, Keyboard::Ctrl);
    PressHeader("HanAttachProductHdr");
    Advance(0.2);
    ASSERT_EQ(TreeChildren("Attachments"), (Lines{"Box on Left hand"}));
    const Lines since = Since(mark);
    // Counted rather than just found: one attachment must not be announced twice.
    EXPECT_EQ(std::count(since.begin(), since.end(), "-1 ZYRHumanConnectionCreateNotification"), 1);
}

TEST_F(Toolkit, AChangeOfTheFiguresScaleReachesTheTwinAsModelCallbacks) {
    ASSERT_TRUE(command);
    // Counts the exact line "-1 " + name since the mark, so the same name with a payload after it
    // would not be counted.
    const auto told = [&](std::size_t from, const std::string& name) {
        const Lines since = Since(from);
        return std::count(since.begin(), since.end(), "-1 " + name);
    };
    std::size_t mark = ToolkitCmd::Log().size();
    ASSERT_EQ(HanPLMServices::SetHumanScale(human, 1.05f), S_OK);
    EXPECT_EQ(told(mark, "ZYRHumanMeshesUpdateNotification"), 1);
    EXPECT_EQ(told(mark, "ZYRHumanScaleUpdateNotification"), 1);
    mark = ToolkitCmd::Log().size();
    // S_FALSE tells that nothing had to change, unlike the S_OK of the first call with the same
    // 1.05.
    EXPECT_EQ(HanPLMServices::SetHumanScale(human, 1.05f), S_FALSE);
    EXPECT_EQ(told(mark, "ZYRHumanScaleUpdateNotification"), 0) << "the same scale changes nothing";
    mark = ToolkitCmd::Log().size();
    human->human->UpdateSkinningVisu();
    EXPECT_EQ(told(mark, "ZYRHumanSkinningUpdated"), 2) << "from the human's dispatcher and from its run-time human";
}

TEST_F(Toolkit, UndoAndRedoOfTheCommandsStepReachItsTwin) {
    int id = 0;
    {
        const ExpectedDiagnostics untitled;
        // An empty title raises a diagnostic and falls back to the title checked below. The
        // returned id is what the twin gets back on undo and redo.
        id = command->Begin("");
    }
    EXPECT_EQ(UndoTitle(), "Human modification");
    const std::size_t mark = ToolkitCmd::Log().size();
    PressKey("Ctrl+Z");
    Redo();
    const std::string step = std::to_string(id);
    EXPECT_EQ(Since(mark), (Lines{"-1 AfterUndo " + step, "-1 AfterRedo " + step}));
}

TEST_F(Toolkit, TheViewsPointerButtonsAndKeysReachTheTwinWithWhatLiesUnderThePointer) {
    // Cleared so that the line the new twin writes on starting is the only one found from 0.
    ToolkitCmd::Log().clear();
    const WeakRef<VisuProbeCmd> probe = new VisuProbeCmd;
    EXPECT_EQ(Since(0), (Lines{"-1 Enable 0 0"}));
    const auto events = [&](std::size_t from) {
        std::vector<json::JSON> read;
        // Cuts off the three characters of "-1 " and parses the rest as JSON. It suits only marks
        // set after the "Enable" line, which is no JSON.
        for (const std::string& line : Since(from)) read.push_back(json::JSON::Load(line.substr(3)));
        return read;
    };
    // JSON.stringify writes whole numbers without a decimal point: they read back as integers.
    const auto number = [](const json::JSON& value) {
        return value.JSONType() == json::JSON::Class::Integral ? double(value.ToInt()) : value.ToFloat();
    };
    const auto at = [&](const json::JSON& event) {
        const json::JSON& point = event.at("intersection");
        return ZYRMathPoint(number(point.at("x")), number(point.at("y")), number(point.at("z")));
    };

    const ZYRMathPoint chest = MiddleOfBone(JointId::Spine2);
    std::size_t mark = ToolkitCmd::Log().size();
    MoveTo(Project(chest));
    std::vector<json::JSON> seen = events(mark);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().at("type").ToString(), "MotionEvent");
    // The bone's middle lies inside the body while the pointer meets its surface, hence the wide
    // tolerance of 200; the floor point below allows only 10.
    EXPECT_LT(Distance(at(seen.back()), chest), 200) << "on the human's chest";

    const ZYRMathPoint onFloor(900, -700, 0);
    mark = ToolkitCmd::Log().size();
    MoveTo(Project(onFloor));
    seen = events(mark);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(Distance(at(seen.back()), onFloor), 10) << "on the floor, within a pixel";
    // Whatever the error along the floor, the point has to lie in its plane, z = 0.
    EXPECT_NEAR(at(seen.back()).z, 0, 1e-6);

    mark = ToolkitCmd::Log().size();
    Press();
    Release();
    seen = events(mark);
    // Exactly one press and one release: a button used without moving sends no further motion.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].at("type").ToString(), "PressEvent");
    EXPECT_EQ(seen[0].at("pressedButton").ToInt(), 1);
    EXPECT_EQ(at(seen[0]), at(events(mark - 1).back())) << "a press carries the last motion's point";
    EXPECT_EQ(seen[1].at("type").ToString(), "ReleaseEvent");

    mark = ToolkitCmd::Log().size();
    PressKey("Esc");
    seen = events(mark);
    ASSERT_FALSE(seen.empty());
    // Only the first event is read, the key going down; its release may follow.
    EXPECT_EQ(seen.front().at("type").ToString(), "ZYRKeybdEvent");
    EXPECT_EQ(number(seen.front().at("keyCode")), double(ZYRKey::Escape));
    EXPECT_TRUE(seen.front().at("isPressKey").ToBool());
    EXPECT_TRUE(seen.front().at("isKeyCode").ToBool());

    mark = ToolkitCmd::Log().size();
    PressKey("a");
    seen = events(mark);
    ASSERT_FALSE(seen.empty());
    // The character keeps its case, 'a' = 97, while the key code is that of the capital, 'A' = 65.
    EXPECT_EQ(number(seen.front().at("charCode")), double('a'));
    EXPECT_EQ(number(seen.front().at("keyCode")), double('A'));
    EXPECT_TRUE(seen.front().at("isChar").ToBool());

    probe->CloseCommand();
    Advance(0.1);
    mark = ToolkitCmd::Log().size();
    MoveTo(Project(chest));
    // The fixture's own command is still alive here, but its twin does not watch the view, so the
    // log has to stay still.
    EXPECT_TRUE(Since(mark).empty()) << "the forwarder ends with its command";
}

TEST_F(Toolkit, APlainTwinCallsEveryMethodOfItsCommandByName) {
    ToolkitCmd::Log().clear();
    // Set before the command starts: its twin stores the human's pose, which is compared further
    // down, and angles other than zero make that comparison tell something.
    Joint(JointId::Forearm).SetFAPAngles(0.7, 0.1, 0, false);
    ZYRSysSettingRepository& units = *ZYRSysSettingRepository::GetRepository("cke");
    // The twin runs inside the constructor and reads the unit there. Inches therefore have to be
    // set before it, and millimetres can be put back right after, so that the rest of the session
    // is not affected. In the expected line, 2 inches go with 50.8 = 2 * 25.4 millimetres.
    units.WriteAttr("LENGTH", "in");
    const WeakRef<PlainProbeCmd> probe = new PlainProbeCmd;
    units.WriteAttr("LENGTH", "mm");
    // One line for each call, in the order in which the twin makes them. The whole list is
    // compared, so a call added to the twin needs its line at the same place here. Several lines
    // hold a refusal beside a success, such as "AppendItem=0 -1".
    const Lines expected = {
        "-1 GetUIMsg=Edit Posture",
        "-1 Units=in 2 49.37007874015748 50.8",
        "-1 GetEnvVariable=",
        "-1 PutEnvVariable=0 on",
        "-1 PutEnvVariableWithoutName=-1",
        "-1 ZYRFindInstallPath=true",
        R"(-1 ReadPreference={"Count":3,"Size":5})",
        "-1 WritePreference=0",
        R"(-1 ReadPreferenceAgain={"Count":4,"Size":7.5})",
        "-1 WritePreferenceWithoutEntries=-1",
        "-1 SetPageBorder=-1 -1",
        "-1 GetPageBorderID=-1",
        "-1 SetNormalColor=0 0",
        "-1 GetAlias=Workstation||",
        "-1 GetSelectedPLMObject=undefined undefined",
        "-1 GetEditingActorInfo=Human.1",
        "-1 MakeReferenceReadOnly=0 1",
        "-1 StreamHumanToKDB=0 -1",
        "-1 XSOHighlight=0",
        "-1 GetUnderEditionFeature=undefined",
        "-1 GetSelectedFeatureObject=undefined",
        "-1 LaunchCommand=0",
        "-1 Skeleton=0,0,true,true",
        "-1 EnableCSOCallback=0 0",
        "-1 CreateWidget=43 ",
        "-1 AppendItem=0 -1",
        "-1 SetPageBorderOnWidgets=-1 0",
        "-1 GetWidgetUID=true",
    };
    EXPECT_EQ(Since(0), expected);
    ASSERT_TRUE(probe);

    const ZYRKVStore& kdb = *human->dataRef->GetKVStore();
    // The expected pose is taken from the skeleton itself and compared with the stored text by ==,
    // so the text must keep enough digits to give back the same angles.
    PostureMap pose;
    Skeleton().GetJointsLEulerAngles(pose);
    EXPECT_EQ(ParsePosture(kdb.at("Human.Pose")), pose) << "the pose reads back whole";
    EXPECT_FALSE(kdb.at("Human.Recipe").empty());

    std::size_t mark = ToolkitCmd::Log().size();
    probe->Activate(nullptr, nullptr);
    // Calling Activate from C++ reaches the twin as well.
    EXPECT_EQ(Since(mark), (Lines{"0 Activate 1 0"}));

    // Each of the two subscriptions calls the twin once per change.
    mark = ToolkitCmd::Log().size();
    ClickAt(Project(MiddleOfBone(JointId::Spine2)));
    Settle();
    const Lines changes = Since(mark);
    EXPECT_FALSE(Editor()->GetCSO()->IsEmpty());
    EXPECT_TRUE(!changes.empty() && changes.size() % 2 == 0) << changes.size();
    // Nothing but selection lines may have come in. std::ssize gives a signed size, to match the
    // signed result of std::count.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "0 CSO"), std::ssize(changes));

    std::vector<std::string> texts = {"a", "b"};
    ZYRHumanWidgetManager& manager = *probe->Manager();
    // 43 is the id that the twin's CreateWidget reported in the list above; the two change
    // together. The answer repeats the id and the number of texts passed.
    EXPECT_EQ(manager.InvokeWidgetCallback(manager.GetWidget<ZYRBaseUnknown>(43), texts), "answer 43 2");
    EXPECT_EQ(manager.InvokeWidgetCallback(nullptr, texts), "") << "a widget of no table has the table's size as id";
    probe->CloseCommand();
    Advance(0.1);
    EXPECT_FALSE(probe);
}

TEST_F(Toolkit, AManagerMadeAloneNumbersItsOwnWorldAndLetsItGoOnceCleared) {
    const ES::WorldService& service = ES::WorldService::Get();
    const std::size_t worlds = service.GetWorldCount();
    auto* alone = new ZYRHumanWidgetManager;
    ASSERT_NE(alone->GetWorld(), nullptr);
    const std::string prefix = "ZYRHumanWidgetManager_";
    const std::string id = alone->GetWorld()->GetId();
    ASSERT_TRUE(id.starts_with(prefix)) << id;
    EXPECT_TRUE(alone->ESObjPtr().IsValued()) << "its twin is loaded";
    // The constructor has already set the manager up, so a second time is refused.
    EXPECT_EQ(alone->Initialize(), E_FAIL);

    // Given a world, the manager uses it instead of making its own, which leaves the count of
    // worlds as it was.
    auto* borrowing = new ZYRHumanWidgetManager(nullptr, alone->GetWorld());
    EXPECT_EQ(borrowing->GetWorld(), alone->GetWorld());
    auto* next = new ZYRHumanWidgetManager;
    // Numbers go up by one for each manager made: if the first world ends in 5, the borrowing
    // manager takes 6 and the next world ends in 7, hence the + 2.
    EXPECT_EQ(next->GetWorld()->GetId(), prefix + std::to_string(std::stoi(id.substr(prefix.size())) + 2))
        << "a borrowed world still takes a number";
    // Three managers but two new worlds: alone's and next's.
    EXPECT_EQ(service.GetWorldCount(), worlds + 2);

    // Pushed entries and made ones share the numbering; a plain command is no widget.
    EXPECT_EQ(alone->PushWidget(borrowing), 0);
    EXPECT_EQ(alone->CreateWidget("ZYRVidCtlButton", ""), 1);
    // Entry 0 is the manager pushed above, which has no visibility to set.
    EXPECT_EQ(alone->SetVisibleFlag(0, 1), -1);

    borrowing->RequestDelayedDestruction();
    EXPECT_EQ(service.GetWorldCount(), worlds + 2) << "a borrowed world stays with its owner";
    next->clear();
    // Clearing twice must do no more than clearing once: a single world goes, and the twin with
    // it.
    next->clear();
    EXPECT_FALSE(next->ESObjPtr().IsValued());
    EXPECT_EQ(service.GetWorldCount(), worlds + 1);
    next->RequestDelayedDestruction();
    alone->RequestDelayedDestruction();
    // Destruction is delayed, so time has to pass before the last world is counted out.
    Advance(0.1);
    EXPECT_EQ(service.GetWorldCount(), worlds);
}

TEST_F(Toolkit, ATwinStylesItsPanelThroughThePropertyMethodsAndThePeersShowIt) {
    ToolkitCmd::Log().clear();
    const WeakRef<PropertiesCmd> probe = new PropertiesCmd;
    Advance(0.2);
    ASSERT_TRUE(probe && IsShown("PropsPanel"));
    std::map<std::string, std::string> told;
    for (const std::string& line : Since(0)) {
        // Answers of this twin carry the id -2; other lines, such as widget events, are passed
        // over.
        if (!line.starts_with("-2 ")) continue;
        const std::size_t space = line.find(' ', 3);
        // "-2 SpinValue 150" has its second space at 12, which gives told["SpinValue"] = "150". A
        // call without an answer has no such space and is kept with an empty text. If a name comes
        // twice, the later answer stays.
        told[line.substr(3, space - 3)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    // Answers by call. Where a row has several, separated by commas, the twin made several calls
    // under one name, and a -1 among them is mostly a refusal that the test wants.
    const std::map<std::string, std::string> expected = {
        {"ButtonStyle", "0"},
        {"ButtonStyleOnSlider", "-1"},
        {"NotJson", "0"},
        {"SpinStyle", "0"},
        {"SliderStyle", "0"},
        // The value comes before the maximum, so it meets the old one.
        {"SliderValue", "100"},
        {"SpinValue", "150"},
        {"DefaultStyle", "0"},
        {"StyledSize", "12"},
        {"DefaultStyleOnLabel", "-1"},
        {"Truncated", "2"},
        {"TruncatedBelow", "-2"},
        // No number is refused; numbers past the integers are held to them, and the box to its range.
        {"NotANumber", "-1,-2"},
        {"Huge", "0,0"},
        {"SetValueOnSlider", "-1"},
        {"GetValueOfNothing", "-1"},
        {"CheckStateOfButton", "-1"},
        {"CheckStateOfBox", "1"},
        {"Enable256", "0,0"},
        {"RedWithAlpha", "0"},
        {"Role255", "0"},
        {"BackgroundOfLabel", "-1"},
        {"Texture", "I_VidPlay"},
        {"Line", "0,first|second"},
        {"ThreeElementLine", "-1"},
        {"ComboLine", "0"},
        {"ImageComboLineOnSimpleCombo", "-1"},
        {"ComboText", "Alpha"},
        {"ComboIcon", "I_VidPlay"},
        {"Search", "0"},
        {"SearchCapital", "-1"},
        {"LabelSize", "14"},
        {"WordWrap", "1"},
        {"EditorWordWrap", "0,0,0,1,-1"},
        {"Crop", "0,0,-1"},
        {"CropLabel", "0,-1"},
        {"Align", "0,0,0,0,-1"},
        {"ShortHelp", "Short help"},
        {"Tooltip", "Styled tip"},
        {"DoubleClick", "0"},
        {"Textures", "I_VidPause,I_VidPlay,I_VidPlay,I_VidPlay,"},
        {"Constraints", "0,-1,0,-1"},
        {"Grid", "0,0,0,0,0,0,0,-1"},
        {"Tree", "0,0,0,0,0,-1"},
        {"List", "0,0,0,0"},
        {"ContentTemplate", "0,0,-1,-1"},
        {"DataTemplate", "0,-1"},
        {"Window", "0,1,0,1,-1"},
        {"Primitive", "0,1,-1"},
        {"Popup", "-1,0,-1,0,0,0,0,0,0,0,0,0,0,0"},
        {"Web", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1"},
        {"Dock", "0"},
    };
    for (const auto& [call, answer] : expected) EXPECT_EQ(told[call], answer) << call;
    // Looking up told[call] above added an empty entry for a call that the twin never reported,
    // and failed there. The sizes can now differ only if the twin told of more calls than are
    // listed.
    EXPECT_EQ(told.size(), expected.size());

    // The manager belongs to the command, so it and the widgets found through it are used only
    // before CloseCommand, at the end.
    ZYRHumanWidgetManager& manager = *probe->Manager();
    // Finds a widget by its name and type. The pointer argument is never read: a typed null only
    // tells the compiler what T is, and without it T is ZYRVidWidget. A widget of the right name
    // but another type is passed over.
    const auto named = [&]<class T = ZYRVidWidget>(const std::string& name, T* = nullptr)->T& {
        for (int id = 0; id < manager.GetWidgetCount(); ++id) {
            if (manager.GetName(id) == name && manager.GetWidget<T>(id)) return *manager.GetWidget<T>(id);
        }
        ADD_FAILURE() << "no " << name;
        // A reference has to be returned, so there is no value for "not found"; the exception ends
        // the test here.
        throw std::runtime_error(name);
    };
    // Goes one step further, from the toolkit's widget to the Qt widget that shows it, to check
    // what the user sees rather than what was stored. If the type is wrong, the message names the
    // actual class.
    const auto peer = [&]<class Native>(const std::string& name, Native*) -> Native& {
        auto* native = dynamic_cast<Native*>(NativeWidget(&named(name)));
        if (!native)
            throw std::runtime_error(name + " shows as a " + NativeWidget(&named(name))->metaObject()->className());
        return *native;
    };

    // Flags given as integers count by their low byte: 257 = 256 + 1 leaves 1, which is on, while
    // 256 leaves 0, which is off and disables PlainBtn below.
    auto& styled = peer("StyledBtn", static_cast<QAbstractButton*>(nullptr));
    EXPECT_EQ(styled.text(), "Styled");
    EXPECT_EQ(styled.font().weight(), QFont::Bold);
    EXPECT_TRUE(styled.font().underline()) << "257 has its low byte set";
    EXPECT_TRUE(styled.isCheckable() && styled.isChecked());
    EXPECT_TRUE(styled.toolTip().contains("Styled tip")) << styled.toolTip().toStdString();
    EXPECT_EQ(named("StyledBtn", static_cast<ZYRVidCtlButton*>(nullptr)).GetEmphasize(), ZYRVidCtlButton::HighEmphasis);
    EXPECT_FALSE(peer("PlainBtn", static_cast<QAbstractButton*>(nullptr)).isEnabled()) << "256 has a low byte of 0";

    EXPECT_EQ(peer("IntFive", static_cast<QDoubleSpinBox*>(nullptr)).value(), 0.0) << "an integer is no decimal";
    auto& floatFive = peer("FloatFive", static_cast<QDoubleSpinBox*>(nullptr));
    EXPECT_EQ(floatFive.value(), 5.0);
    // The text of the inner line editor shows what is displayed, with decimals and unit; value()
    // would not.
    EXPECT_EQ(floatFive.findChild<QLineEdit*>()->text().toStdString(), "5.0 mm");
    auto& spin = peer("IntSpin", static_cast<QDoubleSpinBox*>(nullptr));
    EXPECT_EQ(spin.prefix(), "n = ");
    EXPECT_TRUE(spin.isReadOnly() && spin.wrapping());
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_EQ(spin.findChild<QLineEdit*>()->maxLength(), 6);
    // The maximum did arrive, although the slider's value, sent before its own maximum, was held
    // to the old 100.
    EXPECT_EQ(spin.maximum(), 500);
    EXPECT_EQ(peer("LinesEditor", static_cast<QPlainTextEdit*>(nullptr)).lineWrapMode(), QPlainTextEdit::WidgetWidth);
    auto& slider = peer("StyledSlider", static_cast<QSlider*>(nullptr));
    // Ticks are read from the toolkit's widget, tracking and orientation from the Qt one.
    const auto& ticked = named("StyledSlider", static_cast<ZYRVidCtlSlider*>(nullptr));
    EXPECT_EQ(ticked.GetTickPosition(), ZYRVidTickPosition::Below);
    EXPECT_EQ(ticked.GetTickInterval(), 10);
    EXPECT_FALSE(slider.hasTracking());
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);

    const QFont styledText = NativeWidget(&named("StyledText"))->font();
    EXPECT_FALSE(styledText.bold()) << "a JSON true is no integer, so it counts as off";
    EXPECT_TRUE(styledText.italic()) << "3 is odd";

    auto& border = named("RedBorder", static_cast<ZYRVidCtlBorder*>(nullptr));
    EXPECT_EQ(border.GetBackgroundColor(), ZYRVidColor(255, 0, 0, 128));
    EXPECT_EQ(border.GetForegroundColor(), ZYRVidColor(ZYRVidColorRole::Base));
    EXPECT_EQ(named("RoleSplitter").GetBackgroundColor(), ZYRVidColor(static_cast<ZYRVidColorRole>(255)))
        << "three elements name a palette role";
    EXPECT_EQ(named("Square", static_cast<ZYRVidGPSquare*>(nullptr)).GetContentsMargins(), ZYRVidBorder(1, 2, 3, 4));
    EXPECT_EQ(named("PropsLabel", static_cast<ZYRVidGPLabel*>(nullptr)).GetTextColor(), ZYRVidColor(0, 128, 0, 255));
    // Draws the label into an image, since a stored colour does not prove that it is used. Pixels
    // must match the colour exactly; smoothed edges of the letters do not, so a few full ones are
    // enough.
    const QImage labelShot = NativeWidget(&named("PropsLabel"))->grab().toImage();
    int green = 0;
    for (int y = 0; y < labelShot.height(); ++y)
        for (int x = 0; x < labelShot.width(); ++x) green += labelShot.pixelColor(x, y) == QColor(0, 128, 0);
    EXPECT_GT(green, 5) << "the label's text is drawn in it";
    EXPECT_EQ(named("SearchEdit", static_cast<ZYRVidCtlLineEditor*>(nullptr)).GetFontIconName(),
              ZYRVidGPFontIcon::Search);
    EXPECT_EQ(peer("Combo", static_cast<QComboBox*>(nullptr)).sizeAdjustPolicy(),
              QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // CellB has to start beyond CellA's right edge, with a gap between them.
    EXPECT_GT(BoundsOf("CellB").x, BoundsOf("CellA").x + BoundsOf("CellA").width) << "placed in the third column";

    auto& tree = named("Tree", static_cast<ZYRVidCtlTreeView*>(nullptr));
    EXPECT_EQ(tree.GetIndentation(), 30);
    EXPECT_EQ(tree.GetArcLook(), ZYRVidArcLook::Dotted);
    EXPECT_EQ(tree.GetExpanderLook(), ZYRVidExpanderLook::PlusMinus);
    EXPECT_FALSE(tree.GetRootDecorationFlag());
    const auto& templated = named("TemplatedList", static_cast<ZYRVidCtlListView*>(nullptr));
    // The style sheet and the template name are checked apart, as the list keeps them as two
    // values.
    EXPECT_EQ(templated.GetDataTemplateStyleSheet(), "ZYRVidHumanDataTemplates.sypstyle");
    EXPECT_EQ(templated.GetDataTemplateName(), "ZYRHumanSYPThumbnailBtn_48");
    EXPECT_FALSE(peer("TemplatedBtn", static_cast<ButtonNative*>(nullptr)).labelShown)
        << "the icon template shows no label";
    // The counterpart: a button without the template still shows its label, so the check above is
    // not met by buttons in general.
    EXPECT_TRUE(peer("PlainBtn", static_cast<ButtonNative*>(nullptr)).labelShown);
    auto& list = named("List", static_cast<ZYRVidCtlBasicList*>(nullptr));
    EXPECT_EQ(list.GetSelectionMode(), ZYRVidSelectionMode::None);
    EXPECT_EQ(list.GetUniformItemSizes(), 2) << "passed as it is";

    const auto& web = named("Web", static_cast<ZYRVidCtlWebViewer*>(nullptr)).GetSettings();
    // Unlike the button's flag, where 256 counts as off, this one keeps the number as it was
    // given.
    EXPECT_EQ(web.useJavaScript, 256) << "web flags pass whole";
    EXPECT_EQ(web.maxFramerate, 30);
    EXPECT_EQ(web.popups, ZYRVidWeb::Ignore);
    EXPECT_EQ(web.zoom, 0);

    auto& popup = named("PropsPopup", static_cast<ZYRVidCtlPopup*>(nullptr));
    EXPECT_EQ(popup.GetSnapSide(), ZYRVidSide::Right);
    EXPECT_EQ(popup.GetSnapAlignment(), ZYRVidSnapAlignment::End);
    EXPECT_EQ(popup.GetLook(), "Tooltip");
    EXPECT_EQ(named("PropsPanel", static_cast<ZYRVidFraWindow*>(nullptr)).GetDockArea(), ZYRVidDockArea::Left);
    // Taken while the panel is still open; closing the command comes after it.
    Screenshot("styled-properties");

    probe->CloseCommand();
    Advance(0.1);
    EXPECT_FALSE(probe);
}

}  // namespace
