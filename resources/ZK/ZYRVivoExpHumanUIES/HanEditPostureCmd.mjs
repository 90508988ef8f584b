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
                        this.wm.button("BodySelectorBtn", this.text("BodySelector"), this.text("BodySelector.Tooltip"),
                                       () => cmd.OnBodySelectorClicked(), "I_PosingBody"),
                        this.wm.button("LeftHandSelectorBtn", this.text("LeftHandSelector"),
                                       this.text("LeftHandSelector.Tooltip"), () => cmd.OnLeftHandSelectorClicked(),
                                       "I_PosingLeftHand"),
                        this.wm.button("RightHandSelectorBtn", this.text("RightHandSelector"),
                                       this.text("RightHandSelector.Tooltip"), () => cmd.OnRightHandSelectorClicked(),
                                       "I_PosingRightHand"),
                    ],
                },
                {
                    class: "ZYRVidLayFlow",
                    name: "PoseRow",
                    children: [
                        this.wm.button("PoseMirrorBtn", this.text("Mirror"), this.text("Mirror.Tooltip"),
                                       () => cmd.OnMirrorClicked(), "I_PosingMirror"),
                        this.wm.button("PoseTPoseBtn", this.text("TPose"), this.text("TPose.Tooltip"),
                                       () => cmd.OnSetTPoseClicked(), "I_PosingReset"),
                        this.wm.button("PoseSwitchBtn", this.text("Switch"), this.text("Switch.Tooltip"),
                                       () => cmd.OnSwitchClicked(), "I_PosingSwitch"),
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
        this.wm.setPanelContent(this.window, content,
                                {scroll: "EditPostureScroll", onClosed: () => cmd.CloseCommand()});
        if (cmd.FillBodyPostures(this.wm.ids.BodyListViewTab) !== 0) throw new Error("No body postures");
        if (cmd.FillHandPostures(this.wm.ids.HandListViewTab) !== 0) throw new Error("No hand postures");
        if (cmd.AddMotionRootWidget(this.wm.ids.MotionRootExpander) !== 0) throw new Error("No root motion");
        manager.SetVisibleFlag(this.window, 1);
    }
}
