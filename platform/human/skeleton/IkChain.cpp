#include "human/skeleton/IkChain.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <random>

#include "human/skeleton/ShoulderRhythm.h"
#include "human/skeleton/private/SwingTwist.h"

namespace {

using Pose = IkChain::Pose;
using Vector6 = Eigen::Matrix<double, 6, 1>;
using Matrix6 = Eigen::Matrix<double, 6, 6>;

/// Millimetres that a radian of orientation weighs: as much as position, or only what position leaves over.
constexpr double kEvenWeight = 200, kSecondaryWeight = 4;
constexpr int kMaxIterations = 60, kMaxGuesses = 100;
/// The largest change of an angle in one iteration, in radians.
constexpr double kMaxStep = 0.7;

Vector6 Stack(const ZYRMathVector& top, const ZYRMathVector& bottom) {
    return {top.x, top.y, top.z, bottom.x, bottom.y, bottom.z};
}

ZYRMathVector Clamped(const IkLink& link, ZYRMathVector angles) {
    for (int i = 0; i < 3; ++i) angles[i] = std::max(link.low[i], std::min(angles[i], link.high[i]));
    return angles;
}

ZYRMathTransformation LocalFrame(const IkLink& link, const ZYRMathVector& angles) {
    return {link.rest.GetMatrix() * SwingTwistRotation(angles, link.twistAxis), link.rest.GetVector()};
}

/// How far the shoulder has carried the whole chain at a pose: it follows the arm's reach, from the first joint to
/// the third.
ZYRMathVector ShoulderOffset(const IkChain& chain, const Pose& pose) {
    if (!chain.shoulder || chain.size < 3) return {};
    const auto& [raise, now, down] = *chain.shoulder;
    const IkLink &root = chain.links[0], &middle = chain.links[1];
    const ZYRMathVector lower =
        middle.rest.GetMatrix() * (SwingTwistRotation(pose[1], middle.twistAxis) * chain.links[2].rest.GetVector());
    const ZYRMathVector reach =
        root.rest.GetMatrix() * (SwingTwistRotation(pose[0], root.twistAxis) * (middle.rest.GetVector() + lower));
    return raise * ShoulderRaiseShare(reach, down) - now;
}

/// Where the first link's joint stands at a pose, which moves the shoulder under it.
ZYRMathPoint RootOrigin(const IkChain& chain, const Pose& pose) {
    return chain.links[0].rest.GetOrigin() + ShoulderOffset(chain, pose);
}

/// A pose, and how it stands to the target.
struct Attempt {
    Attempt(const IkChain& chain, const Pose& angles, const IkTarget& target) : pose(angles) {
        for (int i = 0; i < chain.size; ++i) {
            restFrames[i] = end * chain.links[i].rest;
            if (i == 0) restFrames[0].SetVector(RootOrigin(chain, pose).AsVector());
            rotations[i] = SwingTwistRotation(pose[i], chain.links[i].twistAxis);
            end = {restFrames[i].GetMatrix() * rotations[i], restFrames[i].GetVector()};
        }
        offset = target.position - end.GetOrigin();
        if (target.orientation) turn = (*target.orientation * end.GetMatrix().Transposed()).ToRotationVector();
    }

    bool IsWithin(double shareOfTolerance) const {
        return offset.Norm() <= shareOfTolerance * IkChain::kPositionTolerance &&
               turn.Norm() <= shareOfTolerance * IkChain::kAngleTolerance;
    }
    double Cost(double weight) const { return offset.SquareNorm() + weight * weight * turn.SquareNorm(); }

    Pose pose;
    std::array<ZYRMathTransformation, IkChain::kMaxLinks> restFrames;
    std::array<ZYRMath3x3Matrix, IkChain::kMaxLinks> rotations;
    ZYRMathTransformation end;
    /// What is left to go.
    ZYRMathVector offset, turn;
};

/// The chain around one pose, to first order.
class Linearization {
public:
    Linearization(const IkChain& chain, const Attempt& at, double weight)
        : _chain(chain), _pose(at.pose), _error(Stack(at.offset, at.turn * weight)) {
        for (int i = 0; i < chain.size; ++i) {
            const IkLink& link = chain.links[i];
            const ZYRMath3x3Matrix rates = SwingTwistRates(at.pose[i], link.twistAxis, at.rotations[i]);
            const ZYRMathVector lever = at.end.GetVector() - at.restFrames[i].GetVector();
            for (int axis = 0; axis < 3; ++axis) {
                if (link.low[axis] >= link.high[axis]) continue;
                const ZYRMathVector rate = (at.restFrames[i] * rates.Column(axis)) * link.mobility;
                ZYRMathVector move = Cross(rate, lever);
                if (i < 2 && chain.shoulder) move += ShoulderRate(chain, at.pose, i, axis) * link.mobility;
                _columns[_count++] = {i, axis, Stack(move, rate * weight)};
            }
        }
    }

