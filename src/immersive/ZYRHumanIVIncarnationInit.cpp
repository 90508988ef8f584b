/*
 * Guides the user in the headset into a start pose. InitPosture puts the model into a reference
 * posture and keeps its hands, relative to its head, as the measure. ShowInitiationInfo then reads
 * the trackers, works out the user's head and hands from the headset and controllers, compares
 * them with that measure and draws the result through the displayer. Its steps depend on their
 * order: the tracker and pose steps leave the warnings that the text step shows, and the text step
 * widens _panelWidth, from which the side images take their angle.
 */
#include "immersive/ZYRHumanIVIncarnationInit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "headset/Gestures.h"
#include "headset/HumanBehavior.h"
#include "headset/Reps.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRViewer.h"

namespace {

/// Read once at load: the model's and the controllers' hands are written in the headset.
const bool kCheckerBoxDebug = IsSwitchSet("HUMAN_CHECKER_BOX_DEBUG");

// Names of the reps in the displayer. Nothing here holds on to a rep between calls: each step
// finds its own again by name, so two reps must not share one.
constexpr const char* kTrackersImage = "TrackersStatsImage";
constexpr const char* kTriggerImage = "InitRightImage";
constexpr const char* kReferenceBox = "CheckerReferenceBox";
constexpr const char* kCurrentBox = "CheckerCurrentBox";
// Each serves twice, as the rep's name and as the key of its message.
const char* const kBoxTexts[] = {"CheckerBoxText1", "CheckerBoxText2"};
// In the order in which ShowDebugCheckInfo fills its entries: the model's hands before the live
// ones, left before right.
const char* const kDebugEntries[] = {"HumanModelLeftHand", "HumanModelRightHand", "VRControllerLeftHand",
                                     "VRControllerRightHand"};

// In the head joint's frame (x forward, y left, z up): the boxes 600 mm before the head joint and 100 mm below it,
// their texts 540 mm before it, rows 15 mm apart under the box's top.
const ZYRMathVector kBoxOffset(600, 0, -100);
// With the 120 mm reference cube centred on kBoxOffset, its front face lies at 600 - 60 = 540 and
// its top at -100 + 60 = -40. The two rows, at -60 and -75, so lie on the front face, 20 and 35 mm
// below the top.
constexpr double kBoxTextDistance = 540, kBoxTextTop = 60, kBoxTextRow = 15;
constexpr double kBoxTextHeight = 6.5, kHelpTextHeight = 30.0, kDebugTextHeight = 25.0;

/// Texts and images face the user: their x to the right, y up and z towards the user, in a front frame (x
/// backwards, y right, z up).
const ZYRMath3x3Matrix kFacing(ZYRMathVector(0, 1, 0), ZYRMathVector(0, 0, 1), ZYRMathVector(1, 0, 0));
/// The same in the head joint's frame.
const ZYRMath3x3Matrix kFacingHead(ZYRMathVector(0, -1, 0), ZYRMathVector(0, 0, 1), ZYRMathVector(-1, 0, 0));

ZYRMathTransformation Translation(const ZYRMathVector& v) {
    return ZYRMathTransformation(v);
}

// A turn about z, which is up in the front frame. In the products below, the rightmost factor acts
// first: a panel is faced, pushed away from the user, and only then swung sideways about the head.
ZYRMathTransformation Rz(double angle) {
    return ZYRMathTransformation(ZYRMath3x3Matrix::Rotation(ZYRMathK, angle));
}

// The three sizes may differ, which lets the current box show the spread of the hands on each axis
// separately.
ZYRNRBox ScaledUnitBox(double x, double y, double z) {
    ZYRNRBox box;
    box.Set({}, ZYRMathI, ZYRMathJ, ZYRMathK);
    box.ScaleFromCenter(x, y, z);
    return box;
}

ZYRUnicodeString Message(const ZYRUnicodeString& key) {
    return ZYRMsgCatalog::BuildMessage(ZYRHumanIVIncarnationInit::kCatalogue,
                                       ZYRHumanIVIncarnationInit::kMessagePrefix + key);
}

bool Contains(const std::vector<ZYRUnicodeString>& keys, const ZYRUnicodeString& key) {
    return std::ranges::find(keys, key) != keys.end();
}

}  // namespace

// Keyed by the names that InitTrackersWithMocaptype fills in; a name without an entry here gets no
// mark on the diagram. Each rectangle is x0, y0, x1, y1, and both the cutting and the pasting use
// its first corner, so the three diagrams must share one layout.
const std::map<std::string, ZYRHumanIVIncarnationInit::Rectangle>& ZYRHumanIVIncarnationInit::TrackerTable() {
    // In the pixels of the tracker diagrams, the bottom row 0: the feet have the small second coordinates.
    static const std::map<std::string, Rectangle> table = {
        {"chest", {122, 657, 181, 717}}, {"l_forearm", {14, 492, 72, 552}}, {"r_forearm", {233, 496, 292, 556}},
        {"hip", {122, 439, 181, 499}},   {"l_calf", {49, 114, 109, 172}},   {"r_calf", {193, 117, 247, 178}},
        {"l_foot", {46, 11, 100, 49}},   {"r_foot", {203, 10, 258, 49}},
    };
    return table;
}

