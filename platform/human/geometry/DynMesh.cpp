/*
 * Turns parameter text into values and back, and moves the free points of a mesh as damped masses
 * on springs. The constructor merges welded vertices into particles and links them along and
 * across edges; SetParams then works out how hard each is tied to its skinned place. In a frame,
 * Apply notes the skinned positions and adds the present swing, and Step computes the swing that
 * the next Apply will add. Step does nothing until Apply has run once. Positions and velocities
 * are kept in the scene but swings in the human's frame, so moving the human also makes the points
 * lag.
 */
#include "human/geometry/DynMesh.h"

#include <algorithm>
#include <map>

#include "core/Text.h"
#include "human/figure/Figure.h"
#include "human/geometry/Welding.h"

namespace {

constexpr double kStepsPerSecond = 60;
/// The tie of a wholly free point is e to the minus this, times that of a held one.
constexpr double kTieDecay = 13;
/// How far a wholly free point may leave its skinned place, in millimetres.
constexpr double kGreatestSwing = 110;
constexpr int kMostIterations = 1000;

constexpr std::pair<std::string_view, double DynMeshParams::*> kRealFields[] = {
    {"density", &DynMeshParams::density},
    {"wfix", &DynMeshParams::wfix},
    {"wedge", &DynMeshParams::wedge},
    {"wbend", &DynMeshParams::wbend},
    {"damping", &DynMeshParams::damping},
    {"texexp", &DynMeshParams::texexp},
    {"coincidence", &DynMeshParams::coincidence}};

// Expects at least one word. Further words are allowed after coincidence alone, where they are
// vertex indices, and indices from repeated lines add up.
bool ReadField(DynMeshParams& params, std::span<const std::string_view> words) {
    const std::string_view name = words[0];
    const std::optional<double> value = words.size() > 1 ? ParseDouble(words[1]) : std::nullopt;
    if (!value || *value < 0 || (words.size() > 2 && name != "coincidence")) return false;
    for (const std::string_view word : words.subspan(2)) {
        const std::optional<int> index = ParseInt(word);
        if (!index) return false;
        params.coincidenceIndices.push_back(*index);
    }
    const auto* real = std::ranges::find(kRealFields, name, [](const auto& field) { return field.first; });
    if (real != std::end(kRealFields))
        params.*real->second = *value;
    else if (name == "iterations")
        params.iterations = int(std::min(*value, double(kMostIterations)));
    else if (name == "bending")
        params.bending = *value != 0;
    else
        return false;
    return true;
}

}  // namespace

// The density gets twelve decimals because it is so small: six would turn 0.0000431 into 0.000043.
// A coincidence stiffness without indices ties nothing, so it is left out and reads back as the
// default.
std::string FormatDynMeshParams(const DynMeshParams& p) {
    std::string text = FormatText(
        "density %.12lf\nwfix %lf\nwedge %lf\nwbend %lf\niterations %d\nbending %d\ndamping %lf\ntexexp %lf\n",
        p.density, p.wfix, p.wedge, p.wbend, p.iterations, p.bending, p.damping, p.texexp);
    if (p.coincidenceIndices.empty()) return text;
    text += FormatText("coincidence %f", p.coincidence);
    for (const int index : p.coincidenceIndices) text += FormatText(" %d", index);
    return text + '\n';
}

std::optional<DynMeshParams> ParseDynMeshParams(std::string_view text) {
    DynMeshParams params;
    for (const std::string_view line : SplitLines(text)) {
        const std::vector<std::string_view> words = splitAtAnyChar(line, kBlanks);
        // Blank lines are skipped, but one bad line discards the whole text, including the fields
        // already read.
        if (!words.empty() && !ReadField(params, words)) return std::nullopt;
    }
    return params;
}

