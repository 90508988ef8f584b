/*
 * Shows a viewer as a Qt widget and turns Qt's events into the viewer's own. Invalidate marks the
 * frame stale and asks for a paint; paintEvent then draws a new frame into `_frame` or shows the
 * last one again. DrawFrame renders a snapshot of the scene and paints markers, gizmos and the
 * axis over it before the effects are applied. Frames drawn in motion may be drafts with fewer
 * samples, replaced once the motion is over. Mouse events go to the viewer's input, while keys
 * come through a filter on the whole application.
 */
#include "scene/private/ViewerWidget.h"

#include <QApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/Diagnostics.h"
#include "scene/private/GizmoDrawing.h"
#include "scene/private/Overlay.h"
#include "scene/private/Renderer.h"
#include "scene/private/ViewerInput.h"

namespace {

constexpr int kCursorSize = 32;
constexpr double kWheelUnitsPerNotch = 120;

/// Of several, the first.
MouseButton ToButton(Qt::MouseButtons buttons) {
    if (buttons & Qt::LeftButton) return MouseButton::Left;
    if (buttons & Qt::MiddleButton) return MouseButton::Middle;
    return buttons & Qt::RightButton ? MouseButton::Right : MouseButton::None;
}

ZYRMouseEvent ToMouseEvent(ZYRMouseEvent::Kind kind, const QSinglePointEvent& event) {
    ZYRMouseEvent translated;
    translated.kind = kind;
    translated.position = {event.position().x(), event.position().y()};
    translated.button = ToButton(event.button());
    // Leaves out the button that the event is about: pressing right while left is down gives Left,
    // and a lone press gives None. ViewerInput::Handle takes None, on anything but a release, as
    // the sign that no earlier gesture is still running.
    translated.heldButton = ToButton(event.buttons() & ~Qt::MouseButtons(event.button()));
    translated.doubleClick = event.type() == QEvent::MouseButtonDblClick;
    translated.modifiers = {event.modifiers().testFlag(Qt::ShiftModifier),
                            event.modifiers().testFlag(Qt::ControlModifier),
                            event.modifiers().testFlag(Qt::AltModifier)};
    const Qt::MouseButtons down = event.buttons();
    // Unlike `heldButton`, this keeps all three buttons apart and includes the one just pressed.
    translated.pressedButtons = (down & Qt::LeftButton ? ZYRMouseEvent::LeftBit : 0) |
                                (down & Qt::MiddleButton ? ZYRMouseEvent::MiddleBit : 0) |
                                (down & Qt::RightButton ? ZYRMouseEvent::RightBit : 0);
    const QInputDevice::DeviceType device = event.device() ? event.device()->type() : QInputDevice::DeviceType::Mouse;
    translated.device =
        device == QInputDevice::DeviceType::Stylus || device == QInputDevice::DeviceType::Airbrush
            ? ZYRPointerDevice::Pen
        : device == QInputDevice::DeviceType::TouchScreen || device == QInputDevice::DeviceType::TouchPad
            ? ZYRPointerDevice::Touch
            : ZYRPointerDevice::Mouse;
    return translated;
}

/// The character that a key event types, if it is one that can be shown.
std::uint32_t ToCharacter(const QKeyEvent& event) {
    // Counted in UCS-4, so a character that takes two UTF-16 units is still one. Control
    // characters, and keys that type nothing or several characters, give 0.
    const QList<uint> typed = event.text().toUcs4();
    return typed.size() == 1 && QChar::isPrint(char32_t(typed.front())) ? typed.front() : 0;
}

std::uint32_t ToKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return ZYRKey::Escape;
        case Qt::Key_Space:
            return ZYRKey::Space;
        case Qt::Key_Shift:
            return ZYRKey::Shift;
        case Qt::Key_Control:
            return ZYRKey::Control;
        case Qt::Key_Alt:
            return ZYRKey::Alt;
        default:
            // Codes from ZYRKey::Escape upwards are not passed on, so a Qt key without a case
            // above cannot come out as ZYRKey::Escape.
            return qtKey < int(ZYRKey::Escape) ? qtKey : 0;
    }
}

}  // namespace

ViewerWidget::ViewerWidget(ZYRViewer& viewer, QWidget* parent)
    : QWidget(parent), _viewer(&viewer), _target(std::make_unique<RenderTarget>()) {
    viewer._widget = this;
    setObjectName(QString::fromStdString(viewer.GetName()));
    // A view whose pictures are taken on demand draws no draft first.
    _drawn = skipsRendering;
    // The frame fills the widget and has no transparency, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is down, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Right presses then arrive as plain mouse events, from which ViewerInput::Click makes its own
    // context menu notice.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt drops the filter by itself when this widget is destroyed.
    qApp->installEventFilter(this);
    UpdateCursor();
}

