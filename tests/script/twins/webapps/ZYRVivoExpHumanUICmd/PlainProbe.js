// A plain twin for the tests: the body of CmdMainLoop itself. It calls the command's methods and tells the results.
if (func === "Init_UI") {
    const tell = (name, value) => cmd.Record(-1, name + "=" + (typeof value === "object" ? typeof value : value));
    const request = (entries) => JSON.stringify({RepoName: "ScriptProbe", Preferences: entries});
    tell("GetUIMsg", cmd.GetUIMsg("HanEditPostureCmd", "Title", []));
    tell("Units", [cmd.GetCurrentLengthUnitSymbol(), cmd.GetCurrentLengthUnitDecimals(), cmd.GetLengthInActiveUnits(1254),
                  cmd.ConvertCurrentLengthUnitToMM(2)].join(" "));
    tell("GetEnvVariable", cmd.GetEnvVariable("ZYR_SCRIPT_PROBE"));
    tell("PutEnvVariable", cmd.PutEnvVariable("ZYR_SCRIPT_PROBE=on") + " " + cmd.GetEnvVariable("ZYR_SCRIPT_PROBE"));
    tell("PutEnvVariableWithoutName", cmd.PutEnvVariable("=on"));
    tell("ZYRFindInstallPath", cmd.ZYRFindInstallPath("ZK/ZYRVivoExpHumanUIES/HanEditPostureCmd.mjs").endsWith(
        "resources/ZK/ZYRVivoExpHumanUIES/HanEditPostureCmd.mjs"));
    const read = [{prefName: "Size", type: "double", defaultValue: "5.0"}, {prefName: "Count", type: "int", defaultValue: 3},
                  {prefName: "Other", type: "Int", defaultValue: 1}];
    tell("ReadPreference", JSON.stringify(JSON.parse(cmd.ReadPreference(request(read)))));
    tell("WritePreference", cmd.WritePreference(request([{prefName: "Size", type: "double", value: "7.5"},
                                                         {prefName: "Count", type: "int", value: 4}])));
    tell("ReadPreferenceAgain", JSON.stringify(JSON.parse(cmd.ReadPreference(request(read)))));
    tell("WritePreferenceWithoutEntries", cmd.WritePreference(JSON.stringify({RepoName: "ScriptProbe"})));
    tell("SetPageBorder", cmd.SetPageBorder(-1) + " " + cmd.SetPageBorder(1000));
    tell("GetPageBorderID", cmd.GetPageBorderID());
    tell("SetNormalColor", cmd.SetNormalColor([1, 2, 3]) + " " + cmd.SetNormalColor([255, 0, 0, 255]));
    const selected = cmd.GetSelectedPLMObject("Any_PrdOcc");
    tell("GetAlias", cmd.GetAlias(selected) + "|" + cmd.GetAlias({__esid: 0}) + "|" + cmd.GetAlias(null));
    tell("GetSelectedPLMObject", typeof cmd.GetSelectedPLMObject("MechanismRepOcc_Sibling_of_Human") + " " +
         typeof cmd.GetSelectedPLMObject("PrdOcc_Under_Human"));
    tell("GetEditingActorInfo", JSON.parse(cmd.GetEditingActorInfo()).occ_alias);
    tell("MakeReferenceReadOnly", cmd.MakeReferenceReadOnly(1) + " " + JSON.parse(cmd.GetEditingReferenceInfo()).ReadOnly);
    tell("StreamHumanToKDB", cmd.StreamHumanToKDB("Human") + " " + cmd.StreamHumanToKDB("human"));
    tell("XSOHighlight", cmd.XSOHighlight([selected, null, {}], "HSO", 1));
    tell("GetUnderEditionFeature", typeof cmd.GetUnderEditionFeature());
    tell("GetSelectedFeatureObject", typeof cmd.GetSelectedFeatureObject(""));
    tell("LaunchCommand", cmd.LaunchCommand("NoSuchHeader"));
    tell("Skeleton", [cmd.SetManipBehavior(0x111), cmd.SetVisuParam(0x1FD), cmd.EnableManipulators(1) >= 0,
                      cmd.Rebuild3DSkeleton(1) >= 0].join(","));
    tell("EnableCSOCallback", cmd.EnableCSOCallback(1) + " " + cmd.EnableCSOCallback(1));
    const ui = param1;
    const creatable = ["ZYRCommand", "ZYRVidCtlBasicList", "ZYRVidFraLabel", "ZYRVidFraPanel", "ZYRVidLayLayer",
        "ZYRVidLayGrid", "ZYRVidLayStack", "ZYRVidLayFlow", "ZYRVidLayScrollable", "ZYRVidLaySideAttach",
        "ZYRVidCtlGridSplitter", "ZYRVidCtlListView", "ZYRVidCtlTreeView", "ZYRVidCtl", "ZYRVidCtlExpander",
        "ZYRVidCtlGroupBox", "ZYRVidCtlBorder", "ZYRVidGPSquare", "ZYRVidSpacer", "ZYRVidCtlButton",
        "ZYRVidCtlButtonIcon", "ZYRVidCtlCheckBox", "ZYRVidCtlRadioButton", "ZYRVidGP", "ZYRVidGPText", "ZYRVidGPLabel",
        "ZYRVidCtlEditor", "ZYRVidCtlTextEditor", "ZYRVidCtlLineEditor", "ZYRVidCtlScrollableArea", "ZYRVidCtlSlider",
        "ZYRVidCtlSpinBox", "ZYRVidCtlDoubleSpinBox", "ZYRVidCtlImageAndLabelCombo", "ZYRVidCtlPopup",
        "ZYRVidCtlProgressBar", "ZYRVidCtlSimpleCombo", "ZYRVidCtlHeaderedContent", "ZYRVidCtlAbstractScrollableArea",
        "ZYRVidCtlHumanFooterSection", "ZYRVidCtlHumanTabbedListView", "ZYRVidCtl3DViewer", "ZYRVidCtlWebViewer"];
    const made = creatable.map((name) => [name, ui.CreateWidget(name, "")]);
    tell("CreateWidget", creatable.length + " " + made.filter(([, id]) => id < 0).map(([name]) => name).join(","));
    const list = made[1][1];
    tell("AppendItem", ui.AppendItem(list, "First") + " " + ui.AppendItem(made[0][1], "First"));
    const idOf = (name) => made.find(([made]) => made === name)[1];
    tell("SetPageBorderOnWidgets", cmd.SetPageBorder(idOf("ZYRVidLayStack")) + " " +
         cmd.SetPageBorder(idOf("ZYRVidCtlBorder")));
    for (const [, id] of made) ui.SetVisibleFlag(id, 0);
    const button = ui.CreateWidget("ZYRVidCtlButton", "InvokedBtn");
    tell("GetWidgetUID", ui.GetWidgetUID() + 1 === ui.GetWidgetUID());
    ui.JSTwin.handlers.set(button + "/a", [(id, texts) => "answer " + id + " " + texts.length]);
} else if (func === "ActivateCMD") {
    // Showing needs the view, which the skeleton command takes at its activation.
    cmd.Record(param1, param2 + " " + cmd.Show3DSkeleton(1) + " " + cmd.Show3DSkeleton(0));
} else if (func === "CSO_Callback") {
    cmd.Record(param1, param2);
}
