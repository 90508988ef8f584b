// The writer of joint-limit skeleton files (".mhan").
#pragma once

#include <string>

#include "human/skeleton/JointTable.h"

class ZYRRTHumanSkeleton;

inline constexpr PerDegree<std::string_view> kLimitFileKeywords{"FLEXION", "ABDUCTION", "PRONATION"};

/// One record a line: the skeleton's landmarks, then for each joint "BONE name" and, for each degree, a line such as
/// "FLEXION axis -Z min -1.2 max 2.3".
std::string FormatLimitFile(const ZYRRTHumanSkeleton& skeleton);
