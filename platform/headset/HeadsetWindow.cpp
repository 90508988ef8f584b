/*
 * Docks a window with the headset's view and a strip of controls in the main window, and keeps the
 * mirror settings and the notice that the free functions set and read. The controls write to the
 * system's desk, not to its state; at each tick OnFrame reads the state back into the strip with
 * signals blocked, so that showing a value does not set it. While it is shown, the window holds a
 * Use, which keeps those ticks coming. The mirror settings and the notice live outside the window,
 * so they can be set before it exists.
 */
#include "headset/HeadsetWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Catalogues.h"
#include "core/Clock.h"
#include "headset/HumanBehavior.h"
#include "headset/Motions.h"
#include "headset/Session.h"
#include "headset/private/HeadsetScene.h"
#include "headset/private/HeadsetView.h"
#include "human/plm/LengthUnits.h"
#include "scene/private/ViewerWidget.h"
#include "widgets/Dialogs.h"

using namespace Headset;

namespace {

QString Text(std::string_view key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return QString::fromStdString(ZYRMsgCatalog::BuildMessage("ZYRHeadset", key, parameters));
}

/// Body places of the trackers, and where they are on a user who stands at the room's origin.
struct TrackerPlace {
    // The message key of the place's name, looked up through Text when the lists are filled.
    const char* key;
    // In millimetres; y is the height in the room, and a negative z lies ahead of the user, who
    // faces -z.
    ZYRMathPoint position;
};
const TrackerPlace kPlaces[] = {
    {"Place.Chest", {0, 1350, -100}},          {"Place.Hip", {0, 1000, -80}},
    {"Place.RightForearm", {260, 1050, -120}}, {"Place.LeftForearm", {-260, 1050, -120}},
    {"Place.RightCalf", {110, 420, -60}},      {"Place.LeftCalf", {-110, 420, -60}},
    {"Place.RightFoot", {110, 80, -60}},       {"Place.LeftFoot", {-110, 80, -60}},
};
constexpr int kPlaceCount = int(std::size(kPlaces));

/// How the desktop viewer shows the headset; the headset commands may switch it off.
struct DeskMirror {
    bool mirrored = false;
    // 1 covers the desktop viewer in full and wins over `mirrored`; with 0, `mirrored` decides
    // whether there is an inset.
    int mode = 0;
};
DeskMirror& DesktopMirror() {
    static DeskMirror mirror;
    return mirror;
}

QString HandName(Hand hand) {
    return Text(hand == Hand::Right ? "Hand.Right" : "Hand.Left");
}

// The first main window among the top-level widgets, or null while there is none.
QMainWindow* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget)) return window;
    }
    return nullptr;
}

/// The window: the view on the left, a narrow strip of controls on the right.
class HeadsetWindow : public QDockWidget {
public:
    static constexpr int kStripWidth = 230;

    HeadsetWindow() : QDockWidget(Text("Window.Title")) {
        setObjectName("HeadsetWindow");
        setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
        setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                    QDockWidget::DockWidgetFloatable);

        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(4, 4, 4, 4);
        // The view has to exist before the strip: CreateStrip ends with UpdateStatus, which asks
        // _view for the active hand.
        _view = HeadsetView::Make(_scene.GetViewer(), _scene);
        _scene.SetWidget(_view);
        row->addWidget(_view, 1);
        // In a short window the strip scrolls rather than being cut.
        auto* scroll = new QScrollArea;
        scroll->setObjectName("HeadsetControlsScroll");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(CreateStrip());
        // The scroll bar's width is added because sideways scrolling is off: a narrower area would
        // cut the controls once the bar appears.
        scroll->setFixedWidth(kStripWidth + scroll->verticalScrollBar()->sizeHint().width());
        row->addWidget(scroll);
        setWidget(content);
        _view->onActiveHandChanged = [this] { UpdateStatus(); };

