// The posture edit panel: preset lists, selectors, pose buttons, the symmetry switch and the root motion, over the
// posing section that the command lends.
const kTileSelection = 0x111;

export class HanEditPostureCmd {
    constructor(cmd) {
        this.cmd = cmd;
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
        return this.cmd.GetUIMsg("HanEditPostureCmd", key, []);
    }

    button(name, key, icon, onClick) {
        return {
            class: "ZYRVidCtlButton",
            name: name,
            set: {Label: this.text(key), Icon: icon, Tooltip: this.text(key + ".Tooltip")},
            on: {Click: onClick},
        };
    }

    initUI(manager) {
        const cmd = this.cmd;
        this.ui = manager;
        this.wm = manager.JSTwin;
        // The skeleton command exists before the symmetry is set, and activation arms it.
        cmd.SetManipBehavior(kTileSelection);
        if (cmd.MakeHumanCmdExclusive() !== 0) {
            cmd.CloseCommand();
            return;
        }
        if (cmd.GetPageBorderID() < 0) cmd.RegisterThisCommand();

        const symmetry = JSON.parse(cmd.GetHumanEditionState()).symmetry;
        this.window = this.wm.build({
            class: "ZYRVidFraPanel",
            name: "EditPosturePanel",
            set: {Title: this.text("Title"), Dimension: [380, 760]},
            children: [],
        });
        const content = this.wm.build({
            class: "ZYRVidLayStack",
            name: "EditPostureContent",
            children: [
                this.wm.heading("SelectionTitle", this.text("Selection")),
                {
                    class: "ZYRVidLayFlow",
                    name: "SelectorRow",
                    children: [
                        this.button("BodySelectorBtn", "BodySelector", "I_PosingBody", () => cmd.OnBodySelectorClicked()),
                        this.button("LeftHandSelectorBtn", "LeftHandSelector", "I_PosingLeftHand",
                                    () => cmd.OnLeftHandSelectorClicked()),
                        this.button("RightHandSelectorBtn", "RightHandSelector", "I_PosingRightHand",
                                    () => cmd.OnRightHandSelectorClicked()),
                    ],
                },
                {
                    class: "ZYRVidLayFlow",
                    name: "PoseRow",
                    children: [
                        this.button("PoseMirrorBtn", "Mirror", "I_PosingMirror", () => cmd.OnMirrorClicked()),
                        this.button("PoseTPoseBtn", "TPose", "I_PosingReset", () => cmd.OnSetTPoseClicked()),
                        this.button("PoseSwitchBtn", "Switch", "I_PosingSwitch", () => cmd.OnSwitchClicked()),
                    ],
                },
                {
                    class: "ZYRVidCtlCheckBox",
                    name: "SymmetryCheckBox",
                    set: {Label: this.text("Symmetry"), Tooltip: this.text("Symmetry.Tooltip"), CheckState: symmetry ? 1 : 0},
                    on: {Click: (id) => cmd.SetSymmetry(this.ui.GetCheckState(id))},
                },
                this.wm.heading("BodyPresetsTitle", this.text("BodyPresets")),
                {class: "ZYRVidCtlHumanTabbedListView", name: "BodyListViewTab"},
                this.wm.heading("HandPresetsTitle", this.text("HandPresets")),
                {class: "ZYRVidCtlHumanTabbedListView", name: "HandListViewTab"},
                {class: "ZYRVidCtlExpander", name: "MotionRootExpander", set: {Label: this.text("MotionRoot")}},
            ],
        });
        // In a window shorter than the panel, the content scrolls rather than the panel covering the toolbar.
        const scroll = this.wm.build({class: "ZYRVidCtlScrollableArea", name: "EditPostureScroll", children: []});
        manager.SetScrolledWidget(scroll, content);
        manager.SetApplicativeWidget(this.window, scroll);
        if (cmd.FillBodyPostures(this.wm.ids.BodyListViewTab) !== 0) throw new Error("No body postures");
        if (cmd.FillHandPostures(this.wm.ids.HandListViewTab) !== 0) throw new Error("No hand postures");
        if (cmd.AddMotionRootWidget(this.wm.ids.MotionRootExpander) !== 0) throw new Error("No root motion");
        this.wm.on(this.window, "Closed", () => cmd.CloseCommand());
        manager.SetVisibleFlag(this.window, 1);
    }
}
