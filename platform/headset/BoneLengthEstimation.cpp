/*
 * Derives body lengths from two series of tracked placements. GetStillState tells which series
 * rests, and StillSegVariationTest how far the resting one strayed during a movement.
 * EstimateBoneLength expresses the moving positions in the still one's frame and fits a sphere to
 * them, whose radius is the length; EstimateShoulderLength averages the distance between the two.
 * The methods keep no state: the caller holds the points and results between calls, and must pass
 * the same points with the same pair of series.
 */
#include "headset/BoneLengthEstimation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

using Samples = ZYRRTHumanIVBoneLengthEstimation::Samples;

/// How far the positions of the last `count` samples stray from their mean.
double Spread(const Samples& samples, std::size_t count) {
    // A count beyond the series means the whole series; an empty one has no spread, which also
    // avoids a division by zero.
    count = std::min(count, samples.size());
    if (count == 0) return 0;
    ZYRMathVector sum;
    for (std::size_t i = samples.size() - count; i < samples.size(); ++i) sum += samples[i].GetVector();
    const ZYRMathPoint mean(sum * (1.0 / double(count)));
    // The largest distance, not an average, so a single stray sample is enough to count as
    // movement.
    double spread = 0;
    for (std::size_t i = samples.size() - count; i < samples.size(); ++i)
        spread = std::max(spread, (samples[i].GetOrigin() - mean).Norm());
    return spread;
}

/// Solves a 4 x 4 system by elimination with partial pivoting; nothing when it is singular.
std::optional<std::array<double, 4>> Solve(std::array<std::array<double, 5>, 4> rows) {
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        // The largest remaining entry becomes the pivot, which avoids dividing by a tiny one and
        // limits rounding errors.
        for (int row = column + 1; row < 4; ++row)
            if (std::abs(rows[row][column]) > std::abs(rows[pivot][column])) pivot = row;
        if (std::abs(rows[pivot][column]) < 1e-12) return std::nullopt;
        std::swap(rows[column], rows[pivot]);
        // Clears the column above the pivot as well as below, so each unknown can be read off at
        // the end without back substitution.
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            const double factor = rows[row][column] / rows[column][column];
            // Starts at the pivot's column, because the pivot row is already zero to the left of
            // it.
            for (int k = column; k < 5; ++k) rows[row][k] -= factor * rows[column][k];
        }
    }
    std::array<double, 4> solution{};
    for (int row = 0; row < 4; ++row) solution[row] = rows[row][4] / rows[row][row];
    return solution;
}

struct Sphere {
    ZYRMathPoint centre;
    double radius = 0;
    double error = 0;  ///< root mean square of the distances to the sphere
};

/// The algebraic least-squares sphere |p|^2 = 2 c.p + (r^2 - |c|^2), about the points' mean for good conditioning.
std::optional<Sphere> FitSphere(const std::vector<ZYRMathPoint>& points) {
    // Needs at least one point for the mean; EstimateBoneLength checks for kLeastPoints before it
    // calls.
    ZYRMathVector sum;
    for (const ZYRMathPoint& point : points) sum += point.AsVector();
    const ZYRMathVector mean = sum * (1.0 / double(points.size()));
    // The normal equations: columns 0 to 3 gather the products of the unknowns' coefficients,
    // column 4 the right-hand side.
    std::array<std::array<double, 5>, 4> normal{};
    for (const ZYRMathPoint& point : points) {
        const ZYRMathVector p = point.AsVector() - mean;
        // The unknowns are the centre's three coordinates and d = r^2 - |c|^2, which makes the
        // problem linear.
        const std::array<double, 4> row = {2 * p.x, 2 * p.y, 2 * p.z, 1};
        const double rhs = p.SquareNorm();
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) normal[i][j] += row[i] * row[j];
            normal[i][4] += row[i] * rhs;
        }
    }
    const std::optional<std::array<double, 4>> solution = Solve(normal);
    if (!solution) return std::nullopt;
    const ZYRMathVector centre((*solution)[0], (*solution)[1], (*solution)[2]);
    // Recovers r^2 from d: for a centre at (3, 0, 0) and a radius of 5, d is 16 and 16 + 9 gives
    // 25.
    const double squared = (*solution)[3] + centre.SquareNorm();
    // Written as a negation so that a NaN is rejected too.
    if (!(squared > 0)) return std::nullopt;
    // The fit was made about the mean, so the mean is added back to the centre.
    Sphere sphere{ZYRMathPoint(centre + mean), std::sqrt(squared)};
    double errors = 0;
    for (const ZYRMathPoint& point : points) {
        const double error = (point - sphere.centre).Norm() - sphere.radius;
        errors += error * error;
    }
    sphere.error = std::sqrt(errors / double(points.size()));
    return sphere;
}

