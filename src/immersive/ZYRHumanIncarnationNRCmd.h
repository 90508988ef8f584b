// The incarnation: a user in the headset points the controller ray at a human, pulls the trigger and becomes it. The
// human's immersive behaviour then drives the figure from the headset, the controllers and the body trackers; with
// trackers the user first stands in the reference pose, which the guidance shows in the headset, and pulls again.
//
// Steps: select a human (1), synchronise with the reference pose (0), incarnated (2). The command reads its options
// from the running headset panel and registers with it, so that the panel's settings reach it.
//
// The capture, recording, grab and teleport parts of the command live in files of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "headset/HumanBehavior.h"
#include "headset/StateCommand.h"
#include "immersive/ZYRHumanHMDNRCmdJS.h"

class ObjectToCollide;
class ZYR3DRep;
class ZYRCommandHeader;
class ZYRHumanAutomaticGrabTool;
class ZYRHumanIVButtonHoldGestureRecognizer;
class ZYRHumanIVIncarnationInit;
class ZYRHumanIVTriggerPressGestureRecognizer;
class ZYRHumanMovable;
class ZYRIMovable;
class ZYRIPLMNavOccurrence;
class ZYRNRUIControl;
struct HumanData;

class ZYRHumanIncarnationNRCmd : public ZYRIVBaseCmd, public ZYRHumanIncarnationPanelClient {
    ZYR_COMPONENT(ZYRHumanIncarnationNRCmd, ZYRIVBaseCmd);

    enum Step : int { Synchronise = 0, Select = 1, Incarnated = 2 };
    /// The panel's "IncarnationHMD.BodyPart".
    enum BodyPart : int { HeadAndHands = 0, UpperBody = 1, FullBody = 2 };

    ZYRHumanIncarnationNRCmd();
    ~ZYRHumanIncarnationNRCmd() override;

    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRString GetResourceFilename(int index) const;

    void OnPanelSettingsChanged(const json::JSON& settings) override;

    // What the window and tests read.
    int GetStep() const { return _step; }
    HumanData* GetIncarnatedHuman() const { return _human; }
    ZYRRTHumanIVSUIBehavior* GetBehavior() const { return _pBehaviorVive; }
    ZYRIPLMNavOccurrence* GetPreselectedHuman() const { return _preselectedHuman; }
    ZYRHumanIVIncarnationInit* GetInitialisation() const { return _init.get(); }
    bool AreHeadMeshesVisible() const { return _headMeshesVisible; }
    /// The running incarnation, or null.
    static ZYRHumanIncarnationNRCmd* GetRunning();

protected:
    void BuildGraph() override;
    void MoveCB() override;
    void ButtonOnPress() override;
    void AnalogBeganCB() override;
    void AnalogEndedCB() override;
    void SecAnalogBeganCB() override;
    void SecAnalogEndedCB() override;

