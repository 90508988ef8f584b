// The parametric body: what an ergonomist knows of a person (sex, age, stature percentile, body type) and what it
// wears, kept by the run-time human, which regenerates its figure from them. The database lists what the body model
// offers.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Result.h"
#include "core/Strings.h"
#include "human/figure/HumanTemplate.h"
#include "human/figure/MorphTargets.h"
#include "math/Transformation.h"

struct HumanData;
class ZYRRTHuman;

struct IsoColor {
    std::string name;
    /// Each in [0, 1]: as shown for the skin, linear for the hair.
    float red = 0, green = 0, blue = 0;
};

struct IsoFeature {
    /// The weights that a feature's morph takes; the body keeps a weight past them at the nearer one.
    static constexpr double kLeastWeight = -1, kGreatestWeight = 1;

    std::string name, group;
};

struct IsoDB {
    /// The body types are "standard" and the three around it, not the percentile presets.
    bool standardPresets = true;
    int lodMin = 0, lodMax = 2, lodDefault = 1;
    /// Ascending, in years.
    std::vector<float> ages;
    std::vector<std::string> weights;
    std::vector<IsoColor> skinColors, hairColors;
    std::vector<std::string> clothes;
    std::vector<IsoFeature> features;
    /// The layers over the skin's colour whose strength the masks' weights give: those of the skin's slots.
    std::vector<std::string> masks;
};

/// What an update changed, for UpdateIsoHumanPLM.
struct IsoEditRecord {
    bool body = false;
    bool materials = false;
    bool meshes = false;
    /// The last update of an edit.
    bool final = false;
};

/// Room that the updates of one editor share between calls: the targets of the body types, so that a drag over them
/// and the search for a mass mix the body rather than generate it at every step.
class IsoCache {
public:
    using Targets = std::shared_ptr<const MorphTargets>;

    IsoCache() = default;
    IsoCache(const IsoCache&) = delete;
    IsoCache& operator=(const IsoCache&) = delete;
    /// Waits for the targets on their way.
    ~IsoCache();

    /// Starts making the targets of the human's body in the background, unless they are made or on their way.
    void Prepare(const ZYRRTHuman& human);
    /// The body types' targets of a recipe (without proportions), made now unless those made or on their way serve
    /// it; null when the body types cannot be mixed on that body.
    Targets BodyTypes(const FigureRecipe& recipe);

private:
    void Start(const FigureRecipe& recipe, std::launch policy);

    /// The recipe without its body types that `_targets` are made for.
    std::optional<FigureRecipe> _base;
    std::shared_future<Targets> _targets;
    /// Targets still on their way for a body that has changed since.
    std::vector<std::shared_future<Targets>> _retired;
};

/// The database of the human's body model; an empty one for a human that is not parametric.
const IsoDB& GetIsoDB(const ZYRRTHuman* human);
/// The message of the database's catalogue, else `fallback`.
ZYRUnicodeString IsoBuildMessage(const IsoDB& db, std::string_view key, const ZYRUnicodeString& fallback);

// Each of these changes the parameters of a parametric human, E_INVALIDARG for a value out of range and E_FAIL for a
// human without parameters. With `update` the figure is generated anew at once. Unknown names are ignored.

HRESULT SetIsoGender(ZYRRTHuman* human, double gender, bool update, const ZYRMathTransformation& position,
                     IsoEditRecord& record, IsoCache* cache);
HRESULT SetIsoAge(ZYRRTHuman* human, double age, bool update, const ZYRMathTransformation& position,
                  IsoEditRecord& record, IsoCache* cache);
HRESULT SetIsoWeight(ZYRRTHuman* human, const std::string& name, double weight, bool update,
                     const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* cache);
HRESULT SetIsoLOD(ZYRRTHuman* human, int lod, bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                  IsoCache* cache);
HRESULT SetIsoSkinColor(ZYRRTHuman* human, const std::string& name, double weight, bool update,
                        const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* cache);
/// The strength of one mask, from 0 to 1, times the masks' overall factor.
HRESULT SetIsoMaskFactor(ZYRRTHuman* human, const std::string& name, double factor, bool update,
                         const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* cache);
/// Shares the strength of two masks: the first gets 1 - `weight`, the second `weight`, from 0 to 1.
HRESULT SetIsoMaskWeight(ZYRRTHuman* human, const std::string& first, const std::string& second, double weight,
                         bool update, const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* cache);
/// Mixes the skin and the hair anew from their colour weights; all zero leaves the skin as it was.
HRESULT UpdateIsoMaterials(ZYRRTHuman* human, IsoEditRecord& record, IsoCache* cache);
/// Dresses the body in the parameters' clothes, and generates it anew.
HRESULT UpdateIsoHuman(ZYRRTHuman* human, bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                       IsoCache* cache);
/// Generates the figure from the parameters, keeping the pose.
HRESULT UpdateIsoMorph(ZYRRTHuman* human, bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                       IsoCache* cache);
/// Settles the regenerated body where it stands and measures it anew in the human's reference.
HRESULT UpdateIsoHumanPLM(HumanData* data, IsoEditRecord& record);
/// The body value that the parameters give the human's body: its mass over the square of its height, in kg/m². It
/// grows from the starved body through the standard one and the half obese, half bodybuilt one to the obese body.
/// With a cache, the body is mixed from its body types' targets, as the updates that share the cache make it.
double CalculateIsoMorphBody(const IsoParams& params, ZYRRTHuman* human, IsoCache* cache = nullptr);

/// Generates the figure anew from the parameters as they stand, leaving the skeleton where the new body puts it: for
/// a parameter changed directly, as the stature is. S_FALSE when the figure stays the same.
HRESULT RegenerateIsoFigure(ZYRRTHuman* human);

/// Gives the parameters what the gallery adds to a figure and its recipe keeps: a percentile preset, an added hair.
void ReadGalleryParams(const FigureRecipe& recipe, IsoParams& params);
