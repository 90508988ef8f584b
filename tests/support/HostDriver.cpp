/*
 * Drives the real host window from inside the test process as a person would, and reads back its
 * texts, rows and pixels. Actions on a named part look it up through State::Require, reach it
 * through State::PointAt and act through the VirtualInput; Settle then delivers the events that
 * follow. The application's clock is frozen and moves when Advance is called. State also watches
 * the application for message boxes and answers them from a queue that must be filled beforehand.
 * Launch has to come before anything that needs the window, and a failure ends the process.
 */
#include "support/HostDriver.h"

#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>

#include "HostWindow.h"
#include "Startup.h"
#include "command/Application.h"
#include "core/Clock.h"
#include "core/Scoped.h"
#include "core/Settings.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "scene/ZYRViewer.h"
#include "scene/private/ViewerWidget.h"
#include "support/VirtualInput.h"
#include "support/WidgetSearch.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kDragSteps = 8;

QString Quoted(const std::string& text) {
    return '"' + QString::fromStdString(text) + '"';
}

Qt::MouseButton ToQt(Mouse button) {
    return button == Mouse::Left ? Qt::LeftButton : button == Mouse::Right ? Qt::RightButton : Qt::MiddleButton;
}

Qt::Key ToQt(Keyboard key) {
    return key == Keyboard::Shift ? Qt::Key_Shift : key == Keyboard::Ctrl ? Qt::Key_Control : Qt::Key_Alt;
}

QMessageBox::StandardButton ToQt(Answer answer) {
    // The enumerator's value is the index, so the order here must stay that of Answer.
    constexpr QMessageBox::StandardButton kButtons[] = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                                        QMessageBox::Cancel};
    return kButtons[static_cast<int>(answer)];
}

bool IsNear(Rgb a, Rgb b, int tolerance) {
    // The channel that differs most decides, not the sum: with a tolerance of 10, black is near
    // (10, 10, 10) but not near (11, 0, 0).
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)}) <= tolerance;
}

QString EntryName(const QAction* action) {
    if (action->isSeparator()) return "-";
    // Qt derives iconText from the entry's text when none was set and drops the mnemonic mark, so
    // an action without an object name can still be named by what the user reads.
    return action->objectName().isEmpty() ? action->iconText() : action->objectName();
}

/// The actions that lead through `menu` and its sub-menus to the one of that name; empty when there is none.
QList<QAction*> RouteTo(const QWidget* menu, const QString& name) {
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name) return {action};
        if (!action->menu()) continue;
        // The search goes depth first, and each level puts its own action in front. The route
        // therefore starts with the outermost entry, which is the order in which PressHeader has
        // to click.
        if (QList<QAction*> route = RouteTo(action->menu(), name); !route.isEmpty()) return QList{action} + route;
    }
    return {};
}

QMenu* OpenMenu() {
    // The active popup is the one opened last, so with nested sub-menus this is the innermost. It
    // is null when the popup is something else, such as the list of a combo.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

Picture ToPicture(const QImage& image) {
    Picture picture{image.width(), image.height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            picture.pixels.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    }
    return picture;
}

// Asks the style where it would draw the handle for `position` without moving the slider, so that
// a drag can aim at a place the handle has not reached yet.
QPoint HandleCentre(const QSlider& slider, int position) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = option.sliderValue = position;
    // Qt draws a vertical slider with its minimum at the bottom. The flag is therefore set for a
    // vertical slider that is not inverted and for a horizontal one that is.
    option.upsideDown = slider.invertedAppearance() != (slider.orientation() == Qt::Vertical);
    option.state.setFlag(QStyle::State_Horizontal, slider.orientation() == Qt::Horizontal);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
}

}  // namespace

Rgb Picture::At(Pixel pixel) const {
    // Rows lie one after another: in a picture 10 wide, (3, 2) is entry 23. Just the final index
    // is checked, so x has to be within the width.
    return pixels.at(static_cast<std::size_t>(pixel.y) * width + pixel.x);
}

Picture Picture::Within(Bounds bounds) const {
    // Bounds that reach outside are cut to the picture: with a width of 100, x = -5 and 20 wide
    // gives columns 0 to 14. Right and bottom are clamped from left and top upwards, so bounds
    // wholly outside give an empty picture and not a negative size.
    const int left = std::clamp(bounds.x, 0, width), top = std::clamp(bounds.y, 0, height);
    const int right = std::clamp(bounds.x + bounds.width, left, width);
    const int bottom = std::clamp(bounds.y + bounds.height, top, height);
    Picture part{right - left, bottom - top, {}};
    for (int y = top; y < bottom; ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        part.pixels.insert(part.pixels.end(), row + left, row + right);
    }
    return part;
}

int Picture::Count(Rgb colour, int tolerance) const {
    return static_cast<int>(std::ranges::count_if(pixels, [=](Rgb pixel) { return IsNear(pixel, colour, tolerance); }));
}

int Picture::Differences(const Picture& other, int tolerance) const {
    // Pictures of different sizes have no matching pixels, so the whole of this one counts as
    // different. The return also keeps the loop from reading past the end of the other picture.
    if (width != other.width || height != other.height) return width * height;
    int count = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) count += !IsNear(pixels[i], other.pixels[i], tolerance);
    return count;
}

