// The kinematic connection panel: the mechanism that drives the human, the connection being edited, and one row per
// attachable joint with the part that holds it and the buttons to link or free it.
const kOutsideHuman = "PrdOcc_Outside_Human";
const kEscape = 0x100000;

export class HanEditHumKinConnectionCmd {
    constructor(cmd) {
        this.cmd = cmd;
        this.joints = [];
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "Init_UI") {
            this.initUI(param1);
        } else if (func === "CSO_Callback") {
            // In pick mode the click's selection arrives here, before or after its release.
            if (this.picking !== undefined && this.released) this.linkPicked();
            this.refreshLinkButtons();
        } else if (func === "VisuEvent_Callback") {
            this.onViewEvent(param1);
        } else if (func === "UI_Callback" && param1 === -1) {
            this.refresh();
        } else if (func === "Exit_Cmd" && this.ui && this.window !== undefined) {
            this.ui.SetVisibleFlag(this.window, 0);
        }
        return 0;
    }

    text(key) {
        return this.cmd.GetUIMsg("HanEditHumKinConnectionCmd", key, []);
    }

    jointRow(ikID, alias) {
        const cmd = this.cmd;
        return {
            class: "ZYRVidLayFlow",
            name: "JointRow" + ikID,
            children: [
                {class: "ZYRVidGPLabel", name: "JointName" + ikID, set: {Text: alias, Dimension: [110, 24]}},
                {class: "ZYRVidGPLabel", name: "JointPart" + ikID, set: {Text: this.text("NotLinked"), Dimension: [110, 24]}},
                this.wm.button("LinkBtn" + ikID, this.text("Link"), this.text("Link.Tooltip"), () => {
                    cmd.SelectProductLinkToIK(ikID, cmd.GetSelectedPLMObject(kOutsideHuman));
                    this.refresh();
                }),
                this.wm.button("UnlinkBtn" + ikID, this.text("Unlink"), this.text("Unlink.Tooltip"), () => {
                    cmd.RemoveProductLinkToIK(ikID);
                    this.refresh();
                }),
                this.wm.button("PickBtn" + ikID, this.text("Pick"), this.text("Pick.Tooltip"),
                               () => this.startPicking(ikID)),
            ],
        };
    }

    initUI(manager) {
        const cmd = this.cmd;
        this.ui = manager;
        this.wm = manager.JSTwin;
        cmd.GetIKAliasList(this.joints);
        const content = {
            class: "ZYRVidLayStack",
            name: "KinConnectionContent",
            children: [
                this.wm.heading("MechanismTitle", this.text("Mechanism")),
                {
                    class: "ZYRVidCtlSimpleCombo",
                    name: "MechanismCombo",
                    on: {ComboSelect: (id) => {
                        if (this.refreshing) return;
                        cmd.SelectMechanism(this.ui.GetSelectedIndex(id) - 1);
                        this.refresh();
                    }},
                },
                this.wm.heading("ConnectionTitle", this.text("Connection")),
                {
                    class: "ZYRVidCtlSimpleCombo",
                    name: "ConnectionCombo",
                    on: {ComboSelect: (id) => {
                        if (this.refreshing) return;
                        cmd.SetEditingMechanismConnection(this.ui.GetSelectedIndex(id));
                        this.refresh();
                    }},
                },
                this.wm.heading("JointsTitle", this.text("Joints")),
                ...this.joints.map((alias, ikID) => this.jointRow(ikID, alias)),
                {
                    class: "ZYRVidLayFlow",
                    name: "ConnectionButtons",
                    children: [
                        this.wm.button("UnlinkAllBtn", this.text("UnlinkAll"), this.text("UnlinkAll.Tooltip"), () => {
                            cmd.RemoveProductLink2AllIK();
                            this.refresh();
                        }),
                        this.wm.button("PlayBtn", this.text("Play"), this.text("Play.Tooltip"), () => {
                            const chosen = this.ui.GetSelectedIndex(this.wm.ids.MechanismCombo) - 1;
                            cmd.LaunchMechanismPlayer(cmd.GetMechanism(chosen));
                        }),
                    ],
                },
            ],
        };
        if (cmd.GetPageBorderID() >= 0) {
            // As a page, the panel goes into the father's border.
            manager.SetContent(cmd.GetPageBorderID(), this.wm.build(content));
        } else {
            cmd.RegisterThisCommand();
            this.window = this.wm.build({
                class: "ZYRVidFraPanel",
                name: "KinConnectionPanel",
                set: {Title: this.text("Title"), Dimension: [480, 380]},
            });
            this.wm.setPanelContent(this.window, this.wm.build(content), {onClosed: () => cmd.CloseCommand()});
        }
        cmd.EnableCSOCallback(1);
        this.refresh();
        if (this.window !== undefined) manager.SetVisibleFlag(this.window, 1);
    }

    /// Shows the model as it is: after a change of ours, and after an undo or a redo.
    refresh() {
        const cmd = this.cmd;
        const ui = this.ui;
        const ids = this.wm.ids;
        // Filling the combos selects lines, which must not choose anything.
        this.refreshing = true;
        const mechanisms = [];
        cmd.GetMechanismNameList(mechanisms);
        ui.Clear(ids.MechanismCombo);
        ui.AppendItem(ids.MechanismCombo, this.text("Mechanism.None"));
        for (const name of mechanisms) ui.AppendItem(ids.MechanismCombo, name);
        const current = cmd.GetAlias(cmd.GetMechanism(-1));
        ui.SetSelectedIndex(ids.MechanismCombo, current === "" ? 0 : mechanisms.indexOf(current) + 1);

        const connections = [];
        cmd.GetMechanismConnectionNameList(connections);
        ui.Clear(ids.ConnectionCombo);
        for (const name of connections) ui.AppendItem(ids.ConnectionCombo, name);
        ui.SetSelectedIndex(ids.ConnectionCombo, cmd.GetEditingMechanismConnection());

        this.joints.forEach((alias, ikID) => {
            const part = cmd.GetAlias(cmd.GetMechanismPart(ikID));
            ui.SetText(ids["JointPart" + ikID], part === "" ? this.text("NotLinked") : part);
            ui.SetEnableFlag(ids["UnlinkBtn" + ikID], part === "" ? 0 : 1);
        });
        ui.SetEnableFlag(ids.PlayBtn, current === "" ? 0 : 1);
        this.refreshing = false;
        this.refreshLinkButtons();
    }

    /// Until a click in the view picks a part for the joint, or Esc, the status line shows the point under the pointer.
    startPicking(ikID) {
        if (this.cmd.StartPicking() !== 0) return;
        this.picking = ikID;
        this.released = false;
        this.cmd.SetStatusText(this.text("Pick.Prompt"));
    }

    endPicking(byEscape) {
        this.picking = undefined;
        this.cmd.EndPicking(byEscape ? 1 : 0);
    }

    /// Links what the click in the view has selected, if it is a part outside the human.
    linkPicked() {
        const product = this.cmd.GetSelectedPLMObject(kOutsideHuman);
        if (product === undefined || this.cmd.CanLinkProduct(product) !== 1) return;
        const ikID = this.picking;
        this.endPicking(false);
        this.cmd.SelectProductLinkToIK(ikID, product);
        this.refresh();
    }

    onViewEvent(event) {
        if (this.picking === undefined || !event) return;
        const cmd = this.cmd;
        if (event.type === "MotionEvent" && event.intersection) {
            const unit = cmd.GetCurrentLengthUnitSymbol();
            const decimals = cmd.GetCurrentLengthUnitDecimals();
            const show = (mm) => cmd.GetLengthInActiveUnits(mm).toFixed(decimals);
            const p = event.intersection;
            cmd.SetStatusText(this.text("Pick.Prompt") + "  x " + show(p.x) + "  y " + show(p.y) + "  z " + show(p.z) +
                              " " + unit);
        } else if (event.type === "PressEvent") {
            this.released = false;
        } else if (event.type === "ReleaseEvent") {
            this.released = true;
            this.linkPicked();
        } else if (event.type === "ZYRKeybdEvent" && event.isPressKey && event.keyCode === kEscape) {
            this.endPicking(true);
        }
    }

    refreshLinkButtons() {
        const product = this.cmd.GetSelectedPLMObject(kOutsideHuman);
        const selected = product !== undefined && this.cmd.CanLinkProduct(product) === 1;
        this.joints.forEach((alias, ikID) => this.ui.SetEnableFlag(this.wm.ids["LinkBtn" + ikID], selected ? 1 : 0));
    }
}
