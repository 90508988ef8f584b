/*
 * Turns the rest and posed frames of a skeleton into one dual quaternion a joint, then moves and
 * turns a mesh's vertices by the weighted blend of their joints' motions. Set fills the bones and
 * the shoulder glides that Skin only reads, so it comes first for each pose. It also settles the
 * signs of the quaternions, so that Skin can add them up without a test. Skin blends each vertex
 * as a record, then transposes four records and moves the four vertices together.
 */
#include "human/figure/Skinning.h"

#include <algorithm>
#include <cstring>

#include "human/skeleton/JointTable.h"

namespace {

/// Four vertices are skinned at once, one in each lane.
using Lanes = float __attribute__((vector_size(16)));
constexpr std::size_t kLaneCount = 4;

/// The share of a bone over which its twist builds up.
constexpr double kTwistingLength = 0.85;

Lanes Load(const float* values) {
    Lanes lanes;
    // A copy needs no alignment, which an array of floats does not promise for sixteen bytes.
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

struct Vectors {
    Lanes x, y, z;
};

inline Vectors operator+(const Vectors& a, const Vectors& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vectors operator*(const Vectors& v, const Lanes& s) {
    return {v.x * s, v.y * s, v.z * s};
}

inline Vectors Cross(const Vectors& a, const Vectors& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The first three components of four records, and their fourth.
inline std::pair<Vectors, Lanes> Transposed(const std::array<Lanes, kLaneCount>& r) {
    // With the digit for the record, low01 is x0 x1 y0 y1 and high01 is z0 z1 w0 w1; joined with
    // the halves of records 2 and 3 they give x0 x1 x2 x3, and so on.
    const Lanes low01 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5),
                high01 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
    const Lanes low23 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5),
                high23 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
    return {{__builtin_shufflevector(low01, low23, 0, 1, 4, 5), __builtin_shufflevector(low01, low23, 2, 3, 6, 7),
             __builtin_shufflevector(high01, high23, 0, 1, 4, 5)},
            __builtin_shufflevector(high01, high23, 2, 3, 6, 7)};
}

double Dot(const ZYRMathQuaternion& a, const ZYRMathQuaternion& b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Of the two quaternions of a rotation, the one that blends with `neighbour` by the short way.
ZYRMathQuaternion RotationNear(const ZYRMathTransformation& motion, const ZYRMathQuaternion& neighbour) {
    const ZYRMathQuaternion q = ZYRMathQuaternion::FromMatrix(motion.GetMatrix());
    // q and -q are the same turn, but weighted sums of opposite signs would cancel instead of
    // blending.
    return Dot(q, neighbour) >= 0 ? q : ZYRMathQuaternion{-q.w, -q.x, -q.y, -q.z};
}

std::array<float, 8> ToDualQuaternion(const ZYRMathQuaternion& q, const ZYRMathVector& translation) {
    const ZYRMathVector axis{q.x, q.y, q.z};
    // Half the product of the translation and q, whose scalar part is the last element below. It
    // changes sign with q, so the sign must be chosen before.
    const ZYRMathVector dual = (translation * q.w + ::Cross(translation, axis)) / 2;
    return {float(q.x),    float(q.y),    float(q.z),    float(q.w),
            float(dual.x), float(dual.y), float(dual.z), float(-::Dot(translation, axis) / 2)};
}

/// The angle by which `motion` turns a bone about its own length, beyond the motion of its father.
double TwistOf(const ZYRMathTransformation& motion, const ZYRMathTransformation& father, const ZYRMathVector& bone) {
    const ZYRMathQuaternion q = ZYRMathQuaternion::FromMatrix(father.GetMatrix().Transposed() * motion.GetMatrix());
    // For a quarter turn about the bone both arguments are 0.707, so atan2 gives 45° and doubling
    // gives 90°.
    return WrapAngle(2 * std::atan2(::Dot({q.x, q.y, q.z}, bone.Normalized()), q.w));
}

// Set takes the joint with the next id as the far end of such a bone, so the order of the ids
// matters here.
bool SpreadsItsTwist(int joint) {
    using namespace JointId;
    return joint == UpperArm || joint == Forearm || joint == Right(UpperArm) || joint == Right(Forearm);
}

}  // namespace

void SkinningPose::Set(std::span<const ZYRMathTransformation> rest, std::span<const ZYRMathTransformation> posed) {
    const int count = int(std::min({rest.size(), posed.size(), std::size_t(JointId::Count)}));
    std::array<ZYRMathTransformation, JointId::Count> motions;
    std::array<ZYRMathQuaternion, JointId::Count> rotations;
    _bones.assign(count + 1, {});
    for (int id = 0; id < count; ++id) {
        // A father needs a lower id than its children, since its motion and rotation are read here
        // already filled. A negative father becomes joint 0.
        const int father = std::max(JointTable()[id].father, 0);
        const ZYRMathTransformation& motion = motions[id] = posed[id] * rest[id].RigidInverse();
        Bone& bone = _bones[id];
        ZYRMathQuaternion neighbour = rotations[father];
        if (SpreadsItsTwist(id) && id + 1 < count) {
            const ZYRMathPoint start = rest[id].GetOrigin();
            const ZYRMathVector along = rest[id + 1].GetOrigin() - start;
            // The twist is undone first, in the rest pose and about the bone's own line, so both
            // ends of the bone still land where the full motion puts them.
            const ZYRMathTransformation untwisted =
                motion * ZYRMathTransformation::Rotation(start, along, -TwistOf(motion, motions[father], along));
            neighbour = RotationNear(untwisted, neighbour);
            bone.untwisted = ToDualQuaternion(neighbour, untwisted.GetVector());
            bone.startY = float(start.y);
            // With along.y = 300 the twist is complete at 255, and a vertex at 102 has 0.4 of it.
            // Where the bone points to negative y, the vertex's offset is negative too, so the
            // share stays positive. 0 makes Skin use the full motion alone.
            bone.twistPerY = along.y == 0 ? 0 : float(1 / (kTwistingLength * along.y));
        }
        rotations[id] = RotationNear(motion, neighbour);
        bone.motion = ToDualQuaternion(rotations[id], motion.GetVector());
    }
    for (const int side : {0, 1}) {
        const int clavicle = side == 0 ? int(JointId::Clavicle) : JointId::Right(JointId::Clavicle);
        const int father = JointTable()[clavicle].father;
        // Measured in the father's frame, so that moving the trunk as a whole counts as no glide.
        _glides[side] = clavicle < count ? float(Distance(posed[father].RigidInverse() * posed[clavicle].GetOrigin(),
                                                          rest[father].RigidInverse() * rest[clavicle].GetOrigin()))
                                         : 0;
    }
}

void SkinningPose::Skin(std::span<const FigureVertex> vertices, std::span<const float> swell,
                        std::span<ZYRMathPointf> positions, std::span<ZYRMathVectorf> normals) const {
    const std::size_t count = std::min({vertices.size(), positions.size(), normals.size()});
    const Bone* bones = _bones.data();
    const auto atRest = float(_bones.size() - 1);
    // Along the normal, before the joints move the vertex.
    const bool swells = swell.size() >= count;

    for (std::size_t first = 0; first < count; first += kLaneCount) {
        const std::size_t used = std::min(kLaneCount, count - first);
        std::array<Lanes, kLaneCount> reals{}, duals{}, restPositions{}, restNormals{};
        Lanes outs{};
        for (std::size_t lane = 0; lane < used; ++lane) {
            const FigureVertex& vertex = vertices.data()[first + lane];
            Lanes real{}, dual{};
            // The first negative joint ends the list, so unused slots must come last.
            for (std::size_t i = 0; i < 4 && vertex.joints[i] >= 0; ++i) {
                const Bone& bone = bones[int(std::min(vertex.joints[i], atRest))];
                float weight = vertex.weights[i];
                if (bone.twistPerY != 0) {
                    // A weight of 0.5 at 0.4 of the twist gives 0.3 to the untwisted motion and
                    // leaves 0.2 for the full one; the sum is unchanged.
                    const float untwisted =
                        weight * std::clamp(1 - (vertex.position.y - bone.startY) * bone.twistPerY, 0.F, 1.F);
                    real += Load(bone.untwisted.data()) * untwisted;
                    dual += Load(bone.untwisted.data() + 4) * untwisted;
                    weight -= untwisted;
                }
                real += Load(bone.motion.data()) * weight;
                dual += Load(bone.motion.data() + 4) * weight;
            }
            reals[lane] = real;
            duals[lane] = dual;
            if (swells) outs[lane] = swell[first + lane] * _glides[vertex.position.y > 0 ? 0 : 1];
            restPositions[lane] = Lanes{vertex.position.x, vertex.position.y, vertex.position.z, 0};
            restNormals[lane] = Lanes{vertex.normal.x, vertex.normal.y, vertex.normal.z, 0};
        }

        const auto [axis, w] = Transposed(reals);
        const auto [dualAxis, dualW] = Transposed(duals);
        const Vectors n = Transposed(restNormals).first, p = Transposed(restPositions).first + n * outs;
        // The last term keeps a vertex without joints where it is.
        const Lanes scale = 2 / (axis.x * axis.x + axis.y * axis.y + axis.z * axis.z + w * w + 1e-30F);
        // The products and the squared length in the scale both grow with the square of the blend,
        // so the weights need not add up to 1: one joint at 0.5 still gives its whole motion.
        const Vectors moved =
            p + (Cross(axis, Cross(axis, p) + p * w + dualAxis) + dualAxis * w + axis * -dualW) * scale;
        // The translation is left out, and a pure turn keeps the normal's length.
        const Vectors turned = n + Cross(axis, Cross(axis, n) + n * w) * scale;
        // Of ten vertices the last round has two; its other lanes hold zeros and are not written,
        // which keeps within the outputs.
        for (std::size_t lane = 0; lane < used; ++lane) {
            positions.data()[first + lane] = {moved.x[lane], moved.y[lane], moved.z[lane]};
            normals.data()[first + lane] = {turned.x[lane], turned.y[lane], turned.z[lane]};
        }
    }
}
