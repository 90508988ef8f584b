// Static services about one human, in one group a concern.
#pragma once

#include "core/Component.h"
#include "human/skeleton/JointTable.h"
#include "math/Vector.h"

class ZYR3DViewpoint;
class ZYRHumanMovable;
class ZYRIPLMNavOccurrence;
class ZYRPixelImage;
class ZYRRTHuman;
class ZYRRTHumanSkeleton;
class ZYRRTHumanSkeletonJoint;
enum class EyeSelector;
struct HumanData;

/// Where a human sees from, in the scene.
struct HumanEyes {
    ZYRMathPoint eye;
    ZYRMathDirection sight;
    ZYRMathDirection up;
};

struct HumanVision : HumanEyes {
    /// Towards the look-at target.
    ZYRMathDirection lookAt;
    /// The up direction and the line of sight of the joint "SHeLos".
    ZYRMathDirection frameX;
    ZYRMathDirection frameY;
};

class ZYRVivoExpHumanUIServices {
public:
    // Eyes and portrait. A human without a skeleton gives S_OK and leaves the eyes and the vision as they were.

    /// Either of the occurrence and the movable may be null.
    static HRESULT GetEyePositionFromHuman(ZYRIPLMNavOccurrence* occurrence, HumanEyes& eyes, ZYRHumanMovable* movable,
                                           EyeSelector selector);
    /// With a joint, the sight and the up direction are that joint's.
    static HRESULT GetVisionFromHuman(ZYRHumanMovable* humanMovable, ZYRRTHumanSkeletonJoint* joint,
                                      HumanVision& vision);
    /// Draws the face, 144 x 108, into `image`, which must be null, and keeps it with the human. A viewpoint is in the
    /// human's own frame; without one the camera faces the eyes.
    static HRESULT GetHumanPortrait(ZYRRTHuman* human, Ref<ZYRPixelImage>& image, ZYR3DViewpoint* viewpoint = nullptr);
    static HRESULT UpdateHumanPortrait(ZYRRTHuman* human);

    // Recording of animations.

    static bool IsRecordingAnimation(HumanData* human);
    /// Switching on opens an undo step.
    static HRESULT SetRecordingAnimationMode(HumanData* human, bool on);

    // Joint-limit files, for the developers of a new skeleton.

    /// Completes the skeleton's landmarks from the "ZYRHumanSKELETON_..." switches, gives its joints axes and limits
    /// where they have none, and saves it to "ZYRHumanMHANFilePath". A missing or wrong switch ends it unsaved.
    static void GenerateMHANFile(ZYRRTHumanSkeleton* theSkeleton);
    /// Reads the limits of a bone from "<skeletonName>_skeleton.mhan", mirrored for each degree whose axis there has
    /// another sign than `negative` says. What the file does not give stays as it is.
    static void getFAPFromMHAN(std::string_view skeletonName, std::string_view boneName,
                               const PerDegree<bool>& negative, PerDegree<double>& minimum, PerDegree<double>& maximum);
};
