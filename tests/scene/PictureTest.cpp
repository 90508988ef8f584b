// Pixel images, their files, and what the renderer draws into them.
#include "SceneFixtures.h"
#include "core/Files.h"
#include "scene/Offscreen.h"
#include "scene/ZYRViewer.h"
#include "scene/ZYRVisEnvMapGenerator.h"
#include "support/TestEnvironment.h"

namespace {

/// Red above green.
Ref<ZYRPixelImage> Flag(int width, int height) {
    // Halving rounds down and the odd row stays green: a height of 17 gives 8 red rows over 9
    // green ones. Some red is left only from a height of 2 on.
    Ref<ZYRPixelImage> flag = ZYRPixelImage::Create(width, height, ZYRPixelImage::Format::RGB);
    flag->Fill(kGreen);
    const Ref<ZYRPixelImage> top = ZYRPixelImage::Create(width, height / 2, ZYRPixelImage::Format::RGB);
    top->Fill(kRed);
    flag->InsertPixelImage(0, 0, *top);
    return flag;
}

/// 100 pixels square, from +X: the scene's Y runs to the right, and about 10 mm make a pixel at the origin.
Ref<ZYRPixelImage> Front(ZYR3DRep& rep, double distance = 1866) {
    // The origin lands at (50, 50), y = 300 near column 80 and z = 300 near row 20. The scale
    // follows the distance: at 40000 a pixel covers about 214 mm instead of 10.
    return RenderImage(rep, ZYRCamera::LookingAt({distance, 0, 0}, {}), 100, 100);
}

// Steps through the fourth byte of each pixel, so the image must hold four bytes per pixel with
// alpha last; in an RGB image this would count colour bytes instead.
int CountPainted(const ZYRPixelImage& image) {
    int count = 0;
    for (std::size_t alpha = 3; alpha < image.GetPixels().size(); alpha += 4) count += image.GetPixels()[alpha] > 0;
    return count;
}

TEST(PixelImage, SurvivesEachFileFormat) {
    const Ref<ZYRPixelImage> flag = Flag(33, 64);  // Rows that no format's padding fits.
    for (const char* format : {"PNG", "jpeg", "BMP", "TGA"}) {
        SCOPED_TRACE(format);
        // The name is passed without an extension for all four formats, so no ending chosen here
        // tells the reader what to expect.
        const std::string path = ScratchPath("image");
        ASSERT_EQ(flag->WriteToFile(format, path), S_OK);
        const Ref<ZYRPixelImage> read = ZYRPixelImage::CreateFromFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetWidth(), 33);
        // The last column of the first row and the first column of the last row: a picture read
        // upside down fails on both.
        EXPECT_TRUE(IsShadeOf(read->GetPixel(32, 0), kRed));
        EXPECT_TRUE(IsShadeOf(read->GetPixel(0, 63), kGreen));
        // JPEG is lossy and is let off by its small first letter. The others must give back equal
        // bytes, and so the same number of channels and the same order of rows.
        EXPECT_TRUE(format[0] == 'j' || std::ranges::equal(read->GetPixels(), flag->GetPixels()));
    }
}

TEST(PixelImage, RefusesWhatIsNoWholeImage) {
    for (const char* format : {"PNG", "TGA"}) {
        const std::string path = ScratchPath("whole");
        ASSERT_EQ(Flag(64, 64)->WriteToFile(format, path), S_OK);
        const std::string bytes = *ReadEntireFile(path);
        // The header is still whole in the first half, so the reader has to notice that the pixels
        // run out instead of returning a partly filled image.
        EXPECT_FALSE(ZYRPixelImage::CreateFromFile(WriteScratchFile("half", bytes.substr(0, bytes.size() / 2))))
            << format;
    }
    // TGA has no signature at its start, so plain words could pass for a header unless the fields
    // are checked.
    EXPECT_FALSE(ZYRPixelImage::CreateFromFile(WriteScratchFile("notes.tga", "These are no pixels, but words.")));
    EXPECT_FALSE(ZYRPixelImage::CreateFromFile(ScratchPath("missing.png")));
    EXPECT_FALSE(ZYRPixelImage::Create(0, 4, ZYRPixelImage::Format::RGB));
    EXPECT_TRUE(FAILED(Flag(2, 2)->WriteToFile("PNG", ScratchPath("no/such/folder.png"))));
    EXPECT_TRUE(FAILED(Flag(2, 2)->WriteToFile("GIF", ScratchPath("image.gif"))));
}

