/*
 * Controls the player that a compass holds and shows its progress. The transport buttons and the
 * slider end in Drive, which calls the player and then writes the position and state to the
 * compass; the lists of loop modes and speeds set the player directly. In the other direction, two
 * events of the compass lead to ShowMode, which fits the controls to the player, and ShowProgress,
 * which updates the position and the play and pause buttons. The handlers use the compass and its
 * player without a test, so they rely on the bar being hidden while there is no player.
 */
#include "PlayerBar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "Actions.h"
#include "HostTexts.h"

namespace {

using Player = ZYRIPLMCompassPlayerCusto;

// The list of speeds is filled in this order, and the chosen index is looked up here again.
constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2, 4};
// The index of the factor 1 in kSpeeds; it must follow if the table changes.
constexpr int kNormalSpeedIndex = 2;

/// The bar lies at the foot of the window: its lists open upwards when the window ends below the box.
class UpwardComboBox : public QComboBox {
    // The list has its size and place only after the base class has shown it, so it is moved
    // afterwards. A box at height 700 with a list of 120 moves it to 580; a box at 90 would need
    // -30, so the list stays where it is.
    void showPopup() override {
        QComboBox::showPopup();
        QWidget* list = view()->window();
        const int top = mapToGlobal(QPoint(0, 0)).y();
        if (list->geometry().bottom() > window()->geometry().bottom() && top - list->height() >= 0) {
            list->move(list->x(), top - list->height());
        }
    }
};

}  // namespace

PlayerBar::PlayerBar() {
    setObjectName("PlayerBar");
    setIconSize({20, 20});
    AddTransport();
    AddSlider();
    AddOptions();
    AddButton("ClosePlayer", [this] { _compass->ClosePlayer(); });
    hide();
}

// The button can be named only after addAction, which creates it.
QAction* PlayerBar::AddButton(const char* name, std::function<void()> run) {
    QAction* action = CreateHostAction(name, this, std::move(run));
    addAction(action);
    widgetForAction(action)->setObjectName(name);
    return action;
}

// Returns the action that stands for the control, because a widget in a toolbar is shown and
// hidden through its action.
QAction* PlayerBar::AddControl(const char* name, QWidget* control) {
    control->setObjectName(name);
    control->setAccessibleName(HostText(std::string(name) + ".Title"));
    control->setToolTip(control->accessibleName());
    return addWidget(control);
}

void PlayerBar::AddTransport() {
    // Pairs each operation with the state that it leaves behind: only the two play buttons lead to
    // Playing. The inner function copies both, since it outlives this call.
    const auto add = [this](const char* name, Operation operation, PlayerState state) {
        return AddButton(name, [=, this] { Drive(operation, state); });
    };
    add("GoToStart", &Player::GoToStart, PlayerState::Paused);
    add("StepBackward", &Player::StepBackward, PlayerState::Paused);
    _backward = add("PlayBackward", &Player::PlayBackward, PlayerState::Playing);
    _play = add("PlayForward", &Player::PlayForward, PlayerState::Playing);
    _pause = add("Pause", &Player::Pause, PlayerState::Paused);
    add("StepForward", &Player::StepForward, PlayerState::Paused);
    add("GoToEnd", &Player::GoToEnd, PlayerState::Paused);
}

void PlayerBar::AddSlider() {
    _startLabel = new QLabel;
    _startLabel->setContentsMargins(10, 0, 4, 0);
    addWidget(_startLabel);

    _slider = new QSlider(Qt::Horizontal);
    _slider->setRange(0, 100);
    // This signal comes for every change of value, also one made by the program, which is why
    // ShowProgress blocks it.
    connect(_slider, &QSlider::valueChanged, this, &PlayerBar::Scrub);
    AddControl("PlayerPosition", _slider);

    _readout = new QLabel;
    _readout->setAlignment(Qt::AlignCenter);
    // A fixed size, so that a new figure at every frame of a playing player repaints the figure and lays out nothing.
    _readout->setFixedSize(fontMetrics().horizontalAdvance("000000 %"), _readout->sizeHint().height());
    _readoutAction = AddControl("PlayerPercent", _readout);
}

