// Lets a user wearing the headset see and drive an avatar, a human that is not part of the product. A desktop dialog
// holds the headset section, where the user chooses the avatar's gender, body and height, whether the 3D view shows
// it, and whether it takes the calibrated lengths (from the settings, or from a calibration file). Started, every
// headset update runs one step: the first ones connect the avatar to the user, the later ones let the behaviour pose
// it, and the right pad moves the user through the model.
#pragma once

#include <map>
#include <vector>

#include "headset/Avatar.h"
#include "human/skeleton/Posture.h"
#include "immersive/CalibrationLengthsFile.h"
#include "immersive/ZYRHumanVRBaseCmd.h"

class HumanDataRef;
class ZYRRTHuman;
class ZYRDlgFile;
class ZYRHumanHmdSectionCtl;
class ZYRVidFraPanel;

class ZYRHumanAvatarCmd : public ZYRHumanVRBaseCmd {
    ZYR_COMPONENT(ZYRHumanAvatarCmd, ZYRHumanVRBaseCmd);

    ZYRHumanAvatarCmd();
    ZYRHumanAvatarCmd(const ZYRHumanAvatarCmd&) = delete;
    ZYRHumanAvatarCmd& operator=(const ZYRHumanAvatarCmd&) = delete;
    ~ZYRHumanAvatarCmd() override;

    HRESULT Initialize() override;
    HRESULT SetupMainPanel(ZYRVidFraPanel* ioPanel) override;
    /// A change of the length unit shows the height in it.
    void OnSettingsChanged(const ZYRCallbackEvent& event) override;
    ZYRSysPreferenceRepository* GetPreferenceRepository() override;

    /// The avatar, for those who look at it; null before the dialog shows.
    HumanData* GetAvatar() const;
    HumanDataRef* GetTransientHuman() const { return transientHumanDataRef; }

    /// The pad's speed through the model, in millimetres per pad update at full travel; and while the pad is held.
    static constexpr double kSpeed = 30.0, kHeldSpeed = 1.0;
    /// Of the hand's turn while the pad is held, the share that turns the user.
    static constexpr double kTurnShare = 0.05;

private:
    void OnEnd() override;
    HRESULT _CreateTransientAvatar();
    /// Makes the avatar of the section's gender and body parts at its height. False when none could be made.
    bool BuildAvatar();
    /// Scales the avatar by `scale`, keeping the figure engine's proportions.
    /// False when the avatar cannot take that scale, and then it is as it was.
    [[nodiscard]] bool Rescale(double scale);
    void ApplyLengths(const Calibration::Lengths& lengths);
    /// A rebuilt body shows the section's set of body parts again.
    void KeepBodyPart();
    /// The avatar has changed: the next headset update connects it again.
    void Disconnect();
    ZYRRTHuman* Avatar() const;

    void _Start();
    void _Stop();
    HRESULT AddIVCallbacks();
    void _IncarnateHuman();
    void _Run();
    std::uint32_t checkLeftTrackpadButton() const;
    HRESULT _GetHandPostureSet();
    bool _ReadAndApplyCalibratedResult(const Calibration::Lengths& values);
    HRESULT _CreateImportDialogWindow();

    void _OnGenderChanged();
    void _OnHeightChanged();
    void _OnShowAvatarChanged();
    void _OnUseCaliResChanged();
    void _OnButtonEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    void _OnControllerAnalogEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    void _OnHeadMoveCB(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    void _OnImportDialogOK();

    ZYRHumanHmdSectionCtl* _pCtl = nullptr;
    Ref<HumanDataRef> transientHumanDataRef;
    Calibration::Lengths _baseLengths{1, -1, -1, -1, -1};
    Ref<ZYRRTHumanIVSUIBehavior> _behaviour;
    /// The controller flags keep the pressed state of the buttons 2, 4, 10, 12, 3 and 11, in this order.
    enum ButtonFlag { RightGrip, RightTrigger, LeftGrip, LeftTrigger, RightPad, LeftPad };
    bool _wait = false, _incarnated = false;
    /// In centimetres, as the section gives the height.
    float _defaultHeight = 0;
    bool _showAvatar = false;
    bool _rightPadMoved = false;
    bool _rotationReferenceTaken = false;
    ZYRMathTransformation _rotationReference;
    std::vector<PostureMap> _handPostures;
    std::size_t _currentHandPosture = 0;
    Calibration::FileDialog _importDialog;
    Subscriptions _sectionHandlers;
    Subscription _settingsChanged;
};
