// What a figure is made from. A recipe is small, can be written as text, and always generates the same meshes.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Velora figures are not offered for editing.
enum class FigureOrigin { Standard = 0, Velora = 2 };

enum class FigureKind {
    /// Put together from sets of bricks. Mesh 0 is "Body"; every other mesh bears the name of its set.
    Combinable = 1,
    /// Used as it comes.
    Fixed = 2,
    /// Shaped by its parameters. The meshes are "body", "body.eyes", "body.hair.<style>" and "body.clothes.<set>".
    Parametric = 3,
    /// Made by a creation provider: a kind of template, never of a recipe.
    Provided = 4,
};

/// sRGB, each component in [0, 1].
struct FigureColor {
    float r = 1, g = 1, b = 1;

    bool operator==(const FigureColor&) const = default;
};

/// The layers that are mixed over the skin colour, from the lowest to the topmost.
enum class SkinSlot { Speckles, Mouth, Eyebrows, Hairs };
inline constexpr std::array<std::string_view, 4> kSkinSlotNames = {"Speckles", "Mouth", "Eyebrows", "Hairs"};

std::optional<SkinSlot> FindSkinSlot(std::string_view name);
/// The names of the textures that a slot offers.
std::vector<std::string> SkinSlotTextures(SkinSlot slot);

struct SkinLook {
    FigureColor color{0.89F, 0.70F, 0.58F};
    /// By SkinSlot: an index into SkinSlotTextures.
    std::array<int, 4> textures{};
    /// By SkinSlot: how strongly its texture shows over the skin, from 0 (not at all) to 1.
    std::array<double, 4> strengths{1, 1, 1, 1};

    int& operator[](SkinSlot slot) { return textures[static_cast<int>(slot)]; }
    int operator[](SkinSlot slot) const { return textures[static_cast<int>(slot)]; }
    double Strength(SkinSlot slot) const { return strengths[static_cast<int>(slot)]; }
    bool operator==(const SkinLook&) const = default;
};

/// The brick chosen in one set, such as the style "shirt" in the set "Top".
struct FigureBrick {
    std::string set;
    std::string style;
    FigureColor color;
    /// Of the details: stripes, belts, soles, hat bands.
    FigureColor trim;

    bool operator==(const FigureBrick&) const = default;
};

/// The proportions of one bone. The default changes nothing.
struct BoneProportion {
    /// Factors of the mesh's distance to the bone's axis, forwards and across; above 0.
    float section1 = 1, section2 = 1;
    /// Added to the bone's length, in millimetres.
    double length = 0;

    bool operator==(const BoneProportion&) const = default;
};

struct FigureRecipe {
    FigureKind kind = FigureKind::Combinable;
    FigureOrigin origin = FigureOrigin::Standard;
    /// 0 is a man and 1 a woman; values between blend the two bodies.
    double gender = 0;
    /// Barefoot, in millimetres; 0 stands for the stature at `staturePercentile`.
    double stature = 0;
    /// Where the body stands among the people of its gender, as percentiles of the survey, each in [1, 99]. The
    /// lengths and heights follow the stature's percentile, or the percentile at which the survey has `stature`;
    /// the girths, breadths, depths and so the mass follow the mass percentile, which is 0 to follow the stature's.
    double staturePercentile = 50;
    double massPercentile = 0;
    /// In kilograms, as the closed skin weighs before the proportions below; 0 leaves the mass to `massPercentile`.
    /// When given, the body takes the bulk at which it weighs this much.
    double mass = 0;
    /// Weights of the additive morphs, by name: the body types "bodybuilded", "obese" and "starved" ("standard" is
    /// the body without them), "aged", and those of the face. They are added to the shape of the percentiles' body.
    std::map<std::string, double> morphs;
    SkinLook skin;
    FigureColor eyeColor{0.33F, 0.22F, 0.13F};
    /// Of the eyebrows and the body hair.
    FigureColor hairColor{0.20F, 0.14F, 0.10F};
    /// At most one brick a set.
    std::vector<FigureBrick> bricks;
    /// The level of detail of the meshes, from 0 to kMostDetail: each level has about four times the vertices of the
    /// one below.
    int detail = 1;
    static constexpr int kMostDetail = 2;

    // The proportions of a template figure, applied over the body that the fields above make (see Proportions.h).
    /// Of the whole figure, about the soles; above 0.
    double scale = 1;
    /// The global proportions: `limbs` from 0 (short arms and legs) to 1 (long ones), `girth` about 0.5 (0.5 leaves
    /// the body as it is, more makes it stouter). 0.5 and 0.5 change nothing.
    double limbs = 0.5, girth = 0.5;
    /// By the name of a proportion joint: the girth of the mesh around its bone and the length of the bone.
    std::map<std::string, BoneProportion, std::less<>> bones;

    bool IsFemale() const { return gender > 0.5; }
    /// "055" for a combinable man, "002" for a combinable woman, "GenHuman" for a parametric body, else "Custom".
    std::string SkeletonID() const;
    /// Replaces the brick of the same set, if there is one.
    void Choose(FigureBrick brick);

    bool operator==(const FigureRecipe&) const = default;
};

/// A recipe, or a sentence for the user on why there is none.
struct RecipeResult {
    std::optional<FigureRecipe> recipe;
    std::string error;
};

/// Reads the `key = value` lines of a recipe. An error tells the line at fault.
RecipeResult ParseRecipe(std::string_view text);
/// The text that ParseRecipe reads back as `recipe`, its colours rounded to bytes.
std::string FormatRecipe(const FigureRecipe& recipe);
