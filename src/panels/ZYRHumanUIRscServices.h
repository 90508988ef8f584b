// What the panels offer from the resources: the templates of humans, and the attributes of catalogue entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "human/figure/HumanTemplate.h"

class ZYRPixelImage;
struct ZYRVidColor;

/// One template that a human can be created from.
struct HumanTemplateData {
    /// Also its label. "import" is the entry for a file of the user's.
    std::string name;
    /// The message catalogue and the key of its information text; when empty, the creation panel chooses them.
    std::string catalog;
    std::string infoKey;
    /// Names of images on the graphic path.
    std::string thumbnail;
    std::string preview;
    /// Badges that are drawn over the thumbnail.
    std::vector<std::string> descriptorIcons;
    HumanTemplate tmpl;
};

class ZYRHumanUIRscServices {
public:
    enum class EHumanGender { Man = 1, Woman = 2 };

    ZYRHumanUIRscServices() = delete;

    // Templates.

    /// Built at the first call, from the switches and the creation providers as they are then.
    static const std::vector<HumanTemplateData>& GetHumanCreationList();

    // Attributes of an entry of a resource catalogue: "<key>.Color", ".Icon", ".Picture" and ".Index". E_FAIL when one
    // is missing or does not convert; E_INVALIDARG for an image that is already set.

    static HRESULT RetrieveColorAttrFromKey(std::string_view catalog, std::string_view key, ZYRVidColor& color);
    static HRESULT RetrieveIconAttrFromKey(std::string_view catalog, std::string_view key, Ref<ZYRPixelImage>& image);
    static HRESULT RetrievePictureAttrFromKey(std::string_view catalog, std::string_view key,
                                              Ref<ZYRPixelImage>& image);
    static HRESULT RetrieveIndexAttrFromKey(std::string_view catalog, std::string_view key, int& index);
};
