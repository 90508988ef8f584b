// The catalogues of preset postures and animations. A posture's file is called <B|H>_<group>_<name>.qdp.
#include <algorithm>
#include <optional>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"

namespace {

constexpr std::string_view kPostureExtension = ".qdp";
constexpr std::string_view kPostureCatalogue = "ZYRHumanPosingSectionCtl";

// Only "GenHuman" has a folder for each gender: with `female` set it gives "GenHuman_F". Another
// ID is returned as it is.
std::string SkeletonFolderName(std::string_view skeletonID, bool female) {
    return std::string(skeletonID) + (skeletonID != "GenHuman" ? "" : female ? "_F" : "_M");
}

std::optional<PostureType> TypeOfLetter(std::string_view letter) {
    if (letter == "B") return PostureType::Body;
    if (letter == "H") return PostureType::Hand;
    return std::nullopt;
}

/// Takes the mark of the newest set off a preset's name. False when that set is not to be shown.
template <class Preset>
bool Admit(Preset& preset, bool showNewest) {
    // Only the name changes: "Wave#" becomes "Wave" with `newest` set, while the file keeps its
    // "#". Labels, icons and searches use the name without the mark, so they must come after this.
    preset.newest = preset.name.ends_with('#');
    if (preset.newest) preset.name.pop_back();
    return showNewest || !preset.newest;
}

/// From `catalogue`, else from the skeleton's own, else the name itself. `kind` is for the trace.
ZYRUnicodeString FindLabel(std::string_view catalogue, const std::string& skeleton, const std::string& keyPrefix,
                           const std::string& name, const char* kind, bool report = false) {
    // For example, "Pose.B.Standing" is looked up in `catalogue` and then in "Human_GenHuman_F".
    // An empty message counts as missing.
    const std::string key = keyPrefix + name;
    for (const std::string& candidate : {std::string(catalogue), "Human_" + skeleton})
        if (ZYRUnicodeString label = ZYRMsgCatalog::BuildMessage(candidate, key, {}, ""); !label.empty()) return label;
    HAN_TRACE("%s NLS not found for %s : key %s", kind, name.c_str(), key.c_str());
    if (report) HAN_FAIL(FormatText("%s NLS not found for %s : key %s", kind, name.c_str(), key.c_str()).c_str());
    return name;
}

// Type and name together identify a group, so "Work" for B and "Work" for H are two groups. The
// result is an index because `groups` grows while postures are added, which would invalidate a
// reference.
int FindOrAddGroup(std::vector<PosturePresetGroup>& groups, PostureType type, const std::string& letter,
                   const std::string& name, const std::string& skeleton) {
    const auto found =
        std::ranges::find_if(groups, [&](auto& group) { return group.type == type && group.name == name; });
    if (found != groups.end()) return int(found - groups.begin());
    groups.push_back(
        {name, FindLabel(kPostureCatalogue, skeleton, "PoseGroup." + letter + ".", name, "Posture Group"), type});
    return int(groups.size()) - 1;
}

// Must run before `posture` joins the list, or it would be found as its own namesake. Only names
// are compared, so a body and a hand posture of the same name are reported too.
void ReportNamesakes(const PosturePresets& presets, const PosturePreset& posture, const std::string& skeleton) {
    if (!HumanDevelopmentStage()) return;
    for (const PosturePreset& other : presets.postures) {
        if (other.name != posture.name) continue;
        HAN_FAIL(FormatText("Duplicated posture name : '%s' and '%s'\nCan be found in %s\n", other.file.c_str(),
                            posture.file.c_str(), ("poses/" + skeleton + "/").c_str())
                     .c_str());
    }
}

// Splits the file name at its first two underscores; further ones belong to the name.
// "B_Work_Lift_Box.qdp" gives the letter "B", the group "Work" and the name "Lift_Box", with
// `first` at 1 and `second` at 6.
void AddPosture(PosturePresets& presets, const std::string& file, const std::string& skeleton, bool female,
                bool showNewest) {
    // Cuts by length alone, so `file` must end in the extension.
    const std::string stem = file.substr(0, file.size() - kPostureExtension.size());
    // Without any underscore `first` is npos, `first + 1` wraps to 0 and the second search fails
    // as well, so one test covers both cases.
    const size_t first = stem.find('_'), second = stem.find('_', first + 1);
    if (second == std::string::npos) return;

    PosturePreset posture;
    posture.file = file;
    posture.name = stem.substr(second + 1);
    // Leaves before FindOrAddGroup, so that a group whose postures are all hidden is not listed.
    if (!Admit(posture, showNewest)) return;
    const std::string letter = stem.substr(0, first);
    const std::optional<PostureType> ptype = TypeOfLetter(letter);
    HAN_REQUIRE(ptype);

    posture.label = FindLabel(kPostureCatalogue, skeleton, "Pose." + letter + ".", posture.name, "Posture", true);
    posture.group =
        FindOrAddGroup(presets.groups, *ptype, letter, stem.substr(first + 1, second - first - 1), skeleton);
    posture.icon = FormatText("poses/I_%s_%s_%s", female ? "002" : "055", letter.c_str(), posture.name.c_str());
    ReportNamesakes(presets, posture, skeleton);
    presets.postures.push_back(std::move(posture));
}

/// What order files ask to come first. A line names a posture or, as ":B Standing" does, a group.
struct Order {
    void Read(const std::string& folder) {
        // A missing or unreadable file counts as empty. Entries are appended, so a second Read
        // adds to the first.
        const std::optional<std::string> path = ZYRFindPath(folder + "_order.txt", ZYRGraphicPath);
        const std::string text = path ? ReadEntireFile(*path).value_or("") : "";
        for (const std::string_view line : splitAtAnyChar(text.c_str(), "\r\n")) ReadLine(splitAtAnyChar(line, " \t"));
    }

