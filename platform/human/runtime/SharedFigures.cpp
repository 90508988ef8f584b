/*
 * Lets humans share generated figures and pictures through two caches of weak references: figures
 * are found by their recipe, pictures by the address of their texture. The callers own the
 * results, so an entry dies with its last user and is swept out at the next lookup. Each cache has
 * its own mutex, and neither is taken while the other is held.
 */
#include "human/runtime/SharedFigures.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "human/runtime/SkinnedMesh.h"

namespace {

struct MadeFigure {
    FigureRecipe body;
    std::weak_ptr<const Figure> figure;
};

struct MadePicture {
    std::weak_ptr<const FigureImage> texture;
    WeakRef<ZYRPixelImage> image;
};

/// Figures may be made on worker threads.
std::mutex figuresMutex, picturesMutex;
std::vector<MadeFigure> figures;
std::unordered_map<const FigureImage*, MadePicture> pictures;

}  // namespace

std::shared_ptr<const Figure> SharedFigure(const FigureRecipe& body) {
    const auto find = [&]() -> std::shared_ptr<const Figure> {
        std::erase_if(figures, [](const MadeFigure& made) { return made.figure.expired(); });
        const auto found = std::ranges::find(figures, body, &MadeFigure::body);
        return found == figures.end() ? nullptr : found->figure.lock();
    };
    {
        const std::scoped_lock lock(figuresMutex);
        if (std::shared_ptr<const Figure> figure = find()) return figure;
    }
    // Generated outside the lock, which would hold every other human back; the first of two alike is kept.
    auto made = std::make_shared<const Figure>(GenerateFigure(body));
    // A figure without meshes is handed out but not kept, so the next call with its recipe
    // generates again.
    if (made->meshes.empty()) return made;
    const std::scoped_lock lock(figuresMutex);
    if (std::shared_ptr<const Figure> figure = find()) return figure;
    figures.push_back({body, made});
    return made;
}

Ref<ZYRPixelImage> SharedPixelImage(const std::shared_ptr<const FigureImage>& texture) {
    if (!texture) return nullptr;
    const std::scoped_lock lock(picturesMutex);
    // Swept before the lookup: a new texture may get the address of a freed one and must not find
    // its picture.
    std::erase_if(pictures, [](const auto& entry) { return entry.second.texture.expired() || !entry.second.image; });
    MadePicture& made = pictures[texture.get()];
    if (made.texture.lock() == texture && made.image) return made.image.Get();
    Ref<ZYRPixelImage> image = ToPixelImage(*texture);
    made = {texture, image};
    return image;
}
