#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "human/figure/Mass.h"
#include "human/plm/HanPLMFactory.h"
#include "human/runtime/PostureServices.h"
#include "human/skeleton/BodyMeasures.h"
#include "model/Document.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using namespace JointId;

const std::string kCreate = "ZYRHumanCreationCmdChkHdr";
const std::string kWomen = "WomanSection/ListView";
const std::string kMen = "ManSection/ListView";

/// The gallery offers the percentile figures with this switch.
class PercentileFigures : public PosingDriver<Journey> {
protected:
    PercentileFigures() { setenv("HanVeloraHuman", "1", 1); }
    ~PercentileFigures() override { unsetenv("HanVeloraHuman"); }
    void SetUp() override { Launch(1600, 1400); }

    std::vector<Ref<ZYRIPLMNavOccurrence>> Humans() const {
        auto products = Editor()->GetDocument()->GetRoot()->GetChildren();
        std::erase_if(products, [](const auto& product) { return !HanPLMServices::IsErgoHumanOcc(product); });
        return products;
    }

    static const FigureRecipe& RecipeOf(ZYRIPLMNavOccurrence* product) {
        return HanPLMServices::GetHumanData(product)->human->GetRecipe();
    }

    /// The row of the gallery's list of men or women whose figure has the percentile's weight, such as "95th".
    static int RowOf(bool female, const std::string& percentile) {
        int row = 0;
        for (const HumanTemplateData& data : ZYRHumanUIRscServices::GetHumanCreationList()) {
            if (data.tmpl.female != female) continue;
            if (data.tmpl.iso_params && data.tmpl.iso_params->weights.contains(percentile)) return row;
            ++row;
        }
        return -1;
    }

    /// Creates the figure of a row of the gallery at a place on the floor.
    ZYRIPLMNavOccurrence* Create(const std::string& list, int row, const ZYRMathPoint& floor) {
        // With a human selected, the gallery would replace it.
        DoubleClickInTree("Workstation");
        PressHeader(kCreate);
        Click(Item(list, row));
        Click("BtnValidate");
        ClickAt(Project(floor));
        Settle();
        return Humans().back().Get();
    }

    /// From the sole to the top of the head, on the skin as it is drawn.
    static double SkinStature(ZYRIPLMNavOccurrence* product) {
        const auto positions = HanPLMServices::GetHumanData(product)->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        const auto [low, high] = std::ranges::minmax(positions, {}, [](const ZYRMathPointf& p) { return p.z; });
        return high.z - low.z;
    }
};

TEST_F(PercentileFigures, TheGallerysFifthPercentileWomanAndNinetyFifthPercentileManHaveTheSurveysStatureAndMass) {
    const struct {
        bool female;
        const char* percentile;
        ZYRMathPoint floor;
        double stature, mass;
    } figures[] = {{true, "05th", {-400, -500, 0}, 1525, 51.3}, {false, "95th", {-400, 500, 0}, 1870, 110.7}};
    for (const auto& [female, percentile, floor, stature, mass] : figures) {
        const int row = RowOf(female, percentile);
        ASSERT_GE(row, 0) << percentile;
        ZYRIPLMNavOccurrence* figure = Create(female ? kWomen : kMen, row, floor);
        EXPECT_EQ(RecipeOf(figure).IsFemale(), female);
        EXPECT_NEAR(figure->GetAbsPosition().GetOrigin().y, floor.y, 20);
        EXPECT_NEAR(SkinStature(figure), stature, 0.02 * stature) << percentile;
        // The mass that the figure's identity section shows.
        Editor()->Select(figure->GetPath());
        PressHeader(kEditionButton);
        if (!IsChecked("IdentitySectionBtn")) Click("IdentitySectionBtn");
        Advance(0.1);
        EXPECT_NEAR(std::stod(Text("WeightValSpinBox")), mass, 0.05 * mass)
            << percentile << ": " << Text("WeightValSpinBox");
        EXPECT_NEAR(std::stod(Text("HeightValSpinBox")), stature, 0.02 * stature) << Text("HeightValSpinBox");
        Screenshot(std::string("figure-identity-") + percentile);
        PressHeader(kEditionButton);
    }
    ASSERT_EQ(Humans().size(), 2U);
    Screenshot("figure-percentiles");
}