    Pose Step(double damping) const {
        std::array<double, kMaxColumns> changes{};
        std::array<bool, kMaxColumns> dropped{};
        for (bool settled = false; !settled;) {
            const Vector6 pull = Solve(dropped, damping);
            settled = true;
            for (int i = 0; i < _count; ++i) {
                if (dropped[i]) continue;
                changes[i] = _columns[i].effect.dot(pull) * _chain.links[_columns[i].link].mobility;
                if (!PressesOnLimit(_columns[i], changes[i])) continue;
                changes[i] = 0;
                dropped[i] = true;
                settled = false;
            }
        }

        double largest = kMaxStep;
        for (const double change : changes) largest = std::max(largest, std::abs(change));
        Pose next = _pose;
        for (int i = 0; i < _count; ++i) next[_columns[i].link][_columns[i].axis] += changes[i] * kMaxStep / largest;
        for (int i = 0; i < _chain.size; ++i) next[i] = Clamped(_chain.links[i], next[i]);
        return next;
    }

private:
    static constexpr int kMaxColumns = 3 * IkChain::kMaxLinks;

    /// How fast the shoulder carries the whole chain along as one angle of the first or the second link changes.
    static ZYRMathVector ShoulderRate(const IkChain& chain, Pose pose, int link, int axis) {
        constexpr double kStep = 1e-5;
        pose[link][axis] += kStep;
        const ZYRMathVector after = ShoulderOffset(chain, pose);
        pose[link][axis] -= 2 * kStep;
        return (after - ShoulderOffset(chain, pose)) / (2 * kStep);
    }

    struct Column {
        int link, axis;
        Vector6 effect;
    };

    Vector6 Solve(const std::array<bool, kMaxColumns>& dropped, double damping) const {
        Matrix6 normal = damping * Matrix6::Identity();
        for (int i = 0; i < _count; ++i)
            if (!dropped[i]) normal.noalias() += _columns[i].effect * _columns[i].effect.transpose();
        return normal.llt().solve(_error);
    }

    bool PressesOnLimit(const Column& column, double change) const {
        const IkLink& link = _chain.links[column.link];
        const double angle = _pose[column.link][column.axis];
        return change < 0 ? angle <= link.low[column.axis] : change > 0 && angle >= link.high[column.axis];
    }

    const IkChain& _chain;
    const Pose& _pose;
    Vector6 _error;
    std::array<Column, kMaxColumns> _columns;
    int _count = 0;
};

/// Levenberg-Marquardt: it ends on the target, or once an iteration gains less than the share `minGain` of the cost.
Attempt Descend(const IkChain& chain, const Pose& start, const IkTarget& target, double weight, double minGain) {
    // Well inside the tolerance, so that rounding elsewhere does not take a solution out of it.
    constexpr double kAim = 0.2;
    if (!target.orientation) weight = 0;

    Attempt best(chain, start, target);
    double caution = 0.05;
    for (int iteration = 0; iteration < kMaxIterations && !best.IsWithin(kAim); ++iteration) {
        const double cost = best.Cost(weight);
        const Attempt next(chain, Linearization(chain, best, weight).Step(caution * (cost + 1)), target);
        const double gain = 1 - next.Cost(weight) / cost;
        if (gain > 0) {
            best = next;
            caution /= 3;
            if (gain < minGain) break;
        } else if (caution *= 8; caution > 1e5) {
            break;
        }
    }
    return best;
}

/// Bends the hinge until the end is as far from the root as `position`, then turns the root the shortest way.
void AimLimb(const IkChain& chain, Pose& pose, const ZYRMathPoint& position) {
    const IkLink &root = chain.links[0], &middle = chain.links[1];
    const ZYRMathVector& hinge = *chain.hinge;
    const ZYRMathVector wanted = position - RootOrigin(chain, pose);

    // Both bones in the middle link's rest frame, the hinge straight.
    const ZYRMathVector straight = Reject(pose[1], hinge);
    const ZYRMathVector upper = middle.rest.GetMatrix().Transposed() * middle.rest.GetVector();
    const ZYRMathVector lower = SwingTwistRotation(straight, middle.twistAxis) * chain.links[2].rest.GetVector();
    const double alongHinge = Dot(upper + lower, hinge);
    const double a = Reject(upper, hinge).Norm(), b = Reject(lower, hinge).Norm();
    const double cosine = (wanted.SquareNorm() - alongHinge * alongHinge - a * a - b * b) / (2 * a * b);
    const double bend = std::acos(std::clamp(cosine, -1.0, 1.0));
    const bool bentBackwards = Dot(pose[1], hinge) < -1e-3;
    pose[1] = Clamped(middle, straight + hinge * ((bentBackwards ? -bend : bend) - SignedAngle(upper, lower, hinge)));

    const ZYRMath3x3Matrix rotation = SwingTwistRotation(pose[0], root.twistAxis);
    const ZYRMathVector reach = rotation * (LocalFrame(middle, pose[1]) * chain.links[2].rest.GetOrigin()).AsVector();
    const auto turn = ZYRMath3x3Matrix::RotationBetween(reach, root.rest.GetMatrix().Transposed() * wanted);
    pose[0] = Clamped(root, SwingTwistAngles(turn * rotation, root.twistAxis));
}

/// Whether no pose reaches the position: an arm's shoulder may stand anywhere between where the hanging arm holds it
/// and where the raised arm does.
bool IsBeyondReach(const IkChain& chain, const ZYRMathPoint& position) {
    double length = IkChain::kPositionTolerance;
    for (int i = 1; i < chain.size; ++i) length += chain.links[i].rest.GetVector().Norm();
    ZYRMathPoint root = chain.links[0].rest.GetOrigin();
    if (chain.shoulder) {
        const auto& [raise, now, down] = *chain.shoulder;
        const ZYRMathPoint low = root - now;
        const double share =
            raise.SquareNorm() > 0 ? std::clamp(Dot(position - low, raise) / raise.SquareNorm(), 0.0, 1.0) : 0;
        root = low + raise * share;
    }
    return Distance(position, root) > length;
}

}  // namespace

