#include "widgets/Layouts.h"

#include <algorithm>
#include <cmath>

#include "widgets/private/Peer.h"

namespace {

/// Descriptions come from files: a stray number must not make a grid allocate millions of rows.
constexpr int kMaxTracks = 256;
constexpr int kMaxSpacing = 1000;

void SetWeight(std::map<int, float>& weights, int track, float weight) {
    if (track >= 0 && track < kMaxTracks) weights[track] = weight > 0 ? std::min(weight, 1e6f) : 0;
}

/// The setter of a property that lists the weights of all rows or columns.
auto WeightsSetter(void (ZYRVidLayGrid::*setWeight)(int, float)) {
    return [setWeight](ZYRVidLayGrid& grid, const std::string& text) {
        int track = 0;
        for (const double weight : ParseNumbers(text)) (grid.*setWeight)(track++, static_cast<float>(weight));
        return track > 0;
    };
}

/// What the tag Row makes.
class ZYRVidLayRow : public ZYRVidLayStack {
    ZYR_COMPONENT(ZYRVidLayRow, ZYRVidLayStack);

    ZYRVidLayRow() { SetOrientation(ZYRVidOrientation::Horizontal); }
};

}  // namespace

ZYRVidLayGridConstraints::ZYRVidLayGridConstraints(int row, int column, int rowSpan, int columnSpan, bool left,
                                                   bool right, bool top, bool bottom)
    : ZYRVidLayConstraints{std::clamp(row, 0, kMaxTracks),
                           std::clamp(column, 0, kMaxTracks),
                           std::clamp(rowSpan, 1, kMaxTracks),
                           std::clamp(columnSpan, 1, kMaxTracks),
                           left,
                           right,
                           top,
                           bottom,
                           0,
                           {},
                           {}} {}

ZYRVidLayStackConstraints::ZYRVidLayStackConstraints(ZYRVidStackAttachment attachment, float share) {
    top = right = bottom = attachment == ZYRVidStackAttachment::Stretched;
    weight = share;
}

ZYRVidLaySideAttachConstraints::ZYRVidLaySideAttachConstraints(ZYRVidSideAttachment horizontally,
                                                               ZYRVidSideAttachment vertically) {
    horizontal = horizontally;
    vertical = vertically;
}

ZYRVidContainer& ZYRVidLayCollection::Holder() const {
    ZYRVidContainer* body = GetPeer().body;
    return body ? *body : const_cast<ZYRVidLayCollection&>(*this);
}

void ZYRVidLayCollection::SetConstraints(ZYRVidWidget* widget, const ZYRVidLayConstraints& constraints) {
    if (widget) Holder().GetPeer().Attach(widget->GetPeer(), constraints);
}

void ZYRVidLayCollection::Append(ZYRVidWidget* widget, const ZYRVidLayConstraints& constraints) {
    RemoveWidget(widget);
    SetConstraints(widget, constraints);
}

void ZYRVidLayCollection::RemoveWidget(ZYRVidWidget* widget) {
    if (widget && widget->GetFatherWidget() == &Holder()) widget->RemoveFromFather();
}

void ZYRVidLayCollection::SetContentsMargins(const ZYRVidBorder& margins) {
    const auto side = [](float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 0, kMaxSpacing); };
    Holder().SetMargins(side(margins.left), side(margins.top), side(margins.right), side(margins.bottom));
}

void ZYRVidLayCollection::Clear() {
    for (ZYRVidWidget* child : Holder().GetItems()) {
        if (child->GetFather() == this) {
            child->RequestDelayedDestruction();
        } else {
            RemoveWidget(child);
        }
    }
}

void ZYRVidLayCollection::SetCellSpacing(int pixels) {
    Holder().GetPeer().Rearrange().spacing = std::clamp(pixels, 0, kMaxSpacing);
}

ZYR_INTROSPECT(ZYRVidLayCollection) {
    meta.Property("Spacing", nullptr, &Self::SetCellSpacing);
}

ZYRVidLayGrid::ZYRVidLayGrid(ZYRCommand* father, const ZYRString& name)
    : ZYRVidLayCollection(father, name, {new QWidget}) {
    GetPeer().Rearrange().kind = Arrangement::Kind::Grid;
}

void ZYRVidLayGrid::SetRowWeight(int row, float weight) {
    SetWeight(GetPeer().Rearrange().rowWeights, row, weight);
}

void ZYRVidLayGrid::SetColumnWeight(int column, float weight) {
    SetWeight(GetPeer().Rearrange().columnWeights, column, weight);
}

