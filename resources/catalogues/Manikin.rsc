# Icons and keys of the host's actions and headers. Several accelerators are separated by "; ".

NewDocument.Icon = I_NewDocument
NewDocument.Accelerator = Ctrl+N
CloseDocument.Icon = I_CloseDocument
CloseDocument.Accelerator = Ctrl+W
Quit.Accelerator = Ctrl+Q
Undo.Icon = I_Undo
Undo.Accelerator = Ctrl+Z
Redo.Icon = I_Redo
Redo.Accelerator = Ctrl+Shift+Z; Ctrl+Y
Settings.Icon = I_Settings
Settings.Accelerator = Ctrl+,
Help.Accelerator = F1

Reframe.Icon = I_ReframeAll
Reframe.Accelerator = Ctrl+0
EditObject.Icon = I_EditObject
HideShow.Icon = I_HANHide
SetCurrentFeatureCSO.Icon = I_MakeCurrent
HanAttachProductHdr.Icon = I_AttachProduct
HanUniversalEditorHdr.Icon = I_EditHuman
ZYRHumanSymmetryCmdChkHdr.Icon = I_Symmetry
HanExportToSolidSoftEdgesCmdHdr.Icon = I_QEVExportToSolid_032
HanExportToSolidHardEdgesCmdHdr.Icon = I_QEVExportToSolid_032
HanExportToSolidOffsetCmdHdr.Icon = I_QEVExportToSolid_032
HanExportToSolidOffsetHardEdgesCmdHdr.Icon = I_QEVExportToSolid_032
HanExportToSolidOffsetHardEdgesSoftOffsetCmdHdr.Icon = I_QEVExportToSolid_032
HanExportToSolidAllTypesCmdHdr.Icon = I_QEVExportToSolid_032
ZYRGenericUIToolsWidgetCmdHdr.Icon = I_EditObject
ZYRHumanCompileAnimationHdr.Icon = I_PostureCompile

Play.Icon = I_Play
GoToStart.Icon = I_GoToStart
StepBackward.Icon = I_StepBackward
PlayBackward.Icon = I_PlayBackward
PlayForward.Icon = I_PlayForward
Pause.Icon = I_PlayPause
StepForward.Icon = I_StepForward
GoToEnd.Icon = I_GoToEnd
ClosePlayer.Icon = I_CloseDocument
