// The one Qt layout of the toolkit. It holds no items: it measures and places the children of a peer.
#pragma once

#include <QLayout>
#include <map>
#include <optional>

#include "widgets/Widget.h"

class PeerLayout final : public QLayout {
public:
    explicit PeerLayout(ZYRVidPeer& peer);

    QSize sizeHint() const override { return Measured().preferred; }
    QSize minimumSize() const override { return Measured().minimum; }
    Qt::Orientations expandingDirections() const override { return Measured().grows; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& area) override;
    void invalidate() override;

    void addItem(QLayoutItem* item) override { delete item; }
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }

    struct Measures {
        QSize minimum{0, 0};
        QSize preferred{0, 0};
        Qt::Orientations grows;
    };

    /// For a widget that its father has just sized by itself: places its children in that size, should they still
    /// run over its end because it was redone before its father.
    static void PlaceAgainIfProvisional(const ZYRVidPeer& peer);

private:
    const Measures& Measured() const;

    ZYRVidPeer& _peer;
    /// Its children run over its end, since the layout around it has still to size it.
    bool _provisional = false;
    mutable std::optional<Measures> _measures;
    /// By width. Each layout above asks for several widths in turn: with only the last one kept, the cost of nested
    /// layouts would be exponential in their depth.
    mutable std::map<int, int> _heights;
};

/// Where something of `size` starts within `room`.
int SideAttachedPosition(const ZYRVidSideAttachment& attachment, int size, int room);
/// The nearest place at which a rectangle lies in the room; one that is too large keeps its top-left corner there.
QPoint KeepInside(QPoint corner, QSize size, const QRect& room);
