// render_templates FOLDER: draws the thumbnail and the preview of every template from its real figure.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "core/Files.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/Offscreen.h"

namespace {

/// Heights are in millimetres.
struct Shot {
    // In pixels of the finished picture; it is drawn at twice that and then reduced.
    int width, height;
    /// How much of the scene the picture shows, and at what height its middle is.
    double span, middle;
};

constexpr double kViewAzimuth = ToRadians(-22), kViewElevation = ToRadians(5);
constexpr float kViewAngle = 9;

/// Brings the templates behind switches into the list.
void TurnSwitchesOn() {
    // Each of these replaces a value already set, and holds for this process and not for the shell
    // that started it.
    setenv("HanVeloraHuman", "1", 1);
    setenv("HanAvatarVR", "1", 1);
    setenv("ZYRHumanImportCollada", ResourcePath("humans/schematic/Female/VR_Avatar_female.han").c_str(), 1);
}

void StandAtEase(ZYRRTHuman& human) {
    using namespace JointId;
    // Gives the same angles, in degrees, to a left joint and its right counterpart, so the pose
    // stays symmetrical.
    const auto bend = [&](int left, double flexion, double abduction = 0) {
        for (const int id : {left, Right(left)})
            human.GetSkeleton()->GetJoint(id)->SetFAPAngles(ToRadians(flexion), ToRadians(abduction), 0, true);
    };
    const auto& morphs = human.GetRecipe().morphs;
    const double stoutness = morphs.contains("obese") ? morphs.at("obese") : 0;
    bend(Clavicle, 0, -4);
    // A stout figure holds its arms further from the body: at an "obese" of 1 the angle is -67
    // instead of -74. A recipe without that morph counts as 0.
    bend(UpperArm, 0, -74 + 7 * stoutness);
    bend(Forearm, 16);
    bend(Thumb1, 12, 22);
    // Needs consecutive ids from Index1 to Little3. Index1 bends by 12 degrees and each following
    // id by one more, so the fingers curl more towards the little one.
    for (int joint = Index1; joint <= Little3; ++joint) bend(joint, 12 + joint - Index1);
    human.UpdateSkinningVisu();
}

bool Photograph(ZYRRTHuman& human, const Shot& shot, const std::string& path) {
    constexpr int kOversampling = 2;
    const ZYRMathPoint target(0, 0, shot.middle);
    // The horizontal part has length 1, so a rise of the tangent puts the eye at exactly the
    // elevation.
    const ZYRMathDirection toEye(std::cos(kViewAzimuth), std::sin(kViewAzimuth), std::tan(kViewElevation));
    // The view angle counts from the middle of the picture to its edge, hence half the span: 2100
    // gives 1050 / tan(9°), about 6630 mm.
    const ZYRMathPoint eye = target + toEye * (shot.span / 2 / std::tan(ToRadians(kViewAngle)));
    ZYRPictureOptions options;
    ZYRVisInfiniteEnvironment& backdrop = options.environment.emplace();
    // The grid takes the value of the floor, so that its lines do not stand out.
    backdrop.grid = backdrop.bottom;
    const Ref<ZYRPixelImage> image = RenderImage(*human.GetRep(), ZYRCamera::LookingAt(eye, target, kViewAngle),
                                                 shot.width * kOversampling, shot.height * kOversampling, options);
    // Only the ending ".jpg" gives a JPEG; any other name, ".jpeg" included, is written as PNG.
    const char* format = path.ends_with(".jpg") ? "JPEG" : "PNG";
    if (image && SUCCEEDED(image->CreateZoomedImage(shot.width, shot.height)->WriteToFile(format, path))) return true;
    std::fprintf(stderr, "Cannot draw or write %s\n", path.c_str());
    return false;
}

bool Render(const HumanTemplateData& data, const std::string& folder) {
    const RecipeResult loaded = LoadRecipe(data.tmpl);
    if (!loaded.recipe) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return false;
    }
    HumanData humanData;
    const auto human = MakeRef<ZYRRTHuman>(humanData, *loaded.recipe);
    StandAtEase(*human);
    // Read from the rest frames, so the pose does not affect it. For a stature of 1750 the
    // thumbnail spans 1155 around a height of 1286, which is about 709 to 1864; the preview spans
    // -100 to 2000 for everyone.
    const double stature = human->GetSkeleton()->GetRestFrames()[JointId::HeadTop].GetOrigin().z;
    // All previews have one scale, so that statures compare; a thumbnail shows the figure from the thighs up.
    const Shot thumbnail{190, 250, 0.66 * stature, 0.735 * stature}, preview{360, 528, 2100, 950};
    return Photograph(*human, thumbnail, JoinPath(folder, data.thumbnail)) &&
           Photograph(*human, preview, JoinPath(folder, data.preview));
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: render_templates FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    // Has to come before the list is fetched, or the templates behind the switches may be left out
    // of it.
    TurnSwitchesOn();
    for (const HumanTemplateData& data : ZYRHumanUIRscServices::GetHumanCreationList())
        if (!Render(data, argv[1])) return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
