// The twin of every widget manager. Command twins register handlers with it by widget id and event name, and state
// their panels as data with build(). docs/scripting.md describes both.
const kHeadingStyle = '{"Bold": 1}';
/// The least height of a heading, in pixels, and the alignment that puts its text at the bottom of it.
const kHeadingRoom = [0, 26];
const kAlignEnd = 2;

export class ZYRHumanWidgetManager {
    constructor(cmd) {
        this.cmd = cmd;
        this.handlers = new Map();
        this.ids = {};
    }

    /// Calls fn(id, event) at each event of that name on that widget; -1 when the widget has no such event.
    on(id, eventName, fn) {
        const key = id + "/" + eventName;
        if (!this.handlers.has(key)) {
            if (this.cmd.AddUICallback(id, eventName) !== 0) return -1;
            this.handlers.set(key, []);
        }
        this.handlers.get(key).push(fn);
        return 0;
    }

    /// Makes a widget and its children from {class, name, set: {Property: value or [values]}, on: {Event: fn},
    /// children: [...]}, and gives its id. Each named widget's id is kept in this.ids. A failed step throws.
    build(description) {
        const id = this.cmd.CreateWidget(description.class, description.name || "");
        if (id < 0) throw new Error("Cannot create a " + description.class);
        if (description.name) this.ids[description.name] = id;
        for (const [property, value] of Object.entries(description.set || {})) {
            const method = this.cmd["Set" + property];
            if (typeof method !== "function") throw new Error("No property " + property + " on the widget manager");
            const values = Array.isArray(value) ? value : [value];
            if (method.call(this.cmd, id, ...values) !== 0) {
                throw new Error("Set" + property + " failed on " + (description.name || description.class));
            }
        }
        for (const child of description.children || []) {
            if (this.cmd.Append(id, this.build(child)) !== 0) throw new Error("Cannot append to " + description.name);
        }
        for (const [eventName, fn] of Object.entries(description.on || {})) {
            if (this.on(id, eventName, fn) !== 0) throw new Error("No event " + eventName + " on " + description.name);
        }
        return id;
    }

    /// Describes the heading of a section of a panel: in the toolkit's bold, as the panels' other headings show, and
    /// set off from the section above by the room over its text.
    heading(name, text) {
        return {
            class: "ZYRVidGPText",
            name: name,
            set: {Text: text, WordWrapFlag: 0, DefaultStyle: kHeadingStyle, RequestedMinimumDimension: kHeadingRoom,
                  VerticalAlignment: kAlignEnd},
        };
    }

    /// Describes a push button that calls onClick, with its label, its tooltip and, when one is given, its icon.
    button(name, label, tooltip, onClick, icon) {
        const set = {Label: label, Tooltip: tooltip};
        if (icon) set.Icon = icon;
        return {class: "ZYRVidCtlButton", name: name, set: set, on: {Click: onClick}};
    }

    /// Puts the content (an id) into the panel and calls onClosed when a person closes the panel. With a scroll
    /// name the content goes into a scroll area of that name, so that in a window shorter than the panel the content
    /// scrolls rather than running past the panel's bottom.
    setPanelContent(panel, content, {scroll, onClosed}) {
        let inner = content;
        if (scroll) {
            inner = this.build({class: "ZYRVidCtlScrollableArea", name: scroll, children: []});
            this.cmd.SetScrolledWidget(inner, content);
        }
        this.cmd.SetApplicativeWidget(panel, inner);
        this.on(panel, "Closed", onClosed);
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "UI_Callback") {
            const name = Array.isArray(param2) ? param2[0] : param2;
            for (const fn of this.handlers.get(param1 + "/" + name) || []) {
                const answer = fn(param1, param2);
                // A module twin cannot return a text: it goes back in the array.
                if (Array.isArray(param2) && typeof answer === "string") param2.push(answer);
            }
        } else if (func === "Exit_Cmd") {
            this.handlers.clear();
        }
        return 0;
    }
}