/// Also watches the application for message boxes, which it answers from within their own event loops.
struct HostDriver::State : QObject {
    // The filter goes on the application object, so a QApplication has to exist before a driver is
    // made.
    explicit State(HostDriver& owner) : driver(owner) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr) {
            // The answer is queued because the box is only just being shown, and a modal one has
            // yet to enter its event loop. With the box as context, the call is dropped if the box
            // is destroyed first.
            QMetaObject::invokeMethod(
                box, [this, box] { AnswerPopup(*box); }, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::Show && cancelAt && watched->objectName() == "Progress") {
            // The exchange clears the request, so it holds for one dialog and a later one runs to
            // its end.
            WatchProgress(*static_cast<QWidget*>(watched), *std::exchange(cancelAt, std::nullopt));
        }
        // The filter only looks on; returning false lets the event reach its receiver.
        return false;
    }

    /// A progress dialog runs the work from within its own events, so it is watched from there.
    void WatchProgress(QWidget& dialog, int percent) {
        // As a child of the dialog the timer ends with it, so the lambda cannot outlive the
        // widgets it refers to. An interval of zero makes it look each time the dialog lets events
        // run.
        auto* watch = new QTimer(&dialog);
        QObject::connect(watch, &QTimer::timeout, &dialog, [&dialog, watch, percent] {
            auto* cancel = dialog.findChild<QAbstractButton*>("CancelBtn");
            // Progress may jump, so a value past `percent` counts as well as the exact one.
            if (!cancel || dialog.findChild<QProgressBar*>()->value() < percent) return;
            // Stopped before the click, since the click may run events in turn and another timeout
            // would click again.
            watch->stop();
            cancel->click();
        });
        watch->start(0);
    }

    void AnswerPopup(QMessageBox& box) {
        // The box is recorded and pictured before it is answered, because the answer closes it. A
        // queued answer goes before the tolerated one, and with neither the box is a failure.
        popups.push_back(
            {box.windowTitle().toStdString(), box.text().toStdString(), box.icon() == QMessageBox::Critical});
        driver.Screenshot("popup" + std::to_string(popups.size()));
        if (answers.empty() && tolerated) {
            QAbstractButton* button = box.button(ToQt(*tolerated));
            // A box without the tolerated button, such as a notice with just Ok when No is
            // tolerated, is rejected so that its event loop still ends.
            button ? button->click() : box.reject();
            return;
        }
        QAbstractButton* button = answers.empty() ? nullptr : box.button(ToQt(answers.front()));
        if (!button) Fail((answers.empty() ? "Unexpected popup: " : "Not an answer to the popup: ") + box.text());
        // Taken off before the click, because the click may open the next box from within its own
        // handler, and that box needs the next answer.
        if (!answers.empty()) answers.pop_front();
        button ? button->click() : box.reject();
    }

    void Fail(const QString& message) { driver.Fail(message.toStdString()); }

    /// The part or, when that is only a wrapper, the first T in it. A failure when there is none.
    template <class T = QWidget>
    T* Require(const std::string& part) {
        QWidget* widget = FindPart(QString::fromStdString(part));
        T* found = widget ? Unwrap<T>(widget) : nullptr;
        if (!widget) {
            Fail("No part " + Quoted(part) + " is shown. There are:\n" + DescribeWidgets());
        } else if (!found) {
            Fail(Quoted(part) + " has no " + T::staticMetaObject.className());
        }
        return found;
    }

    /// Brings the pointer over a widget, scrolling to it if need be; a failure when something else is on top there.
    bool PointAt(QWidget* widget, std::optional<QPoint> position = {}) {
        // Null is allowed, so callers can hand over the result of Require as it is.
        if (!widget) return false;
        const QPoint point = position.value_or(widget->rect().center());
        // Scrolling comes first and is left to settle, so that the check for an obstacle sees the
        // widget where it ends up.
        ScrollIntoView(*widget, point);
        driver.Settle();
        if (const std::optional<QString> obstacle = ObstacleAt(*widget, point)) {
            Fail("The pointer cannot reach \"" + widget->objectName() + "\": " + *obstacle);
            return false;
        }
        input.MoveTo(*widget, point);
        driver.Settle();
        return true;
    }

    // Clicks wherever the pointer is, so it has to be brought there first. The held key goes down
    // before the button and comes up after it, and thus covers both the press and the release.
    void ClickHere(Mouse button = Mouse::Left, Keyboard held = Keyboard::None) {
        driver.HoldKey(held);
        driver.Press(button);
        driver.Release(button);
        driver.ReleaseKey(held);
    }

    void DoubleClickHere() {
        ClickHere();
        // The second press uses the quick pace to follow the first closely enough to count as a
        // double click; the slow pace is for clicks that must stay apart.
        input.Press(Qt::LeftButton, VirtualInput::Pace::Quick);
        driver.Settle();
        driver.Release();
    }

    void DragFromHere(QWidget& widget, QPoint from, QPoint to, Mouse button = Mouse::Left) {
        PullFromHere(widget, from, to, button);
        driver.Release(button);
    }

    // Leaves the button down, and the caller has to release it. `from` should be where the pointer
    // already stands, as the press happens before the first move.
    void PullFromHere(QWidget& widget, QPoint from, QPoint to, Mouse button = Mouse::Left) {
        // A handler may destroy the widget during the drag. The guarded pointer is null then, and
        // the loop stops before it would use the dead reference.
        const QPointer<QWidget> target(&widget);
        driver.Press(button);
        for (int step = 1; step <= kDragSteps && target; ++step) {
            // Multiplying before dividing makes the last step land exactly on `to`: for a distance
            // of 100 the moves go to 13, 25, 38 and so on up to 100.
            input.MoveTo(widget, from + (to - from) * step / kDragSteps);
            driver.Settle();
        }
    }

    // A template because QMenu and QMenuBar both offer actionGeometry but share no base class that
    // does.
    template <class Menu>
    void ClickEntry(Menu& menu, QAction* action) {
        if (PointAt(&menu, menu.actionGeometry(action).center())) ClickHere();
    }

    QTreeWidgetItem* RequireNode(const std::string& node) {
        auto* tree = Require<QTreeWidget>("Tree");
        QTreeWidgetItem* item = tree ? FindNode(*tree, QString::fromStdString(node)) : nullptr;
        if (tree && !item) Fail("The tree has no node " + Quoted(node));
        return item;
    }

    bool PointAtNode(const std::string& node) {
        QTreeWidgetItem* item = RequireNode(node);
        if (!item) return false;
        QTreeWidget& tree = *item->treeWidget();
        tree.scrollToItem(item);
        const QRect row = tree.visualItemRect(item);
        // The row's rectangle is in the viewport's coordinates, so the viewport is the target and
        // not the tree around it. The point is near the row's start, as the centre of a wide row
        // may lie outside the view.
        return PointAt(tree.viewport(), QPoint(row.left() + 12, row.center().y()));
    }

    std::string OfferedTitle(const char* actionName) const {
        const auto* action = window->findChild<QAction*>(actionName);
        // The action carries the title of its next step as its data. A disabled action gives an
        // empty string, which callers read as nothing to undo or redo.
        return action->isEnabled() ? action->data().toString().toStdString() : std::string();
    }

    QFileDialog* RequireFileDialog() {
        auto* dialog = ShownWindow<QFileDialog>();
        if (!dialog) Fail("No file dialog is open");
        return dialog;
    }

    HostDriver& driver;
    // Holds the settings, the cache and the files that TemporaryPath names, and is deleted
    // together with the driver.
    QTemporaryDir folder;
    VirtualInput input;
    std::unique_ptr<HostWindow> window;
    std::deque<Answer> answers;
    // While this is empty, a box that finds no queued answer is a failure.
    std::optional<Answer> tolerated;
    std::vector<ShownPopup> popups;
    std::optional<int> cancelAt;
};

