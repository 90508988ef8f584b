// Every text, icon, style part, layout and script twin that the program names in its code, its twins, its style files
// and its resource catalogues is shipped in resources/. Names put together at run time are the journeys' to check;
// these are the fixed ones.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/Catalogues.h"
#include "core/Files.h"
#include "scene/ZYRPixelImage.h"

namespace {

namespace fs = std::filesystem;

// Reads the program's sources, twins and style files as plain text, searches them with regular
// expressions for quoted names, and looks each captured name up in the resources. The texts are
// loaded once on first use and shared by the tests, so a test can run alone or in any order. A
// catalogue that is not written as a literal at the call is worked out from the surrounding source
// text, and a call whose catalogue stays unknown is skipped. Several tests also require a minimum
// number of matches, so that a pattern which stops matching fails instead of passing with nothing
// checked.
constexpr std::string_view kAbsent = "\x01";

struct SourceFile {
    std::string path;
    std::string text;
};

// Binary mode keeps the bytes as they are, carriage returns included. A file that cannot be opened
// gives an empty text, which matches no pattern.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Searches subfolders too. The extension includes its dot and must match exactly, and a folder
// that does not exist throws. The order of the files is unspecified.
std::vector<SourceFile> FilesIn(const fs::path& folder, std::string_view extension) {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back({entry.path().string(), Read(entry.path())});
    }
    return files;
}

// Hands out the same vector on each call. TextHelper keeps pointers to its elements and
// FindTextHelper compares their addresses, so callers must iterate it by reference and not over a
// copy.
const std::vector<SourceFile>& Sources() {
    static const std::vector<SourceFile> sources = [] {
        std::vector<SourceFile> files = FilesIn(fs::path(MANIKIN_SOURCE_DIR) / "src", ".cpp");
        std::ranges::move(FilesIn(fs::path(MANIKIN_SOURCE_DIR) / "src", ".h"), std::back_inserter(files));
        return files;
    }();
    return sources;
}

const std::vector<SourceFile>& Styles() {
    static const std::vector<SourceFile> styles = FilesIn(ResourcePath("styles"), ".sypstyle");
    return styles;
}

/// The script twins: modules, and the plain twins that are the body of one function.
const std::vector<SourceFile>& Twins() {
    static const std::vector<SourceFile> twins = [] {
        std::vector<SourceFile> files = FilesIn(ResourcePath("ZK"), ".mjs");
        std::ranges::move(FilesIn(ResourcePath("webapps"), ".js"), std::back_inserter(files));
        return files;
    }();
    return twins;
}

// Calls `check` for each match and returns the number of matches, whether or not their checks
// passed. The match refers to the text of `file`, so `check` must copy out whatever it wants to
// keep.
template <class Check>
int ForEachMatch(const std::vector<SourceFile>& files, const std::regex& pattern, Check check) {
    int found = 0;
    for (const SourceFile& file : files) {
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), pattern); it != std::sregex_iterator();
             ++it, ++found) {
            check(file, *it);
        }
    }
    return found;
}

// Passes kAbsent as the fallback text and takes getting it back as the sign that the key is
// missing. A message that is present but empty therefore still counts as present.
bool HasMessage(const std::string& catalogue, const std::string& key) {
    return ZYRMsgCatalog::BuildMessage(catalogue, key, {}, kAbsent) != kAbsent;
}

// For a key written without a catalogue: each file directly in messages/ is tried under its name
// without the extension, and the first hit ends the search.
bool HasMessageInAnyCatalogue(const std::string& key) {
    for (const auto& entry : fs::directory_iterator(ResourcePath("messages"))) {
        if (HasMessage(entry.path().stem().string(), key)) return true;
    }
    return false;
}

bool HasIcon(const std::string& name) {
    return !ZYRGetImagePathName(name).empty();
}

