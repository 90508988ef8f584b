// An open document, and what the user is doing with it: what is selected, and which object is being worked in.
#pragma once

#include <memory>

#include "command/Command.h"

class DocumentScene;
class ZYR3DCompass;
class ZYRCSO;
class ZYRDocument;
class ZYRFrmWindow;
class ZYRHSO;
class ZYRISO;
class ZYRPSO;
class ZYRPathElement;

/// Editors are made and closed by ZYRFrmLayout, which owns them.
class ZYRFrmEditor : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRFrmEditor, ZYRBaseUnknown);

    explicit ZYRFrmEditor(ZYRDocument* document);
    ~ZYRFrmEditor() override;

    /// Null while no document is open.
    static ZYRFrmEditor* GetCurrentEditor();

    /// These five are subscribed on the layout, and name the editor as their publisher.
    static constexpr ZYREventName EDITOR_ACTIVATED() { return "EDITOR_ACTIVATED"; }
    static constexpr ZYREventName EDITOR_DEACTIVATED() { return "EDITOR_DEACTIVATED"; }
    /// The editor is still the current one, and its document, its sets and its viewer are whole.
    static constexpr ZYREventName EDITOR_CLOSE_ENDED() { return "EDITOR_CLOSE_ENDED"; }
    static constexpr ZYREventName UIACTIVEOBJECT_TOBECHANGED() { return "UIACTIVEOBJECT_TOBECHANGED"; }
    static constexpr ZYREventName UIACTIVEOBJECT_CHANGED() { return "UIACTIVEOBJECT_CHANGED"; }
    /// These two are subscribed on the editor.
    static constexpr ZYREventName PROMPT_CHANGED() { return "PROMPT_CHANGED"; }
    static constexpr ZYREventName UIACTIVEOBJECT_CHANGECOMPLETED() { return "UIACTIVEOBJECT_CHANGECOMPLETED"; }

    ZYRDocument* GetDocument() const { return _document; }
    ZYRFrmWindow* GetWindow() const { return _window; }
    ZYR3DCompass* GetCompass() const;
    DocumentScene& GetScene() const { return *_scene; }

    /// The selected, highlighted, preselected and interactive objects. They are the editor's own sets, never null: a
    /// change to one needs no handing back. What leaves the selection leaves the highlighted set too.
    ZYRCSO* GetCSO() const { return _cso; }
    ZYRHSO* GetHSO() const { return _hso; }
    ZYRPSO* GetPSO() const { return _pso; }
    ZYRISO* GetISO() const { return _iso; }

    /// The path of the object being worked in; at first, and again when that object is removed, the root product's.
    ZYRPathElement* GetUIActiveObject() const { return _activePath; }
    /// Makes a copy of the path the active one, between the three UIACTIVEOBJECT events. Does nothing if it already is.
    void SetUIActiveObject(const ZYRPathElement& path);
    /// The path that was the active one before the last change, for what makes an object active for a while and
    /// gives the place back; the root product's at first, and again when that object is removed.
    ZYRPathElement* GetFormerUIActiveObject() const { return _formerActivePath; }

    /// What shows as selected: the leaf of each path from the root, and every object of the paths that commands have
    /// made up themselves, such as the bones of a limb.
    std::vector<ZYRBaseUnknown*> GetSelectedObjects() const;
    /// What a click on an object does: it becomes the selection, or with `toggle` joins or leaves it. A null path
    /// stands for a click on nothing.
    void Select(ZYRPathElement* path, bool toggle = false);
    /// What hovering does: the path takes the place of the last one in the preselection.
    void Preselect(ZYRPathElement* path);
    /// What a double click does: starts the object's ZYRIEdit or, for a product, makes it the active object.
    void Edit(ZYRPathElement& path);

    /// The text of the prompt line while this editor is the current one.
    const ZYRUnicodeString& GetPrompt() const { return _prompt; }
    void SetPrompt(const ZYRUnicodeString& prompt);

private:
    void ForgetRemovedObject(const ZYRCallbackEvent& removal);

    Ref<ZYRDocument> _document;
    Ref<ZYRCSO> _cso;
    Ref<ZYRHSO> _hso;
    Ref<ZYRPSO> _pso;
    Ref<ZYRISO> _iso;
    Ref<ZYRPathElement> _activePath;
    Ref<ZYRPathElement> _formerActivePath;
    Ref<ZYRPathElement> _preselected;
    Ref<ZYRFrmWindow> _window;
    std::unique_ptr<DocumentScene> _scene;
    ZYRUnicodeString _prompt;
    Subscriptions _subscriptions;
};

/// When activated, makes the first selected path the current editor's active object, and ends.
class ZYRFrmActivateCommand : public ZYRCommand {
    ZYR_COMPONENT(ZYRFrmActivateCommand, ZYRCommand);

    ZYRFrmActivateCommand();
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
};