TEST(PixelImage, IconsAreFoundUnderTheirBitmapNames) {
    const Ref<ZYRPixelImage> icon = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName("small/I_ViewerReframe.png"));
    ASSERT_TRUE(icon);
    EXPECT_GT(CountPainted(*icon), 20);
    // An unknown icon gives an empty path, not the path of a file that does not exist.
    EXPECT_EQ(ZYRGetImagePathName("I_NoSuchIcon.png"), "");
}

TEST(Picture, IsUprightOnATransparentBackground) {
    const Ref<ZYRPixelImage> image = Front(*Bag({Cube({0, 0, 300}, 100, kRed), Cube({0, 300, 0}, 100, kBlue)}));
    ASSERT_TRUE(image);
    EXPECT_TRUE(IsShadeOf(image->GetPixel(50, 20), kRed));
    EXPECT_TRUE(IsShadeOf(image->GetPixel(80, 50), kBlue));
    // This point and the next mirror the two cubes about the middle, so an upside-down or reversed
    // picture would paint them.
    EXPECT_EQ(image->GetPixel(50, 80).alpha, 0);
    EXPECT_EQ(image->GetPixel(20, 50).alpha, 0);
}

TEST(Picture, CopesWithASightAlongUpInEitherProjection) {
    for (const ProjectionType projection : {ProjectionType::Parallel, ProjectionType::Perspective}) {
        // The sight runs straight down Z, so the usual cross product of sight and up is zero and
        // gives no sideways direction for the picture.
        ZYRCamera camera = ZYRCamera::LookingAt({0, 0, 2000}, {}, 0);
        camera.projection = projection;
        const Ref<ZYRPixelImage> image = RenderImage(*Cube({}, 100), camera, 100, 100);
        EXPECT_TRUE(IsShadeOf(image->GetPixel(50, 50), kRed));
        // At about 10 mm to a pixel the 200 mm cube is some 20 pixels wide, hence 400; the margin
        // admits widths from about 18 to 22.
        EXPECT_NEAR(CountPainted(*image), 400, 90);
    }
}

TEST(Picture, FollowsChangesOfVerticesAndTexture) {
    ZYRMeshData quad;
    quad.positions = {{0, -200, 200}, {0, -200, -200}, {0, 200, -200}, {0, 200, 200}};
    quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The last triangle names vertex 9 of a mesh that has four. It must drop out without harming
    // the two good ones, which cover columns and rows 30 to 70.
    quad.indices = {0, 1, 2, 0, 2, 3, /* No such vertex: */ 0, 1, 9};
    const Ref<ZYRPixelImage> flag = Flag(16, 16);
    const Ref<VisPrimitiveGroupRep> mesh = VisPrimitiveGroupRep::CreateRep(quad, {.texture = flag});
    EXPECT_TRUE(IsShadeOf(Front(*mesh)->GetPixel(50, 40), kRed));
    EXPECT_TRUE(IsShadeOf(Front(*mesh)->GetPixel(50, 60), kGreen));

    // The mesh refers to this same image and has already been drawn with it, so the renderer must
    // notice the new pixels instead of reusing what it took over before.
    flag->Fill(kBlue);
    // Moves the quad from columns 30 to 70 to columns 60 to 100, which leaves column 40 empty and
    // puts column 80 in its middle.
    for (ZYRMathPointf& position : mesh->Deform().positions) position.y += 300;
    EXPECT_EQ(Front(*mesh)->GetPixel(40, 50).alpha, 0);
    EXPECT_TRUE(IsShadeOf(Front(*mesh)->GetPixel(80, 50), kBlue));
}

