// The controls of the player, under the 3D view.
#pragma once

#include <QToolBar>

#include "frame/Player.h"

class QComboBox;
class QLabel;
class QSlider;

/// It shows while the player of its compass is open.
class PlayerBar : public QToolBar {
public:
    PlayerBar();

    /// May be null.
    void SetCompass(ZYRAfrPLMCompass* compass);
    /// Opens the player and plays; false when there is nothing to play.
    bool Start();

private:
    using Operation = HRESULT (ZYRIPLMCompassPlayerCusto::*)();

    QAction* AddButton(const char* name, std::function<void()> run);
    QAction* AddControl(const char* name, QWidget* control);
    void AddTransport();
    void AddSlider();
    void AddOptions();

    /// Calls the played object, and shows the position that it reached and the state that follows.
    void Drive(Operation operation, PlayerState state);
    void Scrub(int percent);
    void ShowMode();
    void ShowProgress();

    WeakRef<ZYRAfrPLMCompass> _compass;
    QAction* _play = nullptr;
    QAction* _pause = nullptr;
    QAction* _backward = nullptr;
    QLabel* _startLabel = nullptr;
    QSlider* _slider = nullptr;
    QLabel* _readout = nullptr;
    QAction* _readoutAction = nullptr;
    QComboBox* _loopMode = nullptr;
    QComboBox* _speed = nullptr;
    QList<QAction*> _optionActions;
    Subscriptions _subscriptions;
};