// _allKeys must hold every key that _ShowInitHelpText can show, since that method removes only
// texts listed there: a key left out would stay in the headset once shown. The behavior may be
// null; the human data is then null too, and the methods that need them stop at their own checks.
ZYRHumanIVIncarnationInit::ZYRHumanIVIncarnationInit(ZYRRTHumanIVSUIBehavior* behavior, ZYRIVRepDisplayer* displayer)
    : _fewerTrackersKeys{"LessTrackerWarning1", "LessTrackerWarning2"},
      _moreTrackersKeys{"MoreTrackerWarning1", "MoreTrackerWarning2"},
      _allKeys{"InitHelper1",
               "InitHelper2",
               "InitHelper3",
               "InitHelper4",
               "LessTrackerWarning1",
               "LessTrackerWarning2",
               "MapHandsPositionWarning",
               "MapHandsSymmetryWarning",
               "MapHeadDownWarning",
               "MapHeadLeftWarning",
               "MapHeadRightWarning",
               "MapHeadUpWarning",
               "MoreTrackerWarning1",
               "MoreTrackerWarning2",
               "PullTrigger"},
      _pBehavior(behavior),
      _pHumanData(behavior ? behavior->GetHumanData() : nullptr),
      _pDisplayer(displayer) {
    _InitBaseImages();
    ChooseColours();
}

// The body takes no rep down, so the guidance has to be hidden through ShowInitiationInfo
// beforehand.
ZYRHumanIVIncarnationInit::~ZYRHumanIVIncarnationInit() {
    _leftOffsetKnown = _rightOffsetKnown = false;
    _pBehavior = nullptr;
    _pHumanData = nullptr;
    _pDisplayer = nullptr;
}

// Gives the text colour first, then the colour for a passed check, from channels of 0 to 1. A mid
// grey of 0.5 has brightness 127.5, below 192, and gets white text and bright green; a white
// background has 255 and gets black text and a darker green that still stands out.
std::pair<ZYRHumanIVIncarnationInit::Colour, ZYRHumanIVIncarnationInit::Colour> ZYRHumanIVIncarnationInit::ColoursFor(
    double red, double green, double blue) {
    // The luma weights of ITU-R BT.601.
    const double brightness = 255 * (0.299 * red + 0.587 * green + 0.114 * blue);
    if (brightness < 192) return {{255, 255, 255, 255}, {0, 255, 0, 255}};
    return {{0, 0, 0, 255}, {60, 180, 60, 255}};
}

// The factor that turns a live spread into a percentage of the model's. Model hands at 200 and
// -200 on an axis give 200 / 400 = 0.5. A model with no spread on that axis gives 0, which
// SpreadPercent takes as "nothing to compare".
float ZYRHumanIVIncarnationInit::SpreadFactor(double left, double right) {
    const double spread = std::abs(left) + std::abs(right);
    return spread > 0 ? float(200 / spread) : 0.0f;
}

// With the factor 0.5, live hands at 250 and -250 give 500 * 0.5 * 0.5 = 125 percent. A factor of
// 0 gives 100, so an axis that cannot be compared counts as a perfect match.
double ZYRHumanIVIncarnationInit::SpreadPercent(double left, double right, float factor) {
    return factor > 0 ? (std::abs(left) + std::abs(right)) * 0.5 * factor : 100.0;
}

void ZYRHumanIVIncarnationInit::ChooseColours() {
    ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    // Without a viewer the colours keep the values they had.
    if (!viewer || !viewer->GetVizViewer()) return;
    // The background is the mean of the gradient's two ends.
    const ZYRVisInfiniteEnvironment& environment = viewer->GetInfiniteEnvironment();
    // The bytes are added as int, so 255 + 255 does not wrap, and dividing by 2.0 keeps the half:
    // 100 and 201 give 150.5 / 255, about 0.59.
    const auto channel = [](std::uint8_t top, std::uint8_t bottom) { return (top + bottom) / 2.0 / 255.0; };
    std::tie(_textColour, _validColour) = ColoursFor(channel(environment.top.red, environment.bottom.red),
                                                     channel(environment.top.green, environment.bottom.green),
                                                     channel(environment.top.blue, environment.bottom.blue));
}

