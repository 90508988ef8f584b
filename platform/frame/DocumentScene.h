// Ties an editor to its 3D view: shows the document, turns clicks and hovers into selection, lights up what is
// selected, and puts the compass on it.
#pragma once

#include <vector>

#include "core/Callbacks.h"

class ZYR3DBagRep;
class ZYR3DCompass;
class ZYRFrmEditor;
class ZYRPathElement;
class ZYRPickPath;
class ZYRRep;
class ZYRViewer;

class DocumentScene {
public:
    explicit DocumentScene(ZYRFrmEditor& editor);
    ~DocumentScene();

    ZYR3DCompass* GetCompass() const { return _compass; }

    /// The product that was hit or, in the product being worked in, the feature. Null for the floor and empty space.
    Ref<ZYRPathElement> GetPathElement(const ZYRPickPath& pick) const;

    /// Frames the products that are selected or, with none, what stands on the floor.
    void Reframe(int milliseconds = 0);

private:
    /// The representations that were given one look, so that it can be taken from them again.
    struct Look {
        void (ZYRRep::*set)(bool);
        std::vector<Ref<ZYRRep>> reps;
    };

    ZYRViewer& Viewer() const;
    void OnClick(const ZYRCallbackEvent& event);
    void OnDoubleClick(const ZYRCallbackEvent& event);
    void OnHover(const ZYRCallbackEvent& event);
    void ShowSelection();
    void Apply(Look& look, const std::vector<Ref<ZYRPathElement>>& paths);

    ZYRFrmEditor& _editor;
    Ref<ZYR3DBagRep> _root;
    Ref<ZYR3DCompass> _compass;
    Look _highlight;
    Look _prehighlight;
    Subscriptions _subscriptions;
};