TEST_F(PercentileFigures, TheNinetyFifthPercentileManSitsOnTheSeatWithHisSkinWholeAndHisSolesOnTheFloor) {
    // The workstation's seat: its cushion's top and half its size, about the seat's place, and the front of its back.
    constexpr double kCushionTop = 450, kCushionHalfX = 210, kCushionHalfY = 220, kBackrestFront = -185;
    const ZYRIPLMNavOccurrence* seatProduct = Editor()->GetDocument()->FindProduct("Seat");
    ASSERT_TRUE(seatProduct);
    const ZYRMathPoint seat = seatProduct->GetAbsPosition().GetOrigin();
    // He is made in front of the seat, facing away from it, where the floor is free.
    occurrence = Create(kMen, RowOf(false, "95th"), seat + ZYRMathVector(800, 0, 0));
    human = HanPLMServices::GetHumanData(occurrence);
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
    Advance(0.1);

    // The seated posture of the library, chosen as a designer chooses it.
    const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
    std::vector<int> rows(presets.groups.size());
    std::string item;
    for (const PosturePreset& preset : presets.postures) {
        const int row = rows[preset.group]++;
        const PosturePresetGroup& group = presets.groups[preset.group];
        if (preset.file.find("Sitting_Upright") == std::string::npos) continue;
        Click("BodyListViewTab/" + group.name + "Tab");
        item = Item("BodyListViewTab/" + group.name, row);
    }
    ASSERT_FALSE(item.empty());
    Click(item);
    Advance(0.3);
    ASSERT_GT(ToDegrees(Joint(Calf).GetFAPAngles().flexion), 45) << "he sits";
    PressHeader(kEditionButton);

    // Then he is slid back onto the seat, his hips over the middle of its cushion.
    const auto hips = [&] { return occurrence->GetAbsPosition() * Skeleton().GetJointsWMatrix()[Hips].GetOrigin(); };
    ClickInTree("Human.1");
    DragCompass(CompassElement::TranslateFirst, {seat.x - hips().x, 0, 0});
    DragCompass(CompassElement::TranslateSecond, {0, seat.y - hips().y, 0});
    Advance(0.1);
    EXPECT_NEAR(hips().x, seat.x, 40);
    EXPECT_NEAR(hips().y, seat.y, 40);

    const FigureMesh& skin = human->human->GetSkinnedMesh(0)->GetFigureMesh();
    const auto posed = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
    const auto& rest = Skeleton().GetRestFrames();
    const auto& joints = Skeleton().GetJointsWMatrix();
    int inverted = 0, legTriangles = 0;
    for (std::size_t i = 0; i < skin.indices.size(); i += 3) {
        const BodyPart part = skin.parts[i / 3];
        if (part != BodyPart::LeftLeg && part != BodyPart::RightLeg && part != BodyPart::Torso) continue;
        const auto at = [&](const auto& positions, int corner) {
            return ZYRMathPoint(positions[skin.indices[i + corner]]);
        };
        const auto restAt = [&](int corner) { return ZYRMathPoint(skin.vertices[skin.indices[i + corner]].position); };
        const int joint = int(skin.vertices[skin.indices[i]].joints[0]);
        if (joint != Hips && joint != Thigh && joint != Right(Thigh) && joint != Calf && joint != Right(Calf)) continue;
        ++legTriangles;
        const ZYRMathVector before = Cross(restAt(1) - restAt(0), restAt(2) - restAt(0));
        const ZYRMathVector after = Cross(at(posed, 1) - at(posed, 0), at(posed, 2) - at(posed, 0));
        // The rest normal carried by the joints that move the triangle, as its first corner's weights blend them.
        const FigureVertex& first = skin.vertices[skin.indices[i]];
        ZYRMathVector carried;
        for (int k = 0; k < 4 && first.joints[k] >= 0; ++k) {
            const int by = int(first.joints[k]);
            carried += (joints[by] * rest[by].Inverse()).GetMatrix() * before * first.weights[k];
        }
        if (Dot(carried, after) < 0) ++inverted;
    }
    EXPECT_GT(legTriangles, 3000);
    EXPECT_EQ(inverted, 0) << "triangles turned inside out at the hips and knees";

    // The soles are the lowest of him, on the floor.
    const ZYRMathTransformation place = occurrence->GetAbsPosition();
    double sole = ZYRMathBox::Far, lowest = ZYRMathBox::Far;
    for (std::size_t i = 0; i < skin.indices.size(); ++i) {
        const double z = (place * ZYRMathPoint(posed[skin.indices[i]])).z;
        lowest = std::min(lowest, z);
        const BodyPart part = skin.parts[i / 3];
        if (part == BodyPart::LeftFoot || part == BodyPart::RightFoot) sole = std::min(sole, z);
    }
    EXPECT_NEAR(sole, 0, 5);
    EXPECT_NEAR(lowest, sole, 1);

    // His buttocks bear on the cushion, into which his flesh sinks a little as a cushion's would give, and his back
    // stays clear of the seat's.
    double seated = ZYRMathBox::Far, hindmost = ZYRMathBox::Far;
    for (std::size_t i = 0; i < skin.indices.size(); ++i) {
        const BodyPart part = skin.parts[i / 3];
        if (part != BodyPart::Torso && part != BodyPart::LeftLeg && part != BodyPart::RightLeg) continue;
        const ZYRMathPoint p = place * ZYRMathPoint(posed[skin.indices[i]]);
        hindmost = std::min(hindmost, p.x - seat.x);
        if (std::abs(p.x - seat.x) < kCushionHalfX && std::abs(p.y - seat.y) < kCushionHalfY)
            seated = std::min(seated, p.z);
    }
    EXPECT_LT(seated, kCushionTop + 5) << "he is seated on the cushion, not above it";
    EXPECT_GT(seated, kCushionTop - 50) << "he does not sink through it";
    EXPECT_GT(hindmost, kBackrestFront - 5) << "his back is in front of the seat's";
    Screenshot("figure-seated");
}

