Panel.Icon = I_EditHuman
