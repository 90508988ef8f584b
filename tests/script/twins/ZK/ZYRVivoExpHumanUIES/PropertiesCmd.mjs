// A twin for the tests of widget properties: it builds a panel, styles it through every property method and tells
// its command what each call answered, as "name answer" lines.
export class PropertiesCmd {
    constructor(cmd) {
        this.cmd = cmd;
    }

    CmdMainLoop(cmd, func, param1, param2) {
        if (func === "Init_UI") this.build(param1);
        return 0;
    }

    build(ui) {
        const wm = ui.JSTwin;
        const tell = (name, answer) => this.cmd.Record(-2, name + " " + answer);
        const window = wm.build({class: "ZYRVidFraPanel", name: "PropsPanel", set: {Title: "Properties", Dimension: [460, 760]}});
        const content = wm.build({
            class: "ZYRVidLayStack",
            name: "PropsContent",
            children: [
                {class: "ZYRVidLayFlow", name: "ButtonRow", children: [
                    {class: "ZYRVidCtlButton", name: "StyledBtn"},
                    {class: "ZYRVidCtlButton", name: "PlainBtn", set: {Label: "Plain"}},
                    {class: "ZYRVidCtlCheckBox", name: "Box", set: {Label: "Box", CheckState: 257}},
                    {class: "ZYRVidCtlButtonIcon", name: "IconBtn"},
                ]},
                {class: "ZYRVidLayFlow", name: "SpinRow", children: [
                    {class: "ZYRVidCtlDoubleSpinBox", name: "IntFive"},
                    {class: "ZYRVidCtlDoubleSpinBox", name: "FloatFive"},
                    {class: "ZYRVidCtlSpinBox", name: "IntSpin"},
                ]},
                {class: "ZYRVidCtlSlider", name: "StyledSlider"},
                {class: "ZYRVidGPText", name: "StyledText", set: {Text: "Styled text"}},
                {class: "ZYRVidGPLabel", name: "PropsLabel", set: {Text: "A label"}},
                {class: "ZYRVidCtlLineEditor", name: "SearchEdit"},
                {class: "ZYRVidCtlEditor", name: "LinesEditor", set: {Text: "first"}},
                {class: "ZYRVidCtlSimpleCombo", name: "Combo"},
                {class: "ZYRVidLayFlow", name: "ColourRow", children: [
                    {class: "ZYRVidCtlBorder", name: "RedBorder", set: {Dimension: [60, 30]}},
                    {class: "ZYRVidCtlGridSplitter", name: "RoleSplitter", set: {Dimension: [60, 30]}},
                    {class: "ZYRVidGPSquare", name: "Square", set: {Dimension: [30, 30]}},
                ]},
                {class: "ZYRVidLayGrid", name: "Grid", children: [
                    {class: "ZYRVidGPLabel", name: "CellA", set: {Text: "A"}},
                    {class: "ZYRVidGPLabel", name: "CellB", set: {Text: "B"}},
                ]},
                {class: "ZYRVidCtlTreeView", name: "Tree", set: {Dimension: [200, 40]}},
                {class: "ZYRVidCtlBasicList", name: "List", set: {Dimension: [200, 40]}},
                {class: "ZYRVidLayFlow", name: "TemplateRow", children: [
                    {class: "ZYRVidCtlButton", name: "TemplatedBtn", set: {Label: "Hidden by the template", Icon: "I_VidPlay"}},
                    {class: "ZYRVidCtlListView", name: "TemplatedList", set: {Dimension: [120, 40]}},
                ]},
                {class: "ZYRVidCtlWebViewer", name: "Web", set: {Dimension: [300, 60]}},
            ],
        });
        ui.SetApplicativeWidget(window, content);
        const id = wm.ids;

        // Styles: keys in the table's order, whatever the text's; an integer for a decimal reads as 0.0.
        tell("ButtonStyle", ui.SetVidCtlButtonStyle(id.StyledBtn, '{"Tooltip": "Styled tip", "Label": "Styled", ' +
            '"FontWeight": 700, "Underline": 257, "CheckMode": 1, "CheckState": 1, "Emphasize": 2, ' +
            '"AllowDoubleClickEvent": 256}'));
        tell("ButtonStyleOnSlider", ui.SetVidCtlButtonStyle(id.StyledSlider, '{"Label": "x"}'));
        tell("NotJson", ui.SetVidCtlButtonStyle(id.PlainBtn, "Label: x"));
        ui.SetVidCtlDoubleSpinBoxStyle(id.IntFive, '{"Value": 5}');
        ui.SetVidCtlDoubleSpinBoxStyle(id.FloatFive, '{"Suffix": " mm", "Value": 5.0, "DecimalPlaces": 1}');
        tell("SpinStyle", ui.SetVidCtlSpinBoxStyle(id.IntSpin, '{"MaximumValue": 500, "Value": 150, ' +
            '"Prefix": "n = ", "ReadOnlyFlag": 1, "WrappingFlag": 1, "MaxLength": 6, "ButtonsVisibleFlag": 0}'));
        tell("SliderStyle", ui.SetVidCtlSliderStyle(id.StyledSlider, '{"MaximumValue": 200, "Value": 150, ' +
            '"TickPosition": 3, "TickInterval": 10, "TrackingFlag": 0, "Orientation": 1}'));
        tell("SliderValue", ui.GetValue(id.StyledSlider));
        tell("SpinValue", ui.GetValue(id.IntSpin));

        // Text styles: odd integers are on, a JSON true is no integer.
        tell("DefaultStyle", ui.SetDefaultStyle(id.StyledText, '{"FontSize": 12, "Bold": 1}'));
        tell("StyledSize", ui.GetFontSize(id.StyledText));
        ui.SetDefaultStyle(id.StyledText, '{"Bold": true, "Italic": 3}');
        tell("DefaultStyleOnLabel", ui.SetDefaultStyle(id.PropsLabel, "{}"));

        // Values.
        ui.SetValue(id.IntSpin, 2.7);
        tell("Truncated", ui.GetValue(id.IntSpin));
        ui.SetValue(id.IntSpin, -2.7);
        tell("TruncatedBelow", ui.GetValue(id.IntSpin));
        tell("NotANumber", ui.SetValue(id.IntSpin, NaN) + "," + ui.GetValue(id.IntSpin));
        tell("Huge", ui.SetValue(id.IntSpin, 1e20) + "," + ui.SetValue(id.IntSpin, -Infinity));
        tell("SetValueOnSlider", ui.SetValue(id.StyledSlider, 1));
        tell("GetValueOfNothing", ui.GetValue(-1));
        tell("CheckStateOfButton", ui.GetCheckState(id.PlainBtn));
        tell("CheckStateOfBox", ui.GetCheckState(id.Box));
        tell("Enable256", ui.SetEnableFlag(id.PlainBtn, 256) + "," + ui.GetEnableFlag(id.PlainBtn));

        // Colours and margins.
        tell("RedWithAlpha", ui.SetBackgroundColor(id.RedBorder, [255, 0, 0, 128]));
        ui.SetForegroundColor(id.RedBorder, [3]);
        tell("Role255", ui.SetColor(id.RoleSplitter, [255, 0, 0]));
        tell("BackgroundOfLabel", ui.SetBackgroundColor(id.PropsLabel, [1, 2, 3, 4]));
        ui.SetContentsMargins(id.Square, [1, 2, 3, 4]);
        ui.SetTexture(id.Square, "I_VidPlay");
        tell("Texture", ui.GetTexture(id.Square));
        ui.SetTextColor(id.PropsLabel, [0, 128, 0, 255]);
        ui.SetContentsMargins(id.PropsLabel, [4, 4, 4, 4]);

        // Texts and lines.
        tell("Line", ui.SetLine(id.LinesEditor, ["second", 1]) + "," + ui.GetText(id.LinesEditor).replace("\n", "|"));
        tell("ThreeElementLine", ui.SetLine(id.LinesEditor, ["a", 1, 2]));
        tell("ComboLine", ui.SetLine(id.Combo, ["Alpha", "", -1, true, "First tip"]));
        tell("ImageComboLineOnSimpleCombo", ui.SetLine(id.Combo, ["Beta", "", -1, false]));
        tell("ComboText", ui.GetText(id.Combo));
        ui.SetSizeAdjustPolicy(id.Combo, 2);
        ui.SetImageDimension(id.Combo, 16, 16);
        ui.SetIcon(id.Combo, "I_VidPlay");
        tell("ComboIcon", ui.GetIcon(id.Combo));
        tell("Search", ui.SetFontIconName(id.SearchEdit, "search"));
        tell("SearchCapital", ui.SetFontIconName(id.SearchEdit, "Search"));
        ui.SetFontIconButtonVisibleFlag(id.SearchEdit, 1);
        ui.SetFontSize(id.PropsLabel, 14);
        tell("LabelSize", ui.GetFontSize(id.PropsLabel));
        ui.SetWordWrapFlag(id.StyledText, 1);
        tell("WordWrap", ui.GetWordWrapFlag(id.StyledText));
        tell("EditorWordWrap", [ui.SetWordWrapFlag(id.LinesEditor, 256), ui.GetWordWrapFlag(id.LinesEditor),
                                ui.SetWordWrapFlag(id.LinesEditor, 1), ui.GetWordWrapFlag(id.LinesEditor),
                                ui.SetWordWrapFlag(id.PlainBtn, 1)].join(","));
        tell("Crop", [ui.SetCropPolicy(id.PropsLabel, 1), ui.SetCropPolicy(id.StyledBtn, 1),
                      ui.SetCropPolicy(id.IntSpin, 1)].join(","));
        tell("CropLabel", ui.CropLabelSizeToContent(id.PropsLabel) + "," + ui.CropLabelSizeToContent(id.PlainBtn));
        tell("Align", [ui.SetHorizontalAlignment(id.PropsLabel, 1), ui.SetHorizontalAlignment(id.PropsContent, 1),
                       ui.SetVerticalAlignment(id.StyledText, 1), ui.SetVerticalAlignment(window, 0),
                       ui.SetHorizontalAlignment(id.IntSpin, 0)].join(","));
        ui.SetTooltipShortHelp(id.IntSpin, "Short help");
        tell("ShortHelp", ui.GetTooltipShortHelp(id.IntSpin));
        tell("Tooltip", ui.GetTooltip(id.StyledBtn));
        tell("DoubleClick", ui.GetAllowDoubleClickEventFlag(id.StyledBtn));
        ui.SetAllowDoubleClickEventFlag(id.PlainBtn, 1);
        ui.SetOnTexture(id.IconBtn, "I_VidPause");
        ui.SetOffTexture(id.IconBtn, "I_VidPlay");
        ui.SetOverTexture(id.IconBtn, "I_VidPlay");
        ui.SetDisabledTexture(id.IconBtn, "I_VidPlay");
        tell("Textures", [ui.GetOnTexture(id.IconBtn), ui.GetOffTexture(id.IconBtn), ui.GetOverTexture(id.IconBtn),
                          ui.GetDisabledTexture(id.IconBtn), ui.GetOnTexture(id.PlainBtn)].join(","));
        ui.SetLayoutWhenUnvisibleFlag(id.PlainBtn, 1);

        // Layouts.
        tell("Constraints", [ui.SetConstraints(id.Grid, id.CellB, [1, 2, 1, 1], [1, 1, 1, 1]),
                             ui.SetConstraints(id.Grid, id.CellB, [1, 2, 1], [1, 1, 1, 1]),
                             ui.SetConstraints(id.Grid, 999, [0, 0, 1, 1], [1, 1, 1, 1]),
                             ui.SetConstraints(id.CellA, id.CellB, [0, 0, 1, 1], [1, 1, 1, 1])].join(","));
        tell("Grid", [ui.SetColumnWeight(id.Grid, 2, 1.5), ui.SetRowWeight(id.Grid, 1, 1.0),
                      ui.SetInnerCellSpacing(id.Grid, 4), ui.SetCellBorder(id.PropsContent, 4),
                      ui.SetStackAttachmentAppendPolicy(id.PropsContent, 1), ui.SetOrientation(id.ButtonRow, 0),
                      ui.SetOrientation(id.RoleSplitter, 1), ui.SetOrientation(id.PropsLabel, 1)].join(","));

        // Lists and trees.
        tell("Tree", [ui.SetIndentation(id.Tree, 30), ui.SetArcLook(id.Tree, 2), ui.SetExpanderLook(id.Tree, 1),
                      ui.SetExpanderZoneWidth(id.Tree, 24), ui.SetExpandOnCellClickFlag(id.Tree, 1),
                      ui.SetIndentation(id.List, 30)].join(","));
        tell("List", [ui.SetSelectionMode(id.List, 0), ui.SetItemsScrollMode(id.List, 1),
                      ui.SetUniformItemSizes(id.List, 2), ui.SetRootDecorationFlag(id.Tree, 256)].join(","));

        // Data templates: a button's content applies once it has both its template and the template's file.
        tell("ContentTemplate", [ui.SetContentDataTemplateName(id.TemplatedBtn, "Icon"),
                                 ui.SetContentDataTemplateStyleSheet(id.TemplatedBtn, "ZYRVidWidget.sypstyle"),
                                 ui.SetContentDataTemplateName(id.StyledSlider, "Icon"),
                                 ui.SetContentDataTemplateStyleSheet(id.TemplatedList, "x.sypstyle")].join(","));
        tell("DataTemplate", [ui.SetDataTemplate(id.TemplatedList, "ZYRVidHumanDataTemplates.sypstyle",
                                                 "ZYRHumanSYPThumbnailBtn_48"),
                              ui.SetDataTemplate(id.TemplatedBtn, "ZYRVidHumanDataTemplates.sypstyle", "x")].join(","));

        // Windows and primitives.
        tell("Window", [ui.SetShowIconInTitleBar(window, 1), ui.GetResizableFlag(window), ui.SetCompactFlag(window, 1),
                        ui.GetCompactFlag(window), ui.GetCompactFlag(id.PlainBtn)].join(","));
        ui.SetPickFlag(id.PropsLabel, 256);
        ui.SetUseManipulatorFlag(id.PropsLabel, 1);
        tell("Primitive", ui.GetPickFlag(id.PropsLabel) + "," + ui.GetUseManipulatorFlag(id.PropsLabel) + "," +
             ui.GetPickFlag(id.PlainBtn));

        // A popup on the plain button.
        const popup = ui.CreateWidget("ZYRVidCtlPopup", "PropsPopup");
        const tip = ui.CreateWidget("ZYRVidGPLabel", "PopupTip");
        ui.SetText(tip, "Tip");
        tell("Popup", [ui.SetPresenterContent(popup, 999), ui.SetPresenterContent(popup, tip),
                       ui.SetPresenterContent(id.PlainBtn, tip), ui.SetAutoHideFlag(popup, 1),
                       ui.SetConstraintUpdateAllowedFlag(popup, 1), ui.SetExtractedFlag(popup, 0),
                       ui.SetPopupCompactFlag(popup, 1), ui.SetSnapFlag(popup, 1), ui.SetSnapCenteredFlag(popup, 0),
                       ui.SetSnapSide(popup, 2), ui.SetSnapAlignment(popup, 2), ui.SetLook(popup, "Tooltip"),
                       ui.SetPopupDimension(popup, 80, 30), ui.SetPositionOffset(popup, 4, 2)].join(","));

        // The web viewer's flags are whole numbers.
        tell("Web", [ui.SetUseJavaScriptFlag(id.Web, 256), ui.SetAllowInsecureContentFlag(id.Web, 1),
                     ui.SetAllowReloadFlag(id.Web, 0), ui.SetAllowZoomFlag(id.Web, 0), ui.SetAutoLoadFlag(id.Web, 1),
                     ui.SetEnableAudioMediaStream(id.Web, 1), ui.SetEnableConsoleMessageFlag(id.Web, 1),
                     ui.SetEnableVideoMediaStream(id.Web, 1), ui.SetFileAccessFromFileURLsFlag(id.Web, 0),
                     ui.SetOverrideContextMenuActionsFlag(id.Web, 1), ui.SetSameOriginPolicyFlag(id.Web, 0),
                     ui.SetTransparencyFlag(id.Web, 1), ui.SetUseContextMenuFlag(id.Web, 0),
                     ui.SetMaxFramerate(id.Web, 30), ui.SetPopupBehavior(id.Web, 1),
                     ui.SetHomeURL(id.Web, "about:blank"), ui.LoadURL(id.Web, "about:blank"),
                     ui.LoadContent(id.Web, "<p>Hello from the twin</p>", ""), ui.Refresh(id.Web, 0),
                     ui.RunJavaScript(id.Web, "console.log('ran')", "probe", 1),
                     ui.SetUseJavaScriptFlag(id.PlainBtn, 1)].join(","));
        ui.SetVisibleFlag(window, 1);
        tell("Dock", ui.Dock(window, 8, 0, 0));
    }
}
