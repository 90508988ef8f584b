// Undo and redo of the Combine section's choices give back every mesh and picture of the humans exactly, while another
// human of the same body, who shares the generated figure and its pictures, keeps his own throughout.
#include <gmock/gmock.h>

#include <algorithm>

#include "human/runtime/RTHuman.h"
#include "scene/ZYRPixelImage.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

/// What a human shows: each mesh's name, skinned vertices and colour, and the pixels of each texture slot.
struct Look {
    std::vector<std::string> meshes;
    std::vector<float> skins;
    std::vector<std::string> textures;
    friend bool operator==(const Look&, const Look&) = default;
};

Look LookOf(const HumanData& data) {
    Look look;
    for (const auto& mesh : data.human->GetSkinnedMeshes()) {
        look.meshes.push_back(mesh->GetMeshName());
        for (const ZYRMathPointf& vertex : mesh->GetSkinnedPositions())
            look.skins.insert(look.skins.end(), {vertex.x, vertex.y, vertex.z});
        for (const ZYRRTHumanMaterial& material : mesh->materials) {
            look.skins.insert(look.skins.end(), material.color.begin(), material.color.end());
            for (const HanTexture& texture : material.textures) {
                std::string described = texture.path;
                if (const ZYRPixelImage* image = texture.image) {
                    const std::span<const std::uint8_t> pixels = image->GetPixels();
                    described += " " + std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight()) +
                                 " " + std::string(pixels.begin(), pixels.end());
                }
                look.textures.push_back(std::move(described));
            }
        }
    }
    return look;
}

/// Which meshes differ, for a failure's message: the whole looks are too long to print.
std::string Differences(const Look& expected, const Look& actual) {
    if (expected.meshes != actual.meshes) return "other meshes";
    std::string text;
    if (expected.skins != actual.skins) text += "other vertices or colours; ";
    for (std::size_t i = 0; i < expected.textures.size() && i < actual.textures.size(); ++i)
        if (expected.textures[i] != actual.textures[i]) text += "texture slot " + std::to_string(i) + " differs; ";
    return text.empty() ? "the same" : text;
}

class CombineUndo : public PosingDriver<Journey> {
protected:
    void OpenCombine() {
        OpenPosture();
        Click("CombineSectionBtn");
        Settle();
    }
    /// Each human's look, the edited one's last.
    std::vector<Look> Looks() const { return {LookOf(*_other), LookOf(*human)}; }

    void ExpectLooks(const std::vector<Look>& expected, const char* when) const {
        const std::vector<Look> now = Looks();
        EXPECT_TRUE(now[0] == expected[0]) << when << ", the other man: " << Differences(expected[0], now[0]);
        EXPECT_TRUE(now[1] == expected[1]) << when << ", the edited man: " << Differences(expected[1], now[1]);
    }

    /// A second default man, aside, then the first's Combine section.
    void OpenCombineBesideAnother() {
        AddHuman();
        _other = human;
        occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(0, 1200, 0)));
        OpenPosture();
        Click("CombineSectionBtn");
        Settle();
    }

    std::string Worn(const std::string& set) const {
        const auto& bricks = human->human->GetRecipe().bricks;
        const auto found = std::ranges::find(bricks, set, &FigureBrick::set);
        return found == bricks.end() ? "" : found->style;
    }

    bool Imported(const std::string& mesh) const {
        const ZYRRTHuman& rt = *human->human;
        const ZYRRTHumanSkinnedMesh* found = rt.GetSkinnedMesh(rt.GetSkinnedMeshIndexFromName(mesh));
        return found && found->materials.front().diffuse().imported;
    }

    static const ZYRPixelImage* SkinPicture(const HumanData& data) {
        return data.human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image;
    }

    HumanData* _other = nullptr;
};

TEST_F(CombineUndo, ABodyPartAndItsColourUndoneAndRedoneGiveBackEveryMeshAndPictureExactly) {
    OpenCombineBesideAnother();
    ASSERT_EQ(SkinPicture(*_other), SkinPicture(*human)) << "the two men share the pictures of their body";
    // A skin of his own first, so that the rebuilt skin must be mixed from his make-up, not taken from the other's.
    Click("MakeupSectionBtn");
    Click(Item("MakeupLayStack/SkinColorContent", 6));
    ASSERT_NE(SkinPicture(*_other), SkinPicture(*human));
    Click("CombineSectionBtn");
    const std::vector<Look> before = Looks();

    Click("NavigatorArea/Top");
    Click("Top/shirt");
    ASSERT_EQ(UndoTitle(), "Change body part");
    const std::vector<Look> shirt = Looks();
    ASSERT_NE(shirt[1].skins, before[1].skins);
    Click("Top/shirt");
    ASSERT_TRUE(IsShown("Red")) << "the framed shirt opens its colours";
    Click("Red");
    ASSERT_EQ(UndoTitle(), "Change colour");
    const std::vector<Look> red = Looks();
    ASSERT_NE(red[1].textures, shirt[1].textures);
    ExpectLooks({before[0], red[1]}, "after the choices");

    // The colours stay open after a choice and would take the click that closes them.
    PressKey("Esc");
    Click("Toolbar/Undo");
    ExpectLooks({before[0], shirt[1]}, "the colour undone");
    Click("Toolbar/Undo");
    ExpectLooks(before, "the body part undone");
    Click("Toolbar/Redo");
    ExpectLooks({before[0], shirt[1]}, "the body part redone");
    Click("Toolbar/Redo");
    ExpectLooks({before[0], red[1]}, "the colour redone");
    // A newcomer of the same body is made from the figure that the two share, which the edits must have left as it was.
    HumanData* const edited = human;
    AddHuman();
    EXPECT_TRUE(LookOf(*human) == before[0]) << "the newcomer: " << Differences(before[0], LookOf(*human));
    human = edited;
    Undo();
    Undo();
    ExpectLooks(before, "both undone by the keys");
}

TEST_F(CombineUndo, WithSymmetryTheOtherGlovesImportedTextureIsAskedAboutAndComesBackWithTheFormerGloves) {
    OpenCombine();
    Click("NavigatorArea/LeftGloves");
    Click("LeftGloves/gloves");
    ASSERT_EQ(Worn("RightGloves"), "gloves");
    CloseWindow("CombineSectionBtn");
    const Ref<ZYRPixelImage> red = ZYRPixelImage::Create(64, 64, ZYRPixelImage::Format::RGB);
    red->Fill({220, 20, 20});
    ASSERT_TRUE(SUCCEEDED(red->WriteToFile("PNG", TemporaryPath("red.png"))));
    ClickInTree("RightGloves mesh");
    PressHeader("ZYRHumanImportTextureCmdHdr");
    ChooseFile(TemporaryPath("red.png"));
    ASSERT_TRUE(Imported("RightGloves"));
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Click("CombineSectionBtn");
    const Look before = LookOf(*human);

    Click("NavigatorArea/LeftGloves");
    ExpectPopup(Answer::Yes);
    Click("LeftGloves/mitts");
    EXPECT_EQ(Worn("RightGloves"), "mitts") << "the right hand follows the left";
    EXPECT_FALSE(Imported("RightGloves"));
    EXPECT_EQ(UndoTitle(), "Change body part");
    const Look mitts = LookOf(*human);

    Undo();
    EXPECT_TRUE(Imported("RightGloves")) << "the user's texture comes back with the former gloves";
    EXPECT_TRUE(LookOf(*human) == before) << Differences(before, LookOf(*human));
    Redo();
    EXPECT_TRUE(LookOf(*human) == mitts) << Differences(mitts, LookOf(*human));
}

}  // namespace
