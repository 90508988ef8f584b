// Where the joints of a body are in the T-pose.
#pragma once

#include <array>
#include <vector>

#include "human/skeleton/JointTable.h"
#include "math/Transformation.h"

struct BodyMeasures;

/// The centre of every joint by identifier, in the human's frame, whose origin is on the floor between the ankles.
using RestPositions = std::array<ZYRMathPoint, JointId::Count>;

RestPositions ComputeRestPositions(const BodyMeasures& body);

/// The frame of every joint by identifier, in the human's frame: the pose in which a skin is bound. The frames of the
/// limbs and fingers follow their bones, so the positions may be tuned freely as long as they stay symmetric.
std::vector<ZYRMathTransformation> ComputeRestFrames(const RestPositions& positions);
