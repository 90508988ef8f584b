#include "widgets/private/PeerLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "widgets/private/Peer.h"

namespace {

using Kind = Arrangement::Kind;
using Measures = PeerLayout::Measures;

/// A flow asks for one line, but for none longer than this.
constexpr int kLongestPreferredLine = 480;
/// While a window is resized, a layout is asked about every width on the way.
constexpr std::size_t kRememberedWidths = 64;

struct Placed {
    ZYRVidPeer* child;
    QRect area;
};

/// Above zero while a layout places its children, who are then given their final sizes.
int fathersPlacing = 0;

/// Whether the widget lies in content whose height follows what it holds, and the layout that places it has measured
/// again and not yet placed it.
bool FatherWillPlace(const ZYRVidPeer& peer) {
    if (peer.onInvalidated) return peer.awaitsResize && peer.awaitsResize();
    const ZYRVidPeer* body = &peer;
    while (!body->onInvalidated && !body->floats && body->father) body = body->father;
    if (!body->onInvalidated) return false;
    const QLayout* above = peer.father && peer.father->native->isVisible() ? peer.father->native->layout() : nullptr;
    return dynamic_cast<const PeerLayout*>(above) && above->geometry().isNull();
}

/// The children's places within a content area whose corner is (0, 0), and the height that they need.
struct Placement {
    std::vector<Placed> children;
    int height = 0;
};

std::vector<ZYRVidPeer*> ShownChildren(const ZYRVidPeer& peer) {
    std::vector<ZYRVidPeer*> shown = peer.children;
    std::erase_if(
        shown, [](const ZYRVidPeer* child) { return (!child->visible && !child->keepsRoomHidden) || child->floats; });
    return shown;
}

// Grids. A layer is a grid of one cell, a stack one of a single row or column.

/// A row or a column.
struct Track {
    int minimum = 0, preferred = 0;
    float weight = 0;
    bool grows = false;
    bool used = false;
    int start = 0, size = 0;
};

class Tracks {
public:
    Tracks(int spacing, const std::map<int, float>& weights) : _spacing(spacing) {
        for (const auto& [index, weight] : weights) {
            if (weight > 0) Use(index, 1).front().weight = weight;
        }
    }

    std::span<Track> Use(int first, int count) {
        _tracks.resize(std::max<std::size_t>(_tracks.size(), first + count));
        const auto span = std::span(_tracks).subspan(first, count);
        for (Track& track : span) track.used = true;
        return span;
    }

    /// Widens the tracks under a child until it fits; those with a weight, if there are any.
    void Hold(int first, int count, int minimum, int preferred, bool grows) {
        const std::span<Track> span = Use(first, count);
        const auto weighted = std::ranges::count_if(span, [](const Track& track) { return track.weight > 0; });
        for (const auto& [member, needed] : {std::pair{&Track::minimum, minimum}, {&Track::preferred, preferred}}) {
            int lacking = needed - Length(span, member);
            int takers = weighted > 0 ? static_cast<int>(weighted) : count;
            for (Track& track : span) {
                if (lacking <= 0 || (weighted > 0 && track.weight == 0)) continue;
                const int share = lacking / takers--;
                track.*member += share;
                lacking -= share;
            }
        }
        const bool anyGrows = std::ranges::any_of(span, &Track::grows);
        for (Track& track : span) {
            track.preferred = std::max(track.preferred, track.minimum);
            track.grows |= grows && !anyGrows;
        }
    }

    int Length(int Track::*member) const { return Length(_tracks, member); }
    bool Grows() const { return std::ranges::any_of(_tracks, &Track::grows); }
    int UsedCount() const { return static_cast<int>(std::ranges::count_if(_tracks, &Track::used)); }

