/*
 * Builds the list of templates that a human can be created from, and reads single attributes out
 * of resource catalogues. BuildTemplates fills one vector in display order: built-in figures
 * first, then those that switches and environment variables add, and last those of the creation
 * providers. Each group has a function that appends to the vector, and the built-in file figures
 * all start from FileTemplate, whose result the more special functions then adjust. The list is
 * built once and shared, whereas the attribute functions look into the catalogue at each call.
 */
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/figure/CreationProvider.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRPixelImage.h"

namespace {

using Templates = std::vector<HumanTemplateData>;

// Read when the program's static objects are initialised, earlier than the other switches, which
// are read while the list is built. Setting it after that has no effect.
const bool kIsoHumanClothes = IsSwitchSet("HanIsoHumanClothes");

constexpr const char* kTestCatalog = "ZYRVivoExpHumanUITest";
constexpr const char* kRealisticBadge = "I_QEVMaskFX.png";
constexpr const char* kVeloraPreview = "I_Velora_Prev.jpg";

// Numbers run from 01 to 14, and the male figures skip 09. That makes 13 male and 14 female
// numbered figures, besides the 13 named ones.
constexpr int kLastNumberedFigure = 14;
constexpr int kMissingMaleNumber = 9;
constexpr const char* kNamedMaleFigures[] = {
    "doctor_green",  "doctor_blue",   "gardener",     "painter",      "fisherman",   "worker_beige",  "worker_grey",
    "worker_yellow", "worker_orange", "worker_green", "boiler_white", "boiler_blue", "chemist_yellow"};

// ParametricTemplate compares a version with kCurrentBody to choose the name and the file, and
// hands it on to defaultIsoParams.
constexpr int kOldBody = 0, kCurrentBody = 2;

// A missing entry and an empty one both give an empty text, so callers need only one test.
std::string Resource(std::string_view catalog, std::string_view key, std::string_view attribute) {
    return ZYRRscCatalog::BuildResource(catalog, std::string(key).append(attribute)).value_or("");
}

/// A template whose file is `path` under resources/humans, with the pictures that are named after `pictureName`.
HumanTemplateData FileTemplate(FigureKind kind, bool female, const std::string& name, const std::string& path,
                               const std::string& pictureName) {
    // `catalog` and `infoKey` stay empty here, which leaves the information text to the creation
    // panel; WithTestInfo fills them where a figure has its own.
    HumanTemplateData data;
    data.name = name;
    data.thumbnail = "I_" + pictureName + "_TB.png";
    data.preview = "I_" + pictureName + "_Prev.png";
    data.tmpl = CreateHumanTemplateRelative(kind, "resources/humans/" + path, {}, getColladaImportTransfo());
    data.tmpl.female = female;
    return data;
}

HumanTemplateData WithTestInfo(HumanTemplateData data, const char* infoKey) {
    data.catalog = kTestCatalog;
    data.infoKey = infoKey;
    return data;
}

// The suffix "03" for a man gives the file "klv/Man/Kalvo_male_template_03.klv", and its pictures
// carry the same name.
HumanTemplateData CombinableTemplate(bool female, const std::string& suffix) {
    const std::string name = (female ? "Kalvo_female_template_" : "Kalvo_male_template_") + suffix;
    return FileTemplate(FigureKind::Combinable, female, name, (female ? "klv/Woman/" : "klv/Man/") + name + ".klv",
                        name);
}

HumanTemplateData RealisticTemplate(bool female, const std::string& name, const std::string& folder) {
    HumanTemplateData data = FileTemplate(FigureKind::Fixed, female, name, folder + "/" + name + ".han", name);
    data.descriptorIcons = {kRealisticBadge};
    return data;
}

// Both genders share one name and one file; they differ in `tmpl.female`, the parameters and the
// pictures. A name therefore does not identify an entry of the list.
HumanTemplateData ParametricTemplate(bool female, int version) {
    const bool current = version >= kCurrentBody;
    HumanTemplateData data = FileTemplate(FigureKind::Parametric, female, current ? "GenHuman" : "IsoHuman",
                                          current ? "genhuman/GenHuman_2.han" : "isohuman/IsoHuman.han",
                                          female ? "IsoHumanFemale" : "IsoHumanMale");
    data.tmpl.model_name = data.name;
    // The parameters must exist before SetClothes or a caller's AddMesh goes through `iso_params`.
    data.tmpl.iso_params = defaultIsoParams(female ? 1 : 0, version);
    data.tmpl.iso_params->SetClothes("clothsets.Casual");
    return data;
}

void AddCombinableFigures(Templates& templates) {
    for (int number = 1; number <= kLastNumberedFigure; ++number)
        if (number != kMissingMaleNumber) templates.push_back(CombinableTemplate(false, FormatText("%02d", number)));
    if (!IsSwitchSet("HanDisableNewTemplates"))
        for (const char* name : kNamedMaleFigures) templates.push_back(CombinableTemplate(false, name));
    for (int number = 1; number <= kLastNumberedFigure; ++number)
        templates.push_back(CombinableTemplate(true, FormatText("%02d", number)));
}

void AddParametricBodies(Templates& templates) {
    const char* body = ZYRGetEnv("HanIsoHuman");
    // Only the exact text "old" selects the old body; an unset variable or another value gives the
    // current one.
    const int version = body && std::string_view(body) == "old" ? kOldBody : kCurrentBody;
    for (const bool female : {false, true}) templates.push_back(ParametricTemplate(female, version));
    if (!kIsoHumanClothes) return;
    // Adds a second pair with hair and keeps the plain pair, so the list then has four parametric
    // bodies.
    for (const bool female : {false, true})
        templates.emplace_back(ParametricTemplate(female, version))
            .tmpl.iso_params->AddMesh(female ? "body.hair.W_hair_bun" : "body.hair.M_hair", {-1, 0, 0, 0});
}

void AddIsoVelora(Templates& templates, bool female, double age, const char* percentile, const char* thumbnail) {
    // Takes the old body whatever HanIsoHuman says. The reference points into the vector and holds
    // only until the next template is added.
    HumanTemplateData& data = templates.emplace_back(WithTestInfo(ParametricTemplate(female, kOldBody), "KQP.Info"));
    // Both names are replaced, since ParametricTemplate has already copied its own into
    // `model_name`.
    data.name = data.tmpl.model_name = "IsoHumanKQP";
    data.thumbnail = thumbnail;
    data.preview = kVeloraPreview;
    data.tmpl.iso_params->age = age;
    data.tmpl.iso_params->weights[percentile] = 1;
}

void AddVeloraFigures(Templates& templates) {
    constexpr double kAge = 40;
    for (const bool female : {false, true}) {
        HumanTemplateData& data = templates.emplace_back(
            WithTestInfo(RealisticTemplate(female, female ? "Vera" : "Victor", "velora"), "KQP.Info"));
        // Replaces the picture names that FileTemplate derived from the figure's name, which end
        // in ".png".
        data.thumbnail = "I_Vera_TB.jpg";
        data.preview = kVeloraPreview;
    }
    AddIsoVelora(templates, false, kAge, "50th", "I_Velora50_TB.jpg");
    AddIsoVelora(templates, false, kAge, "95th", "I_Velora95_TB.jpg");
    AddIsoVelora(templates, true, kAge, "50th", "I_Velora50_TB.jpg");
    AddIsoVelora(templates, true, kAge, "05th", "I_Velora05_TB.jpg");
}

void AddAvatars(Templates& templates) {
    for (const bool female : {false, true}) {
        const std::string name = female ? "VR_Avatar_female" : "VR_Avatar_male";
        const std::string path = (female ? "schematic/Female/" : "schematic/Male/") + name + ".han";
        templates.push_back(WithTestInfo(FileTemplate(FigureKind::Fixed, female, name, path, name), "VR.Info"));
    }
}

HumanTemplateData ImportTemplate(const char* path) {
    HumanTemplateData data{"import",
                           kTestCatalog,
                           "import.Info",
                           "I_import_TB.png",
                           "I_import_Prev.png",
                           {},
                           CreateHumanTemplate(FigureKind::Fixed, path, {}, getColladaImportTransfo())};
    data.tmpl.female = true;
    return data;
}

/// A provider may leave out the extension of an image's name.
std::string CompleteImageName(const std::string& name) {
    if (name.empty()) return name;
    // The name as given is tried first, so a complete one wins; "I_Pose" then becomes "I_Pose.png"
    // if that exists, else "I_Pose.jpg". If nothing is found, the name is returned unchanged.
    for (const char* extension : {"", ".png", ".jpg"})
        if (ZYRFindPath(name + extension, ZYRGraphicPath)) return name + extension;
    return name;
}

// `key` is both the label and the prefix of the catalogue entries. The template refers to the
// provider by its class name in place of a file.
HumanTemplateData CreateHumanTemplateDataDelegate(const std::string& className, const std::string& catalog,
                                                  const std::string& key, bool female) {
    HumanTemplateData data{key,
                           catalog,
                           key + ".Info",
                           CompleteImageName(Resource(catalog, key, ".Thumbnail.Picture")),
                           CompleteImageName(Resource(catalog, key, ".Preview.Picture")),
                           {},
                           CreateHumanTemplate(FigureKind::Provided, className)};
    data.tmpl.female = female;
    // Kept in a variable because the parts are views into it. "A|B" reads "Descriptors.A.Icon" and
    // "Descriptors.B.Icon".
    const std::string descriptors = Resource(catalog, key, ".Descriptors");
    for (const std::string_view descriptor : splitAtAnyChar(descriptors, "|"))
        data.descriptorIcons.push_back(Resource(catalog, std::string("Descriptors.").append(descriptor), ".Icon"));
    return data;
}

/// A record without a name or a file cannot be offered.
void AddTemplate(Templates& templates, HumanTemplateData htd) {
    // A refused record is left out alone; the provider's other templates are still added.
    HAN_REQUIRE(!htd.name.empty());
    HAN_REQUIRE(!htd.tmpl.source_path.empty());
    templates.push_back(std::move(htd));
}

// A class that cannot be instantiated is passed over. Without a catalogue name, or when
// GetTemplates fails, nothing of that provider is added, not even keys it has already filled in.
void AddProvidedTemplates(Templates& templates, const std::string& className) {
    const auto provider = ZYRInstantiateComponent<ZYRIHumanCreationProvider>(className);
    if (!provider) return;
    const char* catalogName = provider->GetCatalogName();
    HAN_REQUIRE(catalogName != nullptr);
    std::vector<std::string> maleKeys, femaleKeys;
    const HRESULT hr = provider->GetTemplates(maleKeys, femaleKeys);
    HAN_REQUIRE(SUCCEEDED(hr));
    for (const bool female : {false, true})
        for (const std::string& key : female ? femaleKeys : maleKeys)
            AddTemplate(templates, CreateHumanTemplateDataDelegate(className, catalogName, key, female));
}

Templates BuildTemplates() {
    Templates templates;
    AddCombinableFigures(templates);
    templates.push_back(RealisticTemplate(false, "Daniel", "realistic/Daniel"));
    templates.push_back(RealisticTemplate(true, "Clara", "realistic/Clara"));
    AddParametricBodies(templates);
    if (IsSwitchSet("HanVeloraHuman")) AddVeloraFigures(templates);
    if (IsSwitchSet("HanAvatarVR")) AddAvatars(templates);
    if (const char* path = ZYRGetEnv("ZYRHumanImportCollada")) templates.push_back(ImportTemplate(path));
    for (const std::string& className : ZYRDictionary::ClassesImplementing(ZYRIHumanCreationProvider::MetaObject()))
        AddProvidedTemplates(templates, className);
    return templates;
}

HRESULT RetrieveImage(const std::string& name, Ref<ZYRPixelImage>& image) {
    // Tested first, so that an image the caller already holds is never replaced. The catalogue
    // gives the name without ".png", which is added here.
    if (image) return E_INVALIDARG;
    if (!name.empty()) image = ZYRPixelImage::CreateFromFile(ZYRGetImagePathName(name + ".png"));
    return image ? S_OK : E_FAIL;
}

}  // namespace

