/*
 * Edits the recipe of one figure and turns the edits into a visible body. Bricks, bone sections
 * and skin are all changed in the document's single recipe, which the bone handlers reach through
 * the engine. Changes to bricks and sections show once the human is regenerated, while a skin
 * change only needs its look applied. For bricks and make-up the engine also keeps a committed
 * copy, from which the undo stack gets the former value when it records a step.
 */
#include "human/plm/KalvoEngine.h"

#include <algorithm>
#include <cmath>

#include "core/Files.h"
#include "core/Text.h"
#include "human/figure/Proportions.h"
#include "human/plm/BrickPictures.h"
#include "human/plm/Combiner.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"

std::string JDocument::getName() const {
    return "Kalvo" + _recipe.SkeletonID();
}

std::optional<JDocument::SlotTextures> JDocument::getSlotBkgTextureInfos(std::string_view slot) const {
    const std::optional<SkinSlot> found = FindSkinSlot(slot);
    if (!found) return std::nullopt;
    return SlotTextures{SkinSlotTextures(*found), _recipe.skin[*found]};
}

// The recipe stores the position of the texture in the slot's list, not its name: choosing the
// third name stores 2. The stored number therefore depends on the order that SkinSlotTextures
// gives.
bool JDocument::activateSlotBkgTexture(std::string_view slot, std::string_view texture) {
    const std::optional<SkinSlot> found = FindSkinSlot(slot);
    if (!found) return false;
    const std::vector<std::string> names = SkinSlotTextures(*found);
    const auto name = std::ranges::find(names, texture);
    if (name == names.end()) return false;
    _recipe.skin[*found] = static_cast<int>(name - names.begin());
    return true;
}

void JDocument::applySlotTextureMix() {
    _human.GetRTHuman()->SetSkinLook(_recipe.skin);
}

// After the swap `content` holds the former text, and the recorded function swaps again, so one
// function serves both undo and redo. With "a" stored and "b" given, the file holds "b" and the
// step "a"; undoing exchanges them, redoing exchanges them back. A new name has an empty former
// text.
void JDocument::storeFile(const std::string& name, std::string content) {
    std::string& file = _store[name];
    file.swap(content);
    UndoStack::Current().Record([keepAlive = Ref(&_human), this, name,
                                 other = std::move(content)](EGlobalUndoType) mutable { _store[name].swap(other); },
                                &file);
}

void JDocument::getCachedGUIFiles(std::string_view key, std::vector<std::string>& names,
                                  std::vector<std::string>& contents) const {
    const std::string icons = getName().append(kSlotIconsFolder);
    if (key.starts_with(icons)) {
        // The rest of the key must name a slot exactly; any other key is looked up among the
        // stored files.
        if (const std::optional<SkinSlot> slot = FindSkinSlot(key.substr(icons.size()))) {
            AppendSlotIcons(*slot, names, contents);
            return;
        }
    }
    // The store is sorted by name, so the names that share a prefix lie together and the loop can
    // stop at the first that does not match.
    for (auto file = _store.lower_bound(key); file != _store.end() && file->first.starts_with(key); ++file) {
        names.push_back(file->first);
        contents.push_back(file->second);
    }
}

void JDocument::AppendSlotIcons(SkinSlot slot, std::vector<std::string>& names,
                                std::vector<std::string>& contents) const {
    constexpr int kIconSize = 64;
    SlotIcons& icons = _slotIcons[slot];
    // The whole recipe is the key of this cache: a change anywhere in it has the slot's icons
    // painted again. So does an empty result, which is not remembered as final.
    if (icons.names.empty() || icons.recipe != _recipe) {
        icons = {_recipe, {}, {}};
        const std::vector<std::string> textures = SkinSlotTextures(slot);
        const auto painted = PaintSkinSlotIcons(_recipe, slot, kIconSize);
        for (std::size_t index = 0; index < painted.size(); ++index) {
            const Ref<ZYRPixelImage> image = ToPixelImage(*painted[index]);
            std::optional<std::string> content = image ? image->ToContent("PNG") : std::nullopt;
            // A picture that cannot be encoded is left out of both lists, which keeps each name
            // beside its own content.
            if (!content) continue;
            icons.names.push_back(textures[index] + ".png");
            icons.contents.push_back(std::move(*content));
        }
    }
    names.insert(names.end(), icons.names.begin(), icons.names.end());
    contents.insert(contents.end(), icons.contents.begin(), icons.contents.end());
}

// The pointer leads into the recipe's own list, so do not keep it across a call that chooses,
// removes or restores bricks.
const FigureBrick* JDocument::getBrick(std::string_view set) const {
    const auto found = std::ranges::find(_recipe.bricks, set, &FigureBrick::set);
    return found == _recipe.bricks.end() ? nullptr : &*found;
}

