// A seeded random user: clicks, drags, keys, toggles, the panels' and windows' own controls with what people type into
// their boxes, the sections of the edition panel, the script panels, the tree and its menus, the menu bar, the settings
// dialog, the player, the headset window with its keys and replays, file dialogs answered with good and damaged files,
// resizes, undos, redos, closed and new documents sent to the real window, with what must always hold checked after
// each of them. MANIKIN_RANDOM_SEED replays a run that failed, MANIKIN_RANDOM_ACTIONS makes a run longer,
// MANIKIN_RANDOM_PROGRESS reports every so many actions and, at the end, what the run reached, and
// MANIKIN_RANDOM_PATIENCE gives the seconds that one action may take before the run is failed as hung (180).
// MANIKIN_RANDOM_WITHOUT_FIFO=1 leaves the named pipe out of the files, for long runs while a reader still waits on
// one. MANIKIN_RANDOM_LONG=1 adds the seeds whose runs take too long for the suite.
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "headset/HeadsetSystem.h"
#include "immersive/ZYRHumanIncarnationSkillSet.h"
#include "model/Document.h"
#include "panels/ZYRHumanVidCtl.h"
#include "posing/manipulators/ZYRHuman3DRobot_RootMotion.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "scripting/HanEditPostureCmd.h"
#include "scripting/vision/ZYRHumanVisionPanel.h"
#include "support/IncarnationDriver.h"
#include "support/Journey.h"
#include "support/TestEnvironment.h"

namespace {

constexpr const char* kCreationButton = "ZYRHumanCreationCmdChkHdr";
constexpr std::size_t kMostHumans = 6;
/// Radians: what a joint may stand past a limit, as the solvers stop near it rather than on it.
constexpr double kLimitTolerance = 1e-3;
constexpr double kFloorReach = 1500;  // mm from the origin, where humans are placed.

/// The panels and windows that the random user opens, besides the toolbar's toggles.
constexpr const char* kPanelHeaders[] = {
    "ZYRHumanGlobalEditionPanelCmdChkHdr",
    "HanEditPostureCmdHdr",
    "HanEditHumKinConnectionCmdHdr",
    "HanUniversalEditorHdr",
    "ZYRHumanVisionPanelHdr",
    "ZYRGenHumanAnthroTesterHdr",
    "ZYRHumanHMDNRCmdJSHdr",
    "ZYRHumanAvatarCmdChkHdr",
    "ZYRHumanCalibrationCmdHdr",
    "HeadsetWindow",
};
/// The headers of the headset's commands and window, which the product's library loads the headset's module for.
constexpr const char* kHeadsetHeaders[] = {"ZYRHumanHMDNRCmdJSHdr",       "ZYRHumanAvatarCmdChkHdr",
                                           "ZYRHumanAvatarCmdHdr",        "ZYRHumanCalibrationCmdHdr",
                                           "ZYRHumanIncarnationNRCmdHdr", "HeadsetWindow"};
constexpr const char* kHeadsetModule = "libZYRVivoExpHumanUIImmersive.so";
constexpr const char* kSections[] = {"IdentitySectionBtn", "IsoHumanSectionBtn", "CombineSectionBtn",
                                     "MakeupSectionBtn", "PostureSectionBtn"};
/// The keys of the headset view: walking, turning, the active controller's trigger, grip and pad, the skill-set
/// chooser, and Esc, which also stops a replay.
constexpr const char* kHeadsetKeys[] = {"W",     "S", "A",  "D",    "Q",    "E",     "[",     "]", "Tab",
                                        "Space", "G", "Up", "Down", "Left", "Right", "Enter", "M", "Esc"};

/// The files, in ROBUSTNESS_FILES, that open dialogs are answered with: good ones of each reader's kind and damaged
/// ones. Any reader may be given any of them; a huge file, a folder, a named pipe and a missing file are made here.
constexpr const char* kFiles[] = {
    "good.calib",   "nan.calib",   "out-of-range.calib",   "truncated.calib",
    "good.weights", "nan.weights", "out-of-range.weights", "truncated.weights",
    "good.replay",  "nan.replay",  "out-of-range.replay",  "truncated.replay",
    "good.png",     "good.jpg",    "truncated.png",        "binary.bin",
    "empty.txt",
};

/// What people type into a number box, and into a text box.
constexpr const char* kNumbers[] = {
    "0",   "1",  "-20", "220",  "12.5", "0,5",  "-0.75", "1e3",    "2E-2",   "-",
    "abc", "",   "nan", "NaN",  "inf",  "-inf", "1e308", "-1e308", "1e-320", "99999999999999999999",
    "3.",  ".5", " 7 ", "1,5e2"};
constexpr const char* kTexts[] = {"Posture A",      "",           " ",     "ä ö ü é",     "a/b\\c", "..",
                                  "name.with.dots", "\"quoted\"", "%s %d", "<b>bold</b>", "1e300",  "Human.1"};

/// The actions after which a change of the document with no undo step is no fault: undo and redo themselves, the
/// headset, which poses an incarnated human from the user's body as the player does from its keys, and a new document.
constexpr const char* kNoStepNeeded[] = {
    "undo",
    "redo",
    "press a key",
    "close the document",
    "use the headset view's keys",
    "drag or turn the wheel in the headset view",
    "play a replay in the headset window",
    "incarnate a human",
    "start or stop the headset session",
    "play the lever in the connection editor",
    "play the posture in the player",
    "use the menu bar",
};

/// The panels whose controls change humans with no undo step: the anthropometry tester, a developers' tool, regrows
/// the bones as it is told.
constexpr const char* kPanelsWithoutSteps[] = {"AnthroTesterPanel"};
/// The controls that do so in panels that otherwise record their steps: the calibration's Apply and its removal give
/// the human the measured user's lengths, or its own again, as the headset does.
constexpr const char* kControlsWithoutSteps[] = {"ZYRHumanHmdCalibrationSectionCtl/ApplyButton",
                                                 "ZYRHumanHmdCalibrationSectionCtl/RemoveButton"};

// The anthropometry tester is a developers' panel: the switch is read once, before the window opens.
const bool kDevelopersBuild = setenv("InternalZK", "1", 1) == 0;

/// The pose of every human in the document, its skin and its materials: enough to tell whether undo then redo gave
/// back the same state.
struct Snapshot {
    std::vector<double> values;
    /// Of each mesh: its vertices as skinned, then its colour.
    std::vector<float> skins;
    /// Of each texture slot of each mesh: its file, and a digest of its pixels.
    std::vector<std::string> textures;
    /// Of each mesh: its human, its name, its count of vertices and of materials.
    std::vector<std::string> meshes;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::size_t FromEnvironment(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

/// Ends the program with a clear word when one action takes longer than its patience: a reader that waits for ever
/// would otherwise hold a long run until someone kills it.
class Watchdog {
public:
    Watchdog(std::size_t seed, std::chrono::seconds patience)
        : _seed(seed), _patience(patience), _thread([this] { Watch(); }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            const std::lock_guard lock(_mutex);
            _ended = true;
        }
        _wake.notify_one();
        _thread.join();
    }

    void Begin(std::size_t index, const char* name) {
        const std::lock_guard lock(_mutex);
        _index = index;
        _name = name;
        _start = std::chrono::steady_clock::now();
    }

private:
    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, std::chrono::seconds(1), [this] { return _ended; })) {
            if (!_name || std::chrono::steady_clock::now() - _start < _patience) continue;
            std::fprintf(stderr,
                         "The random user's action %zu (%s) has not ended in %lld s: the program hangs. "
                         "MANIKIN_RANDOM_SEED=%zu MANIKIN_RANDOM_ACTIONS=%zu replays it.\n",
                         _index, _name, static_cast<long long>(_patience.count()), _seed, _index + 1);
            std::fflush(stderr);
            // Where each thread waits tells more than a replay of an hour, when a debugger is at hand.
            const std::string stacks = "command -v gdb >/dev/null && gdb -p " + std::to_string(getpid()) +
                                       " -batch -ex 'thread apply all bt 40' 1>&2 2>/dev/null";
            [[maybe_unused]] const int ignored = std::system(stacks.c_str());
            std::_Exit(3);
        }
    }

    std::size_t _seed;
    std::chrono::seconds _patience;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::size_t _index = 0;
    const char* _name = nullptr;
    std::chrono::steady_clock::time_point _start;
    bool _ended = false;
    std::thread _thread;
};

