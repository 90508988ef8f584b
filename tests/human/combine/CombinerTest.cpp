/*
 * Dresses a human through its brick sets and checks what follows in the document, in the other
 * sets and in the skinned meshes. A change of clothes runs in a fixed order: the set takes the
 * choice, an undo step is recorded, and the human is rebuilt. Colours go through the combine
 * module instead, and take effect without that rebuild. The last tests split skinned meshes into
 * named parts and lay an overlay on one of them.
 */
#include "core/Files.h"
#include "human/plm/Combiner.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/BaseMeshes.h"
#include "support/HumanFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Combiner : public HumanFixture {
protected:
    ZYRVivoExpHModCombine& Combine() const { return *data->starter->GetApplication()->GetCombine(); }
    // Dereferences the lookup, which gives null for an unknown name, so it is only for sets known
    // to exist.
    BrickSet& Set(std::string_view name) const { return *Combine().BrickSet_getByJname(name); }
    int IndexOf(std::string_view set, std::string_view style) const {
        for (int i = 0; i < Set(set).brickCount(); ++i)
            if (Set(set).getBrick(i)->getName() == style) return i;
        // An absent style gives -1, for which getBrick returns null.
        return -1;
    }
    // Choosing alone changes neither the undo history nor the meshes here; the step is recorded
    // after the choice and the rebuild comes last.
    void Wear(std::string_view set, std::string_view style) {
        Set(set).choose(IndexOf(set, style));
        ZYRVivoExpHumanUndoRedo::AddTransaction(data->inst_provider, "Wear", nullptr);
        data->starter->RebuildRTHuman(true);
    }
    const ZYRRTHumanSkinnedMesh* Mesh(std::string_view name) const {
        return data->human->GetSkinnedMesh(data->human->GetSkinnedMeshIndexFromName(name));
    }
};

TEST_F(Combiner, EverySetOffersBricksWithPicturesAndTheWornOneIsTheRecipes) {
    for (BrickSet* set : Combine().GetBrickSets()) {
        EXPECT_GT(set->brickCount(), 0) << set->getJname();
        for (int i = 0; i < set->brickCount(); ++i) {
            // The icon's name depends on the document's name and is relative to the resources.
            const std::string icon = ResourcePath(set->getBrick(i)->getIconName(data->starter->GetDoc()->getName()));
            EXPECT_TRUE(ZYRFileAccess(icon)) << icon;
            EXPECT_EQ(set->getBrick(i)->getJMeshName(), set->getJname() + "." + set->getBrick(i)->getName());
        }
    }
    EXPECT_EQ(Set("Top").getChosenBrick()->getName(), "polo");
    EXPECT_EQ(Set("Hat").getChosenBrick(), nullptr);
    EXPECT_EQ(Set("Hat").kind(), BrickSet::Props);
    EXPECT_EQ(Combine().BrickSet_getByJname("Cape"), nullptr);
    // Both ends are tried: one before the first brick, and the count itself, which is one past the
    // last.
    EXPECT_EQ(Set("Top").getBrick(-1), nullptr);
    EXPECT_EQ(Set("Top").getBrick(Set("Top").brickCount()), nullptr);
}

TEST_F(Combiner, AChoiceKeepsItsColoursAndOneUndoBringsBackTheFormerMeshExactly) {
    const FigureColor blue = data->starter->GetDoc()->getBrick("Top")->color;
    // Copied and not merely viewed, because the rebuild in Wear comes between this and the
    // comparison.
    const std::vector<ZYRMathPointf> polo(Mesh("Top")->GetSkinnedPositions().begin(),
                                          Mesh("Top")->GetSkinnedPositions().end());
    Wear("Top", "shirt");
    EXPECT_EQ(data->starter->GetDoc()->getBrick("Top")->style, "shirt");
    // A new style must not reset the colour of the slot.
    EXPECT_EQ(data->starter->GetDoc()->getBrick("Top")->color, blue);

    // No rebuild is called here, so undo itself has to restore both the document and the mesh. The
    // positions are compared for exact equality, without a tolerance.
    undo.Undo();
    EXPECT_EQ(data->starter->GetDoc()->getBrick("Top")->style, "polo");
    EXPECT_THAT(std::vector(Mesh("Top")->GetSkinnedPositions().begin(), Mesh("Top")->GetSkinnedPositions().end()),
                testing::ContainerEq(polo));
    undo.Redo();
    EXPECT_EQ(data->starter->GetDoc()->getBrick("Top")->style, "shirt");
}

