// A button whose click changes a label, for the benchmark that times script panels against native ones.
export class ScriptClickCmd {
    constructor(cmd) {
        this.cmd = cmd;
        this.clicks = 0;
    }

    CmdMainLoop(cmd, func, param1) {
        if (func !== "Init_UI") return 0;
        const ui = param1;
        const wm = ui.JSTwin;
        const panel = wm.build({class: "ZYRVidFraPanel", name: "ClickPanel", set: {Title: "Clicks", Dimension: [240, 120]}});
        const content = wm.build({
            class: "ZYRVidLayStack",
            children: [
                {class: "ZYRVidCtlButton", name: "ClickBtn", set: {Label: "Click"},
                 on: {Click: () => ui.SetText(wm.ids.ClickLabel, "Clicked " + ++this.clicks)}},
                {class: "ZYRVidGPLabel", name: "ClickLabel", set: {Text: "Not clicked"}},
            ],
        });
        ui.SetApplicativeWidget(panel, content);
        ui.SetVisibleFlag(panel, 1);
        return 0;
    }
}
