// A mechanism: joints that move parts of one product, all driven by one command from 0 to 1. The mechanism is the
// representation occurrence of that product, so that it stands in the tree beside the parts it moves.
#pragma once

#include <vector>

#include "model/Product.h"

enum class MechanismJointKind { Revolute, Prismatic };

/// One joint: it moves one part occurrence of the mechanism's product from the place that the part has at command 0.
/// Centre, axis and direction are in the frame of the part's father.
class ZYRMechanismJoint final : public ModelObject {
    ZYR_COMPONENT(ZYRMechanismJoint, ModelObject);

    struct Motion {
        MechanismJointKind kind = MechanismJointKind::Revolute;
        ZYRMathPoint centre;
        ZYRMathVector axis{0, 1, 0};  ///< Also the direction of a prismatic joint.
        double from = 0;              ///< Radians, or millimetres along the direction.
        double to = 0;
    };

    ZYRMechanismJoint(ZYRUnicodeString alias, ZYRIPLMNavOccurrence& part, const Motion& motion);

    ZYRString GetIconName() const override;
    ZYRIPLMNavOccurrence* GetPart() const { return _part.Get(); }
    const Motion& GetMotion() const { return _motion; }
    /// The angle or the travel at a command.
    double ValueAt(double command) const { return _motion.from + (_motion.to - _motion.from) * command; }
    /// The part's position in its father's frame at a command.
    ZYRMathTransformation PlaceAt(double command) const;

private:
    WeakRef<ZYRIPLMNavOccurrence> _part;
    ZYRMathTransformation _rest;
    Motion _motion;
};

/// The mechanism. Its joints are its children.
class ZYRMechanismRepOccurrence final : public ModelObject, public ZYRIPLMNavRepOccurrence {
    ZYR_COMPONENT(ZYRMechanismRepOccurrence, ModelObject);

    explicit ZYRMechanismRepOccurrence(ZYRUnicodeString alias) : ModelObject(std::move(alias)) {}

    ZYRString GetIconName() const override { return "I_Mechanism"; }
    /// The product whose parts it moves; null before that product is in a document.
    ZYRIPLMNavOccurrence* GetProduct() const;
    std::vector<Ref<ZYRMechanismJoint>> GetJoints() const { return GetChildrenOfClass<ZYRMechanismJoint>(); }
    ZYRMechanismJoint* AddJoint(const ZYRUnicodeString& alias, ZYRIPLMNavOccurrence& part,
                                const ZYRMechanismJoint::Motion& motion);

    double GetCommand() const { return _command; }
    /// Clamped to [0, 1]; moves every joint's part. Recorded as any change of the document is.
    HRESULT SetCommand(double command);

private:
    double _command = 0;
};

/// A product that carries a mechanism.
class ZYRMechanismReference final : public ZYRIPLMNavReference {
    ZYR_COMPONENT(ZYRMechanismReference, ZYRIPLMNavReference);

    explicit ZYRMechanismReference(ZYRUnicodeString title);

    ModelObject* GetRepresentation() const override { return _mechanism; }
    ZYRMechanismRepOccurrence* GetMechanism() const { return _mechanism; }

private:
    Ref<ZYRMechanismRepOccurrence> _mechanism;
};

/// The mechanisms held by the products beside an occurrence (children of its father), in the tree's order.
std::vector<Ref<ZYRMechanismRepOccurrence>> GetSiblingMechanisms(const ZYRIPLMNavOccurrence* occurrence);