void PlayerBar::AddOptions() {
    _loopMode = new UpwardComboBox;
    _loopMode->addItem(HostText("LoopMode.Once"), static_cast<int>(PlayerLoopMode::Once));
    _loopMode->addItem(HostText("LoopMode.Loop"), static_cast<int>(PlayerLoopMode::Loop));
    _loopMode->addItem(HostText("LoopMode.BackAndForth"), static_cast<int>(PlayerLoopMode::BackAndForth));
    // activated comes only when the user chooses, so setting the index in ShowMode does not write
    // back to the player. The same holds for the speed.
    connect(_loopMode, &QComboBox::activated, [this] {
        _compass->GetPlayer()->SetLoopMode(static_cast<PlayerLoopMode>(_loopMode->currentData().toInt()));
    });

    _speed = new UpwardComboBox;
    for (const float speed : kSpeeds) _speed->addItem(HostText("PlayerSpeed.Factor", {locale().toString(speed)}));
    connect(_speed, &QComboBox::activated, [this](int index) { _compass->GetPlayer()->SetSpeed(kSpeeds[index]); });

    _optionActions = {AddControl("LoopMode", _loopMode), AddControl("PlayerSpeed", _speed)};
}

void PlayerBar::SetCompass(ZYRAfrPLMCompass* compass) {
    _compass = compass;
    _subscriptions.Reset();
    _subscriptions += Subscribe(compass, ZYRAfrPLMCompass::MODE_CHANGED(), this, &PlayerBar::ShowMode);
    _subscriptions += Subscribe(compass, ZYRAfrPLMCompass::PLAYER_CHANGED(), this, &PlayerBar::ShowProgress);
    // The new compass may already have an open player, for which no event would come.
    ShowMode();
}

bool PlayerBar::Start() {
    if (!_compass || !_compass->OpenPlayer()) return false;
    Drive(&Player::PlayForward, PlayerState::Playing);
    return true;
}

// Needs an open player. For a paused result the player is halted before the operation, so a step
// starts from rest; the position is read afterwards, so the compass gets what the player really
// reached.
void PlayerBar::Drive(Operation operation, PlayerState state) {
    Player& player = *_compass->GetPlayer();
    if (state == PlayerState::Paused) player.Pause();
    (player.*operation)();
    _compass->SetPosition(player.GetPercent());
    _compass->SetState(state);
}

void PlayerBar::Scrub(int percent) {
    // JumpTo takes an argument and so cannot be passed as an Operation; Drive then pauses and
    // reads the position back.
    _compass->GetPlayer()->JumpTo(percent);
    Drive(&Player::Pause, PlayerState::Paused);
}

void PlayerBar::ShowMode() {
    const Player* player = _compass ? _compass->GetPlayer() : nullptr;
    setVisible(player != nullptr);
    if (!player) return;

    _backward->setVisible(player->CanPlayBackward());
    _startLabel->setText(QString::fromStdString(player->GetStartLabel()));
    _readoutAction->setVisible(player->GetReadout() == PlayerReadout::Percent);
    for (QAction* option : _optionActions)
        option->setVisible(player->GetControls() == PlayerControls::TransportLoopAndSpeed);
    // findData answers -1 for a mode that the list lacks, and the first entry is shown instead.
    _loopMode->setCurrentIndex(std::max(0, _loopMode->findData(static_cast<int>(player->GetLoopMode()))));
    _speed->setCurrentIndex(kNormalSpeedIndex);
    ShowProgress();
}

void PlayerBar::ShowProgress() {
    const bool playing = _compass->GetState() == PlayerState::Playing;
    _play->setVisible(!playing);
    _pause->setVisible(playing);
    // Without this, setValue would call Scrub, and each step forward of a playing player would
    // pause it.
    const QSignalBlocker notScrubbing(_slider);
    _slider->setValue(_compass->GetPosition());
    _readout->setText(HostText("PlayerPercent.Value", {QString::number(_compass->GetPosition())}));
}
