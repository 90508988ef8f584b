// The universal editor: a header with the human, a bar of pages, the page shown in a border, the lists of postures
// and animations, and the footer. A plain twin: this is the body of CmdMainLoop(cmd, func, param1, param2), and what
// it keeps lives on cmd.state.
// A page that names itself says so by "titled"; the editor names the others.
const kPages = [
    {button: "IdentityPageBtn", key: "Page.Identity", page: "HanLegacyHumanSectionPage", script: "Identity",
     titled: true},
    {button: "PosturePageBtn", key: "Page.Posture", page: "HanLegacyHumanSectionPage", script: "Posture", titled: true},
    {button: "AnimationPageBtn", key: "Page.Animation", page: "HanLegacyHumanSectionPage", script: "Animation",
     titled: true},
    {button: "ConnectionsPageBtn", key: "Page.Connections", page: "HanEditHumKinConnectionCmd",
     script: "HanEditHumKinConnectionCmd"},
    {button: "HelpPageBtn", key: "Page.Help", page: "HanUniversalGenericPage", script: "HanUniversalHelpPage",
     titled: true},
];

const text = (key) => cmd.GetUIMsg("HanUniversalEditor", key, []);
const info = (json) => (json ? JSON.parse(json) : null) || {};

const showPage = (entry) => {
    const state = cmd.state;
    // A page names itself in the title through its own widget manager.
    state.manager.SetText(state.wm.ids.PageTitle, entry.titled ? "" : text(entry.key));
    cmd.LoadFunctionPage(entry.page, entry.script);
};

const fillList = (combo, names) => {
    const state = cmd.state;
    state.manager.Clear(combo);
    for (const name of names) state.manager.AppendItem(combo, name);
    state.manager.SetSelectedIndex(combo, names.length - 1);
};

// The lists' buttons, and the key of what each does.
const kListButtons = [["NewPostureBtn", "NewPosture"], ["DeletePostureBtn", "DeletePosture"],
                      ["NewAnimationBtn", "NewAnimation"], ["DeleteAnimationBtn", "DeleteAnimation"]];

const refreshLists = () => {
    const state = cmd.state;
    if (!state) return;
    const ids = state.wm.ids;
    const postures = info(cmd.GetPosturesInfo()).postures || [];
    const animations = info(cmd.GetAnimationsInfo()).animations || [];
    fillList(ids.PostureCombo, postures);
    fillList(ids.AnimationCombo, animations);
    // A read-only human makes and deletes nothing, and the buttons say why.
    const readOnly = state.manager.GetCheckState(ids.ReadOnlySwitch) ? true : false;
    for (const [button, key] of kListButtons)
        state.manager.SetTooltip(ids[button], text(readOnly ? "ReadOnly.Locked" : key + ".Tooltip"));
    state.manager.SetEnableFlag(ids.NewPostureBtn, readOnly ? 0 : 1);
    state.manager.SetEnableFlag(ids.NewAnimationBtn, readOnly ? 0 : 1);
    state.manager.SetEnableFlag(ids.DeletePostureBtn, !readOnly && postures.length > 0 ? 1 : 0);
    state.manager.SetEnableFlag(ids.DeleteAnimationBtn, !readOnly && animations.length > 0 ? 1 : 0);
    cmd.DefinePostureInWork(state.manager.GetSelectedIndex(ids.PostureCombo));
    cmd.DefineAnimationInWork(state.manager.GetSelectedIndex(ids.AnimationCombo));
};

const listRow = (name, key, combo, onNew, onDelete, onChoose) => {
    const wm = cmd.state.wm;
    return {
        class: "ZYRVidLayFlow",
        name: name,
        children: [
            {class: "ZYRVidGPLabel", name: name + "Title", set: {Text: text(key), Dimension: [90, 24]}},
            {class: "ZYRVidCtlSimpleCombo", name: combo, set: {Dimension: [150, 24]}, on: {ComboSelect: onChoose}},
            wm.button("New" + key + "Btn", text("New" + key), text("New" + key + ".Tooltip"), onNew),
            wm.button("Delete" + key + "Btn", text("Delete" + key), text("Delete" + key + ".Tooltip"), onDelete),
        ],
    };
};

