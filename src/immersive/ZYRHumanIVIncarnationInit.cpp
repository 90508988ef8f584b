#include "immersive/ZYRHumanIVIncarnationInit.h"

ZYRHumanIVIncarnationInit::~ZYRHumanIVIncarnationInit() = default;