/// The value of `constexpr ... name = "value"` in the same file, or of ClassName() in the class around `position`.
std::string ResolveCatalogue(const SourceFile& file, const std::string& expression, std::size_t position) {
    if (expression.front() == '"') return expression.substr(1, expression.size() - 2);
    if (expression.ends_with("::ClassName()")) return expression.substr(0, expression.find("::"));
    // A bare ClassName() belongs to the class whose code surrounds the call, so the nearest owner
    // before `position` is wanted. Owners are ZYR_COMPONENT(Name, and member definitions starting
    // in the first column: `int Panel::Show(` gives Panel.
    if (expression == "ClassName()") {
        static const std::regex owner(R"((?:ZYR_COMPONENT\((\w+),)|(?:^\S[^\n(]*?\b(\w+)::~?\w+\())",
                                      std::regex::multiline);
        std::string found;
        // Cutting the text at `position` keeps later classes out. The iterators refer to this
        // string, so it has to be a named variable that outlives the loop.
        const std::string before = file.text.substr(0, position);
        for (auto it = std::sregex_iterator(before.begin(), before.end(), owner); it != std::sregex_iterator(); ++it) {
            // Each match overwrites the one before, which leaves the last owner ahead of the call.
            found = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        }
        return found;
    }
    // What remains is a plain identifier, so it needs no escaping in the pattern. With `kCatalogue
    // = "Panel"` in the file, kCatalogue gives Panel; without such a line the result is empty,
    // which callers take as unknown.
    const std::regex constant("\\b" + expression + R"(\s*=\s*"([^"]+)\")");
    std::smatch match;
    return std::regex_search(file.text, match, constant) ? match[1].str() : "";
}

TEST(Resources, EveryFixedMessageKeyOfTheCodeIsInItsCatalogue) {
    // The catalogue may be a literal, an identifier, `Name::ClassName()` or a bare `ClassName()`,
    // but the key must be one whole literal. The closing `[,)]` rejects a key that is continued by
    // an expression, such as `"Title" + suffix`.
    static const std::regex call(
        R"re(BuildMessage\(\s*("[^"]+"|\w+(?:::ClassName\(\))?|ClassName\(\)),\s*"([^"]+)"\s*[,)])re");
    int checked = 0;
    for (const SourceFile& file : Sources()) {
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), call); it != std::sregex_iterator();
             ++it) {
            const std::string catalogue = ResolveCatalogue(file, (*it)[1].str(), it->position());
            const std::string key = (*it)[2].str();
            if (catalogue.empty()) continue;  // A catalogue chosen at run time.
            EXPECT_TRUE(HasMessage(catalogue, key)) << file.path << ": " << catalogue << '/' << key;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);  // The pattern still finds the calls.
}

/// A function of one file that reads the texts of one catalogue: `Text(std::string_view key) { return
/// BuildMessage(...`.
struct TextHelper {
    // Points into Sources() and also serves as the file's identity when a caller is matched to its
    // own helper.
    const SourceFile* file;
    std::string catalogue;
};

// A multimap, because several files may each define a helper of the same name for different
// catalogues.
std::multimap<std::string, TextHelper> TextHelpers() {
    static const std::regex definition(
        R"re(\b(\w+)\(\s*std::string_view key[^)]*\)\s*\{\s*return ZYRMsgCatalog::BuildMessage\(\s*("[^"]+"|\w+(?:::ClassName\(\))?|ClassName\(\)),\s*key\s*[,)])re");
    std::multimap<std::string, TextHelper> helpers;
    for (const SourceFile& file : Sources()) {
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), definition);
             it != std::sregex_iterator(); ++it) {
            // The match starts at the helper's own name, so its end is passed instead. The text
            // cut there still holds the whole `Panel::Text(`, which a bare ClassName() needs to
            // find its class.
            const std::string catalogue = ResolveCatalogue(file, (*it)[2].str(), it->position() + it->length());
            if (!catalogue.empty()) helpers.emplace((*it)[1].str(), TextHelper{&file, catalogue});
        }
    }
    return helpers;
}

/// The helper's own file's, or else the one helper of that name.
const TextHelper* FindTextHelper(const std::multimap<std::string, TextHelper>& helpers, const std::string& name,
                                 const SourceFile& caller) {
    const auto [first, last] = helpers.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (it->second.file == &caller) return &it->second;
    }
    // With two files defining Text, a call from a third could mean either, so it gets null and is
    // not checked. The result points into `helpers`, which must outlive it.
    return std::distance(first, last) == 1 ? &first->second : nullptr;
}