HostDriver::HostDriver() : _state(std::make_unique<State>(*this)) {
    // Both folders are redirected before Launch makes the window, so a run neither reads nor
    // changes the user's own settings.
    qputenv("XDG_CONFIG_HOME", _state->folder.filePath("config").toUtf8());
    qputenv("XDG_CACHE_HOME", _state->folder.filePath("cache").toUtf8());
    Clock::Freeze();
}

HostDriver::~HostDriver() {
    // Quit fails when answers are left over. Clearing them here keeps a test that stopped early
    // from aborting in the destructor.
    _state->answers.clear();
    Quit();
    Clock::Freeze(false);
    // The flag is static and shared by the 3D views of the process, so it would otherwise carry
    // over to the next driver.
    ViewerWidget::skipsRendering = false;
}

void HostDriver::Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    // Ends the process without running destructors, so no later test in it runs either.
    std::abort();
}

void HostDriver::Launch(int width, int height) {
    ReloadAllRepositories();
    if (const std::optional<QString> error = LoadHumanLibrary(DefaultLibraryPath())) return _state->Fail(*error);

    // The display's own pointer must not hover over the window.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    _state->window = std::make_unique<HostWindow>();
    _state->window->setGeometry(0, 0, width, height);
    _state->window->show();
    _state->window->activateWindow();
    // Keys go to the active window, so input sent any earlier could be lost.
    if (!QTest::qWaitForWindowActive(_state->window.get())) Fail("The window did not become active");
    Settle();
}

void HostDriver::Quit() {
    // Makes a second call harmless, such as the destructor's after a test has quit by itself.
    if (!_state->window) return;
    // Buttons and keys still held are let go while there is a window to receive it, so the next
    // window does not start with them down.
    _state->input.ReleaseEverything();
    _state->window.reset();
    Settle();
    // Checked after the window has gone, since closing it may itself bring up the expected box.
    // The queue is emptied in the same step.
    if (!std::exchange(_state->answers, {}).empty()) Fail("An expected popup never showed");
}

void HostDriver::Restart() {
    // Read now, because Quit destroys the window.
    const QSize size = _state->window->size();
    Quit();
    Launch(size.width(), size.height());
}

void HostDriver::ResizeWindow(int width, int height) {
    _state->window->resize(width, height);
    Settle();
}

void HostDriver::CloseDocument() {
    // A step to undo is taken as a sign of changes that the host will ask about. The answer must
    // be queued before the keys, as the box shows up while PressKey is still running.
    if (!UndoTitle().empty()) ExpectPopup(Answer::Yes);
    PressKey("Ctrl+W");
}