/// The plane through `centre` across which the points spread least: the swing's plane for a swing to and fro.
ZYRMathPlane SwingPlane(const std::vector<ZYRMathPoint>& points, const ZYRMathPoint& centre) {
    ZYRMathVector first, second;
    double largest = -1;
    // The two directions from the centre that lie farthest apart among a few points span the swing.
    const std::size_t step = std::max<std::size_t>(1, points.size() / 16);
    // Thinning bounds the pairs compared: 100 points give a step of 6 and 17 candidates, and no
    // number of points gives more than 31.
    for (std::size_t i = 0; i < points.size(); i += step) {
        const ZYRMathVector a = points[i] - centre;
        for (std::size_t j = i + step; j < points.size(); j += step) {
            const ZYRMathVector b = points[j] - centre;
            // The squared area grows with the angle's sine and with both distances, so directions
            // that are parallel or opposite, which fix no plane, score 0.
            const double area = Cross(a, b).SquareNorm();
            if (area > largest) {
                largest = area;
                first = a;
                second = b;
            }
        }
    }
    // A single point, or points all on one line through the centre, span no plane; one with the z
    // axis as its normal stands in.
    if (largest <= 0) return ZYRMathPlane(centre, ZYRMathVector(0, 0, 1));
    return ZYRMathPlane(centre, first.Normalized(), second.Normalized());
}

}  // namespace

int ZYRRTHumanIVBoneLengthEstimation::GetStillState(const Samples& first, const Samples& second) const {
    // Too short a series cannot be judged, and gives the same answer as two moving ones.
    if (first.size() < kWindow || second.size() < kWindow) return NoneStill;
    const bool firstStill = Spread(first, kWindow) <= kStillRange;
    const bool secondStill = Spread(second, kWindow) <= kStillRange;
    if (firstStill && secondStill) return BothStill;
    if (firstStill) return FirstStill;
    if (secondStill) return SecondStill;
    return NoneStill;
}

double ZYRRTHumanIVBoneLengthEstimation::StillSegVariationTest(const Samples& second, const Samples& first,
                                                               std::size_t count, bool firstIsStill) const {
    // The parameters come as second, then first, the reverse of GetStillState; swapped arguments
    // would compile and measure the wrong series.
    const Samples& still = firstIsStill ? first : second;
    count = std::min(count, still.size());
    if (count == 0) return 0;
    // A movement from the first sample on is measured from where the still hand stood at its start.
    const std::size_t start = still.size() - count;
    // The reference is the sample just before the last `count`: with 10 samples and a count of 4,
    // samples 6 to 9 are measured from sample 5.
    const ZYRMathPoint before = still[start > 0 ? start - 1 : 0].GetOrigin();
    double variation = 0;
    for (std::size_t i = start; i < still.size(); ++i)
        variation = std::max(variation, (still[i].GetOrigin() - before).Norm());
    return variation;
}

void ZYRRTHumanIVBoneLengthEstimation::EstimateBoneLength(const Samples& moving, const Samples& still,
                                                          std::vector<ZYRMathPoint>& points,
                                                          std::vector<EstimationResult>& results) const {
    // Point i must belong to sample i of both series, so the series are paired from their start
    // and cut to the shorter.
    const std::size_t count = std::min(moving.size(), still.size());
    if (points.size() > count) points.resize(count);  // samples were dropped since
    // Only new samples are converted. Seen from the still frame, motion common to both drops out,
    // and a point turning about a joint fixed in that frame stays on a sphere around it.
    for (std::size_t i = points.size(); i < count; ++i)
        points.push_back(still[i].RigidInverse() * moving[i].GetOrigin());
    // With too few points, or when no sphere fits, the results stay as they were; the points are
    // kept for the next call.
    if (points.size() < kLeastPoints) return;
    const std::optional<Sphere> sphere = FitSphere(points);
    if (!sphere) return;
    // Appends one result per successful call, with the fit's root mean square error as its
    // quality, so lower is better.
    results.push_back({sphere->radius, sphere->error, SwingPlane(points, sphere->centre)});
}

EstimationResult ZYRRTHumanIVBoneLengthEstimation::EstimateShoulderLength(const Samples& first,
                                                                          const Samples& second) const {
    const std::size_t count = std::min({kWindow, first.size(), second.size()});
    EstimationResult result;
    if (count == 0) return result;
    double sum = 0, least = 1e300, most = 0;
    // Pairs the samples from the newest backwards, so series of different lengths are matched at
    // their ends.
    for (std::size_t i = 0; i < count; ++i) {
        const double distance =
            (first[first.size() - 1 - i].GetOrigin() - second[second.size() - 1 - i].GetOrigin()).Norm();
        sum += distance;
        least = std::min(least, distance);
        most = std::max(most, distance);
    }
    result.value = sum / double(count);
    // The quality is the range of the distances, not a fit error: 398, 400 and 405 give a value of
    // 401 and a quality of 7.
    result.quality = most - least;
    const ZYRMathPoint a = first.back().GetOrigin(), b = second.back().GetOrigin();
    // The plane stands midway between the two newest positions, across the line that joins them.
    // If they coincide there is no such line, and the x axis serves as the normal.
    const ZYRMathPoint middle((a.AsVector() + b.AsVector()) * 0.5);
    result.plane = ZYRMathPlane(middle, (b - a).SquareNorm() > 0 ? (b - a).Normalized() : ZYRMathVector(1, 0, 0));
    return result;
}
