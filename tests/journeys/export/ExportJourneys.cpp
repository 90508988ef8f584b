// Textures in and out of a human's part, the human as surfaces and solids, and the dynamic meshes' developer panel.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/Files.h"
#include "human/geometry/HanDynMesh.h"
#include "model/Document.h"
#include "scene/ZYRPixelImage.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

using testing::HasSubstr;

namespace {

/// The mean difference of two pictures' channels, in levels of 255; 255 for pictures of other sizes.
double MeanDifference(const ZYRPixelImage& a, const ZYRPixelImage& b) {
    // Any size mismatch scores above the tolerances the tests use, the largest being 3, and it
    // returns before b is read at coordinates it may not have.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return 255;
    double sum = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const ZYRColorRGBA p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // Alpha is left out, so pictures that differ only in transparency count as equal.
            sum += std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue);
        }
    }
    // The mean runs over three channels per pixel: in a 64 by 64 picture, one channel off by 255
    // gives 255 / 12288, about 0.02. Two empty pictures would give 0 / 0, a NaN that fails the
    // comparisons.
    return sum / (3.0 * a.GetWidth() * a.GetHeight());
}

// Drives texture and geometry exports through the tree, the headers and the file dialog, then
// reads the results from the document. The helpers dereference the inherited human and occurrence
// unchecked, so a test must put a human in first. They look the state up at each call, which is
// why a test keeps its own Ref or copy of whatever it compares with after a change.
class Export : public PosingDriver<Journey> {
protected:
    ZYRRTHumanSkinnedMesh& Skin() const { return *human->human->GetSkinnedMesh(0); }
    const HanTexture& SkinTexture() const { return Skin().GetMaterial()->diffuse(); }

    void SelectSkin() { ClickInTree(Skin().GetDisplayName() + " mesh"); }

    // The header opens the dialog that ChooseFile then answers, so the order is fixed. The filter
    // is the zero-based line of the format list: 0 PNG, 1 JPEG, 2 BMP, 3 TGA.
    void ExportTexture(const std::string& path, int filter) {
        PressHeader("ZYRHumanExportTextureCmdHdr");
        ChooseFile(path, filter);
    }
    // When a question or an error is due, ExpectPopup has to come before this call, because the
    // popup appears while it runs.
    void ImportTexture(const std::string& path) {
        PressHeader("ZYRHumanImportTextureCmdHdr");
        ChooseFile(path);
    }

    /// The products that are not in the workstation: those that exports made.
    std::vector<Ref<ZYRIPLMNavOccurrence>> Exported() const {
        std::vector<Ref<ZYRIPLMNavOccurrence>> made;
        // Exports land beside the human, under the same father, and are told apart by title alone:
        // "Surfaces of Human.1" matches, "Human.1" does not. A workstation product with " of " in
        // its title would be counted too.
        for (const auto& child : occurrence->GetFather()->GetChildren())
            if (child->GetReference()->GetTitle().find(" of ") != std::string::npos) made.push_back(child);
        return made;
    }
};