TEST_F(PercentileFigures, TheGallerysFifthPercentileWomanAndNinetyFifthPercentileManReachAsFarAsTheSurveysPeople) {
    const struct {
        bool female;
        const char* weight;
        Percentile percentile;
        ZYRMathPoint floor;
    } figures[] = {{true, "05th", Percentile::Fifth, {-400, -1500, 0}},
                   {false, "95th", Percentile::NinetyFifth, {-400, 1500, 0}}};
    for (const auto& [female, weight, percentile, floor] : figures) {
        occurrence = Create(female ? kWomen : kMen, RowOf(female, weight), floor);
        human = HanPLMServices::GetHumanData(occurrence);
        Editor()->Select(occurrence->GetPath());
        PressHeader(kEditionButton);
        if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
        Advance(0.1);

        // Each arm raised sideways to the level and straight out, bone by bone, with the rows of its angles: a drag
        // to the middle of a row, then the arrow keys until the row reads nought.
        const auto level = [&](int joint, Degree degree) {
            const std::string row = std::to_string(IndexOf(Joint(joint).GetAxis(degree)));
            DragSlider("BoneManipCtl/SliderRow" + row, 0.5);
            for (int key = 0; key < 10; ++key) {
                const int degrees = std::stoi(Text("BoneManipCtl/LabelRow" + row));
                if (degrees == 0) break;
                PressKey(degrees > 0 ? "Left" : "Right");
            }
            // In degrees, or as a share of the range for a pair of bones.
            EXPECT_EQ(std::stoi(Text("BoneManipCtl/LabelRow" + row)), 0) << weight << ' ' << joint;
        };
        for (const int arm : {int(UpperArm), Right(UpperArm)}) {
            ClickBone(arm);
            for (const Degree degree : {Degree::Flexion, Degree::Abduction}) level(arm, degree);
            ClickBone(arm + 1);
            level(arm + 1, Degree::Flexion);
        }
        Advance(0.1);
        for (const int side : {int(UpperArm), Right(UpperArm)}) {
            EXPECT_NEAR(Joint(side).GetFAPAngles().abduction, 0, ToRadians(1)) << weight;
            EXPECT_NEAR(Joint(side).GetFAPAngles().flexion, 0, ToRadians(1)) << weight;
            EXPECT_NEAR(Joint(side + 1).GetFAPAngles().flexion, 0, ToRadians(1)) << weight;
        }

        // Fingertip to fingertip on the skin as it is drawn.
        const FigureMesh& skin = human->human->GetSkinnedMesh(0)->GetFigureMesh();
        const auto posed = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        const ZYRMathVector across = (Skeleton().GetJointsWMatrix()[MiddleTip].GetOrigin() -
                                      Skeleton().GetJointsWMatrix()[Right(MiddleTip)].GetOrigin())
                                         .Normalized();
        double left = -ZYRMathBox::Far, right = ZYRMathBox::Far;
        for (std::size_t i = 0; i < skin.indices.size(); ++i) {
            const double along = Dot(ZYRMathPoint(posed[skin.indices[i]]).AsVector(), across);
            if (skin.parts[i / 3] == BodyPart::LeftHand) left = std::max(left, along);
            if (skin.parts[i / 3] == BodyPart::RightHand) right = std::min(right, along);
        }
        const double span = SurveyMeasures(female, percentile).value().span;
        std::printf("%s: span %.0f mm against the survey's %.0f\n", weight, left - right, span);
        EXPECT_NEAR(left - right, span, 0.03 * span) << weight;
        Screenshot(std::string("figure-span-") + weight);
        PressHeader(kEditionButton);
    }
}

