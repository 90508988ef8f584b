/*
 * Draws a bar between two tracks of a grid and lets the user drag it to divide their space anew. A
 * press notes the pointer and the lengths at either side, then turns the present lengths of the
 * tracks into weights. Each move shares the same total out between the two neighbours and raises
 * GridSplitterDrag, until the release forgets the lengths. The bar finds its neighbours through
 * the column or row in its own constraints, one before and one after it. Outside a grid a drag
 * changes nothing.
 */
#include <QMouseEvent>
#include <algorithm>
#include <map>

#include "widgets/Layouts.h"
#include "widgets/private/Peer.h"

namespace {

constexpr int kThickness = 6;
// CellLengths counts no cell as shorter than this, which also sets a floor for how far a drag can
// squeeze a neighbour that holds a cell.
constexpr int kNarrowestCell = 8;

class SplitterNative final : public QWidget {
public:
    explicit SplitterNative(ZYRVidCtlGridSplitter& owner) : _owner(owner) { SetVertical(true); }

    // A vertical bar stands upright between columns: its width is fixed, its height grows, and it
    // moves sideways, hence the horizontal split cursor.
    void SetVertical(bool vertical) {
        _vertical = vertical;
        setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
        setSizePolicy(vertical ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                      vertical ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        updateGeometry();
    }
    bool IsVertical() const { return _vertical; }

    QSize sizeHint() const override { return _vertical ? QSize(kThickness, 24) : QSize(24, kThickness); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        // Global coordinates are needed because the bar moves along under the pointer, and local
        // ones would shift with it.
        _pressedAt = Along(event->globalPosition().toPoint());
        // Read before FreezeTracks sets weights, since those may change the layout being measured.
        _lengths = CellLengths();
        // The preferred sizes limit the drag. The fallback applies without a grid, where _lengths
        // is empty as well and moves are passed on.
        _shortest = CellLengths(&ZYRVidPeer::Preferred).value_or(std::pair{kNarrowestCell, kNarrowestCell});
        FreezeTracks();
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || !_lengths) return QWidget::mouseMoveEvent(event);
        auto* grid = Cast<ZYRVidLayGrid>(_owner.GetFatherWidget());
        if (!grid) return;
        // The cells at either side keep their natural lengths.
        const int total = _lengths->first + _lengths->second;
        // Counted from the press and not from the last move, so clamped moves leave no error
        // behind. With 200 and 300 at the press, 50 pixels forward ask for 250 and leave 250.
        const int moved = _lengths->first + Along(event->globalPosition().toPoint()) - _pressedAt;
        // With shortest lengths of 80 and 120 in a total of 500, the first track stays within 80
        // to 380. If the total is only 150, the upper limit of 30 is raised to 80, as clamp needs
        // ordered limits, and the second track gets 70.
        const int before = std::clamp(moved, _shortest.first, std::max(_shortest.first, total - _shortest.second));
        const int track = _vertical ? _owner.GetPeer().constraints.column : _owner.GetPeer().constraints.row;
        const auto setWeight = _vertical ? &ZYRVidLayGrid::SetColumnWeight : &ZYRVidLayGrid::SetRowWeight;
        (grid->*setWeight)(track - 1, static_cast<float>(before));
        (grid->*setWeight)(track + 1, static_cast<float>(total - before));
        // Raised after both weights are set; handlers get the pointer in global coordinates.
        const QPointF pointer = event->globalPosition();
        _owner.Raise(ZYRVidCtlGridSplitter::GridSplitterDrag(), ZYRMathPoint2Df(pointer.x(), pointer.y()));
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        _lengths.reset();
        QWidget::mouseReleaseEvent(event);
    }

private:
    int Along(QPoint point) const { return _vertical ? point.x() : point.y(); }