void JDocument::chooseBrick(std::string_view set, std::string_view style) {
    FigureBrick brick{std::string(set), std::string(style), {}, {}};
    // The colours are copied out before Choose alters the list that `worn` points into. With
    // nothing worn from the set, the new brick keeps the default colours.
    if (const FigureBrick* worn = getBrick(set)) {
        brick.color = worn->color;
        brick.trim = worn->trim;
    }
    _recipe.Choose(std::move(brick));
}

void JDocument::removeBrick(std::string_view set) {
    std::erase_if(_recipe.bricks, [&](const FigureBrick& brick) { return brick.set == set; });
}

bool JDocument::setBrickColor(std::string_view set, const FigureColor& color) {
    const auto found = std::ranges::find(_recipe.bricks, set, &FigureBrick::set);
    if (found == _recipe.bricks.end()) return false;
    found->color = color;
    return true;
}

void JDocument::getCachedGUIFiles(std::string_view folder, std::string_view prefix,
                                  const std::vector<std::string>& textures, std::vector<std::string>& files,
                                  std::vector<std::string>& names) const {
    const std::string root = ResourcePath("humans/bricks/" + getName());
    for (const std::string& texture : textures) {
        std::string file = JoinPath(JoinPath(root, folder), std::string(prefix) + texture + ".png");
        if (texture == kWornTexture) file = WornColorIcon(folder, prefix);
        // Files and names grow together, so the result can be shorter than `textures`: if the
        // second of three icons cannot be read, both lists hold the first and the third.
        if (file.empty() || !ZYRFileAccess(file)) continue;
        files.push_back(file);
        names.push_back(texture);
    }
}

