// The headset panel: a script twin (resources/ZK/ZYRVivoExpHumanUIES/ZYRHumanHMDNRCmdJS.mjs) builds it, and this
// command starts and stops the immersive session, reports the trackers that the headset sees, keeps the trackers
// reserved for other uses, and holds the panel's settings, which it hands on to the running incarnation.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "framework/HanPausable.h"
#include "headset/Scenario.h"
#include "script/Json.h"
#include "scripting/ZYRHumanCmdTemplate.h"

/// What the headset panel needs of the incarnation that attaches itself to it.
class ZYRHumanIncarnationPanelClient : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRHumanIncarnationPanelClient, ZYRBaseUnknown);

    /// Every settings update of the panel, as the twin sent it.
    virtual void OnPanelSettingsChanged(const json::JSON& settings) = 0;
};

class ZYRHumanHMDNRCmdJS : public ZYRHumanCmdTemplate, public HanPausable {
    ZYR_COMPONENT(ZYRHumanHMDNRCmdJS, ZYRHumanCmdTemplate);

    ZYRHumanHMDNRCmdJS(ZYRCommand* father, const ZYRString& name);
    ZYRHumanHMDNRCmdJS();
    ~ZYRHumanHMDNRCmdJS() override;

    void RequestDelayedDestruction() override;
    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;

    // For the twin.

    /// Non-zero starts a session: 1, or 0 after an error popup. 0 stops it: 1.
    int StartStopVRSession(int start);
    /// Merges a JSON object into the settings and applies its tracker keys; 0.
    int MainPanelUIUpdate(ES::String& json);
    /// [{ActivateTrackerID: 1 to 10, IncarnationUse: bool}...] of the trackers that the session sees.
    ES::Value GetActivateTracker();
    /// {name: value} of every option's first value, for the twin's boxes.
    ES::Value GetPanelDefaults();
    /// [[set-up name...] for each tracked body], in the order of the panel's body parts: the rows of the trackers'
    /// list, whose index the incarnation takes back to a set-up.
    ES::Value GetTrackerSets();
    /// They do nothing; the feature edit calls Pause when a posture is edited.
    int Pause() override;
    int Resume() override;

    /// An option's first value, before the user changes it; keys are the twin's, without the panel's prefix.
    struct Default {
        std::string_view key;
        double value;
    };
    static std::span<const Default> Defaults();
    /// The first value of that option; 0 for another key.
    static double DefaultOf(std::string_view key);

    // For the incarnation.

    /// Held weakly; null clears it.
    void SetIncarnationVRCmd(ZYRHumanIncarnationPanelClient* incarnation);
    const json::JSON& GetPanelSettings() const { return _settings; }
    /// Device ids (tracker number + 99), each once.
    const std::vector<std::uint32_t>& GetOtherUseTrackers() const { return _otherUseTrackers; }
    IVISUIScenario* GetScenario() const { return _scenario; }
    /// From the panel's close on: its session and incarnation end with it.
    bool IsClosing() const { return _destroyed; }

private:
    HRESULT CreateMultipipeScenario();
    HRESULT StartImmersiveSessionActivity(const IVISUIScenarioMultipipe_var& scenario);
    void _StopImmersiveSession();
    HRESULT StopImmersiveSessionActivity();
    void _UpdateUIContent(json::JSON settings);
    void _GetTrackerStats(std::vector<std::uint32_t>& out) const;
    void _RefreshTrackerMangementUICallback();
    ZYRVizViewer* _GetVizViewer();
    /// The scenario that failed its session goes again: stopped and unregistered.
    void DropScenario();
    /// A session that ends without the panel's Stop (the headset unplugged, another command's end) ends here too, so
    /// that the panel offers Start again.
    void OnSessionChanged();

    json::JSON _settings = json::JSON::Make(json::JSON::Class::Object);
    std::vector<std::uint32_t> _otherUseTrackers;
    WeakRef<ZYRVizViewer> _vizViewer;
    IVISUIScenarioMultipipe_var _scenario;
    WeakRef<ZYRHumanIncarnationPanelClient> _incarnation;
    bool _destroyed = false;
    bool _stopping = false;
    /// The command whose start ended this one, if one did.
    WeakRef<ZYRCommand> _endedBy;
    Subscription _session;
};
