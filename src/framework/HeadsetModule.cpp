// The headset's commands and the headset system under them are a module beside this library. Its classes are promised
// here, and the module loads the first time that one of them is asked for, or one of the interfaces that they
// implement; a designer who never uses the headset never loads its code.
//
// The builders of its sections' style declarations are not promised: only an object of their class asks for them,
// and that object comes with the module.
#include "core/Dictionary.h"

namespace {

/// An address in this library, whose folder holds the module.
const char kHere = 0;

}  // namespace

ZYR_AT_LOAD(ZYRDictionary::AddModule("libZYRVivoExpHumanUIImmersive.so", &kHere,
                                     {
                                         "ZYRHumanAvatarCmd",
                                         "ZYRHumanCalibrationCmd",
                                         "ZYRHumanHMDNRCmdJS",
                                         "ZYRHumanIncarnationNRCmd",
                                         "ZYRHumanIncarnationSkillSet",
                                         "ZYRHumanNRControllerDelegate",
                                         "ZYRNRNavigationWheelSkillSet",
                                         "ZYRNRUIControllerDelegate",
                                         "ZYRHeadsetWindowOpener",
                                     },
                                     {"ZYRINRSkillSet", "ZYRINRUIControllerDelegate",
                                      "ZYRHumanIncarnationPanelClient"}));