TEST(Picture, AFarTextureShowsTheMeanOfItsTexels) {
    ZYRMeshData quad;
    quad.positions = {{0, -200, 200}, {0, -200, -200}, {0, 200, -200}, {0, 200, 200}};
    quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    // Columns one texel wide, red and blue; the odd sides leave a lone row or column at each halving.
    for (const auto& [width, height] : {std::pair{64, 64}, {33, 17}}) {
        const Ref<ZYRPixelImage> stripes = ZYRPixelImage::Create(width, height, ZYRPixelImage::Format::RGB);
        std::span<std::uint8_t> bytes = stripes->GetPixelsToModify();
        // Takes the bytes as one run of three-byte texels without row padding, and sets red in
        // even texels and blue in odd ones. With 64 columns each row starts with red; with 33 the
        // start alternates from row to row.
        for (std::size_t texel = 0; texel < bytes.size() / 3; ++texel) bytes[texel * 3 + (texel % 2 ? 2 : 0)] = 255;
        const Ref<VisPrimitiveGroupRep> mesh = VisPrimitiveGroupRep::CreateRep(quad, {.texture = stripes});
        // At this distance the 400 mm quad is about two pixels wide, so some 30 of the 64 columns
        // share one pixel. Picking a single texel would give red or blue alone and fail the
        // comparison of the two.
        const ZYRColorRGBA middle = Front(*mesh, 40000)->GetPixel(50, 50);
        EXPECT_GT(middle.red, 40) << width;
        EXPECT_NEAR(middle.red, middle.blue, 24) << width;
        EXPECT_LT(middle.green, 20) << width;
    }
}

TEST(Picture, SolidsHideEachOtherButNeitherGlassNorMarkers) {
    const Ref<VisPrimitiveGroupRep> front = Cube({300, 0, 0}, 100, kRed);
    const Ref<ZYR3DBagRep> scene = Bag({front, Cube({}, 150, kGreen)});
    EXPECT_TRUE(IsShadeOf(Front(*scene)->GetPixel(50, 50), kRed));

    // The front cube now lets about half of the green through, but the pixel stays opaque because
    // a solid stands behind the glass.
    front->SetMaterial({.color = kRed.WithAlpha(128), .texture = {}});
    const ZYRColorRGBA mixed = Front(*scene)->GetPixel(50, 50);
    EXPECT_TRUE(mixed.red > 70 && mixed.green > 70 && mixed.alpha == 255);

    // The line runs through the inside of the green cube, yet it must show in its exact colour:
    // lines are drawn over solids and are not shaded.
    scene->AddChild(Line({0, -50, 0}, {0, 50, 0}));
    EXPECT_EQ(Front(*scene)->GetPixel(50, 50), kBlue);
}

TEST(Picture, ABagCanForceItsColourAndHideItsChildren) {
    const Ref<ZYR3DBagRep> bag = Bag({Line({0, -300, 0}, {0, 300, 0}, kBlue)});
    // The mode alone changes nothing while the bag has no colour of its own; the line turns red
    // only after the bag is given one.
    bag->SetInheritanceMode(Inheritance::ForceColor);
    EXPECT_EQ(Front(*bag)->GetPixel(50, 50), kBlue);
    bag->SetColorRGBA(kRed);
    EXPECT_EQ(Front(*bag)->GetPixel(50, 50), kRed);
    bag->SetShowMode(ShowMode::Hidden);
    // The hidden bag is put inside a visible one, so the mode must also hold for a bag that is not
    // the root.
    EXPECT_EQ(CountPainted(*Front(*Bag({bag}))), 0);
}

TEST(Picture, AFixedSizeGroupKeepsItsSizeAndItsPlace) {
    const Ref<ZYR3DBagRep> marker = Marker({0, 0, 200});
    // From 40000 an ordinary object would be drawn about 21 times narrower than from 1866. The
    // second check shows that the group is scaled about its own centre: z = 200 belongs in row 30.
    EXPECT_NEAR(CountPainted(*Front(*marker)), CountPainted(*Front(*marker, 40000)), 70);
    EXPECT_TRUE(IsShadeOf(Front(*marker)->GetPixel(50, 30), kGreen));
}

