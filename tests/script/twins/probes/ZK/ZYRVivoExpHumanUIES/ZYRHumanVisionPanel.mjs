// Stands in for the vision panel's twin: it calls the command's methods with good and bad widgets and tries to send
// its own picture settings, and leaves what each call answered, one line each, in the variable VISION_PROBE.
const E_FAIL = -2147467259;

export class ZYRHumanVisionPanel {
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
        const window = wm.build({class: "ZYRVidFraPanel", name: "ProbeVisionPanel", set: {Title: "Probe"}});
        const zone = wm.build({class: "ZYRVidGPSquare", name: "ProbeZone", set: {Dimension: [240, 240]}});
        const button = wm.build({class: "ZYRVidCtlButton", name: "ProbeButton"});

        tell("SetVisionViewer(-1, -1)", (cmd.SetVisionViewer(-1, -1) === E_FAIL) + " " + manager.GetTitle(window));
        tell("UpdateVision without zone", cmd.UpdateVision("{}"));
        tell("SetVisionViewer(zone, button)", cmd.SetVisionViewer(zone, button) + " " + manager.GetTitle(window));
        tell("SetVisionViewer(button, -1)", cmd.SetVisionViewer(button, -1) === E_FAIL);
        tell("UpdateVision after", cmd.UpdateVision("{}"));
        tell("SetVisionViewer(zone, window)", cmd.SetVisionViewer(zone, window) + " " + manager.GetTitle(window));
        // The settings that the command owns are overwritten whatever the twin sends.
        tell("UpdateVision", cmd.UpdateVision(JSON.stringify({
            vision_cone_angle: 99, blur_conv_kernel_size: 1, vision_circle_width: 1, vision_circle_color: [1, 2, 3],
            view_area_delimitation_line_width: 1, view_area_delimitation_line_color: [4, 5, 6], window_y: 1,
            head_mask_left_limit: 90, head_mask_right_limit: 90, head_mask_up_limit: 60, head_mask_low_limit: 60,
            camera_eye_distance: 0, vision_mask_limit: 90, vision_mask_blend: 45,
        })));
        tell("DumpVision", cmd.DumpVision("anything"));
        cmd.PutEnvVariable("VISION_PROBE=" + lines.join("\n"));
    }
}