class RandomUser : public IncarnationDriver<Journey> {
protected:
    /// Runs `count` actions (or MANIKIN_RANDOM_ACTIONS of them) chosen by `seed` (or MANIKIN_RANDOM_SEED).
    void Run(std::size_t seed, std::size_t count, bool withoutFifo = false) {
        seed = FromEnvironment("MANIKIN_RANDOM_SEED", seed);
        count = FromEnvironment("MANIKIN_RANDOM_ACTIONS", count);
        _random.seed(seed);
        ASSERT_TRUE(kDevelopersBuild);
        // Said first, so that even a run that crashes tells how to replay it.
        std::printf("Random user: MANIKIN_RANDOM_SEED=%zu MANIKIN_RANDOM_ACTIONS=%zu replays this run\n", seed, count);
        std::fflush(stdout);
        TolerateUnexpectedPopups();
        // Nothing here links the headset's module: as in the program, it comes at the first headset command.
        ASSERT_FALSE(IsMapped(kHeadsetModule)) << "the headset's module is loaded before its first use";
        const std::size_t every = FromEnvironment("MANIKIN_RANDOM_PROGRESS", 0);
        _progress = every != 0;
        _everyAction = every == 1;
        _withoutFifo = withoutFifo || FromEnvironment("MANIKIN_RANDOM_WITHOUT_FIFO", 0) != 0;
        Watchdog watchdog(seed, std::chrono::seconds(FromEnvironment("MANIKIN_RANDOM_PATIENCE", 180)));
        for (std::size_t index = 0; index < count; ++index) {
            const Action& action = Choose();
            watchdog.Begin(index, action.name);
            SCOPED_TRACE(::testing::Message() << "replay with MANIKIN_RANDOM_SEED=" << seed << " (action " << index
                                              << ", " << action.name << ")");
            Act(action);
            if (HasFailure()) {
                Screenshot("random-user-failure");
                return Report(index + 1);
            }
            if (every && (index + 1) % every == 0) {
                std::printf(
                    "%zu actions of seed %zu, the last to %s (%s): %zu steps undone and redone, %zu missed their "
                    "part\n",
                    index + 1, seed, action.name, _detail.c_str(), _undoneAndRedone, _misses);
                // A long run that is stopped still tells what it reached.
                if ((index + 1) % (every * 10) == 0) Report(index + 1);
                std::fflush(stdout);  // Long runs write to a file, which is read while they go on.
            }
        }
        Report(count);
    }

    /// With MANIKIN_RANDOM_PROGRESS: what the run reached, and the popups that it met.
    void Report(std::size_t actions) const {
        if (!_progress) return;
        std::printf("Reached, in %zu actions:\n", actions);
        for (const auto& [place, times] : _reached) std::printf("%8zu  %s\n", times, place.c_str());
        std::printf("Popups:\n");
        for (const auto& [text, times] : _popupTexts) std::printf("%8zu  %s\n", times, text.c_str());
        std::fflush(stdout);
    }

    std::vector<Ref<ZYRIPLMNavOccurrence>> Humans() const {
        if (!Editor()) return {};
        auto products = Editor()->GetDocument()->GetRoot()->GetChildren();
        std::erase_if(products, [](const auto& product) { return !HanPLMServices::IsErgoHumanOcc(product); });
        return products;
    }

    /// A part that a panel came to cover, or that a drag took out of reach, a combo or a menu that did not open while
    /// another window held the input, is the random user's miss, not a fault: the click is not made and nothing is
    /// checked for it. Long runs say what was in the way.
    void Fail(const std::string& message) override {
        if (message.starts_with("The pointer cannot reach") || message.starts_with("No open menu offers") ||
            message.find(" did not open") != message.npos) {
            ++_misses;
            if (_progress) std::printf("missed: %s\n", message.c_str());
            return;
        }
        Journey::Fail(message);
    }

private:
    /// What the window must show for an action to be offered. An action that aims at a human looks for one first, and
    /// does nothing while there is none.
    enum class Needs {
        Nothing,
        /// A document, its editor and the view that shows it.
        Document,
        /// The window without a document, which offers to make one.
        NoDocument,
    };

    struct Action {
        const char* name;
        int weight;
        void (RandomUser::*run)();
        /// It may pose a joint, so that the limits are checked afterwards.
        bool poses = false;
        Needs needs = Needs::Document;
    };

    static const std::vector<Action>& Actions() {
        static const std::vector<Action> actions = {
            {"create a human", 3, &RandomUser::CreateHuman},
            {"pick a human", 8, &RandomUser::PickHuman},
            {"click a bone", 8, &RandomUser::ClickABone},
            {"drag a bone", 6, &RandomUser::DragABone, true},
            {"drag a hand, a foot or the hips", 6, &RandomUser::DragAnEffector, true},
            {"pull an arrow of the compass", 6, &RandomUser::PullArrow, true},
            {"turn a ring of the compass", 6, &RandomUser::TurnRing, true},
            {"drag in the view", 4, &RandomUser::DragInView, true},
            {"click in the view", 4, &RandomUser::ClickInView},
            {"turn the wheel", 2, &RandomUser::TurnWheel},
            {"press a key", 3, &RandomUser::PressAKey, false, Needs::Nothing},
            {"toggle a command", 5, &RandomUser::Toggle, false, Needs::Nothing},
            {"open a panel or a window", 4, &RandomUser::OpenAPanel},
            {"use a control of a panel", 10, &RandomUser::UseAControl, true, Needs::Nothing},
            {"show a section of the edition panel", 3, &RandomUser::ShowASection, true, Needs::Nothing},
            {"play the lever in the connection editor", 1, &RandomUser::PlayTheLever, true},
            {"start or stop the headset session", 1, &RandomUser::StartOrStopTheSession},
            {"use the headset view's keys", 6, &RandomUser::UseTheHeadsetKeys, true, Needs::Nothing},
            {"drag or turn the wheel in the headset view", 2, &RandomUser::MoveInTheHeadsetView, true, Needs::Nothing},
            {"play a replay in the headset window", 2, &RandomUser::PlayAReplay, true, Needs::Nothing},
            {"incarnate a human", 1, &RandomUser::IncarnateAHuman, true},
            {"use the tree and its menus", 5, &RandomUser::UseTheTree, true},
            {"use the menu bar", 3, &RandomUser::UseTheMenuBar, true, Needs::Nothing},
            {"use the settings dialog", 2, &RandomUser::UseTheSettings, false, Needs::Nothing},
            {"play the posture in the player", 2, &RandomUser::PlayThePosture, true},
            {"import or export a texture", 2, &RandomUser::ImportOrExportATexture},
            {"load or save a file in a panel", 3, &RandomUser::LoadOrSaveInAPanel, true},
            {"resize the window", 1, &RandomUser::Resize, false, Needs::Nothing},
            {"undo", 4, &RandomUser::UndoIfAny},
            {"redo", 3, &RandomUser::RedoIfAny},
            {"close the document", 1, &RandomUser::CloseTheDocument},
            // Last, so that while a document is open the draws are those of the table without it.
            {"make a new document", 8, &RandomUser::MakeANewDocument, false, Needs::NoDocument},
        };
        return actions;
    }

    /// Draws among the actions that the window offers now.
    const Action& Choose() {
        static const std::vector<Action>& actions = Actions();
        const bool document = HasDocument();
        std::vector<int> weights;
        for (const Action& action : actions) {
            const bool offered = action.needs == Needs::Nothing || (action.needs == Needs::Document) == document;
            weights.push_back(offered ? action.weight : 0);
        }
        return actions[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(_random)];
    }

    bool HasDocument() const { return Editor() && Viewer() && IsShown("View"); }

    void Act(const Action& action) {
        // A settings dialog left open holds the window's input.
        if (IsShown("SettingsDialog")) LeaveTheSettings();
        const ZYRDocument* document = Editor() ? Editor()->GetDocument() : nullptr;
        UndoStack& stack = UndoStack::Current();
        const std::size_t steps = stack.GetUndoCount();
        bool stackChanged = false;
        const Subscription watching = Subscribe(&stack, UndoStack::CHANGED(), [&] { stackChanged = true; });
        const Snapshot before = Take();
        // A step still being put together, as by a blend that goes on, ends in this action from a state before it.
        const bool movingBefore = MovesByItself() || (stack.GetUndoCount() > 0 && !stack.CanUndo()) ||
                                  (stack.GetRedoCount() > 0 && !stack.CanRedo());
        const std::size_t popups = Popups().size();
        _askedForTheHeadset = false;
        _mayBeRefused = false;
        _detail.clear();
        _needsNoStep = APanelWithoutStepsIsShown();
        (this->*action.run)();
        _needsNoStep = _needsNoStep || APanelWithoutStepsIsShown();
        if (!_headsetLoaded) {
            _headsetLoaded = IsMapped(kHeadsetModule);
            EXPECT_TRUE(!_headsetLoaded || _askedForTheHeadset) << "the headset's module loaded unasked";
            EXPECT_TRUE(_headsetLoaded || !(IsShown("HeadsetWindow") || IsShown("HMDPanel")))
                << "the headset shows, and its module is not mapped";
        }
        // A press that landed on a panel's import or export button, lying over the view, leaves its file dialog open,
        // and it is answered as any other.
        for (int dialogs = 0; dialogs < 3 && IsFileDialogShown(); ++dialogs) AnswerTheFileDialog();
        if (IsFileDialogShown()) CancelFileDialog();
        CheckPopups(popups);
        CheckNumbers();
        if (action.poses) CheckLimits(before);
        CheckToggles();
        const ZYRDocument* now = Editor() ? Editor()->GetDocument() : nullptr;
        if (HasFailure() || !now || now != document || &UndoStack::Current() != &stack) {
            // A new document: there is nothing to compare.
        } else if (const bool moving = movingBefore || MovesByItself(); IsNewStep(stack, steps, stackChanged)) {
            // After an action that may change humans with no step, the state before it is not what undo gives back.
            CheckUndoRedo(before, steps, moving || _needsNoStep || NeedsNoStep(action));
        } else if (!stackChanged && !moving && !_needsNoStep && !NeedsNoStep(action) && !(Take() == before) &&
                   !Evolves()) {
            ADD_FAILURE() << "the document changed and no undo step was recorded (" << _detail
                          << "): " << Difference(before, Take());
        }
        if (_progress) Observe();
    }

    /// The action put a step on the stack: one more, or as many when the oldest went to make room for it.
    static bool IsNewStep(const UndoStack& stack, std::size_t steps, bool changed) {
        if (!changed || stack.GetRedoCount() != 0 || stack.GetUndoTitle().empty()) return false;
        return stack.GetUndoCount() > steps || (steps == UndoStack::kMaxSteps && stack.GetUndoCount() == steps);
    }

