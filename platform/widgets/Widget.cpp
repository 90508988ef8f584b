/*
 * Implements the common behaviour of widgets, containers and styled controls on top of Qt. Each
 * widget owns a ZYRVidPeer, which holds the native QWidget, the links to father and children, and
 * the sizes, colours and tooltip texts. Setters store a value in the peer and then have it
 * invalidate the layout or apply the look. A control can take its parts from a style template, and
 * holds one embedded widget either directly or in the template's body. Destruction is requested
 * from the top down, from a widget to the children it still has.
 */
#include "widgets/Widget.h"

#include <QLayout>
#include <algorithm>

#include "core/Diagnostics.h"
#include "widgets/private/Peer.h"
#include "widgets/private/Style.h"

// Without a widget the point is in screen coordinates; with one it is measured from that widget's
// top left corner. For a widget at (100, 50) on the screen, (130, 70) becomes (30, 20).
ZYRMathPoint2Df ZYRVidMouseEventArgs::GetMousePosition(const ZYRVidWidget* relativeTo) const {
    if (!relativeTo) return _onScreen;
    const QPointF local = NativeWidget(relativeTo)->mapFromGlobal(QPointF(_onScreen.x, _onScreen.y));
    return {local.x(), local.y()};
}

ZYRVidWidget::ZYRVidWidget(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native)
    : ZYRCommand(father, {}, ZYRCommandMode::Exclusive), _peer(std::make_unique<ZYRVidPeer>(*this, native.widget)) {
    // The name is set here and not through the base constructor, because SetName also names the
    // native widget and so needs `_peer`. The qualified call makes plain that no override runs
    // during construction.
    ZYRVidWidget::SetName(name);
}

ZYRVidWidget::~ZYRVidWidget() = default;

void ZYRVidWidget::SetName(const ZYRString& name) {
    QWidget& native = *_peer->native;
    // The accessible name follows the name only while the two are equal, so one that was set
    // separately survives a renaming. The test has to come before setObjectName, which would
    // change what it compares.
    if (native.accessibleName() == native.objectName()) native.setAccessibleName(ToQString(name));
    native.setObjectName(ToQString(name));
    ZYRCommand::SetName(name);
}

void ZYRVidWidget::RequestDelayedDestruction() {
    // A second request returns at once, so the steps below run once for each widget.
    if (IsDestructionRequested()) return;
    // Written directly and not through SetVisibleFlag, so no change of the property is dispatched.
    _peer->visible = false;
    _peer->bindings.Reset();
    _peer->Withdraw();
    ZYRCommand::RequestDelayedDestruction();
    RemoveAllHandlers();
    // Iterates over a copy, since the list of children may change while they are being destroyed.
    // The test of the father leaves out a child that has moved elsewhere in the meantime.
    for (ZYRVidPeer* child : std::vector(_peer->children)) {
        if (child->father == _peer.get()) child->owner.RequestDelayedDestruction();
    }
}

ZYRString ZYRVidWidget::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : "";
}

// Null without a father, and also when the father is not a container.
ZYRVidContainer* ZYRVidWidget::GetFatherWidget() const {
    return _peer->father ? dynamic_cast<ZYRVidContainer*>(&_peer->father->owner) : nullptr;
}

void ZYRVidWidget::RemoveFromFather() {
    _peer->Detach();
}

void ZYRVidWidget::SetVisibleFlag(bool visible) {
    // Once destruction is requested the flag is no longer written. Otherwise the exchange stores
    // the new value, and an unchanged one ends here without a layout pass or an event.
    if (IsDestructionRequested() || std::exchange(_peer->visible, visible) == visible) return;
    // Without a father only the flag changes: showing a QWidget that has no parent would open it
    // as a window of its own.
    if (ZYRVidPeer* father = _peer->father) {
        father->Invalidate();
        _peer->native->setVisible(visible);
    }
    DispatchModifyProperty("Visible");
}

bool ZYRVidWidget::GetVisibleFlag() const {
    return _peer->visible;
}

void ZYRVidWidget::SetEnableFlag(bool enabled) {
    _peer->native->setEnabled(enabled);
}