    /// Gives every track its start and size. With `share`, room that nobody wants is shared equally.
    void Distribute(int length, bool share) {
        const std::vector<Track*> flexible = FlexibleTracks(share);
        for (Track& track : _tracks) track.size = track.preferred;
        if (length < Length(&Track::preferred)) {
            for (Track* track : flexible) track->size = track->minimum;
        }
        if (const int spare = length - Length(&Track::size); spare >= 0) {
            ShareByWeight(flexible, spare);
        } else {
            Squeeze(-spare);
        }
        int position = 0;
        for (Track& track : _tracks) {
            track.start = position;
            if (track.used) position += track.size + _spacing;
        }
    }

    /// The start and the size of a run of tracks.
    std::pair<int, int> Extent(int first, int count) const {
        return {_tracks[first].start, Length(std::span(_tracks).subspan(first, count), &Track::size)};
    }

private:
    int Length(std::span<const Track> tracks, int Track::*member) const {
        int length = 0;
        for (const Track& track : tracks) length += track.used ? track.*member + _spacing : 0;
        return std::max(0, length - _spacing);
    }

    std::vector<Track*> FlexibleTracks(bool share) {
        const bool weighted = std::ranges::any_of(_tracks, [](const Track& track) { return track.weight > 0; });
        const bool growing = Grows();

        std::vector<Track*> flexible;
        for (Track& track : _tracks) {
            if (!weighted && track.used && (growing ? track.grows : share)) track.weight = 1;
            if (track.weight > 0) flexible.push_back(&track);
        }
        return flexible;
    }

    /// Makes the tracks' sizes proportional to their weights, as far as none becomes smaller than it is.
    static void ShareByWeight(std::vector<Track*> tracks, int spare) {
        std::ranges::sort(tracks, std::greater(), [](const Track* track) { return track->size / track->weight; });
        int room = spare;
        double weights = 0;
        for (const Track* track : tracks) {
            room += track->size;
            weights += track->weight;
        }
        for (Track* track : tracks) {
            const double fraction = weights > track->weight ? track->weight / weights : 1.0;
            track->size = std::max(track->size, static_cast<int>(std::lround(room * fraction)));
            room -= track->size;
            weights -= track->weight;
        }
    }

    void Squeeze(int excess) {
        int slack = 0;
        for (const Track& track : _tracks) slack += track.size - track.minimum;
        excess = std::min(excess, slack);
        for (Track& track : _tracks) {
            const int own = track.size - track.minimum;
            if (own == 0) continue;
            const int taken = static_cast<int>(std::int64_t{excess} * own / slack);
            track.size -= taken;
            excess -= taken;
            slack -= own;
        }
    }

    int _spacing;
    std::vector<Track> _tracks;
};

struct Cell {
    ZYRVidPeer* child;
    ZYRVidLayConstraints at;
};

/// A child's start and size along one axis of its cell.
std::pair<int, int> Align(std::pair<int, int> cell, int preferred, bool toStart, bool toEnd) {
    const auto [start, room] = cell;
    if (toStart && toEnd) return cell;
    const int size = std::min(preferred, room);
    return {start + (toStart ? 0 : toEnd ? room - size : (room - size) / 2), size};
}

class Grid {
public:
    explicit Grid(const ZYRVidPeer& peer)
        : _kind(peer.arrangement.kind),
          _columns(peer.arrangement.spacing, peer.arrangement.columnWeights),
          _rows(peer.arrangement.spacing, peer.arrangement.rowWeights) {
        for (ZYRVidPeer* child : ShownChildren(peer)) AddCell(*child);
        // A child of one track has the first word on its size; those that span several only make up what lacks.
        std::ranges::stable_sort(_cells, {}, [](const Cell& cell) { return cell.at.rowSpan * cell.at.columnSpan; });
        for (const auto& [child, at] : _cells) {
            _columns.Hold(at.column, at.columnSpan, child->Minimum().width(), child->Preferred().width(),
                          at.left && at.right && child->Grows().testFlag(Qt::Horizontal));
        }
    }

