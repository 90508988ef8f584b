// Postures as values, and the files that hold them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/Vector.h"

/// Local Euler angles by joint name.
using PostureMap = std::map<std::string, ZYRMathVector>;

/// Reads the text of a ".qdp" file: records of five words, such as "BONE L_Hand 0.1 0 0", in radians. Records of
/// another keyword are skipped, and "End_Site" in a name stands for "End Site". Nothing when a record is cut short,
/// a number is not one or a word is longer than 127 characters.
std::optional<PostureMap> ParsePosture(std::string_view text);

/// A run of postures at equal intervals.
struct ZYRRTHumanAnimationData {
    /// The local Euler angles of every joint by identifier, then the root's position.
    using Posture = std::vector<double>;

    /// Null when there is no such posture.
    const Posture* GetPosture(int index) const {
        return index >= 0 && size_t(index) < postures.size() ? &postures[index] : nullptr;
    }

    std::vector<Posture> postures;
    /// In seconds.
    double timeStep = 1.0 / 30;
};

/// Key frames that came with a skeleton.
struct SkeletonAnimation {
    int bonesSize = 0;
    /// In seconds, one a frame.
    std::vector<float> frameTimes;
    /// Frame after frame and bone after bone, the 12 coefficients of a world matrix.
    std::vector<float> matrices;
};