        HeadsetSystem& system = HeadsetSystem::Get();
        _system += system.FrameDrawn.Connect([this] { OnFrame(); });
        _system += system.HapticsChanged.Connect([this](Hand) { UpdateStatus(); });
        ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
        _system += session->Changed.Connect([this] { OnSessionChanged(); });
        // Called once by hand, for a session that changed before this window was listening.
        OnSessionChanged();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDockWidget::showEvent(event);
        // Taken when not held already, so that repeated show events count as one Use.
        if (!_use) _use = std::make_unique<HeadsetSystem::Use>();
        SyncStrip();
        _scene.Refresh();
    }
    void hideEvent(QHideEvent* event) override {
        QDockWidget::hideEvent(event);
        // Gives up the window's own hold on the ticking. If a session still holds one, ticks go on
        // and OnFrame runs for a hidden window.
        _use.reset();
    }

private:
    QWidget* CreateStrip() {
        auto* strip = new QWidget;
        strip->setObjectName("HeadsetControls");
        strip->setFixedWidth(kStripWidth);
        auto* column = new QVBoxLayout(strip);
        column->setContentsMargins(0, 0, 0, 0);

        // The handlers write to the desk, and the next tick carries the value into the state. If a
        // replay drives that channel, its value wins there and SyncStrip sets the box back.
        _connected = AddCheck(*column, "Connected", Text("Connected"),
                              [](bool on) { HeadsetSystem::Get().Desk().connected = on; });
        _tracked =
            AddCheck(*column, "Tracked", Text("Tracked"), [](bool on) { HeadsetSystem::Get().Desk().tracked = on; });

        auto* handRow = new QHBoxLayout;
        handRow->addWidget(new QLabel(Text("PrimaryHand")));
        _primary = new QComboBox;
        _primary->setObjectName("PrimaryHand");
        // The items stand in the order of Hand, since the index is cast to it here and from it in
        // SyncStrip: 0 is right, 1 is left.
        _primary->addItems({HandName(Hand::Right), HandName(Hand::Left)});
        QObject::connect(_primary, &QComboBox::currentIndexChanged,
                         [](int index) { HeadsetSystem::Get().Desk().primary = Hand(index); });
        handRow->addWidget(_primary, 1);
        column->addLayout(handRow);

        auto* trackersTitle = new QLabel(Text("Trackers"));
        trackersTitle->setObjectName("TrackersTitle");
        column->addWidget(trackersTitle);
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(1);
        for (int number = 1; number <= kTrackers; ++number) AddTracker(*grid, number);
        column->addLayout(grid);

        // Puts the headset, the controllers and the trackers where the incarnated human's eyes, hands and body are in
        // its reference pose: a person cannot hold a pose that closely.
        _reference = new QPushButton(Text("ReferencePose"));
        _reference->setObjectName("ReferencePose");
        _reference->setToolTip(Text("ReferencePose.Tip"));
        _reference->setEnabled(false);
        QObject::connect(_reference, &QPushButton::clicked, [this] { TakeReferencePose(); });
        // Whatever a pose or a replay left, the user stands up again where they are, hands before them.
        auto* standUp = new QPushButton(Text("StandUp"));
        standUp->setObjectName("StandUp");
        standUp->setToolTip(Text("StandUp.Tip"));
        QObject::connect(standUp, &QPushButton::clicked, [this] { StandUp(); });
        column->addWidget(_reference);
        column->addWidget(standUp);

        _mirror = AddCheck(*column, "Mirroring", Text("Mirroring"), [](bool on) { DesktopMirror().mirrored = on; });
        // The bool becomes the mode: ticked gives 1, unticked 0.
        _full = AddCheck(*column, "FullDesktop", Text("FullDesktop"), [](bool on) { DesktopMirror().mode = on; });

        AddMotion(*column);

        auto* replay = new QPushButton(Text("Replay"));
        replay->setObjectName("ReplayButton");
        QObject::connect(replay, &QPushButton::clicked, [this] { ChooseReplay(); });
        column->addWidget(replay);

        column->addStretch(1);
        _status = new QLabel;
        _status->setObjectName("Status");
        _status->setWordWrap(true);
        column->addWidget(_status);
        UpdateStatus();
        return strip;
    }

    // `apply` runs whenever the tick changes, by a click or from code, so code that just shows a
    // value has to block the box's signals. The new box starts unticked without calling it.
    QCheckBox* AddCheck(QVBoxLayout& column, const char* name, const QString& text, std::function<void(bool)> apply) {
        auto* box = new QCheckBox(text);
        box->setObjectName(name);
        QObject::connect(box, &QCheckBox::toggled, std::move(apply));
        column.addWidget(box);
        return box;
    }

    /// Calibration motions of a person of the height given, played as replays.
    void AddMotion(QVBoxLayout& column) {
        auto* title = new QLabel(Text("Motion"));
        title->setObjectName("MotionTitle");
        column.addWidget(title);
        auto* motion = new QComboBox;
        motion->setObjectName("MotionKind");
        // The chosen index is cast to a Motion below, so in another order the list would play a
        // motion other than the one it names.
        for (const char* key : {"Motion.HandSwing", "Motion.ForearmSwing", "Motion.ArmSwing", "Motion.ArmsSpread"}) {
            motion->addItem(Text(key));
        }
        column.addWidget(motion);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(Text("Motion.Height")));
        auto* height = new QDoubleSpinBox;
        height->setObjectName("MotionHeight");
        // Set before ShowMotionHeight, which writes through this member.
        _motionHeight = height;
        ShowMotionHeight(kMotionHeight);
        row->addWidget(height, 1);
        auto* play = new QPushButton(Text("Motion.Play"));
        play->setObjectName("PlayMotion");
        row->addWidget(play);
        column.addLayout(row);
        QObject::connect(play, &QPushButton::clicked, [this, motion] {
            HeadsetSystem& system = HeadsetSystem::Get();
            // The head comes from the state, not the desk, so during a replay it is the one that
            // the replay has reached.
            system.Play(MakeCalibrationMotion(Motion(motion->currentIndex()), MotionBody{MotionHeightMM()},
                                              system.GetState().head));
            UpdateStatus();
            // Takes the focus off the button, so that the next keys go to the view.
            _view->setFocus(Qt::OtherFocusReason);
        });
    }

    /// The motion's height, shown in the unit of the settings.
    void ShowMotionHeight(double millimetres) {
        const std::string symbol = HanIVServices::GetCurrentLengthUnitSymbol();
        const QSignalBlocker blocker(_motionHeight);
        _motionSymbol = symbol;
        // Decimals come first, then range, then value: the spin box rounds to its decimals and
        // clamps the value to its range, which by default ends at 99.99 and would cut 1750. A
        // height of 1755 mm shows as 1755 in mm and as 1.755 in m.
        _motionHeight->setDecimals(symbol == "mm" ? 0 : symbol == "m" ? 3 : 1);
        _motionHeight->setRange(HanIVServices::GetLengthInActiveUnits(kLeastMotionHeight),
                                HanIVServices::GetLengthInActiveUnits(kGreatestMotionHeight));
        // One step is 10 mm in whatever unit is shown, such as 0.01 in metres.
        _motionHeight->setSingleStep(HanIVServices::GetLengthInActiveUnits(10));
        _motionHeight->setSuffix(QString::fromStdString(" " + symbol));
        _motionHeight->setValue(HanIVServices::GetLengthInActiveUnits(millimetres));
    }
    // Reads the box in the unit of the settings, so the result is right just while the box shows
    // that unit. OnFrame therefore converts the box before it reads it.
    double MotionHeightMM() const { return HanIVServices::ConvertCurrentLengthUnitToMM(_motionHeight->value()); }

    void AddTracker(QGridLayout& grid, int number) {
        const int row = number - 1;
        auto* present = new QCheckBox(QString::number(number));
        present->setObjectName(QString("Tracker%1").arg(number));
        auto* place = new QComboBox;
        place->setObjectName(QString("TrackerPlace%1").arg(number));
        for (const TrackerPlace& entry : kPlaces) place->addItem(Text(entry.key));
        // There are eight places for ten trackers, so the default wraps round: trackers 9 and 10
        // start at the chest and the hip, as 1 and 2 do. It is set before the signals are
        // connected, or `apply` would run with the box unticked and remove a tracker that the desk
        // already has.
        place->setCurrentIndex(row % kPlaceCount);
        const auto apply = [number, present, place] {
            auto& tracker = HeadsetSystem::Get().Desk().trackers[number - 1];
            if (!present->isChecked()) {
                tracker.reset();
                return;
            }
            // A tracker stands where its body place is on the user, who may have walked.
            const Pose& head = HeadsetSystem::Get().Desk().head;
            // A list without a choice has index -1, which is read as the first place.
            const ZYRMathPoint at = kPlaces[std::max(place->currentIndex(), 0)].position;
            // The height is the place's own and is not measured from the head. With the headset at
            // (500, 1600, 200), a chest tracker goes to (500, 1350, 100).
            tracker = Pose{{head.position.x + at.x, at.y, head.position.z + at.z}, {}};
        };
        QObject::connect(present, &QCheckBox::toggled, apply);
        QObject::connect(place, &QComboBox::currentIndexChanged, apply);
        // Kept for StandUp, which places the trackers again once the head has moved.
        _placeTracker[row] = apply;
        grid.addWidget(present, row, 0);
        grid.addWidget(place, row, 1);
        _trackers[row] = present;
    }

    void TakeReferencePose() {
        const std::vector<ZYRRTHumanIVSUIBehavior*>& connected = ZYRRTHumanIVSUIBehavior::Connected();
        // The button is enabled as of the last frame, so the human may have gone since, and back()
        // needs an element.
        if (connected.empty()) return;
        // The pose goes to the desk, so a running replay still overrides the channels it drives.
        connected.back()->ComputeReferencePose(HeadsetSystem::Get().Desk());
        _view->setFocus(Qt::OtherFocusReason);
    }

    void StandUp() {
        HeadsetSystem& system = HeadsetSystem::Get();
        // The replay is stopped first: stopping copies its last poses to the desk, which would
        // overwrite the standing ones if it came later.
        system.StopReplay();
        system.StandUp();
        // Comes after the head has been moved, since each tracker is placed by the desk's head.
        // One whose box is not ticked is taken away.
        for (const std::function<void()>& place : _placeTracker) place();
        _view->setFocus(Qt::OtherFocusReason);
    }

    void ChooseReplay() {
        _dialog = new ZYRDlgFile(nullptr, "HeadsetReplay", ZYRDlgFileOpen);
        _dialog->SetTitle(Text("Replay.Title").toStdString());
        _dialog->SetFilterStrings({{Text("Replay.Filter").toStdString(), "*.replay;*.txt"}});
        // Answers of an earlier dialog are dropped before this one is subscribed to; its answer
        // arrives through one of the two notifications below.
        _answers.Reset();
        _answers += Subscribe(_dialog.Get(), ZYRDlgFile::GetDiaOKNotification(), [this] { OnReplayChosen(); });
        _answers += Subscribe(_dialog.Get(), ZYRDlgFile::GetDiaCANCELNotification(), [this] { EndDialog(); });
        _dialog->SetVisibility(ZYRDlgVisibility::Show);
    }

    void EndDialog() {
        _answers.Reset();
        // The destruction is delayed because this runs inside the dialog's own notification.
        if (const Ref<ZYRDlgFile> dialog = std::move(_dialog)) dialog->RequestDelayedDestruction();
    }

    void OnReplayChosen() {
        // Read before EndDialog, which gives the dialog up.
        const std::string path = _dialog->GetSelection();
        EndDialog();
        ReplayParse parse = ReadReplayFile(path);
        if (!parse.replay) {
            const ZYRUnicodeString message =
                parse.error.line > 0
                    ? ZYRMsgCatalog::BuildMessage("ZYRHeadset", "Replay.BadLine",
                                                  {std::to_string(parse.error.line), parse.error.reason})
                    : ZYRMsgCatalog::BuildMessage("ZYRHeadset", "Replay.Unreadable", {path});
            // A command keeps a reference of its own until its delayed destruction.
            const Ref<ZYRDlgNotify> popup =
                new ZYRDlgNotify(nullptr, "HeadsetReplayError", ZYRDlgNfyError | ZYRDlgNfyOK | ZYRDlgWndModal);
            popup->DisplayBlocked(message, Text("Replay.Title").toStdString());
            popup->RequestDelayedDestruction();
            return;
        }
        // A file that fails returns above, so a replay already running goes on undisturbed.
        HeadsetSystem::Get().Play(std::move(*parse.replay));
        UpdateStatus();
        _view->setFocus(Qt::OtherFocusReason);
    }

    /// The strip shows what the system does, also when a replay drives it.
    void SyncStrip() {
        const State& state = HeadsetSystem::Get().GetState();
        const auto set = [](QCheckBox* box, bool on) {
            if (box->isChecked() == on) return;
            // Without the blocker the box's handler would run: a tracker shown from a replay would
            // be put at its body place on the desk, and a mode would be written there.
            const QSignalBlocker blocker(box);
            box->setChecked(on);
        };
        set(_connected, state.connected);
        set(_tracked, state.tracked);
        for (int i = 0; i < kTrackers; ++i) set(_trackers[i], state.trackers[i].has_value());
        if (_primary->currentIndex() != int(state.primary)) {
            const QSignalBlocker blocker(_primary);
            _primary->setCurrentIndex(int(state.primary));
        }
    }

    void UpdateStatus() {
        HeadsetSystem& system = HeadsetSystem::Get();
        // An ampersand marks a shortcut in a button's text, but a label without a buddy shows it
        // as it is, so it is taken out.
        QStringList lines = {Text("Status.Active", {HandName(_view->GetActiveHand()).toStdString()}).replace("&", "")};
        for (const Hand hand : {Hand::Right, Hand::Left}) {
            const HapticRecord& record = system.GetHaptics(hand);
            if (record.pulses == 0) continue;
            lines.push_back(Text(record.pulses == 1 ? "Status.Haptics.One" : "Status.Haptics",
                                 {HandName(hand).toStdString(), QString::number(record.amplitude, 'f', 2).toStdString(),
                                  std::to_string(record.pulses)}));
        }
        if (system.IsReplaying()) lines.push_back(Text("Status.Replaying"));
        const QString text = lines.join('\n');
        if (_status->text() != text) _status->setText(text);
    }

    // Runs at each tick, also for a hidden window while something else keeps the system ticking;
    // the scene is then not drawn.
    void OnFrame() {
        SyncStrip();
        // The settings may have changed the unit of lengths since.
        if (HanIVServices::GetCurrentLengthUnitSymbol() != _motionSymbol) {
            // The box still holds a number in the old unit: 1750, entered as mm and read as
            // metres, would become 1,750,000 mm. So the height comes from the last frame's
            // reading. The clamp catches a bound that rounding to the shown decimals has moved
            // slightly outside.
            const double millimetres = std::clamp(_motionHeightMM, kLeastMotionHeight, kGreatestMotionHeight);
            ShowMotionHeight(millimetres);
        }
        _motionHeightMM = MotionHeightMM();
        // Only an incarnated human has a pose to take.
        _reference->setEnabled(!ZYRRTHumanIVSUIBehavior::Connected().empty());
        UpdateStatus();
        if (isVisible()) _scene.DrawFrame();
        ShowOnDesktop();
    }

    /// The headset's last frame over the desktop viewer, as an inset or in full.
    void ShowOnDesktop() {
        const DeskMirror& wanted = DesktopMirror();
        {
            // The free functions may have changed the settings, so the boxes follow them here.
            const QSignalBlocker mirror(_mirror), full(_full);
            _mirror->setChecked(wanted.mirrored);
            _full->setChecked(wanted.mode == 1);
        }
        ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
        // The viewer is that of instance 0's scenario or, without a session or scenario there, of
        // the active one. If neither exists there is no target, and the inset is hidden.
        IVISUIScenario* scenario =
            session && session->Scenario() ? session->Scenario() : IVISUIManager::GetManager()->GetActiveScenario();
        ZYRViewer* desktop = scenario ? scenario->GetViewer() : nullptr;
        QWidget* target = desktop ? ViewerWidget::Of(*desktop) : nullptr;
        const bool shown = target && isVisible() && (wanted.mirrored || wanted.mode == 1);
        if (!shown) {
            if (_inset) _inset->hide();
            return;
        }
        // The inset is a child of one viewer's widget, so another viewer needs a new one. If the
        // widget was destroyed with the inset in it, the QPointer is null and this test builds a
        // new one too.
        if (!_inset || _inset->parentWidget() != target) {
            delete _inset;
            _inset = new QLabel(target);
            _inset->setObjectName("HeadsetMirror");
            // Clicks and drags pass through to the viewer beneath.
            _inset->setAttribute(Qt::WA_TransparentForMouseEvents);
            _inset->setStyleSheet("QLabel { border: 2px solid #2b2f36; background: #2b2f36; }");
        }
        const bool full = wanted.mode == 1;
        // Fits the picture into the whole viewer, or into half its width and height, and keeps its
        // shape. A square view over a 1200 by 800 viewer gives an inset of 400 by 400, at x = 1200
        // - 400 - 12 = 788 and y = 12.
        const QPixmap picture = _view->grab().scaled(full ? target->size() : target->size() / 2, Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation);
        _inset->setPixmap(picture);
        _inset->setGeometry(full
                                ? target->rect()
                                : QRect(target->width() - picture.width() - 12, 12, picture.width(), picture.height()));
        _inset->show();
        // Raised at each showing, as a widget added to the viewer since would lie above it.
        _inset->raise();
    }

    void OnSessionChanged() { _scene.Refresh(); }

