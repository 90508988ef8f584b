/*
 * Turns drags of a compass into changes of a bone's thickness and length. InitialPosition puts the
 * compass in the middle of the bone and stores that place in _placed, from which displacements are
 * measured. A drag then runs through three callbacks: the first stores the section factors and
 * local matrices, the moves write new values to the bone handlers or the joints, and the last
 * records the differences for undo and raises ProportionChanged. Until a first placement succeeds,
 * all three leave the human alone.
 */
#include "appearance/ZYRHuman3DRobot_Proportion.h"

#include "appearance/ZYRHumanDirectProportionTransaction.h"
#include "command/Undo.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRViewpoint.h"
#include "widgets/Introspection.h"

ZYR_INTROSPECT(ZYRHuman3DRobot_Proportion) {
    meta.Event(Self::ProportionChanged());
}

namespace {

using enum CompassElement;

/// Millimetres of displacement for a change of 1 of a section factor.
constexpr double kSectionTravel = 400;
/// Millimetres of displacement for one of length, at each move event.
constexpr double kLengthTravel = 100;
/// A bone is never shortened below this, in millimetres.
constexpr double kLeastBoneLength = 1;

bool IsSection(CompassElement element) {
    return element == TranslateSecond || element == LabelSecond;
}
bool IsLength(CompassElement element) {
    return element == TranslateFirst || element == LabelFirst;
}
/// Those that a drag of proportions may use; the others change nothing.
bool IsProportionElement(CompassElement element) {
    // Both ranges rest on the declaration order of CompassElement: a value inserted inside either
    // one would count as a proportion element.
    return (element >= Translations && element <= TranslateThird) || (element >= Labels && element <= LabelThird);
}

/// Lengthens the bone that ends at the joint's first child; a joint without child stays as it is.
void LengthenBone(const ZYRRTHumanSkeletonJoint& joint, double change) {
    if (joint.GetChildren().empty()) return;
    ZYRRTHumanSkeletonJoint& child = *joint.GetChildren().front();
    ZYRMathTransformation local = child.GetJointLMatrix();
    if (local.GetVector().Norm() <= ZYREpsilon) return;  // at its father's origin: no direction to lengthen
    // With a length of 30 and a change of -50, the sum of -20 is raised to 1, so the bone can't
    // vanish or turn round.
    const double length = std::max(child.GetJointLength() + change, kLeastBoneLength);
    child.SetJointLength(length);
    // The direction is kept and only the norm replaced, so the matrix agrees with the joint length
    // set above.
    local.SetVector(local.GetVector().Normalized() * length);
    child.SetJointLMatrix(local);
}

}  // namespace

ZYRHuman3DRobot_Proportion::ZYRHuman3DRobot_Proportion(ZYRCommand* father, const ZYRString& name)
    : ZYRHuman3DRobotCmd(father, name) {}

void ZYRHuman3DRobot_Proportion::InitialPosition() {
    const ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    const Ref<ZYRI3DCompass> compass = GetCompass();
    // An early return leaves _isPlaced as it was, so a robot that was never placed ignores drags.
    if (!joint || !compass || !HasValidHuman()) return;
    ZYRMathTransformation frame = joint->GetJointWMatrix();
    const ZYRMathPoint start = frame.GetOrigin();
    const ZYRMathPoint end =
        joint->GetChildren().empty() ? ZYRMathPoint() : joint->GetChildren().front()->GetJointWMatrix().GetOrigin();
    const ZYRMathVector half = (end - start) * 0.5;
    const ZYRMathTransformation placement = GetPlacement();

    if (const ZYR3DViewpoint* viewpoint = GetMain3DViewpoint()) {
        // The eye is in the scene's frame, the joint in the human's.
        const ZYRMathVector towards = start - placement.Inverse() * viewpoint->GetEyePosition();
        const ZYRMathVector along = half.Normalized();
        // This axis is perpendicular to both the bone and the line from the eye to its start, so
        // the arrow that thickens the bone is not seen end on.
        ZYRMathVector across = Cross(towards, along);
        // A bone of no length, or one seen end on, keeps the joint's own axes.
        if (half.Norm() > ZYREpsilon && across.Norm() > ZYREpsilon) {
            across = across.Normalized();
            // The second axis is kept from pointing down the human's z: (0, 0.6, -0.8) becomes (0,
            // -0.6, 0.8). The third is computed after the flip, so the frame stays right-handed.
            if (across.z < 0) across = -across;
            frame.SetMatrix(ZYRMath3x3Matrix(along, across, Cross(along, across)));
        }
    }
    frame.SetVector((start + half).AsVector());
    // Stored in the scene's frame, as the compass position is, because Displacement subtracts the
    // two origins.
    _placed = (placement * frame).ToAxis();
    compass->SetPosition(_placed);
    _isPlaced = true;
}