ZYRFrmEditor* HostDriver::Editor() const {
    return ZYRFrmEditor::GetCurrentEditor();
}

ZYR3DViewer* HostDriver::Viewer() const {
    return Editor() ? Editor()->GetWindow()->GetViewer() : nullptr;
}

std::string HostDriver::TemporaryPath(const std::string& name) const {
    return _state->folder.filePath(QString::fromStdString(name)).toStdString();
}

void HostDriver::Settle() {
    // Idle calls post events and events ask for idle calls; layouts need a round for each level that they nest.
    // The display server answers some requests with events of its own, such as the pointer's crossings when a popup
    // grabs it or lets it go. They come back to the process when the server gets to them, and one that came after the
    // next action would land on whatever that action reached. A round trip to the server brings them all in first.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        ZYRApplication::RunIdleCalls();
        // Objects given to deleteLater are normally freed once control returns to the event loop.
        // Here it may not, so their events are sent by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QGuiApplication::sync();
    }
    // Qt's own timers run on the real clock, and so fire in whichever round the machine's load puts them; one that
    // fires in the last may leave what it changed half done. A combo that has gained or lost lines, for one, resizes
    // itself to them a moment later, and only the layout request that it posts then gives it back the width that its
    // layout wants: an action in between would miss it. Posted events alone run no timers, so this ends them all.
    for (int round = 0; round < kRounds; ++round) QCoreApplication::sendPostedEvents();

    // With no window manager, nobody hands the focus back when a dialog closes.
    QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : _state->window.get();
    // An open modal dialog goes before the main window, as it blocks input to that one. Nothing is
    // done while some window of the application is active, so focus is not taken away from it.
    if (window && window->isVisible() && !QApplication::activeWindow()) QApplication::setActiveWindow(window);
}

void HostDriver::Advance(double seconds) {
    // The last step covers what remains: 0.02 seconds go as one frame of 1/60 and one of about
    // 0.0033. The threshold keeps a rounding remainder from adding a frame, so 0.05 seconds make
    // three.
    for (double left = seconds; left > 1e-9; left -= kFrameSeconds) {
        Clock::Advance(std::min(left, kFrameSeconds));
        Settle();
    }
}

bool HostDriver::IsShown(const std::string& part) const {
    return FindPart(QString::fromStdString(part)) != nullptr;
}

bool HostDriver::IsBusy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // Looks at the cursor set for the whole application. The plain wait cursor is another shape
    // and gives false.
    return cursor && cursor->shape() == Qt::BusyCursor;
}

bool HostDriver::IsEnabled(const std::string& part) {
    const QWidget* widget = _state->Require(part);
    return widget && widget->isEnabled();
}

bool HostDriver::IsChecked(const std::string& part) {
    const auto* action = _state->window->findChild<QAction*>(QString::fromStdString(part));
    // An action that stands in a closed menu has no widget to look at, so it is asked directly. A
    // part that is on show is read from its button.
    if (action && !IsShown(part)) return action->isChecked();
    const auto* button = _state->Require<QAbstractButton>(part);
    return button && button->isChecked();
}

std::string HostDriver::Text(const std::string& part) {
    const QWidget* widget = _state->Require(part);
    return widget ? TextOf(*widget).toStdString() : std::string();
}

std::string HostDriver::TooltipOf(const std::string& part) {
    QWidget* widget = _state->Require(part);
    if (!widget || !_state->PointAt(widget)) return {};
    // The toolkit asks the innermost widget under the pointer for its tooltip once the pointer rests, which the frozen
    // clock would never let happen.
    const QPoint pointer = _state->input.GetPosition();
    // An item view shows its items in the viewport, which is also the widget that takes their
    // tooltip events.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) widget = view->viewport();
    if (QWidget* inner = widget->childAt(widget->mapFromGlobal(pointer))) widget = inner;
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, widget->mapFromGlobal(pointer), pointer);
    QApplication::sendEvent(widget, &help);
    Settle();
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