void ZYRHumanIVIncarnationInit::InitPosture(const std::string& posture) {
    if (!HAN_ASSERT_MESSAGE(_pBehavior && _pHumanData && _pHumanData->skeleton,
                            "_pBehavior && _pHumanData && _pHumanData->skeleton"))
        return;
    ZYRRTHumanSkeleton& skeleton = *_pHumanData->skeleton;
    // Read before ApplyVRPosture moves the joints, because the last line sets these angles again.
    const std::vector<double> angles = skeleton.GetJointsLEulerAngles();
    HanIVServices::ApplyVRPosture(_pHumanData, posture);
    const ZYRRTHumanSkeletonJoint* head = _pBehavior->_head_joint;
    if (!HAN_ASSERT_MESSAGE(head, "pHeadJoint")) return;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_left_arm_IK, "_pBehavior->_left_arm_IK")) return;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_left_arm_IK->pEndJoint, "pLeftHandJoint")) return;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_right_arm_IK, "_pBehavior->_right_arm_IK")) return;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_right_arm_IK->pEndJoint, "pRightHandJoint")) return;
    _head = head->GetJointWMatrix();
    _leftHand = _pBehavior->_left_arm_IK->pEndJoint->GetJointWMatrix();
    _rightHand = _pBehavior->_right_arm_IK->pEndJoint->GetJointWMatrix();

    // The hands' offsets from the head are divided by both scales before they are kept: with a
    // product of 2, an offset of 600 is stored as 300.
    const double s = 1.0 / (double(_pHumanData->human->humanScale) * double(_pBehavior->_scale_factor));
    for (const ZYRMathTransformation* hand : {&_leftHand, &_rightHand}) {
        const ZYRMathVector at = (_head.RigidInverse() * *hand).GetVector() * s;
        _modelHands.push_back({at.x, at.y, at.z});
    }
    // The loop above pushes the left hand before the right, so the last two entries are this
    // posture's left and right.
    const auto& left = _modelHands[_modelHands.size() - 2];
    const auto& right = _modelHands.back();
    for (int i = 0; i < 3; ++i) _spreadFactors.push_back(SpreadFactor(left[i], right[i]));

    ZYRMathTransformation scratch;
    if (FAILED(_pBehavior->ComputeHeadController(scratch))) return;
    // Measured while the skeleton still stands in the reference posture, so it has to come before
    // the angles are set again. _ComputeHeadFromController later puts _headInEyes onto the live
    // eyes to find the head joint.
    _eyes = HanIVServices::EyesFrame(skeleton);
    _headInEyes = _eyes.RigidInverse() * _head;
    skeleton.SetJointsLEulerAngles(angles);
}

// Works back from the headset to the eyes, then from the eyes to the head joint. It needs the
// _headInEyes that InitPosture measured.
HRESULT ZYRHumanIVIncarnationInit::_ComputeHeadFromController(ZYRMathTransformation& out) const {
    if (!_pBehavior || !_pHumanData || !_pHumanData->skeleton) return E_FAIL;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_iv_interaction_ctx, "((ZYRBaseUnknown*)0) != _pBehavior->_iv_interaction_ctx"))
        return E_UNEXPECTED;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_head_joint, "pHeadJoint")) return E_FAIL;
    ZYRMathTransformation headset;
    if (FAILED(_pBehavior->ComputeHeadController(headset))) return E_FAIL;
    // The offset is given in the headset's own axes, so it is turned with the headset and then
    // scaled by the interaction context before it is taken off. Without the turn, the eyes would
    // drift as the user looks around.
    const ZYRMathVector r = headset.GetMatrix() * _pBehavior->_head_offset;
    const double k = _pBehavior->_iv_interaction_ctx->GetScale();
    const ZYRMathTransformation eyes(headset.GetMatrix(), headset.GetVector() - r * k);
    // The head joint stands to the headset as it stands to the eyes in the reference pose: x forward, y left, z up
    // for a headset's x backwards, y right, z up.
    out = eyes * _headInEyes;
    return S_OK;
}

// Levels a frame: it turns the frame by the smallest angle that brings its own up axis onto the up
// axis of the interaction context, and leaves its position alone. A frame pitched down by 20
// degrees is turned back by 20. With usePronation the input is a head joint's frame, whose up axis
// comes from the joint's pronation axis; without it, a headset's frame, whose third column is up.
HRESULT ZYRHumanIVIncarnationInit::_GetFrontTransformation(const ZYRMathTransformation& in, ZYRMathTransformation& out,
                                                           bool usePronation) const {
    if (!HAN_ASSERT_MESSAGE(_pBehavior && _pBehavior->_iv_interaction_ctx,
                            "_pBehavior && ((ZYRBaseUnknown*)0) != _pBehavior->_iv_interaction_ctx"))
        return E_FAIL;
    const ZYRMathVector up = _pBehavior->_iv_interaction_ctx->GetTransformation().GetMatrix().Column(1).Normalized();
    ZYRMathVector d;
    if (usePronation) {
        const ZYRRTHumanSkeletonJoint* head = _pBehavior->_head_joint;
        if (!head) return E_FAIL;
        d = in.GetMatrix() * VectorOf(head->GetAxis(Degree::Pronation));
    } else {
        d = in.GetMatrix().Column(2);
    }
    const ZYRMathVector axis = Cross(d, up);
    out = in;
    // When the two axes are parallel or opposite, their cross product vanishes and gives no axis
    // to turn about. Normalizing it would be meaningless, so the frame stays as it came.
    if (axis.Norm() > 1e-9) {
        out.SetMatrix(ZYRMath3x3Matrix::Rotation(axis.Normalized(), AngleBetween(d, up)) * in.GetMatrix());
    }
    return S_OK;
}

