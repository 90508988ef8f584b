#include "human/figure/private/Swelling.h"

#include <algorithm>

#include "human/skeleton/RestPose.h"
#include "human/skeleton/ShoulderRhythm.h"

using namespace JointId;

namespace {

/// How far the swelling reaches from the shoulder's joint, as a share of the clavicle's breadth: over the top of the
/// shoulder towards the neck, and down over the deltoid.
constexpr double kReach = 0.95;

struct Side {
    int clavicle;
    /// In the human's own frame, once the arm is level.
    ZYRMathVector glide;
    ZYRMathPoint shoulder;
    double reach;
};

/// How much of a vertex follows the clavicle, with the arm that hangs from it.
double GlideShare(const FigureVertex& vertex, int clavicle) {
    double share = 0;
    for (int k = 0; k < 4 && vertex.joints[k] >= 0; ++k)
        if (const int joint = int(vertex.joints[k]); joint >= clavicle && joint <= clavicle + (Little3 - Clavicle))
            share += vertex.weights[k];
    return share;
}

/// From 1 at the shoulder's joint to 0 at its reach, smoothly.
double Bump(const Side& side, const ZYRMathPoint& at) {
    const double t = std::min((at - side.shoulder).SquareNorm() / (side.reach * side.reach), 1.0);
    return (1 - t) * (1 - t);
}

/// 0 for the left, 1 for the right.
int SideOf(const FigureVertex& vertex) {
    return vertex.position.y > 0 ? 0 : 1;
}

}  // namespace

void SwellShoulders(Figure& figure) {
    if (figure.meshes.empty() || figure.jointPositions.size() < std::size_t(Count)) return;
    RestPositions rest;
    std::ranges::copy_n(figure.jointPositions.begin(), Count, rest.begin());
    const std::vector<ZYRMathTransformation> frames = ComputeRestFrames(rest);
    const ZYRMathVector raise = ShoulderRaise(rest);
    std::array<Side, 2> sides;
    for (const int s : {0, 1}) {
        const int clavicle = s == 0 ? int(Clavicle) : Right(Clavicle);
        const int father = JointTable()[clavicle].father;
        const ZYRMathVector glide =
            frames[father].GetMatrix() * ZYRMathVector(raise.x, s == 0 ? raise.y : -raise.y, raise.z);
        const ZYRMathPoint shoulder = rest[clavicle + 1];
        sides[s] = {clavicle, glide, shoulder, kReach * std::abs(shoulder.y - rest[clavicle].y)};
    }

    // The volume changes, to first order, by the gradient of the volume at each vertex times its motion; the glide
    // moves a vertex as far as its weights follow the clavicle, the swelling along its normal. Newton's steps on the
    // volume of the triangles that move then take out what the first order leaves, which matters for a thin body.
    const FigureMesh& skin = figure.meshes.front();
    const std::vector<std::uint32_t>& corners = skin.indices;
    std::vector<ZYRMathPoint> at(skin.vertices.size());
    std::ranges::transform(skin.vertices, at.begin(), [](const FigureVertex& v) { return ZYRMathPoint(v.position); });
    const auto volume = [&](const std::vector<std::size_t>& triangles) {
        double sum = 0;
        for (const std::size_t i : triangles)
            sum += Dot(at[corners[i]].AsVector(), Cross(at[corners[i + 1]].AsVector(), at[corners[i + 2]].AsVector()));
        return sum / 6;
    };

    // Millimetres of swelling for each millimetre of glide, at the top of the bump.
    std::array<double, 2> rate{};
    struct Moving {
        std::uint32_t vertex;
        ZYRMathPoint rest;
        ZYRMathVector glide, swell;
    };
    std::vector<int> movingOf(at.size());
    for (int s = 0; s < 2; ++s) {
        const Side& side = sides[s];
        const double glide = side.glide.Norm();
        std::vector<Moving> moving;
        std::ranges::fill(movingOf, -1);
        for (std::uint32_t v = 0; v < at.size(); ++v) {
            const double share = GlideShare(skin.vertices[v], side.clavicle), bump = Bump(side, at[v]);
            if (share == 0 && bump == 0) continue;
            movingOf[v] = int(moving.size());
            moving.push_back({v, at[v], side.glide * share, ZYRMathVector(skin.vertices[v].normal) * (glide * bump)});
        }
        std::vector<std::size_t> triangles;
        double swelling = 0;
        for (std::size_t i = 0; i < corners.size(); i += 3)
            for (int corner = 0; corner < 3; ++corner)
                if (const int m = movingOf[corners[i + corner]]; m >= 0) {
                    if (triangles.empty() || triangles.back() != i) triangles.push_back(i);
                    const ZYRMathVector gradient = Cross(at[corners[i + (corner + 1) % 3]].AsVector(),
                                                         at[corners[i + (corner + 2) % 3]].AsVector()) /
                                                   6;
                    swelling += Dot(moving[m].swell, gradient);
                }
        if (swelling <= 0) continue;
        const double before = volume(triangles);
        for (int step = 0; step < 2; ++step) {
            for (const Moving& m : moving) at[m.vertex] = m.rest + m.glide + m.swell * rate[s];
            rate[s] -= (volume(triangles) - before) / swelling;
        }
        for (const Moving& m : moving) at[m.vertex] = m.rest;
    }
    // Clothes swell with the skin under them.
    for (FigureMesh& mesh : figure.meshes) {
        mesh.swell.resize(mesh.vertices.size());
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            const int s = SideOf(mesh.vertices[v]);
            mesh.swell[v] = float(rate[s] * Bump(sides[s], mesh.vertices[v].position));
        }
    }
}