TEST(Resources, EveryFixedKeyGivenToATextHelperIsInItsCatalogue) {
    const std::multimap<std::string, TextHelper> helpers = TextHelpers();
    static const std::regex call(R"re(\b(\w+)\(\s*"([^"]+)"\s*[,)])re");
    int checked = 0;
    for (const SourceFile& file : Sources()) {
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), call); it != std::sregex_iterator();
             ++it) {
            const TextHelper* helper = FindTextHelper(helpers, (*it)[1].str(), file);
            // The pattern takes any call whose first argument is a literal; this lookup drops
            // those that are not to a known helper.
            if (!helper) continue;
            EXPECT_TRUE(HasMessage(helper->catalogue, (*it)[2].str()))
                << file.path << ": " << helper->catalogue << '/' << (*it)[2].str();
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(Resources, EveryIconThatTheCodeOrATwinNamesIsShipped) {
    // Takes only a literal that is a complete icon name; a prefix such as `"I_"` joined to
    // something else does not match.
    static const std::regex icon(R"re("(I_\w+)")re");
    const auto check = [](const SourceFile& file, const std::smatch& match) {
        EXPECT_TRUE(HasIcon(match[1].str())) << file.path << ": " << match[1].str();
    };
    ForEachMatch(Sources(), icon, check);
    EXPECT_GT(ForEachMatch(Twins(), icon, check), 3);
}

/// A twin reads its texts through `GetUIMsg(catalogue, key, parameters)`, or through a method or function of its own
/// that passes the key on: `text(key) { return this.cmd.GetUIMsg("HanEditPostureCmd", key, []); }`,
/// `const text = (key, parameters) => cmd.GetUIMsg("ZYRGenHumanAnthroTester", key, parameters || []);`.
TEST(Resources, EveryFixedMessageKeyOfTheTwinsIsInItsCatalogue) {
    static const std::regex direct(R"re(GetUIMsg\(\s*"(\w+)",\s*"([^"]+)")re");
    int checked = ForEachMatch(Twins(), direct, [](const SourceFile& file, const std::smatch& match) {
        EXPECT_TRUE(HasMessage(match[1].str(), match[2].str())) << file.path << ": " << match.str();
    });
    // Group 1 is the helper's name, 2 or 3 its first parameter in the method or the arrow form,
    // and 4 the catalogue. The back-references require that this same parameter is passed on as
    // the key.
    static const std::regex helper(
        R"re(\b(\w+)(?:\((\w+)\)\s*\{\s*return|\s*=\s*\((\w+)[^)]*\)\s*=>)\s+[\w.]*GetUIMsg\(\s*"(\w+)",\s*(?:\2|\3)\s*[,)])re");
    ForEachMatch(Twins(), helper, [&](const SourceFile& file, const std::smatch& definition) {
        const std::string catalogue = definition[4].str();
        const std::regex call("\\b" + definition[1].str() + R"re(\(\s*"([^"]+)"\s*[,)])re");
        // Only the defining file is searched, since another twin may use the same name for another
        // catalogue. For a helper `text` on HanEditPostureCmd, `text("Title")` is checked as
        // HanEditPostureCmd/Title.
        checked += ForEachMatch({file}, call, [&](const SourceFile&, const std::smatch& match) {
            EXPECT_TRUE(HasMessage(catalogue, match[1].str()))
                << file.path << ": " << catalogue << '/' << match[1].str();
        });
    });
    EXPECT_GT(checked, 20);
}

/// `loadCustomCmdJS(name, className, true)` loads the class of the module named after the class; with false, the
/// plain twin named after the command.
TEST(Resources, EveryTwinThatACommandLoadsIsShipped) {
    static const std::regex load(R"re(loadCustomCmdJS\("(\w+)",\s*"(\w+)",\s*(true|false)\))re");
    const int checked = ForEachMatch(Sources(), load, [](const SourceFile& file, const std::smatch& match) {
        const bool module = match[3] == "true";
        // `("FooCmd", "Foo", true)` gives Foo.mjs in the module folder, and the same call with
        // false gives FooCmd.js in the plain twins' folder.
        const std::string path = module ? "ZK/ZYRVivoExpHumanUIES/" + match[2].str() + ".mjs"
                                        : "webapps/ZYRVivoExpHumanUICmd/" + match[1].str() + ".js";
        const std::optional<std::string> text = ReadEntireFile(ResourcePath(path));
        // A failed ASSERT returns from this lambda only: it protects the dereference below, and
        // the remaining matches are still checked.
        ASSERT_TRUE(text) << file.path << ": " << path;
        if (module) {
            // The trailing space ends the name, so `export class FooBar` does not pass for Foo.
            EXPECT_NE(text->find("export class " + match[2].str() + " "), std::string::npos) << path;
        }
    });
    EXPECT_GT(checked, 4);
    // Captures the first module of a require list, whose path is taken from the resource folder
    // without its extension.
    static const std::regex required(R"re(require\(\s*\[\s*['"]([\w/]+)['"])re");
    ForEachMatch(Twins(), required, [](const SourceFile& file, const std::smatch& match) {
        EXPECT_TRUE(fs::exists(ResourcePath(match[1].str() + ".mjs"))) << file.path << ": " << match[1].str();
    });
}

TEST(Resources, EveryLayoutThatTheCodeNamesIsShipped) {
    static const std::regex layout(R"re("([A-Za-z]\w*\.xml)")re");
    const int checked = ForEachMatch(Sources(), layout, [](const SourceFile& file, const std::smatch& match) {
        EXPECT_TRUE(fs::exists(ResourcePath("UISettings/" + match[1].str()))) << file.path << ": " << match[1].str();
    });
    EXPECT_GT(checked, 3);
}

TEST(Resources, EveryIconOfTheResourceCataloguesIsShipped) {
    // `Foo.Icon = I_Bar` gives Foo.Icon and I_Bar. Lines starting with # and values that are not
    // icon names do not match, and the closing `\s*` absorbs a carriage return.
    static const std::regex line(R"(^\s*([^#=\s][^=]*?)\s*=\s*(I_\w+)\s*$)");
    for (const SourceFile& catalogue : FilesIn(ResourcePath("catalogues"), ".rsc")) {
        std::istringstream lines(catalogue.text);
        for (std::string text; std::getline(lines, text);) {
            std::smatch match;
            if (std::regex_match(text, match, line)) {
                EXPECT_TRUE(HasIcon(match[2].str())) << catalogue.path << ": " << match[1].str();
            }
        }
    }
}

TEST(Resources, EveryMessageAndIconOfTheStyleFilesIsShipped) {
    // `Title=@Panel/Key` names its catalogue, while `Title=@Key` leaves group 1 unmatched and is
    // looked for in all of them.
    static const std::regex message(R"(\b\w+=@(?:(\w+)/)?([\w.]+))");
    static const std::regex icon(R"(\b(?:Icon|OffTexture|Texture|Image)=(I_\w+))");
    for (const SourceFile& style : Styles()) {
        for (auto it = std::sregex_iterator(style.text.begin(), style.text.end(), message);
             it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[2].str();
            const bool found = (*it)[1].matched ? HasMessage((*it)[1].str(), key) : HasMessageInAnyCatalogue(key);
            EXPECT_TRUE(found) << style.path << ": " << it->str();
        }
        for (auto it = std::sregex_iterator(style.text.begin(), style.text.end(), icon); it != std::sregex_iterator();
             ++it) {
            EXPECT_TRUE(HasIcon((*it)[1].str())) << style.path << ": " << it->str();
        }
    }
}

TEST(Resources, EveryStylePartThatTheCodeLooksUpIsInAStyleFile) {
    std::set<std::string> parts;
    // Takes the second word of a line as a part's name: `Button OkButton` gives OkButton. The
    // lookahead rejects `Button Title=@Key`, where the second word is an attribute.
    static const std::regex node(R"(^[ \t]*[A-Za-z][\w-]*[ \t]+([A-Za-z]\w*)(?=\s|$))", std::regex::multiline);
    for (const SourceFile& style : Styles()) {
        for (auto it = std::sregex_iterator(style.text.begin(), style.text.end(), node); it != std::sregex_iterator();
             ++it) {
            parts.insert((*it)[1].str());
        }
    }
    static const std::regex lookup(
        R"re((?:FindSypNamedObject|RetrieveSypNamedObject|RetrievePart\w*)(?:<[\w:]+>)?\("(\w+)"\))re");
    int checked = 0;
    for (const SourceFile& file : Sources()) {
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), lookup); it != std::sregex_iterator();
             ++it) {
            // The names of all style files are pooled, so a part counts as present whichever file
            // defines it.
            EXPECT_THAT(parts, testing::Contains((*it)[1].str())) << file.path;
            ++checked;
        }
    }
    EXPECT_GT(checked, 5);
}

}  // namespace