    /// The lengths of the tracks at either side, as the grid has laid them out; none without a grid around it.
    std::optional<std::pair<int, int>> CellLengths(QSize (ZYRVidPeer::*measure)() const = nullptr) const {
        const ZYRVidPeer& peer = _owner.GetPeer();
        if (!peer.father || !Cast<ZYRVidLayGrid>(&peer.father->owner)) return std::nullopt;
        const int track = _vertical ? peer.constraints.column : peer.constraints.row;
        int first = 0, second = 0;
        for (const ZYRVidPeer* cell : peer.father->children) {
            const int at = _vertical ? cell->constraints.column : cell->constraints.row;
            // Without a measure the present size counts; with one, such as Preferred, what the
            // cell asks for.
            const QSize size = measure ? (cell->*measure)() : cell->native->size();
            const int length = std::max(kNarrowestCell, _vertical ? size.width() : size.height());
            // Several cells may share a track, so the longest one stands for it.
            if (at == track - 1) first = std::max(first, length);
            if (at == track + 1) second = std::max(second, length);
        }
        return std::pair{first, second};
    }

    /// Gives every track a weight of its length now, so that the grid keeps its look until the drag moves the bar,
    /// and the two tracks at the sides of the bar then share exactly their two lengths.
    void FreezeTracks() const {
        const ZYRVidPeer& peer = _owner.GetPeer();
        auto* grid = peer.father ? Cast<ZYRVidLayGrid>(&peer.father->owner) : nullptr;
        if (!grid) return;
        std::map<int, int> lengths;
        for (const ZYRVidPeer* cell : peer.father->children) {
            const int span = _vertical ? cell->constraints.columnSpan : cell->constraints.rowSpan;
            // A cell across several tracks does not tell the length of any single one, and the
            // bar's own track is to get no weight from the bar.
            if (span != 1 || cell == &peer) continue;
            const int at = _vertical ? cell->constraints.column : cell->constraints.row;
            const QRect area = cell->native->geometry();
            lengths[at] = std::max(lengths[at], _vertical ? area.width() : area.height());
        }
        // The weights are lengths in pixels, the same unit that mouseMoveEvent uses, so tracks
        // further away keep their share: 200, 300 and 100 become 250, 250 and 100 after a drag of
        // 50. A track of length 0 still weighs 1.
        for (const auto& [track, length] : lengths) {
            if (_vertical) grid->SetColumnWeight(track, static_cast<float>(std::max(length, 1)));
            if (!_vertical) grid->SetRowWeight(track, static_cast<float>(std::max(length, 1)));
        }
    }

    ZYRVidCtlGridSplitter& _owner;
    bool _vertical = true;
    int _pressedAt = 0;
    std::optional<std::pair<int, int>> _lengths;
    std::pair<int, int> _shortest;
};

SplitterNative& Native(const ZYRVidCtlGridSplitter& splitter) {
    return NativeOf<SplitterNative>(splitter);
}

}  // namespace

ZYRVidCtlGridSplitter::ZYRVidCtlGridSplitter(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new SplitterNative(*this)}) {
    // The native widget paints nothing itself, so the bar shows through its background colour.
    SetBackgroundColor(ZYRVidColorRole::Border);
}

void ZYRVidCtlGridSplitter::SetOrientation(ZYRVidOrientation orientation) {
    Native(*this).SetVertical(orientation == ZYRVidOrientation::Vertical);
    GetPeer().Invalidate();
}

ZYRVidOrientation ZYRVidCtlGridSplitter::GetOrientation() const {
    return Native(*this).IsVertical() ? ZYRVidOrientation::Vertical : ZYRVidOrientation::Horizontal;
}

ZYR_INTROSPECT(ZYRVidCtlGridSplitter) {
    meta.Tag("GridSplitter");
    // The names follow the order of the enumerators, Vertical being 0 and Horizontal 1.
    meta.Property("Orientation", &Self::GetOrientation, &Self::SetOrientation, {"Vertical", "Horizontal"});
    meta.Event(Self::GridSplitterDrag());
}