    Measures Measure() {
        for (const Cell& cell : _cells) HoldRows(cell, cell.child->Preferred().height());
        Measures measures{{_columns.Length(&Track::minimum), _rows.Length(&Track::minimum)},
                          {_columns.Length(&Track::preferred), _rows.Length(&Track::preferred)},
                          {}};
        measures.grows.setFlag(Qt::Horizontal, _columns.Grows()).setFlag(Qt::Vertical, _rows.Grows());
        return measures;
    }

    Placement Place(QSize room) {
        Placement placement;
        _columns.Distribute(room.width(), _kind != Kind::Row);
        for (const auto& [child, at] : _cells) {
            const auto [x, width] =
                Align(_columns.Extent(at.column, at.columnSpan), child->Preferred().width(), at.left, at.right);
            const int height = child->HeightFor(width);
            placement.children.push_back({child, QRect(x, 0, width, height)});
            // A flow that wraps cannot give up a line when room is short: the lines that its width needs are its
            // least height, and what grows yields instead.
            const Arrangement& inside = child->arrangement;
            HoldRows({child, at}, height, inside.kind == Kind::Flow && !inside.flowDownwards ? height : 0);
        }
        placement.height = _rows.Length(&Track::preferred);
        _rows.Distribute(room.height(), _kind != Kind::Column && _rows.UsedCount() == 1);
        for (std::size_t i = 0; i < _cells.size(); ++i) {
            const ZYRVidLayConstraints& at = _cells[i].at;
            QRect& area = placement.children[i].area;
            const auto [y, height] = Align(_rows.Extent(at.row, at.rowSpan), area.height(), at.top, at.bottom);
            area.setRect(area.x(), y, area.width(), height);
        }
        return placement;
    }

private:
    void AddCell(ZYRVidPeer& child) {
        ZYRVidLayConstraints at = child.constraints;
        const int position = static_cast<int>(_cells.size());
        if (_kind != Kind::Grid) {
            at.row = _kind == Kind::Column ? position : 0;
            at.column = _kind == Kind::Row ? position : 0;
            at.rowSpan = at.columnSpan = 1;
        }
        if (_kind == Kind::Column) {
            at.top = at.bottom = true;
            _rows.Use(position, 1).front().weight = std::max(at.weight, 0.f);
        } else if (_kind == Kind::Row) {
            at.left = at.right = true;
            _columns.Use(position, 1).front().weight = std::max(at.weight, 0.f);
        }
        _cells.push_back({&child, at});
    }

    void HoldRows(const Cell& cell, int height, int leastHeight = 0) {
        const auto& [child, at] = cell;
        _rows.Hold(at.row, at.rowSpan, std::max(std::min(child->Minimum().height(), height), leastHeight), height,
                   at.top && at.bottom && child->Grows().testFlag(Qt::Vertical));
    }