DynMeshSimulation::DynMeshSimulation(const FigureMesh& mesh, DynMeshParams params) {
    const std::vector<int> welded = WeldVertices(mesh);
    std::vector<int> particleOf(mesh.vertices.size(), kHeld);
    // A mesh without freedoms gets no particles, and vertices of freedom 0 stay kHeld.
    for (int vertex = 0; vertex < int(mesh.freedom.size()); ++vertex) {
        if (mesh.freedom[vertex] <= 0) continue;
        if (welded[vertex] == vertex) {
            particleOf[vertex] = int(_particles.size());
            _particles.emplace_back().freedom = mesh.freedom[vertex];
        }
        // The lookup needs the vertex that stands for a welded group to come no later than the
        // others and to be free itself. Its freedom then counts for the whole group.
        particleOf[vertex] = particleOf[welded[vertex]];
        _particles[particleOf[vertex]].vertices.push_back(vertex);
    }

    // Links both ends. A held end is recorded as kHeld rather than dropped, because Relax still
    // has to count the stiffness of that spring.
    const auto join = [&](std::vector<int> Particle::*list, int a, int b) {
        if (particleOf[a] != kHeld) (_particles[particleOf[a]].*list).push_back(particleOf[b]);
        if (particleOf[b] != kHeld) (_particles[particleOf[b]].*list).push_back(particleOf[a]);
    };
    std::map<std::pair<int, int>, int> cornerFacing;
    // Visits each triangle three times, once from each corner, with a to b as the edge and c as
    // the point facing it.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        const auto corner = [&](std::size_t step) { return welded[mesh.indices[i - i % 3 + (i + step) % 3]]; };
        const int a = corner(0), b = corner(1), c = corner(2);
        const auto at = [&](int vertex) { return ZYRMathPoint(mesh.vertices[vertex].position); };
        // The cross product is twice the triangle's area, so a sixth of it gives each corner a
        // third. A right triangle with legs of 6 and 4 mm has 12 square millimetres and adds 4 to
        // each free corner.
        if (particleOf[a] != kHeld) _particles[particleOf[a]].area += Cross(at(b) - at(a), at(c) - at(a)).Norm() / 6;
        // The first triangle at an edge makes the edge spring, so a shared edge is not counted
        // twice. A later one makes a bending spring: after (0, 1, 2), the triangle (2, 1, 3) links
        // 3 with 0.
        const auto [facing, isNew] = cornerFacing.try_emplace(std::minmax(a, b), c);
        isNew ? join(&Particle::neighbours, a, b) : join(&Particle::opposites, c, facing->second);
    }
    SetParams(std::move(params));
}

// Changes the ties but leaves swing and velocity alone, so it can be called in mid-motion.
void DynMeshSimulation::SetParams(DynMeshParams params) {
    _params = std::move(params);
    for (Particle& particle : _particles) {
        // With the defaults, a freedom of 0.125 has the cube root 0.5 and a tie of 10000 * e^-6.5,
        // about 15; a freedom of 1 leaves about 0.023.
        particle.tie = _params.wfix * std::exp(-kTieDecay * std::pow(particle.freedom, _params.texexp / 3));
        if (std::ranges::find_first_of(particle.vertices, _params.coincidenceIndices) != particle.vertices.end())
            particle.tie += _params.coincidence;
    }
}

// Needs positions without swing, since a second call on the same buffer would add it twice. All
// vertices of a particle get one position, which keeps texture seams closed.
void DynMeshSimulation::Apply(std::span<ZYRMathPointf> positions) {
    for (Particle& particle : _particles) {
        particle.skinned = positions[particle.vertices.front()];
        for (const int vertex : particle.vertices) positions[vertex] = particle.skinned + particle.swing;
    }
    _skinned = true;
}

void DynMeshSimulation::Step(const ZYRMathTransformation& placement) {
    if (!_skinned) return;
    const ZYRMathTransformation fromScene = placement.Inverse();
    for (Particle& particle : _particles) {
        // The first step starts at the skinned place with no velocity, and so without a jolt.
        if (!_moving) particle.position = placement * particle.skinned;
        // The clamp keeps a damping above 1 from reversing the motion.
        const ZYRMathPoint coasted = particle.position + particle.velocity * std::clamp(1 - _params.damping, 0.0, 1.0);
        particle.swing = particle.coasting = fromScene * coasted - particle.skinned;
    }
    _moving = true;

    for (int iteration = 0; iteration < _params.iterations; ++iteration)
        for (Particle& particle : _particles) Relax(particle);

    for (Particle& particle : _particles) {
        // A freedom of 0.5 allows 55 mm. A swing of 80 mm is cut to that, and the velocity is
        // scaled by 55/80.
        const double reach = kGreatestSwing * particle.freedom, length = particle.swing.Norm();
        const ZYRMathPoint before = particle.position;
        if (length > reach) particle.swing *= reach / length;
        particle.position = placement * (particle.skinned + particle.swing);
        // Being dragged along at the end of its reach must not fling a point.
        particle.velocity = (particle.position - before) * (length > reach ? reach / length : 1);
    }
}

/// One Gauss-Seidel update of an implicit Euler step, which is stable for any stiffness.
void DynMeshSimulation::Relax(Particle& particle) const {
    // Dividing the mass by the square of the time step gives it the unit of a stiffness, so that
    // it can be weighed against the springs.
    const double inertia = _params.density * particle.area * kStepsPerSecond * kStepsPerSecond;
    ZYRMathVector sum = particle.coasting * inertia;
    double total = inertia + particle.tie;
    // The result is a weighted mean of swings, in which the tie and held neighbours count as zero
    // swing. With inertia 2, tie 3, edge stiffness 10, a coasting of 10 mm, one held neighbour and
    // one swinging 4 mm, it is (20 + 40) / 25 = 2.4 mm.
    const auto pull = [&](const std::vector<int>& others, double stiffness) {
        for (const int other : others)
            if (other != kHeld) sum += _particles[other].swing * stiffness;
        total += stiffness * double(others.size());
    };
    pull(particle.neighbours, _params.wedge);
    if (_params.bending) pull(particle.opposites, _params.wbend);
    // Without mass, tie or springs there is nothing to divide by, and the point stays at its
    // skinned place.
    particle.swing = total > 0 ? sum / total : ZYRMathVector();
}
