# Icons of the command headers.

ZYRHumanCreationCmdChkHdr.Icon = I_CreateHuman
ZYRHumanGlobalEditionPanelCmdChkHdr.Icon = I_EditHuman
ZYRHumanCameraAttachmentCmdChkHdr.Icon = I_FirstPersonView
ZYRHumanCameraAttachmentViewerCmdChkHdr.Icon = I_FirstPersonWindow
ZYRHumanImportTextureCmdHdr.Icon = I_ImportTexture
ZYRHumanExportTextureCmdHdr.Icon = I_ExportTexture
ZYRHumanCreatePostureHdr.Icon = I_CreatePosture
ZYRHumanUpdatePostureHdr.Icon = I_UpdatePosture
ZYRHumanChildReorderMoveUpHdr.Icon = I_MoveUp
ZYRHumanChildReorderMoveDownHdr.Icon = I_MoveDown
ZYRHumanChildDuplicateHdr.Icon = I_Duplicate
HanProductAttachment.Icon = I_AttachProduct
HanProductAttachmentDelete.Icon = I_DeleteAttachment
HanProductAttachmentActivate.Icon = I_ActivateAttachment
HanProductAttachmentDeactivate.Icon = I_DeactivateAttachment
HanExportToSurface.Icon = I_QEVExportToSurface_032
HanExportToBQN.Icon = I_QEVExportToBQN_032
HanExportToSolid.Icon = I_QEVExportToSolid_032
HanEditPostureCmdHdr.Icon = I_PosingBody
HanEditHumKinConnectionCmdHdr.Icon = I_Mechanism
HanToggleHumKinConnectionCbkHdr.Icon = I_HumanAttachment
ZYRHumanVisionPanelHdr.Icon = I_QEVLookAtEyes
ZYRGenHumanAnthroTesterHdr.Icon = I_AnthroTester