    static bool NeedsNoStep(const Action& action) {
        return std::ranges::any_of(kNoStepNeeded,
                                   [&](const char* name) { return std::strcmp(name, action.name) == 0; });
    }

    /// A panel without steps changes humans whenever it takes its values: a box of a floating panel keeps what was
    /// typed into it while another window is active, and takes it when its window gives up the focus or is activated
    /// again, which the display server tells in its own time; a panel that opens takes its first values as the
    /// program gets to them. While one is shown, any action may so change humans with no step.
    static bool APanelWithoutStepsIsShown() {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            for (const char* name : kPanelsWithoutSteps) {
                if (window->objectName() == name) return true;
                for (const QWidget* panel : window->findChildren<QWidget*>(name))
                    if (panel->isVisible()) return true;
            }
        }
        return false;
    }

    /// A replay, an incarnation, a playing player or lever moves humans between one look and the next.
    bool MovesByItself() const {
        if (Headset::HeadsetSystem::Get().IsReplaying() || SessionRuns()) return true;
        if (IsShown("PlayerBar")) return true;
        const ZYRCommandHeader* incarnation = ZYRCommandHeader::GetHeaderFromList(ZYRHumanIncarnationSkillSet::kHeader);
        return incarnation && incarnation->GetRunningCommand();
    }

    /// Every popup's text is kept for the report; one that reports an error fails the run unless the action gave the
    /// program something to refuse.
    void CheckPopups(std::size_t from) {
        const std::vector<ShownPopup>& shown = Popups();
        for (std::size_t index = from; index < shown.size(); ++index) {
            const ShownPopup& popup = shown[index];
            ++_popupTexts[(popup.error ? "error: " : "") + popup.title + ": " + popup.message];
            EXPECT_TRUE(!popup.error || _mayBeRefused)
                << "an error that the action did not expect: " << popup.title << ": " << popup.message;
        }
        if (shown.size() > 1000) ForgetPopups();
    }

    // Actions.

    void CreateHuman() {
        if (Humans().size() >= kMostHumans || !IsEnabled(kCreationButton)) return;
        if (!IsChecked(kCreationButton)) PressHeader(kCreationButton);
        if (!IsShown("BtnValidate")) return;
        // Mostly another figure than the first: the combinable, the realistic and the parametric bodies.
        std::vector<std::string> galleries;
        for (const char* gallery : {"ManSection/ListView", "WomanSection/ListView"})
            if (IsShown(gallery) && ItemCount(gallery) > 0) galleries.push_back(gallery);
        if (!galleries.empty() && Chance(0.7)) {
            const std::string& gallery = galleries[Below(galleries.size())];
            Click(Item(gallery, int(Below(std::size_t(ItemCount(gallery))))));
        }
        if (!IsShown("BtnValidate") || !IsEnabled("BtnValidate")) return;
        Click("BtnValidate");
        const Pixel place = Project({Between(-kFloorReach, kFloorReach), Between(-kFloorReach, kFloorReach), 0});
        if (InView(place))
            ClickAt(place);
        else
            PressKey("Esc");
    }

    void PickHuman() {
        if (!Aim()) return;
        const Pixel body = Project(InScene(Joint(JointId::Spine2).GetJointWMatrix().GetOrigin()));
        if (!InView(body)) return;
        if (Chance(0.5))
            ClickAt(body);
        else
            DoubleClickAt(body);
        if (Chance(0.8) && IsShown("Toolbar/" + std::string(kEditionButton)) && IsEnabled(kEditionButton) &&
            !IsChecked(kEditionButton))
            PressHeader(kEditionButton);
    }

    void ClickABone() {
        const std::optional<int> bone = ABone();
        if (!bone) return;
        const Pixel pixel = Project(MiddleOfBone(*bone));
        if (InView(pixel)) ClickAt(pixel, Mouse::Left, Chance(0.2) ? Keyboard::Ctrl : Keyboard::None);
    }

    void DragABone() {
        const std::optional<int> bone = ABone();
        if (!bone) return;
        const Pixel from = Project(MiddleOfBone(*bone));
        const Pixel to = from + Pixel{int(Below(301)) - 150, int(Below(301)) - 150};
        if (InView(from) && InView(to)) Drag(from, to);
    }

    void DragAnEffector() {
        if (!Aim() || !ZYRHumanSkeleton3DManipCmd::Of(human)) return;
        const ZYR3DBagRep* rep = Display().GetRep({SkeletonGroup::Effectors, int(Below(MemberId::Count))});
        if (!rep) return;
        const Pixel from = Project(InScene(rep->GetMatrix().GetOrigin()));
        const Pixel to = from + Pixel{int(Below(401)) - 200, int(Below(401)) - 200};
        if (InView(from) && InView(to)) Drag(from, to);
    }

    /// The root-motion robot moves the edited human as a whole and makes no step by its definition: a pull of the
    /// compass that it holds changes the document with none.
    static bool TheRootMotionRobotHoldsTheCompass() {
        const auto holds = [](const ZYRHumanPosingSectionCtl* section) {
            return section && Cast<ZYRHuman3DRobot_RootMotion>(section->GetRobotCmd());
        };
        for (ZYRCommand* command : HanUIServices::GetRegisteredCommands("ZYRHumanGlobalEditionPanelCmd")) {
            const auto* panel = Cast<ZYRHumanVidCtl>(command);
            const auto* shown = panel ? Cast<ZYRVidContainer>(panel->FindSypNamedObject("SectionContent")) : nullptr;
            for (ZYRVidWidget* section : shown ? shown->GetItems() : std::vector<ZYRVidWidget*>{})
                if (holds(Cast<ZYRHumanPosingSectionCtl>(section))) return true;
        }
        for (ZYRCommand* command : HanUIServices::GetRegisteredCommands("HanEditPostureCmd"))
            if (const auto* editor = Cast<HanEditPostureCmd>(command); editor && holds(editor->GetPosingSection()))
                return true;
        return false;
    }

    void PullArrow() {
        static constexpr CompassElement kArrows[] = {CompassElement::TranslateFirst,   CompassElement::TranslateSecond,
                                                     CompassElement::TranslateThird,   CompassElement::PlaneFirstSecond,
                                                     CompassElement::PlaneSecondThird, CompassElement::PlaneThirdFirst};
        const CompassElement element = kArrows[Below(std::size(kArrows))];
        if (!Offers(element)) return;
        _needsNoStep = _needsNoStep || TheRootMotionRobotHoldsTheCompass();
        DragCompass(element, {Between(-300, 300), Between(-300, 300), Between(-300, 300)});
    }

    void TurnRing() {
        const auto ring = CompassElement(int(CompassElement::RotateFirst) + int(Below(3)));
        if (!Offers(ring)) return;
        _needsNoStep = _needsNoStep || TheRootMotionRobotHoldsTheCompass();
        TurnCompass(ring, Between(-1.5, 1.5));
    }

    void DragInView() {
        static constexpr Mouse kButtons[] = {Mouse::Left, Mouse::Left, Mouse::Middle, Mouse::Right};
        const Pixel from = AnyPixel();
        Drag(from, AnyPixel(), Unblocking(kButtons[Below(std::size(kButtons))], from));
    }

    void ClickInView() {
        const Pixel at = AnyPixel();
        ClickAt(at, Unblocking(Chance(0.8) ? Mouse::Left : Mouse::Right, at));
    }

    /// The right button, on a spin box or the scroll bar of a panel that lies over the view, opens a menu of the
    /// toolkit's own that blocks until it is answered, and the random user would wait for ever; the left button
    /// stands in for it there.
    Mouse Unblocking(Mouse button, Pixel at) {
        return button == Mouse::Right && (IsShown("BtnValidate") || !Reaches(at)) ? Mouse::Left : button;
    }

    void TurnWheel() {
        MoveTo(AnyPixel());
        Wheel(int(Below(7)) - 3);
    }

    void PressAKey() {
        static constexpr const char* kKeys[] = {"Esc",    "Up",           "Down",   "Left",   "Right",
                                                "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+N", "Ctrl+W",
                                                "Ctrl+0", "F1",           "Delete"};
        PressKey(kKeys[Below(std::size(kKeys))]);
    }

    void Toggle() {
        std::vector<std::string> shown;
        for (const ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) {
            const std::string part = "Toolbar/" + header->GetName();
            if (header->IsCheckHeader() && IsShown(part) && IsEnabled(part)) shown.push_back(header->GetName());
        }
        if (shown.empty()) return;
        const std::string& header = shown[Below(shown.size())];
        _askedForTheHeadset = IsHeadsetHeader(header);
        if (Chance(0.1))
            PressTwiceQuickly(header);
        else
            PressHeader(header);
    }

    /// Most panels take the selected human: one is mostly clicked first.
    void OpenAPanel() {
        if (!MenuEntries().empty()) PressKey("Esc");
        if (Chance(0.7) && Aim()) {
            const Pixel body = Project(InScene(Joint(JointId::Spine2).GetJointWMatrix().GetOrigin()));
            if (InView(body)) ClickAt(body);
        }
        const std::string header = kPanelHeaders[Below(std::size(kPanelHeaders))];
        if (header == "ZYRHumanCalibrationCmdHdr" && !HanPLMServices::GetCurrentErgoHuman()) {
            // A calibration with nobody selected still measures for the settings and for a file, and its command
            // notes to developers that it has no human: that note alone is expected.
            const ExpectedDiagnostics noted;
            Press(header);
            for (const std::string& report : noted.reports) EXPECT_NE(report.find(": occ"), report.npos) << report;
        } else {
            Press(header);
        }
    }

    /// Clicks a button, a list's item, a line of a combo, a value into a spin box or a place on a slider, of any panel
    /// or window that is open.
    void UseAControl() {
        // A panel first, then one of its controls, so that a window with many does not crowd out the others.
        std::vector<Control> controls = PanelControls();
        if (controls.empty()) return;
        std::vector<std::string> owners;
        for (const Control& control : controls)
            if (std::ranges::find(owners, control.owner) == owners.end()) owners.push_back(control.owner);
        const std::string owner = owners[Below(owners.size())];
        std::erase_if(controls, [&](const Control& control) { return control.owner != owner; });
        Use(controls[Below(controls.size())]);
    }

    void Use(const Control& control) {
        _detail += control.owner + "/" + control.name + " ";
        for (const char* panel : kPanelsWithoutSteps)
            _needsNoStep = _needsNoStep || IsShown(std::string(panel) + "/" + control.name);
        for (const std::string_view path : kControlsWithoutSteps)
            _needsNoStep = _needsNoStep || (path.ends_with("/" + control.name) && IsShown(std::string(path)));
        switch (control.kind) {
            case Control::Kind::Button:
                Click(control.name);
                break;
            case Control::Kind::Combo:
                if (control.count > 0) ChooseInCombo(control.name, int(Below(std::size_t(control.count))));
                break;
            case Control::Kind::SpinBox: {
                const std::string typed =
                    Chance(0.4) ? std::to_string(int(Below(241)) - 20) : kNumbers[Below(std::size(kNumbers))];
                _detail += "\"" + typed + "\" ";
                Type(control.name, typed);
                break;
            }
            case Control::Kind::Text: {
                const std::string typed =
                    Chance(0.3) ? kNumbers[Below(std::size(kNumbers))] : kTexts[Below(std::size(kTexts))];
                _detail += "\"" + typed + "\" ";
                Type(control.name, typed);
                break;
            }
            case Control::Kind::Slider:
                DragSlider(control.name, Between(0, 1));
                break;
            case Control::Kind::List:
                if (const int items = ItemCount(control.name); items > 0) {
                    const std::string item = Item(control.name, int(Below(std::size_t(items))));
                    Chance(0.2) ? DoubleClick(item) : Click(item);
                }
                break;
        }
    }

    void ShowASection() {
        std::vector<const char*> shown;
        for (const char* section : kSections)
            if (IsShown(section) && IsEnabled(section)) shown.push_back(section);
        if (!shown.empty()) Click(shown[Below(shown.size())]);
    }

    /// Chooses the lever in the connection editor and plays it for a while; the player stays open for what follows.
    void PlayTheLever() {
        if (!IsShown("KinConnectionPanel")) {
            if (!MenuEntries().empty()) PressKey("Esc");
            if (!Aim()) return;
            const Pixel body = Project(InScene(Joint(JointId::Spine2).GetJointWMatrix().GetOrigin()));
            if (!InView(body)) return;
            ClickAt(body);
            PressHeader("HanEditHumKinConnectionCmdHdr");
            Advance(0.2);
        }
        if (!IsShown("KinConnectionPanel/MechanismCombo") || !IsEnabled("KinConnectionPanel/MechanismCombo")) return;
        // A document whose lever was deleted, or that never had one, offers no mechanism to choose.
        const std::vector<Control> controls = PanelControls();
        const auto mechanisms = std::ranges::find(controls, std::string("MechanismCombo"), &Control::name);
        if (mechanisms == controls.end() || mechanisms->count < 2) return;
        if (Text("KinConnectionPanel/MechanismCombo") != "Lever") ChooseInCombo("KinConnectionPanel/MechanismCombo", 1);
        if (IsShown("KinConnectionPanel/PlayBtn") && IsEnabled("KinConnectionPanel/PlayBtn"))
            Click("KinConnectionPanel/PlayBtn");
        Advance(Between(0.1, 1.5));
    }

    void StartOrStopTheSession() {
        if (!IsShown("HMDPanel/SessionBtn")) {
            if (!MenuEntries().empty()) PressKey("Esc");
            Press("ZYRHumanHMDNRCmdJSHdr");
            Advance(0.1);
        }
        if (IsShown("HMDPanel/SessionBtn") && IsEnabled("HMDPanel/SessionBtn")) Click("HMDPanel/SessionBtn");
        Advance(0.1);
    }

    static bool SessionRuns() {
        const ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
        return session && session->IsRunning();
    }

    /// Focuses the headset view and presses one of its keys for a moment, at times with Shift.
    void UseTheHeadsetKeys() {
        if (!IsShown(kView)) return;
        FocusView();
        const std::string key = kHeadsetKeys[Below(std::size(kHeadsetKeys))];
        const bool shifted = Chance(0.15);
        if (shifted) HoldKey(Keyboard::Shift);
        HoldKey(key);
        Advance(Between(0.02, 0.6));
        ReleaseKey(key);
        if (shifted) ReleaseKey(Keyboard::Shift);
        Advance(0.05);
    }

    /// Looks about, moves or turns the active controller, or brings it nearer, with the mouse.
    void MoveInTheHeadsetView() {
        if (!IsShown(kView)) return;
        const Bounds view = BoundsOf(kView);
        const auto inside = [&] { return Pixel{int(Below(view.width - 40)) + 20, int(Below(view.height - 60)) + 20}; };
        if (Chance(0.25)) {
            MoveTo(inside(), kView);
            Wheel(int(Below(7)) - 3);
        } else {
            const bool turn = Chance(0.3);
            if (turn) HoldKey(Keyboard::Ctrl);
            const Mouse button = Chance(0.5) ? Mouse::Left : Mouse::Right;
            const Pixel to = inside();
            const Pixel from = inside();
            // The right button on a box that lies over the view would open the toolkit's own menu, which waits.
            Drag(from, to, button == Mouse::Right && !Reaches(from, kView) ? Mouse::Left : button, kView);
            if (turn) ReleaseKey(Keyboard::Ctrl);
        }
        Advance(0.05);
    }

    /// Plays a replay of random samples: poses about the user at rest, trackers, pads, triggers and modes; one in
    /// five has a line that does not read, which the window refuses whole.
    void PlayAReplay() {
        if (!IsShown("HeadsetWindow/ReplayButton")) return;
        ReplayBuilder replay;
        const int samples = int(Below(12)) + 1;
        double time = 0;
        // One in ten strays far out of the room, as a tracker that has lost its base stations may report.
        const bool wild = Chance(0.1);
        const auto at = [&](double low, double high) {
            if (!wild || Chance(0.5)) return Between(low, high);
            return std::ldexp(Between(-1, 1), int(Below(998)));  // up to about ±1e300
        };
        for (int sample = 0; sample < samples; ++sample) {
            time += Between(0, 0.3);
            switch (Below(8)) {
                case 0:
                    replay.Head(time, at(-500, 500), at(900, 1900), at(-500, 500), Between(-3, 3));
                    break;
                case 1:
                case 2:
                    replay.Controller(time, Chance(0.5) ? "right" : "left", at(-600, 600), at(600, 1800), at(-800, 200),
                                      Between(-3, 3));
                    break;
                case 3:
                    if (Chance(0.2))
                        replay.Absent(time, int(Below(10)) + 1);
                    else
                        replay.Tracker(time, int(Below(10)) + 1, at(-400, 400), at(0, 1500), at(-400, 400));
                    break;
                case 4: {
                    static constexpr int kAnalogs[] = {0, 1, 2, 10, 11, 12};
                    const int id = kAnalogs[Below(std::size(kAnalogs))];
                    replay.Analog(time, id, id == 2 || id == 12 ? Between(0, 1) : Between(-1, 1));
                    break;
                }
                case 5: {
                    static constexpr int kButtons[] = {2, 3, 4, 10, 11, 12};
                    replay.Button(time, kButtons[Below(std::size(kButtons))], Chance(0.5));
                    break;
                }
                case 6:
                    replay.Touch(time, Chance(0.5) ? "right" : "left", Chance(0.5));
                    break;
                default: {
                    static constexpr const char* kModes[] = {"connected 1", "tracked 1",    "connected 0",
                                                             "tracked 0",   "primary left", "primary right"};
                    replay.Line(time, kModes[Below(std::size(kModes))]);
                    break;
                }
            }
        }
        if (Chance(0.2)) replay.Line(time, "controller right 1 2");
        Click("HeadsetWindow/ReplayButton");
        if (!IsFileDialogShown()) return;
        ChooseFile(replay.Write(TemporaryPath("random.replay")));
        Advance(Between(0.05, time + 0.5));
    }

    /// In a running session, chooses the incarnation in the headset and points at a human's chest and pulls.
    void IncarnateAHuman() {
        if (Humans().empty()) return;
        if (!IsShown(kView)) {
            if (!MenuEntries().empty()) PressKey("Esc");
            Press("HeadsetWindow");
        }
        if (!SessionRuns()) StartOrStopTheSession();
        if (!SessionRuns() || !IsShown(kView) || !Aim()) return;
        FocusView();
        PressKey("M");
        Advance(0.05);
        if (!IsShown("HeadsetWindow/ChooserEntry1")) return;
        Click("HeadsetWindow/ChooserEntry1");
        Advance(0.05);
        // The session may have ended on the way, and pointing at the human needs its room.
        if (SessionRuns()) Incarnate();
    }

    /// Right-clicks a node of the tree and chooses in its menu, at times clicks or double-clicks one, and renames
    /// with what people type when the menu offers it.
    void UseTheTree() {
        if (!MenuEntries().empty()) PressKey("Esc");
        std::vector<std::string> nodes;
        const auto walk = [&](const auto& self, const std::string& node, int depth) -> void {
            for (const std::string& child : TreeChildren(node)) {
                // A path cannot name a node without a name, or one whose name has a slash.
                if (child.find_first_not_of(' ') == child.npos || child.find('/') != child.npos) {
                    ++_reached["a node that a path cannot name, under " + node];
                    continue;
                }
                const std::string path = node.empty() ? child : node + "/" + child;
                nodes.push_back(path);
                if (depth < 3 && nodes.size() < 200) self(self, path, depth + 1);
            }
        };
        walk(walk, "", 0);
        if (nodes.empty()) return;
        const std::string node = nodes[Below(nodes.size())];
        ++_reached["the tree's node " + node.substr(node.rfind('/') + 1)];
        _detail += "node " + node + " ";
        if (Chance(0.25)) return Chance(0.5) ? ClickInTree(node) : DoubleClickInTree(node);
        RightClickInTree(node);
        ChooseInOpenMenu();
        // A rename edits the node's name in place.
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            PressKey("Ctrl+A");
            for (const char c : std::string(kTexts[Below(std::size(kTexts))]))
                if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ')
                    PressKey(c == ' ' ? "Space" : std::string(1, char(std::toupper(static_cast<unsigned char>(c)))));
            PressKey(Chance(0.8) ? "Return" : "Esc");
        }
    }

    /// Chooses an entry of the open menu, and of its sub-menu when that one opens one; never Quit.
    void ChooseInOpenMenu() {
        for (int depth = 0; depth < 3; ++depth) {
            std::vector<std::string> entries = MenuEntries();
            std::erase_if(entries, [](const std::string& entry) { return entry == "-" || entry == "Quit"; });
            if (entries.empty()) break;
            const std::string entry = entries[Below(entries.size())];
            ++_reached["the menu entry " + entry];
            const std::vector<std::string> shown = MenuEntries();
            _askedForTheHeadset = _askedForTheHeadset || IsHeadsetHeader(entry);
            _detail += "menu " + entry + " ";
            if (_everyAction) {
                std::printf("choosing %s\n", _detail.c_str());  // said before, as it may crash
                std::fflush(stdout);
            }
            if (entry == "ZYRHumanCalibrationCmdHdr" && !HanPLMServices::GetCurrentErgoHuman()) {
                // As from its toolbar button: the command notes to developers that it has no human.
                const ExpectedDiagnostics noted;
                ChooseInMenu(entry);
                for (const std::string& report : noted.reports) EXPECT_NE(report.find(": occ"), report.npos) << report;
                break;
            }
            ChooseInMenu(entry);
            if (MenuEntries() == shown) break;  // no sub-menu opened
        }
        CloseMenus();
    }

    void UseTheMenuBar() {
        CloseMenus();
        std::vector<std::string> titles;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (const auto* bar = window->isVisible() ? window->findChild<QMenuBar*>() : nullptr) {
                for (const QAction* action : bar->actions())
                    if (action->isVisible() && action->isEnabled())
                        titles.push_back(action->text().remove('&').toStdString());
            }
        }
        if (titles.empty()) return;
        ClickMenuTitle(titles[Below(titles.size())]);
        ChooseInOpenMenu();
    }

    /// Opens Settings, uses a few of its controls as a person would, and leaves it by one of its buttons.
    void UseTheSettings() {
        CloseMenus();
        PressHeader("Settings");
        if (!IsShown("SettingsDialog")) return;
        for (int uses = int(Below(4)); uses > 0; --uses) {
            std::vector<Control> controls = PanelControls();
            std::erase_if(controls, [](const Control& control) {
                return control.owner != "SettingsDialog" || control.name == "OkButton" ||
                       control.name == "CancelButton";
            });
            if (controls.empty()) break;
            Use(controls[Below(controls.size())]);
            if (!IsShown("SettingsDialog")) return;
        }
        LeaveTheSettings();
    }

    void LeaveTheSettings() {
        static constexpr const char* kLeave[] = {"OkButton", "CancelButton", "ResetButton"};
        const char* button = kLeave[Below(std::size(kLeave))];
        if (IsShown(button)) Click(button);
        if (IsShown("SettingsDialog")) Click(Chance(0.5) ? "OkButton" : "CancelButton");
    }

    /// Plays the posture from the toolbar's Play and drives the player bar for a while.
    void PlayThePosture() {
        if (!IsShown("PlayerBar")) {
            CloseMenus();
            if (Chance(0.7) && Aim()) {
                const Pixel body = Project(InScene(Joint(JointId::Spine2).GetJointWMatrix().GetOrigin()));
                if (InView(body)) ClickAt(body);
            }
            if (!IsEnabled("Play")) return;
            PressHeader("Play");
            Advance(0.1);
        }
        static constexpr const char* kButtons[] = {"PlayForward", "PlayBackward", "Pause",        "GoToStart",
                                                   "GoToEnd",     "StepForward",  "StepBackward", "ClosePlayer"};
        for (int presses = int(Below(3)) + 1; presses > 0 && IsShown("PlayerBar"); --presses) {
            const std::string button = std::string("PlayerBar/") + kButtons[Below(std::size(kButtons))];
            if (IsShown(button) && IsEnabled(button)) Click(button);
            if (Chance(0.3) && IsShown("PlayerBar/PlayerPosition"))
                DragSlider("PlayerBar/PlayerPosition", Between(0, 1));
            Advance(Between(0.05, 1));
        }
    }

    void ImportOrExportATexture() {
        CloseMenus();
        if (Chance(0.6) && Aim()) {
            const Pixel body = Project(InScene(Joint(JointId::Spine2).GetJointWMatrix().GetOrigin()));
            if (InView(body)) ClickAt(body);
        }
        const char* header = Chance(0.5) ? "ZYRHumanImportTextureCmdHdr" : "ZYRHumanExportTextureCmdHdr";
        if (IsShown("Toolbar/" + std::string(header)) && IsEnabled(header)) PressHeader(header);
    }

    /// Clicks a button of an open panel that reads or writes a file, or else opens a panel that has some.
    void LoadOrSaveInAPanel() {
        static constexpr const char* kButtons[] = {
            "ZYRCalibrationPanel/ImportButton", "ZYRCalibrationPanel/ExportButton", "ImportButton", "Load", "Save",
            "HeadsetWindow/ReplayButton"};
        std::vector<const char*> shown;
        for (const char* button : kButtons)
            if (IsShown(button) && IsEnabled(button)) shown.push_back(button);
        if (!shown.empty()) {
            _detail += std::string(shown[Below(shown.size())]) + " ";
            return Click(_detail.substr(0, _detail.size() - 1));
        }
        if (Chance(0.5) && IsShown("IsoHumanSectionBtn") && IsEnabled("IsoHumanSectionBtn"))
            return Click("IsoHumanSectionBtn");
        CloseMenus();
        if (!HanPLMServices::GetCurrentErgoHuman()) {
            const ExpectedDiagnostics noted;  // the calibration notes to developers that it has no human
            Press("ZYRHumanCalibrationCmdHdr");
            for (const std::string& report : noted.reports) EXPECT_NE(report.find(": occ"), report.npos) << report;
        } else {
            Press("ZYRHumanCalibrationCmdHdr");
        }
    }

    void Resize() {
        static constexpr std::pair<int, int> kSizes[] = {
            {1440, 500}, {1600, 900}, {1500, 700}, {1800, 1100}, {1440, 1000}};
        const auto [width, height] = kSizes[Below(std::size(kSizes))];
        ResizeWindow(width, height);
    }

    /// Answers an open file dialog as a person might: a good file or a damaged one, a folder, a pipe, a missing file,
    /// or, to save, a new file, one in a missing folder or a folder; at times it is cancelled.
    void AnswerTheFileDialog() {
        if (Chance(0.1)) return CancelFileDialog();
        const std::string folder = ROBUSTNESS_FILES;
        std::string path, kind;
        if (IsSaving()) {
            switch (Below(4)) {
                case 0:
                    kind = "a folder";
                    path = TemporaryPath("");
                    break;
                case 1:
                    kind = "a file in a missing folder";
                    path = TemporaryPath("missing/saved.calib");
                    break;
                default: {
                    static constexpr const char* kNames[] = {"saved", "saved.calib", "saved.weights", "saved.png",
                                                             "saved.jpg"};
                    kind = kNames[Below(std::size(kNames))];
                    path = TemporaryPath(kind);
                }
            }
            kind = "saved to " + kind;
        } else {
            switch (Below(24)) {
                case 0:
                    kind = "a folder";
                    path = folder;
                    break;
                case 1:
                    kind = "a missing file";
                    path = folder + "/missing.calib";
                    break;
                case 2:
                    kind = "a huge file";
                    path = HugeFile();
                    break;
                case 3:
                    if (!_withoutFifo) {
                        kind = "a named pipe";
                        path = Fifo();
                        break;
                    }
                    [[fallthrough]];
                default:
                    kind = kFiles[Below(std::size(kFiles))];
                    path = folder + "/" + kind;
            }
        }
        ++_reached["a file dialog answered with " + kind];
        _detail += "file " + kind + " ";
        if (_everyAction) {
            std::printf("answering %s\n", _detail.c_str());  // said before, as a reader may hang
            std::fflush(stdout);
        }
        _mayBeRefused = true;
        ChooseFile(path);
        Advance(0.1);
    }

    static bool IsSaving() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (const auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
                return dialog->acceptMode() == QFileDialog::AcceptSave;
        }
        return false;
    }

    std::string HugeFile() {
        const std::string path = TemporaryPath("huge.replay");
        if (!std::filesystem::exists(path)) {
            std::ofstream out(path);
            for (int line = 0; line < 200000; ++line)
                out << line * 0.001 << " analog 2 0.5 " << std::string(8, '9') << '\n';
        }
        return path;
    }

    std::string Fifo() {
        const std::string path = TemporaryPath("pipe.calib");
        if (!std::filesystem::exists(path)) mkfifo(path.c_str(), 0600);
        return path;
    }

    void UndoIfAny() {
        if (Editor() && !UndoTitle().empty()) Undo();
    }

    void RedoIfAny() {
        if (Editor() && !RedoTitle().empty()) Redo();
    }

    void CloseTheDocument() {
        CloseMenus();  // An open menu or a combo's list would take the keys.
        CloseDocument();
    }

    /// As a person does: the toolbar's button, Ctrl+N, or the button that the empty view offers.
    void MakeANewDocument() {
        CloseMenus();
        switch (Below(3)) {
            case 0:
                _detail = "the toolbar";
                return Click("Toolbar/NewDocument");
            case 1:
                _detail = "Ctrl+N";
                return PressKey("Ctrl+N");
            default:
                _detail = "the view's button";
                return Click("NewDocumentButton");
        }
    }

    /// Counts what the window shows and runs after an action, for the report at the end of a long run.
    void Observe() {
        if (!HasDocument()) ++_reached["the window without a document"];
        for (const char* section : kSections)
            if (IsShown(section) && IsChecked(section)) ++_reached[std::string("the section ") + section];
        for (const char* name : kPanelHeaders) {
            const ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(name);
            if (header && (header->GetRunningCommand() || (header->IsCheckHeader() && Runs(*header))))
                ++_reached[std::string("the command of ") + name];
        }
        if (IsShown("HeadsetWindow")) ++_reached["the headset window"];
        if (IsShown("ZYRCalibrationPanel")) ++_reached["the calibration panel"];
        if (IsShown("KinConnectionPanel") && IsShown("PlayerBar")) ++_reached["the connection editor with a player"];
        if (Headset::HeadsetSystem::Get().IsReplaying()) ++_reached["a replay playing"];
        if (SessionRuns()) ++_reached["a headset session"];
        if (const ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(ZYRHumanIncarnationSkillSet::kHeader);
            header && header->GetRunningCommand())
            ++_reached["an incarnation"];
        for (const Ref<ZYRIPLMNavOccurrence>& product : Humans())
            if (HanPLMServices::GetHumanData(product)->human->iso) ++_reached["a parametric human"];
    }

    // Checks.

    void CheckNumbers() {
        for (const Ref<ZYRIPLMNavOccurrence>& product : Humans()) {
            const HumanData* data = HanPLMServices::GetHumanData(product);
            for (const ZYRRTHumanSkeletonJoint* joint : data->skeleton->listJoints) {
                const ZYRMathTransformation world = joint->GetJointWMatrix();
                const ZYRMathPoint origin = world.GetOrigin();
                ASSERT_TRUE(std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z))
                    << joint->GetName();
                for (const Degree degree : kDegrees)
                    ASSERT_TRUE(std::isfinite(joint->GetFAPAngles()[degree])) << joint->GetName();
            }
            for (const auto& mesh : data->human->GetSkinnedMeshes()) {
                for (const ZYRMathPointf& vertex : mesh->GetSkinnedPositions())
                    ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
            }
        }
    }

    /// A joint that the action moved stands within its enabled limits.
    void CheckLimits(const Snapshot& before) {
        if (Take().values.size() != before.values.size()) return;  // A human came or went.
        std::size_t value = 0;
        for (const Ref<ZYRIPLMNavOccurrence>& product : Humans()) {
            value += kPlacement;
            for (const ZYRRTHumanSkeletonJoint* joint : HanPLMServices::GetHumanData(product)->skeleton->listJoints) {
                const ZYRMathVector angles = joint->GetJointLEulerAngles();
                bool moved = false;
                for (int axis = 0; axis < 3; ++axis) moved |= angles[axis] != before.values[value++];
                if (!moved) continue;
                for (const Degree degree : kDegrees) {
                    if (!joint->IsLimitsEnabled(degree)) continue;
                    const AngleRange range = joint->GetRange(degree);
                    const double angle = joint->GetFAPAngles()[degree];
                    EXPECT_TRUE(angle >= range.low - kLimitTolerance && angle <= range.high + kLimitTolerance)
                        << joint->GetName() << " " << NameOf(joint->GetAxis(degree)) << " at " << angle << " past ["
                        << range.low << ", " << range.high << "]";
                }
            }
        }
    }

    /// A toolbar toggle shows its header's state, and a panel's toggle is pressed exactly while its command runs,
    /// which may be placing a human after its panel has closed.
    void CheckToggles() {
        for (const ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) {
            if (!header->IsCheckHeader()) continue;
            const bool pressed = header->GetCmdState() == CheckState::Pressed;
            const std::string part = "Toolbar/" + header->GetName();
            if (IsShown(part)) {
                EXPECT_EQ(IsChecked(part), pressed) << header->GetName();
            }
            if (IsPanelToggle(*header)) {
                EXPECT_EQ(Runs(*header), pressed) << header->GetName();
            }
        }
    }

    /// Undo of the steps that the action made gives back the very state before it, and redo the very state after
    /// it. While humans move by themselves only the titles are compared, and on a full stack, where the count of new
    /// steps cannot be told, only the last step's undo and redo.
    void CheckUndoRedo(const Snapshot& before, std::size_t steps, bool moving) {
        ++_undoneAndRedone;
        const Snapshot done = Take();
        const std::string title = UndoTitle();
        // On a full stack the oldest steps went to make room, and the new ones cannot be counted.
        const std::size_t count = UndoStack::Current().GetUndoCount();
        const std::size_t made = count > steps && count < UndoStack::kMaxSteps ? count - steps : 0;
        std::string undone;
        const std::size_t misses = _misses;
        for (std::size_t step = 0; step < std::max<std::size_t>(made, 1); ++step) {
            undone += "\"" + UndoTitle() + "\" ";
            UndoByTheToolbar();
        }
        // A step that the pointer could not undo or redo, with the toolbar and the Edit menu out of reach, leaves
        // nothing to compare.
        const auto missed = [&] {
            if (_misses == misses) return false;
            ++_reached["an undo check given up, as neither the toolbar nor the Edit menu could be reached"];
            return true;
        };
        if (missed()) return;
        EXPECT_TRUE(moving || made == 0 || Take() == before || Evolves())
            << "undo of \"" << title << "\" and the " << made - 1
            << " steps before it did not give back the state before them"
            << " (" << undone << "undone, \"" << UndoTitle() << "\" next): " << Difference(before, Take());
        for (std::size_t step = 0; step < std::max<std::size_t>(made, 1); ++step) RedoByTheToolbar();
        if (missed()) return;
        EXPECT_EQ(UndoTitle(), title);
        EXPECT_TRUE(moving || Take() == done || Evolves()) << "undo then redo of \"" << title << "\" changed the state";
    }

    // Helpers.

    /// Ctrl+Z in a box that has the focus takes back what was typed in it; the toolbar's buttons are the document's,
    /// and so are the Edit menu's entries, which stand in for them while a window that was moved lies over them. A
    /// popup left open, as a part's colours stay open after a choice, takes the click that closes it and presses
    /// nothing under it: it is closed first, as a person closes it before reaching for the toolbar.
    void UndoByTheToolbar() { StepHistory("Undo"); }
    void RedoByTheToolbar() { StepHistory("Redo"); }
    void StepHistory(const std::string& entry) {
        CloseMenus();
        const std::string button = "Toolbar/" + entry;
        const Bounds bounds = BoundsOf(button);
        if (Reaches({bounds.width / 2, bounds.height / 2}, button)) return Click(button);
        ++_reached["the Edit menu's " + entry + " for the toolbar's, under a window"];
        ClickMenuTitle("Edit");
        ChooseInMenu(entry);
    }
    static bool IsHeadsetHeader(std::string_view header) {
        return std::ranges::find(kHeadsetHeaders, header) != std::end(kHeadsetHeaders);
    }
    /// Presses a command's header, noting whether it asks for the headset.
    void Press(const std::string& header) {
        _askedForTheHeadset = _askedForTheHeadset || IsHeadsetHeader(header);
        PressHeader(header);
    }

    static constexpr std::size_t kPlacement = 12;

    Snapshot Take() const {
        Snapshot snapshot;
        if (!Editor()) return snapshot;
        for (const Ref<ZYRIPLMNavOccurrence>& product : Humans()) {
            const ZYRMathTransformation placement = product->GetAbsPosition();
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    snapshot.values.push_back(placement.GetMatrix()(row, column));
            for (int axis = 0; axis < 3; ++axis) snapshot.values.push_back(placement.GetVector()[axis]);
            const HumanData* data = HanPLMServices::GetHumanData(product);
            const std::vector<double> angles = data->skeleton->GetJointsLEulerAngles();
            snapshot.values.insert(snapshot.values.end(), angles.begin(), angles.end());
            for (const auto& mesh : data->human->GetSkinnedMeshes()) {
                snapshot.meshes.push_back(product->GetAlias() + "/" + mesh->GetMeshName() + " " +
                                          std::to_string(mesh->GetSkinnedPositions().size()) + " vertices " +
                                          std::to_string(mesh->materials.size()) + " materials");
                for (const ZYRMathPointf& vertex : mesh->GetSkinnedPositions())
                    snapshot.skins.insert(snapshot.skins.end(), {vertex.x, vertex.y, vertex.z});
                for (const ZYRRTHumanMaterial& material : mesh->materials) {
                    snapshot.skins.insert(snapshot.skins.end(), material.color.begin(), material.color.end());
                    for (const HanTexture& texture : material.textures) snapshot.textures.push_back(Describe(texture));
                }
            }
        }
        return snapshot;
    }

    /// Whether the humans change with no input at all, as hair swings after a move or a blend goes on: then a
    /// difference from an earlier look is no one's doing. Asked only when a check would fail.
    bool Evolves() {
        const Snapshot now = Take();
        Advance(0.1);
        const bool evolves = !(Take() == now);
        if (evolves) ++_reached["a check passed over, as the humans moved by themselves"];
        return evolves;
    }

    /// What differs between two snapshots, for a failure's message.
    static std::string Difference(const Snapshot& before, const Snapshot& after) {
        const auto count = [](const auto& a, const auto& b) {
            if (a.size() != b.size()) return std::to_string(a.size()) + " values, then " + std::to_string(b.size());
            std::size_t differ = 0, first = a.size();
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!(a[i] == b[i])) first = std::min(first, i), ++differ;
            std::string text = std::to_string(differ) + " values differ, the first at " + std::to_string(first);
            if constexpr (std::is_arithmetic_v<typename std::decay_t<decltype(a)>::value_type>) {
                if (first < a.size()) {
                    std::ostringstream values;
                    values.precision(17);
                    values << " (" << a[first] << ", then " << b[first] << ")";
                    text += values.str();
                }
            }
            return text;
        };
        std::string text = "placements and angles: " + count(before.values, after.values) +
                           "; skins and colours: " + count(before.skins, after.skins) +
                           "; textures: " + count(before.textures, after.textures);
        if (before.meshes != after.meshes) {
            const auto [was, is] = std::ranges::mismatch(before.meshes, after.meshes);
            text += "; meshes: " + std::to_string(before.meshes.size()) + ", then " +
                    std::to_string(after.meshes.size()) + ", first \"" + (was != before.meshes.end() ? *was : "") +
                    "\", then \"" + (is != after.meshes.end() ? *is : "") + "\"";
        }
        for (std::size_t i = 0; i < std::min(before.textures.size(), after.textures.size()); ++i)
            if (before.textures[i] != after.textures[i])
                return text + " (\"" + before.textures[i] + "\", then \"" + after.textures[i] + "\")";
        return text;
    }

    static std::string Describe(const HanTexture& texture) {
        if (!texture.image) return texture.path;
        const std::span<const std::uint8_t> pixels = texture.image->GetPixels();
        const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size());
        return texture.path + " " + std::to_string(texture.image->GetWidth()) + "x" +
               std::to_string(texture.image->GetHeight()) + " " + std::to_string(std::hash<std::string_view>()(bytes));
    }

    /// Makes a random human the one that the gestures aim at. False when there is none.
    bool Aim() {
        const auto humans = Humans();
        if (humans.empty()) return false;
        occurrence = humans[Below(humans.size())];
        human = HanPLMServices::GetHumanData(occurrence);
        return human && human->skeleton;
    }

    /// A toggle "<name>ChkHdr" starts and stops the command of "<name>Hdr", which may also have been started another
    /// way (a menu, a double click) and then registers itself.
    static bool Runs(const ZYRCommandHeader& toggle) {
        const std::string name = toggle.GetName().substr(0, toggle.GetName().size() - std::strlen("ChkHdr"));
        const ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(name + "Hdr");
        return (header && header->GetRunningCommand()) || !HanUIServices::GetRegisteredCommands(name.c_str()).empty();
    }
    /// A joint with a bone, of a random human, which the gestures then aim at.
    std::optional<int> ABone() {
        if (!Aim()) return std::nullopt;
        std::vector<int> bones;
        for (const ZYRRTHumanSkeletonJoint* joint : Skeleton().listJoints)
            if (!joint->GetChildren().empty()) bones.push_back(joint->GetJointID());
        if (bones.empty()) return std::nullopt;
        return bones[Below(bones.size())];
    }

    static bool IsPanelToggle(const ZYRCommandHeader& header) {
        return header.GetName() == kCreationButton || header.GetName() == kEditionButton ||
               header.GetName() == "ZYRHumanAvatarCmdChkHdr";
    }

    /// Closes an open menu or a combo's list, which would take the keys and the clicks.
    void CloseMenus() {
        for (int tries = 0; tries < 3 && QApplication::activePopupWidget(); ++tries) PressKey("Esc");
    }

    bool Offers(CompassElement element) {
        if (!Editor()) return false;
        const std::optional<ZYRMathPoint2Df> pixel = Compass().FindPixelOf(element);
        return pixel && InView({int(std::lround(pixel->x)), int(std::lround(pixel->y))});
    }

    bool InView(Pixel pixel) {
        constexpr int kMargin = 4;
        const Bounds view = BoundsOf("View");
        return pixel.x >= kMargin && pixel.y >= kMargin && pixel.x < view.width - kMargin &&
               pixel.y < view.height - kMargin;
    }

    Pixel AnyPixel() {
        const Bounds view = BoundsOf("View");
        return {int(Below(view.width - 8)) + 4, int(Below(view.height - 8)) + 4};
    }

    std::size_t Below(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_random); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(_random); }

    std::mt19937_64 _random;
    std::size_t _misses = 0;
    bool _progress = false;
    /// Whether the action in progress pressed a headset header; whether the headset's module has been mapped.
    bool _askedForTheHeadset = false;
    bool _headsetLoaded = false;
    std::size_t _undoneAndRedone = 0;
    /// Whether the action gave a reader a file, which it may refuse with an error.
    bool _mayBeRefused = false;
    bool _withoutFifo = false;
    bool _everyAction = false;
    /// Whether the action used a control that changes humans with no undo step.
    bool _needsNoStep = false;
    /// What the action used, for its failures.
    std::string _detail;
    std::map<std::string, std::size_t> _reached;
    std::map<std::string, std::size_t> _popupTexts;
};

