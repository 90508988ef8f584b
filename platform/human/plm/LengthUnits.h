// Lengths in the unit that the user chose for them: the setting "LENGTH" of the repository "cke" (mm, cm, m or in;
// millimetres when it names none of them). Model lengths are in millimetres.
#pragma once

#include "core/Strings.h"

namespace HanIVServices {

/// "mm", "cm", "m" or "in".
ZYRUnicodeString GetCurrentLengthUnitSymbol();
/// The decimals that a length shows in the active unit, as the human's height does: those of a millimetre (0 for mm,
/// 1 for cm, 3 for m, 2 for in).
int GetCurrentLengthUnitDecimals();
/// A model length, in millimetres, in the active unit.
double GetLengthInActiveUnits(double millimetres);
/// A length in the active unit, in millimetres.
double ConvertCurrentLengthUnitToMM(double length);
/// A model length, in millimetres, as the program shows lengths: in the active unit, with that unit's decimals and
/// its symbol, such as "1755 mm" or "1.755 m".
ZYRUnicodeString FormatLength(double millimetres);

}  // namespace HanIVServices