TEST_F(Export, TexturesGoOutInEachFormatAndComeBackAsOneUndoStepEach) {
    AddHuman();
    SelectSkin();
    const Ref<ZYRPixelImage> original = SkinTexture().image;
    ASSERT_TRUE(original);

    struct Format {
        const char* file;
        int filter;
        /// JPEG loses a little.
        double tolerance;
    };
    // The name says PNG where the filter says JPEG: the filter decides.
    const Format formats[] = {{"skin.png", 0, 0}, {"skin-jpeg.png", 1, 3}, {"skin.bmp", 2, 0}, {"skin.tga", 3, 0}};
    for (const auto& [file, filter, tolerance] : formats) {
        ExportTexture(TemporaryPath(file), filter);
        const Ref<ZYRPixelImage> written = ZYRPixelImage::CreateFromFile(TemporaryPath(file));
        ASSERT_TRUE(written) << file;
        EXPECT_LE(MeanDifference(*written, *original), tolerance) << file;
    }
    // A JPEG stream begins with the byte 0xFF and a PNG with 0x89, so the first byte shows which
    // encoder ran whatever the extension says.
    std::ifstream jpeg(TemporaryPath("skin-jpeg.png"), std::ios::binary);
    EXPECT_EQ(jpeg.get(), 0xFF);
    EXPECT_TRUE(Popups().empty());

    for (const auto& [file, filter, tolerance] : formats) {
        // Once a texture is imported, each import asks before it replaces it.
        if (SkinTexture().imported) ExpectPopup(Answer::Yes);
        ImportTexture(TemporaryPath(file));
        ASSERT_TRUE(SkinTexture().imported) << file;
        EXPECT_LE(MeanDifference(*SkinTexture().image, *original), tolerance) << file;
        EXPECT_NE(SkinTexture().path, TemporaryPath(file)) << "the user's own file is not used in place";
        EXPECT_EQ(UndoTitle(), "Import texture");
    }
    // Held by reference so that the undo below can be checked to bring back this very image
    // object, not just an equal picture.
    const Ref<ZYRPixelImage> beforeRed = SkinTexture().image;

    const Ref<ZYRPixelImage> red = ZYRPixelImage::Create(64, 64, ZYRPixelImage::Format::RGB);
    red->Fill({220, 20, 20});
    ASSERT_TRUE(SUCCEEDED(red->WriteToFile("PNG", TemporaryPath("red.png"))));
    const Picture skin = Grab();
    ExpectPopup(Answer::Yes);
    ImportTexture(TemporaryPath("red.png"));
    EXPECT_EQ(MeanDifference(*SkinTexture().image, *red), 0);
    EXPECT_GT(Grab().Differences(skin), 5000);
    Screenshot("red-skin");

    // The question comes before the file dialog. After a No there is no dialog to answer, so the
    // header is pressed directly instead of through ImportTexture.
    ExpectPopup(Answer::No);
    PressHeader("ZYRHumanImportTextureCmdHdr");
    EXPECT_FALSE(IsFileDialogShown());
    EXPECT_EQ(MeanDifference(*SkinTexture().image, *red), 0);

    // One step takes back the red import. Had the refused import left a step of its own, this undo
    // would still show red.
    Undo();
    EXPECT_EQ(SkinTexture().image, beforeRed);
    // One undo for each of the four formats imported above; a new entry in that table needs one
    // more here.
    for (int step = 0; step < 4; ++step) Undo();
    EXPECT_EQ(MeanDifference(*SkinTexture().image, *original), 0);
    EXPECT_FALSE(SkinTexture().imported);
}

TEST_F(Export, ABadFileOrFolderIsReportedOnceAndChangesNothing) {
    AddHuman();
    SelectSkin();
    const Ref<ZYRPixelImage> original = SkinTexture().image;
    // The title of the latest undo step serves as a marker: if it is unchanged after a failure,
    // the failed command has not put a step of its own on top.
    const std::string undo = UndoTitle();

    ASSERT_TRUE(WriteEntireFile(TemporaryPath("notes.png"), "These are notes, not a picture."));
    ExpectPopup();
    ImportTexture(TemporaryPath("notes.png"));
    // Popups() accumulates over the test, so the expected sizes climb 1, 2, 3, and each failure
    // must add exactly one.
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_THAT(Popups()[0].message, HasSubstr("cannot be read as an image"));
    EXPECT_FALSE(IsFileDialogShown());
    EXPECT_EQ(SkinTexture().image, original);
    EXPECT_EQ(UndoTitle(), undo);

    ExpectPopup();
    // The folder "missing" is deliberately never made; the export has to report that and not
    // create it.
    ExportTexture(TemporaryPath("missing/skin.png"), 0);
    ASSERT_EQ(Popups().size(), 2U);
    EXPECT_THAT(Popups()[1].message, HasSubstr("cannot be written"));
    EXPECT_FALSE(IsFileDialogShown());
    EXPECT_FALSE(std::filesystem::exists(TemporaryPath("missing")));
    EXPECT_EQ(UndoTitle(), undo);

    // A finished command is not started again by the next press of its header.
    ClickInTree("Box");
    ExpectPopup();
    PressHeader("ZYRHumanExportTextureCmdHdr");
    EXPECT_EQ(Popups().size(), 3U);
    EXPECT_FALSE(IsFileDialogShown());
}