// What the random user found, kept as cases of its own.

TEST_F(RandomUser, APanelThatRefusesToOpenLeavesThePlacementAndItsPrompt) {
    PressHeader(kCreationButton);
    DoubleClick(Item("WomanSection/ListView", 0));
    const std::string placing = Text("Prompt");
    ASSERT_FALSE(IsShown("BtnValidate"));

    ExpectPopup();  // Nobody is selected yet.
    PressHeader(kEditionButton);
    EXPECT_EQ(Text("Prompt"), placing);
    EXPECT_TRUE(IsChecked(kCreationButton));

    ClickAt(Project({-500, -700, 0}));
    EXPECT_FALSE(IsChecked(kCreationButton));
    EXPECT_NE(Text("Prompt"), placing);
    ASSERT_EQ(Humans().size(), 1u);
    EXPECT_NEAR(Humans().front()->GetAbsPosition().GetOrigin().x, -500, 15);
}

// Seed 33 found the neck and the head of an incarnated human turned as far as the user's head, past their limits.
TEST_F(RandomUser, AnIncarnatedHeadTurnsWithTheHeadsetOnlyAsFarAsTheNeckAndTheHeadBend) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    Incarnate();
    const ZYRCommandHeader* incarnation = ZYRCommandHeader::GetHeaderFromList(ZYRHumanIncarnationSkillSet::kHeader);
    ASSERT_TRUE(incarnation && incarnation->GetRunningCommand());
    const ZYRMathVector neckAtRest = Joint(JointId::Neck).GetJointLEulerAngles();

    // The user rolls the head to the shoulder and looks far up, beyond what a neck allows.
    FocusView();
    HoldKey("[");
    Advance(1.5);
    ReleaseKey("[");
    const Bounds view = BoundsOf(kView);
    Drag({view.width / 2, view.height / 2}, {view.width / 2, 20}, Mouse::Right, kView);
    Advance(0.1);

    EXPECT_NE(Joint(JointId::Neck).GetJointLEulerAngles(), neckAtRest) << "the neck follows the headset";
    for (const int id : {JointId::Neck, JointId::Head}) {
        const ZYRRTHumanSkeletonJoint& joint = Joint(id);
        for (const Degree degree : kDegrees) {
            if (!joint.IsLimitsEnabled(degree)) continue;
            const AngleRange range = joint.GetRange(degree);
            const double angle = joint.GetFAPAngles()[degree];
            EXPECT_TRUE(angle >= range.low - kLimitTolerance && angle <= range.high + kLimitTolerance)
                << joint.GetName() << " " << NameOf(joint.GetAxis(degree)) << " at " << angle << " past [" << range.low
                << ", " << range.high << "]";
        }
    }
}