bool ZYRVidWidget::GetEnableFlag() const {
    // Qt sets WA_ForceDisabled on a widget that was disabled itself, not on one disabled through
    // its parent. An enabled button in a disabled panel therefore gives true here and false from
    // GetEnableState.
    return !_peer->native->testAttribute(Qt::WA_ForceDisabled);
}

bool ZYRVidWidget::GetEnableState() const {
    return _peer->native->isEnabled();
}

void ZYRVidWidget::SetPickableFlag(bool pickable) {
    // The attribute is the reverse of the flag. When it is set, Qt lets mouse events pass through
    // the widget and its children to what lies beneath.
    _peer->native->setAttribute(Qt::WA_TransparentForMouseEvents, !pickable);
}

void ZYRVidWidget::SetUseManipulatorsFlag(bool uses) {
    _peer->followsDrags = uses;
}

void ZYRVidWidget::SetFocus() {
    _peer->native->setFocus();
}

void ZYRVidWidget::SetDimension(const ZYRMathPoint2Df& size) {
    // The exchange stores the new size and returns the old one, so the layout is invalidated only
    // on a change. The comparison is made in QSize, that is in whole pixels.
    if (std::exchange(_peer->dimension, ToQSize(size)) != ToQSize(size)) _peer->Invalidate();
}

ZYRMathPoint2Df ZYRVidWidget::GetDimension() const {
    const QWidget& native = *_peer->native;
    // Until a widget has been given a size, Qt reports a default that says nothing about its
    // content, so the preferred size is returned instead.
    return native.testAttribute(Qt::WA_Resized) ? ToPoint(native.size()) : GetPreferredDimension();
}

ZYRMathPoint2Df ZYRVidWidget::GetPreferredDimension() const {
    return ToPoint(_peer->Preferred());
}

void ZYRVidWidget::SetMinimumDimension(const ZYRMathPoint2Df& size) {
    if (std::exchange(_peer->minimum, ToQSize(size)) != ToQSize(size)) _peer->Invalidate();
}

void ZYRVidWidget::SetRequestedMinimumDimension(const ZYRMathPoint2Df& size) {
    // Kept apart from the minimum of SetMinimumDimension; neither setter overwrites the other's
    // value.
    if (std::exchange(_peer->requestedMinimum, ToQSize(size)) != ToQSize(size)) _peer->Invalidate();
}

void ZYRVidWidget::SetBackgroundColor(const ZYRVidColor& color) {
    _peer->background = color;
    _peer->ApplyColors();
}

ZYRVidColor ZYRVidWidget::GetBackgroundColor() const {
    return _peer->background;
}

void ZYRVidWidget::SetForegroundColor(const ZYRVidColor& color) {
    _peer->foreground = color;
    _peer->ApplyColors();
}

void ZYRVidWidget::SetFontHeight(int pixels) {
    QFont font = _peer->native->font();
    // Qt accepts only pixel sizes above zero, so 0 or a negative height becomes 1; 900 becomes
    // 500. The rest of the font is kept, as it starts from the current one.
    font.setPixelSize(std::clamp(pixels, 1, 500));
    _peer->native->setFont(font);
}

void ZYRVidWidget::SetBold(bool bold) {
    QFont font = _peer->native->font();
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    _peer->native->setFont(font);
}

void ZYRVidWidget::SetTooltip(const ZYRUnicodeString& title) {
    // The title, short help and long help are stored separately, and the tooltip is applied after
    // each change, so they can be set in any order.
    _peer->tooltipTitle = title;
    _peer->ApplyTooltip();
}

void ZYRVidWidget::SetTooltipShortHelp(const ZYRUnicodeString& text) {
    _peer->tooltipShortHelp = text;
    _peer->ApplyTooltip();
}

void ZYRVidWidget::SetTooltipLongHelp(const ZYRUnicodeString& text) {
    _peer->tooltipLongHelp = text;
    _peer->ApplyTooltip();
}

ZYRUnicodeString ZYRVidWidget::GetTooltip() const {
    return _peer->tooltipTitle;
}

