// What a hand touches in the headset: the products within a sphere about a controller, for headset commands of other
// modules built on the VR base; here a small one of the test's own.
#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "frame/Editor.h"
#include "headset/Session.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/SkinnedMesh.h"
#include "human/skeleton/Skeleton.h"
#include "immersive/ZYRHumanVRBaseCmd.h"
#include "model/Document.h"
#include "model/Product.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "support/HeadsetPad.h"
#include "support/Journey.h"
#include "support/ReplayBuilder.h"

using namespace Headset;

namespace {

/// On each click of the right pad, names what lies within 60 mm of the right controller.
class TouchingVRCmd : public ZYRHumanVRBaseCmd {
    ZYR_COMPONENT(TouchingVRCmd, ZYRHumanVRBaseCmd);

    TouchingVRCmd() : ZYRHumanVRBaseCmd(nullptr, "TouchingVRCmdHdr") {}

    // Static because the header creates the command and the test holds no pointer to it. Nothing
    // here empties the list: it gathers one entry for each click handled in this process.
    static inline std::vector<std::vector<std::string>> touched;

    HRESULT Initialize() override {
        const HRESULT result = ZYRHumanVRBaseCmd::Initialize();
        CreateScenario();
        // The lines below go through the scenario, so without one the command gives up here.
        if (!_scenario) return E_FAIL;
        _pBehaviorVive = MakeRef<ZYRRTHumanIVSUIBase>(_scenario);
        _interactionContext = _scenario->GetInteractionContext();
        // Added last, once the behaviour that OnButton asks for the controller's place exists.
        AddButtonHandler(_scenario->GetDevice(0), &TouchingVRCmd::OnButton);
        return result;
    }

private:
    void OnEnd() override {
        // The handler goes first, so that no click reaches the command while its scenario is being
        // taken down; the base class ends last.
        RemoveIVCallbacks();
        UnregisterAllScenario();
        ZYRHumanVRBaseCmd::OnEnd();
    }
    void OnButton(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
        const auto* event = dynamic_cast<IVDeviceEventArgs*>(args);
        // Only the right pad's press counts. Its other states are skipped, so one click adds one
        // entry. The cast yields null for arguments of another kind.
        if (!event || event->GetID() != Button::RightPad || event->GetButtonState() != 1) return;
        ZYRMathTransformation hand;
        // Without a pose nothing is recorded, which differs from an empty entry: that one says the
        // click arrived and touched nothing.
        if (FAILED(_pBehaviorVive->ComputeController(Hand::Right, hand))) return;
        std::vector<std::string> names;
        for (const auto& product : PickAtContact(hand.GetOrigin(), 60)) names.push_back(product->GetAlias());
        touched.push_back(names);
    }
};
// The name has to match the header's commandClass in SetUp, by which the command is found.
ZYR_REGISTER_AS("TouchingVRCmd", TouchingVRCmd);

class ContactPickJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        human = HanPLMFactory::AddHuman(DefaultHumanTemplate(false));
        // The header must exist before it is looked up by name and started below.
        ZYRCommandHeader::Create(
            {.name = "TouchingVRCmdHdr", .library = {}, .commandClass = "TouchingVRCmd", .resourceFile = {}});
        PressHeader("HeadsetWindow");
        ZYRCommandHeader::GetHeaderFromList("TouchingVRCmdHdr")->StartCommand();
        Advance(0.1);
    }
    /// Puts the right controller at a point of the model, and clicks its pad from the Headset window.
    void TouchAt(const ZYRMathPoint& model) {
        const IVISUIInteractionContext& context =
            *IVISUIManager::GetManager()->GetActiveScenario()->GetInteractionContext();
        // Undoes the way from room to model: first the inverse transformation, then, in the
        // replay, the division by the scale. At a scale of 2, a point that the inverse puts at x =
        // 200 is written as 100. The active scenario is the one the command made, so it has to be
        // running.
        const ZYRMathPoint room = context.GetTransformation().Inverse() * model;
        ReplayBuilder replay;
        replay.Controller(0, "right", room.x / context.GetScale(), room.y / context.GetScale(),
                          room.z / context.GetScale());
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath("touch.replay")));
        // The controller has to stand at its new place before the click, since the command reads
        // the pose when the pad is pressed.
        Advance(0.05);
        ClickRightPad(*this);
    }

    ZYRIPLMNavOccurrence* human = nullptr;
};

TEST_F(ContactPickJourney, AHandNamesTheProductsWithinReachAndNeverAHuman) {
    ZYRIPLMNavOccurrence* box = Editor()->GetDocument()->FindProduct("Box");
    ASSERT_TRUE(box);
    const ZYRMathBox bounds = Query<ZYRI3DGeoVisu>(box)->GetRep()->GetBoundingBox();
    // Half the height above the centre is the top face, so the controller is 40 mm from the box,
    // inside the 60 mm reach. The next touch, at 90 mm, is 30 mm too far.
    TouchAt(bounds.Center() + ZYRMathVector(0, 0, bounds.Size().z / 2 + 40));
    TouchAt(bounds.Center() + ZYRMathVector(0, 0, bounds.Size().z / 2 + 90));
    // On the human's skin, at its forehead.
    const HumanData& data = *HanPLMServices::GetHumanData(human);
    const ZYRMathPoint head = data.skeleton->GetHeadMatrix() * ZYRMathPoint(0, 0, 0);
    // Kept in a variable because the iterator found below points into it.
    const auto skin = data.human->GetSkinnedMesh(0)->GetSkinnedPositions();
    // Takes the skin vertex closest to a point 100 mm along x from the head joint, all in the
    // human's own frame; its absolute position then brings the vertex into the scene.
    const auto nearest = std::ranges::min_element(
        skin, {}, [&](const ZYRMathPointf& p) { return Distance(p, head + ZYRMathVector(100, 0, 0)); });
    const ZYRMathPoint forehead = human->GetAbsPosition() * ZYRMathPoint(*nearest);
    // The sphere's centre lies on the skin itself, so an empty answer means that humans are left
    // out, not that the hand was too far.
    TouchAt(forehead);
    using Names = std::vector<std::string>;
    // Three entries are expected, not one: the empty ones prove that the second and third clicks
    // were handled.
    EXPECT_EQ(TouchingVRCmd::touched, (std::vector<Names>{Names{"Box"}, Names{}, Names{}}));
}

}  // namespace