TEST(Picture, WhatStandsOnTheFloorShadesIt) {
    const auto brightnessBeside = [](double cubeY) {
        const auto slab = VisPrimitiveGroupRep::CreateRep(MakeBoxMesh({{-900, -900, -20}, {900, 900, 0}}));
        // Aims at a floor point 10 mm in front of the cube's face at x = 140, from that same side,
        // so the cube does not hide it. With cubeY at -800 the nearest side of the cube is 710 mm
        // away from that point.
        const ZYRCamera camera = ZYRCamera::LookingAt({2000, 0, 2000}, {150, 50, 0});
        return RenderImage(*Bag({slab, Cube({0, cubeY, 140}, 140)}), camera, 100, 100, {.environment = {{}}})
            ->GetPixel(50, 50)
            .green;
    };
    EXPECT_LT(brightnessBeside(0), brightnessBeside(-800) - 25);
}

TEST(SceneGraph, ARepresentationHasOneParentButCanBeShared) {
    // The bags are made from left to right, so second takes the child away from first, which ends
    // up empty.
    const Ref<ZYR3DBagRep> child = Bag({Cube({}, 10)}), first = Bag({child}), second = Bag({child}), borrower = Bag({});
    EXPECT_TRUE(first->GetChildren().empty());
    // Sharing sets no parent, so emptying the borrower must leave the child with second.
    borrower->AddSharedChild(child);
    // Taking in its own parent would close a loop, so the call is refused; the single child
    // counted at the end is still the cube.
    child->AddChild(second);  // Its own parent.
    borrower->Empty();
    EXPECT_EQ(child->GetParent(), second.Get());

    second->Empty();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetChildren().size(), 1u);
}

}  // namespace

TEST(SubImage, IsClippedToTheImageAndKeepsItsRowOrigin) {
    Ref<ZYRPixelImage> image = ZYRPixelImage::Create(4, 3, ZYRPixelImage::Format::RGB);
    ASSERT_TRUE(image);
    const std::span<std::uint8_t> bytes = image->GetPixelsToModify();
    // The 36 bytes all differ, so a pixel copied from a wrong row or column cannot compare equal
    // by chance.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i);
    image->SetBottomUp(true);

    // The arguments are two corners, the second one exclusive. Clipped to the 4 by 3 image they
    // become columns 0 to 2 and rows 1 to 3, so pixel (1, 1) of the part is (1, 2) of the image.
    const Ref<ZYRPixelImage> part = image->CreateSubImage(-2, 1, 2, 9);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetWidth(), 2);
    EXPECT_EQ(part->GetHeight(), 2);
    EXPECT_TRUE(part->IsBottomUp());
    EXPECT_EQ(part->GetPixel(1, 1), image->GetPixel(1, 2));
    EXPECT_TRUE(image->Duplicate()->IsBottomUp());
    EXPECT_FALSE(image->CreateSubImage(3, 0, 3, 3)) << "empty";
    EXPECT_FALSE(image->CreateSubImage(5, 0, 9, 3)) << "outside";
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
}

TEST(Panorama, RefusesASideThatIsNotPositiveOrAboveTheImageLimit) {
    const Ref<ZYR3DViewer> viewer = MakeRef<ZYR3DViewer>("Panorama");
    const ZYRVisEnvMapGenerator::SupportConfig config(*viewer);
    // The same object goes through four refused calls and then the one that succeeds, so a refusal
    // must leave it usable.
    ZYRVisEnvMapGenerator::GPUData data;
    const ZYRCamera camera = ZYRCamera::LookingAt({0, 0, 1600}, {1000, 0, 1600});
    for (const auto& [width, height] : {std::pair{0, 2}, {4, -2}, {ZYRPixelImage::kMaxSide + 1, 8}}) {
        EXPECT_FALSE(
            ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(camera, config, std::nullopt, 1, width, height, data));
    }
    EXPECT_FALSE(ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(camera, config, std::nullopt, 2, 8, 4, data));
    const Ref<ZYRVisTexture> texture =
        ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(camera, config, std::nullopt, 1, 8, 4, data);
    ASSERT_TRUE(texture);
    const Ref<ZYRPixelImage> panorama = IVisTextureExporter::Export(*texture);
    ASSERT_TRUE(panorama);
    EXPECT_TRUE(panorama->IsBottomUp());
    EXPECT_EQ(panorama->GetWidth(), 8);
    EXPECT_EQ(panorama->GetHeight(), 4);
    viewer->Destroy();
}

