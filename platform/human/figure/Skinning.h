// Moves vertices with their joints. Motions are blended as dual quaternions, so that bent joints keep their volume.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "human/figure/Figure.h"
#include "math/Transformation.h"

/// How far every joint has moved from the T-pose. Keep one and refill it: only its first use allocates.
class SkinningPose {
public:
    /// Both lists are by joint id, rigid, and in the human's own frame.
    void Set(std::span<const ZYRMathTransformation> rest, std::span<const ZYRMathTransformation> posed);

    /// Writes one position and one normal for each vertex. A joint id beyond the pose counts as a joint at rest.
    /// `swell` is the mesh's, or empty.
    void Skin(std::span<const FigureVertex> vertices, std::span<const float> swell, std::span<ZYRMathPointf> positions,
              std::span<ZYRMathVectorf> normals) const;

private:
    /// The rotation (x, y, z, w), then the dual part.
    using Motion = std::array<float, 8>;

    struct Bone {
        Motion motion{0, 0, 0, 1};
        /// The bones of the arm twist gradually, from not at all at their joint, as flesh does. They rest along Y.
        Motion untwisted{};
        float startY = 0;
        float twistPerY = 0;
    };

    /// By joint id, and one more that stays at rest.
    std::vector<Bone> _bones = std::vector<Bone>(1);
    /// How far each shoulder girdle, left then right, has glided from its rest place on its father.
    std::array<float, 2> _glides{};
};
