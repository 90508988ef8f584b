// The anthropometry tester, for the system's developers: percentile, age and gender regrow the human in work; the
// buttons restore the kept bone lengths or keep the present ones; the status shows its height and weight, and the
// list its bones. A plain twin: this is the body of CmdMainLoop(cmd, func, param1, param2).
if (func === "Init_UI") {
    const manager = param1;
    const wm = manager.JSTwin;
    const state = {ready: false};
    const text = (key, parameters) => cmd.GetUIMsg("ZYRGenHumanAnthroTester", key, parameters || []);

    const showStatus = () => {
        const found = cmd.GetHumanIdStatus();
        if (!found) return manager.SetText(wm.ids.AnthroStatus, text("NoHuman"));
        const status = JSON.parse(found);
        manager.SetText(wm.ids.AnthroStatus,
                        text("Status", [status.height.toFixed(3), status.weight.toFixed(1)]));
    };
    const spin = (name, label, value, update) => ({
        class: "ZYRVidLayFlow",
        name: name + "Row",
        children: [
            // One width for the labels keeps the boxes in a column.
            {class: "ZYRVidGPLabel", name: name + "Label", set: {Text: label, RequestedMinimumDimension: [170, 0]}},
            {
                class: "ZYRVidCtlDoubleSpinBox",
                name: name,
                on: {ValueChanged: (id) => { if (state.ready) { update(manager.GetValue(id)); showStatus(); } }},
            },
        ],
    });
    state.window = wm.build({class: "ZYRVidFraPanel", name: "AnthroTesterPanel", set: {Title: text("Title"), Dimension: [340, 560]}});
    const buttons = {
        class: "ZYRVidLayGrid",
        name: "AnthroButtons",
        set: {InnerCellSpacing: 8},
        children: [
            {class: "ZYRVidCtlButton", name: "RestoreBtn", set: {Label: text("Restore")},
             on: {Click: () => { cmd.RestoreInitHumanBoneConfig(); showStatus(); }}},
            {class: "ZYRVidCtlButton", name: "RecomputeBtn", set: {Label: text("Recompute")},
             on: {Click: () => { cmd.GetNewInitHumanBoneConfig(); showStatus(); }}},
        ],
    };
    const column = {
        class: "ZYRVidLayStack",
        name: "AnthroTesterColumn",
        children: [
            spin("Percentile", text("Percentile"), 95.0, (value) => cmd.UpdatePercentile(value)),
            spin("Age", text("Age"), 20.0, (value) => cmd.UpdateAge(value)),
            spin("Gender", text("Gender"), 1.0, (value) => cmd.UpdateGender(value)),
            buttons,
            {class: "ZYRVidGPLabel", name: "AnthroStatus", set: {Text: ""}},
            {class: "ZYRVidCtlBasicList", name: "BoneList"},
        ],
    };
    // The layer keeps the column a little away from the panel's edges.
    const content = wm.build({
        class: "ZYRVidLayLayer",
        name: "AnthroTesterContent",
        set: {ContentsMargins: [[8, 6, 8, 8]]},
        children: [column],
    });
    // The two buttons share the row, side by side.
    manager.SetConstraints(wm.ids.AnthroButtons, wm.ids.RestoreBtn, [0, 0, 1, 1], [1, 1, 1, 1]);
    manager.SetConstraints(wm.ids.AnthroButtons, wm.ids.RecomputeBtn, [0, 1, 1, 1], [1, 1, 1, 1]);
    wm.setPanelContent(state.window, content, {onClosed: () => cmd.CloseCommand()});
    // A float travels as text, so that 95.0 stays a Floating value.
    const style = (name, value) => manager.SetVidCtlDoubleSpinBoxStyle(wm.ids[name], '{"Value": ' + value.toFixed(1) + '}');
    style("Percentile", 95.0);
    style("Age", 20.0);
    style("Gender", 1.0);
    state.ready = true;

    const bones = cmd.GetHumanSkeletonBoneNameList();
    const names = bones ? JSON.parse(bones).bones || [] : [];
    for (const name of names) manager.AppendItem(wm.ids.BoneList, name);
    showStatus();
    manager.SetVisibleFlag(state.window, 1);
}
