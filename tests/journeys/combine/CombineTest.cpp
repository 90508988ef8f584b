#include <algorithm>

#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

class Combine : public PosingDriver<Journey> {
protected:
    void OpenCombine() {
        OpenPosture();
        Click("CombineSectionBtn");
        Settle();
    }

    std::string Worn(const std::string& set) const {
        const auto& bricks = human->human->GetRecipe().bricks;
        const auto found = std::ranges::find(bricks, set, &FigureBrick::set);
        return found == bricks.end() ? "" : found->style;
    }

    std::vector<ZYRMathPointf> Vertices(const std::string& mesh) const {
        const ZYRRTHuman& rt = *human->human;
        const ZYRRTHumanSkinnedMesh* found = rt.GetSkinnedMesh(rt.GetSkinnedMeshIndexFromName(mesh));
        if (!found) return {};
        const auto positions = found->GetSkinnedPositions();
        return {positions.begin(), positions.end()};
    }
};

TEST_F(Combine, TheNavigatorShowsABodyWithAButtonForEachPart) {
    OpenCombine();
    Screenshot("combine-navigator");
    EXPECT_TRUE(IsShown("BackgroundPicture"));
    for (const char* part : {"Hair", "Top", "Gloves", "Bottom", "Shoes", "PropsButton"})
        EXPECT_TRUE(IsShown(part)) << part;
    EXPECT_EQ(Text("Top"), "Top");
    EXPECT_EQ(Text("PropsButton"), "Props");
}

TEST_F(Combine, ABrickChosenInItsCatalogueIsWornAndUndoneExactly) {
    OpenCombine();
    Joint(JointId::Forearm).SetFAPAngles(ToRadians(40), 0, 0, true);
    human->human->UpdateSkinningVisu();
    const std::vector<ZYRMathPointf> polo = Vertices("Top");
    const ZYRMathPoint hand = PositionOf(JointId::Hand);
    ASSERT_EQ(Worn("Top"), "polo");

    Click("Top");
    Screenshot("combine-catalogue");
    ASSERT_TRUE(IsShown("Top/shirt"));
    EXPECT_EQ(BoundsOf("Top/shirt").width > 0, true);
    Click("Top/shirt");
    EXPECT_EQ(Worn("Top"), "shirt");
    EXPECT_NE(Vertices("Top"), polo);
    EXPECT_EQ(Distance(PositionOf(JointId::Hand), hand), 0) << "the pose stays";
    EXPECT_EQ(UndoTitle(), "Change body part");
    Screenshot("combine-shirt");

    Undo();
    EXPECT_EQ(Worn("Top"), "polo");
    EXPECT_EQ(Vertices("Top"), polo);
    Redo();
    EXPECT_EQ(Worn("Top"), "shirt");
}

TEST_F(Combine, APartsButtonPressedAgainClosesItsCatalogue) {
    OpenCombine();
    Click("Top");
    ASSERT_TRUE(IsShown("Top/shirt"));
    Click("NavigatorArea/Top");
    EXPECT_FALSE(IsShown("Top/shirt"));
}

}  // namespace