std::string HostDriver::ShownTooltip() {
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

Bounds HostDriver::BoundsOf(const std::string& part) {
    const QWidget* widget = _state->Require(part);
    if (!widget) return {};
    // Measured from the corner of the part's top-level window and not of the screen, so the bounds
    // of two parts in one window can be compared directly.
    const QPoint corner = widget->mapTo(widget->window(), QPoint());
    return {corner.x(), corner.y(), widget->width(), widget->height()};
}

std::string HostDriver::DescribeParts() const {
    return DescribeWidgets().toStdString();
}

std::vector<HostDriver::Control> HostDriver::PanelControls() const {
    static const QStringList kMainParts = {"Toolbar", "TreeDock", "PlayerBar", "ContextBar"};
    const auto outside = [](const QWidget* widget) {
        // Climbs to the top, so a widget is also left out when one of its ancestors is a main
        // part, a menu or a 3D view.
        for (const QWidget* up = widget; up; up = up->parentWidget()) {
            if (kMainParts.contains(up->objectName()) || qobject_cast<const QMenu*>(up) ||
                qobject_cast<const QMenuBar*>(up) || dynamic_cast<const ViewerWidget*>(up))
                return false;
        }
        return true;
    };
    std::vector<Control> controls;
    for (QWidget* window : ShownWindows()) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // Names with this prefix belong to the inner widgets of Qt's own controls, such as the
            // line edit inside a spin box, which would otherwise be listed beside their owner.
            if (name.isEmpty() || name.startsWith("qt_") || !widget->isVisible() || !widget->isEnabled() ||
                !outside(widget))
                continue;
            // A button keeps the kind that is set here by default. The other accepted types set
            // theirs below, and a widget of none of these types is skipped.
            Control control{name.toStdString()};
            if (const auto* combo = qobject_cast<QComboBox*>(widget)) {
                control = {control.name, Control::Kind::Combo, combo->count()};
            } else if (qobject_cast<QAbstractSpinBox*>(widget)) {
                control.kind = Control::Kind::SpinBox;
            } else if (qobject_cast<QAbstractSlider*>(widget)) {
                control.kind = Control::Kind::Slider;
            } else if (const auto* list = qobject_cast<QAbstractItemView*>(widget)) {
                control = {control.name, Control::Kind::List, list->model() ? list->model()->rowCount() : 0};
            } else if (const auto* line = qobject_cast<QLineEdit*>(widget)) {
                if (line->isReadOnly()) continue;
                control.kind = Control::Kind::Text;
            } else if (!qobject_cast<QAbstractButton*>(widget)) {
                continue;
            }
            const QWidget* owner = widget->window();
            // A docked panel is no window of its own, so the nearest dock widget is named as the
            // owner in place of the main window around it.
            for (const QWidget* up = widget; up; up = up->parentWidget()) {
                if (qobject_cast<const QDockWidget*>(up)) {
                    owner = up;
                    break;
                }
            }
            control.owner = owner->objectName().toStdString();
            controls.push_back(std::move(control));
        }
    }
    return controls;
}

void HostDriver::Hover(const std::string& part) {
    _state->PointAt(_state->Require(part));
}

void HostDriver::Click(const std::string& part, Keyboard held) {
    QWidget* widget = _state->Require(part);
    if (widget && _state->PointAt(widget, ClickPoint(*widget))) _state->ClickHere(Mouse::Left, held);
}

void HostDriver::ClickLink(const std::string& part, const std::string& text) {
    auto* page = _state->Require<QTextBrowser>(part);
    if (!page) return;
    const QTextCursor found = page->document()->find(QString::fromStdString(text));
    if (found.isNull()) return Fail("No link " + text + " on " + part);
    QTextCursor middle = found;
    // Puts the cursor in the middle of the match, so the click falls well inside the text: a match
    // from 10 to 20 gives position 15. Setting the position also drops the selection.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    if (_state->PointAt(page->viewport(), page->cursorRect(middle).center())) _state->ClickHere();
}

void HostDriver::DoubleClick(const std::string& part) {
    if (_state->PointAt(_state->Require(part))) _state->DoubleClickHere();
}

void HostDriver::RightClick(const std::string& part) {
    if (_state->PointAt(_state->Require(part))) _state->ClickHere(Mouse::Right);
}

// Replaces the text by keys alone: a click gives the part the focus, selecting all and deleting
// clears it, and Return commits what was typed.
void HostDriver::Type(const std::string& part, const std::string& text) {
    if (!_state->PointAt(_state->Require(part))) return;
    _state->ClickHere();
    PressKey("Ctrl+A");
    PressKey("Backspace");
    _state->input.Type(QString::fromStdString(text));
    PressKey("Return");
}

void HostDriver::ChooseInCombo(const std::string& part, int index) {
    auto* combo = _state->Require<QComboBox>(part);
    if (!_state->PointAt(combo)) return;
    if (index < 0 || index >= combo->count()) return Fail(part + " has no line " + std::to_string(index));
    _state->ClickHere();
    if (!combo->view()->isVisible()) return Fail(part + " did not open");

    // By the keys, since a list that has just opened ignores clicks for a while of real time.
    PressKey("Home");
    for (int line = 0; line < index; ++line) PressKey("Down");
    PressKey("Return");
}

void HostDriver::DragSlider(const std::string& part, double fraction) {
    MoveSlider(part, fraction, true);
}

// Leaves the handle held at the new place, for a look at the state in mid-drag; Release lets it
// go.
void HostDriver::PullSlider(const std::string& part, double fraction) {
    MoveSlider(part, fraction, false);
}

void HostDriver::MoveSlider(const std::string& part, double fraction, bool letGo) {
    auto* slider = _state->Require<QSlider>(part);
    if (!slider) return;
    // A fraction of 0 is the minimum and 1 the maximum. On a slider from 0 to 50, 0.25 gives 12.5,
    // which rounds to 13.
    const int target = static_cast<int>(std::lround(std::lerp(slider->minimum(), slider->maximum(), fraction)));
    // sliderPosition tells where the handle stands, which can differ from the value while a slider
    // without tracking is being dragged.
    const QPoint from = HandleCentre(*slider, slider->sliderPosition());
    if (!_state->PointAt(slider, from)) return;
    if (letGo) return _state->DragFromHere(*slider, from, HandleCentre(*slider, target));
    _state->PullFromHere(*slider, from, HandleCentre(*slider, target));
}