constexpr const char* kPercentiles[] = {"5th", "50th", "95th"};

/// A body's caption, centred under its feet.
struct Caption {
    Pixel feet;
    QString text;
};

/// Writes `name`.png, the bodies of `view` with their captions under them, to the folder that MANIKIN_SCREENSHOTS
/// names: the README's picture. Does nothing when that variable is not set.
void WriteCaptioned(const Picture& view, const std::vector<Caption>& captions, const QString& name) {
    const QString folder = qEnvironmentVariable("MANIKIN_SCREENSHOTS");
    if (folder.isEmpty() || captions.size() < 2) return;
    QImage image(view.width, view.height, QImage::Format_RGB32);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const Rgb pixel = view.At({x, y});
            image.setPixel(x, y, qRgb(pixel.red, pixel.green, pixel.blue));
        }
    // A column per body, and room above the tallest for his head and below the feet for two lines of text.
    const int column = (captions.back().feet.x - captions.front().feet.x) / int(captions.size() - 1);
    constexpr int kAbove = 215, kBelow = 50;
    const int feet = captions.front().feet.y;
    QImage framed =
        image.copy(captions.front().feet.x - column / 2, feet - kAbove, column * int(captions.size()), kAbove + kBelow);
    QPainter painter(&framed);
    painter.setPen(QColor(40, 40, 40));
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    for (std::size_t i = 0; i < captions.size(); ++i)
        painter.drawText(QRect(column * int(i), kAbove + 4, column, kBelow - 4), Qt::AlignHCenter | Qt::AlignTop,
                         captions[i].text);
    painter.end();
    framed.save(QDir(folder).filePath(name + ".png"));
}

/// The picture of the six bodies for the README: men and women at the 5th, 50th and 95th percentiles, in the T-pose,
/// seen from the front. Run with MANIKIN_SCREENSHOTS set after a change of the bodies, and copy six-bodies.png from
/// there to docs/images.
TEST_F(PercentileFigures, SixBodiesStandSideBySide) {
    // Away from the workstation's furniture.
    constexpr double kApart = 2050, kFront = 3000, kAside = 14000;
    std::vector<ZYRIPLMNavOccurrence*> bodies;
    for (const bool female : {false, true}) {
        for (const char* percentile : {"05th", "50th", "95th"}) {
            HumanTemplate body =
                CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
            body.iso_params = defaultIsoParams(female ? 1 : 0, 2);
            body.iso_params->SetClothes("clothsets.Casual");
            body.iso_params->weights[percentile] = 1;
            ZYRIPLMNavOccurrence* figure = HanPLMFactory::AddHuman(body);
            ASSERT_TRUE(figure);
            // From the viewer's left to right.
            figure->SetAbsPosition(
                ZYRMathTransformation(ZYRMathVector(kFront, kAside + kApart * (double(bodies.size()) - 2.5), 0)));
            bodies.push_back(figure);
        }
    }
    Settle();
    ZYRCamera camera = ZYRCamera::LookingAt({kFront + 23000, kAside, 900}, {kFront, kAside, 900});
    camera.projection = ProjectionType::Parallel;
    Viewer()->GetMain3DViewpoint()->SetCamera(camera);
    Advance(0.1);
    ASSERT_EQ(Humans().size(), 6U);
    std::vector<Caption> captions;
    for (ZYRIPLMNavOccurrence* body : bodies) {
        const double stature = SkinStature(body);
        EXPECT_GT(stature, 1500);
        const double mass = HanPLMServices::GetErgoHumanWeightAsDouble(HanPLMServices::GetHumanData(body)->dataRef);
        const char* percentile = kPercentiles[captions.size() % 3];
        captions.push_back(
            {Project(body->GetAbsPosition().GetOrigin()), QString("%1, %2\n%3 mm, %4 kg")
                                                              .arg(captions.size() < 3 ? "Man" : "Woman", percentile)
                                                              .arg(stature, 0, 'f', 0)
                                                              .arg(mass, 0, 'f', 0)});
    }
    Screenshot("figure-six-bodies");
    WriteCaptioned(Grab(), captions, "six-bodies");
}

}  // namespace
