// render_views FOLDER: draws the default man and woman, and a man in shorts, from the front, the side, the face and the
// hand, seated, with the arms overhead and at the limits, so that the figure can be judged by eye after a change.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/Files.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/Offscreen.h"

namespace {

using Pose = std::function<void(ZYRRTHuman&)>;

/// A camera aimed at a joint from a direction in the human's frame (degrees from +X about Z, and above the horizon).
struct View {
    // Becomes the last part of the file name, so it has to be unique within the table.
    const char* name;
    Pose pose;
    // For paired joints this is the left one, so the hand, elbow and foot pictures show the left
    // side.
    int joint;
    // Added to the joint's position in the scene without being turned, so it does not follow the
    // rotation of the joint.
    ZYRMathVector offset;
    double azimuth, elevation;
    /// Millimetres of the scene that the picture spans.
    double span;
};

// Counted from the middle of the picture to its edge, not from edge to edge.
constexpr float kViewAngle = 12;
constexpr int kWidth = 480, kHeight = 640;

// Takes a left joint and gives its right counterpart the same angles, all in degrees, so every
// pose here is symmetrical.
void Bend(ZYRRTHuman& human, int left, double flexion, double abduction = 0, double pronation = 0) {
    for (const int id : {left, JointId::Right(left)})
        human.GetSkeleton()->GetJoint(id)->SetFAPAngles(ToRadians(flexion), ToRadians(abduction), ToRadians(pronation),
                                                        true);
}

// Leaves the human in the posture in which it was built.
void Standing(ZYRRTHuman&) {}

void Seated(ZYRRTHuman& human) {
    using namespace JointId;
    // Thighs and calves at right angles make the seat; the arms are then lowered and the forearms
    // brought forward.
    Bend(human, Thigh, 90);
    Bend(human, Calf, 90);
    Bend(human, UpperArm, 0, -70);
    Bend(human, Forearm, 60);
}

void ArmsOverhead(ZYRRTHuman& human) {
    using namespace JointId;
    Bend(human, Clavicle, 0, 15);
    Bend(human, UpperArm, 0, 80);
    Bend(human, Forearm, 20);
}

void Fist(ZYRRTHuman& human) {
    using namespace JointId;
    Bend(human, Forearm, 30);
    // The remainder is the place within a finger: 0, 1 and 2 give 40, 60 and 80 degrees, so each
    // finger curls more towards its tip. This needs three consecutive ids per finger.
    for (int joint = Index1; joint <= Little3; ++joint) Bend(human, joint, 40 + 20 * ((joint - Index1) % 3));
    Bend(human, Thumb1, 20, 10);
}

/// Every joint of the limbs as far as it flexes, where the flesh is squeezed most.
void AtTheLimits(ZYRRTHuman& human) {
    using namespace JointId;
    // More than these joints can bend, so the pose relies on SetFAPAngles to stop each one at its
    // own limit.
    constexpr double kBeyond = 180;
    Bend(human, UpperArm, kBeyond, -30);
    Bend(human, Forearm, kBeyond);
    Bend(human, Hand, kBeyond);
    Bend(human, Thigh, kBeyond);
    Bend(human, Calf, kBeyond);
    // Starts at Thumb1, so unlike in Fist the thumbs are part of the run.
    for (int joint = Thumb1; joint <= Little3; ++joint) Bend(human, joint, kBeyond);
}

bool Photograph(ZYRRTHuman& human, const View& view, const std::string& path) {
    constexpr int kOversampling = 2;
    // Read from the posed skeleton, so the pose has to be applied before. The camera thus finds
    // the hand wherever the arm has carried it.
    const ZYRMathPoint target = human.GetSkeleton()->GetJoint(view.joint)->GetJointWMatrix().GetOrigin() + view.offset;
    const double azimuth = ToRadians(view.azimuth), elevation = ToRadians(view.elevation);
    // The elevation has to stay below 90 degrees, where the tangent has no finite value; the
    // steepest view in the table has 80.
    const ZYRMathDirection toEye(std::cos(azimuth), std::sin(azimuth), std::tan(elevation));
    // A span of 320, as for the face, puts the eye 160 / tan(12°), about 753 mm, from the target.
    const ZYRMathPoint eye = target + toEye * (view.span / 2 / std::tan(ToRadians(kViewAngle)));
    ZYRPictureOptions options;
    ZYRVisInfiniteEnvironment& backdrop = options.environment.emplace();
    backdrop.grid = backdrop.bottom;
    const Ref<ZYRPixelImage> image = RenderImage(*human.GetRep(), ZYRCamera::LookingAt(eye, target, kViewAngle),
                                                 kWidth * kOversampling, kHeight * kOversampling, options);
    // A null image ends the chain first, so nothing is called on it.
    if (image && SUCCEEDED(image->CreateZoomedImage(kWidth, kHeight)->WriteToFile("PNG", path))) return true;
    std::fprintf(stderr, "Cannot draw or write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: render_views FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    using namespace JointId;
    // The first row, for example, aims 100 mm below the hips from straight ahead, 5 degrees above
    // the horizon, and shows 2000 mm. An azimuth of 90 looks from +Y and 180 from behind. With 14
    // rows and three templates, a full run draws 42 pictures.
    const View views[] = {
        {"front", Standing, Hips, {0, 0, -100}, 0, 5, 2000},
        {"side", Standing, Hips, {0, 0, -100}, 90, 5, 2000},
        {"back", Standing, Hips, {0, 0, -100}, 180, 5, 2000},
        {"face", Standing, Head, {0, 0, 60}, 20, 5, 320},
        {"profile", Standing, Head, {0, 0, 60}, 90, 5, 320},
        {"neck", Standing, Head, {0, 0, -60}, 90, 0, 320},
        {"throat", Standing, Head, {0, 0, -80}, 35, 0, 320},
        {"hand", Standing, Hand, {0, 90, 0}, 0, 80, 300},
        {"fist", Fist, Hand, {0, 0, 0}, 30, 30, 300},
        {"seated", Seated, Hips, {0, 0, 0}, 60, 10, 1700},
        {"overhead", ArmsOverhead, Hips, {0, 0, 200}, 20, 5, 2400},
        {"limits", AtTheLimits, Hips, {0, 0, 100}, 60, 10, 1600},
        {"elbow", AtTheLimits, Forearm, {0, 0, 0}, 90, 0, 400},
        {"feet", Standing, Foot, {0, -100, -40}, 30, 30, 500},
    };
    for (const char* name : {"Kalvo_male_template_01", "Kalvo_female_template_01", "Kalvo_male_template_03"}) {
        for (const HumanTemplateData& data : ZYRHumanUIRscServices::GetHumanCreationList()) {
            // Compares the text of the names, not their addresses. A name that the list does not
            // have is passed over without a message.
            if (std::string_view(data.name) != name) continue;
            const RecipeResult loaded = LoadRecipe(data.tmpl);
            if (!loaded.recipe) {
                std::fprintf(stderr, "%s\n", loaded.error.c_str());
                return EXIT_FAILURE;
            }
            for (const View& view : views) {
                // Each view gets a new human, so no pose carries over into the next picture and no
                // reset is needed. The recipe is loaded once per template and shared by its views.
                HumanData humanData;
                const auto human = MakeRef<ZYRRTHuman>(humanData, *loaded.recipe);
                // The order is fixed: the pose moves the joints, the update brings the skin after
                // them, and only then is the picture taken.
                view.pose(*human);
                human->UpdateSkinningVisu();
                // Gives names such as "Kalvo_male_template_01_front.png", so the templates do not
                // overwrite each other's views.
                const std::string path = JoinPath(argv[1], std::string(name) + "_" + view.name + ".png");
                if (!Photograph(*human, view, path)) return EXIT_FAILURE;
            }
        }
    }
    return EXIT_SUCCESS;
}
