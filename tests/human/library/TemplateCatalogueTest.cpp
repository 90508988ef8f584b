/*
 * Checks the list of human templates offered for creation, and the lookup of icons, pictures,
 * indices and colours by key. Two providers registered at load time feed the list beside the
 * built-in figures: one gives two usable women, the other fails. The list is built once and kept,
 * so tests that read it in this process go through Catalogue(), which also checks what was
 * reported while it was built. Tests of environment switches need a list built afresh, and run
 * each value in a child process that hands back its finding as an exit code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/Dictionary.h"
#include "core/Files.h"
#include "human/figure/CreationProvider.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/TestEnvironment.h"
#include "widgets/Values.h"

using Services = ZYRHumanUIRscServices;

namespace {

/// Offers the two women "Nurse" and "Pilot", one nameless woman, and no man, from a catalogue that holds none of their
/// pictures.
class ZYRTestHumanProvider : public ZYRIHumanCreationProvider {
    ZYR_COMPONENT(ZYRTestHumanProvider, ZYRIHumanCreationProvider);

    const char* GetCatalogName() override { return "ZYRTestHumanProvider"; }
    // Both output lists are overwritten, so nothing the caller had in them survives. The empty key
    // stands between two good ones to show that skipping it does not lose the one after it.
    HRESULT GetTemplates(std::vector<std::string>& maleKeys, std::vector<std::string>& femaleKeys) override {
        maleKeys.clear();
        femaleKeys = {"Nurse", "", "Pilot"};
        return S_OK;
    }
    HRESULT CreateHuman(const std::string&) override { return S_OK; }
};
ZYR_REGISTER(ZYRTestHumanProvider);
ZYR_REGISTER_IMPLEMENTATION(ZYRTestHumanProvider, ZYRIHumanCreationProvider);

/// A provider that cannot tell its templates is left out.
class ZYRFailingHumanProvider : public ZYRTestHumanProvider {
    ZYR_COMPONENT(ZYRFailingHumanProvider, ZYRTestHumanProvider);

    // Leaves both lists untouched. The name and CreateHuman are inherited, so the failure here is
    // the one thing that sets this provider apart, and the total of 44 + 2 shows that nothing of
    // it is added.
    HRESULT GetTemplates(std::vector<std::string>&, std::vector<std::string>&) override { return E_FAIL; }
};
ZYR_REGISTER(ZYRFailingHumanProvider);
ZYR_REGISTER_IMPLEMENTATION(ZYRFailingHumanProvider, ZYRIHumanCreationProvider);

/// The catalogue, which is built at the first call; the failing provider and the nameless template are reported then.
const std::vector<HumanTemplateData>& Catalogue() {
    // Initialised once, so the diagnostics are captured just around the call that builds the list.
    // A direct call to GetHumanCreationList() earlier in the same process would build it outside
    // the capture and leave `built` false. The outcome is kept, so each later caller checks it
    // again.
    static const bool built = [] {
        const ExpectedDiagnostics reports;
        Services::GetHumanCreationList();
        return reports.Mention("SUCCEEDED(hr)") && reports.Mention("htd.name");
    }();
    EXPECT_TRUE(built);
    return Services::GetHumanCreationList();
}

/// The catalogue is built once a process, so switches are tried in a process of their own, whose exit code is
/// `answer` of the catalogue that they give.
template <class Answer>
void ExpectWithSwitch(const char* name, const char* value, Answer answer, int expected) {
    // The threadsafe style runs the test program anew for the child instead of merely forking. A
    // plain fork would inherit the list that an earlier test had already built, and the switch
    // would come too late.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto child = [&] {
        // The variable has to be set before Catalogue() builds the list.
        setenv(name, value, 1);
        // Leaves without running static destructors or exit handlers. An exit code keeps 8 bits,
        // so an answer must lie within 0 to 255; the largest count expected here is 52, and a bool
        // arrives as 0 or 1.
        std::_Exit(answer(Catalogue()));
    };
    EXPECT_EXIT(child(), testing::ExitedWithCode(expected), "") << name << " = " << value;
}

int CountOf(const std::vector<HumanTemplateData>& templates) {
    return int(templates.size());
}

TEST(TemplateCatalogue, OffersTheFiguresInTheirOrderThenThoseOfTheProviders) {
    const std::vector<HumanTemplateData>& templates = Catalogue();
    // The built-in figures come first: 26 combinable men, 14 combinable women, two fixed and two
    // parametric figures. The provider's two named templates follow at 44 and 45.
    ASSERT_EQ(templates.size(), 44u + 2);
    // Equal addresses show that a later call hands out the same list, neither rebuilt nor copied.
    EXPECT_EQ(&Services::GetHumanCreationList(), &templates);

    // The landmarks mark the ends of the runs and the gap in the numbering: number 09 is not
    // offered, so 08 is at index 7 and 10 follows at 8.
    const std::pair<int, const char*> landmarks[] = {
        {0, "Kalvo_male_template_01"},
        {8, "Kalvo_male_template_10"},
        {12, "Kalvo_male_template_14"},
        {13, "Kalvo_male_template_doctor_green"},
        {25, "Kalvo_male_template_chemist_yellow"},
        {26, "Kalvo_female_template_01"},
        {39, "Kalvo_female_template_14"},
        {40, "Daniel"},
        {41, "Clara"},
        {42, "GenHuman"},
        {43, "GenHuman"},
        {44, "Nurse"},
        {45, "Pilot"},
    };
    for (const auto& [index, name] : landmarks) EXPECT_EQ(templates[index].name, name) << index;
    for (const HumanTemplateData& data : templates) EXPECT_NE(data.name, "Kalvo_male_template_09");

    std::map<FigureKind, int> kinds;
    int women = 0;
    for (const HumanTemplateData& data : templates) {
        ++kinds[data.tmpl.type];
        women += data.tmpl.female;
    }
    // Comparing whole maps also catches an entry of a kind that is not expected at all.
    EXPECT_EQ(kinds, (std::map<FigureKind, int>{{FigureKind::Combinable, 40},
                                                {FigureKind::Fixed, 2},
                                                {FigureKind::Parametric, 2},
                                                {FigureKind::Provided, 2}}));
    // 14 combinable women, one fixed, one parametric, and both of the provider's.
    EXPECT_EQ(women, 14 + 1 + 1 + 2);

    const HumanTemplateData& doctor = templates[13];
    EXPECT_EQ(doctor.tmpl.source_path, ResourcePath("humans/klv/Man/Kalvo_male_template_doctor_green.klv"));
    EXPECT_EQ(doctor.thumbnail, "I_Kalvo_male_template_doctor_green_TB.png");
    EXPECT_TRUE(doctor.catalog.empty() && doctor.infoKey.empty() && doctor.descriptorIcons.empty());
    EXPECT_EQ(templates[41].descriptorIcons, std::vector<std::string>{"I_QEVMaskFX.png"});
    // Both parametric entries are called GenHuman, so position and the female flag tell them
    // apart, not the name.
    EXPECT_TRUE(templates[43].tmpl.female && templates[43].tmpl.iso_params);
    EXPECT_EQ(templates[43].tmpl.iso_params->clothes, "clothsets.Casual");
    EXPECT_EQ(templates[43].thumbnail, "I_IsoHumanFemale_TB.png");

    // For a provided figure, source_path holds the provider's catalogue name instead of a file,
    // and the info key is the template's name with ".Info" added.
    const HumanTemplateData& nurse = templates[44];
    EXPECT_EQ(nurse.tmpl.source_path, "ZYRTestHumanProvider");
    EXPECT_EQ(nurse.catalog, "ZYRTestHumanProvider");
    EXPECT_EQ(nurse.infoKey, "Nurse.Info");
    EXPECT_TRUE(nurse.tmpl.female && nurse.thumbnail.empty() && nurse.descriptorIcons.empty());
}

TEST(TemplateCatalogue, EveryFigureHasItsOwnRecipeAndPictures) {
    std::vector<FigureRecipe> recipes;
    for (const HumanTemplateData& data : Catalogue()) {
        // The source path of a provided figure names a provider, so there is no recipe file to
        // load.
        if (data.tmpl.type == FigureKind::Provided) continue;
        SCOPED_TRACE(data.name);
        const RecipeResult loaded = LoadRecipe(data.tmpl);
        ASSERT_TRUE(loaded.recipe) << loaded.error;
        EXPECT_EQ(loaded.recipe->IsFemale(), data.tmpl.female);
        // Each recipe is counted among the earlier ones before it joins them; two equal recipes
        // therefore fail at the second figure.
        EXPECT_EQ(std::ranges::count(recipes, *loaded.recipe), 0);
        recipes.push_back(*loaded.recipe);
        EXPECT_TRUE(ZYRFindPath(data.thumbnail, ZYRGraphicPath) && ZYRFindPath(data.preview, ZYRGraphicPath));
    }
}

TEST(TemplateCatalogue, SwitchesAddOrTakeAwayFigures) {
    // The totals start from the usual 46 entries: 13 fewer make 33, and the next two switches give
    // 52 and 48.
    ExpectWithSwitch("HanDisableNewTemplates", "", CountOf, 44 + 2 - 13);
    ExpectWithSwitch("HanVeloraHuman", "1", CountOf, 44 + 2 + 6);
    ExpectWithSwitch("HanAvatarVR", "1", CountOf, 44 + 2 + 2);
    // The imported figure takes index 44, right after the built-in ones, where "Nurse" stands
    // otherwise.
    const auto importedFile = [](const std::vector<HumanTemplateData>& templates) {
        const HumanTemplateData& entry = templates[44];
        return entry.name == "import" && entry.tmpl.source_path == "/tmp/mine.han" && entry.tmpl.female;
    };
    ExpectWithSwitch("ZYRHumanImportCollada", "/tmp/mine.han", importedFile, 1);

    // Only the very word asks for the older parametric body.
    const auto oldBody = [](const std::vector<HumanTemplateData>& templates) {
        // The name is compared first, so for other values && stops before iso_params is
        // dereferenced.
        return templates[42].name == "IsoHuman" && templates[42].tmpl.iso_params->version == 0;
    };
    ExpectWithSwitch("HanIsoHuman", "old", oldBody, 1);
    ExpectWithSwitch("HanIsoHuman", "Old", oldBody, 0);
    ExpectWithSwitch("HanIsoHuman", "old ", oldBody, 0);
}

TEST(TemplateCatalogue, AttributesOfAnEntryAreFoundOrRefused) {
    Ref<ZYRPixelImage> image;
    EXPECT_EQ(Services::RetrieveIconAttrFromKey("Manikin", "NewDocument", image), S_OK);
    ASSERT_TRUE(image);
    // Remembers the image itself, to show that the failed lookup below leaves the caller's
    // reference as it was.
    ZYRPixelImage* const found = image;
    EXPECT_EQ(Services::RetrieveIconAttrFromKey("Manikin", "Undo", image), E_INVALIDARG);
    EXPECT_EQ(image, found);

    Ref<ZYRPixelImage> none;
    // The entry has an icon but no picture or index; asking for those gives E_FAIL, not the
    // E_INVALIDARG of the icon lookup above.
    EXPECT_EQ(Services::RetrievePictureAttrFromKey("Manikin", "NewDocument", none), E_FAIL);
    // An arbitrary value that has to survive the failed lookup.
    int index = 7;
    EXPECT_EQ(Services::RetrieveIndexAttrFromKey("Manikin", "NewDocument", index), E_FAIL);
    EXPECT_EQ(index, 7);
    ZYRVidColor color;
    EXPECT_EQ(Services::RetrieveColorAttrFromKey("Absent", "NewDocument", color), E_FAIL);
}

TEST(TemplateCatalogue, TheMakeUpSectionOffersTheSkinColourOfEveryCombinableTemplate) {
    int combinable = 0;
    for (const HumanTemplateData& record : Catalogue()) {
        if (record.tmpl.type != FigureKind::Combinable) continue;
        ++combinable;
        const RecipeResult loaded = LoadRecipe(record.tmpl);
        ASSERT_TRUE(loaded.recipe) << record.name;
        // Recipes hold channels as fractions and the panel as whole numbers, so both are compared
        // after rounding: 0.5 * 255 = 127.5 becomes 128.
        const auto toByte = [](float channel) { return int(std::lround(channel * 255)); };
        const FigureColor skin = loaded.recipe->skin.color;
        bool offered = false;
        ZYRVidColor color;
        // Colour keys are numbered from 1 for each skeleton, and the first one that is not found
        // ends the search. A gap in the numbers would hide the colours behind it.
        for (int n = 1; !offered; ++n) {
            const std::string key = loaded.recipe->SkeletonID() + ".SkinColor." + std::to_string(n);
            if (FAILED(Services::RetrieveColorAttrFromKey("ZYRHumanMakeupSectionCtl", key, color))) break;
            offered = color.red == toByte(skin.r) && color.green == toByte(skin.g) && color.blue == toByte(skin.b);
        }
        EXPECT_TRUE(offered) << record.name;
    }
    // Keeps the test from passing merely because the loop met no combinable template.
    EXPECT_GT(combinable, 30);
}

}  // namespace
