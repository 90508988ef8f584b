Reframe.Icon = I_ViewerReframe
ReframeOff.Icon = I_ViewerReframeOff