TEST_F(Export, APosedHumanBecomesSurfacesAndSolidsInThatPoseEachOneUndoStep) {
    OpenPosture();
    ClickEffector(MemberId::LeftArm);
    DragCompass(CompassElement::TranslateThird, {0, 0, 250});
    PressKey("Esc");
    // A copy, taken once the drag is over, so that the exports and undos below are measured
    // against fixed positions.
    const std::vector<ZYRMathPointf> posed(Skin().GetSkinnedPositions().begin(), Skin().GetSkinnedPositions().end());

    struct Variant {
        const char* header;
        const char* undo;
        const char* title;
    };
    const Variant variants[] = {{"HanExportToSurface", "Export to surfaces", "Surfaces of Human.1"},
                                {"HanExportToSolid", "Export to solids", "Solids of Human.1"}};
    for (const auto& [header, undo, title] : variants) {
        // The human is chosen afresh for each variant, as the export acts on the selection and the
        // previous round has changed the document.
        ClickInTree("Human.1");
        PressHeader(header);
        ASSERT_EQ(Exported().size(), 1U) << header;
        const Ref<ZYRIPLMNavOccurrence> made = Exported().front();
        EXPECT_EQ(made->GetReference()->GetTitle(), title);
        EXPECT_EQ(UndoTitle(), undo);
        EXPECT_EQ(made->GetChildren().size(), human->human->GetSkinnedMeshes().size());

        // Each of the skin's posed vertices is a vertex of its exported part, where the human has it.
        const Ref<ZYRIPLMNavOccurrence> part = made->GetChildren().front();
        // The first child is taken as the export of skinned mesh 0, the skin, so the parts must
        // keep the order of the human's meshes.
        const ProductMesh& mesh = part->GetReference()->GetShape().front();
        // Goes from the part's frame to the world, then from the world into the human's frame, in
        // which the posed vertices are given.
        const ZYRMathTransformation toHuman = occurrence->GetAbsPosition().Inverse() * part->GetAbsPosition();
        double farthest = 0;
        // Every 97th vertex is sampled, because each one is compared with all the exported
        // positions. The nearest is searched for, so the export may order or merge its vertices as
        // it likes.
        for (std::size_t i = 0; i < posed.size(); i += 97) {
            double nearest = 1e9;
            for (const ZYRMathPointf& p : mesh.positions)
                nearest = std::min(nearest, Distance(toHuman * ZYRMathPoint(p), posed[i]));
            // The worst sample decides: nearest distances of 0.002 and 0.3 leave 0.3, which fails
            // the 0.01 limit, where a mean could hide one stray region.
            farthest = std::max(farthest, nearest);
        }
        EXPECT_LT(farthest, 0.01) << header;
        Screenshot(header);

        // Must come before the next variant, which expects to find exactly one exported product.
        Undo();
        EXPECT_TRUE(Exported().empty()) << header;
    }
}

TEST_F(Export, ACancelledExportLeavesNothing) {
    AddHuman();
    const std::string undo = UndoTitle();
    ClickInTree("Human.1");
    // Set before the press, since the export and its progress run inside PressHeader and there is
    // no later moment to cancel.
    CancelProgressAt(40);
    PressHeader("HanExportToSolid");
    EXPECT_TRUE(Exported().empty());
    EXPECT_EQ(UndoTitle(), undo);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(Export, AMeshThatCannotBeExportedIsNamedAndTheRestIsExported) {
    AddHuman();
    ZYRRTHumanSkinnedMesh& eyes = *human->human->GetSkinnedMesh(1);
    ZYRMeshData broken = eyes.visurep->GetMesh();
    // One coordinate that is not a number is enough to have the whole mesh refused; the rest of
    // the copied mesh stays as it was.
    broken.positions[0].x = std::numeric_limits<float>::quiet_NaN();
    eyes.visurep->SetMesh(std::move(broken));

    ClickInTree("Human.1");
    ExpectPopup();
    PressHeader("HanExportToSurface");
    ASSERT_EQ(Popups().size(), 1U);
    EXPECT_EQ(Popups()[0].message, "These meshes could not be exported:\n - " + eyes.GetMeshName() +
                                       " : some of its points are out of range.\n"
                                       "This figure is combined from parts; another choice of parts may export.");
    ASSERT_EQ(Exported().size(), 1U);
    EXPECT_EQ(Exported().front()->GetChildren().size(), human->human->GetSkinnedMeshes().size() - 1);
    // A partial export still counts as a completed command and leaves its undo step.
    EXPECT_EQ(UndoTitle(), "Export to surfaces");
}

/// The switch is set before the window opens, as a developer would set it.
class DynamicMeshes : public Export {
protected:
    // Journey::SetUp opens the window, so the switch is set ahead of it. The sections are clicked
    // only when closed, because a click on an open one would close it.
    void SetUp() override {
        folder = TemporaryPath("physics");
        setenv(HanDynMeshPhysPath(), folder.c_str(), 1);
        Journey::SetUp();
        // The woman's ponytail swings.
        occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(true));
        human = HanPLMServices::GetHumanData(occurrence);
        Editor()->Select(occurrence->GetPath());
        PressHeader(kEditionButton);
        if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
        Advance(0.1);
        if (!IsShown("dynMeshStartStop")) Click("DynMeshSection/Header");
    }
    // The switch stays set until the window is gone, then is cleared so that later tests in the
    // same process start without it.
    void TearDown() override {
        Journey::TearDown();
        unsetenv(HanDynMeshPhysPath());
    }
    static const char* HanDynMeshPhysPath() { return HanDynMesh::kFolderSwitch; }

    // Finds the first dynamic mesh. With none it falls back to the skin, so a test should first
    // assert IsDynamic() or it would measure the wrong mesh.
    ZYRRTHumanSkinnedMesh& Hair() const {
        for (const auto& mesh : human->human->GetSkinnedMeshes())
            if (mesh->IsDynamic()) return *mesh;
        return Skin();
    }

    /// In the human's frame: how far the hair is, at most, from where it was.
    double Swing(const std::vector<ZYRMathPointf>& rest) const {
        double most = 0;
        const auto now = Hair().GetSkinnedPositions();
        // Pairs vertices by index, so rest must come from this same mesh and hold no more
        // positions than it has now.
        for (std::size_t i = 0; i < rest.size(); ++i) most = std::max(most, Distance(now[i], rest[i]));
        return most;
    }

    // The root of the panel's files, which lie one level down in a folder named by the skeleton's
    // ID.
    std::string folder;
};