// Seeds 1313 and 40011 found the lower spine of an incarnated human turned past its limits towards the hands, as far
// as the chest's prediction reached for them.
TEST_F(RandomUser, AnIncarnatedChestTurnsTowardsTheHandsOnlyAsFarAsTheSpineTurns) {
    AddHuman();
    StartSession();
    Click("HMDPanel/ChestAiPrediction");
    ChooseIncarnation();
    Incarnate();
    const ZYRMathVector spineAtRest = Joint(JointId::Spine1).GetJointLEulerAngles();

    // Both hands far to the user's right, ahead.
    ReplayBuilder replay;
    replay.Controller(0, "right", 600, 1250, -100, -1.2).Controller(0, "left", 450, 1250, -200, -1.0);
    Play(replay, 0.2, "aside.replay");

    const ZYRRTHumanSkeletonJoint& spine = Joint(JointId::Spine1);
    EXPECT_NE(spine.GetJointLEulerAngles(), spineAtRest) << "the chest turns towards the hands";
    for (const Degree degree : kDegrees) {
        if (!spine.IsLimitsEnabled(degree)) continue;
        const AngleRange range = spine.GetRange(degree);
        const double angle = spine.GetFAPAngles()[degree];
        EXPECT_TRUE(angle >= range.low - kLimitTolerance && angle <= range.high + kLimitTolerance)
            << NameOf(spine.GetAxis(degree)) << " at " << angle << " past [" << range.low << ", " << range.high << "]";
    }
}