    // Selection and connection.
    void _EnterSelectionStep();
    void _PreSelectHumanModel(const ZYRMathTransformation& location);
    HRESULT _SelectHumanToIncarnate(ZYRIPLMNavOccurrence* occurrence);
    void _SetIncarnatedHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRIMovable* movable);
    HRESULT _ConnectHumanToImmersiveSession();
    void _KeepCurrentInteractionContextMatrix();
    /// The primary hand when the helper text was last shown: a change moves the buttons and the text.
    std::uint32_t _helperHand = 0;
    /// The message key of why the incarnation of a taken human ends now; null while none is taken.
    const char* _EndReason() const;
    void _StopIncarnation();
    HRESULT _RestoreHumanInitialState();
    void _ReleaseAll();
    void _SelectPress();
    void _SynchronisePress();
    /// The panel command of the current editor, found once.
    void _FindPanelCommand();
    /// An Integral setting of the panel, else 0.
    int _PanelInt(const char* key) const;

    // Viewing and body display.
    HRESULT _KeepOrResetMainViewpoint(bool keep);
    void _SetVisibilityHeadMesh(bool visible);
    static void _GetChildIDRecursive(const ZYRRTHumanSkeletonJoint* joint, std::vector<std::uint32_t>& ids);
    void _DisplayControllerUI(bool show);
    void _SetShowIncarnatedHumanRep(bool show);
    void _SetUserScale();

    // The primary trigger's helper text.
    void _DisplayHelperText(bool show);

    // Buttons, capture and recording; grab and teleport (their own files).
    void _AddPrimaryButtons();
    void _RemovePrimaryButtons();
    void _AddTeleportButton();
    void _RemoveTeleportButton();
    void _StopCountdownInHeadSet();
    void _ShowCaptureFlash(bool show);
    void _CreateTriggerGestureRecognizers();
    void _InitAutomaticGrabTool();
    void _DestroyGrabListeners();
    /// Of the frame loop: recording and posture triggers, the capture flash.
    void _CaptureFrame();
    /// Of the frame loop: closes the fingers; false when a collision object is missing, which ends the frame.
    bool _GrabFrame();
    /// Of the frame loop: the upper body's hip while the user teleports.
    void _TeleportFrame();
    /// Of the end: the recording told to stop, the teleport ended.
    void _StopRecording();
    void _StopTeleport();

    HumanData* _human = nullptr;
    Ref<ZYRIPLMNavOccurrence> _ergoHumanOccurrence;
    Ref<ZYRIMovable> _movable;
    Ref<ZYRRTHumanIVSUIBehavior> _pBehaviorVive;
    bool _humanShown = true;
    int _countdownTime = 3;
    int _maxRecordRate = 30;
    bool _countdownOn = true, _timerOn = true;
    bool _flashActive = false;
    std::int64_t _flashStart = 0;
    int _primaryButtonCount = 3;
    bool _recordingRequested = false;
    std::vector<ZYRNRUIControl*> _primaryButtonControls;
    ZYRIPLMNavOccurrence* _preselectedHuman = nullptr;
    std::int64_t _countdownStart = 0;
    ZYRUnicodeString _lastTimerText, _lastCountdownText;
    bool _connected = false;
    int _step = Select;
    bool _bodyTracked = false;
    bool _additionalTrackers = false;
    int _mocapType = 0;
    int _bodyPart = HeadAndHands;
    WeakRef<ZYRHumanHMDNRCmdJS> _pMainVRCmdJS;
    ZYRMathTransformation _savedInteractionContext;
    bool _interactionContextSaved = false;
    ZYRMathPoint _savedHipPosition;
    std::vector<double> _savedJointAngles;
    bool _recordingStarted = false;
    WeakRef<ZYRCommand> _recordCommand;
    bool _postureRequested = false;
    ZYRCommandHeader* _postureHeader = nullptr;
    struct SavedViewpoint {
        ZYRMathPoint eye, target;
        ZYRMathVector sight, up;
    };
    /// Only what was kept is given back.
    std::optional<SavedViewpoint> _savedMainViewpoint;
    bool _mainViewerSync = false;
    bool _triggerPressed[2] = {};
    ZYRHumanIVTriggerPressGestureRecognizer* _triggerRecognizers[2] = {};
    ZYRHumanIVButtonHoldGestureRecognizer* _holdRecognizers[2] = {};
    Ref<ZYRHumanMovable> _humanMovable;
    std::unique_ptr<ZYRHumanAutomaticGrabTool> _grabTools[2];
    std::unique_ptr<ObjectToCollide> _listeningGrabObjects[2];
    bool _grabSetStarted[2] = {};
    std::vector<ZYR3DRep*> _grabbedReps[2];
    std::unique_ptr<ZYRHumanIVIncarnationInit> _init;
    bool _initiationReady = false;
    /// Per body mesh, by index, while the head is hidden.
    using BodyBackup = std::pair<int, std::vector<std::byte>>;
    std::vector<BodyBackup> _bodyVertexBackups;
    bool _headMeshesVisible = true;
    bool _teleportActive = false;

    // Capture and recording (ZYRHumanIncarnationNRCmdCapture.cpp).
    void _OnPrimaryButtonSelected(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    void _StartRecording();
    void _StartCountdownInHeadSet(bool recording);
    /// True once, at the frame at which the countdown ends.
    bool _UpdateCountdownInHeadSet();
    /// Whether the posture command started.
    bool _StartCreatePostureCommand();
    /// Puts a headset rep at an offset of the head frame (x backwards, y right, z up), facing the user.
    void _PlaceInHead(ZYRSUIRep& rep, const ZYRMathVector& offset) const;

    // Grab and teleport (ZYRHumanIncarnationNRCmdGrab.cpp). Roles index the recognizers (0 primary, 1 secondary),
    // sides the hands' tools (0 left, 1 right, as the arms' IK members).
    void OnTriggerPressBeganCB(const ZYRCallbackEvent& event);
    void OnTriggerPressEndedCB(const ZYRCallbackEvent& event);
    void _PrepareAutomaticGrabPickObject(int side);
    /// The occurrence that a ray of the hand's reach meets first, and the other human it belongs to, if any.
    Ref<ZYRIPLMNavOccurrence> _PickAtContact(const ZYRMathPoint& point, const ZYRMathVector& direction,
                                             HumanData*& otherHuman) const;
    void _LeftCenterButtonClicked(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    Subscriptions _recognizerCallbacks[2];
};
