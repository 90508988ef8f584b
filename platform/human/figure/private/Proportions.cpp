#include "human/figure/Proportions.h"

#include <algorithm>
#include <cmath>

#include "human/figure/private/Swelling.h"
#include "human/skeleton/JointTable.h"

namespace {

using namespace JointId;

constexpr ProportionBone kBones[] = {
    {Hips, Spine1},  {Spine1, Spine3}, {Spine3, Neck}, {Head, HeadTop}, {UpperArm, Forearm},
    {Forearm, Hand}, {Hand, Middle1},  {Thigh, Calf},  {Calf, Foot},    {Foot, ToeTip},
};
/// Bones that only a measured user's lengths change, and no control offers: the clavicle sets the breadth of the
/// shoulders. Each comes before the bone that starts at its end.
constexpr ProportionBone kMeasuredBones[] = {{Clavicle, UpperArm}};
/// The bones that the global proportion `limbs` lengthens.
constexpr int kLimbBones[] = {UpperArm, Forearm, Thigh, Calf};
/// Those that the global girth leaves alone.
constexpr int kFixedGirth[] = {Head, Hand, Foot, Clavicle};
/// A bone keeps at least this share of its length.
constexpr double kShortestShare = 0.1;

/// One bone of the figure, left or right, as it rests in the body.
struct Bone {
    int from = None, to = None;
    ZYRMathPoint start;
    ZYRMathVector axis;  // unit, from `from` to `to`
    double length = 0;
    /// The two directions across the bone in which its section is scaled: forwards (X) as far as the bone allows, and
    /// the one at right angles to it and to the axis.
    ZYRMathVector across1, across2;
    BoneProportion proportion;
    bool limb = false, girth = true;
};

template <class List>
bool Contains(const List& list, int id) {
    return std::ranges::find(list, id) != std::end(list);
}

std::vector<Bone> BonesOf(const Figure& figure, const FigureRecipe& recipe) {
    const std::vector<JointDefinition>& table = JointTable();
    std::vector<ProportionBone> order;
    for (const ProportionBone& bone : kBones) {
        for (const ProportionBone& measured : kMeasuredBones)
            if (measured.to == bone.from) order.push_back(measured);
        order.push_back(bone);
    }
    std::vector<Bone> bones;
    for (const ProportionBone& left : order) {
        std::vector<ProportionBone> sides{left};
        if (Right(left.from) != left.from) sides.push_back({Right(left.from), Right(left.to)});
        for (const ProportionBone& side : sides) {
            Bone bone;
            bone.from = side.from;
            bone.to = side.to;
            bone.start = figure.jointPositions[side.from];
            const ZYRMathVector along = figure.jointPositions[side.to] - bone.start;
            bone.length = along.Norm();
            bone.axis = bone.length > 0 ? along * (1 / bone.length) : ZYRMathVector(0, 0, 1);
            const ZYRMathVector forwards(1, 0, 0), up(0, 0, 1);
            bone.across1 = Reject(std::abs(bone.axis.x) < 0.9 ? forwards : up, bone.axis).Normalized();
            bone.across2 = Cross(bone.axis, bone.across1);
            if (const auto found = recipe.bones.find(table[side.from].name); found != recipe.bones.end())
                bone.proportion = found->second;
            bone.limb = Contains(kLimbBones, left.from);
            bone.girth = !Contains(kFixedGirth, left.from);
            bones.push_back(bone);
        }
    }
    return bones;
}

/// By joint: the index of the bone whose axis the mesh around the joint follows, or -1.
std::vector<int> BoneOfJoints(const std::vector<Bone>& bones) {
    std::vector<int> boneOf(Count, -1);
    for (std::size_t i = 0; i < bones.size(); ++i) boneOf[bones[i].from] = int(i);
    for (const int spine2 : {Spine2}) boneOf[spine2] = boneOf[Spine1];  // Spine2 lies along the bone of Spine1.
    return boneOf;
}

bool Descends(int id, int ancestor) {
    const std::vector<JointDefinition>& table = JointTable();
    for (; id != None; id = table[id].father)
        if (id == ancestor) return true;
    return false;
}

/// The joints of a vertex with their weights.
template <class Visit>
void ForEachJoint(const FigureVertex& vertex, Visit visit) {
    for (std::size_t k = 0; k < vertex.joints.size() && vertex.joints[k] >= 0; ++k)
        visit(int(vertex.joints[k]), double(vertex.weights[k]));
}

template <class Move>
void MoveVertices(Figure& figure, Move move) {
    for (FigureMesh& mesh : figure.meshes)
        for (FigureVertex& vertex : mesh.vertices) vertex.position = ZYRMathPoint(vertex.position) + move(vertex);
}

void ScaleSections(Figure& figure, const std::vector<Bone>& bones, const std::vector<int>& boneOf, double girth) {
    const auto factors = [&](const Bone& bone) {
        const double global = bone.girth ? girth : 1;
        return std::pair(bone.proportion.section1 * global, bone.proportion.section2 * global);
    };
    if (std::ranges::all_of(bones, [&](const Bone& bone) { return factors(bone) == std::pair(1.0, 1.0); })) return;
    MoveVertices(figure, [&](const FigureVertex& vertex) {
        ZYRMathVector shift;
        ForEachJoint(vertex, [&](int joint, double weight) {
            if (boneOf[joint] < 0) return;
            const Bone& bone = bones[boneOf[joint]];
            const auto [first, second] = factors(bone);
            const ZYRMathVector offset = ZYRMathPoint(vertex.position) - bone.start;
            shift += weight * ((first - 1) * Dot(offset, bone.across1) * bone.across1 +
                               (second - 1) * Dot(offset, bone.across2) * bone.across2);
        });
        return shift;
    });
}

/// Lengthens a bone by `change`: what hangs from its end moves along the bone, and the mesh around it stretches.
void Stretch(Figure& figure, Bone& bone, const std::vector<Bone>& bones, const std::vector<int>& boneOf,
             double change) {
    const auto moved = [&](int joint, const ZYRMathPoint& point) {
        if (Descends(joint, bone.to)) return 1.0;
        if (boneOf[joint] < 0 || &bones[boneOf[joint]] != &bone || bone.length <= 0) return 0.0;
        return std::clamp(Dot(point - bone.start, bone.axis) / bone.length, 0.0, 1.0);
    };
    MoveVertices(figure, [&](const FigureVertex& vertex) {
        double share = 0;
        ForEachJoint(vertex, [&](int joint, double weight) { share += weight * moved(joint, vertex.position); });
        return share * change * bone.axis;
    });
    for (int joint = 0; joint < int(figure.jointPositions.size()); ++joint) {
        ZYRMathPoint& position = figure.jointPositions[joint];
        position = position + moved(joint, position) * change * bone.axis;
    }
}

double LowestSkinHeight(const Figure& figure) {
    double lowest = 0;
    if (figure.meshes.empty() || figure.meshes.front().vertices.empty()) return lowest;
    lowest = figure.meshes.front().vertices.front().position.z;
    for (const FigureVertex& vertex : figure.meshes.front().vertices)
        lowest = std::min(lowest, double(vertex.position.z));
    return lowest;
}

void Lengthen(Figure& figure, std::vector<Bone>& bones, const std::vector<int>& boneOf, double limbFactor) {
    const double soles = LowestSkinHeight(figure);
    bool changed = false;
    for (Bone& bone : bones) {
        // The bones of a chain come father first, so that each starts where its father now ends.
        bone.start = figure.jointPositions[bone.from];
        double change = bone.proportion.length + (bone.limb ? (limbFactor - 1) * bone.length : 0);
        change = std::max(change, (kShortestShare - 1) * bone.length);
        if (change == 0) continue;
        Stretch(figure, bone, bones, boneOf, change);
        changed = true;
    }
    if (!changed) return;
    const ZYRMathVector lift(0, 0, soles - LowestSkinHeight(figure));
    MoveVertices(figure, [&](const FigureVertex&) { return lift; });
    for (ZYRMathPoint& position : figure.jointPositions) position = position + lift;
}

void Scale(Figure& figure, double factor) {
    if (factor == 1) return;
    for (FigureMesh& mesh : figure.meshes)
        for (FigureVertex& vertex : mesh.vertices) vertex.position = Lerp(ZYRMathPoint(), vertex.position, factor);
    for (ZYRMathPoint& joint : figure.jointPositions) joint = Lerp(ZYRMathPoint(), joint, factor);
}

}  // namespace

