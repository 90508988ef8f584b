// The incarnation: a user in the headset points the controller ray at a human, pulls the trigger and becomes it. The
// human's immersive behaviour then drives the figure from the headset, the controllers and the body trackers; with
// trackers the user first stands in the reference pose, which the guidance shows in the headset, and pulls again.
//
// Steps: select a human (1), synchronise with the reference pose (0), incarnated (2). The command reads its options
// from the running headset panel and registers with it, so that the panel's settings reach it.
//
// The capture, recording, grab and teleport parts of the command live in files of their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "headset/HumanBehavior.h"
#include "headset/MocapTypes.h"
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
    /// The panel's "IncarnationHMD.BodyPart" is one of the tracked bodies.
    using enum MocapType::Body;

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
    ZYRHumanIVIncarnationInit* GetGuidance() const { return _guidance.display.get(); }
    bool AreHeadMeshesVisible() const { return _viewing.headMeshesVisible; }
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

    /// What the user chose in the panel when the human was taken: how much of the body follows, and which trackers.
    struct Tracking {
        int bodyPart = HeadAndHands;
        bool bodyTracked = false;
        bool additionalTrackers = false;
        /// A row of the mocap types; 0 for the headset and the controllers alone.
        int mocapType = 0;
    };
    /// The taken human's pose when it was taken, given back when it is left.
    struct SavedPose {
        ZYRMathPoint hip;
        /// Three per joint; empty while nothing is kept.
        std::vector<double> jointAngles;
    };
    /// The reference pose's guidance in the headset while the user synchronises with it.
    struct Guidance {
        /// Created the first time the user synchronises, kept until everything is released.
        std::unique_ptr<ZYRHumanIVIncarnationInit> display;
        /// Whether head and hands match the reference pose, as the guidance last computed it.
        bool ready = false;
    };
    /// The primary hand's pad buttons, and the hand that the trigger's helper text was last shown on.
    struct PrimaryButtons {
        int count = 3;
        std::vector<ZYRNRUIControl*> controls;
        Headset::Hand helperHand = Headset::Hand::Right;
    };
    /// The countdown before a capture or a recording, and the recording's clock; texts are kept to set only changes.
    struct Countdown {
        bool shown = ZYRHumanHMDNRCmdJS::DefaultOf("MocapCountDown") != 0;
        bool clockShown = ZYRHumanHMDNRCmdJS::DefaultOf("MocapTimer") != 0;
        int seconds = int(ZYRHumanHMDNRCmdJS::DefaultOf("CountDownTime"));
        /// In the headset system's wall ticks.
        std::int64_t start = 0;
        ZYRUnicodeString lastClockText, lastCountdownText;
    };
    /// A posture asked for by the capture button, made when its countdown ends, then shown by a flash.
    struct PostureCapture {
        bool requested = false;
        ZYRCommandHeader* header = nullptr;
        bool flashActive = false;
        std::int64_t flashStart = 0;
    };
    /// An animation recorded by the recorder command, which starts when the countdown ends.
    struct Recording {
        bool requested = false;
        bool started = false;
        WeakRef<ZYRCommand> command;
        int maxRate = int(ZYRHumanHMDNRCmdJS::DefaultOf("MocapFPS"));
    };
    struct SavedViewpoint {
        ZYRMathPoint eye, target;
        ZYRMathVector sight, up;
    };
    /// Per body mesh, by index, while the head is hidden.
    using BodyBackup = std::pair<int, std::vector<std::byte>>;
    /// The desktop's view and the body's display while the user is the human.
    struct Viewing {
        bool humanShown = true;
        bool mainViewerSync = false;
        bool headMeshesVisible = true;
        /// Only what was kept is given back.
        std::optional<SavedViewpoint> savedMainViewpoint;
        /// Only the first keep counts: the synchronisation keeps again what the connection left untouched.
        std::optional<ZYRMathTransformation> savedInteractionContext;
        std::vector<BodyBackup> bodyVertexBackups;
    };
    /// One hand's grab: its trigger and grip recognizers, and what its fingers close on while the trigger is held.
    struct HandGrab {
        ZYRHumanIVTriggerPressGestureRecognizer* trigger = nullptr;
        ZYRHumanIVButtonHoldGestureRecognizer* hold = nullptr;
        Subscriptions callbacks;
        bool pressed = false;
        std::unique_ptr<ZYRHumanAutomaticGrabTool> tool;
        std::unique_ptr<ObjectToCollide> listening;
        bool setStarted = false;
        std::vector<ZYR3DRep*> grabbed;
    };

    HumanData* _human = nullptr;
    Ref<ZYRIPLMNavOccurrence> _ergoHumanOccurrence;
    Ref<ZYRIMovable> _movable;
    Ref<ZYRRTHumanIVSUIBehavior> _pBehaviorVive;
    ZYRIPLMNavOccurrence* _preselectedHuman = nullptr;
    WeakRef<ZYRHumanHMDNRCmdJS> _pMainVRCmdJS;
    int _step = Select;
    bool _connected = false;
    Tracking _tracking;
    SavedPose _savedPose;
    Guidance _guidance;
    PrimaryButtons _buttons;
    Countdown _countdown;
    PostureCapture _capture;
    Recording _recording;
    Viewing _viewing;
    Headset::PerHand<HandGrab> _grab;
    Ref<ZYRHumanMovable> _humanMovable;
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

    // Grab and teleport (ZYRHumanIncarnationNRCmdGrab.cpp). Every hand's state is indexed by the hand itself.
    void OnTriggerPressBeganCB(const ZYRCallbackEvent& event);
    void OnTriggerPressEndedCB(const ZYRCallbackEvent& event);
    void _PrepareAutomaticGrabPickObject(Headset::Hand hand);
    /// The occurrence that a ray of the hand's reach meets first, and the other human it belongs to, if any.
    Ref<ZYRIPLMNavOccurrence> _PickAtContact(const ZYRMathPoint& point, const ZYRMathVector& direction,
                                             HumanData*& otherHuman) const;
    void _LeftCenterButtonClicked(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
};