TEST_F(DynamicMeshes, TheHairSwingsWhenTheHumanMovesAndItsParametersAreSavedLoadedAndExported) {
    ASSERT_TRUE(Hair().IsDynamic());
    const std::vector<ZYRMathPointf> rest(Hair().GetSkinnedPositions().begin(), Hair().GetSkinnedPositions().end());
    Click("dynMeshStartStop");
    // The button names what the next click will do, so "Pause" means that the simulation is
    // running.
    EXPECT_EQ(Text("dynMeshStartStop"), "Pause");
    Advance(0.1);
    EXPECT_LT(Swing(rest), 0.5);

    // Moves the human 400 along the world's x axis. Swing measures in the human's frame, where
    // hair carried along rigidly would read 0, so what it reports is the lag.
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(400, 0, 0)) * occurrence->GetAbsPosition());
    Advance(0.1);
    EXPECT_GT(Swing(rest), 5);
    Screenshot("swing");
    Advance(10);
    EXPECT_LT(Swing(rest), 0.5);

    Click("dynMeshStartStop");
    EXPECT_EQ(Text("dynMeshStartStop"), "Play");

    ChooseInCombo("dynMeshList", 1);
    Type("spDensity", "0.0001");
    Click("dynMeshSaveParams");
    const std::string skeleton = human->human->GetSkeletonID();
    const std::string file = folder + "/" + skeleton + "/phys." + Hair().GetMeshName() + ".txt";
    const std::optional<std::string> saved = ReadEntireFile(file);
    ASSERT_TRUE(saved) << file;
    EXPECT_THAT(*saved, HasSubstr("density 0.000100000000\n"));
    EXPECT_THAT(*saved, HasSubstr("wfix 10000.000000\n"));

    // A value other than the saved one, so that the load visibly has to bring 0.0001 back.
    Type("spDensity", "0.0002");
    Click("dynMeshLoadParams");
    EXPECT_EQ(Text("spDensity"), "0.00010000");
    // A restart applies what is shown, unsaved, to the mesh of the chosen line, though the list skips the others.
    Type("spDensity", "0.0003");
    Click("dynMeshRestart");
    ASSERT_TRUE(Hair().simulation);
    EXPECT_EQ(Hair().simulation->GetParams().density, 0.0003);
    // The hair is not mesh 0, so a restart that confused a line of the list with an index into all
    // the meshes could not pass by luck.
    ASSERT_NE(human->human->GetSkinnedMesh(0), &Hair());

    Click("dynMeshExportObj");
    Screenshot("dynamic-meshes");
    std::ifstream obj(folder + "/" + skeleton + "/phys." + Hair().GetMeshName() + ".obj");
    ASSERT_TRUE(obj) << "no OBJ file";
    std::size_t vertices = 0, faces = 0;
    for (std::string line; std::getline(obj, line);) {
        // The space after the letter keeps normals ("vn ") and texture coordinates ("vt ") out of
        // the count.
        vertices += line.starts_with("v ");
        faces += line.starts_with("f ");
    }
    EXPECT_GE(vertices, Hair().GetSkinnedPositions().size() / 2);
    EXPECT_GT(faces, 0U);
    EXPECT_TRUE(Popups().empty());
}

}  // namespace

namespace {

// The random user's seed 606 found an export from a part's menu in the tree damaging the heap: the export's progress
// runs an event loop of its own, in which the menu that had closed was deleted while its code still ran.
TEST_F(Export, AnExportFromAPartsMenuInTheTreeLeavesTheMenuAndTheTreeWhole) {
    AddHuman();
    const std::vector<std::string> parts = TreeChildren("Human.1/Manikin/Shape");
    ASSERT_FALSE(parts.empty());
    RightClickInTree("Human.1/Manikin/Shape/" + parts.front());
    ChooseInMenu("Export to");
    ChooseInMenu("HanExportToBQN");
    // Lets events still pending after the export run, so that late damage shows up before the tree
    // is read.
    Settle();
    EXPECT_FALSE(TreeChildren("Workstation").empty());
    // Taking the export out and putting it back makes the tree drop and rebuild its entries, a
    // further check that it is whole.
    Undo();
    Redo();
    EXPECT_FALSE(TreeChildren("Workstation").empty());
}

}  // namespace