JBoneHandler* ZYRHuman3DRobot_Proportion::SiteHandler() const {
    const ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    if (!joint || !HasValidHuman() || !_humanData->editable || !_humanData->starter) return nullptr;
    // Handlers are matched to joints by name. Callers take null to mean that the bone has no
    // section to change.
    for (JBoneHandler* handler : _humanData->starter->GetMeshDB()->getChildHandlers())
        if (handler->getSite().getName() == joint->GetName()) return handler;
    return nullptr;
}

ZYRMathVector ZYRHuman3DRobot_Proportion::Displacement(const ZYRI3DCompass& compass) const {
    return compass.GetPosition().origin - _placed.origin;
}

// Takes the first child of each bone, the same joint that LengthenBone moves. The twin is included
// whatever the symmetry, because a length drag changes it too.
std::vector<std::pair<ZYRRTHumanSkeletonJoint*, ZYRMathTransformation>> ZYRHuman3DRobot_Proportion::BoneEnds() const {
    std::vector<std::pair<ZYRRTHumanSkeletonJoint*, ZYRMathTransformation>> ends;
    const ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    const ZYRRTHumanSkeletonJoint* twin = joint ? joint->GetSymetricJoint() : nullptr;
    for (const ZYRRTHumanSkeletonJoint* bone : {joint, twin}) {
        if (!bone || bone->GetChildren().empty()) continue;
        ZYRRTHumanSkeletonJoint* end = bone->GetChildren().front();
        ends.emplace_back(end, end->GetJointLMatrix());
    }
    return ends;
}

void ZYRHuman3DRobot_Proportion::RecordLengths() {
    // The exchange empties the list, so the same starting matrices can't be recorded twice.
    for (const auto& [end, before] : std::exchange(_bonesAtStart, {})) {
        const ZYRMathTransformation after = end->GetJointLMatrix();
        // A drag that changed only the section leaves the matrices equal and adds no record here.
        if (after == before) continue;
        // The matrices are captured by value, so undo and redo write fixed states and don't depend
        // on later drags. The skin is refreshed after either.
        UndoStack::Current().RecordHidden([human = _humanData, end, before, after](EGlobalUndoType type) {
            end->SetJointLMatrix(type == EGlobalUndoType::Undo ? before : after);
            human->human->UpdateSkinningVisu();
        });
    }
}

void ZYRHuman3DRobot_Proportion::OnCompassBeginMove(const Drag&) {
    // Cleared even when the robot isn't placed, so a click without a move can't reuse the flag of
    // an earlier drag.
    _moved = false;
    if (!_isPlaced) return;
    // Must be read before the first move event, which may already change the matrices.
    _bonesAtStart = BoneEnds();
    if (const JBoneHandler* handler = SiteHandler()) {
        _sectionAtStart = handler->getScaleSection();
        if (const JBoneHandler* twin = handler->getSymetricHandler()) _twinSectionAtStart = twin->getScaleSection();
    }
}

