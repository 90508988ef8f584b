// Posture files, the floor under a human, and the usual lists of joints.
#pragma once

#include <limits>
#include <string_view>

#include "core/Result.h"
#include "human/skeleton/Joint.h"
#include "human/skeleton/Posture.h"

struct HumanData;
class ZYRRTHuman;

class ZYRRTHumanPostureServices {
public:
    enum class ESymValue { Both, Left, Right };

    static constexpr float kNoSkin = std::numeric_limits<float>::max();

    /// E_FAIL, and `posture` as it was, when the file is missing, damaged or names no joint.
    static HRESULT GetPostureFromQDPFile(std::string_view path, PostureMap& posture);
    /// The height of the body's lowest point in its own frame; kNoSkin for a human without a body.
    static float getSkinnedMinimumZValue(const HumanData* data);
};

class HanRTModelPrivateServices {
public:
    /// Without the end sites. With `onePerPair`, the left joint stands for both.
    static JointList GetAllBones(const ZYRRTHumanSkeleton& skeleton, bool onePerPair);
    /// The joints of the fingers.
    static JointList GetHandBones(const ZYRRTHumanSkeleton& skeleton, ZYRRTHumanPostureServices::ESymValue side);
    static HRESULT SaveMHANFile(const ZYRRTHumanSkeleton& skeleton, std::string_view path);
    /// Sizes the skeleton's bones by `scale` over the body's own proportions, the skin staying as it is unless
    /// `regenerate`; going back to the scale that the human had gives it back its bones exactly. E_INVALIDARG for a
    /// scale that is not positive, S_FALSE when it has it already.
    static HRESULT SetHumanScale(ZYRRTHuman* human, float scale, bool regenerate);
};
