// The interface of model objects that can be shown in a 3D view.
#pragma once

#include "core/Component.h"

class ZYR3DRep;

class ZYRI3DGeoVisu : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRI3DGeoVisu, ZYRBaseUnknown);

    /// The object's representation, built on first use and kept by the object; null when it has nothing to show.
    virtual ZYR3DRep* GetRep() = 0;
};