// Finds a hand joint from its controller. The full way goes through the grip and the frame of a
// reference finger; its result is kept as a fixed offset from the controller. Once both hands have
// theirs, the offset alone is used, so later changes to the fingers or to the behavior's grip
// angles no longer reach the result.
HRESULT ZYRHumanIVIncarnationInit::_ComputeHandFromController(ZYRRTHumanSkeletonJoint* handJoint,
                                                              ZYRMathTransformation& out) {
    if (!HAN_ASSERT_MESSAGE(handJoint && _pBehavior && _pHumanData && _pHumanData->skeleton,
                            "pHandJoint && _pBehavior && _pHumanData && _pHumanData->skeleton"))
        return E_FAIL;
    const bool left = handJoint->isOnLeftSide();
    ZYRMathTransformation controller;
    if (FAILED(left ? _pBehavior->ComputeLeftHandController(controller)
                    : _pBehavior->ComputeRightHandController(controller)))
        return E_UNEXPECTED;
    // Both must be known: while one hand still fails, the other is worked out in full again on
    // each call. If both succeed on the first check, the second check already uses the offsets.
    if (_leftOffsetKnown && _rightOffsetKnown) {
        out = controller * (left ? _leftOffset : _rightOffset);
        return S_OK;
    }
    const int finger = HanIVServices::ReferenceFingerIndex(_pHumanData->skeleton->GetID());
    // The finger's frame is looked up among the hand's children, so the joint needs at least five.
    if (!HAN_ASSERT_MESSAGE(handJoint->GetChildren().size() > 4, "pFingers.size()>4")) return E_FAIL;
    const ZYRMathTransformation frame = HanIVServices::GrabFingerFrame(*_pHumanData, *handJoint, finger);
    out = HanIVServices::HandFromGrip(controller, _pBehavior->_controller_to_hand_angles,
                                      _pBehavior->_controller_to_hand_offset, frame, left);
    (left ? _leftOffset : _rightOffset) = controller.RigidInverse() * out;
    (left ? _leftOffsetKnown : _rightOffsetKnown) = true;
    return S_OK;
}

// Appends the left hand, then the right, each in the frame of the user's head, so that where the
// user stands and faces drops out. Both are appended at the very end, so a failure leaves the list
// as it was.
HRESULT ZYRHumanIVIncarnationInit::_GetCheckingResult(std::vector<ZYRMathTransformation>& out) {
    if (!HAN_ASSERT_MESSAGE(_pBehavior, "_pBehavior")) return E_FAIL;
    if (!HAN_ASSERT_MESSAGE(_pBehavior->_head_joint, "_pBehavior->_head_joint")) return E_FAIL;
    ZYRRTHumanCCDIKMember* leftArm = _pBehavior->_left_arm_IK;
    ZYRRTHumanCCDIKMember* rightArm = _pBehavior->_right_arm_IK;
    if (!HAN_ASSERT_MESSAGE(leftArm && leftArm->pEndJoint,
                            "_pBehavior->_left_arm_IK && _pBehavior->_left_arm_IK->pEndJoint"))
        return E_FAIL;
    if (!HAN_ASSERT_MESSAGE(rightArm && rightArm->pEndJoint,
                            "_pBehavior->_right_arm_IK && _pBehavior->_right_arm_IK->pEndJoint"))
        return E_FAIL;
    ZYRMathTransformation head, left, right;
    if (FAILED(_ComputeHeadFromController(head))) return E_FAIL;
    if (FAILED(_ComputeHandFromController(leftArm->pEndJoint, left))) return E_FAIL;
    if (FAILED(_ComputeHandFromController(rightArm->pEndJoint, right))) return E_FAIL;
    out.push_back(head.RigidInverse() * left);
    out.push_back(head.RigidInverse() * right);
    return S_OK;
}

// Loads the plain diagram and cuts each tracker's patch from the green and the red one. If only
// the coloured diagrams are missing, the plain one is still shown, without marks, because the
// lookup in _GetTrackerStateImage skips names that have no patch.
void ZYRHumanIVIncarnationInit::_InitBaseImages() {
    const auto load = [](const char* name) -> Ref<ZYRTexturePixelImage> {
        const auto path = ZYRFindPath(name, ZYRGraphicPath);
        return path ? ZYRTexturePixelImage::GetImage(*path, 1) : nullptr;
    };
    _pBaseNoTracker = load("icons/Incarnation_trackers_notrack.png");
    const Ref<ZYRTexturePixelImage> green = load("icons/Incarnation_trackers_green.png");
    const Ref<ZYRTexturePixelImage> red = load("icons/Incarnation_trackers_red.png");
    if (!HAN_ASSERT_MESSAGE(_pBaseNoTracker, "_pBaseNoTracker") || !HAN_ASSERT_MESSAGE(green, "pGreenImage") ||
        !HAN_ASSERT_MESSAGE(red, "pRedImage"))
        return;
    for (const auto& [name, rectangle] : TrackerTable()) {
        // The chest's rectangle gives a patch 181 - 122 = 59 wide and 717 - 657 = 60 high.
        const int width = rectangle.x1 - rectangle.x0, height = rectangle.y1 - rectangle.y0;
        Ref<ZYRTexturePixelImage> greenCut = green->GetSubImage(rectangle.x0, rectangle.y0, width, height);
        Ref<ZYRTexturePixelImage> redCut = red->GetSubImage(rectangle.x0, rectangle.y0, width, height);
        if (!HAN_ASSERT_MESSAGE(greenCut, "tempGreenImg") || !HAN_ASSERT_MESSAGE(redCut, "tempRedImg")) return;
        _trackerImages[name] = {name, rectangle.x0, rectangle.y0, std::move(redCut), std::move(greenCut)};
    }
}

