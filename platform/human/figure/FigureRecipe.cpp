/*
 * Reads and writes recipes as text. ParseRecipe cuts the text into lines and hands each key and
 * value to ReadEntry, which picks the field, checks the range and reports failure by returning
 * false; one bad line rejects the whole recipe. FormatRecipe goes the other way and leaves out
 * many of the values that equal their defaults, since the reader starts from a default recipe. A
 * key added on one side therefore needs its counterpart on the other.
 */
#include "human/figure/FigureRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Text.h"
#include "human/figure/Proportions.h"
#include "human/figure/private/Bricks.h"
#include "human/figure/private/RecipeError.h"

namespace {

// In the order of FigureKind, whose values start at 1: "parametric" is at index 2 and stands for
// 3. Provided has no name, as no recipe is of that kind.
constexpr std::string_view kKindNames[] = {"combinable", "fixed", "parametric"};
constexpr std::string_view kVelora = "velora";
constexpr std::string_view kMorphKey = "morph.", kSlotKey = "skin.", kStrengthKey = ".strength", kBoneKey = "bone.";

// In millimetres. As 0 lies outside the range, a recipe gets "no stature given" only by leaving
// the line out.
constexpr double kShortest = 1000, kTallest = 2500;
/// The survey's figures hold fairly only this far into its tails.
constexpr double kLeastPercentile = 1, kGreatestPercentile = 99;
constexpr double kLightest = 25, kHeaviest = 250;
/// Beyond these the rings of the body cross each other.
constexpr double kLeastMorph = -1, kGreatestMorph = 1.5;

// Takes exactly "#rrggbb". from_chars stops at the first character that is no hex digit, so
// comparing its end with the end of the text ensures that all six were read. "#ff8000" gives r =
// 255/255, g = 128/255 and b = 0.
std::optional<FigureColor> ParseColor(std::string_view text) {
    unsigned rgb = 0;
    if (text.size() != 7 || text[0] != '#' ||
        std::from_chars(&text[1], text.data() + 7, rgb, 16).ptr != text.data() + 7)
        return std::nullopt;
    return FigureColor{float(rgb >> 16) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255};
}

// Rounds rather than truncates, so a colour that came from ParseColor is written back as the same
// digits: 128/255 becomes 80 again. Clamping keeps each component to two digits.
std::string FormatColor(const FigureColor& color) {
    const auto byte = [](float value) { return int(std::lround(std::clamp(value, 0.F, 1.F) * 255)); };
    return FormatText("#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
}

// Leaves the field as it was when there is no value, and tells whether there was one, so that a
// reader can parse, store and report in one expression.
template <class T>
bool Assign(T& field, const std::optional<T>& value) {
    if (value) field = *value;
    return value.has_value();
}

// Both bounds are included. A NaN fails the comparisons and is refused like a number out of range.
std::optional<double> ParseBetween(std::string_view text, double low, double high) {
    const std::optional<double> number = ParseDouble(text);
    return number && *number >= low && *number <= high ? number : std::nullopt;
}

/// "limbs girth", as the grid sets them.
bool ReadProportions(FigureRecipe& recipe, std::string_view value) {
    const std::vector<std::string_view> words = splitAtAnyChar(value, kBlanks);
    if (words.size() != 2) return false;
    const std::optional<double> limbs = ParseBetween(words[0], 0, 1);
    const std::optional<double> girth = ParseBetween(words[1], kLeastGirth, kGreatestGirth);
    return Assign(recipe.limbs, limbs) && Assign(recipe.girth, girth);
}

/// "section1 section2 length" of a proportion joint.
bool ReadBone(FigureRecipe& recipe, std::string_view name, std::string_view value) {
    const std::vector<std::string_view> words = splitAtAnyChar(value, kBlanks);
    if (words.size() != 3 || !IsProportionJoint(name)) return false;
    const std::optional<double> first = ParseBetween(words[0], kLeastSection, kGreatestSection);
    const std::optional<double> second = ParseBetween(words[1], kLeastSection, kGreatestSection);
    const std::optional<double> length = ParseBetween(words[2], -kGreatestLengthChange, kGreatestLengthChange);
    // All three numbers are checked before the entry is made, so a bad line adds no bone.
    if (!first || !second || !length) return false;
    recipe.bones[std::string(name)] = {float(*first), float(*second), *length};
    return true;
}

template <class Names>
std::optional<int> IndexOf(const Names& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == std::end(names) ? std::nullopt : std::optional(int(found - std::begin(names)));
}

/// A style, a colour and perhaps a trim colour.
bool ReadBrick(FigureRecipe& recipe, std::string_view set, std::string_view value) {
    const std::vector<std::string_view> words = splitAtAnyChar(value, kBlanks);
    if (words.size() < 2 || words.size() > 3) return false;
    // With two words, the last one is the colour itself, so "shirt #ffffff" gets a white trim as
    // well.
    const std::optional<FigureColor> color = ParseColor(words[1]), trim = ParseColor(words.back());
    if (!color || !trim || !(Tailor::Offers(set, words[0]) || Hairdresser::Offers(set, words[0]))) return false;
    recipe.Choose({std::string(set), std::string(words[0]), *color, *trim});
    return true;
}

// Exact keys are tried first, then the prefixes, and whatever is left is taken for the name of a
// brick set. A misspelt key thus fails in ReadBrick, as no such set offers the style.
bool ReadEntry(FigureRecipe& recipe, std::string_view key, std::string_view value) {
    if (key == "kind") {
        const std::optional<int> index = IndexOf(kKindNames, value);
        recipe.kind = FigureKind(index.value_or(0) + 1);
        return index.has_value();
    }
    if (key == "origin") {
        recipe.origin = FigureOrigin::Velora;
        return value == kVelora;
    }
    if (key == "gender")
        return Assign(recipe.gender, ParseBetween(value == "man" ? "0" : value == "woman" ? "1" : value, 0, 1));
    if (key == "stature") return Assign(recipe.stature, ParseBetween(value, kShortest, kTallest));
    if (key == "stature.percentile")
        return Assign(recipe.staturePercentile, ParseBetween(value, kLeastPercentile, kGreatestPercentile));
    if (key == "mass.percentile")
        return Assign(recipe.massPercentile, ParseBetween(value, kLeastPercentile, kGreatestPercentile));
    if (key == "mass") return Assign(recipe.mass, ParseBetween(value, kLightest, kHeaviest));
    if (key == "skin") return Assign(recipe.skin.color, ParseColor(value));
    if (key == "eyes") return Assign(recipe.eyeColor, ParseColor(value));
    if (key == "brows") return Assign(recipe.hairColor, ParseColor(value));
    if (key.starts_with(kMorphKey)) {
        const std::string name(key.substr(kMorphKey.size()));
        // IsMorph has to come first: indexing the map creates an entry, and an unknown name must
        // not get one.
        return IsMorph(name) && Assign(recipe.morphs[name], ParseBetween(value, kLeastMorph, kGreatestMorph));
    }
    if (key == "scale") return Assign(recipe.scale, ParseBetween(value, kLeastScale, kGreatestScale));
    if (key == "detail") {
        // Read as a real number and then required to be whole, so "2" is accepted and "1.5" is
        // refused instead of being rounded.
        const std::optional<double> detail = ParseBetween(value, 0, FigureRecipe::kMostDetail);
        if (!detail || *detail != std::floor(*detail)) return false;
        recipe.detail = int(*detail);
        return true;
    }
    if (key == "proportions") return ReadProportions(recipe, value);
    if (key.starts_with(kBoneKey)) return ReadBone(recipe, key.substr(kBoneKey.size()), value);
    // Must stand before the plain slot test, which would look for a slot called "Mouth.strength".
    // For "skin.Mouth.strength" the name has 19 - 5 - 9 = 5 characters.
    if (key.starts_with(kSlotKey) && key.ends_with(kStrengthKey)) {
        const std::optional<SkinSlot> slot =
            FindSkinSlot(key.substr(kSlotKey.size(), key.size() - kSlotKey.size() - kStrengthKey.size()));
        return slot && Assign(recipe.skin.strengths[int(*slot)], ParseBetween(value, 0, 1));
    }
    if (key.starts_with(kSlotKey)) {
        const std::optional<SkinSlot> slot = FindSkinSlot(key.substr(kSlotKey.size()));
        // The text holds the texture's name and the recipe its index, so the order of
        // SkinSlotTextures may change without harm to saved text, but not to recipes in memory.
        return slot && Assign(recipe.skin[*slot], IndexOf(SkinSlotTextures(*slot), value));
    }
    return ReadBrick(recipe, key, value);
}

}  // namespace

// The position in kSkinSlotNames is the value of the enumerator, so both lists must keep the same
// order.
std::optional<SkinSlot> FindSkinSlot(std::string_view name) {
    const std::optional<int> index = IndexOf(kSkinSlotNames, name);
    return index ? std::optional(SkinSlot(*index)) : std::nullopt;
}

std::string FigureRecipe::SkeletonID() const {
    if (kind == FigureKind::Combinable) return IsFemale() ? "002" : "055";
    return kind == FigureKind::Parametric ? "GenHuman" : "Custom";
}

// A replaced brick keeps its place and a new set goes to the end. The order shows, because the
// meshes of a figure follow that of its bricks.
void FigureRecipe::Choose(FigureBrick brick) {
    const auto chosen = std::ranges::find(bricks, brick.set, &FigureBrick::set);
    (chosen == bricks.end() ? bricks.emplace_back() : *chosen) = std::move(brick);
}

RecipeResult ParseRecipe(std::string_view text) {
    // Checked before any line is read, so that an unreadable shapes file is reported as such and
    // not blamed on the recipe.
    if (!BodyShapesAreReadable()) return {std::nullopt, RecipeError("Shapes", {std::string(kBodyShapesFile)})};
    FigureRecipe recipe;
    bool hasGender = false;
    int number = 0;
    for (std::string_view line : SplitLines(text)) {
        // Counts blank lines and comments too, from 1, so the number in an error is the one that a
        // text editor shows.
        ++number;
        line = trim(line);
        if (line.empty() || line.starts_with('#')) continue;
        const std::size_t equals = line.find('=');
        const std::string_view key = trim(line.substr(0, equals));
        // The test for a missing "=" must come first: npos + 1 wraps to 0, and the whole line
        // would pass as the value. Only the first "=" separates, so later ones belong to the
        // value.
        if (equals == line.npos || !ReadEntry(recipe, key, trim(line.substr(equals + 1))))
            return {std::nullopt, RecipeError("Line", {std::to_string(number)})};
        hasGender |= key == "gender";
    }
    // Gender is the one key that a recipe must have; the other fields fall back on the defaults of
    // FigureRecipe.
    if (!hasGender) return {std::nullopt, RecipeError("Gender", {})};
    return {std::move(recipe), {}};
}

std::string FormatRecipe(const FigureRecipe& recipe) {
    std::string text;
    const auto write = [&](std::string_view key, std::string_view value) {
        text.append(key).append(" = ").append(value) += '\n';
    };
    // The clamp keeps the index inside the table: Provided, 4, would be written as "parametric".
    write("kind", kKindNames[std::clamp(int(recipe.kind) - 1, 0, 2)]);
    if (recipe.origin == FigureOrigin::Velora) write("origin", kVelora);
    write("gender", FormatNumber(recipe.gender));
    // Here and for the masses 0 means "not given". Written out, it would be refused by the range
    // check on reading.
    if (recipe.stature > 0) write("stature", FormatNumber(recipe.stature));
    if (recipe.staturePercentile != FigureRecipe().staturePercentile)
        write("stature.percentile", FormatNumber(recipe.staturePercentile));
    if (recipe.massPercentile > 0) write("mass.percentile", FormatNumber(recipe.massPercentile));
    if (recipe.mass > 0) write("mass", FormatNumber(recipe.mass));
    for (const auto& [name, weight] : recipe.morphs) write(std::string(kMorphKey) + name, FormatNumber(weight));
    write("skin", FormatColor(recipe.skin.color));
    for (std::size_t slot = 0; slot < kSkinSlotNames.size(); ++slot) {
        const std::vector<std::string> names = SkinSlotTextures(SkinSlot(slot));
        // A negative index turns into a huge unsigned number, so one comparison catches both ends
        // and falls back on the first texture. Each slot must offer at least one.
        const auto index = std::size_t(recipe.skin.textures[slot]);
        write(std::string(kSlotKey).append(kSkinSlotNames[slot]), names[index < names.size() ? index : 0]);
        if (recipe.skin.strengths[slot] != 1)
            write(std::string(kSlotKey).append(kSkinSlotNames[slot]).append(kStrengthKey),
                  FormatNumber(recipe.skin.strengths[slot]));
    }
    write("eyes", FormatColor(recipe.eyeColor));
    write("brows", FormatColor(recipe.hairColor));
    for (const FigureBrick& brick : recipe.bricks)
        write(brick.set, brick.style + ' ' + FormatColor(brick.color) + ' ' + FormatColor(brick.trim));
    if (recipe.scale != 1) write("scale", FormatNumber(recipe.scale));
    if (recipe.detail != FigureRecipe().detail) write("detail", std::to_string(recipe.detail));
    // Both numbers are written even if only one differs, because ReadProportions insists on two
    // words.
    if (recipe.limbs != 0.5 || recipe.girth != 0.5)
        write("proportions", FormatNumber(recipe.limbs) + ' ' + FormatNumber(recipe.girth));
    // A bone at its defaults changes nothing and gets no line.
    for (const auto& [name, bone] : recipe.bones)
        if (bone != BoneProportion{})
            write(std::string(kBoneKey).append(name),
                  FormatNumber(bone.section1) + ' ' + FormatNumber(bone.section2) + ' ' + FormatNumber(bone.length));
    return text;
}
