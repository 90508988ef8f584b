// What tests and benchmarks of posing share: a human with its posture section open, and the gestures that pose it.
#pragma once

#include <cmath>

#include "frame/Editor.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYR3DCompass.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "support/HostDriver.h"

/// `Driver` is HostDriver or Journey. Points and motions are in the scene's frame.
template <class Driver>
class PosingDriver : public Driver {
public:
    static constexpr const char* kEditionButton = "ZYRHumanGlobalEditionPanelCmdChkHdr";

    /// Adds the default man at the origin, and lets the window take him in.
    void AddHuman() {
        occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(false));
        human = HanPLMServices::GetHumanData(occurrence);
        this->Settle();
    }
    /// Adds the default man at the origin and opens the edition panel on him, which shows his identity.
    void OpenEdition() {
        AddHuman();
        this->Editor()->Select(occurrence->GetPath());
        this->PressHeader(kEditionButton);
        this->Advance(0.1);
    }
    /// Adds the parametric man, as the gallery gives him, and selects him.
    void AddParametricMan() {
        HumanTemplate body =
            CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
        body.iso_params = defaultIsoParams(0, 2);
        occurrence = HanPLMFactory::AddHuman(body);
        human = HanPLMServices::GetHumanData(occurrence);
        this->Settle();
        this->Editor()->Select(occurrence->GetPath());
    }
    /// Adds the parametric man, as the gallery gives him, and opens the edition panel on him.
    void OpenParametricEdition() {
        AddParametricMan();
        this->PressHeader(kEditionButton);
        this->Advance(0.1);
    }
    /// The same, at its posture section.
    void OpenPosture() {
        OpenEdition();
        if (!this->IsChecked("PostureSectionBtn")) this->Click("PostureSectionBtn");
        this->Advance(0.1);
    }

    ZYRRTHumanSkeleton& Skeleton() const { return *human->skeleton; }
    ZYRRTHumanSkeletonJoint& Joint(int id) const { return *Skeleton().GetJoint(id); }
    ZYRHumanSkeleton3DManipCmd& Display() const { return *ZYRHumanSkeleton3DManipCmd::Of(human); }
    ZYR3DCompass& Compass() const { return *this->Editor()->GetCompass(); }

    ZYRMathPoint InScene(const ZYRMathPoint& point) const { return occurrence->GetAbsPosition() * point; }
    ZYRMathPoint PositionOf(int jointId) const { return InScene(Joint(jointId).GetJointWMatrix().GetOrigin()); }
    ZYRMathPoint MiddleOfBone(int jointId) const {
        return Lerp(PositionOf(jointId), PositionOf(Joint(jointId).GetChildren().front()->GetJointID()), 0.5);
    }

    void ClickBone(int jointId, Keyboard held = Keyboard::None) {
        this->ClickAt(this->Project(MiddleOfBone(jointId)), Mouse::Left, held);
    }
    /// Clicks the human's chest in the view, which selects him.
    void ClickHuman() {
        ClickBone(JointId::Spine2);
        this->Settle();
    }
    void ClickHandle(SkeletonElement element) {
        this->ClickAt(this->Project(InScene(Display().GetRep(element)->GetMatrix().GetOrigin())));
    }
    void ClickEffector(int memberId) { ClickHandle({SkeletonGroup::Effectors, memberId}); }

    /// Presses the left button on an element of a gizmo, and gives the pixel.
    Pixel Grip(const ZYRGizmo& gizmo, int element) {
        const std::optional<ZYRMathPoint2Df> found = gizmo.FindPixelOf(element);
        if (!found) this->Fail("The gizmo does not offer element " + std::to_string(element));
        const Pixel pixel = found ? Pixel{int(std::lround(found->x)), int(std::lround(found->y))} : Pixel{};
        this->MoveTo(pixel);
        this->Press();
        return pixel;
    }

    /// Takes an arrow or a square of the compass, and moves it by about `motion` without letting go.
    void PullCompass(CompassElement element, const ZYRMathVector& motion) {
        const ZYRMathLine track{Compass().GetPosition().origin, motion};
        const Pixel grip = Grip(Compass(), int(element));
        const ZYRMathPoint held = track.PointAt(track.NearestParameter(RayThrough(grip)).value_or(0));
        const Pixel start = this->Project(held);
        for (int step = 1; step <= kSteps; ++step) {
            const Pixel now = this->Project(held + motion * step / kSteps);
            this->MoveTo(grip + Pixel{now.x - start.x, now.y - start.y});
        }
    }
    void DragCompass(CompassElement element, const ZYRMathVector& motion) {
        PullCompass(element, motion);
        this->Release();
    }

    /// Takes a ring about `axle` and turns it, without letting go.
    void TurnRing(const ZYRGizmo& gizmo, int element, const ZYRMathLine& axle, double angle) {
        const Pixel grip = Grip(gizmo, element);
        const ZYRMathPoint held =
            ZYRMathPlane(axle.origin, axle.direction).Intersect(RayThrough(grip)).value_or(axle.origin);
        for (int step = 1; step <= kSteps; ++step) {
            this->MoveTo(this->Project(
                ZYRMathTransformation::Rotation(axle.origin, axle.direction, angle * step / kSteps) * held));
        }
    }
    void TurnCompass(CompassElement ring, double angle) {
        const ZYRMathAxis axis = Compass().GetPosition();
        TurnRing(Compass(), int(ring), {axis.origin, axis.Direction(int(ring) - int(CompassElement::RotateFirst))},
                 angle);
        this->Release();
    }

    ZYRIPLMNavOccurrence* occurrence = nullptr;
    HumanData* human = nullptr;

private:
    static constexpr int kSteps = 6;

    ZYRMathLine RayThrough(Pixel pixel) const {
        return this->Viewer()->GetRayFromPixel(ZYRMathPoint2Df(pixel.x, pixel.y));
    }
};
