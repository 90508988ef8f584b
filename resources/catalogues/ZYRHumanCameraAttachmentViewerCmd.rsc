Panel.Icon = I_FirstPersonWindow
