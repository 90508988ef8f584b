// A headset command of another module, built on the VR base: a small one of the tests' own, and the journey that
// drives it.
#pragma once

#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "headset/Session.h"
#include "immersive/ZYRHumanVRBaseCmd.h"
#include "journeys/headset/CleanHeadsetJourney.h"
#include "scene/ZYRViewer.h"
#include "support/HeadsetPad.h"
#include "support/ReplayBuilder.h"

/// Puts the headset on the viewer, aligned with the desk, and counts the pad clicks it hears until it ends.
class CountingVRCmd : public ZYRHumanVRBaseCmd {
    ZYR_COMPONENT(CountingVRCmd, ZYRHumanVRBaseCmd);

    CountingVRCmd() : ZYRHumanVRBaseCmd(nullptr, "CountingVRCmdHdr") {}

    // Static, so that a test can read the counts after the command is destroyed. They run on from
    // one command to the next, and SetUp sets them back to zero for each test.
    static inline int padClicks = 0;
    static inline int headUpdates = 0;

    HRESULT Initialize() override {
        const HRESULT result = ZYRHumanVRBaseCmd::Initialize();
        CreateScenario();
        // What follows takes the behaviour, the context and the device from the scenario. Without
        // one the command asks for its own end and fails before any handler is added.
        if (!_scenario) {
            RequestDelayedDestruction();
            return E_FAIL;
        }
        _pBehaviorVive = MakeRef<ZYRRTHumanIVSUIBase>(_scenario);
        _interactionContext = _scenario->GetInteractionContext();
        SetVRViewpointAsViewer();
        AddButtonHandler(_scenario->GetDevice(0), &CountingVRCmd::OnButton);
        AddHeadHandler(&CountingVRCmd::OnHead);
        return result;
    }

private:
    // Undoes Initialize: the handlers go first, then the scenario, then the desk's viewpoint is
    // restored, and the base class ends last.
    void OnEnd() override {
        RemoveIVCallbacks();
        if (p_Scenario.Get()) _DeleteScenarioChangedCB();
        UnregisterAllScenario();
        _RestoreViewpointInformation();
        ZYRHumanVRBaseCmd::OnEnd();
    }
    void OnButton(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
        const auto* event = dynamic_cast<IVDeviceEventArgs*>(args);
        // Only state 1 counts, so a press and its release make one click. Events of another type
        // leave a null pointer and are passed over.
        if (event && event->GetID() == Headset::Button::RightPad && event->GetButtonState() == 1) ++padClicks;
    }
    void OnHead(ZYRBaseUnknown*, ZYRSYPEventArgs*) { ++headUpdates; }
};
// The name must match the commandClass given to the header in SetUp, as the name in the
// constructor must match kHeader.
ZYR_REGISTER_AS("CountingVRCmd", CountingVRCmd);

constexpr const char* kHeader = "CountingVRCmdHdr";

class VRBaseJourney : public CleanHeadsetJourney {
protected:
    void SetUp() override {
        CleanHeadsetJourney::SetUp();
        CountingVRCmd::padClicks = CountingVRCmd::headUpdates = 0;
        ZYRCommandHeader::Create({.name = kHeader, .library = {}, .commandClass = "CountingVRCmd", .resourceFile = {}});
        PressHeader("HeadsetWindow");
        ReplayBuilder atOrigin;
        // A replay with the head at zero puts the headset at a known place, so that tests can
        // compare what it sees with exact figures.
        atOrigin.Head(0, 0, 0, 0);
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(atOrigin.Write(TemporaryPath("origin.replay")));
        Advance(0.05);
    }
    ZYRCommandHeader& Header() const { return *ZYRCommandHeader::GetHeaderFromList(kHeader); }
    void StartCommand() {
        Header().StartCommand();
        Advance(0.1);
    }
    ZYRCamera DeskCamera() const { return Viewer()->GetMain3DViewpoint()->GetCamera(); }
    void SetDeskCamera(const ZYRCamera& camera) {
        Viewer()->GetMain3DViewpoint()->SetCamera(camera);
        Advance(0.05);
    }
    ZYRCamera HeadsetSees() const {
        IVISUIScenario* scenario = IVISUIManager::GetManager()->GetActiveScenario();
        if (!scenario) {
            // ASSERT cannot be used in a function that returns a value. The failure is recorded
            // and a default camera lets the test go on.
            ADD_FAILURE() << "no scenario is active";
            return {};
        }
        return HeadsetCamera(*scenario->GetInteractionContext(), Headset::HeadsetSystem::Get().GetState().head);
    }
    Rgb ViewCentre() {
        const Picture picture = Grab("View");
        return picture.At({picture.width / 2, picture.height / 2});
    }
    // The leading :: reaches the free function, which this member's name would otherwise hide.
    void ClickRightPad() { ::ClickRightPad(*this); }
};