ViewerWidget::~ViewerWidget() {
    // Another widget may have taken over the viewer since, and its entry must stay.
    if (_viewer->_widget == this) _viewer->_widget = nullptr;
}

void ViewerWidget::Invalidate() {
    _stale = true;
    // A panel above the view would only be painted again over the new frame. Where it moves or goes, Qt asks for the
    // pixels that it uncovers, and the frame has them.
    const QRegion shown = UncoveredRegion();
    // Updating an empty region would bring no paint event, so a fully covered view asks for all of
    // itself; otherwise the stale frame would wait.
    if (shown.isEmpty()) return update();
    update(shown);
}

int ViewerWidget::GetLayeredFrameCount() const {
    return _target->GetLayeredFrameCount();
}

void ViewerWidget::InvalidateAll() {
    _target->DropStillLayer();
    Invalidate();
}

QRegion ViewerWidget::UncoveredRegion() const {
    QRegion shown(rect());
    // Climbs to the window, since a widget can cover this one by lying above any of its ancestors.
    for (const QWidget* level = this; !level->isWindow() && level->parentWidget(); level = level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        const QObjectList& siblings = parent->children();
        // Later siblings are stacked above.
        for (qsizetype i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
            const auto* cover = qobject_cast<const QWidget*>(siblings[i]);
            // A cover with a graphics effect may let the view show through, so the pixels under it
            // are still painted.
            if (!cover || cover->isWindow() || !cover->isVisible() || cover->graphicsEffect()) continue;
            const QVariant corner = cover->property(kCoversViewerProperty);
            if (!corner.isValid()) continue;
            const int inset = corner.toInt();
            const QRect area(mapFrom(parent, cover->pos()), cover->size());
            // The inset leaves the corners out of the covered area. A cover of 100 by 50 with an
            // inset of 8 takes away 84 by 50 and 100 by 34, whose union misses just the four 8 by
            // 8 corners.
            shown -= QRegion(area.adjusted(inset, 0, -inset, 0)).united(area.adjusted(0, inset, 0, -inset));
        }
    }
    return shown;
}

void ViewerWidget::UpdateCursor() {
    const std::optional<ZYRCursor>& cursor = _viewer->GetCursor();
    if (!cursor) return unsetCursor();
    const std::string path = ZYRGetImagePathName(cursor->imageName);
    // With no image found, the present cursor stays.
    if (path.empty()) return ReportMissingResource("icon", cursor->imageName);
    const QPixmap shape = QIcon(QString::fromStdString(path)).pixmap({kCursorSize, kCursorSize}, devicePixelRatio());
    setCursor(QCursor(shape, cursor->hotX, cursor->hotY));
}

/// Watches the whole application: keys go to the widget that has the focus, and a drag anywhere lowers the quality.
bool ViewerWidget::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return FilterKey(receiver, static_cast<QKeyEvent&>(*event));
        case QEvent::WindowDeactivate:
            // Once the window is inactive, the releases of held keys go elsewhere, so the viewer
            // lets go of them now.
            if (receiver == window()) _viewer->GetVizViewer()->ReleaseKeys();
            return false;
        case QEvent::MouseButtonRelease:
            // The paint comes after the release, when IsMoving no longer sees a button down, and
            // can replace the draft at full quality.
            if (_draft) Invalidate();
            return false;
        default:
            return false;
    }
}

bool ViewerWidget::FilterKey(QObject* receiver, const QKeyEvent& event) {
    // A key passes its window once, and then perhaps a chain of widgets.
    if (!receiver->isWindowType()) return false;
    const bool pressed = event.type() == QEvent::KeyPress;
    // Presses are held back while the view is hidden or a dialog or popup is open. Releases still
    // go through, so that no key stays down in the viewer.
    if (pressed && (!isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget()))
        return false;
    return _viewer->GetVizViewer()->OfferKeyEvent(
        {ToKey(event.key()), pressed, event.isAutoRepeat(), {}, ToCharacter(event), event.nativeVirtualKey()});
}

void ViewerWidget::paintEvent(QPaintEvent*) {
    const QSize pixels = size() * devicePixelRatio();
    // The frame counts device pixels: a widget of 320 by 240 at a ratio of 2 needs 640 by 480. A
    // new image has no defined content, so it must be drawn before it is shown.
    if (_frame.size() != pixels) {
        _frame = QImage(pixels, QImage::Format_RGB32);
        _frame.setDevicePixelRatio(devicePixelRatio());
        _stale = true;
    }
    if (_stale) ++_frameCount;
    // Remembers a frame that was counted but not rendered. After three skipped frames the count is
    // 3, and the first paint with rendering on draws once for all of them.
    _skipped |= std::exchange(_stale, false);
    if (!skipsRendering && std::exchange(_skipped, false)) DrawFrame();
    QPainter(this).drawImage(0, 0, _frame);
}

