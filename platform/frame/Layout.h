// The open documents and their windows. They need no host: a test can open a document and never show it.
#pragma once

#include <vector>

#include "core/Callbacks.h"

class ZYR3DViewer;
class ZYRAfrPLMCompass;
class ZYRDocument;
class ZYRFrmEditor;
class ZYRIPLMCompassPlayerUI;

/// The view of a document.
class ZYRFrmWindow : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRFrmWindow, ZYRBaseUnknown);

    ZYRFrmWindow();
    ~ZYRFrmWindow() override;

    ZYR3DViewer* GetViewer() const { return _viewer; }
    ZYRAfrPLMCompass* GetPLMCompass() const { return _plmCompass; }
    ZYRIPLMCompassPlayerUI* GetPlayerUI() const;

private:
    Ref<ZYR3DViewer> _viewer;
    Ref<ZYRAfrPLMCompass> _plmCompass;
};

/// Owns the editors, one of which is current, and carries their events (see ZYRFrmEditor).
class ZYRFrmLayout : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRFrmLayout, ZYRBaseUnknown);

    /// The one layout; never null.
    static ZYRFrmLayout* GetCurrentLayout();

    /// Opens an editor on the document, by default a new one, and makes it current.
    ZYRFrmEditor* OpenDocument(ZYRDocument* document = nullptr);
    /// Ends the editor's commands. The editor opened before it, if any, becomes current.
    void CloseEditor(ZYRFrmEditor* editor);
    void CloseAllEditors();

    /// Both null while no document is open.
    ZYRFrmEditor* GetCurrentEditor() const { return _current; }
    ZYRFrmWindow* GetCurrentWindow() const;
    /// Null when the document is not open.
    ZYRFrmEditor* FindEditor(const ZYRDocument* document) const;
    /// Makes an open editor current, and so has the host show it.
    void SetCurrentEditor(ZYRFrmEditor* editor);

private:
    void MakeCurrent(ZYRFrmEditor* editor);

    std::vector<Ref<ZYRFrmEditor>> _editors;
    ZYRFrmEditor* _current = nullptr;
};