public:
    ZYRViewer& GetViewer() const { return _scene.GetViewer(); }

private:
    HeadsetScene _scene;
    HeadsetView* _view = nullptr;
    QCheckBox* _connected = nullptr;
    QCheckBox* _tracked = nullptr;
    QComboBox* _primary = nullptr;
    QCheckBox* _trackers[kTrackers] = {};
    static constexpr double kMotionHeight = 1750, kLeastMotionHeight = 1000, kGreatestMotionHeight = 2300;  // mm
    QDoubleSpinBox* _motionHeight = nullptr;
    // The unit that the box was last set up for; when the settings name another, OnFrame converts
    // the box.
    std::string _motionSymbol;
    /// As last read, in the unit it was shown in.
    double _motionHeightMM = kMotionHeight;
    /// Each tracker put at its body place below the headset, or taken away when it is not ticked.
    std::function<void()> _placeTracker[kTrackers];
    QLabel* _status = nullptr;
    QCheckBox* _mirror = nullptr;
    QCheckBox* _full = nullptr;
    QPushButton* _reference = nullptr;
    // Owned by the viewer's widget and not by this window; the pointer clears itself when that
    // widget deletes it.
    QPointer<QLabel> _inset;
    Ref<ZYRDlgFile> _dialog;
    Subscriptions _answers;
    // Members are destroyed in reverse order, so these go before _scene, which their handlers
    // draw.
    Subscriptions _system;
    std::unique_ptr<HeadsetSystem::Use> _use;
};

