/*
 * Keeps a manipulator and its representation pointing at each other, and unties them before the
 * manipulator goes.
 */
#include "scene/ZYRManipulator.h"

ZYRManipulator::ZYRManipulator(ZYRCommand* father, const ZYRString& name, ZYR3DRep* rep)
    : ZYRCommand(father, name, ZYRCommandMode::Parallel) {
    AssociateRep(rep);
}

ZYRManipulator::~ZYRManipulator() {
    AssociateRep(nullptr);
}

void ZYRManipulator::AssociateRep(ZYR3DRep* rep) {
    // Another manipulator may have taken the representation since, and its link must stay.
    if (_rep && _rep->_manipulator == this) _rep->_manipulator = nullptr;
    _rep = rep;
    if (rep) rep->_manipulator = this;
}

void ZYRManipulator::RequestDelayedDestruction() {
    AssociateRep(nullptr);
    ZYRCommand::RequestDelayedDestruction();
}