TEST_F(Combiner, AHoodCoversTheHairAndRulesOutGlassesUntilItComesOff) {
    EXPECT_TRUE(Set("Hair").isVisible(false));
    EXPECT_FALSE(Set("Glasses").isForbidden());
    Wear("Hat", "hood");
    EXPECT_FALSE(Set("Hair").isVisible(false));
    EXPECT_TRUE(Set("Glasses").isForbidden());
    // The condition names the set and the style, whereas the conflict below names the set alone.
    EXPECT_EQ(Set("Glasses").forbiddenWhen(), "Hat.hood");
    EXPECT_EQ(Set("Glasses").getConflict(), "Hat");
    EXPECT_THAT(Set("Hat").getChosenBrick()->getImpactedBricksetsJid(), ElementsAre("Hair"));

    // Hiding a set counts as taking its brick off: nothing is chosen any more, and the effects on
    // hair and glasses end at once, with no rebuild in between.
    Set("Hat").setShown(false);
    EXPECT_EQ(Set("Hat").getChosenBrick(), nullptr);
    EXPECT_TRUE(Set("Hair").isVisible(false));
    EXPECT_FALSE(Set("Glasses").isForbidden());
}

TEST_F(Combiner, AColourIsActiveOnlyOnceGivenAndNeedsABrickWorn) {
    const auto before = Combine().BrickSet_getTextureInfos("Top");
    ASSERT_TRUE(before);
    EXPECT_THAT(before->names, ElementsAre("Navy", "Red", "Green", "Grey", "Worn"))
        << "the template's own colour is none of the four, and is offered after them";
    // The four palette colours have the indices 0 to 3, so the extra entry for the template's
    // colour is 4.
    EXPECT_EQ(before->active, 4);

    EXPECT_TRUE(Combine().BrickSet_activateTexture("Top", "Red", 0, false));
    EXPECT_TRUE(Set("Top").isTextureActive("Red", 0, false));
    // The index is part of the match: the same colour under 1 is not active.
    EXPECT_FALSE(Set("Top").isTextureActive("Red", 1, false));
    // Once a palette colour is active the extra entry disappears, and Red is found at its own
    // index, 1.
    EXPECT_THAT(Combine().BrickSet_getTextureInfos("Top")->names, ElementsAre("Navy", "Red", "Green", "Grey"));
    EXPECT_EQ(Combine().BrickSet_getTextureInfos("Top")->active, 1);
    // Three refusals: a colour the palette lacks, a set with nothing worn, and a set that does not
    // exist.
    EXPECT_FALSE(Combine().BrickSet_activateTexture("Top", "Mauve", 0, false));
    EXPECT_FALSE(Combine().BrickSet_activateTexture("Hat", "Red", 0, false)) << "no hat is worn";
    EXPECT_FALSE(Combine().BrickSet_getTextureInfos("Cape"));
}

TEST_F(Combiner, InSymmetryTheOtherGloveTakesTheColourToo) {
    // Takes the second brick of the set and is worn on the left only; symmetry has to bring the
    // right glove along.
    Wear("LeftGloves", Set("LeftGloves").getBrick(1)->getName());
    ASSERT_TRUE(Set("RightGloves").getChosenBrick()) << "the right hand follows";
    EXPECT_TRUE(Combine().BrickSet_activateTexture("LeftGloves", "White", 0, false));
    EXPECT_TRUE(Set("RightGloves").isTextureActive("White", 0, false));

    // Switches symmetry off for the next colour. The same call at the end switches it on again, so
    // the manipulator is left as it was found.
    data->starter->GetManipulator()->toggleMoveSymetric();
    EXPECT_TRUE(Combine().BrickSet_activateTexture("LeftGloves", "Brown", 0, false));
    EXPECT_TRUE(Set("LeftGloves").isTextureActive("Brown", 0, false));
    EXPECT_TRUE(Set("RightGloves").isTextureActive("White", 0, false)) << "without symmetry, one side alone";
    data->starter->GetManipulator()->toggleMoveSymetric();
}