Ref<ZYRTexturePixelImage> ZYRHumanIVIncarnationInit::_GetTrackerStateImage(bool* trackersOk) {
    if (!HAN_ASSERT_MESSAGE(_pBehavior, "_pBehavior")) return nullptr;
    std::map<std::string, bool> trackers;
    // The result says whether the trackers suit the capture type, and the map says which are
    // present. E_UNEXPECTED selects the texts for too many, E_FAIL those for too few; another
    // failure keeps the earlier texts. They are set before the image is made, so the user is still
    // told when the diagram cannot be drawn.
    const HRESULT result = _pBehavior->InitTrackersWithMocaptype(trackers);
    if (trackersOk) *trackersOk = result >= 0;
    if (result == E_UNEXPECTED) _trackerWarnings = _moreTrackersKeys;
    if (result == E_FAIL) _trackerWarnings = _fewerTrackersKeys;
    if (!_pBaseNoTracker) return nullptr;
    Ref<ZYRTexturePixelImage> image =
        ZYRTexturePixelImage::Create(_pBaseNoTracker->GetWidth(), _pBaseNoTracker->GetHeight());
    if (!image) return nullptr;
    image->Paste(*_pBaseNoTracker, 0, 0);
    for (const auto& [name, present] : trackers) {
        const auto found = _trackerImages.find(name);
        if (found == _trackerImages.end()) continue;
        const TrackerImage& cut = found->second;
        image->Paste(present ? *cut.green : *cut.red, cut.x0, cut.y0);
    }
    return image;
}

double ZYRHumanIVIncarnationInit::SideImageAngle() const {
    return std::atan((_panelWidth / 2) / _panelDistance) + std::atan(105 / _panelDistance);
}

void ZYRHumanIVIncarnationInit::_ShowTrackersStats(bool show, bool* trackersOk, const ZYRMathTransformation& front) {
    if (!HAN_ASSERT_MESSAGE(_pDisplayer, "_pDisplayer") || !HAN_ASSERT_MESSAGE(_pBehavior, "_pBehavior")) return;
    if (!show) {
        _pDisplayer->RemoveAndDestroyRep(kTrackersImage);
        return;
    }
    // The diagram is composed anew on each move, so that a tracker that comes or goes shows at once; its rep stays.
    const Ref<ZYRTexturePixelImage> image = _GetTrackerStateImage(trackersOk);
    if (!image) {
        // Without a new image the old rep goes, since it would show a tracker state that no longer
        // holds.
        _pDisplayer->RemoveAndDestroyRep(kTrackersImage);
        return;
    }
    auto* rep = dynamic_cast<ZYRSUIImageRep*>(_pDisplayer->Rep(kTrackersImage));
    if (!rep) {
        auto made = MakeRef<ZYRSUIImageRep>();
        made->SetSize(kSideImageWidth, kSideImageHeight);
        _pDisplayer->AddRep(kTrackersImage, made, 1);
        rep = made;
    }
    rep->SetImage(image);
    rep->SetMatrix(front * Rz(SideImageAngle()) * Translation({-_panelDistance, 0, 0}) *
                   ZYRMathTransformation(kFacing));
}

