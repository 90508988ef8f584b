// A twin for the tests of script panels: it builds a small panel and tells its command of every event it gets.
export class ToolkitCmd {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "Init_UI") {
            this.build(param1);
        } else if (func === "UI_Callback" && param1 === -1) {
            cmd.Record(-1, param2.get("EventName") + " " + param2.get("TransactionID"));
        } else if (func === "Model_Callback") {
            cmd.Record(-1, param1);
        } else if (func === "Exit_Cmd" || func === "ActivateCMD") {
            cmd.Record(-1, func);
        }
        return 0;
    }

    build(ui) {
        const cmd = this.cmd;
        const wm = ui.JSTwin;
        this.ui = ui;
        const record = (id, event) => cmd.Record(id, event);
        this.window = wm.build({class: "ZYRVidFraPanel", name: "ToolkitPanel", set: {Title: "Toolkit", Dimension: [320, 420]}});
        const content = wm.build({
            class: "ZYRVidLayStack",
            name: "ToolkitContent",
            children: [
                {class: "ZYRVidLayFlow", name: "ProbeRow", children: [
                    {class: "ZYRVidCtlButton", name: "ProbeBtn", set: {Label: "Probe", Dimension: [120, 30]},
                     on: {Click: (id) => cmd.Record(id, "Click " + ui.GetDimension(id))}},
                ]},
                {class: "ZYRVidCtlDoubleSpinBox", name: "ProbeSpin", on: {ValueChanged: (id) => cmd.Record(id, "ValueChanged " + ui.GetValue(id))}},
                {class: "ZYRVidCtlSlider", name: "ProbeSlider", on: {ValueChanged: record}},
                {class: "ZYRVidCtlLineEditor", name: "ProbeEditor",
                 on: {ReturnPressed: (id) => cmd.Record(id, "ReturnPressed " + ui.GetText(id))}},
                {class: "ZYRVidCtlExpander", name: "ProbeExpander", set: {Label: "More"}, on: {Expanded: record, Collapsed: record},
                 children: []},
                {class: "ZYRVidLayStack", name: "ProbeStack", children: [
                    {class: "ZYRVidGPLabel", name: "ProbeLabel", set: {Text: "Label"}},
                ]},
                {class: "ZYRVidCtlButton", name: "ClearBtn", set: {Label: "Clear"}, on: {Click: (id) => {
                    ui.Clear(wm.ids.ProbeStack);
                    cmd.Record(id, "SetText " + ui.SetText(wm.ids.ProbeLabel, "gone"));
                }}},
            ],
        });
        ui.SetApplicativeWidget(this.window, content);
        wm.on(this.window, "Closed", (id, event) => { cmd.Record(id, event); cmd.CloseCommand(); });
        cmd.EnableDataModelCallback(1);
        // What must fail does.
        cmd.Record(-1, "Checks " + [ui.CreateWidget("Button", ""), ui.Append(wm.ids.ProbeBtn, wm.ids.ProbeLabel),
                                    ui.AddUICallback(wm.ids.ProbeBtn, "Closed"), ui.AddUICallback(99, "Click"),
                                    ui.AddUICallback(wm.ids.ProbeBtn, "click"), ui.GetType(wm.ids.ProbeBtn),
                                    ui.GetFatherWidget(wm.ids.ProbeLabel) === wm.ids.ProbeStack].join(","));
        // Ids run on past a class that no widget has; Clear empties layouts and combos and nothing else.
        const spare = ui.CreateWidget("ZYRVidCtlButton", "Spare");
        const refused = ui.CreateWidget("zyrvidctlbutton", "");
        const plain = ui.CreateWidget("ZYRCommand", "Plain");
        const combo = ui.CreateWidget("ZYRVidCtlSimpleCombo", "SpareCombo");
        ui.SetLine(combo, ["Alpha", "", -1, true, ""]);
        const before = ui.GetSelectedIndex(combo);
        cmd.Record(-1, "Table " + [refused, plain === spare + 1, ui.GetName(plain), ui.Append(wm.ids.ProbeStack, 999),
                                   ui.Append(wm.ids.ProbeStack, -1), String(ui.Clear(spare)),
                                   ui.SetVisibleFlag(plain, 1), ui.SetWordWrapFlag(plain, 1), ui.Build(spare),
                                   before, String(ui.Clear(combo)), ui.GetSelectedIndex(combo)].join(","));
        ui.SetVisibleFlag(this.window, 1);
    }
}
