// The simulation that lets hair swing behind the motion of the skeleton.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "math/Transformation.h"

struct FigureMesh;

struct DynMeshParams {
    /// Mass for a square millimetre.
    double density = 4.3e-05;
    /// The stiffness that ties a vertex to its skinned place, to its neighbours, and across an edge against bending.
    double wfix = 10000;
    double wedge = 10;
    double wbend = 0;
    int iterations = 10;
    bool bending = true;
    /// The share of its speed that a vertex loses in a step.
    double damping = 0.001;
    /// The exponent of the mesh's freedom: above 1 it frees only the very ends.
    double texexp = 1;
    /// The stiffness of a further tie of these vertices to their skinned places.
    double coincidence = 10000;
    std::vector<int> coincidenceIndices;

    bool operator==(const DynMeshParams&) const = default;
};

/// The text of a parameter file: one "name value" a line.
std::string FormatDynMeshParams(const DynMeshParams& params);
/// What the text leaves out keeps its default. Nothing for a line that is not understood, or a negative value.
std::optional<DynMeshParams> ParseDynMeshParams(std::string_view text);

/// A mass on springs for each free point of a mesh. The springs rest in the skinned shape, so a human that keeps still
/// comes back to exactly that shape.
class DynMeshSimulation {
public:
    /// The mesh has a freedom for each vertex.
    DynMeshSimulation(const FigureMesh& mesh, DynMeshParams params);

    const DynMeshParams& GetParams() const { return _params; }
    void SetParams(DynMeshParams params);

    /// Notes freshly skinned positions, and adds the swing to them.
    void Apply(std::span<ZYRMathPointf> positions);
    /// Advances by a sixtieth of a second, towards the positions last noted. `placement` puts the human in the scene.
    void Step(const ZYRMathTransformation& placement);

private:
    struct Particle {
        /// Several on a seam of the texture.
        std::vector<int> vertices;
        double freedom = 0;
        double area = 0;
        double tie = 0;
        /// Other particles, or kHeld for a point that is not free.
        std::vector<int> neighbours, opposites;

        /// In the human's frame.
        ZYRMathPoint skinned;
        ZYRMathVector swing;
        /// In the scene; the velocity is in millimetres a step.
        ZYRMathPoint position;
        ZYRMathVector velocity;
        /// The swing that inertia alone would give in this step.
        ZYRMathVector coasting;
    };
    static constexpr int kHeld = -1;

    void Relax(Particle& particle) const;

    DynMeshParams _params;
    std::vector<Particle> _particles;
    bool _skinned = false;
    bool _moving = false;
};