// Compares the user's pose with the model's and shows it as two boxes: a white one on the levelled
// head frame and a coloured one on the real head frame, which line up when the head is level. The
// coloured box's sides show the spread of the hands in percent. It needs the data of InitPosture;
// without them the check fails.
HRESULT ZYRHumanIVIncarnationInit::_ShowCheckerBox(bool show, bool headOnly, bool* checkOk) {
    if (!HAN_ASSERT_MESSAGE(_pDisplayer, "_pDisplayer") || !HAN_ASSERT_MESSAGE(_pBehavior, "_pBehavior") ||
        !HAN_ASSERT_MESSAGE(_pHumanData, "_pHumanData"))
        return E_FAIL;
    if (!show) {
        for (const char* name : {kReferenceBox, kCurrentBox, kBoxTexts[0], kBoxTexts[1]})
            _pDisplayer->RemoveAndDestroyRep(name);
        return S_OK;
    }
    // A check that cannot be made does not pass: the warnings of the last one go, the boxes stay as they were.
    const auto cannotCheck = [&] {
        _currentWarnings.clear();
        if (checkOk) *checkOk = false;
        _readySignalled = false;
        return E_FAIL;
    };
    std::vector<ZYRMathTransformation> hands;
    if (FAILED(_GetCheckingResult(hands)) || hands.size() < 2 || _modelHands.size() < 2 || _spreadFactors.size() < 3)
        return cannotCheck();
    const ZYRMathVector l = hands[0].GetVector(), r = hands[1].GetVector();
    double x[3];
    // 100 is the model's own spread, so a matching pose draws a cube of 100 inside the white one
    // of 120.
    for (int i = 0; i < 3; ++i) x[i] = SpreadPercent(l[i], r[i], _spreadFactors[i]);

    if (_pDisplayer->Rep(kReferenceBox)) {
        _pDisplayer->SetRepVisibility(kReferenceBox, true);
    } else {
        auto box = MakeRef<ZYRSUIBoxRep>();
        box->SetData(ScaledUnitBox(120, 120, 120));
        box->SetColor(255, 255, 255, 60);
        _pDisplayer->AddRep(kReferenceBox, box, 1);
    }
    auto* current = dynamic_cast<ZYRSUIBoxRep*>(_pDisplayer->Rep(kCurrentBox));
    if (current) {
        _pDisplayer->SetRepVisibility(kCurrentBox, true);
        // With headOnly the hands do not count, so the size is fixed. Otherwise the clamp keeps
        // the box readable while the check below uses the unclamped value: 180 percent is drawn as
        // 150 but judged as 80 off.
        current->SetData(headOnly ? ScaledUnitBox(100, 100, 100)
                                  : ScaledUnitBox(std::clamp(x[0], 50.0, 150.0), std::clamp(x[1], 50.0, 150.0),
                                                  std::clamp(x[2], 50.0, 150.0)));
    } else {
        auto box = MakeRef<ZYRSUIBoxRep>();
        // The box starts without a size; the branch above gives it one from the next call on.
        box->SetData(ScaledUnitBox(0, 0, 0));
        current = box;
        _pDisplayer->AddRep(kCurrentBox, box, 1);
    }

    ZYRMathTransformation head, level;
    if (FAILED(_ComputeHeadFromController(head)) || FAILED(_GetFrontTransformation(head, level, true)))
        return cannotCheck();
    _pDisplayer->Rep(kReferenceBox)->SetMatrix(level * Translation(kBoxOffset));
    current->SetMatrix(head * Translation(kBoxOffset));

    // Cleared on each check, so that a warning disappears as soon as its cause does.
    _currentWarnings.clear();
    bool ok = true;
    // In the head joint's frame: a yaw about z, a pitch about y (chin down positive), a roll about x.
    const ZYRMathVector angles = (level.RigidInverse() * head).GetMatrix().ToEuler();
    const double yaw = angles.z, pitch = angles.y, roll = angles.x;
    // The tolerances are indexed 0 for pitch, 1 for yaw and 2 for roll, which is not the order of
    // the angles in the vector.
    if (std::abs(pitch) > _headAngleTolerance[0]) {
        ok = false;
        _currentWarnings.push_back(pitch > 0 ? "MapHeadUpWarning" : "MapHeadDownWarning");
    }
    if (std::abs(yaw) > _headAngleTolerance[1]) {
        ok = false;
        // Turned to the right, the user is asked to turn left.
        _currentWarnings.push_back(yaw < 0 ? "MapHeadLeftWarning" : "MapHeadRightWarning");
    }
    // A tilt towards a shoulder has no text of its own; it shows in the red box alone.
    if (std::abs(roll) > _headAngleTolerance[2]) ok = false;
    // The hands are measured in the head's frame, so a tilted head would shift them too. They are
    // judged only once the head has passed, and the user corrects the head first.
    if (!headOnly && ok) {
        for (int i = 0; i < 3; ++i) {
            // The sizes are compared without their signs, since the hands lie on opposite sides of
            // the head: 300 on the left and -280 on the right differ by 20, not by 580.
            if (std::abs(std::abs(l[i]) - std::abs(r[i])) > _symmetryTolerance[i]) {
                ok = false;
                _currentWarnings.push_back("MapHandsSymmetryWarning");
            }
        }
        // Starts at 1: how far forward the hands reach is not judged against the model, only their
        // spread sideways and in height. The tolerances therefore have two entries, and axis 1
        // uses entry 0.
        for (int i = 1; i < 3; ++i) {
            if (std::abs(x[i] - 100) > _positionTolerance[i - 1]) {
                ok = false;
                _currentWarnings.push_back("MapHandsPositionWarning");
            }
        }
    }
    if (checkOk) *checkOk = ok;
    if (ok) {
        current->SetColor(0, 200, 0, 150);
        // The controller's feedback is launched once when the pose becomes right, not on each call
        // while it stays right. A failed check clears the flag, so the next success is felt again.
        if (!_readySignalled) {
            ZYRNRHapticFeedback::LaunchControllerFeedback(ZYRImmersiveServices::PrimaryHandID(), 1);
            _readySignalled = true;
        }
    } else {
        current->SetColor(197, 23, 32, 150);
        _readySignalled = false;
    }

    for (int i = 0; i < 2; ++i) {
        auto* text = dynamic_cast<ZYRSUI2DTextRep*>(_pDisplayer->Rep(kBoxTexts[i]));
        if (!text) {
            auto rep = MakeRef<ZYRSUI2DTextRep>();
            rep->SetText(Message(kBoxTexts[i]));
            rep->SetTextHeight(kBoxTextHeight);
            rep->SetColor(_textColour[0], _textColour[1], _textColour[2], _textColour[3]);
            if (!HAN_ASSERT_MESSAGE(SUCCEEDED(_pDisplayer->AddRep(kBoxTexts[i], rep, 1)), "pBoxTextRepList[i]"))
                return E_FAIL;
            text = rep;
        }
        // The text starts half its width to the left, which centres it before the box: a width of
        // 80 starts at y = 40 and ends at -40.
        const double h = text->Width() / 2;
        const ZYRMathVector offset(kBoxTextDistance, h, -(kBoxTextTop + kBoxTextRow * i));
        text->SetMatrix(level * ZYRMathTransformation(kFacingHead, offset));
    }
    return S_OK;
}

