// Every reader of the program's files meets a file cut short, a binary one, one past the size limit and one nested
// far deeper than any real file, and refuses it with an error, changing nothing.
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>

#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "core/Files.h"
#include "core/Xml.h"
#include "core/private/KeyValueFile.h"
#include "human/figure/FigureRecipe.h"
#include "human/geometry/DynMesh.h"
#include "human/runtime/PostureServices.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRViewpoint.h"
#include "script/HumanScript.h"
#include "script/Script.h"
#include "support/TestEnvironment.h"
#include "widgets/private/Style.h"

namespace {

enum class Damage { Truncated, Binary, Huge, Nested };
constexpr Damage kDamages[] = {Damage::Truncated, Damage::Binary, Damage::Huge, Damage::Nested};
constexpr const char* kDamageNames[] = {"truncated", "binary", "huge", "nested"};

/// Every byte value, NUL included, many times over.
std::string BinaryBytes() {
    std::string bytes;
    for (int round = 0; round < 64; ++round)
        for (int byte = 0; byte < 256; ++byte) bytes.push_back(char(byte));
    return bytes;
}

struct Reader {
    const char* name;
    /// A good file, and where to cut it so that a record is left half written.
    std::string sample;
    std::size_t cut;
    /// What nesting means to this reader, opened far more often than a real file does.
    std::string opening;
    /// Reads the file at the path; true when the reader refused it and nothing changed.
    std::function<bool(const std::string& path)> refuses;

    std::string Damaged(Damage damage) const {
        switch (damage) {
            case Damage::Truncated:
                return sample.substr(0, cut);
            case Damage::Binary:
                return BinaryBytes();
            case Damage::Huge: {
                std::string huge;
                while (huge.size() <= kMaxTextFileSize) huge += sample;
                return huge;
            }
            case Damage::Nested: {
                std::string nested;
                for (int level = 0; level < 100000; ++level) nested += opening;
                return nested;
            }
        }
        return {};
    }
};

bool RefusesPosture(const std::string& path) {
    PostureMap posture = {{"Forearm", {1, 2, 3}}};
    const PostureMap before = posture;
    return FAILED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(path, posture)) && posture == before;
}

/// The template reader's own size limit is smaller, and tested with it; here the parser meets the rest.
bool RefusesRecipe(const std::string& path) {
    const std::optional<std::string> text = ReadEntireFile(path);
    return !text || (!ParseRecipe(*text).recipe && !ParseRecipe(*text).error.empty());
}

bool RefusesDynMesh(const std::string& path) {
    const std::optional<std::string> text = ReadEntireFile(path);
    return !text || !ParseDynMeshParams(*text);
}

bool RefusesCamera(const std::string& path) {
    ZYRCamera before;
    before.eye = {100, 200, 300};
    before.sight = {1, 0, 0};
    const Ref<ZYR3DViewpoint> viewpoint = MakeRef<ZYR3DViewpoint>(before);
    const bool failed = FAILED(HanUIServices::ApplyCameraSettings(path, *viewpoint, nullptr));
    const ZYRCamera& after = viewpoint->GetCamera();
    return failed && after.eye == before.eye && after.sight == before.sight && after.up == before.up;
}

bool RefusesUIDescription(const std::string& path) {
    const std::optional<std::string> text = ReadEntireFile(path);
    if (!text) return true;
    XmlPullParser parser(*text);
    for (XmlPullParser::Event event = parser.Next(); event != XmlPullParser::Event::EndDocument; event = parser.Next())
        if (event == XmlPullParser::Event::Error) return true;
    return false;
}

/// Style files are the program's own, so a damaged line is reported and passed over.
bool RefusesStyle(const std::string& path) {
    const ExpectedDiagnostics reported;
    return !FindTemplate(path, "Panel") || !reported.reports.empty();
}

/// Limit files have no error to give: a damaged record is passed over, and changes no limit.
bool RefusesLimits(const std::string& path) {
    const std::string folder = ZYRFilePath(path).directory;
    if (!ZYRFCopy(path, JoinPath(folder, "Damaged_skeleton.mhan"))) return false;
    setenv("ZYRGraphicPath", folder.c_str(), 1);
    PerDegree<double> minimum{-1, -2, -3}, maximum{1, 2, 3};
    ZYRVivoExpHumanUIServices::getFAPFromMHAN("Damaged", "Forearm", {false, false, false}, minimum, maximum);
    unsetenv("ZYRGraphicPath");
    return minimum == PerDegree<double>{-1, -2, -3} && maximum == PerDegree<double>{1, 2, 3};
}

/// A catalogue keeps the keys of its good lines only, and the damaged one defines none.
bool RefusesCatalogue(const std::string& path) {
    return !ReadKeyValueFile(path, "").contains("Forearm.Title");
}

