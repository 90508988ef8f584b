/*
 * Generates a figure once without a set of morphs and once more with each of them at weight 1, and
 * keeps the differences, so that other weights are reached by adding scaled offsets instead of
 * generating anew. Make does this costly work and also sums the skin's volume into polynomial
 * coefficients. Mix then blends a whole figure, while Mass evaluates the polynomial without
 * touching a vertex. Both take from the recipe just the weights of these morphs, so a caller asks
 * Serves first whether the rest of the recipe agrees.
 */
#include "human/figure/MorphTargets.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <future>
#include <unordered_map>

#include "human/figure/Mass.h"
#include "math/Geometry.h"

namespace {

constexpr std::size_t kSkin = 0;

// Works on its own copy. Erasing a name that the recipe lacks does nothing, so recipes that differ
// only in these morphs come out equal.
FigureRecipe Without(FigureRecipe recipe, const std::vector<std::string>& morphs) {
    for (const std::string& morph : morphs) recipe.morphs.erase(morph);
    return recipe;
}

ZYRMathVectorf Difference(const ZYRMathPointf& a, const ZYRMathPointf& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

ZYRMathVectorf Difference(const ZYRMathVectorf& a, const ZYRMathVectorf& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

template <class Packed>
void AddScaled(Packed& to, const ZYRMathVectorf& offset, float weight) {
    to.x += weight * offset.x;
    to.y += weight * offset.y;
    to.z += weight * offset.z;
}

// Packs the bits of both coordinates into one key, x in the upper half. Places match only when
// their bits are identical, without a tolerance; even 0 and -0 differ.
std::uint64_t KeyOf(const ZYRMathPoint2Df& uv) {
    return std::uint64_t(std::bit_cast<std::uint32_t>(uv.x)) << 32 | std::bit_cast<std::uint32_t>(uv.y);
}

/// By vertex of `from`: the vertex of `to` at the same place of the skin's atlas, which every shape shares.
std::optional<std::vector<std::uint32_t>> MatchByAtlas(const FigureMesh& from, const FigureMesh& to) {
    if (from.vertices.size() != to.vertices.size()) return std::nullopt;
    std::unordered_map<std::uint64_t, std::uint32_t> at;
    // Two vertices at one place of the atlas would leave the match ambiguous, so there is none.
    for (std::uint32_t v = 0; v < to.vertices.size(); ++v)
        if (!at.emplace(KeyOf(to.vertices[v].uv), v).second) return std::nullopt;
    std::vector<std::uint32_t> match;
    for (const FigureVertex& vertex : from.vertices) {
        const auto found = at.find(KeyOf(vertex.uv));
        if (found == at.end()) return std::nullopt;
        match.push_back(found->second);
    }
    return match;
}

/// By vertex of `mesh`: the nearest vertex of the skin, whose offsets it follows.
std::vector<std::uint32_t> NearestOnSkin(const FigureMesh& mesh, const FigureMesh& skin) {
    std::vector<std::uint32_t> byHeight(skin.vertices.size());
    for (std::uint32_t v = 0; v < byHeight.size(); ++v) byHeight[v] = v;
    const auto height = [&](std::uint32_t v) { return skin.vertices[v].position.z; };
    std::ranges::sort(byHeight, {}, height);
    std::vector<std::uint32_t> nearest;
    for (const FigureVertex& vertex : mesh.vertices) {
        const ZYRMathPoint at = vertex.position;
        const auto start = std::ranges::lower_bound(byHeight, float(at.z), {}, height) - byHeight.begin();
        double best = INFINITY;
        std::uint32_t chosen = 0;
        const auto consider = [&](std::ptrdiff_t i) {
            const double dz = height(byHeight[i]) - at.z;
            // The height difference alone is a lower bound of the distance. With a best squared
            // distance of 4, a vertex 3 higher already gives 9, and those beyond it in this
            // direction are no nearer, so the scan ends.
            if (dz * dz >= best) return false;
            const double d = (ZYRMathPoint(skin.vertices[byHeight[i]].position) - at).SquareNorm();
            if (d < best) best = d, chosen = byHeight[i];
            return true;
        };
        for (std::ptrdiff_t i = start; i < std::ssize(byHeight) && consider(i); ++i) {
        }
        // The best of the upward scan carries over, which lets this one stop sooner.
        for (std::ptrdiff_t i = start - 1; i >= 0 && consider(i); --i) {
        }
        nearest.push_back(chosen);
    }
    return nearest;
}

}  // namespace

// Gives nothing when any morph's figure cannot be put in step with the base: another number of
// meshes or joints, or a skin that does not match by atlas.
std::optional<MorphTargets> MorphTargets::Make(const FigureRecipe& recipe, std::vector<std::string> morphs) {
    MorphTargets targets;
    // The names are needed here, so they are moved into the targets only afterwards.
    targets._recipe = Without(recipe, morphs);
    targets._morphs = std::move(morphs);
    // Declared after `targets`, which the tasks refer to: should an exception leave this function,
    // the futures are destroyed first, and each waits for its task.
    std::vector<std::future<Figure>> made;
    for (const std::string& morph : targets._morphs)
        made.push_back(std::async(std::launch::async, [&targets, morph] {
            FigureRecipe full = targets._recipe;
            // At weight 1 the difference from the base is the offset per unit of weight.
            full.morphs[morph] = 1;
            return GenerateFigure(full);
        }));
    // Runs beside the tasks: they read the recipe, while this writes the figure.
    targets._figure = GenerateFigure(targets._recipe);
    const Figure& base = targets._figure;
    bool shared = !base.meshes.empty();
    std::vector<std::vector<std::uint32_t>> followers(base.meshes.size());
    for (std::future<Figure>& future : made) {
        const Figure figure = future.get();
        shared = shared && figure.meshes.size() == base.meshes.size() &&
                 figure.jointPositions.size() == base.jointPositions.size();
        // `shared` is tested first, since without it the figure may have no skin to index.
        const auto skin = shared ? MatchByAtlas(base.meshes[kSkin], figure.meshes[kSkin]) : std::nullopt;
        if (!skin) {
            shared = false;
            continue;
        }
        // The futures are read in the order of the morphs, so offset t belongs to morph t. The
        // weights rely on that.
        Offsets& offsets = targets._offsets.emplace_back();
        for (std::size_t m = 0; m < base.meshes.size(); ++m) {
            const std::vector<FigureVertex>& from = base.meshes[m].vertices;
            std::vector<ZYRMathVectorf>& positions = offsets.positions.emplace_back(from.size());
            std::vector<ZYRMathVectorf>& normals = offsets.normals.emplace_back(from.size());
            const std::vector<FigureVertex>& to = figure.meshes[m].vertices;
            if (m == kSkin) {
                for (std::size_t v = 0; v < from.size(); ++v) {
                    positions[v] = Difference(to[(*skin)[v]].position, from[v].position);
                    normals[v] = Difference(to[(*skin)[v]].normal, from[v].normal);
                }
            } else if (to.size() == from.size() && figure.meshes[m].indices == base.meshes[m].indices) {
                for (std::size_t v = 0; v < from.size(); ++v) {
                    positions[v] = Difference(to[v].position, from[v].position);
                    normals[v] = Difference(to[v].normal, from[v].normal);
                }
            } else {
                // Clothes cut anew on another body have other vertices: they move with the skin under them.
                if (followers[m].empty()) followers[m] = NearestOnSkin(base.meshes[m], base.meshes[kSkin]);
                for (std::size_t v = 0; v < from.size(); ++v) {
                    positions[v] = offsets.positions[kSkin][followers[m][v]];
                    normals[v] = offsets.normals[kSkin][followers[m][v]];
                }
            }
        }
        for (std::size_t j = 0; j < figure.jointPositions.size(); ++j)
            offsets.joints.push_back(figure.jointPositions[j] - base.jointPositions[j]);
    }
    if (!shared) return std::nullopt;
    targets.SumVolume();
    return targets;
}

// Fills a table of six times the volume's coefficients. Term 0 is the base position and term t the
// offset of morph t - 1. With two morphs there are 3 terms and 27 entries; base, first and second
// morph at the corners a = 0, b = 1, c = 2 land at (0 * 3 + 1) * 3 + 2 = 5.
void MorphTargets::SumVolume() {
    // Each corner of a triangle is the figure's position plus the weighted offsets: the determinant of the three is
    // a sum over one term of each corner.
    const FigureMesh& skin = _figure.meshes[kSkin];
    const std::size_t terms = _offsets.size() + 1;
    _volume.assign(terms * terms * terms, 0);
    const auto term = [&](std::uint32_t vertex, std::size_t t) -> ZYRMathVector {
        return t == 0 ? ZYRMathVector(ZYRMathPoint(skin.vertices[vertex].position).AsVector())
                      : ZYRMathVector(_offsets[t - 1].positions[kSkin][vertex]);
    };
    for (std::size_t i = 0; i + 2 < skin.indices.size(); i += 3)
        for (std::size_t a = 0; a < terms; ++a) {
            const ZYRMathVector x = term(skin.indices[i], a);
            for (std::size_t b = 0; b < terms; ++b) {
                const ZYRMathVector y = term(skin.indices[i + 1], b);
                for (std::size_t c = 0; c < terms; ++c)
                    _volume[(a * terms + b) * terms + c] += Dot(x, Cross(y, term(skin.indices[i + 2], c)));
            }
        }
}

bool MorphTargets::Serves(const FigureRecipe& recipe) const {
    return Without(recipe, _morphs) == _recipe;
}

// In the order of the morphs, with 0 for one that the recipe lacks. Mix and Mass both take their
// weights from here, so they agree on the rounding to float.
std::vector<float> MorphTargets::WeightsOf(const FigureRecipe& recipe) const {
    std::vector<float> weights;
    for (const std::string& morph : _morphs) {
        const auto weight = recipe.morphs.find(morph);
        weights.push_back(weight == recipe.morphs.end() ? 0 : float(weight->second));
    }
    return weights;
}

// Starts from a copy of the base, whose triangles it keeps, and adds the offsets linearly: weight
// 0.5 moves each vertex half of its offset.
Figure MorphTargets::Mix(const FigureRecipe& recipe) const {
    const std::vector<float> weights = WeightsOf(recipe);
    Figure figure = _figure;
    for (std::size_t t = 0; t < _offsets.size(); ++t) {
        if (weights[t] == 0) continue;
        for (std::size_t m = 0; m < figure.meshes.size(); ++m) {
            std::vector<FigureVertex>& vertices = figure.meshes[m].vertices;
            for (std::size_t v = 0; v < vertices.size(); ++v) {
                AddScaled(vertices[v].position, _offsets[t].positions[m][v], weights[t]);
                AddScaled(vertices[v].normal, _offsets[t].normals[m][v], weights[t]);
            }
        }
        for (std::size_t j = 0; j < figure.jointPositions.size(); ++j)
            figure.jointPositions[j] += _offsets[t].joints[j] * weights[t];
    }
    // A blend of unit normals is not a unit vector: halfway from (0, 0, 1) to (1, 0, 0) lies (0.5,
    // 0, 0.5), of length 0.71. With all weights 0 the base normals stay as generated.
    if (std::ranges::any_of(weights, [](float weight) { return weight != 0; }))
        for (FigureMesh& mesh : figure.meshes)
            for (FigureVertex& vertex : mesh.vertices) vertex.normal = ZYRMathVector(vertex.normal).Normalized();
    return figure;
}

double MorphTargets::Mass(const FigureRecipe& recipe) const {
    // The leading 1 is the weight of the base term, which keeps the indices in step with the
    // volume table.
    std::vector<double> weights{1};
    for (const float weight : WeightsOf(recipe)) weights.push_back(weight);
    const std::size_t terms = weights.size();
    double sixTimes = 0;
    for (std::size_t a = 0; a < terms; ++a)
        for (std::size_t b = 0; b < terms; ++b)
            for (std::size_t c = 0; c < terms; ++c)
                sixTimes += _volume[(a * terms + b) * terms + c] * weights[a] * weights[b] * weights[c];
    return sixTimes / 6 * kBodyDensity;
}
