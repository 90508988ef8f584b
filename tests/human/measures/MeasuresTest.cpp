/*
 * Checks the height and weight shown for a human, and how narrowing a limb changes the mass and is
 * undone. Mass() works from the current skin mesh, which gives the tests a figure to hold against
 * the weight that the services report. A change of section reaches that mesh only through an
 * update, and it belongs to an undo step that is opened before the change and closed after it.
 */
#include <cmath>

#include "core/Settings.h"
#include "core/Text.h"
#include "human/figure/Mass.h"
#include "human/figure/Proportions.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/plm/LengthUnits.h"
#include "support/HumanFixture.h"

namespace {

class Measures : public HumanFixture {
protected:
    // Throws for an unknown name, so callers can use the reference without a check.
    JBoneHandler& Handler(std::string_view name) const {
        for (JBoneHandler* handler : data->starter->GetMeshDB()->getChildHandlers())
            if (handler->getSite().getName() == name) return *handler;
        throw std::runtime_error("no handler");
    }
    // Wraps the first skinned mesh alone in a Figure, so the result follows the mesh as last
    // updated, not the recipe.
    double Mass() const {
        Figure skin;
        skin.meshes.push_back(data->human->GetSkinnedMeshes().front()->GetFigureMesh());
        return FigureMass(skin);
    }
};

TEST_F(Measures, TextsFollowTheUnitsWithADecimalPoint) {
    ZYRSysSettingRepository& units = *ZYRSysSettingRepository::GetRepository("cke");
    const double metres = HanPLMServices::GetErgoHumanHeightAsDouble(data->dataRef);
    EXPECT_NEAR(metres, data->skeleton->ComputeHeight(), 1e-12);
    struct Unit {
        const char* symbol;
        double factor;
        int decimals;
    };
    // The factor is the number of units in a metre: 1.755 m reads 1755 mm, 175.5 cm, 1.755 m or
    // 69.09 in.
    for (const auto& [unit, factor, decimals] :
         {Unit{"mm", 1000.0, 0}, Unit{"cm", 100.0, 1}, Unit{"m", 1.0, 3}, Unit{"in", 1000 / 25.4, 2}}) {
        units.WriteAttr("LENGTH", unit);
        const std::string text = HanPLMServices::GetErgoHumanHeight(data->dataRef);
        EXPECT_EQ(text.substr(text.find(' ') + 1), unit);
        // Scripts show their lengths with the decimals of the height.
        EXPECT_EQ(HanIVServices::GetCurrentLengthUnitDecimals(), decimals);
        const std::size_t point = text.find('.');
        // Counts the digits between point and space: in "175.5 cm" they are at 3 and 5, and 5 - 3
        // - 1 = 1.
        EXPECT_EQ(point == std::string::npos ? 0 : int(text.find(' ') - point - 1), decimals) << text;
        EXPECT_NEAR(std::stod(text), metres * factor, 0.01 * factor) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
    units.WriteAttr("MASS", "lb");
    EXPECT_EQ(HanPLMServices::GetErgoHumanWeight(data->dataRef),
              FormatFixed(HanPLMServices::GetErgoHumanWeightAsDouble(data->dataRef) / 0.45359237, 0) + " lb");
    // A unit that is not known falls back to millimetres.
    units.WriteAttr("LENGTH", "furlongs");
    EXPECT_THAT(HanPLMServices::GetErgoHumanHeight(data->dataRef), testing::EndsWith(" mm"));
    units.Rollback();
}

TEST_F(Measures, ASectionNeverTurnsTheLimbInsideOutAndItsModifierIsUndone) {
    JBoneHandler& forearm = Handler("L_Forearm");
    ASSERT_TRUE(forearm.getSymetricHandler());
    EXPECT_EQ(forearm.getSymetricHandler()->getSite().getName(), "R_Forearm");
    const double mass = Mass();

    ASSERT_TRUE(OpenUndoStep("Test", "Thin"));
    // Adding -100 would push the scale far below zero and mirror the limb; the handler stops at
    // kLeastSection instead.
    forearm.addToBoneSectionScale(-100, -100);
    const auto [first, second] = forearm.getScaleSection();
    EXPECT_GE(first, kLeastSection);
    EXPECT_GE(second, kLeastSection);
    // Records the former scale 1, 1 beside the new one, which is the pair that the undo has to
    // bring back.
    data->starter->GetMeshDB()->getModifierManager()->addModifier({true, &forearm, 1, 1, first, second});
    // Without this update the mesh, and so Mass(), would still be the old one.
    ASSERT_EQ(data->starter->updateInternalThings(), S_OK);
    EXPECT_LT(Mass(), mass);
    EXPECT_GT(Mass(), mass * 0.8) << "a thin forearm, not a body turned inside out";
    ZYRVivoExpHumanUndoRedo::AddTransaction(data->inst_provider, "Thin", nullptr);

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(forearm.getScaleSection(), std::pair(1.F, 1.F));
    EXPECT_NEAR(Mass(), mass, 1e-9);
    // The reported weight is a whole number, hence the comparison with the rounded mass.
    EXPECT_NEAR(HanPLMServices::GetErgoHumanWeightAsDouble(data->dataRef), std::lround(mass), 1e-9);
}

}  // namespace
