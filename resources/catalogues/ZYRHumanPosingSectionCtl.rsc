VIDAction.Apply.Icon = I_PostureApply
VIDAction.ApplySelected.Icon = I_PostureApplySelected
VIDAction.Compile.Icon = I_PostureCompile
VIDAction.Delete.Icon = I_PostureDelete
VIDAction.Duplicate.Icon = I_Duplicate
VIDAction.Rename.Icon = I_PostureRename
VIDAction.Edit.Icon = I_UpdatePosture