// Seed 35 found the posture editor's selectors doing nothing once the posture section that drew the skeleton had
// closed: the editor held on to the ended skeleton command.
TEST_F(RandomUser, ThePostureEditorSelectsBonesAfterThePostureSectionThatDrewTheSkeletonClosed) {
    OpenPosture();
    ExpectPopup(Answer::Yes);  // the posture editor ends the edition panel, whose posture section drew the skeleton
    PressHeader("HanEditPostureCmdHdr");
    Advance(0.2);
    ASSERT_TRUE(IsShown("EditPosturePanel"));
    ASSERT_FALSE(IsShown("PostureSectionBtn"));

    Click("EditPosturePanel/BodySelectorBtn");
    const std::size_t body = HanPLMServices::GetBonesFromCSO(human, false).size();
    EXPECT_GT(body, 40u) << "the body's bones are selected";
    Click("EditPosturePanel/LeftHandSelectorBtn");
    const std::size_t hand = HanPLMServices::GetBonesFromCSO(human, false).size();
    EXPECT_GT(hand, 10u) << "the hand's bones are selected";
    EXPECT_LT(hand, body);
}

TEST_F(RandomUser, VisionWithoutAHumanSaysSoAndOpensNoPanel) {
    ExpectPopup();
    PressHeader("ZYRHumanVisionPanelHdr");
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back().title, "No Human Selected");
    EXPECT_TRUE(ZYRHumanVisionPanel::GetRunningPanels().empty());
}

