// The incarnation's reference pose and its guidance in the headset. Before the human follows the user, the user
// stands in the human's reference pose; this class takes the reference frames from the human in that pose, maps the
// headset and the controllers to the human's head and hands, and shows in the headset whether the trackers are there
// and whether head and hands match: help texts, the tracker diagram, a trigger image and two boxes before the eyes.
//
// Frames: everything is in the model, in millimetres. The headset's placement has x backwards, y right and z up; a
// controller's x right, y up and z backwards (HeadsetState.h).
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Strings.h"
#include "headset/TextureImage.h"
#include "math/Transformation.h"

class ZYRIVRepDisplayer;
class ZYRRTHumanIVSUIBehavior;
class ZYRRTHumanSkeletonJoint;
struct HumanData;

class ZYRHumanIVIncarnationInit {
public:
    using Colour = std::array<int, 4>;
    struct Rectangle {
        int x0, y0, x1, y1;
    };
    /// A tracker's place in the diagram, cut out of the green and the red diagrams.
    struct TrackerImage {
        std::string name;
        int x0 = 0, y0 = 0;
        Ref<ZYRTexturePixelImage> red, green;
    };

    static constexpr const char* kCatalogue = "ZYRVivoExpHumanUI";
    static constexpr const char* kMessagePrefix = "IncarnationNR.InitMessage.";
    static constexpr double kSideImageWidth = 210.0, kSideImageHeight = 606.2;

    /// The text and valid colours for a background (each channel 0 to 1): light texts on a dark one.
    static std::pair<Colour, Colour> ColoursFor(double red, double green, double blue);
    /// Of one axis: 200 over the spread of the human's two hands, which turns the user's spread into a percentage;
    /// 0 for hands that have none on it.
    static float SpreadFactor(double left, double right);
    /// The user's hand spread on an axis in percent of the human's; an axis where the human has none counts as
    /// matched (100).
    static double SpreadPercent(double left, double right, float factor);

    ZYRHumanIVIncarnationInit(ZYRRTHumanIVSUIBehavior* behavior, ZYRIVRepDisplayer* displayer);
    virtual ~ZYRHumanIVIncarnationInit();

    /// Takes the reference frames from the human in that posture, then gives the human its angles back.
    void InitPosture(const std::string& posture);
    /// Shows or removes the whole guidance. `ready` is written only when the guidance could be computed.
    void ShowInitiationInfo(bool show, bool headOnly, bool* ready);

    // What the guidance shows, for the window and tests.
    const Colour& TextColour() const { return _textColour; }
    const Colour& ValidColour() const { return _validColour; }
    const std::vector<ZYRUnicodeString>& CurrentWarnings() const { return _currentWarnings; }
    const std::vector<ZYRUnicodeString>& TrackerWarnings() const { return _trackerWarnings; }
    float PanelWidth() const { return _panelWidth; }
    const std::vector<std::array<double, 3>>& ModelHands() const { return _modelHands; }
    const std::vector<float>& SpreadFactors() const { return _spreadFactors; }
    static const std::map<std::string, Rectangle>& TrackerTable();

    HRESULT _ComputeHeadFromController(ZYRMathTransformation& out) const;
    HRESULT _ComputeHandFromController(ZYRRTHumanSkeletonJoint* handJoint, ZYRMathTransformation& out);
    HRESULT _GetFrontTransformation(const ZYRMathTransformation& in, ZYRMathTransformation& out,
                                    bool usePronation) const;
    HRESULT _GetCheckingResult(std::vector<ZYRMathTransformation>& out);

private:
    void _InitBaseImages();
    Ref<ZYRTexturePixelImage> _GetTrackerStateImage(bool* trackersOk);
    void _ShowTrackersStats(bool show, bool* trackersOk, const ZYRMathTransformation& front);
    HRESULT _ShowCheckerBox(bool show, bool headOnly, bool* checkOk);
    void _ShowInitHelpText(bool show, bool trackersOk, bool checkOk, const ZYRMathTransformation& front);
    void _ShowRightImage(bool show, bool ready, const ZYRMathTransformation& front);
    HRESULT ShowDebugCheckInfo(bool show);
    void _removeRep(const std::vector<ZYRUnicodeString>& keys);
    /// The angle that puts a side image beside the help panel's edge.
    double SideImageAngle() const;
    void ChooseColours();

    Colour _textColour{255, 255, 255, 255};
    Colour _validColour{0, 255, 0, 255};
    Colour _errorColour{197, 23, 32, 255};
    float _panelDistance = 1200.0f;
    float _panelWidth = 300.0f;
    std::vector<ZYRUnicodeString> _currentWarnings;
    std::vector<ZYRUnicodeString> _trackerWarnings;
    std::vector<ZYRUnicodeString> _fewerTrackersKeys;
    std::vector<ZYRUnicodeString> _moreTrackersKeys;
    std::vector<ZYRUnicodeString> _allKeys;
    Ref<ZYRTexturePixelImage> _pBaseNoTracker;
    std::map<std::string, TrackerImage> _trackerImages;
    ZYRMathTransformation _headInEyes;
    ZYRMathTransformation _head, _leftHand, _rightHand;
    ZYRMathTransformation _eyes;
    std::vector<std::array<double, 3>> _modelHands;
    std::vector<float> _spreadFactors;
    bool _leftOffsetKnown = false, _rightOffsetKnown = false;
    ZYRMathTransformation _leftOffset, _rightOffset;
    ZYRRTHumanIVSUIBehavior* _pBehavior = nullptr;
    HumanData* _pHumanData = nullptr;
    ZYRIVRepDisplayer* _pDisplayer = nullptr;
    int _symmetryTolerance[3] = {60, 60, 60};
    /// Per axis, not per hand: how far in percent the hands' spread along the second and the third axis may be from
    /// the model's.
    int _positionTolerance[2] = {100, 100};
    float _headAngleTolerance[3] = {0.015f, 0.015f, 0.015f};
    bool _readySignalled = false;
    bool _lastTriggerState = false;
};
