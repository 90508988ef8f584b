# The skin colours that the make-up section offers, from the lightest. Each template's own is one of them.
055.SkinColor.1.Color = 239 199 174 255
055.SkinColor.2.Color = 229 181 150 255
055.SkinColor.3.Color = 217 164 127 255
055.SkinColor.4.Color = 200 147 107 255
055.SkinColor.5.Color = 179 123 85 255
055.SkinColor.6.Color = 143 93 62 255
055.SkinColor.7.Color = 119 75 51 255
055.SkinColor.8.Color = 92 58 40 255
002.SkinColor.1.Color = 239 199 174 255
002.SkinColor.2.Color = 229 181 150 255
002.SkinColor.3.Color = 217 164 127 255
002.SkinColor.4.Color = 200 147 107 255
002.SkinColor.5.Color = 179 123 85 255
002.SkinColor.6.Color = 143 93 62 255
002.SkinColor.7.Color = 119 75 51 255
002.SkinColor.8.Color = 92 58 40 255
