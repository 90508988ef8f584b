// A module twin for the engine's tests: it counts the calls it gets and answers through its native object.
export class Counter {
    constructor(cmd) {
        this.cmd = cmd;
        this.calls = 0;
        cmd.Made();
    }
    CmdMainLoop(cmd, func, param1, param2) {
        this.calls += 1;
        return func + ":" + this.calls + ":" + cmd.Name();
    }
}