// Chooses the texts for the present state, removes the others and places the chosen ones in rows.
// Wrong trackers replace the instructions altogether; otherwise these stay, followed by either the
// pose warnings or the call to pull the trigger.
void ZYRHumanIVIncarnationInit::_ShowInitHelpText(bool show, bool trackersOk, bool checkOk,
                                                  const ZYRMathTransformation& front) {
    if (!HAN_ASSERT_MESSAGE(_pDisplayer, "_pDisplayer") || !HAN_ASSERT_MESSAGE(_pBehavior, "_pBehavior")) return;
    if (!show) {
        _removeRep(_allKeys);
        return;
    }
    std::vector<ZYRUnicodeString> keys = {"InitHelper1", "InitHelper2"};
    if (HanIVServices::IsMocapTypeContain(_pBehavior->_mocap_type, "Forearms")) keys.push_back("InitHelper3");
    if (HanIVServices::IsMocapTypeContain(_pBehavior->_mocap_type, "Full")) keys.push_back("InitHelper4");
    if (!trackersOk) {
        keys = _trackerWarnings;
    } else if (checkOk) {
        keys.push_back("PullTrigger");
    } else {
        keys.insert(keys.end(), _currentWarnings.begin(), _currentWarnings.end());
    }
    // Sorting fixes the rows by name: the instructions (Init) come before the pose warnings (Map)
    // and before PullTrigger, whatever order they were added in.
    std::ranges::sort(keys);
    std::vector<ZYRUnicodeString> gone;
    for (const ZYRUnicodeString& key : _allKeys) {
        if (!Contains(keys, key)) gone.push_back(key);
    }
    _removeRep(gone);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ZYRUnicodeString& key = keys[i];
        auto* text = dynamic_cast<ZYRSUI2DTextRep*>(_pDisplayer->Rep(key));
        if (!text) {
            auto rep = MakeRef<ZYRSUI2DTextRep>();
            rep->SetText(Message(key));
            rep->SetTextHeight(kHelpTextHeight);
            // The colour follows from the key's name, so a new key must contain "Warning" or
            // "Trigger" to be shown as one.
            const Colour& colour = key.find("Warning") != std::string::npos   ? _errorColour
                                   : key.find("Trigger") != std::string::npos ? _validColour
                                                                              : _textColour;
            rep->SetColor(colour[0], colour[1], colour[2], colour[3]);
            if (!HAN_ASSERT_MESSAGE(SUCCEEDED(_pDisplayer->AddRep(key, rep, 1)), "pHelperTextRepList[i]")) continue;
            text = rep;
        }
        const double t = text->Width();
        // Only grows here, so the side images do not swing back and forth as texts of different
        // widths come and go.
        _panelWidth = std::max(_panelWidth, float(t));
        // Rows are 50 apart from 75 downwards: 75, 25, -25 and so on.
        text->SetMatrix(front * Translation({-_panelDistance, -t / 2, 75 - 50.0 * double(i)}) *
                        ZYRMathTransformation(kFacing));
    }
}

void ZYRHumanIVIncarnationInit::_ShowRightImage(bool show, bool ready, const ZYRMathTransformation& front) {
    if (!HAN_ASSERT_MESSAGE(_pDisplayer, "_pDisplayer")) return;
    if (!show) {
        _pDisplayer->RemoveAndDestroyRep(kTriggerImage);
        return;
    }
    // The picture is chosen only when the rep is made, so a change of state has to destroy the rep
    // for the other picture to appear.
    if (ready != _lastTriggerState) _pDisplayer->RemoveAndDestroyRep(kTriggerImage);
    _lastTriggerState = ready;
    if (!_pDisplayer->Rep(kTriggerImage)) {
        auto rep = MakeRef<ZYRSUIImageRep>();
        const char* file = ready ? "icons/Incarnation_trigger_green.png" : "icons/Incarnation_trigger_red.png";
        if (const auto path = ZYRFindPath(file, ZYRGraphicPath)) rep->SetImageFile(*path);
        rep->SetSize(kSideImageWidth, kSideImageHeight);
        _pDisplayer->AddRep(kTriggerImage, rep, 1);
    }
    _pDisplayer->Rep(kTriggerImage)
        ->SetMatrix(front * Rz(-SideImageAngle()) * Translation({-_panelDistance, 0, 0}) *
                    ZYRMathTransformation(kFacing));
}