const std::vector<HumanTemplateData>& ZYRHumanUIRscServices::GetHumanCreationList() {
    // Initialised once, even when several threads call at the same time, and the reference stays
    // good while the program runs. A provider must not call this function while the list is being
    // built, because re-entering the initialisation is undefined.
    static const Templates templates = BuildTemplates();
    return templates;
}

HRESULT ZYRHumanUIRscServices::RetrieveColorAttrFromKey(std::string_view catalog, std::string_view key,
                                                        ZYRVidColor& color) {
    const std::string text = Resource(catalog, key, ".Color");
    return !text.empty() && SUCCEEDED(HanUIServices::ConvertStringToVidColor(text, color)) ? S_OK : E_FAIL;
}

HRESULT ZYRHumanUIRscServices::RetrieveIconAttrFromKey(std::string_view catalog, std::string_view key,
                                                       Ref<ZYRPixelImage>& image) {
    return RetrieveImage(Resource(catalog, key, ".Icon"), image);
}

HRESULT ZYRHumanUIRscServices::RetrievePictureAttrFromKey(std::string_view catalog, std::string_view key,
                                                          Ref<ZYRPixelImage>& image) {
    return RetrieveImage(Resource(catalog, key, ".Picture"), image);
}

HRESULT ZYRHumanUIRscServices::RetrieveIndexAttrFromKey(std::string_view catalog, std::string_view key, int& index) {
    const std::string value = Resource(catalog, key, ".Index");
    // ConsumeInt moves this view along, so `value` must outlive it. What follows the number is not
    // checked, and `index` keeps its old value when there is none.
    std::string_view text = value;
    const std::optional<int> number = ConsumeInt(text);
    index = number.value_or(index);
    return number ? S_OK : E_FAIL;
}
