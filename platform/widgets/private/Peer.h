// The inner side of every widget: its Qt widget, its place in the tree of widgets, and what all kinds have in common.
#pragma once

#include <QMargins>
#include <QWidget>
#include <map>

#include "widgets/Layouts.h"
#include "widgets/private/Bridge.h"

class QMouseEvent;

/// How a container places its children.
struct Arrangement {
    enum class Kind { Layer, Grid, Column, Row, Flow, SideAttach };

    Kind kind = Kind::Layer;
    int spacing = 0;
    QMargins margins;
    std::map<int, float> rowWeights, columnWeights;
    QSize flowCell{0, 0};
    ZYRVidFlowAlign flowAlign = ZYRVidFlowAlign::Left;
    bool flowDownwards = false;
};

class ZYRVidPeer : public QObject {
public:
    /// Who shows the widget's colours: the peer, behind the Qt widget; the Qt widget itself; or Qt's style.
    enum class Painter { Peer, Native, StyleSheet };

    ZYRVidPeer(ZYRVidWidget& widget, QWidget* nativeWidget);
    ~ZYRVidPeer() override;

    /// Moves the child here, or only changes its constraints. A child that shows this widget is refused.
    bool Attach(ZYRVidPeer& child, const ZYRVidLayConstraints& where = {});
    /// Whether the child is this widget, or shows it; a diagnostic tells so.
    bool Refuses(const ZYRVidPeer& child) const;
    /// Takes this widget out of its father.
    void Detach();
    /// The same for a widget that ends, which need not leave its Qt parent.
    void Withdraw();
    bool IsInside(const ZYRVidPeer& ancestor) const;

    /// Sizes or constraints have changed: the layouts from here up must measure again.
    void Invalidate();
    /// The arrangement, to be changed.
    Arrangement& Rearrange();

    QSize Minimum() const;
    QSize Preferred() const;
    int HeightFor(int width) const;
    /// The directions in which it can use more room than it asks for.
    Qt::Orientations Grows() const;

    void ApplyColors();
    /// A widget that paints nothing keeps its pixels when it grows, so that Qt repaints only the strip that it gains
    /// and not all that it holds.
    void ApplyStaticContents();
    void ApplyTooltip();
    /// Raises the class's hover events from now on.
    void TrackHover(const ZYRVidHoverEvents& events);

    ZYRVidWidget& owner;
    const std::unique_ptr<QWidget> native;

    ZYRVidPeer* father = nullptr;
    std::vector<ZYRVidPeer*> children;
    ZYRVidLayConstraints constraints;
    Arrangement arrangement;
    /// Stands in for the Qt parent's layout where the father places this widget by itself.
    std::function<void()> onInvalidated;
    /// With `onInvalidated`: whether that father has still to give this widget its new size.
    std::function<bool()> awaitsResize;

    bool visible = true;
    /// Hidden, it still takes its room.
    bool keepsRoomHidden = false;
    /// A popup or a window: it takes no room in its father, and shows itself.
    bool floats = false;
    bool followsDrags = false;
    /// A button raises ReleaseEvt and Click by itself.
    bool clicksItself = false;
    bool raisesDoubleClick = true;
    /// The hover events of the widget's class, if it has any. Set it with TrackHover.
    const ZYRVidHoverEvents* hover = nullptr;
    QSize dimension{0, 0}, minimum{0, 0}, requestedMinimum{0, 0};

    Painter painter = Painter::Peer;
    /// Its native widget draws nothing but the backdrop that the peer paints on it.
    bool paintsOnlyBackdrop;
    ZYRVidColor background, foreground, border;
    int radius = 0;

    ZYRUnicodeString tooltipTitle, tooltipShortHelp, tooltipLongHelp;
    ZYRVidTooltipType tooltipType = ZYRVidTooltipType::Full;

    /// Of a control: the container of its embedded widget, when that is not the control itself.
    WeakRef<ZYRVidContainer> body;
    WeakRef<ZYRVidWidget> embedded;
    /// Of a control: all that its style template made.
    std::vector<WeakRef<ZYRVidWidget>> parts;
    Subscriptions bindings;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnsureLayout();
    void PaintBackdrop();
    bool RaiseMouseEvents(const QMouseEvent& event);
    void RaiseCrossing(bool entered, QPointF onScreen);

    bool _pressed = false;
};

/// The Qt widget behind a widget whose class is known.
template <class Native>
Native& NativeOf(const ZYRVidWidget& widget) {
    return static_cast<Native&>(*widget.GetPeer().native);
}

/// `fallback` stands in for the default colour.
QColor ToQColor(const ZYRVidColor& color, const QColor& fallback);

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
/// Within what a widget can measure.
QSize ToQSize(const ZYRMathPoint2Df& size);
inline ZYRMathPoint2Df ToPoint(QSize size) {
    return ZYRMathPoint2Df(size.width(), size.height());
}
Qt::Alignment ToHorizontal(ZYRVidAlignment alignment);
Qt::Alignment ToVertical(ZYRVidAlignment alignment);

/// Numbers separated by commas; empty when any is unreadable.
std::vector<double> ParseNumbers(std::string_view text);

/// Declares a property for which the class has no setter of the usual form. `set` may return false to refuse a value.
template <class Value, class Class, class Setter>
void DeclareSetter(ZYRSYPDeclaration<Class>& meta, const char* name, Setter set) {
    meta.properties[name].set = [set](ZYRSYPIntrospectableAdapter& object, const ZYRSYPValue& value) {
        const std::optional<Value> converted = value.As<Value>();
        if (!converted) return false;
        if constexpr (std::is_void_v<std::invoke_result_t<Setter, Class&, Value>>) {
            set(static_cast<Class&>(object), *converted);
            return true;
        } else {
            return set(static_cast<Class&>(object), *converted);
        }
    };
}