void ZYRHuman3DRobot_Proportion::OnCompassMove(const Drag& drag) {
    if (!_isPlaced || !_humanData->editable) return;
    ZYRHumanKalvoEngine* engine = _humanData->starter;
    HAN_REQUIRE(engine);
    // The two branches are independent: the first arrow in a template document, with the switch
    // set, goes through both.
    const bool engineBranch =
        engine->GetDocKind() == ZYRHumanKalvoEngine::kTemplateDocument && IsProportionElement(drag.element);
    const ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    const bool lengthBranch = IsLength(drag.element) && joint && IsSwitchSet("ZYRHumanBoneLengthEditionLA");
    if (!engineBranch && !lengthBranch) return;

    const ZYRMathAxis axis = drag.compass.GetPosition();
    const ZYRMathVector displacement = Displacement(drag.compass);
    if (engineBranch) {
        JBoneHandler* handler = SiteHandler();
        if (handler && IsSection(drag.element)) {
            // The section follows the arrow: the displacement since the drag began sets it from where it was then,
            // so that the bone is as thick as the arrow is far, however many events the mouse sent on the way.
            const auto change = float(Dot(displacement, axis.second.Normalized()) / kSectionTravel);
            // For example, 40 mm along the second axis gives 40 / 400 = 0.1, so factors of (1, 1)
            // become (1.1, 1.1). Coming back to the start restores them.
            handler->setScaleSection(_sectionAtStart.first + change, _sectionAtStart.second + change);
            // The twin starts from its own factors, so a difference between the sides survives:
            // 1.0 and 1.2 become 1.1 and 1.3.
            if (JBoneHandler* twin = handler->getSymetricHandler(); twin && _humanData->symmetry)
                twin->setScaleSection(_twinSectionAtStart.first + change, _twinSectionAtStart.second + change);
        }
        HanPLMServices::UpdateHumanProportionsFromKalvoToKDB(_humanData);
    }
    if (lengthBranch) {
        // The twin's length follows whatever the symmetry.
        const double change = Dot(displacement, axis.first.Normalized()) / kLengthTravel;
        // Unlike the section, the length builds on what the previous event left: events at 10 mm
        // and then 20 mm add 0.1 and 0.2, together 0.3 mm.
        LengthenBone(*joint, change);
        if (const ZYRRTHumanSkeletonJoint* twin = joint->GetSymetricJoint()) LengthenBone(*twin, change);
        _humanData->human->UpdateSkinningVisu();
    }
    _moved = true;
}

void ZYRHuman3DRobot_Proportion::OnCompassEndMove(const Drag& drag) {
    if (!_isPlaced || !_humanData->editable) return;
    ZYRHumanKalvoEngine* engine = _humanData->starter;
    if (!engine || engine->GetDocKind() != ZYRHumanKalvoEngine::kTemplateDocument || !IsProportionElement(drag.element))
        return;
    HAN_REQUIRE(GetSelectedJoint());
    if (JBoneHandler* handler = SiteHandler()) {
        JModifierManager& modifiers = *engine->GetMeshDB()->getModifierManager();
        if (JBoneHandler* twin = handler->getSymetricHandler(); twin && _humanData->symmetry) {
            const auto now = twin->getScaleSection();
            // Only a real change makes a modifier, which holds the factors before and after the
            // drag.
            if (now != _twinSectionAtStart) {
                modifiers.addModifier(
                    {true, twin, _twinSectionAtStart.first, _twinSectionAtStart.second, now.first, now.second});
                // The start moves up to the present value, so the same change isn't added a second
                // time.
                _twinSectionAtStart = now;
            }
        }
        if (const auto now = handler->getScaleSection(); now != _sectionAtStart) {
            modifiers.addModifier(
                {true, handler, _sectionAtStart.first, _sectionAtStart.second, now.first, now.second});
            _sectionAtStart = now;
        }
    }
    // A drag that changed nothing adds no undo step, although ProportionChanged is still raised
    // below.
    if (std::exchange(_moved, false)) {
        // Has to come before AddTransaction: the hidden records join the undo step that follows
        // them.
        RecordLengths();
        ZYRIHumanInstance* instance = _humanData->inst_provider;
        ZYRVivoExpHumanUndoRedo::AddTransaction(
            instance, ZYRMsgCatalog::BuildMessage("ZYRHumanIdentitySectionCtl", "DirectProportion.UndoTitle"),
            MakeRef<ZYRHumanDirectProportionTransaction>(instance));
        UpdateRobotManipulators(false);
    }
    // The owner measures the height and the weight anew as it announces the new proportions.
    Raise(ProportionChanged());
}