void HostDriver::CloseWindow(const std::string& part) {
    // Climbs from the part to the nearest ancestor with a close button, such as a dock, or to the
    // first real window, whichever comes first. The main window ends the climb, so it is not
    // closed by this and the call fails instead.
    for (QWidget* widget = _state->Require(part); widget && widget != _state->window.get();
         widget = widget->parentWidget()) {
        if (QWidget* button = CloseButtonOf(*widget)) {
            if (_state->PointAt(button)) _state->ClickHere();
            return;
        }
        if (widget->isWindow()) {
            widget->close();
            return Settle();
        }
    }
    Fail(part + " is in no window that can be closed");
}

int HostDriver::ItemCount(const std::string& list) {
    // Items are numbered from 0 without gaps, so the first number that is not shown is the count.
    int count = 0;
    if (_state->Require(list)) {
        while (IsShown(Item(list, count))) ++count;
    }
    return count;
}

// Reads the first column from the model and not from the screen, so rows that are scrolled out of
// sight are included.
std::vector<std::string> HostDriver::RowTexts(const std::string& list) {
    std::vector<std::string> texts;
    const auto* view = _state->Require<QAbstractItemView>(list);
    if (!view || !view->model()) return texts;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        texts.push_back(view->model()->index(row, 0, view->rootIndex()).data().toString().toStdString());
    return texts;
}

std::string HostDriver::Item(const std::string& list, int index) {
    return list + "/Item" + std::to_string(index);
}

void HostDriver::DragItem(const std::string& list, int index, int before) {
    // A target equal to the number of items means the end of the list. No item stands there, so
    // the last one serves as the neighbour.
    const bool last = before == ItemCount(list);
    const QWidget* neighbour = _state->Require(Item(list, last ? before - 1 : before));
    QWidget* item = _state->Require(Item(list, index));
    if (!neighbour || !_state->PointAt(item)) return;

    // The drag is measured in the window because it runs from one item to another, and the window
    // contains both.
    QWidget& window = *item->window();
    // Aims into the neighbour's first tenth to drop before it, and into its last tenth to drop
    // after it at the end of the list.
    const QPoint inside = QPoint(neighbour->width(), neighbour->height()) * (last ? 0.9 : 0.1);
    _state->DragFromHere(window, item->mapTo(&window, item->rect().center()), neighbour->mapTo(&window, inside));
}

void HostDriver::PressHeader(const std::string& header) {
    if (IsShown("Toolbar/" + header)) return Click("Toolbar/" + header);

    QMenuBar& bar = *_state->window->menuBar();
    const QList<QAction*> route = RouteTo(&bar, QString::fromStdString(header));
    if (route.isEmpty()) return Fail("Neither the toolbar nor a menu offers " + header);
    // The first step is in the menu bar itself. Each later one is looked up in the popup that the
    // click before it has opened.
    _state->ClickEntry(bar, route.front());
    for (const QAction* action : route.mid(1)) ChooseInMenu(EntryName(action).toStdString());
}

void HostDriver::PressTwiceQuickly(const std::string& header) {
    if (!_state->PointAt(_state->Require("Toolbar/" + header))) return;
    // Nothing settles between the two clicks, so the second arrives before the idle work of the
    // first has run. The first is slow so that it does not join with an earlier click.
    for (const auto pace : {VirtualInput::Pace::Slow, VirtualInput::Pace::Quick}) {
        _state->input.Press(Qt::LeftButton, pace);
        _state->input.Release(Qt::LeftButton);
    }
    Settle();
}

void HostDriver::ClickMenuTitle(const std::string& title) {
    QMenuBar& bar = *_state->window->menuBar();
    for (QAction* action : bar.actions()) {
        // Titles carry an ampersand before their mnemonic letter, so "&File" has to match "File".
        if (action->isVisible() && QString(action->text()).remove('&') == QString::fromStdString(title))
            return _state->ClickEntry(bar, action);
    }
    Fail("The menu bar has no title " + title);
}

std::vector<std::string> HostDriver::MenuEntries() const {
    std::vector<std::string> entries;
    for (const QAction* action : OpenMenu() ? OpenMenu()->actions() : QList<QAction*>()) {
        if (action->isVisible()) entries.push_back(EntryName(action).toStdString());
    }
    return entries;
}

std::vector<HostDriver::DrawnEntry> HostDriver::DrawnMenuEntries() const {
    std::vector<DrawnEntry> entries;
    const QMenu* menu = OpenMenu();
    if (!menu) return entries;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) continue;
        // The icon goes in a square at the entry's start, before its text.
        const QRect place = menu->actionGeometry(action);
        // An entry 200 wide and 24 high gives a column of 24 by 24; the minimum keeps the column
        // inside an entry that is narrower than it is high.
        const QRect column(place.topLeft(), QSize(std::min(place.width(), place.height()), place.height()));
        entries.push_back({EntryName(action).toStdString(),
                           {place.x(), place.y(), place.width(), place.height()},
                           {column.x(), column.y(), column.width(), column.height()}});
    }
    return entries;
}

Picture HostDriver::GrabMenu() {
    Settle();
    QMenu* menu = OpenMenu();
    if (!menu) {
        Fail("No menu is open");
        return {};
    }
    // On a dense display the grab has more pixels than the menu has units. Scaling it back makes
    // picture coordinates agree with those of DrawnMenuEntries.
    return ToPicture(menu->grab().toImage().scaled(menu->size()));
}