// Null before the first showing and again once the main window has deleted the dock, so callers
// test it each time.
QPointer<HeadsetWindow>& TheWindow() {
    static QPointer<HeadsetWindow> window;
    return window;
}

}  // namespace

void ShowHeadsetWindow() {
    QMainWindow* main = MainWindow();
    if (!main) return;
    QPointer<HeadsetWindow>& window = TheWindow();
    if (!window) {
        // Docked, its view and the main view share the room half and half, so that the desktop view still shows the
        // scene beside the headset's.
        const int room = main->centralWidget() ? main->centralWidget()->width() : main->width() / 2;
        // The dock holds the strip as well as the view, so it gets half the strip's width on top
        // of half the room. With a room of 1230 the share is 730: 500 for the view beside the
        // strip of 230, and 500 left for the main view, margins aside.
        const int share = (room + HeadsetWindow::kStripWidth) / 2;
        window = new HeadsetWindow;
        // From here on findChildren returns this window too, hence the test against it in the loop
        // below.
        window->setParent(main);
        // Beside a panel that is docked at the right already, not under it: each needs the window's whole height.
        QDockWidget* panel = nullptr;
        int panelWidth = 0;
        // With several docks at the right, the last one found is taken. Its width is noted before
        // the docking changes it.
        for (QDockWidget* dock : main->findChildren<QDockWidget*>()) {
            if (dock != window && dock->isVisible() && !dock->isFloating() &&
                main->dockWidgetArea(dock) == Qt::RightDockWidgetArea)
                panel = dock, panelWidth = dock->width();
        }
        if (panel)
            main->splitDockWidget(panel, window, Qt::Horizontal);
        else
            main->addDockWidget(Qt::RightDockWidgetArea, window);
        window->show();
        main->resizeDocks({window.data()}, {share}, Qt::Horizontal);
        // The panel gives up its room to the headset first; it gets it back once the window has been laid out.
        if (panel) {
            // A zero timer waits for the event loop to come round. The panel is its context, so
            // the call is dropped if the panel is destroyed first, as it is along with `main`.
            QTimer::singleShot(0, panel, [main, panel = QPointer<QDockWidget>(panel), panelWidth] {
                if (panel) main->resizeDocks({panel.data()}, {panelWidth}, Qt::Horizontal);
            });
        }
    }
    // Also brings back a window that was closed, since closing hides it without deleting it.
    window->show();
    window->raise();
}