if (func === "Init_UI") {
    const manager = param1;
    const wm = manager.JSTwin;
    cmd.state = {manager: manager, wm: wm};
    const actor = info(cmd.GetEditingActorInfo());
    const reference = info(cmd.GetEditingReferenceInfo());
    const selected = (combo) => manager.GetSelectedIndex(wm.ids[combo]);

    const window = wm.build({
        class: "ZYRVidFraPanel",
        name: "UniversalEditorPanel",
        set: {Title: text("Title"), Dimension: [440, 720]},
    });
    cmd.state.window = window;
    const header = wm.build({
        class: "ZYRVidCtlGroupBox",
        name: "EditorHeader",
        set: {Label: actor.alias || "", Icon: actor.icon || ""},
    });
    manager.SetContent(header, wm.build({
        class: "ZYRVidLayFlow",
        name: "HeaderRow",
        children: [
            {
                class: "ZYRVidCtlCheckBox",
                name: "ReadOnlySwitch",
                set: {Label: text("ReadOnly"), Tooltip: text("ReadOnly.Tooltip")},
                on: {
                    CheckStateChanged: (id) => {
                        cmd.MakeReferenceReadOnly(manager.GetCheckState(id) ? 1 : 0);
                        refreshLists();
                    },
                },
            },
        ],
    }));
    const content = wm.build({
        class: "ZYRVidLayStack",
        name: "UniversalEditorContent",
        children: [
            {
                class: "ZYRVidLayFlow",
                name: "PageBar",
                children: kPages.map((entry) =>
                    wm.button(entry.button, text(entry.key), text(entry.key + ".Tooltip"), () => showPage(entry))),
            },
            wm.heading("PageTitle", ""),
            {
                class: "ZYRVidLayStack",
                name: "PageLayout",
                children: [{class: "ZYRVidCtlBorder", name: "PageBorder", set: {Dimension: [420, 440]}}],
            },
            listRow("PostureList", "Posture", "PostureCombo",
                    () => { cmd.CreateNewPosture(); refreshLists(); },
                    () => { cmd.DeletePosture(selected("PostureCombo")); refreshLists(); },
                    (id) => cmd.DefinePostureInWork(manager.GetSelectedIndex(id))),
            listRow("AnimationList", "Animation", "AnimationCombo",
                    () => { cmd.CreateNewAnimation(); refreshLists(); },
                    () => { cmd.DeleteAnimation(selected("AnimationCombo")); refreshLists(); },
                    (id) => cmd.DefineAnimationInWork(manager.GetSelectedIndex(id))),
            {class: "ZYRVidCtlHumanFooterSection", name: "PageFooter"},
        ],
    });
    const layout = wm.build({class: "ZYRVidLayStack", name: "UniversalEditorLayout"});
    manager.Append(layout, header);
    manager.Append(layout, content);
    wm.setPanelContent(window, layout, {onClosed: () => cmd.CloseCommand()});
    manager.SetCheckState(wm.ids.ReadOnlySwitch, reference.ReadOnly ? 1 : 0);
    cmd.SetPageBorder(wm.ids.PageBorder);
    cmd.SetPageFooter(wm.ids.PageFooter);
    cmd.SetPageTitle(wm.ids.PageTitle);
    cmd.RegisterThisCommand();
    cmd.EnableDataModelCallback(1);
    manager.SetVisibleFlag(window, 1);
    refreshLists();
    showPage(kPages[1]);
} else if (func === "Model_Callback") {
    if (param1 === "ZYRHumanFeatureCreated" || param1 === "ZYRHumanFeatureDeleted") refreshLists();
} else if (func === "UI_Callback" && param1 === -1) {
    refreshLists();
} else if (func === "Exit_Cmd" && cmd.state) {
    cmd.state.manager.SetVisibleFlag(cmd.state.window, 0);
}
