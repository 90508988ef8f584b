// The services between a human's place in the document and its run-time model. A null argument gives null, false, an
// empty list or a failure. Pointers that are returned belong to the model; hold them in a Ref to keep them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanFeatures.h"

class ZYR3DRep;
class ZYRRTHumanSkeleton;
class ZYRRTHumanSkeletonJoint;
struct ConstraintRecord;

/// What a posture feature brings besides its angles, its look-at distance and its root motion.
struct PostureApplication {
    /// Its constraints replace the human's.
    bool constraints = true;
    bool updateSkinning = true;
    /// The root joint stays where it is.
    bool keepRootPosition = false;
};

class HanPLMServices {
public:
    // Finding humans. "Current" is the human of the selection, else the one on the UI-active path.

    static ZYRIPLMNavOccurrence* GetErgoHumanFromCSO();
    static ZYRIPLMNavOccurrence* GetActivatedErgoHumanOccurrence();
    static ZYRIPLMNavOccurrence* GetCurrentErgoHuman();
    static HumanData* GetCurrentHuman();
    /// Of a human's occurrence, reference or instance, or of any of its features.
    static HumanData* GetHumanData(ZYRBaseUnknown* object);
    static bool IsErgoHumanOcc(ZYRIPLMNavOccurrence* occurrence);
    /// The human's occurrence or one of its fathers is hidden; false for null.
    static bool IsHumanHidden(ZYRIPLMNavOccurrence* occurrence);
    static bool IsErgoHumanRef(ZYRIPLMNavReference* reference);
    /// Whether the current workbench is one of the two human ones.
    static bool IsInHumanApp();

    // The product structure.

    /// Whether the occurrence lies under a product, and so can be moved.
    static bool isInstantiated(ZYRIPLMNavOccurrence* occurrence);
    static std::vector<Ref<ZYRIPLMNavRepOccurrence>> GetZYRIPLMNavRepOccurrences(ZYRIPLMNavOccurrence* occurrence);
    /// The mechanisms of the products beside the human (children of its father).
    static std::vector<Ref<ZYRIPLMNavRepOccurrence>> GetSiblingMechanismRepOcc(ZYRIPLMNavOccurrence* human);
    /// The feature container beside the human, under the human's father, in which the tree shows the human's links to
    /// mechanisms. With `create` it is made when missing, as no undo step. Null without a human or a father.
    static ZYRISpecObject* GetHumanSceneFeatContSiblingOfErgoHumanInstance(ZYRIPLMNavOccurrence* human, bool create);
    /// From the root product down to a product or a feature; null for one that is in no document.
    static Ref<ZYRPathElement> GetPathElement(ZYRBaseUnknown* object);
    static ZYRUnicodeString GetAlias(ZYRBaseUnknown* object, const ZYRUnicodeString& defaultAlias = {});
    /// The alias of the occurrence's reference; `defaultAlias` when it has none.
    static ZYRUnicodeString GetRefAliasFromOcc(ZYRIPLMNavOccurrence* occurrence, const ZYRUnicodeString& defaultAlias);
    /// Whether an occurrence lies somewhere below an instance of the human's reference.
    static bool IsOccUnderHumanRef(ZYRIPLMNavOccurrence* occurrence, ZYRIPLMNavReference* humanReference);

    // The parts of a human.

    static ZYRISpecObject* GetHumanRootFromHumanInstance(ZYRIHumanInstance* instance);
    static ZYRISpecObject* GetHumanRootOfFeatureHelper(ZYRISpecObject* feature);
    static ZYRRTHuman* GetInstOfHumanRootHelper(ZYRISpecObject* root);
    static ZYRHumanKalvoEngine* GetHumanStarterFromHumanInstProv(ZYRIHumanInstance* instance);
    /// Each of these takes any feature of the human.
    static ZYRISpecObject* GetSkeleton(ZYRISpecObject* feature);
    static SpecObjectArray GetBones(ZYRISpecObject* feature);
    static ZYRISpecObject* GetBone(ZYRISpecObject* feature, std::string_view jointName);
    /// Both in the human's own frame.
    static ZYR3DRep* GetHumanRepHelper(ZYRRTHuman* human);
    static ZYR3DRep* GetHumanShapeRepHelper(ZYRRTHuman* human);