ZYRUnicodeString ZYRVidWidget::GetTooltipShortHelp() const {
    return _peer->tooltipShortHelp;
}

bool ZYRVidWidget::GetPickableFlag() const {
    return !_peer->native->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ZYRVidWidget::GetUseManipulatorsFlag() const {
    return _peer->followsDrags;
}

void ZYRVidWidget::SetLayoutWhenUnvisibleFlag(bool keepsRoom) {
    // The father is invalidated, not the widget, because the room kept for a hidden child is part
    // of the father's arrangement. Without a father the flag is only stored.
    if (std::exchange(_peer->keepsRoomHidden, keepsRoom) != keepsRoom && _peer->father) _peer->father->Invalidate();
}

void ZYRVidWidget::SetTooltipType(ZYRVidTooltipType type) {
    _peer->tooltipType = type;
    _peer->ApplyTooltip();
}

// A null getter declares a property that can be set but not read back through the introspection.
ZYR_INTROSPECT(ZYRVidWidget) {
    meta.Property("Visible", &Self::GetVisibleFlag, &Self::SetVisibleFlag);
    meta.Property("Enabled", &Self::GetEnableFlag, &Self::SetEnableFlag);
    meta.Property("Pickable", nullptr, &Self::SetPickableFlag);
    meta.Property("Dimension", &Self::GetDimension, &Self::SetDimension);
    meta.Property("MinimumDimension", nullptr, &Self::SetMinimumDimension);
    meta.Property("Background", &Self::GetBackgroundColor, &Self::SetBackgroundColor);
    meta.Property("Foreground", nullptr, &Self::SetForegroundColor);
    meta.Property("FontHeight", nullptr, &Self::SetFontHeight);
    meta.Property("Bold", nullptr, &Self::SetBold);
    meta.Property("TooltipTitle", nullptr, &Self::SetTooltip);
    meta.Property("TooltipShortHelp", nullptr, &Self::SetTooltipShortHelp);
    meta.Property("TooltipLongHelp", nullptr, &Self::SetTooltipLongHelp);
    meta.Property("TooltipType", nullptr, &Self::SetTooltipType, {"None", "Short", "Titled", "Full"});
    for (const auto* event : {&Self::Press(), &Self::Drag(), &Self::ReleaseEvt(), &Self::Click(), &Self::DoubleClick(),
                              &Self::RightClick(), &Self::MouseEnter(), &Self::MouseLeave()}) {
        meta.Event(*event);
    }
}

int ZYRVidContainer::GetCount() const {
    return static_cast<int>(GetPeer().children.size());
}

ZYRVidWidget* ZYRVidContainer::GetAt(int position) const {
    // A position outside 0 to GetCount() - 1 gives null, so in an empty container every position
    // does.
    return position >= 0 && position < GetCount() ? &GetPeer().children[position]->owner : nullptr;
}

// Returns a separate list, so a caller may remove widgets from the container while walking through
// it.
std::vector<ZYRVidWidget*> ZYRVidContainer::GetItems() const {
    std::vector<ZYRVidWidget*> items;
    for (ZYRVidPeer* child : GetPeer().children) items.push_back(&child->owner);
    return items;
}

void ZYRVidContainer::SetMargins(int left, int top, int right, int bottom) {
    GetPeer().Rearrange().margins = {left, top, right, bottom};
}

void ZYRVidContainer::Update() {
    QWidget& native = *GetPeer().native;
    // Lays the children out at once, without waiting for Qt's next layout pass. A container that
    // has not been given a size yet is left alone.
    if (native.layout() && native.testAttribute(Qt::WA_Resized)) native.layout()->activate();
}

ZYR_INTROSPECT(ZYRVidContainer) {
    DeclareSetter<std::string>(meta, "Margins", [](Self& self, const std::string& text) {
        const std::vector<double> sides = ParseNumbers(text);
        // One, two or four numbers are accepted. Any other count returns false and leaves the
        // margins as they were.
        if (sides.size() != 1 && sides.size() != 2 && sides.size() != 4) return false;
        // The index wraps round the numbers given, in the order left, top, right, bottom. A single
        // 4 sets all sides to 4; 8 and 4 give left 8, top 4, right 8, bottom 4.
        const auto side = [&](std::size_t i) { return static_cast<int>(sides[i % sides.size()]); };
        self.SetMargins(side(0), side(1), side(2), side(3));
        return true;
    });
    DeclareSetter<ZYRVidColor>(meta, "Border", [](Self& self, const ZYRVidColor& color) {
        self.GetPeer().border = color;
        self.GetPeer().ApplyColors();
    });
    DeclareSetter<int>(meta, "Radius", [](Self& self, int radius) { self.GetPeer().radius = radius; });
}

ZYRVidCtl::ZYRVidCtl(ZYRCommand* father, const ZYRString& name) : ZYRVidCtl(father, name, {new QWidget}) {}

ZYRVidCtl::ZYRVidCtl(ZYRCommand* father, const ZYRString& name, const ZYRVidNative& native)
    : ZYRVidContainer(father, name, native) {}

HRESULT ZYRVidCtl::SetCustomStyle(std::string_view file, std::string_view templateName) {
    // On failure the error is passed on and TemplateDataUpdated is not called, so it can count on
    // an applied template.
    if (const HRESULT result = ApplyTemplate(*this, file, templateName, *this); FAILED(result)) return result;
    TemplateDataUpdated();
    return S_OK;
}

HRESULT ZYRVidCtl::SetStyle(std::string_view templateName) {
    // The first file that has the template decides. If applying it then fails, that error is
    // returned and the remaining names are not tried.
    for (const ZYRString& name : ResourceFilenames(*this)) {
        const std::string file = name + ".sypstyle";
        if (FindTemplate(file, templateName)) return SetCustomStyle(file, templateName);
    }
    ReportMissingResource("style template", templateName);
    return E_FAIL;
}

ZYRVidWidget* ZYRVidCtl::FindSypNamedObject(std::string_view name) const {
    for (ZYRVidWidget* part : GetPeer().parts) {
        // An entry of the list can be null and is passed over.
        if (part && part->GetName() == name) return part;
    }
    return nullptr;
}

ZYRVidWidget* ZYRVidCtl::RetrievePart(std::string_view name, const ZYRMetaClass& expected) const {
    ZYRVidWidget* part = FindSypNamedObject(name);
    // A missing part and one of another class are both reported, except during destruction. The
    // report does not alter the result: a part of another class is still returned, so the caller
    // has to check its type.
    if (!(part && part->GetMetaObject().IsAKindOf(expected)) && !IsDestructionRequested()) {
        ReportMissingResource("style part", std::string(name) + " (" + expected.GetName() + ") of " + IsA());
    }
    return part;
}

void ZYRVidCtl::SetEmbeddedWidget(ZYRVidWidget* widget) {
    ZYRVidWidget* const previous = GetEmbeddedWidget();
    if (widget == previous) return;
    // The widget goes into the template's body if there is one, otherwise into the control itself.
    ZYRVidPeer& holder = GetPeer().body ? GetPeer().body->GetPeer() : GetPeer();
    // Tested before the previous widget is removed, so a refusal leaves the current content in
    // place.
    if (widget && holder.Refuses(widget->GetPeer())) return;
    if (previous) previous->RemoveFromFather();
    // Remembered only if it was attached. A null widget just empties the holder.
    GetPeer().embedded = widget && holder.Attach(widget->GetPeer()) ? widget : nullptr;
}

ZYRVidWidget* ZYRVidCtl::GetEmbeddedWidget() const {
    ZYRVidWidget* widget = GetPeer().embedded;
    const ZYRVidContainer* holder = GetPeer().body ? GetPeer().body.Get() : this;
    // A widget that has since been moved to another father no longer counts as embedded, even
    // though the peer still remembers it.
    return widget && widget->GetFatherWidget() == holder ? widget : nullptr;
}

ZYRVidLayCollection* ZYRVidCtl::GetLayout() const {
    return Cast<ZYRVidLayCollection>(GetEmbeddedWidget());
}

void ZYRVidCtl::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
}

ZYR_INTROSPECT(ZYRVidCtl) {
    meta.Tag("Control");
}
