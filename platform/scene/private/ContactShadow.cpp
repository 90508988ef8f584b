#include "scene/private/ContactShadow.h"

#include <algorithm>

namespace {

// Lengths are in millimetres.
constexpr double kFinestCell = 20;
constexpr int kMostCells = 256;
constexpr float kNothingAbove = 1e9f;

constexpr float kContactHeight = 130;
constexpr double kContactBlur = 25;
constexpr float kContactDarkness = 0.42f;

/// At this height the wide shadow has half its darkness.
constexpr float kAmbientHeight = 1100;
constexpr double kAmbientBlur = 130;
constexpr float kAmbientDarkness = 0.36f;

}  // namespace

void ContactShadow::Update(const std::vector<Snapshot::Surface>& surfaces) {
    std::vector<Caster> casters;
    ZYRMathBox box;
    for (const Snapshot::Surface& surface : surfaces) {
        if (surface.IsGround()) continue;
        casters.push_back({surface.mesh->GetShapeRevision(), surface.placement});
        box.Extend(surface.box);
    }
    if (casters == _casters) return;

    const bool castsAny = !box.IsEmpty() && std::isfinite(box.Radius());
    const Lattice lattice = Cover(castsAny ? box : ZYRMathBox{{}, {}});
    std::vector<const Snapshot::Surface*> casting;
    for (const Snapshot::Surface& surface : surfaces) {
        if (castsAny && !surface.IsGround()) casting.push_back(&surface);
    }
    // What has moved since the last call. While that is among what moved when the others were last cast, only it is
    // cast again; otherwise, and after a change of the lattice or of the casters, the others are cast afresh.
    std::vector<std::size_t> moved;
    const bool comparable = castsAny && _casters && _casters->size() == casters.size() && lattice == _lattice;
    if (comparable) {
        for (std::size_t i = 0; i < casters.size(); ++i) {
            if (casters[i] != (*_casters)[i]) moved.push_back(i);
        }
    }
    _casters = std::move(casters);
    if (!comparable || !std::ranges::includes(_moving, moved)) {
        _lattice = lattice;
        _moving = std::move(moved);
        _resting.assign(std::size_t(_lattice.columns) * _lattice.rows, kNothingAbove);
        for (std::size_t i = 0, next = 0; i < casting.size(); ++i) {
            if (next < _moving.size() && _moving[next] == i) {
                ++next;
            } else {
                Cast(*casting[i], _resting);
            }
        }
    }
    _heights = _resting;
    for (const std::size_t i : _moving) Cast(*casting[i], _heights);
    Shade();
}

/// The cells keep to a fixed lattice, so that the shadow of what rests does not shimmer while something else moves.
ContactShadow::Lattice ContactShadow::Cover(const ZYRMathBox& box) {
    Lattice lattice;
    const ZYRMathVector size = box.Size();
    for (lattice.cellSize = kFinestCell; std::max(size.x, size.y) > lattice.cellSize * kMostCells;) {
        lattice.cellSize *= 1.5;
    }
    const int margin = int(2 * kAmbientBlur / lattice.cellSize) + 4;
    lattice.corner = ZYRMathPoint2Df(std::floor(box.low.x / lattice.cellSize) - margin,
                                     std::floor(box.low.y / lattice.cellSize) - margin) *
                     lattice.cellSize;
    lattice.columns = int(size.x / lattice.cellSize) + 2 * margin + 2;
    lattice.rows = int(size.y / lattice.cellSize) + 2 * margin + 2;
    return lattice;
}

void ContactShadow::Cast(const Snapshot::Surface& surface, std::vector<float>& heights) {
    // To cells across, with the cells' centres on whole numbers, and millimetres up.
    const double cellSize = _lattice.cellSize;
    const ZYRMathTransformation toCells =
        ZYRMathTransformation(ZYRMath3x3Matrix::Scaling(1 / cellSize, 1 / cellSize, 1),
                              {-_lattice.corner.x / cellSize - 0.5, -_lattice.corner.y / cellSize - 0.5, 0}) *
        surface.placement;
    const ZYRMeshData& mesh = surface.mesh->GetMesh();
    _vertices.resize(mesh.positions.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) _vertices[i] = toCells * ZYRMathPoint(mesh.positions[i]);

    const bool twoSided = surface.mesh->GetShownMaterial().twoSided || toCells.GetMatrix().Determinant() < 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        CastTriangle(_vertices[mesh.indices[i]], _vertices[mesh.indices[i + 1]], _vertices[mesh.indices[i + 2]],
                     twoSided, heights);
    }
}

/// Lowers the height of each cell whose centre lies under the triangle. Of a closed mesh the underside is enough.
void ContactShadow::CastTriangle(const ZYRMathPointf& a, const ZYRMathPointf& b, const ZYRMathPointf& c, bool twoSided,
                                 std::vector<float>& heights) const {
    const int columns = _lattice.columns, rows = _lattice.rows;
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(area < 0 || (twoSided && area > 0))) return;

    const int left = std::max(int(std::min({a.x, b.x, c.x})) + 1, 0);
    const int right = std::min(int(std::max({a.x, b.x, c.x})), columns - 1);
    if (left > right) return;
    const int bottom = std::max(int(std::min({a.y, b.y, c.y})) + 1, 0);
    const int top = std::min(int(std::max({a.y, b.y, c.y})), rows - 1);
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            const float u = ((x - a.x) * (c.y - a.y) - (y - a.y) * (c.x - a.x)) / area;
            const float v = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / area;
            if (u < 0 || v < 0 || u + v > 1) continue;
            float& height = heights[y * columns + x];
            height = std::min(height, std::max(a.z + u * (b.z - a.z) + v * (c.z - a.z), 0.f));
        }
    }
}

void ContactShadow::Shade() {
    const std::size_t count = _heights.size();
    _contact.resize(count);
    _ambient.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _contact[i] = kContactDarkness * std::max(1 - _heights[i] / kContactHeight, 0.f);
        _ambient[i] = kAmbientDarkness * kAmbientHeight / (kAmbientHeight + _heights[i]);
    }
    Blur(_contact, kContactBlur);
    Blur(_ambient, kAmbientBlur);
    _cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) _cells[i] = std::uint8_t(255 * (_contact[i] + _ambient[i]) + 0.5f);
}

/// Two box filters each way come close to a Gaussian. A pass filters along the rows and writes its result transposed.
void ContactShadow::Blur(std::vector<float>& cells, double radius) {
    const int reach = std::max(int(radius / _lattice.cellSize), 1);
    const float weight = 1.f / (2 * reach + 1);
    _scratch.resize(cells.size());
    int width = _lattice.columns, height = _lattice.rows;
    for (int pass = 0; pass < 4; ++pass, std::swap(width, height), cells.swap(_scratch)) {
        for (int y = 0; y < height; ++y) {
            const float* row = &cells[y * width];
            float sum = 0;
            for (int x = -reach; x < width; ++x) {
                sum += (x + reach < width ? row[x + reach] : 0) - (x > reach ? row[x - reach - 1] : 0);
                if (x >= 0) _scratch[x * height + y] = sum * weight;
            }
        }
    }
}
