/*
 * Shows the 3D view of the current editor, with a context bar floating over it, or the invitation
 * when there is none. SetEditor first drops what was tied to the former editor, then builds the
 * view and listens to its viewer, selection and undo stack. A change in the last two asks for a
 * refill at idle time, and FillContextBar then rebuilds the bar from what the workbench provides.
 * Right clicks go out through the callback, and dropped files go to a receiver.
 */
#include "ViewArea.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Actions.h"
#include "HostTexts.h"
#include "command/Application.h"
#include "frame/ApplicationFrame.h"
#include "frame/DocumentScene.h"
#include "frame/Drop.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "frame/Menus.h"
#include "model/Document.h"
#include "model/Selection.h"
#include "scene/private/ViewerWidget.h"

namespace {

QWidget* CreateInvitation(QAction* newDocument) {
    auto* button = new QPushButton(newDocument->icon(), newDocument->iconText());
    button->setObjectName("NewDocumentButton");
    QObject::connect(button, &QPushButton::clicked, newDocument, &QAction::trigger);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);
    column->addWidget(new QLabel(HostText("View.NoDocument")), 0, Qt::AlignCenter);
    column->addWidget(button, 0, Qt::AlignCenter);
    return page;
}

// Links that are not local files are left out, so dragging only a web address gives an empty list
// and dragEnterEvent does not accept it.
std::vector<ZYRUnicodeString> LocalFilesOf(const QMimeData& data) {
    std::vector<ZYRUnicodeString> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    }
    return files;
}

}  // namespace

ViewArea::ViewArea(QAction* newDocument, std::function<void(ZYRPathElement&, QPoint)> showMenu)
    : _showMenu(std::move(showMenu)), _pages(new QStackedLayout(this)) {
    // The invitation is the first page and stays for good; a view is added after it and removed
    // again.
    _pages->addWidget(CreateInvitation(newDocument));
    setAcceptDrops(true);
}

void ViewArea::SetEditor(ZYRFrmEditor* editor) {
    _subscriptions.Reset();
    _refill.Reset();
    _editor = editor;
    // Comes before the early return, so that a null editor removes the bar too.
    FillContextBar();
    // Deleting the view also takes it out of the stacked layout, which leaves the invitation as
    // the page to show.
    delete std::exchange(_view, nullptr);
    if (!editor) return;

    ZYR3DViewer* viewer = editor->GetWindow()->GetViewer();
    _view = new ViewerWidget(*viewer);
    _pages->setCurrentIndex(_pages->addWidget(_view));
    _view->lower();  // Banners and floating panels lie over it.
    _view->setFocus();

    _subscriptions += Subscribe(viewer, ZYRViewer::VIEWER_CONTEXT_MENU(), this, &ViewArea::OnContextMenu);
    // The bar is rebuilt only once the program is idle, not in the midst of the change that asks
    // for it.
    const auto refill = [this] { _refill = ZYRApplication::OnIdle([this] { FillContextBar(); }); };
    _subscriptions += Subscribe(editor->GetCSO(), ZYRCSOChangeNotification::ClassName(), refill);
    _subscriptions += Subscribe(&editor->GetDocument()->GetUndoStack(), UndoStack::CHANGED(), refill);
}

void ViewArea::OnContextMenu(const ZYRCallbackEvent& event) {
    const auto& click = *Cast<ZYRPickNotification>(event.notification);
    // A click that leads to no object in the scene opens no menu.
    if (const Ref<ZYRPathElement> path = _editor->GetScene().GetPathElement(click.GetPickPath())) {
        _showMenu(*path, _view->mapToGlobal(QPointF(click.GetPosition().x, click.GetPosition().y).toPoint()));
    }
}

void ViewArea::FillContextBar() {
    // The call may come while a button of the old bar is still handling its click, so deletion
    // waits for the event loop; hiding takes the bar away at once.
    if (QToolBar* old = std::exchange(_contextBar, nullptr)) {
        old->hide();
        old->deleteLater();
    }
    const bool selected = _editor && !_editor->GetCSO()->IsEmpty();
    const Ref<ZYRIAfrCtxBar> provider = selected ? QueryWorkbench<ZYRIAfrCtxBar>("AfrCtxBar") : nullptr;
    if (!provider) return;
    const ZYRAfrContextBar content = provider->FillContextBar();
    if (content.row->GetChildren().empty() && content.menu->GetChildren().empty()) return;

    _contextBar = new QToolBar(this);
    _contextBar->setObjectName("ContextBar");
    _contextBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _contextBar->setIconSize({20, 20});
    for (const ZYRCmdAccess* entry : content.row->GetChildren()) {
        const auto* starter = Cast<ZYRCmdStarter>(entry);
        // Entries that are not starters, or whose header gives no action, are skipped.
        if (QAction* action = starter ? CreateHeaderAction(starter->GetHeaderName(), _contextBar) : nullptr) {
            _contextBar->addAction(action);
            _contextBar->widgetForAction(action)->setObjectName(QString::fromStdString(starter->GetName()));
        }
    }

    auto* menu = new QMenu(HostText("ContextBar.More"), _contextBar);
    FillMenu(*menu, *content.menu);
    if (!menu->isEmpty()) {
        _contextBar->addAction(menu->menuAction());
        // QToolBar makes a QToolButton for a menu's action, so the cast holds. The button opens
        // its menu at the first press.
        static_cast<QToolButton*>(_contextBar->widgetForAction(menu->menuAction()))
            ->setPopupMode(QToolButton::InstantPopup);
    }
    // The provider may offer only commands that yield no action, and the bar would then be empty.
    _contextBar->setVisible(!_contextBar->actions().isEmpty());
    PlaceContextBar();
}

void ViewArea::PlaceContextBar() {
    constexpr int kMargin = 16;
    if (!_contextBar) return;
    // The bar belongs to no layout, so it must take its size before it is centred. In an area of
    // 1000 by 600, a bar of 300 by 40 goes to 350, 544.
    _contextBar->adjustSize();
    _contextBar->move((width() - _contextBar->width()) / 2, height() - _contextBar->height() - kMargin);
}

void ViewArea::resizeEvent(QResizeEvent*) {
    PlaceContextBar();
}

void ViewArea::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here brings no drop, so dropEvent can count on an editor and at
    // least one file.
    if (_editor && !LocalFilesOf(*event->mimeData()).empty()) event->acceptProposedAction();
}

void ViewArea::dropEvent(QDropEvent* event) {
    // The workbench's own receiver has precedence; the general one serves when there is none.
    Ref<ZYRIAfrDnDExternalObjects> receiver = QueryWorkbench<ZYRIAfrDnDExternalObjects>(kDropRole);
    if (!receiver) receiver = MakeRef<ZYRExtIAfrDnDExternalObjects>();

    const QPoint point = event->position().toPoint();
    ZYRUnicodeString message;
    if (receiver->DropExternalObjects(LocalFilesOf(*event->mimeData()), {point.x(), point.y()}, message) ==
        DropResult::Taken) {
        event->acceptProposedAction();
    } else {
        ZYRApplicationFrame::GetFrame()->SetMessage(ZYRApplicationFrame::MessageKind::Notice, message);
    }
}
