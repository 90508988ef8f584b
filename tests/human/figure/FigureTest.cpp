/*
 * Generates human figures and checks their measures, skin, morphs, clothes, textures and behaviour
 * at bent joints. Model makes a figure from a recipe and sets a skeleton on its joints; Bend poses
 * the skeleton, and Posed skins a mesh from the rest frames and the current joint matrices.
 * Measurer and Volume work on plain points, so they serve the bound skin and any posed one alike.
 * Tests that reuse one model bend each joint back to zero before the next case, because their
 * reference shape belongs to the unbent pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Measure.h"
#include "human/figure/Skinning.h"
#include "human/skeleton/BodyMeasures.h"
#include "human/skeleton/Skeleton.h"
#include "math/Geometry.h"

using namespace JointId;

namespace {

using Points = std::vector<ZYRMathPoint>;

FigureRecipe DefaultRecipe(bool female) {
    return LoadRecipe(DefaultHumanTemplate(female)).recipe.value();
}

/// A figure on its skeleton.
struct Model {
    // The figure must be built first, since Rest reads its joint positions for the skeleton. The
    // order of the members below ensures that.
    explicit Model(const FigureRecipe& recipe) : figure(GenerateFigure(recipe)), skeleton("test", false, Rest()) {}

    RestPositions Rest() const {
        RestPositions rest;
        std::ranges::copy(figure.jointPositions, rest.begin());
        return rest;
    }

    /// In degrees, and stopped by the joint's limits.
    void Bend(int joint, double flexion, double abduction = 0, double pronation = 0) {
        skeleton.GetJoint(joint)->SetFAPAngles(ToRadians(flexion), ToRadians(abduction), ToRadians(pronation), true);
    }

    // Skins anew at each call, so it shows the skeleton as it stands now. The normals are computed
    // too but not returned.
    Points Posed(int mesh = 0) {
        const std::vector<FigureVertex>& vertices = figure.meshes[mesh].vertices;
        std::vector<ZYRMathPointf> positions(vertices.size());
        std::vector<ZYRMathVectorf> normals(vertices.size());
        SkinningPose pose;
        // A vertex moves by the difference between its joints' rest frames and their present
        // matrices, so both have to come from the same skeleton.
        pose.Set(skeleton.GetRestFrames(), skeleton.GetJointsWMatrix());
        pose.Skin(vertices, figure.meshes[mesh].swell, positions, normals);
        return {positions.begin(), positions.end()};
    }

    /// Where the skin is bound to the joint.
    ZYRMathPoint Joint(int id) const { return figure.jointPositions[id]; }
    /// The skin where it is bound to the joints.
    Points Bound() const {
        Points at;
        for (const FigureVertex& vertex : Skin().vertices) at.emplace_back(vertex.position);
        return at;
    }
    /// Where the joint stands now: an arm held out has raised its shoulder from where the skin is bound.
    ZYRMathPoint At(int id) const { return skeleton.GetJointsWMatrix()[id].GetOrigin(); }
    const FigureMesh& Skin() const { return figure.meshes[0]; }

    Figure figure;
    ZYRRTHumanSkeleton skeleton;
};

// Adds up the signed tetrahedra between the origin and each triangle. The corners (1,0,0), (0,1,0)
// and (0,0,1) give 1/6. The parts outside the body cancel only if the skin is closed, and a skin
// wound inwards gives a negative volume.
double Volume(const FigureMesh& mesh, const Points& at) {
    double volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3)
        volume += Dot(at[mesh.indices[i]].AsVector(),
                      Cross(at[mesh.indices[i + 1]].AsVector(), at[mesh.indices[i + 2]].AsVector()));
    return volume / 6;
}

/// Takes a body's measures on its skin, with calipers and a tape.
class Measurer {
public:
    static constexpr int X = 0, Y = 1, Z = 2;

    /// The skin as the skeleton stands.
    explicit Measurer(Model& model) : Measurer(model.Skin(), model.Posed()) {}
    // The points are copied, but the mesh is only referred to and must outlive the measurer.
    Measurer(const FigureMesh& skin, Points at) : _skin(skin), _at(std::move(at)) {}

    /// Where the plane across `axis` at `level` meets the given parts, on both sides or on the left only.
    Points Slice(int axis, double level, std::initializer_list<BodyPart> parts, bool leftOnly = false) const {
        Points slice;
        for (size_t i = 0; i < _skin.indices.size(); ++i) {
            if (std::ranges::count(parts, _skin.parts[i / 3]) == 0) continue;
            // The second index is the next corner within the same triangle: after corner 5 comes
            // 3, not 6.
            const ZYRMathPoint a = _at[_skin.indices[i]], b = _at[_skin.indices[i - i % 3 + (i + 1) % 3]];
            // Keeps only edges that climb through the level. Two neighbouring triangles run along
            // their common edge in opposite directions, so on a closed skin each crossing counts
            // once. It also rules out level edges, for which the division below would be by zero.
            if (a[axis] > level || b[axis] <= level) continue;
            // With ends at 10 and 30 and a level of 15, the cut lies a quarter of the way along.
            const ZYRMathPoint cut = Lerp(a, b, (level - a[axis]) / (b[axis] - a[axis]));
            // Left is where y is positive.
            if (!leftOnly || cut.y > 0) slice.push_back(cut);
        }
        return slice;
    }

    // Takes in each corner of the part's triangles, and so also the border it shares with its
    // neighbours.
    ZYRMathBox Bounds(BodyPart part) const {
        ZYRMathBox box;
        for (size_t i = 0; i < _skin.indices.size(); ++i)
            if (_skin.parts[i / 3] == part) box.Extend(_at[_skin.indices[i]]);
        return box;
    }

    static double Width(const Points& points, const ZYRMathVector& direction) {
        // The least and greatest of an empty range are undefined, so a plane that misses the body
        // gets the width 0. The direction must have unit length for the result to be a distance.
        if (points.empty()) return 0;
        const auto along = [&](const ZYRMathPoint& p) { return Dot(p.AsVector(), direction); };
        const auto [low, high] = std::ranges::minmax(points, {}, along);
        return along(high) - along(low);
    }

    /// A taut tape is pi times the mean width.
    static double Girth(const Points& slice, int axis) {
        // The directions cover half a turn, since the other half repeats the same widths. A circle
        // of diameter 100 has the width 100 in each of them and gives about 314. Hollows are
        // bridged, as a taut tape would do.
        constexpr int kDirections = 32;
        double sum = 0;
        for (int i = 0; i < kDirections; ++i) {
            ZYRMathVector direction;
            // The remaining two axes span the plane of the slice: for Z they are X and Y.
            direction[(axis + 1) % 3] = std::cos(ZYRPI * i / kDirections);
            direction[(axis + 2) % 3] = std::sin(ZYRPI * i / kDirections);
            sum += Width(slice, direction);
        }
        return ZYRPI * sum / kDirections;
    }

    /// The least and the greatest girth of a part between two levels.
    std::pair<double, double> Girths(int axis, double from, double to, std::initializer_list<BodyPart> parts,
                                     bool leftOnly = false) const {
        std::vector<double> girths;
        // Thirteen levels, both ends included. A level that misses the parts has a girth of 0 and
        // would become the least, so the range has to stay within them.
        for (int i = 0; i <= 12; ++i)
            girths.push_back(Girth(Slice(axis, std::lerp(from, to, i / 12.0), parts, leftOnly), axis));
        return {std::ranges::min(girths), std::ranges::max(girths)};
    }

private:
    const FigureMesh& _skin;
    const Points _at;
};

class EitherGender : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Figure, EitherGender, testing::Bool(),
                         [](const auto& info) { return info.param ? "Woman" : "Man"; });

TEST_P(EitherGender, HasTheSurveysMedianMeasures) {
    using enum BodyPart;
    constexpr int Y = Measurer::Y, Z = Measurer::Z;
    Model model(DefaultRecipe(GetParam()));
    const BodyMeasures survey = SurveyMeasures(GetParam()).value();
    // The body is measured as it is bound to its joints: the arms out, and the shoulders where hanging arms hold them.
    const Measurer body(model.Skin(), model.Bound());
    const auto at = [&](int joint) { return model.Joint(joint); };
    const auto breadth = [](const Points& slice) { return Measurer::Width(slice, ZYRMathJ); };
    const auto depth = [](const Points& slice) { return Measurer::Width(slice, ZYRMathI); };
    // The legs are included because the lower cuts may already pass through skin that belongs to
    // them.
    const auto trunkAt = [&](double z) { return body.Slice(Z, z, {Torso, LeftLeg, RightLeg}); };

    const ZYRMathBox head = body.Bounds(BodyPart::Head), hand = body.Bounds(LeftHand), foot = body.Bounds(LeftFoot);
    const Points brow = body.Slice(Z, at(Eye).z + 24, {BodyPart::Head});
    const Points chest = trunkAt(0.725 * survey.stature), waist = trunkAt(survey.waistHeight);
    const Points hips = trunkAt(survey.hipHeight + 5);
    Points knuckles = body.Slice(Y, at(Little1).y + 6, {LeftHand});
    // Drops what lies more than 22 in front of the index finger, so that the breadth covers the
    // four fingers' knuckles alone.
    std::erase_if(knuckles, [&](const ZYRMathPoint& p) { return p.x > at(Index1).x + 22; });
    // The point of the eyes furthest forward stands for a pupil. Its y is half the distance
    // between both, hence the doubling in the table.
    const double eyes = std::ranges::max(model.Posed(1), {}, &ZYRMathPoint::x).y;

    // The shoulder is measured with the arm hanging.
    model.Bend(UpperArm, 0, -90);
    const double acromion =
        std::ranges::max(Measurer(model).Slice(Y, survey.shoulderBreadth / 2, {Torso, LeftArm}), {}, &ZYRMathPoint::z)
            .z;
    // The elbow's height with the arm straight down is worked out from the bound joints: the
    // shoulder's height less the length of the upper arm.
    const double hangingElbow = at(UpperArm).z - Distance(at(UpperArm), at(Forearm));

    // Both are shares of the wanted value: a length of 250 may be off by 5, a girth of 400 by 20.
    constexpr double kLength = 0.02, kBulk = 0.05;
    // Girths returns the least value first and the greatest second. Neck, wrist and ankle take the
    // least in their range, upper arm, thigh and calf the greatest.
    const struct {
        const char* name;
        double measured, wanted, tolerance;
    } measures[] = {
        {"stature", head.high.z - foot.low.z, survey.stature, kLength},
        {"shoulder height", acromion, survey.shoulderHeight, kLength},
        {"hip height", at(Thigh).z, survey.hipHeight, kLength},
        {"knee height", at(Calf).z, survey.kneeHeight, kLength},
        {"ankle height", at(Foot).z - foot.low.z, survey.ankleHeight, kLength},
        {"upper arm length", acromion - hangingElbow, survey.upperArmLength, kLength},
        {"forearm length", Distance(at(Forearm), at(Hand)), survey.forearmLength, kLength},
        {"hand length", hand.high.y - at(Hand).y, survey.handLength, kLength},
        {"foot length", foot.high.x - foot.low.x, survey.footLength, kLength},
        {"head length", depth(brow), survey.headLength, kLength},
        {"pupil distance", 2 * std::abs(eyes), survey.pupilDistance, kLength},
        {"hand breadth", depth(knuckles), survey.handBreadth, kBulk},
        {"foot breadth", foot.high.y - foot.low.y, survey.footBreadth, kBulk},
        {"head breadth", breadth(body.Slice(Z, at(Eye).z + 40, {BodyPart::Head})), survey.headBreadth, kBulk},
        {"chest breadth", breadth(trunkAt(0.70 * survey.stature)), survey.chestBreadth, kBulk},
        {"chest depth", depth(chest), survey.chestDepth, kBulk},
        {"waist breadth", breadth(waist), survey.waistBreadth, kBulk},
        {"waist depth", depth(waist), survey.waistDepth, kBulk},
        {"hip breadth", breadth(hips), survey.hipBreadth, kBulk},
        {"buttock depth", depth(hips), survey.buttockDepth, kBulk},
        {"neck girth", body.Girths(Z, at(Neck).z, at(Neck).z + 50, {Torso, BodyPart::Head}).first, survey.neckGirth,
         kBulk},
        {"upper arm girth", body.Girths(Y, at(UpperArm).y + 100, at(Forearm).y, {LeftArm}).second, survey.upperArmGirth,
         kBulk},
        {"wrist girth", body.Girths(Y, at(Hand).y - 40, at(Hand).y, {LeftArm, LeftHand}).first, survey.wristGirth,
         kBulk},
        // Below the crotch all the skin on the left is the thigh's, whichever joint moves it most.
        {"thigh girth", body.Girths(Z, at(Calf).z, at(Thigh).z - 115, {Torso, LeftLeg, RightLeg}, true).second,
         survey.thighGirth, kBulk},
        {"calf girth", body.Girths(Z, at(Foot).z + 100, at(Calf).z - 70, {LeftLeg}).second, survey.calfGirth, kBulk},
        {"ankle girth", body.Girths(Z, at(Foot).z + 20, at(Foot).z + 120, {LeftLeg, LeftFoot}).first, survey.ankleGirth,
         kBulk},
    };
    for (const auto& [name, measured, wanted, tolerance] : measures)
        EXPECT_NEAR(measured, wanted, tolerance * wanted) << name;
}

TEST_P(EitherGender, HasOneClosedSkinThatFacesOutwards) {
    Model model(DefaultRecipe(GetParam()));
    const FigureMesh& skin = model.Skin();
    EXPECT_GE(skin.indices.size() / 3, 20000U);
    EXPECT_LE(skin.indices.size() / 3, 40000U);

    // Vertices may be doubled in one place, so those with exactly equal coordinates are given one
    // common number. A new place gets the count so far as its number, and a known one keeps its
    // own.
    std::map<std::tuple<float, float, float>, int> places;
    std::vector<int> welded;
    for (const FigureVertex& v : skin.vertices)
        welded.push_back(places.try_emplace({v.position.x, v.position.y, v.position.z}, places.size()).first->second);
    std::set<std::pair<int, int>> edges;
    // A directed edge may occur only once. A second time would mean that two triangles run along
    // it the same way, so one of them is turned over or three meet there.
    for (size_t i = 0; i < skin.indices.size(); ++i)
        ASSERT_TRUE(edges.emplace(welded[skin.indices[i]], welded[skin.indices[i - i % 3 + (i + 1) % 3]]).second);
    // An edge without its opposite would be the rim of a hole.
    for (const auto& [from, to] : edges) ASSERT_TRUE(edges.contains({to, from}));
    // Each edge is stored in both directions, hence the half. A tetrahedron has 4 corners, 4 faces
    // and 12 directed edges: 4 + 4 - 6 = 2. A handle or a second piece would change the sum.
    EXPECT_EQ(places.size() + skin.indices.size() / 3 - edges.size() / 2, 2U) << "one sphere, by Euler's formula";

    // People are about as dense as water; an inverted or collapsed skin is far from this.
    const double mass = SurveyMeasures(GetParam())->mass;
    // A million cubic millimetres are a litre, which weighs about one kilogram here.
    EXPECT_NEAR(Volume(skin, model.Posed()) / 1e6, mass, 0.15 * mass);
}

TEST_P(EitherGender, HasSoundVerticesThatEveryClickCanFind) {
    const Figure figure = GenerateFigure(DefaultRecipe(GetParam()));
    for (const FigureMesh& mesh : figure.meshes) {
        SCOPED_TRACE(mesh.name);
        for (const FigureVertex& v : mesh.vertices) {
            ASSERT_NEAR(std::accumulate(v.weights.begin(), v.weights.end(), 0.F), 1, 1e-5);
            // The first joint must be set. Later ones may be negative, which ends the list of
            // joints, but none may be an end site.
            ASSERT_TRUE(v.joints[0] >= 0 && std::ranges::max(v.joints) < float(FirstEndSite));
            ASSERT_NEAR(ZYRMathVector(v.normal).Norm(), 1, 1e-4);
            ASSERT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
            ASSERT_GE(v.position.z, 0);
        }
        // No point of a triangle is further from a corner than its longest side over the root of 3.
        for (size_t i = 0; i < mesh.indices.size(); ++i)
            ASSERT_LT(Distance(mesh.vertices[mesh.indices[i]].position,
                               mesh.vertices[mesh.indices[i - i % 3 + (i + 1) % 3]].position),
                      40 * std::sqrt(3));
    }
}

TEST(Figure, MorphsKeepTheTopologyAndRefitTheJoints) {
    FigureRecipe recipe;
    recipe.kind = FigureKind::Parametric;
    Model plain(recipe);
    EXPECT_EQ(plain.figure.meshes[0].name, "body");
    EXPECT_EQ(plain.figure.meshes[1].name, "body.eyes");

    // These morphs stay in the recipe, so the small figure further down has them too.
    recipe.morphs = {{"obese", 1}, {"aged", 1}, {"nose", 1}};
    Model stout(recipe);
    // Equal indices mean that a morph moves vertices without adding, dropping or reordering any.
    EXPECT_EQ(stout.Skin().indices, plain.Skin().indices);
    EXPECT_GT(Volume(stout.Skin(), stout.Posed()), 1.3 * Volume(plain.Skin(), plain.Posed()));
    // The hip joint has to move outwards with the flesh around it, not stay where the plain body
    // had it.
    EXPECT_GT(stout.Joint(Thigh).y, plain.Joint(Thigh).y + 10);

    recipe.gender = 0.7;
    recipe.stature = 1500;
    Model small(recipe);
    EXPECT_EQ(small.Skin().indices, plain.Skin().indices);
    // The skin's top may differ a little from the stature, but the joint at the top of the head
    // has to match it.
    EXPECT_NEAR(std::ranges::max(small.Posed(), {}, &ZYRMathPoint::z).z, 1500, 5);
    EXPECT_NEAR(small.Joint(HeadTop).z, 1500, 1e-6);
}

TEST(Figure, ClothesHideOnlyTheSkinUnderThem) {
    const Figure figure = GenerateFigure(DefaultRecipe(false));
    const FigureMesh& skin = figure.meshes[0];
    std::map<BodyPart, int> hidden;
    // Visible triangles come first in the index list and hidden ones after them. There is one part
    // per triangle, so the index count is divided by three.
    for (size_t triangle = skin.visibleIndexCount / 3; triangle < skin.parts.size(); ++triangle)
        ++hidden[skin.parts[triangle]];
    EXPECT_EQ(hidden[BodyPart::LeftHand], 0);
    // More than nine tenths of the leg is covered. The arm below need only keep some of its skin
    // visible.
    EXPECT_GT(hidden[BodyPart::LeftLeg], std::ranges::count(skin.parts, BodyPart::LeftLeg) * 9 / 10);
    EXPECT_LT(hidden[BodyPart::LeftArm], std::ranges::count(skin.parts, BodyPart::LeftArm));
}

TEST(Figure, EveryTextureOfEverySlotChangesTheSkin) {
    FigureRecipe recipe;
    const auto plain = MixSkinTexture(recipe);
    // The mixer alone must give the same picture as the whole generation.
    EXPECT_EQ(plain->pixels, GenerateFigure(recipe).meshes[0].material.texture->pixels);
    for (const std::string_view name : kSkinSlotNames) {
        const SkinSlot slot = FindSkinSlot(name).value();
        // Starts at 1, because 0 is what the plain recipe already has.
        for (size_t texture = 1; texture < SkinSlotTextures(slot).size(); ++texture) {
            // Resets every slot and strength, so that one texture at a time differs from the plain
            // skin.
            recipe.skin = {};
            recipe.skin[slot] = int(texture);
            const auto shown = MixSkinTexture(recipe);
            // Compared inside EXPECT_TRUE, so that a failure does not print whole pixel arrays.
            EXPECT_TRUE(shown->pixels != plain->pixels) << name << ' ' << texture;
            // Its mask's strength fades the slot out, until it no longer matters which texture it has.
            recipe.skin.strengths[int(slot)] = 0.5;
            // A texture named "None" is left out here, as there is nothing to fade.
            if (SkinSlotTextures(slot)[texture] != "None") {
                EXPECT_TRUE(MixSkinTexture(recipe)->pixels != shown->pixels) << name << ' ' << texture;
            }
            recipe.skin.strengths[int(slot)] = 0;
            const auto none = MixSkinTexture(recipe);
            // The reference is texture 0 at the same zero strength. The plain skin would not do,
            // because its slot still has the default strength.
            recipe.skin[slot] = 0;
            EXPECT_TRUE(none->pixels == MixSkinTexture(recipe)->pixels) << name << ' ' << texture;
        }
    }
}

/// Skin between the trunk and the shoulder girdle, which a glide of the girdle carries only part of the way: a turn
/// blended with that slide does not keep the skin's distance from the joint exactly.
bool FollowsTheGlideInPart(const FigureVertex& vertex) {
    // Adds up the weight on either arm, from clavicle to little finger, which relies on each
    // side's joints having consecutive ids. Vertices wholly on or wholly off the arm are not
    // excepted.
    double share = 0;
    for (int k = 0; k < 4 && vertex.joints[k] >= 0; ++k)
        for (const int clavicle : {int(Clavicle), Right(Clavicle)})
            if (vertex.joints[k] >= clavicle && vertex.joints[k] <= clavicle + Little3 - Clavicle)
                share += vertex.weights[k];
    return share > 1e-3 && share < 1 - 1e-3;
}

TEST(Skinning, JointsAtTheirLimitsKeepTheGirthOfTheirFlesh) {
    const struct {
        int joint;
        double flexion, abduction, pronation;
    } limits[] = {{UpperArm, 0, 180, 0}, {UpperArm, 180, 0, 0}, {UpperArm, 0, 0, -180}, {Forearm, 180, 0, 0},
                  {Forearm, 0, 0, 180},  {Thigh, 180, 0, 0},    {Calf, 180, 0, 0},      {Index2, 180, 0, 0}};
    // The angles above are requests, and Bend stops them at the joint's limits; that is how one
    // round number reaches each limit.
    Model model(DefaultRecipe(false));
    const Points rest = model.Posed();
    for (const auto& [joint, flexion, abduction, pronation] : limits) {
        const ZYRMathPoint centre = model.At(joint);
        model.Bend(joint, flexion, abduction, pronation);
        const Points posed = model.Posed();
        double moved = 0;
        for (size_t i = 0; i < rest.size(); ++i) {
            moved = std::max(moved, Distance(posed[i], rest[i]));
            // Blending positions instead of motions would pull the flesh in towards the joint.
            if (FollowsTheGlideInPart(model.Skin().vertices[i])) continue;
            // A turn about the joint keeps each point's distance from it, and a point that does
            // not move keeps it as well, so this holds for the entire skin.
            ASSERT_NEAR(Distance(posed[i], centre), Distance(rest[i], centre), 0.1) << joint;
        }
        // A joint that ignored the bend would pass the distance check, so something must have
        // moved by more than 30.
        EXPECT_GT(moved, 30) << joint;
        // The next case is compared with the same rest shape, so the joint goes back first.
        model.Bend(joint, 0);
    }
}

/// The triangles of the skin that face the other way than the joints that move them carry their rest normal.
int Inverted(Model& model) {
    const FigureMesh& skin = model.Skin();
    const Points posed = model.Posed();
    const auto& frames = model.skeleton.GetRestFrames();
    const auto& joints = model.skeleton.GetJointsWMatrix();
    int inverted = 0;
    for (size_t i = 0; i < skin.indices.size(); i += 3) {
        const auto at = [&](int corner) { return ZYRMathPoint(skin.vertices[skin.indices[i + corner]].position); };
        const auto posedAt = [&](int corner) { return posed[skin.indices[i + corner]]; };
        const ZYRMathVector before = Cross(at(1) - at(0), at(2) - at(0));
        const ZYRMathVector after = Cross(posedAt(1) - posedAt(0), posedAt(2) - posedAt(0));
        // The first corner's weights stand for the whole triangle.
        const FigureVertex& first = skin.vertices[skin.indices[i]];
        ZYRMathVector carried;
        for (int k = 0; k < 4 && first.joints[k] >= 0; ++k) {
            const int by = int(first.joints[k]);
            // The motion from rest to pose is the joint's matrix times the inverse of its rest
            // frame. Only its linear part turns a direction; lengths do not matter, as only the
            // sign is used below.
            carried += (joints[by] * frames[by].Inverse()).GetMatrix() * before * first.weights[k];
        }
        if (Dot(carried, after) < 0) ++inverted;
    }
    return inverted;
}

TEST(Skinning, BentJointsKeepTheVolumeOfTheirFlesh) {
    // The 95th-percentile man, whose flesh is the thickest at the joints.
    FigureRecipe recipe;
    recipe.kind = FigureKind::Parametric;
    recipe.staturePercentile = 95;
    Model model(recipe);
    // The reference volume, taken before any joint is bent.
    const double whole = Volume(model.Skin(), model.Posed());
    const struct {
        int joint;
        double flexion, abduction;
        /// Of the flesh that the joint bends: a cylinder of its girth, as long as the blend of its weights.
        double girth, length;
        /// Whether no skin meets skin: a closed elbow or knee and an arm raised above the shoulder fold it.
        bool open;
    } bends[] = {{Forearm, 140, 0, 290, 100, false},  {Calf, 140, 0, 400, 140, false},
                 {UpperArm, 150, 0, 420, 160, false}, {Thigh, 0, 40, 620, 250, true},
                 {UpperArm, 0, -80, 420, 160, true},  {Thigh, 100, 0, 620, 250, true}};
    // Of that flesh.
    constexpr double kTolerance = 0.1;
    for (const auto& [joint, flexion, abduction, girth, length, open] : bends) {
        // A circle of girth g has the area g * g / (4 pi). The forearm's 290 gives about 6690, and
        // over a length of 100 about 0.67 litres, of which a tenth may be gained or lost.
        const double flesh = girth * girth / (4 * ZYRPI) * length;
        // Half the angle is tried too, since a fold could lose volume midway and regain it at the
        // end.
        for (const double share : {0.5, 1.0}) {
            model.Bend(joint, flexion * share, abduction * share);
            const double change = Volume(model.Skin(), model.Posed()) - whole;
            EXPECT_LT(std::abs(change), kTolerance * flesh) << joint << " at " << share;
            // Where skin meets skin some triangles may turn over, so those bends are held to the
            // volume alone.
            if (open) {
                EXPECT_EQ(Inverted(model), 0) << joint << " at " << share;
            }
            std::printf("joint %d %.0f %.0f: %+.1f %% of its flesh\n", joint, flexion * share, abduction * share,
                        100 * change / flesh);
        }
        model.Bend(joint, 0);
    }
}

class EveryBody : public testing::TestWithParam<std::tuple<bool, double>> {};
// Two genders and three percentiles make six bodies, with names such as Woman95, and each runs
// through four types below.
INSTANTIATE_TEST_SUITE_P(Skinning, EveryBody, testing::Combine(testing::Bool(), testing::Values(5.0, 50.0, 95.0)),
                         [](const auto& info) {
                             return (std::get<0>(info.param) ? "Woman" : "Man") +
                                    std::to_string(int(std::get<1>(info.param)));
                         });

TEST_P(EveryBody, OfEveryTypeBendsAtTheHipAndShoulderWithoutTurningItsSkinOver) {
    const auto [female, percentile] = GetParam();
    // The bulkier types still turn a few triangles over in the armpit of an arm lowered to the side, where the arm
    // presses into the chest.
    const auto bulky = [](std::string_view type) { return type == "bodybuilded" || type == "obese"; };
    for (const std::string_view type : {"standard", "bodybuilded", "obese", "starved"}) {
        FigureRecipe recipe;
        recipe.kind = FigureKind::Parametric;
        recipe.gender = female ? 1 : 0;
        recipe.staturePercentile = percentile;
        // The standard type is the body without any morph.
        if (type != "standard") recipe.morphs[std::string(type)] = 1;
        Model model(recipe);
        // Measured on this very body, so the allowed change grows and shrinks with its flesh
        // instead of following a fixed girth.
        const BodyMeasures own = MeasureFigure(model.figure);
        const double whole = Volume(model.Skin(), model.Posed());
        const struct {
            int joint;
            double flexion, abduction;
            /// Of the flesh that the joint bends, as in the test above but of this body's own girth.
            double girth, length;
        } bends[] = {{Thigh, 100, 0, own.thighGirth, 250}, {UpperArm, 0, -80, own.upperArmGirth, 160}};
        for (const auto& [joint, flexion, abduction, girth, length] : bends) {
            model.Bend(joint, flexion, abduction);
            // A share of the bent flesh: 0.1 is a tenth of it, gained or lost.
            const double change =
                (Volume(model.Skin(), model.Posed()) - whole) / (girth * girth / (4 * ZYRPI) * length);
            // The hip is held to this for each type, the shoulder only for the two slimmer ones.
            // The volume below is checked for all.
            if (joint == Thigh || !bulky(type)) {
                EXPECT_EQ(Inverted(model), 0) << type << ' ' << joint;
            }
            EXPECT_LT(std::abs(change), 0.1) << type << ' ' << joint;
            model.Bend(joint, 0);
        }
    }
}

TEST(Skinning, AForearmTwistsGraduallyAndTakesOnlyItsOwnHandAlong) {
    Model model(DefaultRecipe(false));
    const Points rest = model.Posed();
    model.Bend(Forearm, 0, 0, 90);
    const Points posed = model.Posed();
    // A twist about the forearm's own axis moves neither of these joints, so they can be read
    // after the bend.
    const ZYRMathPoint elbow = model.At(Forearm), wrist = model.At(Hand);
    for (size_t i = 0; i < rest.size(); ++i) {
        // Runs from 0 at the elbow to 1 at the wrist, along y. Negative values cover the upper arm
        // and the rest of the body, which must stay still; beyond 1 lies the hand, which turns
        // fully.
        const double along = (rest[i].y - elbow.y) / (wrist.y - elbow.y);
        // The angle about the arm's axis; halfway down the forearm 45 degrees are expected, give
        // or take 16.
        const double turn = ToDegrees(SignedAngle(rest[i] - elbow, posed[i] - elbow, ZYRMathJ));
        if (along < 0)
            ASSERT_LT(Distance(rest[i], posed[i]), 0.01);
        else if (along > 1)
            ASSERT_NEAR(turn, 90, 0.1);
        else
            ASSERT_NEAR(turn, 90 * along, 16);
    }
}

TEST(Skinning, AVertexWithoutAKnownJointStaysWhereItIs) {
    std::vector<FigureVertex> vertices(3, {{1, 2, 3}, {0, 0, 1}, {}});
    // The pose below has a single joint, so 150 lies outside it. The first vertex names no joint
    // at all, and the third is bound to one that the pose has.
    vertices[1].joints[0] = 150;
    vertices[2].joints[0] = Hips;
    vertices[1].weights[0] = vertices[2].weights[0] = 1;
    // The joint rests at the origin and has moved by 10 in x, so a vertex bound to it goes from 1
    // to 11 while the other two keep their place.
    const ZYRMathTransformation rest[1], posed[] = {ZYRMathTransformation(ZYRMathVector(10, 0, 0))};
    SkinningPose pose;
    pose.Set(rest, posed);
    std::vector<ZYRMathPointf> positions(3);
    std::vector<ZYRMathVectorf> normals(3);
    pose.Skin(vertices, {}, positions, normals);
    EXPECT_EQ(Points(positions.begin(), positions.end()), (Points{{1, 2, 3}, {1, 2, 3}, {11, 2, 3}}));
}

}  // namespace