std::string JDocument::WornColorIcon(std::string_view folder, std::string_view prefix) const {
    // "<set>/_n_textures/_n_ui" and "<style>_": the brick whose worn colour is pictured.
    std::string set(folder.substr(0, folder.find(kSlotIconsFolder.substr(0, kSlotIconsFolder.size() - 1))));
    // The folder is cut before the icon path and its slashes become dots: "a/b/_n_textures/_n_ui"
    // gives the set "a.b". The prefix loses its last character, so "c_" gives the style "c".
    std::ranges::replace(set, '/', '.');
    const std::string style(prefix.substr(0, prefix.size() - std::min<std::size_t>(prefix.size(), 1)));
    const FigureBrick* worn = getBrick(set);
    if (!worn) return {};
    // Each figure wears its own colours: the icon is painted once for each, and kept in the user's cache.
    const auto hex = [](const FigureColor& c) {
        // Components outside 0 to 1 are clamped, so each takes exactly two hex digits: 0.5 becomes
        // 127.5, is rounded to 128 and written as "80".
        const auto byte = [](float value) { return int(std::lround(std::clamp(value, 0.F, 1.F) * 255)); };
        return FormatText("%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    };
    const std::string name =
        std::string(prefix) + std::string(kWornTexture) + "_" + hex(worn->color) + "_" + hex(worn->trim) + ".png";
    const std::string file = JoinPath(JoinPath(UserCachePath("bricks/" + getName()), folder), name);
    // Colour and trim are part of the file name, so a file that exists already matches the worn
    // colours and is not painted again.
    if (ZYRFileAccess(file)) return file;
    const Ref<ZYRPixelImage> icon = PaintBrick(_recipe, set, style, kBrickColorSide, &worn->color);
    if (!icon || !ZYRCreateDirectory(ZYRFilePath(file).directory) || FAILED(icon->WriteToFile("PNG", file))) return {};
    return file;
}

ZYRHumanKalvoEngine::ZYRHumanKalvoEngine(HumanDataRef& human) : _document(human), _meshDatabase(*this) {}

ZYRHumanKalvoEngine::~ZYRHumanKalvoEngine() = default;

ZYRVivoExpHumanApplication* ZYRHumanKalvoEngine::GetApplication() {
    // The kind is checked at each call, so a combiner made earlier is not handed out once the
    // recipe is of another kind.
    if (_document._recipe.kind != FigureKind::Combinable) return nullptr;
    if (!_application) _application = std::make_unique<ZYRVivoExpHumanApplication>(_document, _manipulator);
    return _application.get();
}

void ZYRHumanKalvoEngine::Connect2Factory() {
    GetApplication();
}

std::vector<FigureBrick> ZYRHumanKalvoEngine::CommitBricks() {
    // Returns the former commit and stores the present bricks. With A committed and B in the
    // recipe, the first call returns A and a second one B.
    return std::exchange(_committedBricks, _document._recipe.bricks);
}

void ZYRHumanKalvoEngine::RestoreBricks(const std::vector<FigureBrick>& bricks) {
    _committedBricks = bricks;
    // The committed copy is set even when nothing differs, so that the next CommitBricks starts
    // from the restored bricks. Only a real difference costs a rebuild.
    if (std::exchange(_document._recipe.bricks, bricks) != bricks) RebuildRTHuman();
}

std::pair<float, float> JBoneHandler::getScaleSection() const {
    const auto& bones = _engine.EditRecipe().bones;
    // Looked up with find, because operator[] would add an entry to the recipe merely by reading
    // it. A bone without an entry has the neutral factors 1 and 1.
    const auto found = bones.find(_site.getName());
    return found == bones.end() ? std::pair(1.F, 1.F) : std::pair(found->second.section1, found->second.section2);
}

void JBoneHandler::setScaleSection(float first, float second) {
    BoneProportion& bone = _engine.EditRecipe().bones[_site.getName()];
    // Both factors are held within the bounds, so the section read back may differ from the one
    // asked for.
    bone.section1 = std::clamp(first, float(kLeastSection), float(kGreatestSection));
    bone.section2 = std::clamp(second, float(kLeastSection), float(kGreatestSection));
}

void JBoneHandler::addToBoneSectionScale(float first, float second) {
    // The amounts are added, not multiplied: a bone without an entry that is given 0.1 and 0 goes
    // to 1.1 and 1, as far as the bounds allow.
    const auto [now1, now2] = getScaleSection();
    setScaleSection(now1 + first, now2 + second);
}

void JModifierManager::addModifier(const JBoneScaleSectionModifier& modifier) {
    ++_count;
    if (!modifier.undoable || !modifier.handler) return;
    // The modifier is captured by value because the caller's may be gone by the time of the undo.
    // Its handler is only a pointer, which stays good as long as the mesh database keeps its
    // handlers.
    UndoStack::Current().RecordHidden([this, modifier](EGlobalUndoType type) {
        const auto [first, second] = type == EGlobalUndoType::Undo ? modifier.before : modifier.after;
        modifier.handler->setScaleSection(first, second);
        _engine.updateInternalThings();
    });
}

std::string JMeshDatabase::getSymetricMeshSetName(std::string_view set) const {
    return std::string(MirrorSetOf(set));
}

const std::vector<JBoneHandler*>& JMeshDatabase::getChildHandlers() {
    if (!_list.empty()) return _list;
    const std::vector<JointDefinition>& table = JointTable();
    for (const ProportionBone& bone : ProportionBones()) {
        // The handlers live in a deque because adding at its end leaves references to earlier
        // elements valid. The list, the twins and `left` itself, used after the second
        // emplace_back, depend on that.
        JBoneHandler& left = _handlers.emplace_back(_engine, table[bone.from].name);
        _list.push_back(&left);
        // A bone whose right-hand joint is itself lies in the middle: it gets one handler and no
        // twin.
        if (JointId::Right(bone.from) == bone.from) continue;
        JBoneHandler& right = _handlers.emplace_back(_engine, table[JointId::Right(bone.from)].name);
        _list.push_back(&right);
        left._twin = &right;
        right._twin = &left;
    }
    return _list;
}

HRESULT ZYRHumanKalvoEngine::updateInternalThings() {
    // The body is measured only after a successful rebuild, since the measures are to be those of
    // the new shape.
    if (const HRESULT result = RebuildRTHuman(); FAILED(result)) return result;
    return HanPLMServices::UpdatePLMHeightWeight(_document._human.GetHumanData());
}

HRESULT ZYRHumanKalvoEngine::RebuildRTHuman() {
    return _document._human.Regenerate(_document._recipe);
}

void ZYRHumanKalvoEngine::Load(const FigureRecipe& recipe) {
    _document._recipe = recipe;
    _document._store.clear();
    // The committed copies start equal to the loaded recipe, so the first commit after an edit
    // returns the loaded state. The painted slot icons need no clearing, as they are checked
    // against the recipe when used.
    _committedMakeUp = recipe.skin;
    _committedBricks = recipe.bricks;
    _jointLimits = true;
}

SkinLook ZYRHumanKalvoEngine::CommitMakeUp() {
    return std::exchange(_committedMakeUp, _document._recipe.skin);
}

void ZYRHumanKalvoEngine::RestoreMakeUp(const SkinLook& makeUp) {
    _committedMakeUp = makeUp;
    // Make-up alters only the look, so it is applied to the present human without regenerating the
    // body.
    if (std::exchange(_document._recipe.skin, makeUp) != makeUp) _document.applySlotTextureMix();
}
