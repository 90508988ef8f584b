// What the frame asks of model objects before it edits, moves or opens them.
#pragma once

#include <vector>

#include "core/Component.h"

class ZYRCommand;
class ZYRFrmEditor;
class ZYRMathTransformation;
class ZYRPathElement;

/// Opens the tool that edits an object, on a double click or on the menu's Edit. The object is selected by then.
class ZYRIEdit : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIEdit, ZYRBaseUnknown);

    /// The command that now handles the edit, which the frame has activated; null when none was needed.
    virtual ZYRCommand* Activate(ZYRPathElement* path) = 0;
};

/// The object's own, or for a product that of its representation; null when it has none.
Ref<ZYRIEdit> FindEditInterface(ZYRBaseUnknown* object);

/// Takes over how the compass moves a selected object. An object without it is moved through its ZYRIMovable.
class ZYRISelectMove3D : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRISelectMove3D, ZYRBaseUnknown);

    /// The object was selected. A failure refuses the move: the compass stays away.
    virtual HRESULT Select(ZYRPathElement* path) = 0;
    /// Where the compass stands, in the scene.
    virtual HRESULT GetPosition(ZYRMathTransformation& position) = 0;
    virtual HRESULT BeginMove() = 0;
    virtual HRESULT Move(const ZYRMathTransformation& position) = 0;
    virtual HRESULT EndMove() = 0;
};

/// Marks an object that is no product, and yet may bring the compass when selected, if its ZYRISelectMove3D agrees.
class ZYRILPSelectableForMove : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRILPSelectableForMove, ZYRBaseUnknown);
};

/// Leads from an object to the editor that shows it.
class ZYRIEditor : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIEditor, ZYRBaseUnknown);

    /// Null when the object's document is not open.
    virtual ZYRFrmEditor* GetEditor() = 0;
};

/// Called after new references of a type were created, with their instances.
class ZYRIDelegatePLMNewEdition : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIDelegatePLMNewEdition, ZYRBaseUnknown);

    virtual HRESULT OpenEditor(const std::vector<Ref<ZYRBaseUnknown>>& instances) = 0;
};
