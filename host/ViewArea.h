// The middle of the window: the current document's 3D view and its context bar, or an invitation to open a document.
#pragma once

#include <QWidget>
#include <functional>

#include "core/Callbacks.h"

class QStackedLayout;
class QToolBar;
class ZYRFrmEditor;
class ZYRPathElement;

/// It also takes the files that are dropped on it.
class ViewArea : public QWidget {
public:
    /// `showMenu` gets the object that was right-clicked and a position on the screen.
    ViewArea(QAction* newDocument, std::function<void(ZYRPathElement&, QPoint)> showMenu);

    /// Null shows the invitation.
    void SetEditor(ZYRFrmEditor* editor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnContextMenu(const ZYRCallbackEvent& event);
    void FillContextBar();
    void PlaceContextBar();

    std::function<void(ZYRPathElement&, QPoint)> _showMenu;
    WeakRef<ZYRFrmEditor> _editor;
    QStackedLayout* _pages;
    QWidget* _view = nullptr;
    QToolBar* _contextBar = nullptr;
    Subscriptions _subscriptions;
    Subscription _refill;
};
