/*
 * Reads and writes the properties of a thumbnail's data block by name. DeclareProperties gives the
 * block its properties and their defaults, and the Refresh methods later copy the posture's state
 * into them. They go through Update, which compares before it writes.
 */
#include "posing/panel/PostureItem.h"

#include "core/Environment.h"
#include "human/plm/HumanInterfaces.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/ListView.h"

namespace {

/// Stands in for a thumbnail that has not been rendered.
ZYRPixelImage* PendingThumbnail() {
    // Loaded at the first call and then shared. The static reference keeps the image alive, so the
    // raw pointer returned stays valid.
    static const Ref<ZYRPixelImage> image =
        ZYRPixelImage::CreateFromFile(ZYRGetImagePathName("HumanGE/Posing/I_QEVRefresh.png"));
    return image;
}

}  // namespace

// Climbs from the widget through its fathers to the nearest view item. The handle is null if there
// is none.
PostureItem PostureItem::Holding(ZYRBaseUnknown* widget) {
    for (ZYRVidWidget* part = Cast<ZYRVidWidget>(widget); part; part = part->GetFatherWidget()) {
        if (const auto* viewItem = Cast<ZYRVidCtlBaseViewItem>(part)) return PostureItem(viewItem->GetElement());
    }
    return {};
}

void PostureItem::DeclareProperties(ZYRSYPDataBlockFactory& factory) {
    for (const char* text :
         {"Label", "TextureIcon", "TextureIconOn", "TooltipTitle", "TooltipShortHelp", "TooltipLongHelp"}) {
        factory.AddProperty(text, "");
    }
    for (const char* flag : {"ButtonLikeFlag", "ShowBlendButton", "ShowBlendPopup", "ShowDIWObar", "ShowRenamePopup",
                             "ShowLookAtProperties", "IsHandPreset", "IsThumbnailSet"}) {
        factory.AddProperty(flag, false);
    }
    for (const char* object : {"IconPixelImage", "BlendPixelImage", "Feature"}) factory.AddProperty(object);
    factory.AddProperty("TooltipType", ZYRVidTooltipType::Full);
}

void PostureItem::Set(std::string_view property, const ZYRSYPValue& value) const {
    if (_block) _block->SetProperty(property, value);
}

template <class T>
void PostureItem::Update(std::string_view property, const T& value) const {
    // A property that holds no value of type T differs from any value, so it is written.
    if (Get(property).As<T>() != value) Set(property, value);
}

void PostureItem::ShowBlendButton(bool shown) const {
    Update("ShowBlendButton", shown || IsSwitchSet("HanShowBlendButton"));
}

void PostureItem::RefreshTexts() const {
    const Ref<ZYRISpecObject> posture = GetPosture();
    // A preset has no posture and keeps the label it was given.
    if (!posture) return;
    Update<std::string>("Label", posture->GetAlias());
    Update<std::string>("TooltipShortHelp", posture->GetAlias());
}

void PostureItem::RefreshImage() const {
    const Ref<ZYRIHumanPosture> posture = Query<ZYRIHumanPosture>(GetPosture());
    if (!posture) return;
    ZYRPixelImage* thumbnail = posture->GetThumbnail();
    Update("IconPixelImage", thumbnail ? thumbnail : PendingThumbnail());
    // Kept apart from the image, which cannot tell a real thumbnail from the placeholder.
    Update("IsThumbnailSet", thumbnail != nullptr);
}

void PostureItem::RefreshInWorkBar(const ZYRISpecObject* inWorkObject) const {
    // The null test matters: without it, a preset, whose posture is null, would match a null
    // object in work and show the bar.
    Update("ShowDIWObar", inWorkObject && GetPosture() == inWorkObject);
}
