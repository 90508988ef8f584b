// The help page of the universal editor: local HTML in the web viewer. A topic button of a help page posts
// "topic" and the topic's name, and the page loads that topic.
const kFolder = "webapps/HanUniversalHelp/";
const kTopics = ["index", "pages", "postures", "connections"];

export class HanUniversalHelpPage {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func, param1) {
        if (func === "Init_UI") this.initUI(param1);
        return 0;
    }

    initUI(manager) {
        const cmd = this.cmd;
        const wm = manager.JSTwin;
        this.ui = manager;
        this.viewer = wm.build({
            class: "ZYRVidCtlWebViewer",
            name: "HelpViewer",
            set: {Dimension: [420, 420], UseJavaScriptFlag: 1},
        });
        wm.on(this.viewer, "JSMessage", (id, message) => {
            if (message[1] === "topic") this.load(message[2]);
        });
        if (cmd.GetPageBorderID() >= 0) manager.SetContent(cmd.GetPageBorderID(), this.viewer);
        if (cmd.GetPageTitleID() >= 0) {
            manager.SetText(cmd.GetPageTitleID(), cmd.GetUIMsg("HanUniversalEditor", "Page.Help", []));
        }
        this.load("index");
    }

    /// Only the topics of the help folder: a message names one, never a path.
    load(topic) {
        if (!kTopics.includes(topic)) return;
        const path = this.cmd.ZYRFindInstallPath(kFolder + topic + ".html");
        if (path !== "") this.ui.LoadURL(this.viewer, path);
    }
}