    /// The joints of the human's bone features anywhere on the selected paths, in selection order, without repeats.
    /// With `onePerPair`, a joint whose symmetric one is listed already is left out.
    static std::vector<ZYRRTHumanSkeletonJoint*> GetBonesFromCSO(HumanData* data, bool onePerPair);
    /// Whether a mechanism holds the human by more than one bone; `bones` then lists them.
    static bool MultiConnectionExists(HumanData* data, std::vector<ZYRRTHumanSkeletonJoint*>& bones);

    // Balance, in the scene's frame.

    static std::optional<ZYRMathPoint> ComputeCoG(const HumanData* data, const ZYRIMovable& movable);
    /// The support polygon: the convex outline, anticlockwise from above, of where the body, as last skinned, touches a
    /// level ground. Empty while it is in the air.
    static std::vector<ZYRMathPoint> ComputeSP(const HumanData* data, const ZYRIMovable& movable, double groundHeight);

    // Features.

    /// Positions start at 1.
    static ZYRISpecObject* GetObjectInSet(ZYRISpecObject* set, int position);
    /// The container of a human is `dataRef->feat.root->GetFeatContainer()`.
    static ZYRISpecObject* GetInWorkObject(ZYRIContainer* container);
    static HRESULT DefineInWorkObject(ZYRISpecObject* feature);
    static HRESULT SetDoubleAttributeOfFeature(ZYRISpecObject* feature, std::string_view attribute, double value);

    // Postures and animations. None of these adds an undo step.

    static HRESULT UpdatePostureFeatureFromRTHuman(HumanData* data, ZYRISpecObject* posture);
    static HRESULT UpdateRTHumanFromPostureFeature(HumanData* data, ZYRISpecObject* posture,
                                                   const PostureApplication& application = {});
    /// The posture with its constraints, the skin not refreshed.
    static HRESULT SetPostureData(HumanData* data, ZYRISpecObject* posture);
    static std::vector<ConstraintRecord> GetConstraintFromPostureFeature(ZYRISpecObject* posture);
    /// They replace the human's constraints, and are not solved yet.
    static HRESULT ApplyConstraintOnRTHuman(HumanData* data, const std::vector<ConstraintRecord>& constraints);
    /// Takes the animation's first posture; E_FAIL when it has none.
    static HRESULT UpdateRTHumanFromAnimationFeature(HumanData* data, ZYRISpecObject* animation);
    /// Replaces the frames of `animation` with a blend from each posture to the next, which takes the next one's
    /// "blend_time", or else a second. The human keeps its pose.
    static HRESULT CompileAnimationFromPostures(HumanData* data, const SpecObjectArray& postures, int framesPerSecond,
                                                ZYRRTHumanAnimationData& animation);

    // Who the human is and how big: attributes of its reference, kept in step with the body by UpdatePLMHeightWeight.
    // The texts are a number, a blank and the unit of the setting "LENGTH" (mm, cm, m, in) or "MASS" (kg, lb) of the
    // repository "cke", always with a decimal point.

    static ZYRIPLMNavReference* GetErgoHumanFromHumanInstance(ZYRIHumanInstance* instance);
    static ZYRUnicodeString GetTitleFromHumanInstance(ZYRIHumanInstance* instance);
    /// "Male" or "Female"; empty without a human.
    static ZYRUnicodeString GetErgoHumanGender(ZYRIPLMNavReference* reference);
    static ZYRUnicodeString GetErgoHumanHeight(ZYRIPLMNavReference* reference);
    static ZYRUnicodeString GetErgoHumanWeight(ZYRIPLMNavReference* reference);
    /// In metres and kilograms; 0 without a human.
    static double GetErgoHumanHeightAsDouble(ZYRIPLMNavReference* reference);
    static double GetErgoHumanWeightAsDouble(ZYRIPLMNavReference* reference);
    static HRESULT SetErgoHumanHeight(ZYRIPLMNavReference* reference, double metres);
    static HRESULT SetErgoHumanWeight(ZYRIPLMNavReference* reference, double kilograms);
    /// A length in the unit of the settings, and that unit's symbol ("mm", "cm", "m" or "in").
    static double GetLengthInActiveUnits(double millimetres);
    static std::string GetCurrentLengthUnitSymbol();
    /// Measures the body anew into both attributes.
    static HRESULT UpdatePLMHeightWeight(HumanData* data);
    /// The body's mass in kilograms, rounded: the volume that its skin encloses times the body's density.
    static int ComputeWeight(ZYRRTHuman* human);