void CloseHeadsetWindow() {
    if (TheWindow()) TheWindow()->close();
}

// Null until the window is first opened; after a close the viewer can still be had.
ZYRViewer* GetHeadsetViewer() {
    return TheWindow() ? &TheWindow()->GetViewer() : nullptr;
}

bool IsHeadsetWindowShown() {
    return TheWindow() && TheWindow()->isVisible();
}

// Takes effect at the window's next OnFrame, which also sets the box to match.
void SetHeadsetMirroring(bool mirrored) {
    DesktopMirror().mirrored = mirrored;
}

bool IsHeadsetMirroring() {
    return DesktopMirror().mirrored;
}

void SetHeadsetVirtualWindowMode(int mode) {
    // Any mode but 1 is stored as 0, so 2 gives 0.
    DesktopMirror().mode = mode == 1 ? 1 : 0;
}

int GetHeadsetVirtualWindowMode() {
    return DesktopMirror().mode;
}

namespace {

struct HeadsetNotice {
    std::string text;
    // -1 until something has been told; both functions below test for it.
    double time = -1;
};
HeadsetNotice& Notice() {
    static HeadsetNotice notice;
    return notice;
}
constexpr double kNoticeSeconds = 6;
// What is told within this time of the last line joins it.
constexpr double kNoticeTogether = 0.25;

}  // namespace

void ShowHeadsetNotice(const std::string& text) {
    HeadsetNotice& notice = Notice();
    const double now = Clock::Now();
    // The time is renewed at each call, so lines told at 0, 0.2 and 0.4 s make one notice, though
    // the last comes more than 0.25 s after the first.
    if (notice.time >= 0 && now - notice.time <= kNoticeTogether && !notice.text.empty()) {
        // A text that the notice already contains, even inside a longer line, is not added again,
        // but it still renews the time.
        if (notice.text.find(text) == std::string::npos) notice.text += "\n" + text;
    } else {
        notice.text = text;
    }
    notice.time = now;
}

std::string GetHeadsetNotice() {
    const HeadsetNotice& notice = Notice();
    const double age = Clock::Now() - notice.time;
    // A notice told at 10 s is returned up to and including 16 s. An age below 0, with the clock
    // behind the notice's time, gives the empty string too.
    return notice.time >= 0 && age >= 0 && age <= kNoticeSeconds ? notice.text : std::string();
}
