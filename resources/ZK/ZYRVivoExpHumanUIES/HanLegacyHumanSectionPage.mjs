// The twin of every page that shows a section of the edition panel: the editor embeds the section, and this names the
// page after it in its father's title.
export class HanLegacyHumanSectionPage {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func, param1) {
        const title = cmd.GetPageTitleID();
        if (func === "Init_UI" && title >= 0) param1.SetText(title, cmd.GetSectionTitle());
        return 0;
    }
}
