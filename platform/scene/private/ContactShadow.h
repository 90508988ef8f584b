// The soft shadow that a scene lays on the floor under an overcast sky: dark where something touches the floor, faint
// and wide where it is high above. It is made on the processor, for less than a second pass over the meshes would cost.
#pragma once

#include "scene/private/Snapshot.h"

class ContactShadow {
public:
    /// Does nothing while the surfaces are as they were at the last call.
    void Update(const std::vector<Snapshot::Surface>& surfaces);

    /// The darkness of square cells, row after row along y. Those at the edges are 0.
    const std::vector<std::uint8_t>& GetCells() const { return _cells; }
    int GetColumns() const { return _columns; }
    int GetRows() const { return _rows; }
    /// The rectangle of the floor that the cells cover.
    ZYRMathPoint2Df GetCorner() const { return _corner; }
    ZYRMathVector2Df GetExtent() const { return {_columns * _cellSize, _rows * _cellSize}; }

private:
    struct Caster {
        std::uint64_t shape;
        ZYRMathTransformation placement;

        bool operator==(const Caster&) const = default;
    };

    void Cover(const ZYRMathBox& box);
    void Cast(const Snapshot::Surface& surface);
    void CastTriangle(const ZYRMathPointf& a, const ZYRMathPointf& b, const ZYRMathPointf& c, bool twoSided);
    void Shade();
    void Blur(std::vector<float>& cells, double radius);

    std::optional<std::vector<Caster>> _casters;
    ZYRMathPoint2Df _corner;
    double _cellSize = 1;
    int _columns = 0, _rows = 0;
    std::vector<std::uint8_t> _cells;

    // Kept between calls for their memory only.
    std::vector<ZYRMathPointf> _vertices;
    std::vector<float> _heights, _contact, _ambient, _scratch;
};