ZYRMathTransformation IkChain::ComputeEnd(const Pose& pose) const {
    return Attempt(*this, pose, {}).end;
}

bool IkChain::Reaches(const Pose& pose, const IkTarget& target) const {
    return Attempt(*this, pose, target).IsWithin(1);
}

Pose IkChain::MidRange() const {
    Pose pose;
    for (int i = 0; i < size; ++i) pose[i] = Lerp(links[i].low, links[i].high, 0.5);
    return pose;
}

bool IkChain::Follow(Pose& pose, const IkTarget& target) const {
    constexpr double kMinGain = 1e-4;
    for (int i = 0; i < size; ++i) pose[i] = Clamped(links[i], pose[i]);
    const Attempt start(*this, pose, target);
    if (start.IsWithin(1)) return true;

    Pose guess = pose;
    if (hinge && start.offset.Norm() > kPositionTolerance) AimLimb(*this, guess, target.position);
    // Cut short by the limits, the aim may have made things worse.
    if (Attempt(*this, guess, target).offset.Norm() > start.offset.Norm() + kPositionTolerance) guess = pose;

    // Out of reach, a limb gives the orientation only what it can without leaving the line to the target.
    IkTarget nearest = target;
    if (hinge && IsBeyondReach(*this, target.position))
        nearest.position = Descend(*this, guess, {target.position, {}}, 0, kMinGain).end.GetOrigin();

    Attempt result = Descend(*this, guess, nearest, kEvenWeight, kMinGain);
    if (target.orientation && !result.IsWithin(1)) {
        const Pose placed = Descend(*this, result.pose, {nearest.position, {}}, 0, kMinGain).pose;
        result = Descend(*this, placed, nearest, kSecondaryWeight, kMinGain);
    }

    // A pose that is no better than the last would only make the limb tremble.
    result = Attempt(*this, result.pose, target);
    if (result.IsWithin(1) || std::sqrt(result.Cost(kSecondaryWeight)) < std::sqrt(start.Cost(kSecondaryWeight)) - 1e-3)
        pose = result.pose;
    return result.IsWithin(1);
}

bool IkChain::Search(Pose& pose, const IkTarget& target) const {
    // A guess that stops gaining fast is not worth more iterations than a new one.
    constexpr double kMinGain = 0.05;
    if (IsBeyondReach(*this, target.position)) return false;

    std::minstd_rand random;
    std::uniform_real_distribution<double> share;
    Pose guess = pose;
    for (int i = 0; i < kMaxGuesses; ++i) {
        for (int link = 0; link < size; ++link) guess[link] = Clamped(links[link], guess[link]);
        if (hinge) AimLimb(*this, guess, target.position);
        const Attempt result = Descend(*this, guess, target, kEvenWeight, kMinGain);
        if (result.IsWithin(1)) {
            pose = result.pose;
            return true;
        }
        for (int link = 0; link < size; ++link)
            for (int axis = 0; axis < 3; ++axis)
                guess[link][axis] = std::lerp(links[link].low[axis], links[link].high[axis], share(random));
    }
    return false;
}