TEST_F(Combiner, CachedColourPicturesComeAsReadableFilesAndBareNamesInTextureOrder) {
    std::vector<std::string> files, names;
    // The results follow the order asked for, Red before Navy, and not the palette's order. Both
    // lists skip Mauve, so an index still means the same colour in each.
    data->starter->GetDoc()->getCachedGUIFiles("Top/_n_textures/_n_ui", "polo_", {"Red", "Mauve", "Navy"}, files,
                                               names);
    EXPECT_THAT(names, ElementsAre("Red", "Navy")) << "a colour without a picture is left out of both";
    // Stops the test here if the count is wrong, since the elements are read next.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].ends_with("/Kalvo055/Top/_n_textures/_n_ui/polo_Red.png")) << files[0];
    EXPECT_TRUE(ZYRFileAccess(files[1]));
}

TEST_F(Combiner, TheDocumentIsNamedAfterTheBodyAndNotTheHuman) {
    EXPECT_EQ(data->starter->GetDoc()->getName(), "Kalvo055");
    // The second human has another body, so its document must have another name although both live
    // in one session.
    const HumanData* woman = HanPLMServices::GetHumanData(HanPLMFactory::AddHuman(DefaultHumanTemplate(true)));
    EXPECT_EQ(woman->starter->GetDoc()->getName(), "Kalvo002");
}

TEST_F(Combiner, EveryMeshButTheEyesSplitsIntoNamedPartsThatCoverItsVisibleTriangles) {
    for (const auto& mesh : data->human->GetSkinnedMeshes()) {
        const std::vector<HumanBaseMesh> parts = SplitIntoBaseMeshes(*data->human, mesh->GetMeshName());
        // Excluded meshes yield no parts, and would fail the triangle count below.
        if (mesh->excluded) {
            EXPECT_THAT(parts, IsEmpty());
            continue;
        }
        std::size_t triangles = 0;
        for (const HumanBaseMesh& part : parts) {
            // One dot separates the two halves of a name, as in "Top.LeftArm".
            EXPECT_EQ(std::ranges::count(part.name, '.'), 1) << part.name;
            EXPECT_EQ(part.elementCount, int(part.elements.size()));
            triangles += part.elements.size();
        }
        // Three indices make a triangle and each element is one triangle, so a part left out or a
        // triangle counted twice would shift the sum.
        EXPECT_EQ(triangles, mesh->GetVisibleIndices().size() / 3) << mesh->GetMeshName();
    }
    const std::vector<HumanBaseMesh> skin = SplitIntoBaseMeshes(*data->human, "Body");
    EXPECT_EQ(std::ranges::count(skin, "Top.LeftArm", &HumanBaseMesh::name), 1) << "a bare arm opens the tops";
    EXPECT_THAT(SplitIntoBaseMeshes(*data->human, "Cape"), IsEmpty());
}

TEST_F(Combiner, AnOverlayLiesOnItsPartAsTheHumanIsPosed) {
    ZYRRTHumanSkinnedMesh& skin = *data->human->GetSkinnedMesh(0);
    std::vector<HumanBaseMesh> parts = SplitIntoBaseMeshes(*data->human, "Body");
    HumanBaseMesh& arm = *std::ranges::find(parts, "Top.LeftArm", &HumanBaseMesh::name);
    // The overlay is built before the elbow bends, so it can only match afterwards if it follows
    // the pose.
    ZYRRTHumanMngVisu().BuildBaseMeshRep(skin, arm);
    ASSERT_TRUE(arm.visurep);
    BendElbow(1.2);
    const ZYRMeshData& overlay = arm.visurep->GetMesh();
    const auto skinned = skin.GetSkinnedPositions();
    ASSERT_FALSE(overlay.indices.empty());
    // The overlay numbers its vertices as the skin does, which is why one index serves both
    // arrays.
    const std::uint32_t vertex = overlay.indices.front();
    // The distance need not be zero: up to 2 is allowed between overlay and skin.
    EXPECT_LT(Distance(ZYRMathPoint(overlay.positions[vertex]), ZYRMathPoint(skinned[vertex])), 2.0);
}

}  // namespace