std::span<const ProportionBone> ProportionBones() {
    return kBones;
}

bool IsProportionJoint(std::string_view name) {
    const std::vector<JointDefinition>& table = JointTable();
    const auto named = [&](const ProportionBone& bone) {
        return table[bone.from].name == name || table[Right(bone.from)].name == name;
    };
    return std::ranges::any_of(kBones, named) || std::ranges::any_of(kMeasuredBones, named);
}

double LimbFactor(double limbs) {
    return 0.85 + 0.3 * std::clamp(limbs, 0.0, 1.0);
}

double GirthFactor(double girth) {
    return 1 + 0.3 * (std::clamp(girth, kLeastGirth, kGreatestGirth) - 0.5);
}

FigureRecipe WithoutProportions(FigureRecipe recipe) {
    const FigureRecipe defaults;
    recipe.scale = defaults.scale;
    recipe.limbs = defaults.limbs;
    recipe.girth = defaults.girth;
    recipe.bones.clear();
    return recipe;
}

bool HasSameBody(const FigureRecipe& a, const FigureRecipe& b) {
    return WithoutProportions(a) == WithoutProportions(b);
}

void ApplyProportions(Figure& figure, const FigureRecipe& recipe) {
    if (figure.jointPositions.size() < std::size_t(Count)) return;
    std::vector<Bone> bones = BonesOf(figure, recipe);
    const std::vector<int> boneOf = BoneOfJoints(bones);
    ScaleSections(figure, bones, boneOf, GirthFactor(recipe.girth));
    Lengthen(figure, bones, boneOf, LimbFactor(recipe.limbs));
    Scale(figure, std::clamp(recipe.scale, kLeastScale, kGreatestScale));
    // The swelling follows the body's shape, which the default proportions leave as it was generated.
    const FigureRecipe defaults;
    const bool reshaped = recipe.scale != defaults.scale || recipe.limbs != defaults.limbs ||
                          recipe.girth != defaults.girth || !recipe.bones.empty();
    if (reshaped || std::ranges::any_of(figure.meshes, [](const FigureMesh& mesh) {
            return mesh.swell.size() != mesh.vertices.size();
        }))
        SwellShoulders(figure);
}
