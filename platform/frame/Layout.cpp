/*
 * Keeps the list of open editors and decides which one is current. Opening, closing and switching
 * go through MakeCurrent, which moves the current viewer and undo stack along with the editor,
 * while the callers send the events around it.
 */
#include "frame/Layout.h"

#include <algorithm>

#include "command/Application.h"
#include "frame/Editor.h"
#include "frame/Player.h"
#include "model/Document.h"
#include "scene/ZYR3DCompass.h"
#include "scene/ZYRViewer.h"

ZYRFrmWindow::ZYRFrmWindow() : _viewer(MakeRef<ZYR3DViewer>("View")), _plmCompass(MakeRef<ZYRAfrPLMCompass>()) {}

ZYRFrmWindow::~ZYRFrmWindow() = default;

ZYRIPLMCompassPlayerUI* ZYRFrmWindow::GetPlayerUI() const {
    return _plmCompass;
}

ZYRFrmLayout* ZYRFrmLayout::GetCurrentLayout() {
    static auto* layout = new ZYRFrmLayout;  // Never destroyed: static commands may still ask for it at exit.
    return layout;
}

ZYRFrmEditor* ZYRFrmLayout::OpenDocument(ZYRDocument* document) {
    const auto editor = MakeRef<ZYRFrmEditor>(document ? Ref(document) : ZYRDocument::New());
    // Listed first, because SetCurrentEditor ignores an editor that is not in the list.
    _editors.push_back(editor);
    SetCurrentEditor(editor);
    return editor;
}

void ZYRFrmLayout::CloseEditor(ZYRFrmEditor* editor) {
    const Ref<ZYRFrmEditor> closing = editor;
    // From here on FindEditor no longer finds the editor, though `closing` keeps it alive. A
    // player that closes below sees by this that it has no active object to give back.
    if (std::erase(_editors, closing) == 0) return;

    // Commands hand back the compass and restore the view as they end, which they only do for the current editor.
    ZYRFrmEditor* const previous = _current;
    MakeCurrent(editor);
    editor->GetWindow()->GetPLMCompass()->ClosePlayer();
    editor->GetCompass()->Destroy();
    DispatchCallbacks(this, ZYRFrmEditor::EDITOR_DEACTIVATED(), nullptr, editor);
    DispatchCallbacks(this, ZYRFrmEditor::EDITOR_CLOSE_ENDED(), nullptr, editor);
    editor->GetWindow()->GetViewer()->Destroy();

    // The commands that have just ended are deleted first, and may look at the model until then.
    ZYRApplication::OnIdle([closing] { closing->GetDocument()->Close(); }).Detach();

    // With A, B and C open and C current, closing A puts C back without an event; closing C leaves
    // none current, so B is activated without a second deactivation of C.
    MakeCurrent(previous == editor ? nullptr : previous);
    if (!_current && !_editors.empty()) SetCurrentEditor(_editors.back());
}

void ZYRFrmLayout::CloseAllEditors() {
    while (!_editors.empty()) CloseEditor(_editors.front());
}

ZYRFrmWindow* ZYRFrmLayout::GetCurrentWindow() const {
    return _current ? _current->GetWindow() : nullptr;
}

ZYRFrmEditor* ZYRFrmLayout::FindEditor(const ZYRDocument* document) const {
    const auto found = std::ranges::find(_editors, document, &ZYRFrmEditor::GetDocument);
    return found == _editors.end() ? nullptr : found->Get();
}

void ZYRFrmLayout::SetCurrentEditor(ZYRFrmEditor* editor) {
    // A null or closed editor is not in the list, so the current one stays.
    if (editor == _current || std::ranges::count(_editors, editor, &Ref<ZYRFrmEditor>::Get) == 0) return;
    if (_current) DispatchCallbacks(this, ZYRFrmEditor::EDITOR_DEACTIVATED(), nullptr, _current);
    MakeCurrent(editor);
    DispatchCallbacks(this, ZYRFrmEditor::EDITOR_ACTIVATED(), nullptr, editor);
}

// Sends no events, which lets CloseEditor switch to an editor for a moment unnoticed by
// subscribers.
void ZYRFrmLayout::MakeCurrent(ZYRFrmEditor* editor) {
    _current = editor;
    ZYRViewer::SetCurrentViewer(editor ? editor->GetWindow()->GetViewer() : nullptr);
    UndoStack::SetCurrent(editor ? &editor->GetDocument()->GetUndoStack() : nullptr);
}
