// The twin of every page that shows a section of the edition panel: the editor embeds the section, and this names the
// page after it.
/// The global object of the world, which the editor shares with its pages.
const theWorld = Function("return this")();

export class HanLegacyHumanSectionPage {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func) {
        if (func === "Init_UI" && typeof theWorld.HanUniversalEditorPageTitle === "function") {
            theWorld.HanUniversalEditorPageTitle(cmd.GetSectionTitle());
        }
        return 0;
    }
}
