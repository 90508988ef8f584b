// The vision panel: the picture of what the human sees, over the limits of the head's field and of vision. The limits
// are kept as preferences, and every change sends them all to the command, which draws the picture again.
const kRepository = "ZYRHumanVisionPanel";
// [name, parameter key, default, minimum, maximum]
const kLimits = [
    ["LeftLimit", "head_mask_left_limit", 90, 1, 180],
    ["RightLimit", "head_mask_right_limit", 90, 1, 180],
    ["UpLimit", "head_mask_up_limit", 60, 1, 90],
    ["LowLimit", "head_mask_low_limit", 60, 1, 90],
    ["EyeDistance", "camera_eye_distance", 0, 0, 500],
    ["MaskLimit", "vision_mask_limit", 110, 0, 180],
    ["MaskBlend", "vision_mask_blend", 60, 0, 180],
];
const kZone = [360, 240];

export class ZYRHumanVisionPanel {
    constructor(cmd) {
        this.cmd = cmd;
        this.values = {};
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "Init_UI") {
            this.initUI(param1);
        } else if (func === "Exit_Cmd" && this.ui) {
            this.ui.SetVisibleFlag(this.window, 0);
        }
        return 0;
    }

    text(key) {
        return this.cmd.GetUIMsg("ZYRHumanVisionPanel", key, []);
    }

    readLimits() {
        const request = {
            RepoName: kRepository,
            Preferences: kLimits.map(([name, , initial]) => ({prefName: name, type: "int", defaultValue: initial})),
        };
        const answer = this.cmd.ReadPreference(JSON.stringify(request));
        const stored = answer ? JSON.parse(answer) : {};
        for (const [name, , initial, minimum, maximum] of kLimits) {
            const value = Number.isInteger(stored[name]) ? stored[name] : initial;
            this.values[name] = Math.min(Math.max(value, minimum), maximum);
        }
    }

    writeLimits() {
        const request = {
            RepoName: kRepository,
            Preferences: kLimits.map(([name]) => ({prefName: name, type: "int", value: this.values[name]})),
        };
        this.cmd.WritePreference(JSON.stringify(request));
    }

    spinBox(name, minimum, maximum) {
        return {
            class: "ZYRVidLayFlow",
            name: name + "Row",
            children: [
                // One width for the labels keeps the boxes in a column.
                {class: "ZYRVidGPLabel", name: name + "Label", set: {Text: this.text(name), RequestedMinimumDimension: [215, 0]}},
                {
                    class: "ZYRVidCtlSpinBox",
                    name: name,
                    on: {ValueChanged: (id) => this.changed(name, id)},
                },
            ],
        };
    }

    style(id, minimum, maximum, value) {
        this.ui.SetVidCtlSpinBoxStyle(id, JSON.stringify({MinimumValue: minimum, MaximumValue: maximum, Value: value}));
    }

    initUI(manager) {
        const cmd = this.cmd;
        this.ui = manager;
        this.wm = manager.JSTwin;
        this.readLimits();

        this.window = this.wm.build({
            class: "ZYRVidFraPanel",
            name: "VisionPanel",
            set: {Dimension: [400, 520]},
        });
        // Before the first layout a square without a picture measures next to nothing: give it its size now, so
        // that the first picture is made for the right height.
        const content = this.wm.build({
            class: "ZYRVidLayStack",
            name: "VisionContent",
            children: [
                {class: "ZYRVidGPSquare", name: "VisionZone", set: {Dimension: kZone}},
                this.wm.heading("HeadLimitsTitle", this.text("HeadLimits")),
                ...kLimits.map(([name, , , minimum, maximum]) => this.spinBox(name, minimum, maximum)),
            ],
        });
        this.wm.setPanelContent(this.window, content, {onClosed: () => cmd.CloseCommand()});
        // Styling sends ValueChanged: the values are all in place before the first one counts.
        this.ready = false;
        for (const [name, , , minimum, maximum] of kLimits) this.style(this.wm.ids[name], minimum, maximum, this.values[name]);
        this.ready = true;
        this.wm.on(this.window, "VisibleStateChanged", () => this.update());

        cmd.SetVisionViewer(this.wm.ids.VisionZone, this.window);
        manager.SetVisibleFlag(this.window, 1);
        this.update();
    }

    changed(name, id) {
        if (!this.ready) return;
        const value = Math.round(this.ui.GetValue(id));
        if (!Number.isInteger(value)) return;
        this.values[name] = value;
        this.writeLimits();
        this.update();
    }

    update() {
        const parameters = {};
        for (const [name, key] of kLimits) parameters[key] = this.values[name];
        this.cmd.UpdateVision(JSON.stringify(parameters));
    }
}