    // The proportions of a template figure. They are part of its recipe, so that every rebuild keeps them; none of
    // these adds an undo step.

    /// Scales the skeleton and the meshes about the soles; `scale` above 0.
    static HRESULT SetHumanScale(HumanData* data, float scale);
    /// The global proportions: a (limbs, 0 to 1) and b (girth, about 0.5); c and d are the scale and 0.
    static HRESULT getGlobalHumanProportionsFromKDB(ZYRRTHuman* human, double& a, double& b, double& c, double& d,
                                                    int mode);
    /// Gives the figure new global proportions, rebuilds its body and settles it (the pose stays), and records one undo
    /// step. `pressed` tells that the user is at it, and changes nothing here. S_FALSE when they are the same.
    static HRESULT DoHumanProportionsFromKalvoToRT(ZYRIHumanInstance* instance, ZYRIMovable* movable, bool pressed,
                                                   float a, float b);
    /// After a change of the body: the constraints hold again at the placement, the dynamic meshes start anew, the
    /// skin follows and the height and weight are measured anew.
    static HRESULT SettleChangedBody(HumanData* data, const ZYRMathTransformation& placement);
    /// Brings the bone proportions that the figure's engine holds into the run-time human: its meshes are reshaped and
    /// its height and weight measured anew.
    static HRESULT UpdateHumanProportionsFromKalvoToKDB(HumanData* data);

    // Appearance and files.

    /// Shows the meshes with their materials as they are now.
    static HRESULT ApplyHumanEffect(HumanData* data);
    /// Draws the human with entry `index` of effectList. E_INVALIDARG for an index outside it.
    static HRESULT ApplyHumanEffect(HumanData* data, int index);
    /// Brings the features and the drawing of the human up to its run-time human, after a rebuild.
    static HRESULT UpdateExternalShapeFromRTHuman(HumanData* data);
    /// The human has changed in a way that its document must keep: what was derived from the former one is stale.
    static HRESULT InvalidateHumanVersion(HumanData* data);
    /// Marks the textures of the materials as kept with the document, or not, as the human's saveKRV says.
    static HRESULT UpdateStreamableOnGraphicMaterials(ZYRRTHuman* human);
    /// Keeps the content of an image file with the human, as its portrait.
    static HRESULT SaveHumanPortraitToKDB(ZYRRTHuman* human, const std::string& path);
    /// The portrait last kept; null when there is none.
    static Ref<ZYRPixelImage> GetHumanPortraitFromKDB(ZYRRTHuman* human);
    /// The path of a new file that lasts until the program ends.
    static std::optional<std::string> saveImageToTmpPngFile(const ZYRPixelImage* image, std::string_view baseName);
    /// Bare names, sorted; `extension` is as ".qdp".
    static std::vector<std::string> GetFilesNameInDirectory(std::string_view folder, std::string_view extension);
};

/// The human that the panels work on.
class ZYRVivoExpHumanInstanceSwitcher {
public:
    static void SetCurrentEditedHumanInstance(ZYRIHumanInstance* instance);
    /// Null once that human is gone.
    static ZYRIHumanInstance* GetCurrentEditedHumanInstance();
};

class HanRetargetingServices {
public:
    /// Gives a skeleton the pose that another had; one of another kind takes it as far as its limits allow.
    static HRESULT DoRetargeting(std::string_view formerSkeletonID, ZYRRTHumanSkeleton* skeleton,
                                 const std::vector<double>& angles);
};