void HostDriver::ChooseInMenu(const std::string& entry) {
    const QString name = QString::fromStdString(entry);
    for (QAction* action : OpenMenu() ? OpenMenu()->actions() : QList<QAction*>()) {
        if (action->objectName() != name && action->iconText() != name) continue;
        // A disabled entry is passed over and the search goes on, so a name that is present but
        // cannot be chosen ends in the failure below.
        if (action->isEnabled()) return _state->ClickEntry(*OpenMenu(), action);
    }
    Fail("No open menu offers " + entry);
}

void HostDriver::Undo() {
    PressKey("Ctrl+Z");
}

void HostDriver::Redo() {
    PressKey("Ctrl+Shift+Z");
}

std::string HostDriver::UndoTitle() const {
    return _state->OfferedTitle("Undo");
}

std::string HostDriver::RedoTitle() const {
    return _state->OfferedTitle("Redo");
}

std::vector<std::string> HostDriver::TreeChildren(const std::string& node) {
    Settle();
    std::vector<std::string> labels;
    if (const QTreeWidgetItem* item = _state->RequireNode(node)) {
        for (int i = 0; i < item->childCount(); ++i) labels.push_back(item->child(i)->text(0).toStdString());
    }
    return labels;
}

std::vector<std::string> HostDriver::SelectedInTree() const {
    std::vector<std::string> labels;
    auto* tree = _state->window->findChild<QTreeWidget*>("Tree");
    // Walks the whole tree from top to bottom, so selected nodes inside collapsed branches are
    // listed too.
    for (QTreeWidgetItemIterator item(tree, QTreeWidgetItemIterator::Selected); *item; ++item) {
        labels.push_back((*item)->text(0).toStdString());
    }
    return labels;
}

void HostDriver::ClickInTree(const std::string& node, Keyboard held) {
    if (_state->PointAtNode(node)) _state->ClickHere(Mouse::Left, held);
}

void HostDriver::DoubleClickInTree(const std::string& node) {
    if (_state->PointAtNode(node)) _state->DoubleClickHere();
}

void HostDriver::RightClickInTree(const std::string& node) {
    if (_state->PointAtNode(node)) _state->ClickHere(Mouse::Right);
}

Picture HostDriver::GrabTreeRow(const std::string& node) {
    Settle();
    QTreeWidgetItem* item = _state->RequireNode(node);
    if (!item) return {};
    QTreeWidget& tree = *item->treeWidget();
    // The row's rectangle is relative to the viewport, and that of a row scrolled out of sight
    // lies outside what can be grabbed.
    tree.scrollToItem(item);
    return ToPicture(tree.viewport()->grab(tree.visualItemRect(item)).toImage());
}

Pixel HostDriver::Project(const ZYRMathPoint& point) const {
    const ZYR3DViewer* viewer = Viewer();
    if (!viewer) {
        _state->Fail("No view shows the scene: there is no document");
        return {-1, -1};
    }
    // A point that has no pixel in the view becomes (-1, -1), which is outside any widget, so
    // callers can tell it apart.
    const ZYRMathPoint2Df pixel = viewer->GetPixelFromPoint(point).value_or(ZYRMathPoint2Df(-1, -1));
    return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
}

// Asks the same question as PointAt, but moves nothing and answers false for a covered pixel where
// PointAt would fail.
bool HostDriver::Reaches(Pixel pixel, const std::string& part) {
    const QWidget* widget = _state->Require(part);
    return widget && !ObstacleAt(*widget, {pixel.x, pixel.y});
}

// Takes a pixel in the part's own coordinates. Unlike PointAt it neither scrolls nor minds what
// lies on top, so a journey can also move onto something that covers the part.
void HostDriver::MoveTo(Pixel pixel, const std::string& part) {
    if (QWidget* widget = _state->Require(part)) _state->input.MoveTo(*widget, {pixel.x, pixel.y});
    Settle();
}

void HostDriver::Press(Mouse button) {
    _state->input.Press(ToQt(button));
    Settle();
}

void HostDriver::Release(Mouse button) {
    _state->input.Release(ToQt(button));
    Settle();
}

void HostDriver::Wheel(int notches) {
    _state->input.Wheel(notches);
    Settle();
}

void HostDriver::ClickAt(Pixel pixel, Mouse button, Keyboard held) {
    MoveTo(pixel);
    _state->ClickHere(button, held);
}

void HostDriver::DoubleClickAt(Pixel pixel) {
    MoveTo(pixel);
    _state->DoubleClickHere();
}

void HostDriver::Drag(Pixel from, Pixel to, Mouse button, const std::string& part) {
    MoveTo(from, part);
    if (QWidget* widget = _state->Require(part)) _state->DragFromHere(*widget, {from.x, from.y}, {to.x, to.y}, button);
}

void HostDriver::DropFiles(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (const QWidget* view = _state->Require("View")) VirtualInput::Drop(*view, urls);
    Settle();
}

void HostDriver::PressKey(const std::string& keys) {
    const QKeySequence sequence(QString::fromStdString(keys));
    // Accepts one key with its modifiers. A chord of two, such as "Ctrl+K, Ctrl+S", counts as 2
    // and an empty text as 0, and both are refused.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return Fail("Not a key: " + keys);
    _state->input.Strike(sequence[0]);
    Settle();
}

