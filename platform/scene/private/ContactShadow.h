// The soft shadow that a scene lays on the floor under an overcast sky: dark where something touches the floor, faint
// and wide where it is high above. It is made on the processor, for less than a second pass over the meshes would cost.
#pragma once

#include "scene/private/Snapshot.h"

class ContactShadow {
public:
    /// Does nothing while the surfaces are as they were at the last call. While the same few move from one call to the
    /// next, only those are cast again over what the others cast.
    void Update(const std::vector<Snapshot::Surface>& surfaces);

    /// The darkness of square cells, row after row along y. Those at the edges are 0.
    const std::vector<std::uint8_t>& GetCells() const { return _cells; }
    int GetColumns() const { return _lattice.columns; }
    int GetRows() const { return _lattice.rows; }
    /// The rectangle of the floor that the cells cover.
    ZYRMathPoint2Df GetCorner() const { return _lattice.corner; }
    ZYRMathVector2Df GetExtent() const {
        return {_lattice.columns * _lattice.cellSize, _lattice.rows * _lattice.cellSize};
    }

private:
    struct Caster {
        std::uint64_t shape;
        ZYRMathTransformation placement;

        bool operator==(const Caster&) const = default;
    };

    struct Lattice {
        ZYRMathPoint2Df corner;
        double cellSize = 1;
        int columns = 0, rows = 0;

        bool operator==(const Lattice&) const = default;
    };

    static Lattice Cover(const ZYRMathBox& box);
    void Cast(const Snapshot::Surface& surface, std::vector<float>& heights);
    void CastTriangle(const ZYRMathPointf& a, const ZYRMathPointf& b, const ZYRMathPointf& c, bool twoSided,
                      std::vector<float>& heights) const;
    void Shade();
    void Blur(std::vector<float>& cells, double radius);

    std::optional<std::vector<Caster>> _casters;
    /// What the casters that were not moving cast, when they were last cast apart from the moving ones; and those.
    std::vector<float> _resting;
    std::vector<std::size_t> _moving;
    Lattice _lattice;
    std::vector<std::uint8_t> _cells;

    // Kept between calls for their memory only.
    std::vector<ZYRMathPointf> _vertices;
    std::vector<float> _heights, _contact, _ambient, _scratch;
};