    Kind _kind;
    Tracks _columns, _rows;
    std::vector<Cell> _cells;
};

// Flows.

QSize FlowCell(const Arrangement& flow, const ZYRVidPeer& child) {
    const QSize own = child.Preferred();
    return {flow.flowCell.width() > 0 ? flow.flowCell.width() : own.width(),
            flow.flowCell.height() > 0 ? flow.flowCell.height() : own.height()};
}

/// Moves the children of one line, which leaves `spare` pixels free, to where the alignment wants them.
void AlignLine(std::span<Placed> line, ZYRVidFlowAlign align, int spare, int justifiedCount) {
    for (int i = 0; i < std::ssize(line); ++i) {
        int shift = 0;
        if (align == ZYRVidFlowAlign::Right) shift = spare;
        if (align == ZYRVidFlowAlign::Centered) shift = spare / 2;
        if (align == ZYRVidFlowAlign::Justified && justifiedCount > 0)
            shift = spare * (2 * i + 1) / (2 * justifiedCount);
        line[i].area.translate(shift, 0);
    }
}

/// Works in lines from left to right; a flow that runs downwards is its mirror image.
Placement PlaceFlow(const ZYRVidPeer& peer, QSize room) {
    const Arrangement& flow = peer.arrangement;
    const int length = flow.flowDownwards ? room.height() : room.width();
    Placement placement;
    std::size_t lineStart = 0;
    int x = 0, y = 0, lineHeight = 0, spare = 0, fullCount = 0;
    const auto endLine = [&](bool full) {
        const auto line = std::span(placement.children).subspan(lineStart);
        // A last line that is justified keeps the columns of the one before.
        if (full || flow.flowAlign != ZYRVidFlowAlign::Justified) spare = std::max(0, length - x + flow.spacing);
        if (full) fullCount = static_cast<int>(line.size());
        AlignLine(line, flow.flowAlign, spare, fullCount);
        // Across the line its children are centred, so that a label sits level with the box beside it.
        for (Placed& placed : line) placed.area.translate(0, (lineHeight - placed.area.height()) / 2);
        lineStart = placement.children.size();
        y += std::exchange(lineHeight, 0) + flow.spacing;
        x = 0;
    };
    for (ZYRVidPeer* child : ShownChildren(peer)) {
        QSize size = FlowCell(flow, *child);
        if (flow.flowDownwards) size.transpose();
        if (x > 0 && x + size.width() > length) endLine(true);
        placement.children.push_back({child, QRect(QPoint(x, y), size)});
        x += size.width() + flow.spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    endLine(false);
    for (auto& [child, area] : placement.children) {
        if (flow.flowDownwards) area.setRect(area.y(), area.x(), area.height(), area.width());
        placement.height = std::max(placement.height, area.y() + area.height());
    }
    return placement;
}

Measures MeasureFlow(const ZYRVidPeer& peer) {
    const Arrangement& flow = peer.arrangement;
    Measures measures;
    QSize line(-flow.spacing, -flow.spacing);
    for (const ZYRVidPeer* child : ShownChildren(peer)) {
        const QSize size = FlowCell(flow, *child);
        measures.minimum = measures.minimum.expandedTo(size);
        line += size + QSize(flow.spacing, flow.spacing);
    }
    if (flow.flowDownwards) {
        measures.preferred = measures.minimum.expandedTo({0, line.height()});
    } else {
        const int width = std::max(measures.minimum.width(), std::min(line.width(), kLongestPreferredLine));
        measures.preferred = {width, PlaceFlow(peer, {width, 0}).height};
    }
    return measures;
}

// Side attachments.

Measures MeasureSideAttach(const ZYRVidPeer& peer) {
    const auto inset = [](const ZYRVidSideAttachment& side) {
        return side.kind == ZYRVidSideAttachment::Percent ? 0 : static_cast<int>(side.value);
    };
    Measures measures;
    for (const ZYRVidPeer* child : ShownChildren(peer)) {
        const QSize insets(inset(child->constraints.horizontal), inset(child->constraints.vertical));
        measures.preferred = measures.preferred.expandedTo(child->Preferred() + insets);
    }
    return measures;
}

Placement PlaceSideAttach(const ZYRVidPeer& peer, QSize room) {
    Placement placement{{}, MeasureSideAttach(peer).preferred.height()};
    for (ZYRVidPeer* child : ShownChildren(peer)) {
        const QSize size = child->Preferred();
        const QPoint corner(SideAttachedPosition(child->constraints.horizontal, size.width(), room.width()),
                            SideAttachedPosition(child->constraints.vertical, size.height(), room.height()));
        placement.children.push_back({child, QRect(corner, size)});
    }
    return placement;
}

/// Cuts a colourless overlay down to its children, so that the mouse reaches what lies between them.
void MaskOverlay(ZYRVidPeer& peer) {
    if (peer.background != ZYRVidColor()) return peer.native->clearMask();
    QRegion shown(-1, -1, 1, 1);  // An empty region would mean no mask at all.
    for (const ZYRVidPeer* child : ShownChildren(peer)) shown += child->native->geometry();
    peer.native->setMask(shown);
}

Placement Place(const ZYRVidPeer& peer, QSize room) {
    if (peer.arrangement.kind == Kind::Flow) return PlaceFlow(peer, room);
    if (peer.arrangement.kind == Kind::SideAttach) return PlaceSideAttach(peer, room);
    return Grid(peer).Place(room);
}

}  // namespace

int SideAttachedPosition(const ZYRVidSideAttachment& attachment, int size, int room) {
    const double value = std::clamp<double>(attachment.value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    double position = value;
    if (attachment.kind == ZYRVidSideAttachment::FromEnd) position = room - size - value;
    if (attachment.kind == ZYRVidSideAttachment::Percent) {
        position = (room - size) * value / 100 + attachment.percentOffset;
    }
    return qRound(std::clamp<double>(position, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

QPoint KeepInside(QPoint corner, QSize size, const QRect& room) {
    return {std::max(room.x(), std::min(corner.x(), room.x() + room.width() - size.width())),
            std::max(room.y(), std::min(corner.y(), room.y() + room.height() - size.height()))};
}

PeerLayout::PeerLayout(ZYRVidPeer& peer) : QLayout(peer.native.get()), _peer(peer) {
    setSizeConstraint(SetNoConstraint);
}

const Measures& PeerLayout::Measured() const {
    if (!_measures) {
        const Arrangement& arrangement = _peer.arrangement;
        Measures inner = arrangement.kind == Kind::Flow         ? MeasureFlow(_peer)
                         : arrangement.kind == Kind::SideAttach ? MeasureSideAttach(_peer)
                                                                : Grid(_peer).Measure();
        _measures = {inner.minimum.grownBy(arrangement.margins), inner.preferred.grownBy(arrangement.margins),
                     inner.grows};
    }
    return *_measures;
}

int PeerLayout::heightForWidth(int width) const {
    if (const auto known = _heights.find(width); known != _heights.end()) return known->second;
    if (_heights.size() > kRememberedWidths) _heights.clear();
    const QMargins& margins = _peer.arrangement.margins;
    const int inner = Place(_peer, QSize(width, QWIDGETSIZE_MAX).shrunkBy(margins)).height;
    return _heights[width] = inner + margins.top() + margins.bottom();
}

void PeerLayout::setGeometry(const QRect& area) {
    QLayout::setGeometry(area);
    const QMargins& margins = _peer.arrangement.margins;
    QRect content = area.marginsRemoved(margins);
    // Qt redoes the layouts above a widget from the inside out, each in the size that it has then. A layout that has
    // grown would squeeze its children in and move them, then move them back once those around it have grown too, and
    // each move repaints all that they hold. Until the one around it sizes it, it lets them run over its end instead.
    const int needed = heightForWidth(area.width()) - margins.top() - margins.bottom();
    _provisional = fathersPlacing == 0 && !_peer.floats && content.height() < needed && FatherWillPlace(_peer);
    if (_provisional) content.setHeight(needed);
    ++fathersPlacing;
    for (const auto& [child, place] : Place(_peer, content.size().expandedTo({0, 0})).children) {
        child->native->setGeometry(place.translated(content.topLeft()));
        PlaceAgainIfProvisional(*child);  // Qt tells a child only when its size has changed.
    }
    --fathersPlacing;
    if (_peer.arrangement.kind == Kind::SideAttach) MaskOverlay(_peer);
}

void PeerLayout::PlaceAgainIfProvisional(const ZYRVidPeer& peer) {
    auto* layout = dynamic_cast<PeerLayout*>(peer.native->layout());
    if (!layout || !layout->_provisional) return;
    ++fathersPlacing;
    layout->setGeometry(peer.native->contentsRect());
    --fathersPlacing;
}

void PeerLayout::invalidate() {
    const bool wasMeasured = _measures || !_heights.empty();
    _measures.reset();
    _heights.clear();
    QLayout::invalidate();
    // Qt would tell the layouts above one event at a time, and not at all while the widget is not on the screen.
    if (!wasMeasured) return;
    if (_peer.onInvalidated) _peer.onInvalidated();
    if (!_peer.floats) _peer.native->updateGeometry();
}