bool ViewerWidget::IsMoving() const {
    return !_drawn || QGuiApplication::mouseButtons() != Qt::NoButton || _viewer->GetVizViewer()->IsAnimating();
}

int ViewerWidget::ChooseSamples(const Renderer& renderer, bool moving) const {
    const ZYRRenderQuality& quality = _viewer->GetQuality();
    if (!moving) return quality.staticSamples;
    if (quality.dynamicSamples > 0) return quality.dynamicSamples;
    // With no dynamic count set, a software renderer drops to one sample in motion, while any
    // other keeps the full count.
    return renderer.IsSoftware() ? 1 : quality.staticSamples;
}

void ViewerWidget::DrawFrame() {
    const Projection view(*_viewer);
    // The same snapshot and projection serve the whole frame, so markers and gizmos line up with
    // the rendered surfaces.
    const Snapshot snapshot(_viewer->GetMainViewpoint()->GetRootRep(), view,
                            _viewer->ShowsHighlights() ? Snapshot::Highlights::Shown : Snapshot::Highlights::LeftOut);

    Renderer* renderer = Renderer::Get();
    const bool moving = IsMoving();
    const RenderSettings settings{_viewer->GetLightSources(), _viewer->GetInfiniteEnvironment(),
                                  renderer ? ChooseSamples(*renderer, moving) : 1, moving};
    // On failure the view is plain gray, and `_drawn` stays as it was, so a first picture still
    // counts as pending.
    if (!renderer || !renderer->Render(snapshot, settings, *_target, _frame)) return _frame.fill(Qt::gray);
    _draft = settings.samples != _viewer->GetQuality().staticSamples;
    // The full picture of a first draft comes at the next pass of the event loop, once the draft is on the screen.
    if (!std::exchange(_drawn, true) && _draft) QTimer::singleShot(0, this, [this] { Invalidate(); });

    QPainter painter(&_frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    PaintMarkers(painter, snapshot);
    const auto gizmos = _viewer->GetMainViewpoint()->GetGizmos();
    _gizmoLayers.resize(gizmos.size());
    // Each gizmo's layer is kept by index from one frame to the next.
    for (std::size_t i = 0; i < gizmos.size(); ++i) _gizmoLayers[i].Paint(painter, GizmoDrawing(*gizmos[i], view));
    if (_viewer->ShowsReferenceAxis()) PaintReferenceAxis(painter, view);
    // The painter must let go of the image before the effects work on its pixels.
    painter.end();

    for (const ZYRVisEffectData* effect : _viewer->GetEffects()) ApplyEffect(_frame, *effect);
}

void ViewerWidget::resizeEvent(QResizeEvent*) {
    // In Qt's logical pixels, like the mouse positions, and not in the device pixels of `_frame`.
    _viewer->SetGraphicSize({double(width()), double(height())});
}

void ViewerWidget::Forward(const ZYRMouseEvent& event) {
    // The widget keeps the viewer object in memory even after it was destroyed, so the flag is
    // asked before the input is used.
    if (!_viewer->_destroyed) _viewer->_input->Handle(event);
}

void ViewerWidget::mousePressEvent(QMouseEvent* event) {
    // Qt's default double-click handler calls this too, so the second press of a double click also
    // arrives here, marked by ToMouseEvent.
    Forward(ToMouseEvent(ZYRMouseEvent::Kind::Press, *event));
}

void ViewerWidget::mouseMoveEvent(QMouseEvent* event) {
    Forward(ToMouseEvent(ZYRMouseEvent::Kind::Motion, *event));
}

void ViewerWidget::mouseReleaseEvent(QMouseEvent* event) {
    Forward(ToMouseEvent(ZYRMouseEvent::Kind::Release, *event));
}

void ViewerWidget::wheelEvent(QWheelEvent* event) {
    ZYRMouseEvent translated = ToMouseEvent(ZYRMouseEvent::Kind::Wheel, *event);
    // Divided as a double, so a fine wheel that reports 30 units gives 0.25 and not 0.
    translated.wheelSteps = event->angleDelta().y() / kWheelUnitsPerNotch;
    Forward(translated);
}

void ViewerWidget::leaveEvent(QEvent*) {
    _viewer->_input->Leave();
}
