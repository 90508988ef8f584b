// What the panels offer from the resources: templates of humans, presets, and the attributes of catalogue entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PrivateInterfaces/Presets.h"
#include "core/Component.h"
#include "human/figure/HumanTemplate.h"

class ZYRPixelImage;
struct ZYRVidColor;
class ZYRRTHuman;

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

    // Presets, read anew at each call from the folder of a skeleton. What is missing there is left out.

    static PosturePresets LoadPosturePresets(const char* skeletonID, bool female);
    /// The path of the first preset of that type and name; empty when there is none.
    static ZYRString GetPresetPostureFilename(const PosturePresets& presets, PostureType type, std::string_view name);
    /// `relpath` leads from the installation to the skeletons' folders.
    static AnimationPresets LoadAnimationPresets(const char* relpath, const char* skeletonID, bool female,
                                                 const char* file_extension, const char* nls_catalog);
    static ZYRString GetPresetAnimationFilename(const AnimationPresets& presets, std::string_view name);

    // Files that are kept with a human.

    /// Replaces both lists by the names and the contents of the files that the human keeps under `key`.
    static HRESULT RetrieveFilesFromKDB(ZYRRTHuman* humanInst, std::string_view key, std::vector<std::string>& names,
                                        std::vector<std::string>& contents);
    /// The label of such a file: its name from the first "/" on, that one included.
    static std::string getFilenameFromPath(std::string_view path, bool cutExtension);

    // Attributes of an entry of a resource catalogue: "<key>.Color", ".Icon", ".Picture" and ".Index". E_FAIL when one
    // is missing or does not convert; E_INVALIDARG for an image that is already set.

    static HRESULT RetrieveColorAttrFromKey(std::string_view catalog, std::string_view key, ZYRVidColor& color);
    static HRESULT RetrieveIconAttrFromKey(std::string_view catalog, std::string_view key, Ref<ZYRPixelImage>& image);
    static HRESULT RetrievePictureAttrFromKey(std::string_view catalog, std::string_view key,
                                              Ref<ZYRPixelImage>& image);
    static HRESULT RetrieveIndexAttrFromKey(std::string_view catalog, std::string_view key, int& index);
};
