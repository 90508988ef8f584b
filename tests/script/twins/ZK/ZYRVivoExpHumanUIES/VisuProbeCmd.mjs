// A twin for the tests of viewer events: it tells its command of each one, as JSON.
export class VisuProbeCmd {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func, param1) {
        if (func === "Init_UI") {
            cmd.Record(-1, "Enable " + cmd.EnableVisuEventCallback(1) + " " + cmd.EnableVisuEventCallback(1));
        } else if (func === "VisuEvent_Callback") {
            cmd.Record(-1, JSON.stringify(param1));
        }
        return 0;
    }
}