/// A twin that cannot be read or checked is an error, which the engine reports; nothing of it runs.
bool RefusesTwin(const std::string& path) {
    std::string text;
    if (!ZYRReadTextStream(path, text)) return true;
    ES::WorldService& service = ES::WorldService::Get();
    ES::World* const world = service.NewWorld("readers");
    bool refused = false;
    {
        world->GetGlobalObject().Set("ran", ES::Boolean::New(*world, false));
        ES::Exception exception;
        refused = !world->Compile(text, ES::HashContent(text), &exception).IsValued() && !exception.text.empty() &&
                  !world->Evaluate("ran").ToBoolean();
    }
    service.Release(world);
    return refused;
}

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"posture", "BONE Forearm 0.1 0.2 0.3\nBONE Hand 0.4 0.5 0.6\n", 34, "BONE (", RefusesPosture},
        {"template", "kind = fixed\ngender = 0.75\nskin = #102030\n", 31, "[", RefusesRecipe},
        {"dynamic-mesh parameters", "iterations 12\ndamping 0.002\n", 20, "{", RefusesDynMesh},
        {"camera", "TYPE 0\nUP 0 0 1\nEYE -3000 0 1500\nTARGET 0 0 1000\n", 27, "EYE (", RefusesCamera},
        {"UI description", "<RootUI><UI Type=\"Button\" Name=\"A\"/></RootUI>", 20, "<UI>", RefusesUIDescription},
        {"style template", "template Panel\n  Button OK text=\"Ok\"\n", 30, "template ", RefusesStyle},
        {"joint-limit file", "BONE Forearm\nFLEXION axis -Z min -1.2 max 2.3\n", 36, "BONE BONE ", RefusesLimits},
        {"catalogue", "Forearm.Title = \"Forearm\"\n", 10, "[", RefusesCatalogue},
        {"script twin", "ran = true;\nreturn cmd.Made(1.5);\n", 28, "(", RefusesTwin},
    };
    return readers;
}

TEST(Readers, RefuseDamagedFilesAndChangeNothing) {
    const ExpectedDiagnostics reported;
    for (const Reader& reader : Readers()) {
        EXPECT_FALSE(reader.refuses(WriteScratchFile(std::string(reader.name) + " good.txt", reader.sample)))
            << reader.name;
        for (const Damage damage : kDamages) {
            // A name of its own each time, as style files are read once.
            const std::string path = WriteScratchFile(
                std::string(reader.name) + " " + kDamageNames[int(damage)] + ".txt", reader.Damaged(damage));
            EXPECT_TRUE(reader.refuses(path)) << reader.name << ", " << kDamageNames[int(damage)];
        }
    }
}

/// A twin is checked as one function body: a text that closes it early, so that more code follows the body, is
/// refused before any of it runs.
TEST(Readers, ATwinThatClosesItsBodyEarlyIsRefusedUnrun) {
    const ExpectedDiagnostics reported;
    for (const char* text :
         {"return 1;\n}); ran = true; (function () {\n", "}, ran = true, function () {\n", "}\n})\nran = true\n//"}) {
        EXPECT_TRUE(RefusesTwin(WriteScratchFile("twin closed early.js", text))) << text;
    }
}

/// Order files have no error to give either: the presets keep the order that they have without one.
TEST(Readers, ADamagedOrderFileLeavesThePresetsInTheirOwnOrder) {
    const ExpectedDiagnostics reported;  // Of the labels that these made-up presets lack.
    const std::string folder = ScratchPath("graphics");
    for (const char* name : {"B_Standing_Stand.qdp", "B_Standing_Reach.qdp", "B_Sitting_Desk.qdp"})
        ASSERT_TRUE(ZYRCreateDirectory(JoinPath(folder, "poses/055")) &&
                    WriteEntireFile(JoinPath(folder, std::string("poses/055/") + name), "BONE Forearm 0 0 0\n"));
    setenv("ZYRGraphicPath", folder.c_str(), 1);
    const auto order = [] {
        std::vector<std::string> files;
        for (const PosturePreset& preset : ZYRHumanUIRscServices::LoadPosturePresets("055", false).postures)
            files.push_back(preset.file);
        return files;
    };
    const std::vector<std::string> own = order();
    ASSERT_EQ(own.size(), 3u);
    ASSERT_TRUE(WriteEntireFile(JoinPath(folder, "poses/055/_order.txt"), "Reach\n"));
    ASSERT_NE(order(), own) << "a good order file counts";

    const Reader reader{"order", ":B Sitting\nReach\n", 6, ":", {}};
    for (const Damage damage : kDamages) {
        ASSERT_TRUE(WriteEntireFile(JoinPath(folder, "poses/055/_order.txt"), reader.Damaged(damage)));
        EXPECT_EQ(order(), own) << kDamageNames[int(damage)];
    }
    unsetenv("ZYRGraphicPath");
}

}  // namespace
