// How another module adds its own templates to the creation panel: it registers a component with this interface.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"

class ZYRIHumanCreationProvider : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIHumanCreationProvider, ZYRBaseUnknown);

    /// Names the message catalogue that holds "<key>.Info" for each template, and the resource catalogue that holds
    /// "<key>.Thumbnail.Picture", "<key>.Preview.Picture" and "<key>.Descriptors". Must not be null.
    virtual const char* GetCatalogName() = 0;
    virtual HRESULT GetTemplates(std::vector<std::string>& maleKeys, std::vector<std::string>& femaleKeys) = 0;
    /// The user has chosen the template of that key.
    virtual HRESULT CreateHuman(const std::string& key) = 0;
};