TEST(Panorama, PutsEachDirectionOnItsPixelAndLeavesTheWorkAidsOut) {
    // Seen from the origin looking along +X with Z up: red ahead, blue on the left, yellow 60 degrees up, and a
    // green work aid on the right.
    const Ref<ZYR3DViewer> viewer = MakeRef<ZYR3DViewer>("Panorama");
    const Ref<ZYR3DBagRep> aid = Bag({Cube({0, -1000, 0}, 200, kGreen)});
    aid->SetWorkAid(true);
    const ZYRColorRGBA yellow{255, 255, 0};
    // The list type is spelled out because the cubes and the bag are references of different
    // types, from which no common one could be deduced.
    for (const Ref<ZYR3DRep>& rep : std::initializer_list<Ref<ZYR3DRep>>{
             Cube({1000, 0, 0}, 200, kRed), Cube({0, 1000, 0}, 200, kBlue), Cube({500, 0, 866}, 200, yellow), aid})
        viewer->AddRep(rep);
    const ZYRCamera camera = ZYRCamera::LookingAt({}, {1000, 0, 0});
    ZYRVisEnvMapGenerator::GPUData data;
    // Builds a new configuration at each call but keeps the same data, so the second picture must
    // show the changed work aid and nothing kept from the first.
    const auto panorama = [&] {
        const Ref<ZYRVisTexture> texture = ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
            camera, ZYRVisEnvMapGenerator::SupportConfig(*viewer), std::nullopt, 1, 72, 36, data);
        return texture ? IVisTextureExporter::Export(*texture) : nullptr;
    };
    const Ref<ZYRPixelImage> image = panorama();
    ASSERT_TRUE(image);
    // Column 18 looks at -90 degrees (the left), 36 straight ahead, 54 at +90; row 18 at the horizon, row 30 at +60.
    EXPECT_TRUE(IsShadeOf(image->GetPixel(36, 18), kRed));
    EXPECT_TRUE(IsShadeOf(image->GetPixel(18, 18), kBlue)) << "left is left";
    EXPECT_TRUE(IsShadeOf(image->GetPixel(36, 30), yellow)) << "up is up, with row 0 at the bottom";
    EXPECT_EQ(image->GetPixel(36, 6), (ZYRColorRGBA{0, 0, 0})) << "nothing below";
    EXPECT_EQ(image->GetPixel(54, 18), (ZYRColorRGBA{0, 0, 0})) << "the work aid is left out";

    aid->SetWorkAid(false);
    EXPECT_TRUE(IsShadeOf(panorama()->GetPixel(54, 18), kGreen));
    viewer->Destroy();
}

// A post two fifths of a pixel wide, off the middle of its pixel, still shows there, as a share of its colour.
TEST(Panorama, APartThinnerThanAPixelShowsAsAShareOfItsColour) {
    const Ref<ZYR3DViewer> viewer = MakeRef<ZYR3DViewer>("Panorama");
    // 72 columns: five degrees each, column 36 from 0 to 5 degrees to the right (-Y). The post spans 0.2 to 2.2.
    const auto across = [](double degrees) { return -1000 * std::tan(ToRadians(degrees)); };
    viewer->AddRep(VisPrimitiveGroupRep::CreateRep(MakeBoxMesh({{990, across(2.2), -2000}, {1010, across(0.2), 2000}}),
                                                   {.color = kRed}));
    ZYRVisEnvMapGenerator::GPUData data;
    const Ref<ZYRVisTexture> texture = ZYRVisEnvMapGenerator::CreateGPULatLongFromViewpoint(
        ZYRCamera::LookingAt({}, {1000, 0, 0}), ZYRVisEnvMapGenerator::SupportConfig(*viewer), std::nullopt, 1, 72, 36,
        data);
    ASSERT_TRUE(texture);
    const ZYRColorRGBA pixel = IVisTextureExporter::Export(*texture)->GetPixel(36, 18);
    // The middle of the column is at 2.5 degrees, just past the post, so one sample there would
    // miss it. Two fifths of 255 is 102, and the bounds leave room for shading.
    EXPECT_GT(pixel.red, 30) << "the post drops out";
    EXPECT_LT(pixel.red, 200) << "the post fills its pixel";
    viewer->Destroy();
}
