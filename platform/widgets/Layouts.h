// Layouts: the widgets that place others.
//
// Room to spare goes to the rows, columns or stacked children that have a weight; without weights, to those that can
// use it (sliders, editors, scrollable areas); failing that, the columns of a grid share it and all else stays packed
// at the top or the left.
#pragma once

#include <optional>

#include "widgets/Widget.h"

struct ZYRVidLayGridConstraints : ZYRVidLayConstraints {
    /// A span below 1 counts as 1. Several children may share a cell: the later one lies on top.
    ZYRVidLayGridConstraints(int row, int column, int rowSpan = 1, int columnSpan = 1, bool left = true,
                             bool right = true, bool top = true, bool bottom = true);
};

/// Across its stack, a child keeps its natural size or is stretched.
enum class ZYRVidStackAttachment { Natural = 0, Stretched = 1 };

struct ZYRVidLayStackConstraints : ZYRVidLayConstraints {
    explicit ZYRVidLayStackConstraints(ZYRVidStackAttachment attachment = ZYRVidStackAttachment::Natural,
                                       float weight = 0);
};

struct ZYRVidLaySideAttachConstraints : ZYRVidLayConstraints {
    /// `{{ZYRVidSideAttachment::FromStart, 4}, {ZYRVidSideAttachment::FromEnd, 4}}` is the bottom-left corner.
    ZYRVidLaySideAttachConstraints(ZYRVidSideAttachment horizontally = {}, ZYRVidSideAttachment vertically = {});
};

struct ZYRVidLayFlowConstraints : ZYRVidLayConstraints {};
struct ZYRVidLayLayerConstraints : ZYRVidLayConstraints {};

class ZYRVidLayCollection : public ZYRVidContainer {
    ZYR_COMPONENT(ZYRVidLayCollection, ZYRVidContainer);

    /// Adds the widget behind the others, or gives new constraints to one that is here already.
    virtual void SetConstraints(ZYRVidWidget* widget, const ZYRVidLayConstraints& constraints);
    /// Adds the widget behind the others, stretched unless the constraints say otherwise.
    void Append(ZYRVidWidget* widget, const ZYRVidLayConstraints& constraints = {});
    /// The widget lives on.
    void RemoveWidget(ZYRVidWidget* widget);
    /// Removes all children, and ends those whose father command is this layout.
    void Clear();

    /// The gap between neighbours.
    void SetCellSpacing(int pixels);
    void SetColor(const ZYRVidColor& color) { SetBackgroundColor(color); }
    /// Between its sides and its children.
    void SetContentsMargins(const ZYRVidBorder& margins);

protected:
    using ZYRVidContainer::ZYRVidContainer;

private:
    /// What holds the children: the layout, or the column inside a scrolling one.
    ZYRVidContainer& Holder() const;
};

class ZYRVidLayGrid : public ZYRVidLayCollection {
    ZYR_COMPONENT(ZYRVidLayGrid, ZYRVidLayCollection);

    explicit ZYRVidLayGrid(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// Rows and columns with a weight share what the others leave, in proportion.
    void SetRowWeight(int row, float weight);
    void SetColumnWeight(int column, float weight);
    void SetInnerCellSpacing(int pixels) { SetCellSpacing(pixels); }
};

/// Children one above the other, each as large as the layer.
class ZYRVidLayLayer : public ZYRVidLayCollection {
    ZYR_COMPONENT(ZYRVidLayLayer, ZYRVidLayCollection);

    explicit ZYRVidLayLayer(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

/// Children in a column, or in a row.
class ZYRVidLayStack : public ZYRVidLayCollection {
    ZYR_COMPONENT(ZYRVidLayStack, ZYRVidLayCollection);

    explicit ZYRVidLayStack(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetOrientation(ZYRVidOrientation orientation);
    void SetCellBorder(int pixels) { SetCellSpacing(pixels); }
    /// Where the children that are not stretched across the stack lie, from now on: at the start, centred or at the
    /// end of the row or column.
    void SetHAlignment(ZYRVidAlignment alignment);
    void SetVAlignment(ZYRVidAlignment alignment);
    /// How the children appended without constraints of their own lie across the stack; stretched by default.
    void SetStackAttachmentAppendPolicy(ZYRVidStackAttachment attachment);

    void SetConstraints(ZYRVidWidget* widget, const ZYRVidLayConstraints& constraints) override;

private:
    /// The constraints as the stack's alignments and policy make them.
    ZYRVidLayConstraints Placed(ZYRVidLayConstraints constraints) const;
    void PlaceAgain();

    std::optional<ZYRVidAlignment> _horizontal, _vertical;
    ZYRVidStackAttachment _appended = ZYRVidStackAttachment::Stretched;
};

enum class ZYRVidFlowAlign { Left = 0, Right = 1, Centered = 2, Justified = 3 };
enum class ZYRVidFlowOrientation { LeftToRight = 0, TopToBottom = 1 };

/// Children in lines that wrap, as words do.
class ZYRVidLayFlow : public ZYRVidLayCollection {
    ZYR_COMPONENT(ZYRVidLayFlow, ZYRVidLayCollection);

    explicit ZYRVidLayFlow(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// One size for all children.
    void SetCellDimension(const ZYRMathPoint2Df& size);
    void SetAlign(ZYRVidFlowAlign align);
    void SetOrientation(ZYRVidFlowOrientation orientation);
};

/// Children at their natural size, each at a distance from the layout's sides. Between them, the mouse reaches
/// whatever lies under a layout that has no colour, so it can serve as an overlay.
class ZYRVidLaySideAttach : public ZYRVidLayCollection {
    ZYR_COMPONENT(ZYRVidLaySideAttach, ZYRVidLayCollection);

    explicit ZYRVidLaySideAttach(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

/// Children in a column that scrolls when it is higher than its room.
class ZYRVidLayScrollable : public ZYRVidLayCollection {
    ZYR_COMPONENT(ZYRVidLayScrollable, ZYRVidLayCollection);

    explicit ZYRVidLayScrollable(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

/// A bar between two columns of a grid, or with the horizontal orientation between two rows, that the user drags to
/// share their room anew. By default it is vertical, and it sizes the columns at either side of its own.
class ZYRVidCtlGridSplitter : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlGridSplitter, ZYRVidCtl);

    explicit ZYRVidCtlGridSplitter(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// At each move of a drag that has changed the cells.
    ZYR_EVENT(GridSplitterDrag, ZYRVidMouseEventArgs);

    void SetOrientation(ZYRVidOrientation orientation);
    ZYRVidOrientation GetOrientation() const;
    void SetColor(const ZYRVidColor& color) { SetBackgroundColor(color); }
};

/// Empty room, of its dimension or minimum dimension.
class ZYRVidSpacer : public ZYRVidWidget {
    ZYR_COMPONENT(ZYRVidSpacer, ZYRVidWidget);

    explicit ZYRVidSpacer(ZYRCommand* father = nullptr, const ZYRString& name = {});
};
