/*
 * Links a posing control to the section around it: the human comes from the father at
 * construction, while moves and robot updates are passed up. Under another father, robot updates
 * do nothing and BonesHaveMoved refreshes the display itself.
 */
#include "posing/manipulators/ZYRHumanOptionCtl.h"

#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "widgets/Buttons.h"

ZYRHumanOptionCtl::ZYRHumanOptionCtl(ZYRCommand* father, const ZYRString& name) : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
}

void ZYRHumanOptionCtl::BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint) {
    if (ZYRHumanPosingSectionCtl* section = GetPosingSection()) {
        section->BonesHaveMoved(moveType, passive, joint);
        return;
    }
    // Without a section, begin and intermediate reports are dropped, so a move costs one refresh.
    if (moveType != MoveType::End || !_humanData) return;
    // A human that is not valid may still have a skeleton, which goes to the hot-loaded function
    // if one is set.
    if (_humanData->valid) {
        _humanData->human->UpdateSkinningVisu();
    } else if (_humanData->skeleton && hotLoadedFunctions().skeletonMoved) {
        hotLoadedFunctions().skeletonMoved(*_humanData);
    }
}

void ZYRHumanOptionCtl::UpdateRobotPosition() {
    if (ZYRHumanPosingSectionCtl* section = GetPosingSection()) section->UpdateRobotPosition();
}

ZYRHumanPosingSectionCtl* ZYRHumanOptionCtl::GetPosingSection() const {
    return Cast<ZYRHumanPosingSectionCtl>(GetFather());
}

bool ZYRHumanOptionCtl::HasValidHuman() const {
    return _humanData && _humanData->valid;
}

void ZYRHumanOptionCtl::SetChecked(std::string_view button, bool checked) {
    if (auto* widget = RetrieveSypNamedObject<ZYRVidCtlButton>(button)) widget->SetCheckState(checked);
}