ZYR_INTROSPECT(ZYRVidLayGrid) {
    meta.Tag("Grid");
    DeclareSetter<std::string>(meta, "Rows", WeightsSetter(&Self::SetRowWeight));
    DeclareSetter<std::string>(meta, "Columns", WeightsSetter(&Self::SetColumnWeight));
}

ZYRVidLayLayer::ZYRVidLayLayer(ZYRCommand* father, const ZYRString& name)
    : ZYRVidLayCollection(father, name, {new QWidget}) {}

ZYR_INTROSPECT(ZYRVidLayLayer) {
    meta.Tag("Layer");
}

ZYRVidLayStack::ZYRVidLayStack(ZYRCommand* father, const ZYRString& name)
    : ZYRVidLayCollection(father, name, {new QWidget}) {
    SetOrientation(ZYRVidOrientation::Vertical);
}

void ZYRVidLayStack::SetOrientation(ZYRVidOrientation orientation) {
    GetPeer().Rearrange().kind =
        orientation == ZYRVidOrientation::Vertical ? Arrangement::Kind::Column : Arrangement::Kind::Row;
}

ZYRVidLayConstraints ZYRVidLayStack::Placed(ZYRVidLayConstraints constraints) const {
    if (constraints == ZYRVidLayConstraints() && _appended == ZYRVidStackAttachment::Natural) {
        constraints = ZYRVidLayStackConstraints(ZYRVidStackAttachment::Natural);
    }
    const auto align = [](const std::optional<ZYRVidAlignment>& alignment, bool& start, bool& end) {
        if (!alignment || (start && end)) return;  // Stretched children stay so.
        start = *alignment == ZYRVidAlignment::Start;
        end = *alignment == ZYRVidAlignment::End;
    };
    const bool column = GetPeer().arrangement.kind == Arrangement::Kind::Column;
    if (column) align(_horizontal, constraints.left, constraints.right);
    if (!column) align(_vertical, constraints.top, constraints.bottom);
    return constraints;
}

void ZYRVidLayStack::SetConstraints(ZYRVidWidget* widget, const ZYRVidLayConstraints& constraints) {
    ZYRVidLayCollection::SetConstraints(widget, Placed(constraints));
}

void ZYRVidLayStack::PlaceAgain() {
    for (ZYRVidWidget* child : GetItems()) {
        ZYRVidLayCollection::SetConstraints(child, Placed(child->GetPeer().constraints));
    }
}

void ZYRVidLayStack::SetHAlignment(ZYRVidAlignment alignment) {
    _horizontal = alignment;
    PlaceAgain();
}

void ZYRVidLayStack::SetVAlignment(ZYRVidAlignment alignment) {
    _vertical = alignment;
    PlaceAgain();
}

void ZYRVidLayStack::SetStackAttachmentAppendPolicy(ZYRVidStackAttachment attachment) {
    _appended = attachment;
}

ZYR_INTROSPECT(ZYRVidLayStack) {
    meta.Tag("Column");
}

ZYR_INTROSPECT(ZYRVidLayRow) {
    meta.Tag("Row");
}

ZYRVidLayFlow::ZYRVidLayFlow(ZYRCommand* father, const ZYRString& name)
    : ZYRVidLayCollection(father, name, {new QWidget}) {
    GetPeer().Rearrange().kind = Arrangement::Kind::Flow;
}

void ZYRVidLayFlow::SetCellDimension(const ZYRMathPoint2Df& size) {
    GetPeer().Rearrange().flowCell = ToQSize(size);
}

void ZYRVidLayFlow::SetAlign(ZYRVidFlowAlign align) {
    GetPeer().Rearrange().flowAlign = align;
}

void ZYRVidLayFlow::SetOrientation(ZYRVidFlowOrientation orientation) {
    GetPeer().Rearrange().flowDownwards = orientation == ZYRVidFlowOrientation::TopToBottom;
}

ZYR_INTROSPECT(ZYRVidLayFlow) {
    meta.Tag("Flow");
    meta.Property("CellDimension", nullptr, &Self::SetCellDimension);
    meta.Property("Align", nullptr, &Self::SetAlign, {"Left", "Right", "Centered", "Justified"});
}

ZYRVidLaySideAttach::ZYRVidLaySideAttach(ZYRCommand* father, const ZYRString& name)
    : ZYRVidLayCollection(father, name, {new QWidget}) {
    GetPeer().Rearrange().kind = Arrangement::Kind::SideAttach;
}

ZYR_INTROSPECT(ZYRVidLaySideAttach) {
    meta.Tag("SideAttach");
}

ZYRVidSpacer::ZYRVidSpacer(ZYRCommand* father, const ZYRString& name) : ZYRVidWidget(father, name, {new QWidget}) {}

ZYR_INTROSPECT(ZYRVidSpacer) {
    meta.Tag("Spacer");
}