    // Only the first word of a posture's line counts. ":B Standing" gives the body group
    // "Standing", ":B" alone is ignored, and ": B Standing" is refused because its letter is
    // empty.
    void ReadLine(const std::vector<std::string_view>& words) {
        if (words.empty()) return;
        if (!words[0].starts_with(':')) {
            postures.emplace_back(words[0]);
            return;
        }
        const std::optional<PostureType> groupType = TypeOfLetter(words[0].substr(1));
        HAN_REQUIRE(groupType);
        if (words.size() > 1) groups.push_back({words[1], {}, *groupType});
    }

    std::vector<PosturePresetGroup> groups;
    std::vector<std::string> postures;
};

/// Brings the item that each entry matches to the front, in the entries' order, and sorts the rest by `key`.
template <class Item, class Entry, class Matches, class Key>
void Arrange(std::vector<Item>& items, const std::vector<Entry>& entries, Matches matches, Key key) {
    // `placed` ends the part that is already in order. Items A B C D with entries C, A become C B
    // A D and then C A B D; the sort then repairs what the swaps did to the rest. Searching from
    // `placed` keeps an item from being moved twice, and an entry without a match takes no place.
    auto placed = items.begin();
    for (const Entry& entry : entries) {
        const auto found = std::find_if(placed, items.end(), [&](const Item& item) { return matches(item, entry); });
        if (found != items.end()) std::iter_swap(placed++, found);
    }
    std::ranges::stable_sort(placed, items.end(), {}, key);
}

void Arrange(PosturePresets& presets, const Order& order) {
    const auto isSameGroup = [](const PosturePresetGroup& a, const PosturePresetGroup& b) {
        return a.type == b.type && a.name == b.name;
    };
    // Postures hold indexes into the old order, so this copy must be taken before the groups move.
    // If "Work" goes from 0 to 1, a posture with group 0 finds "Work" in asMet[0] and gets 1. The
    // search succeeds because Arrange only reorders the groups.
    const std::vector<PosturePresetGroup> asMet = presets.groups;
    Arrange(presets.groups, order.groups, isSameGroup, &PosturePresetGroup::name);
    Arrange(
        presets.postures, order.postures, [](auto& posture, auto& name) { return posture.name == name; },
        &PosturePreset::file);
    for (PosturePreset& posture : presets.postures) {
        const auto isItsGroup = [&](const PosturePresetGroup& group) {
            return isSameGroup(group, asMet[posture.group]);
        };
        posture.group = int(std::ranges::find_if(presets.groups, isItsGroup) - presets.groups.begin());
    }
}

/// `path` lies in `folder` or below it.
std::string SubfolderOf(const std::string& path, const std::string& folder) {
    // For the folder "/a/anim", a file in "/a/anim/Walk" gives "Walk" and one in "/a/anim" itself
    // gives an empty text, as no character is left after the folder.
    const std::string directory = ZYRFilePath(path).directory;
    const size_t start = directory.find_first_not_of("/\\", folder.size());
    return start == std::string::npos ? "" : directory.substr(start);
}

}  // namespace