void HostDriver::HoldKey(Keyboard key) {
    if (key == Keyboard::None) return;
    _state->input.SetModifier(ToQt(key), true);
    Settle();
}

void HostDriver::ReleaseKey(Keyboard key) {
    if (key == Keyboard::None) return;
    _state->input.SetModifier(ToQt(key), false);
    Settle();
}

void HostDriver::HoldKey(const std::string& key) {
    const QKeySequence sequence(QString::fromStdString(key));
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return Fail("Not a key: " + key);
    // Takes the key alone and leaves out modifiers in the text, so "Ctrl+A" would hold just A.
    // Modifiers are held through the other overload.
    _state->input.SetKey(sequence[0].key(), true);
    Settle();
}

void HostDriver::ReleaseKey(const std::string& key) {
    const QKeySequence sequence(QString::fromStdString(key));
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return Fail("Not a key: " + key);
    _state->input.SetKey(sequence[0].key(), false);
    Settle();
}

// Answers are used up one for each box, in the order in which they were queued. One that is still
// waiting when the window closes makes Quit fail.
void HostDriver::ExpectPopup(Answer answer) {
    _state->answers.push_back(answer);
}

void HostDriver::TolerateUnexpectedPopups(Answer answer) {
    _state->tolerated = answer;
}

void HostDriver::CancelProgressAt(int percent) {
    _state->cancelAt = percent;
}

const std::vector<ShownPopup>& HostDriver::Popups() const {
    return _state->popups;
}

void HostDriver::ForgetPopups() {
    // Pictures of popups are numbered by the length of this list, so the next one is "popup1"
    // again.
    _state->popups = {};
}

bool HostDriver::IsFileDialogShown() const {
    return ShownWindow<QFileDialog>() != nullptr;
}

void HostDriver::ChooseFile(const std::string& path, int filter) {
    QFileDialog* dialog = _state->RequireFileDialog();
    if (!dialog) return;
    // A negative filter keeps the dialog's present one. The filter is chosen before the name is
    // filled in, because Qt may change the suffix of the name when the filter changes while
    // saving.
    if (filter >= 0) ChooseInCombo("fileTypeCombo", filter);
    // Pasted, not typed: each key would open the completer's list over the dialog.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // The dialog has a Save or an Open button depending on its mode, and asking for the wrong one
    // would give none.
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    if (_state->PointAt(buttons->button(saving ? QDialogButtonBox::Save : QDialogButtonBox::Open))) _state->ClickHere();
}

void HostDriver::CancelFileDialog() {
    const QFileDialog* dialog = _state->RequireFileDialog();
    if (dialog && _state->PointAt(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel))) {
        _state->ClickHere();
    }
}

void HostDriver::RenderOnlyWhenLooking() {
    // From now on the 3D views skip drawing, except while Grab or Screenshot lifts the flag for
    // the length of a picture.
    ViewerWidget::skipsRendering = true;
}

namespace {

/// What `widget` shows, as drawn in its window, 3D views included.
QImage PartOfWindow(QWidget& widget) {
    // Lets the views draw for this grab and puts the former setting back when the function
    // returns.
    const ScopedValue rendering(ViewerWidget::skipsRendering, false);
    const QRect area(widget.mapTo(widget.window(), QPoint()), widget.size());
    // Scaled to the widget's logical size, so that a pixel of the picture is a coordinate of the
    // widget on a dense display too.
    return widget.window()->grab(area).toImage().scaled(area.size());
}

}  // namespace

Picture HostDriver::Grab(const std::string& part) {
    Settle();
    QWidget* widget = _state->Require(part);
    if (!widget) return {};
    return ToPicture(PartOfWindow(*widget));
}

void HostDriver::Screenshot(const std::string& name, const std::string& part) {
    const QString folder = qEnvironmentVariable("MANIKIN_SCREENSHOTS");
    // Without a folder in the environment nothing is written, so AnswerPopup can ask for a picture
    // of each box at no cost in ordinary runs.
    if (folder.isEmpty() || !_state->window) return;

    const ScopedValue rendering(ViewerWidget::skipsRendering, false);
    QPixmap shot;
    if (!part.empty()) {
        Settle();
        QWidget* widget = _state->Require(part);
        if (!widget) return;
        shot = QPixmap::fromImage(PartOfWindow(*widget));
    } else {
        QWidget& main = *_state->window;
        // This branch does not call Settle, as it is also reached from AnswerPopup while a message
        // box waits in its own event loop.
        shot = main.grab();
        QPainter painter(&shot);
        for (QWidget* window : ShownWindows()) {
            // Other windows are pasted at their offset from the main one: a dialog at (300, 200)
            // over a main window at (100, 50) is drawn at (200, 150). What sticks out beyond the
            // main window is cut off.
            if (window != &main)
                painter.drawPixmap(window->geometry().topLeft() - main.geometry().topLeft(), window->grab());
        }
    }
    QDir().mkpath(folder);
    if (!shot.save(QDir(folder).filePath(QString::fromStdString(name) + ".png"))) Fail("Cannot write " + name);
}
