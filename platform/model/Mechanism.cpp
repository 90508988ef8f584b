/*
 * Turns one command between 0 and 1 into positions for the parts of a product. SetCommand stores
 * the command, then asks each joint for its part's place. Mechanisms hang in the tree below their
 * product, so that others find them through the common father.
 */
#include "model/Mechanism.h"

#include <algorithm>

namespace {

constexpr const char* kCommandAttribute = "Command";

}  // namespace

// The part must already stand in its rest position here, as later places are all counted from it.
ZYRMechanismJoint::ZYRMechanismJoint(ZYRUnicodeString alias, ZYRIPLMNavOccurrence& part, const Motion& motion)
    : ModelObject(std::move(alias)), _part(&part), _rest(part.GetPosition()), _motion(motion) {}

ZYRString ZYRMechanismJoint::GetIconName() const {
    return _motion.kind == MechanismJointKind::Revolute ? "I_RevoluteJoint" : "I_PrismaticJoint";
}

ZYRMathTransformation ZYRMechanismJoint::PlaceAt(double command) const {
    const double value = ValueAt(command);
    if (_motion.kind == MechanismJointKind::Revolute) {
        return ZYRMathTransformation::Rotation(_motion.centre, _motion.axis, value) * _rest;
    }
    // Normalized, so that the axis length does not count: from 10 to 50 at command 0.25 is 20 mm
    // along it. Starting from _rest each time keeps rounding errors from adding up.
    return ZYRMathTransformation(_motion.axis.Normalized() * value) * _rest;
}

ZYRIPLMNavOccurrence* ZYRMechanismRepOccurrence::GetProduct() const {
    return Cast<ZYRIPLMNavOccurrence>(GetParent());
}

ZYRMechanismJoint* ZYRMechanismRepOccurrence::AddJoint(const ZYRUnicodeString& alias, ZYRIPLMNavOccurrence& part,
                                                       const ZYRMechanismJoint::Motion& motion) {
    const auto joint = MakeRef<ZYRMechanismJoint>(alias, part, motion);
    AppendChild(*joint);
    return joint;
}

HRESULT ZYRMechanismRepOccurrence::SetCommand(double command) {
    // std::clamp would let NaN through, as each comparison with it is false.
    if (!std::isfinite(command)) return E_INVALIDARG;
    command = std::clamp(command, 0.0, 1.0);
    if (command == _command) return S_OK;
    Assign(_command, command, kCommandAttribute);
    // The parts' moves are recorded beside the command's, so that undo and redo bring them back together.
    for (const ZYRMechanismJoint* joint : GetJoints()) {
        if (ZYRIPLMNavOccurrence* part = joint->GetPart()) part->SetPosition(joint->PlaceAt(_command));
    }
    return S_OK;
}

ZYRMechanismReference::ZYRMechanismReference(ZYRUnicodeString title)
    : ZYRIPLMNavReference(title), _mechanism(MakeRef<ZYRMechanismRepOccurrence>(title)) {}

std::vector<Ref<ZYRMechanismRepOccurrence>> GetSiblingMechanisms(const ZYRIPLMNavOccurrence* occurrence) {
    std::vector<Ref<ZYRMechanismRepOccurrence>> mechanisms;
    const ZYRIPLMNavOccurrence* father = occurrence ? occurrence->GetFather() : nullptr;
    if (!father) return mechanisms;
    for (const ZYRIPLMNavOccurrence* sibling : father->GetChildren()) {
        // The father's children include the occurrence itself, so its own mechanisms are found
        // too.
        for (const auto& mechanism : sibling->GetChildrenOfClass<ZYRMechanismRepOccurrence>()) {
            mechanisms.push_back(mechanism);
        }
    }
    return mechanisms;
}
