/*
 * Keeps the state of one open document: its four object sets, its active path with the former one,
 * and its prompt. Clicks, hovers and double clicks arrive as Select, Preselect and Edit, which
 * change the sets or the active path; the subscriptions made in the constructor then carry
 * removals through to the rest. Changes of the active object are announced on the layout, and
 * their completion on the editor itself.
 */
#include "frame/Editor.h"

#include <utility>

#include "frame/DocumentScene.h"
#include "frame/Layout.h"
#include "frame/ObjectInterfaces.h"
#include "model/Document.h"
#include "model/Selection.h"

ZYRFrmEditor::ZYRFrmEditor(ZYRDocument* document)
    : _document(document),
      _cso(MakeRef<ZYRCSO>()),
      _hso(MakeRef<ZYRHSO>()),
      _pso(MakeRef<ZYRPSO>()),
      _iso(MakeRef<ZYRISO>()),
      _activePath(document->GetRoot()->GetPath()),
      _formerActivePath(_activePath),
      _window(MakeRef<ZYRFrmWindow>()),
      _scene(std::make_unique<DocumentScene>(*this)) {
    _subscriptions += Subscribe(_document, ModelObject::DELETED(), this, &Self::ForgetRemovedObject);
    _subscriptions += Subscribe(_cso, ZYRCSOChangeNotification::ClassName(), [this](const ZYRCallbackEvent& event) {
        const auto* change = Cast<ZYRCSOChangeNotification>(event.notification);
        for (const ZYRPathElement* path : change->removed) {
            // A path listed as removed that is in the selection when the event arrives keeps its
            // highlight.
            if (!_cso->IsMember(path)) _hso->RemoveElement(path, Notify::Later);
        }
        _hso->DispatchChange();
    });
}

ZYRFrmEditor::~ZYRFrmEditor() = default;

ZYRFrmEditor* ZYRFrmEditor::GetCurrentEditor() {
    return ZYRFrmLayout::GetCurrentLayout()->GetCurrentEditor();
}

ZYR3DCompass* ZYRFrmEditor::GetCompass() const {
    return _scene->GetCompass();
}

void ZYRFrmEditor::SetUIActiveObject(const ZYRPathElement& path) {
    if (path == *_activePath) return;
    // The copy is made before the former path is let go, so `path` may be the former path itself.
    // Subscribers to the first event still read the old active path, those to the second the new
    // one.
    const auto copy = MakeRef<ZYRPathElement>();
    for (ZYRBaseUnknown* object : path) copy->AddFatherElement(object);

    ZYRFrmLayout* layout = ZYRFrmLayout::GetCurrentLayout();
    DispatchCallbacks(layout, UIACTIVEOBJECT_TOBECHANGED(), nullptr, this);
    _formerActivePath = std::exchange(_activePath, copy);
    DispatchCallbacks(layout, UIACTIVEOBJECT_CHANGED(), nullptr, this);
    DispatchCallbacks(this, UIACTIVEOBJECT_CHANGECOMPLETED());
}

std::vector<ZYRBaseUnknown*> ZYRFrmEditor::GetSelectedObjects() const {
    std::vector<ZYRBaseUnknown*> objects;
    for (const ZYRPathElement* path : _cso->GetElements()) {
        // A path root/A/B gives B; a path of three bones without the root gives all three.
        if (path->Contains(_document->GetRoot())) {
            objects.push_back(path->GetLeaf());
        } else {
            objects.insert(objects.end(), path->begin(), path->end());
        }
    }
    return objects;
}

void ZYRFrmEditor::Select(ZYRPathElement* path, bool toggle) {
    if (toggle && _cso->IsMember(path)) return _cso->RemoveElement(path);
    if (!toggle) {
        _hso->Empty();
        // The emptying is held back from subscribers, to go out with the addition that follows.
        _cso->Empty(Notify::Later);
    }
    _cso->AddElement(path);
}

void ZYRFrmEditor::Preselect(ZYRPathElement* path) {
    if (path && _preselected && *path == *_preselected) return;
    // Takes out just the path that the last hover put in, so other members of the set stay.
    _pso->RemoveElement(std::exchange(_preselected, path), Notify::Later);
    _pso->AddElement(path);
}

void ZYRFrmEditor::Edit(ZYRPathElement& path) {
    // Starting an edit can change the sets, which may hold the last other reference to the path.
    const Ref<ZYRPathElement> keepAlive = &path;
    const DispatchScope scope;
    if (const Ref<ZYRIEdit> edit = FindEditInterface(path.GetLeaf())) {
        ZYRCommand* command = edit->Activate(&path);
        if (command && !command->HasStatusChangePending()) command->RequestStatusChange();
    } else if (Cast<ZYRIPLMNavOccurrence>(path.GetLeaf())) {
        SetUIActiveObject(path);
    }
}

void ZYRFrmEditor::SetPrompt(const ZYRUnicodeString& prompt) {
    // The new text is stored before the event goes out, so subscribers read it from GetPrompt; an
    // equal text sends nothing.
    if (std::exchange(_prompt, prompt) != prompt) DispatchCallbacks(this, PROMPT_CHANGED());
}

void ZYRFrmEditor::ForgetRemovedObject(const ZYRCallbackEvent& removal) {
    for (ZYRSO* set : std::initializer_list<ZYRSO*>{_pso, _hso, _iso, _cso}) {
        set->RemoveElementsHolding(removal.publisher);
    }
    if (_activePath->Contains(removal.publisher)) SetUIActiveObject(*_document->GetRoot()->GetPath());
    // Must follow the line above: if root/A was active and A is removed, SetUIActiveObject has
    // just made root/A the former path.
    if (_formerActivePath->Contains(removal.publisher)) _formerActivePath = _document->GetRoot()->GetPath();
}

ZYRFrmActivateCommand::ZYRFrmActivateCommand() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {}

ZYRStatusChange ZYRFrmActivateCommand::Activate(ZYRCommand*, ZYRNotification*) {
    RequestDelayedDestruction();
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    if (!editor || editor->GetCSO()->IsEmpty()) return ZYRStatusChange::NothingToDo;
    editor->SetUIActiveObject(*editor->GetCSO()->GetElements().front());
    return ZYRStatusChange::Done;
}
