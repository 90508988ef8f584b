// The headset panel: the session button, the trackers that the headset sees with their "other use" boxes, and the
// incarnation's options. Every option is sent at start, so that the command and the incarnation never read a key that
// was not sent; flags and counts go as integers, the user's height as a decimal number of millimetres. The options'
// first values and the trackers that each tracked body may add are the command's: the twin asks for them.
const kFlags = [
    "MocapMainViewerFPV",
    "MocapMainViewerSync",
    "MocapMainViewerMirror",
    "ElbowAiPrediction",
    "ChestAiPrediction",
    "InitHumanToVRViewpoint",
    "MocapCountDown",
    "MocapTimer",
];
const kIntegers = ["CountDownTime", "MocapFPS"];
// One of three, as check boxes that the twin keeps exclusive.
const kBodyParts = ["HeadAndHands", "UpperBody", "FullBody"];
/// Where the panel keeps the tracked body from one opening to the next.
const kRepository = "HumanHMDNRJS";
const kKeptBody = ["BodyPart", "AdditionalTrackersIndex"];
const kTrackers = 10;
/// Of the labels before the number boxes and of the tracker rows, in pixels.
const kLabelWidth = [150, 0];

export class ZYRHumanHMDNRCmdJS {
    constructor(cmd) {
        this.cmd = cmd;
        this.running = false;
        this.bodyPart = 0;
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "Init_UI") {
            this.initUI(param1);
        } else if (func === "Model_Callback" && param1 === "Refresh_Tracker_Management") {
            this.refreshTrackers();
        } else if (func === "Model_Callback" && param1 === "Session_Ended") {
            this.sessionEnded();
        } else if (func === "Exit_Cmd" && this.ui) {
            this.ui.SetVisibleFlag(this.window, 0);
        }
        return 0;
    }

    text(key) {
        return this.cmd.GetUIMsg("ZYRHumanHMDNRCmdJS", key, []);
    }

    /// Sends settings as [key, value as JSON text] pairs, so that integers and decimals keep their kinds.
    send(entries) {
        const members = entries.map(([key, value]) => JSON.stringify("IncarnationHMD." + key) + ": " + value);
        this.cmd.MainPanelUIUpdate("{" + members.join(", ") + "}");
    }

    flag(name, initial) {
        return {
            class: "ZYRVidCtlCheckBox",
            name: name,
            set: {Label: this.text(name), CheckState: initial},
            on: {Click: (id) => this.send([[name, String(this.ui.GetCheckState(id) ? 1 : 0)]])},
        };
    }

    number(name, initial, spinClass, format) {
        return {
            class: "ZYRVidLayFlow",
            name: name + "Row",
            children: [
                // One width for the labels keeps the boxes in a column.
                {class: "ZYRVidGPLabel", name: name + "Label", set: {Text: this.text(name), RequestedMinimumDimension: kLabelWidth}},
                {
                    class: spinClass,
                    name: name,
                    set: {Value: initial},
                    on: {ValueChanged: (id) => this.send([[name, format(this.ui.GetValue(id))]])},
                },
            ],
        };
    }

    trackerRow(number) {
        return {
            class: "ZYRVidLayFlow",
            name: "TrackerLine" + number,
            children: [
                {class: "ZYRVidGPLabel", name: "TrackerRow" + number, set: {Text: "", RequestedMinimumDimension: kLabelWidth}},
                {
                    class: "ZYRVidCtlCheckBox",
                    name: "OtherUse" + number,
                    set: {Label: this.text("OtherUse")},
                    on: {Click: (id) => this.reserve(number, this.ui.GetCheckState(id) !== 0)},
                },
            ],
        };
    }

    initUI(manager) {
        const cmd = this.cmd;
        this.ui = manager;
        this.wm = manager.JSTwin;
        this.defaults = cmd.GetPanelDefaults();
        this.trackerSets = cmd.GetTrackerSets();
        this.window = this.wm.build({
            class: "ZYRVidFraPanel",
            name: "HMDPanel",
            set: {Title: this.text("Title"), Dimension: [330, 720]},
            children: [],
        });
        const trackerRows = [];
        for (let number = 1; number <= kTrackers; ++number) trackerRows.push(this.trackerRow(number));
        const content = this.wm.build({
            class: "ZYRVidLayStack",
            name: "HMDContent",
            children: [
                {
                    class: "ZYRVidCtlButton",
                    name: "SessionBtn",
                    set: {Label: this.text("Start")},
                    on: {Click: () => this.toggleSession()},
                },
                this.wm.heading("TrackersTitle", this.text("Trackers")),
                {class: "ZYRVidGPLabel", name: "NoTracker", set: {Text: this.text("NoTracker")}},
                {class: "ZYRVidLayStack", name: "TrackerList", children: trackerRows},
                {
                    class: "ZYRVidCtlButton",
                    name: "RefreshTrackersBtn",
                    set: {Label: this.text("Refresh")},
                    on: {Click: () => this.refreshTrackers()},
                },
                this.wm.heading("OptionsTitle", this.text("Options")),
                ...kFlags.map((name) => this.flag(name, this.defaults[name])),
                this.wm.heading("BodyPartTitle", this.text("BodyPart")),
                ...kBodyParts.map((name, index) => ({
                    class: "ZYRVidCtlCheckBox",
                    name: "BodyPart" + name,
                    set: {Label: this.text("BodyPart." + name), CheckState: index === 0 ? 1 : 0},
                    on: {Click: () => this.chooseBodyPart(index)},
                })),
                {
                    class: "ZYRVidLayFlow",
                    name: "AdditionalTrackersRow",
                    children: [
                        {class: "ZYRVidGPLabel", name: "AdditionalTrackersLabel", set: {Text: this.text("AdditionalTrackersIndex")}},
                        {
                            class: "ZYRVidCtlSimpleCombo",
                            name: "AdditionalTrackersIndex",
                            on: {ComboSelect: (id) => this.chooseTrackerSet(this.ui.GetSelectedIndex(id))},
                        },
                    ],
                },
                ...kIntegers.map((name) =>
                    this.number(name, this.defaults[name], "ZYRVidCtlSpinBox", (value) => String(Math.round(value)))),
                this.number("UserHeight", this.defaults.UserHeight, "ZYRVidCtlDoubleSpinBox", (value) => value.toFixed(1)),
            ],
        });
        // In a window shorter than the panel, the content scrolls rather than running past its bottom.
        this.wm.setPanelContent(this.window, content, {scroll: "HMDScroll", onClosed: () => cmd.CloseCommand()});

        // Every default, once.
        this.send([
            ...kFlags.map((name) => [name, String(this.defaults[name])]),
            ["BodyPart", "0"],
            ["AdditionalTrackersIndex", "0"],
            ...kIntegers.map((name) => [name, String(this.defaults[name])]),
            ["UserHeight", this.defaults.UserHeight.toFixed(1)],
        ]);
        this.showTrackerSets(0);
        this.showTrackers([]);
        // The tracked body chosen last time, and its set-up.
        const kept = this.readBody();
        if (kept.BodyPart > 0 && kept.BodyPart < kBodyParts.length) {
            this.chooseBodyPart(kept.BodyPart);
            if (kept.AdditionalTrackersIndex > 0 && kept.AdditionalTrackersIndex < this.trackerSets[kept.BodyPart].length) {
                this.ui.SetSelectedIndex(this.wm.ids.AdditionalTrackersIndex, kept.AdditionalTrackersIndex);
                this.chooseTrackerSet(kept.AdditionalTrackersIndex);
            }
        }
        manager.SetVisibleFlag(this.window, 1);
    }

    /// The tracked body and its set-up, as the panel last kept them.
    readBody() {
        const request = {
            RepoName: kRepository,
            Preferences: kKeptBody.map((name) => ({prefName: name, type: "int", defaultValue: 0})),
        };
        const answer = this.cmd.ReadPreference(JSON.stringify(request));
        const stored = answer ? JSON.parse(answer) : {};
        const kept = {};
        for (const name of kKeptBody) kept[name] = Number.isInteger(stored[name]) ? stored[name] : 0;
        return kept;
    }

    keepBody(bodyPart, trackerSet) {
        const values = {BodyPart: bodyPart, AdditionalTrackersIndex: trackerSet};
        const request = {
            RepoName: kRepository,
            Preferences: kKeptBody.map((name) => ({prefName: name, type: "int", value: values[name]})),
        };
        this.cmd.WritePreference(JSON.stringify(request));
    }

    chooseTrackerSet(index) {
        this.send([["AdditionalTrackersIndex", String(index)]]);
        this.keepBody(this.bodyPart, index);
    }

    toggleSession() {
        if (this.running) {
            this.cmd.StartStopVRSession(0);
            this.running = false;
            this.showTrackers([]);
        } else {
            this.running = this.cmd.StartStopVRSession(1) === 1;
        }
        this.ui.SetLabel(this.wm.ids.SessionBtn, this.text(this.running ? "Stop" : "Start"));
    }

    /// The session ended without the panel: the button offers Start again.
    sessionEnded() {
        this.running = false;
        this.showTrackers([]);
        this.ui.SetLabel(this.wm.ids.SessionBtn, this.text("Start"));
    }

    chooseBodyPart(index) {
        kBodyParts.forEach((name, other) => this.ui.SetCheckState(this.wm.ids["BodyPart" + name], other === index ? 1 : 0));
        this.showTrackerSets(index);
        this.send([["BodyPart", String(index)], ["AdditionalTrackersIndex", "0"]]);
        this.bodyPart = index;
        this.keepBody(index, 0);
    }

    /// The set-ups of a tracked body, the first chosen; none for the head and hands.
    showTrackerSets(bodyPart) {
        const combo = this.wm.ids.AdditionalTrackersIndex;
        this.ui.Clear(combo);
        const sets = this.trackerSets[bodyPart];
        for (const name of sets) this.ui.AppendItem(combo, this.text("Trackers." + name));
        if (sets.length > 0) this.ui.SetSelectedIndex(combo, 0);
        this.ui.SetVisibleFlag(this.wm.ids.AdditionalTrackersRow, sets.length > 0 ? 1 : 0);
    }

    reserve(number, otherUse) {
        this.send([[otherUse ? "AddOtherUseTracker" : "RemoveOtherUseTracker", String(number)]]);
        this.refreshTrackers();
    }

    refreshTrackers() {
        const trackers = this.cmd.GetActivateTracker();
        this.showTrackers(trackers === undefined ? [] : trackers);
    }

    showTrackers(trackers) {
        const shown = new Map();
        for (const tracker of trackers) shown.set(tracker.ActivateTrackerID, tracker.IncarnationUse);
        for (let number = 1; number <= kTrackers; ++number) {
            const ids = this.wm.ids;
            const seen = shown.has(number);
            this.ui.SetVisibleFlag(ids["TrackerLine" + number], seen ? 1 : 0);
            if (!seen) continue;
            const use = shown.get(number) ? "ForIncarnation" : "ForOtherUse";
            this.ui.SetText(ids["TrackerRow" + number], this.text("Tracker") + " " + number + " · " + this.text(use));
            this.ui.SetCheckState(ids["OtherUse" + number], shown.get(number) ? 0 : 1);
        }
        this.ui.SetVisibleFlag(this.wm.ids.NoTracker, shown.size === 0 ? 1 : 0);
    }
}