// A short run of each seed; the long runs set MANIKIN_RANDOM_ACTIONS and MANIKIN_RANDOM_SEED, with the first case.
struct SeedCase {
    const char* name;
    std::size_t seed;
    std::size_t actions;
    /// Found by a long run that left the named pipe out, as MANIKIN_RANDOM_WITHOUT_FIFO does.
    bool withoutFifo = false;
};

const SeedCase kSeeds[] = {
    {"First", 1, 150},
    {"Second", 2, 150},
    // Found, at its action 16425, a placement that moved its human by a rounding error when Ctrl was pressed for an
    // undo, so that the redo did not give back the very position. The actions have grown since, and the seed now
    // takes another road.
    {"ThatFoundAnInexactRedo", 48271, 150},
    // Found, at its action 613, an incarnated neck turned past its limits (the case above has it in a few steps).
    {"ThatFoundANeckPastItsLimits", 33, 620},
    // Found, at its action 418, a context menu of the tree deleted while its entry still ran: the export that it
    // started showed a progress, whose event loop deleted the menu that had closed (the export journeys have it).
    {"ThatFoundAMenuDeletedUnderItsEntry", 606, 420},
    // Found, at its action 599, the footer's symmetry refreshing the selection of a skeleton command that had ended.
    {"ThatFoundASymmetryOfAnEndedSkeleton", 707, 600},
    // Found, at its action 564, a calibration import given a named pipe that waited for ever; at its action 190 the
    // random user reached for the tree of a document that it had closed.
    {"ThatWaitsOnANamedPipe", 1313, 565},
    // Found, at its action 1345, the symmetry refreshing a selection that held a joint without a handle in the view.
    // On a later road, at its action 222, in a window 500 pixels high, a Settings dialog whose buttons lay below the
    // window, and which lay over the toolbar and the empty view's New button (the settings journeys have it).
    {"ThatFoundASettingsDialogTallerThanTheWindow", 40004, 230},
    // Found, at its action 119, an incarnated chest turned past the spine's limits towards the hands (a case above has
    // it in a few steps). On an older road, at its action 2059, an undo of a new human's two steps that left the
    // human, as the random user's click missed the toolbar's Undo under that Settings dialog.
    {"ThatFoundAChestPastTheSpinesLimits", 40011, 120, true},
    // Found, at its action 300, an undo of a change of body part that gave back other skin meshes and another mixed
    // skin texture than those before it: the click for the toolbar's Undo had landed on the part's colours, left open
    // after the choice, and undone nothing.
    {"ThatFoundABodyPartThatUndoDoesNotGiveBack", 40015, 301, true},
};