// Writes the hand positions before the user's eyes, the model's two and then the live two. It uses
// the headset's frame without levelling it, so the rows follow each tilt of the head.
HRESULT ZYRHumanIVIncarnationInit::ShowDebugCheckInfo(bool show) {
    if (!HAN_ASSERT_MESSAGE(_pDisplayer && _pBehavior, "_pDisplayer && _pBehavior")) return E_FAIL;
    if (!show) {
        for (const char* key : kDebugEntries) _pDisplayer->RemoveAndDestroyRep(key);
        return S_OK;
    }
    ZYRMathTransformation headset;
    if (FAILED(_pBehavior->ComputeHeadController(headset))) return E_FAIL;
    std::vector<ZYRMathTransformation> hands;
    // A failure is no reason to stop: the list then stays empty and only the model's hands are
    // written.
    _GetCheckingResult(hands);
    std::vector<std::array<double, 3>> entries(_modelHands.begin(),
                                               _modelHands.begin() + std::min<std::size_t>(2, _modelHands.size()));
    for (const ZYRMathTransformation& hand : hands)
        entries.push_back({hand.GetVector().x, hand.GetVector().y, hand.GetVector().z});
    const ZYRMath3x3Matrix& c = headset.GetMatrix();
    // The headset's right, up and backward axes become the text's x, y and z, the same facing as
    // kFacing gives in a front frame.
    const ZYRMath3x3Matrix columns(c.Column(1), c.Column(2), c.Column(0));
    for (std::size_t i = 0; i < std::size(kDebugEntries) && i < entries.size(); ++i) {
        char text[128];
        std::snprintf(text, sizeof text, "%.1f    %.1f    %.1f    ", entries[i][0], entries[i][1], entries[i][2]);
        auto* rep = dynamic_cast<ZYRSUI2DTextRep*>(_pDisplayer->Rep(kDebugEntries[i]));
        if (!rep) {
            auto made = MakeRef<ZYRSUI2DTextRep>();
            made->SetTextHeight(kDebugTextHeight);
            _pDisplayer->AddRep(kDebugEntries[i], made, 1);
            rep = made;
        }
        // The text has to be set before its width is read, since the width centres the row.
        rep->SetText(text);
        const double t = rep->Width();
        const ZYRMathPoint at = (headset * Translation({-1100, -t / 2, 230 - 50.0 * double(i)})).GetOrigin();
        rep->SetMatrix({columns, at.AsVector()});
    }
    return S_OK;
}

// Keys that are not on display are skipped, so a caller can pass the whole of _allKeys.
void ZYRHumanIVIncarnationInit::_removeRep(const std::vector<ZYRUnicodeString>& keys) {
    if (!_pDisplayer) return;
    for (const ZYRUnicodeString& key : keys) {
        if (_pDisplayer->Rep(key)) _pDisplayer->RemoveAndDestroyRep(key);
    }
}

// Draws or removes the whole guidance and reports whether the user may go on. To follow the user
// it has to be called again as the head moves, since each rep is placed anew from the current
// headset. While the headset cannot be placed, ready is left untouched, so the caller must give it
// a starting value.
void ZYRHumanIVIncarnationInit::ShowInitiationInfo(bool show, bool headOnly, bool* ready) {
    if (kCheckerBoxDebug) ShowDebugCheckInfo(show);
    if (!HAN_ASSERT_MESSAGE(_pBehavior, "_pBehavior")) return;
    ZYRMathTransformation headset, front;
    const bool placed = SUCCEEDED(_pBehavior->ComputeHeadController(headset)) &&
                        SUCCEEDED(_GetFrontTransformation(headset, front, false));
    // Taking the guidance away needs no placement: it goes whatever the headset does.
    if (!placed && show) return;
    bool trackersOk = false;
    _ShowTrackersStats(show, &trackersOk, front);
    // Without the right trackers the pose is not checked and this value stands. It does no harm:
    // both ready and the trigger image also ask for trackersOk, and the text step looks at
    // trackersOk first.
    bool checkOk = true;
    if (trackersOk || !show) _ShowCheckerBox(show, headOnly, &checkOk);
    _ShowInitHelpText(show, trackersOk, checkOk, front);
    // Taken away, the guidance is no longer ready either.
    if (ready && placed) *ready = trackersOk && checkOk;
    _ShowRightImage(show, trackersOk && checkOk, front);
}