PosturePresets ZYRHumanUIRscServices::LoadPosturePresets(const char* skeletonID, bool female) {
    HAN_REQUIRE(skeletonID, {});
    const std::string skeleton = SkeletonFolderName(skeletonID, female);
    const std::string folder = "poses/" + skeleton + "/";
    PosturePresets presets;
    // Set before the folder is looked for, so `valid` with empty lists can also mean that there is
    // no such folder.
    presets.valid = true;
    presets.folder = ZYRFindPath(folder, ZYRGraphicPath).value_or("");
    if (presets.folder.empty()) return presets;

    const bool showNewest = IsSwitchSet("ZYRNewestHuman");
    for (const std::string& file : HanPLMServices::GetFilesNameInDirectory(presets.folder, kPostureExtension))
        AddPosture(presets, file, skeleton, female, showNewest);

    Order order;
    // The order common to all skeletons is read first, so its entries take the front places and
    // those of the skeleton's own file follow.
    order.Read("poses/");
    order.Read(folder);
    Arrange(presets, order);
    return presets;
}

ZYRString ZYRHumanUIRscServices::GetPresetPostureFilename(const PosturePresets& presets, PostureType type,
                                                          std::string_view name) {
    // The folder and the file are joined without a separator, so `presets.folder` must end in one.
    // `posture.group` must index the same `presets`.
    for (const PosturePreset& posture : presets.postures)
        if (presets.groups[posture.group].type == type && posture.name == name) return presets.folder + posture.file;
    return {};
}

AnimationPresets ZYRHumanUIRscServices::LoadAnimationPresets(const char* relpath, const char* skeletonID, bool female,
                                                             const char* file_extension, const char* nls_catalog) {
    HAN_REQUIRE(relpath && skeletonID && file_extension && nls_catalog, {});
    const std::string skeleton = SkeletonFolderName(skeletonID, female);
    // "\tools\anim" becomes "tools/anim". An empty path or a lone slash leaves the skeleton's
    // folder directly under the installation.
    std::string parent = ReplaceAll(relpath, "\\", "/");
    if (parent.starts_with('/')) parent.erase(0, 1);
    AnimationPresets presets;
    presets.valid = true;
    presets.folder = ZYRFindPath(parent.empty() ? skeleton : JoinPath(parent, skeleton), ZYRInstallPath).value_or("");
    if (presets.folder.empty()) return presets;

    // Callers may pass the extension with or without its dot.
    const std::string extension = std::string(*file_extension == '.' ? "" : ".") + file_extension;
    const bool showNewest = IsSwitchSet("ZYRNewestHuman");
    for (const std::string& path : listFilesInDirectory(presets.folder, true, extension)) {
        AnimationPreset animation;
        animation.file = ZYRFilePath(path).basename;
        animation.name = animation.file.substr(0, animation.file.size() - extension.size());
        if (!Admit(animation, showNewest)) continue;
        animation.subfolder = SubfolderOf(path, presets.folder);
        animation.label = FindLabel(nls_catalog, skeleton, "Animation.", animation.name, "Preset");
        animation.icon = FormatText("icons/animations/I_%s.png", animation.name.c_str());
        presets.animations.push_back(std::move(animation));
    }
    // Sorts by file name whatever the subfolder, so files of the same name stay in the order in
    // which they were listed, and GetPresetAnimationFilename finds the first of them.
    std::ranges::stable_sort(presets.animations, {}, &AnimationPreset::file);
    return presets;
}

ZYRString ZYRHumanUIRscServices::GetPresetAnimationFilename(const AnimationPresets& presets, std::string_view name) {
    for (const AnimationPreset& animation : presets.animations) {
        if (animation.name != name) continue;
        const std::string subfolder = animation.subfolder.empty() ? "" : animation.subfolder + "/";
        return JoinPath(presets.folder, subfolder + animation.file);
    }
    return {};
}

HRESULT ZYRHumanUIRscServices::RetrieveFilesFromKDB(ZYRRTHuman* humanInst, std::string_view key,
                                                    std::vector<std::string>& names,
                                                    std::vector<std::string>& contents) {
    // Cleared before the checks, so that a failure leaves both lists empty and not with the files
    // of another human.
    names.clear();
    contents.clear();
    HAN_REQUIRE(humanInst, E_FAIL);
    ZYRHumanKalvoEngine* pStarter = HanPLMServices::GetHumanStarterFromHumanInstProv(humanInst->GetHumanInstance());
    HAN_REQUIRE(pStarter, E_FAIL);
    const JDocument* document = pStarter->GetDoc();
    if (!document) return E_FAIL;
    document->getCachedGUIFiles(document->getName().append("/").append(key), names, contents);
    return S_OK;
}

std::string ZYRHumanUIRscServices::getFilenameFromPath(std::string_view path, bool cutExtension) {
    // "Doc/gui/pose.xml" gives "/gui/pose.xml", or "/gui/pose" with the extension cut. A path
    // without a slash is kept whole, and so is one without a dot, since rfind then returns npos.
    if (const size_t slash = path.find('/'); slash != path.npos) path.remove_prefix(slash);
    return std::string(cutExtension ? path.substr(0, path.rfind('.')) : path);
}
