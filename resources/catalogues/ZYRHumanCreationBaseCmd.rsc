Panel.Icon = I_CreateHuman
Woman.Icon = I_Woman
Man.Icon = I_Man
