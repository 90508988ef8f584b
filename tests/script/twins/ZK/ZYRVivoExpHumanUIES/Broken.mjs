export class Broken {
    constructor(cmd) { this.cmd = cmd; }
    CmdMainLoop(cmd, func) { return undefinedName + 1; }
}
