// The arm's solver against Orocos KDL's joint-limited one: the same bones, limits, start and targets.
//
// KDL knows hinges only, so its shoulder and wrist are hinges in a row where ours swing. The two arms can therefore
// take slightly different sets of poses, and the targets are drawn from those that both can take.
#include <benchmark/benchmark.h>

#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_nr_jl.hpp>
#include <kdl/chainiksolvervel_pinv.hpp>
#include <random>

#include "human/skeleton/BodyMeasures.h"
#include "human/skeleton/Skeleton.h"
#include "human/skeleton/private/SwingTwist.h"

namespace {

constexpr size_t kTargets = 10'000;
constexpr unsigned kHinges = 7;
/// Millimetres and radians.
constexpr double kPositionTolerance = 1, kAngleTolerance = 1e-3;
/// KDL has one tolerance for lengths and angles, which in metres is just that.
constexpr double kMetre = 1000;

KDL::Vector ToKdl(const ZYRMathVector& v) {
    return {v.x, v.y, v.z};
}

KDL::Frame ToKdl(const ZYRMathTransformation& frame) {
    const ZYRMath3x3Matrix& m = frame.GetMatrix();
    return {{ToKdl(m.Column(0)), ToKdl(m.Column(1)), ToKdl(m.Column(2))}, ToKdl(frame.GetVector() / kMetre)};
}

bool IsWithinLimits(const IkChain& chain, const IkChain::Pose& pose) {
    for (int i = 0; i < chain.size; ++i)
        for (int axis = 0; axis < 3; ++axis)
            if (pose[i][axis] < chain.links[i].low[axis] - 1e-9 || pose[i][axis] > chain.links[i].high[axis] + 1e-9)
                return false;
    return true;
}

struct Arm {
    Arm() {
        const ZYRRTHumanSkeleton skeleton("055", false, ComputeRestPositions(SurveyMeasures(false).value()));
        chain = skeleton.GetMemberIK(MemberId::LeftArm)->MakeChain();
        BuildHinges();
        std::mt19937 random;
        while (targets.size() < kTargets)
            if (const auto pose = DrawPose(random)) targets.push_back(chain.ComputeEnd(*pose));
    }

    /// The axes of a link's hinges, its twist last. The arm lies along Y.
    static constexpr int kHingeOrder[] = {0, 2, 1};

    void BuildHinges() {
        constexpr KDL::Joint::JointType kAbout[] = {KDL::Joint::RotX, KDL::Joint::RotY, KDL::Joint::RotZ};
        for (const IkLink& link : std::span(chain.links).first(chain.size)) {
            for (const int axis : kHingeOrder) {
                if (link.low[axis] == link.high[axis]) continue;
                const unsigned index = hinges.getNrOfJoints();
                low(index) = link.low[axis];
                high(index) = link.high[axis];
                // A segment is its joint, then the way to the next joint.
                const bool toNextLink = axis == link.twistAxis;
                hinges.addSegment(
                    KDL::Segment(KDL::Joint(kAbout[axis]), toNextLink ? ToKdl((&link)[1].rest) : KDL::Frame()));
            }
        }
    }

    /// Random angles of the hinges, as a pose of our arm; nothing when that is beyond its limits.
    std::optional<IkChain::Pose> DrawPose(std::mt19937& random) const {
        const auto turn = [&](int link, int axis) {
            ZYRMathVector about;
            about[axis] = 1;
            std::uniform_real_distribution angle(chain.links[link].low[axis], chain.links[link].high[axis]);
            return ZYRMath3x3Matrix::Rotation(about, angle(random));
        };
        ZYRMath3x3Matrix shoulder, wrist = turn(1, 1);
        for (const int axis : kHingeOrder) shoulder = shoulder * turn(0, axis);
        for (const int axis : {0, 2}) wrist = wrist * turn(2, axis);

        // What twist there is in the wrist's turn goes to the forearm.
        const ZYRMathVector hand = SwingTwistAngles(wrist, 1);
        const IkChain::Pose pose{SwingTwistAngles(shoulder, 1), turn(1, 2).ToRotationVector() + ZYRMathJ * hand.y,
                                 ZYRMath3x3Matrix::Rotation(ZYRMathJ, -hand.y) * SwingOf(hand, 1)};
        return IsWithinLimits(chain, pose) ? std::optional(pose) : std::nullopt;
    }

    IkChain chain;
    /// It starts at the shoulder.
    KDL::Chain hinges;
    KDL::JntArray low{kHinges}, high{kHinges};
    std::vector<ZYRMathTransformation> targets;
};

/// An iteration is one target; `solve` tells whether it met it.
template <class Solve>
void SolveAll(benchmark::State& state, const Arm& arm, Solve solve) {
    size_t count = 0, solved = 0;
    for (auto _ : state) solved += solve(arm.targets[count++ % kTargets]);
    state.counters["solved"] = double(solved) / double(count);
}

void IkSolve(benchmark::State& state) {
    const Arm arm;
    SolveAll(state, arm, [&](const ZYRMathTransformation& target) {
        IkChain::Pose pose = arm.chain.MidRange();
        arm.chain.Search(pose, {target.GetOrigin(), target.GetMatrix()});
        const ZYRMathTransformation error = target.RigidInverse() * arm.chain.ComputeEnd(pose);
        return IsWithinLimits(arm.chain, pose) && error.GetVector().Norm() <= kPositionTolerance &&
               error.GetMatrix().ToRotationVector().Norm() <= kAngleTolerance;
    });
}
BENCHMARK(IkSolve)->Iterations(kTargets)->Unit(benchmark::kMicrosecond);

void IkSolveKdl(benchmark::State& state) {
    const Arm arm;
    KDL::ChainFkSolverPos_recursive forward(arm.hinges);
    KDL::ChainIkSolverVel_pinv velocity(arm.hinges);
    KDL::ChainIkSolverPos_NR_JL solver(arm.hinges, arm.low, arm.high, forward, velocity, 100, kAngleTolerance);
    KDL::JntArray middle = arm.low, result = arm.low;
    middle.data = (arm.low.data + arm.high.data) / 2;
    const ZYRMathTransformation fromShoulder = arm.chain.links[0].rest.RigidInverse();
    SolveAll(state, arm, [&](const ZYRMathTransformation& target) {
        return solver.CartToJnt(middle, ToKdl(fromShoulder * target), result) >= 0;
    });
}
BENCHMARK(IkSolveKdl)->Iterations(kTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
