// Stands in for the posture edit panel's twin: it calls each method of the command with good and bad arguments and
// leaves what they answered, one line each, in the variable EDIT_POSTURE_PROBE.
const E_FAIL = -2147467259;

export class HanEditPostureCmd {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "Init_UI") this.probe(param1);
        return 0;
    }

    probe(manager) {
        const cmd = this.cmd;
        const wm = manager.JSTwin;
        const lines = [];
        const tell = (name, answer) => lines.push(name + " " + answer);

        tell("SetSymmetryWithoutSkeleton", cmd.SetSymmetry(1) === E_FAIL);
        tell("SymmetryUnchanged", JSON.parse(cmd.GetHumanEditionState()).symmetry);
        cmd.SetManipBehavior(0x111);
        tell("SetSymmetry", cmd.SetSymmetry(2));
        tell("GetHumanEditionState", JSON.stringify(JSON.parse(cmd.GetHumanEditionState())));

        const body = wm.build({class: "ZYRVidCtlHumanTabbedListView", name: "ProbeBodyList"});
        const hands = wm.build({class: "ZYRVidCtlHumanTabbedListView", name: "ProbeHandList"});
        const expander = wm.build({class: "ZYRVidCtlExpander", name: "ProbeExpander", children: []});
        const button = wm.build({class: "ZYRVidCtlButton", name: "ProbeButton"});
        const beyond = button + 1;
        tell("FillBodyPostures", cmd.FillBodyPostures(body));
        tell("FillHandPostures", cmd.FillHandPostures(hands));
        tell("FillRefused", [-1, beyond, button].map((id) => cmd.FillBodyPostures(id) === E_FAIL).join(","));
        tell("FillHandRefused", [-1, beyond, button].map((id) => cmd.FillHandPostures(id) === E_FAIL).join(","));
        tell("AddMotionRootWidget", cmd.AddMotionRootWidget(expander));
        tell("AddMotionRootRefused", [-1, beyond, button].map((id) => cmd.AddMotionRootWidget(id) === E_FAIL).join(","));
        tell("OnToggleAttachCam", cmd.OnToggleAttachCam());

        const presets = JSON.parse(cmd.GetPosturePresets());
        const kinds = presets.groups.map((group) => group.type + ":" + group.name + ":" + (group.nls !== "") + ":" +
                                          (group.postures || []).length);
        tell("GetPosturePresets", kinds.join(" "));
        const first = presets.groups.find((group) => group.postures).postures[0];
        tell("FirstPosture", Object.keys(first).sort().join(",") + " " + first.i.startsWith("poses/I_"));
        cmd.PutEnvVariable("EDIT_POSTURE_PROBE=" + lines.join("\n"));
    }
}
