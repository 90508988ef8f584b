// render_bricks FOLDER: draws the thumbnail of every brick of the combinable figures, and the picture of each body that
// its navigator lays its buttons over, from the real figures.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "core/Files.h"
#include "human/figure/Figure.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/BrickPictures.h"
#include "human/plm/Combiner.h"

namespace {

// Draws the brick pictures of the default man and then the default woman: the body first, then for
// each set and style a thumbnail and one small picture per texture. Each set name both selects
// what is painted and names the output folder. All pictures go through Write, and the first
// failure ends the program with a failing exit code, while files already written stay.
constexpr const char* kSets[] = {"Hair", "Top", "LeftGloves", "RightGloves", "Bottom", "Shoes", "Hat", "Glasses"};

bool Write(const Ref<ZYRPixelImage>& image, const std::string& path) {
    // The order matters: a null image stops the chain before a folder is made, and the folder has
    // to exist before the file is written.
    if (image && ZYRCreateDirectory(ZYRFilePath(path).directory) && SUCCEEDED(image->WriteToFile("PNG", path)))
        return true;
    std::fprintf(stderr, "Cannot draw or write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    // Checked after the application is built, because Qt takes the options it knows out of argc
    // and argv.
    if (argc != 2) {
        std::fputs("Usage: render_bricks FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    const std::string folder = argv[1];
    for (const bool female : {false, true}) {
        const RecipeResult loaded = LoadRecipe(DefaultHumanTemplate(female));
        if (!loaded.recipe) return EXIT_FAILURE;
        // Refers into loaded, which therefore has to live through the whole turn of the loop.
        const FigureRecipe& recipe = *loaded.recipe;
        const std::string document = "Kalvo" + recipe.SkeletonID();
        if (!Write(PaintBody(recipe, 180, 400), JoinPath(folder, "pictures/I_" + document + "_Body2DNavigator.png")))
            return EXIT_FAILURE;
        for (const std::string set : kSets) {
            const std::string setFolder = JoinPath(folder, "bricks/" + document + "/" + set);
            for (const std::string& style : BrickStyles(set)) {
                if (!Write(PaintBrick(recipe, set, style, kBrickThumbnailSide), JoinPath(setFolder, style + ".png")))
                    return EXIT_FAILURE;
                for (const BrickTexture& texture : BrickTexturesOf(set)) {
                    // For the set Hair, a style S and a texture T this ends in
                    // "Hair/_n_textures/_n_ui/S_T.png", next to the thumbnail "Hair/S.png".
                    const std::string path = setFolder + "/_n_textures/_n_ui/" + style + "_" + texture.name + ".png";
                    if (!Write(PaintBrick(recipe, set, style, kBrickColorSide, &texture.color), path))
                        return EXIT_FAILURE;
                }
            }
        }
    }
    return EXIT_SUCCESS;
}