// Seeds whose runs take from a minute to an hour and a half, too long for every run of the suite. MANIKIN_RANDOM_LONG=1
// adds them, as Long/RandomUserSeed.Runs/..., for a run by hand; each joins the table above once its road is short.
const SeedCase kLongSeeds[] = {
    // Found, at its action 2486, the hips of a human at a non-finite place after a replay that strayed far. It passes
    // now, but takes some five minutes under the sanitizers, and there the leak checker reports, at the end, 240 bytes
    // kept by a library that was unloaded.
    {"ThatFoundNonFiniteHipsAfterAReplay", 1010, 2487},
    // Found, at its action 4904, the random user choosing the lever in a document that had none to offer.
    {"ThatFoundNoLeverToPlay", 60005, 4906},
    // Found, at its action 4806, the anthropometry tester taking its values when a click in the view moved the focus:
    // a change with no step, as that developers' panel makes, which the random user had not counted. It passes, in
    // some fifteen minutes under the sanitizers, where the panel takes its values some actions later than in release.
    {"ThatFoundAFloatingBoxWithoutSteps", 61002, 4808},
    // Found, at its action 44344, the footer's symmetry pressed while the skeleton command that it followed had ended
    // (the footer now gives the symmetry back to its panel then). It passes, in about an hour in release.
    {"ThatFoundTheFootersSkeletonGone", 60001, 44345},
    // At its action 47916, a drag of a bone that had not ended in 180 s, on a machine under a load of some 25. Run
    // again, on a load of some 15, it passes, in about an hour and a half in release.
    {"ThatFoundABoneDragThatDidNotEnd", 60004, 47917},
    // At its action 52274, a pull of an arrow of the compass during which the body's mesh changed with no step, on
    // the random user from before it counted the panels without steps. It passes, in about an hour in release.
    {"ThatFoundABodyThatChangedWithoutAStep", 60006, 52275},
    // At its action 68256, a use of the menu bar that had not ended in 180 s: the vision panel, its field narrowed to
    // a few degrees in its boxes, drew its picture from a panorama of some hundred million pixels (the vision
    // journeys have the narrowest field). It passes, in some fifty minutes in release.
    {"ThatFoundAMenuBarActionThatDidNotEnd", 60003, 68257},
    // Found, at its action 1173, an undo of a typed height that gave a parametric woman's top other vertices: the
    // step gave back the percentile alone, not the stature, the bones' own lengths or the body mixed on the pad (the
    // parametric journeys have it in a few steps). It passes in about a minute in release.
    {"ThatFoundAHeightThatUndoDidNotGiveBack", 62004, 1174},
    // Found, at its action 21089, the calibration's Apply, which sets the human's lengths with no step, as the
    // headset does; the random user had not counted it. It passes, in some fifteen minutes in release.
    {"ThatFoundTheCalibrationsApply", 62005, 21090},
    // Found, at its action 9823, a pull of the compass of the root-motion robot, which moves the human with no step,
    // and whose move joined the step before, so that undoing that step moved the human back (the robot journeys have
    // it in a few steps). It passes, in some eight minutes in release.
    {"ThatFoundARootMotionInTheStepBefore", 62006, 9824},
    // Found, at its action 9891, the undo of a pull of the compass on a human whose pins stayed where they were: the
    // pins were solved again from the stretched pose, which gave other angles by some millionths (the desk journeys
    // have it in a few steps). It passes, in some eleven minutes in release.
    {"ThatFoundAPinnedMoveThatUndoSolvedAgain", 64005, 9892},
};

class RandomUserSeed : public RandomUser, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(RandomUserSeed, Runs) {
    Run(GetParam().seed, GetParam().actions, GetParam().withoutFifo);
}

INSTANTIATE_TEST_SUITE_P(, RandomUserSeed, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<SeedCase>& info) { return info.param.name; });
std::vector<SeedCase> LongSeeds() {
    if (std::getenv("MANIKIN_RANDOM_LONG") == nullptr) return {};
    return {std::begin(kLongSeeds), std::end(kLongSeeds)};
}

INSTANTIATE_TEST_SUITE_P(Long, RandomUserSeed, ::testing::ValuesIn(LongSeeds()),
                         [](const ::testing::TestParamInfo<SeedCase>& info) { return info.param.name; });

}  // namespace
