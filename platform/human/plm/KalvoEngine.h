// A human's starter: the engine that edits the recipe of its figure. Every built human has one.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Result.h"
#include "human/figure/FigureRecipe.h"

class HumanDataRef;
class ZYRVivoExpHumanApplication;

/// Files that are kept with a human, by name.
using ZYRKVStore = std::map<std::string, std::string, std::less<>>;

/// The figure's recipe and files. Changes to the skin show after applySlotTextureMix.
class JDocument {
public:
    struct SlotTextures {
        std::vector<std::string> names;
        int active = 0;
    };

    explicit JDocument(HumanDataRef& human) : _human(human) {}

    /// That of the figure, the same for every human of its body: it names its layouts and its cached files.
    std::string getName() const;
    const FigureRecipe& getRecipe() const { return _recipe; }

    /// Nothing for a slot that does not exist.
    std::optional<SlotTextures> getSlotBkgTextureInfos(std::string_view slot) const;
    /// False for a slot or a texture that does not exist.
    bool activateSlotBkgTexture(std::string_view slot, std::string_view texture);
    FigureColor getBkgColor() const { return _recipe.skin.color; }
    void setBkgColor(const FigureColor& color) { _recipe.skin.color = color; }
    void applySlotTextureMix();

    ZYRKVStore& getZYRKVStore() { return _store; }
    /// Keeps a file, as part of the open undo step.
    void storeFile(const std::string& name, std::string content);
    /// Appends the names and the contents of the files whose name begins with `key`, sorted by name. Under
    /// "<name>/_n_textures/_n_ui/<slot>" are the icons of a skin slot's textures, as PNG files named after the
    /// texture alone, in the slot's order; they are painted from the figure as it is.
    void getCachedGUIFiles(std::string_view key, std::vector<std::string>& names,
                           std::vector<std::string>& contents) const;

    // The bricks.

    /// Null when nothing of the set is worn.
    const FigureBrick* getBrick(std::string_view set) const;
    /// Wears that style in place of the set's brick, in the colours of the former.
    void chooseBrick(std::string_view set, std::string_view style);
    void removeBrick(std::string_view set);
    /// False when nothing of the set is worn.
    bool setBrickColor(std::string_view set, const FigureColor& color);
    /// The files of the textures' icons, "<folder>/<prefix><texture>.png" under the figure's cached-file root, that
    /// can be read, and the bare names of those textures, in the order of `textures`.
    void getCachedGUIFiles(std::string_view folder, std::string_view prefix, const std::vector<std::string>& textures,
                           std::vector<std::string>& files, std::vector<std::string>& names) const;

private:
    friend class ZYRHumanKalvoEngine;

    void AppendSlotIcons(SkinSlot slot, std::vector<std::string>& names, std::vector<std::string>& contents) const;
    /// The icon of the brick of that folder and prefix in the colour that it wears; empty when it cannot be had.
    std::string WornColorIcon(std::string_view folder, std::string_view prefix) const;

    /// The icons of one slot, as the recipe they were painted from shows them.
    struct SlotIcons {
        FigureRecipe recipe;
        std::vector<std::string> names, contents;
    };

    HumanDataRef& _human;
    FigureRecipe _recipe;
    ZYRKVStore _store;
    mutable std::map<SkinSlot, SlotIcons> _slotIcons;
};

/// The folder of the icons of the skin slots, under the document's name.
inline constexpr std::string_view kSlotIconsFolder = "/_n_textures/_n_ui/";

class ZYRHumanKalvoEngine;

/// A named place of the figure's mesh: that of a proportion joint is named after the joint.
class JSite {
public:
    explicit JSite(std::string name) : _name(std::move(name)) {}
    const std::string& getName() const { return _name; }

private:
    std::string _name;
};

/// The proportions of one bone in the document's recipe. They show at the engine's next updateInternalThings.
class JBoneHandler {
public:
    JBoneHandler(ZYRHumanKalvoEngine& engine, std::string jointName) : _engine(engine), _site(std::move(jointName)) {}

    const JSite& getSite() const { return _site; }
    /// That of the twin bone; null for a bone of the middle.
    JBoneHandler* getSymetricHandler() const { return _twin; }
    /// The girth factors of the mesh around the bone, forwards and across.
    std::pair<float, float> getScaleSection() const;
    void setScaleSection(float first, float second);
    /// Each factor stays above a small floor, so that the limb never turns inside out.
    void addToBoneSectionScale(float first, float second);

private:
    friend class JMeshDatabase;

    ZYRHumanKalvoEngine& _engine;
    JSite _site;
    JBoneHandler* _twin = nullptr;
};

/// The undoable change of one bone's section: it becomes part of the next undo step, and is taken back or made again
/// with it, the body following.
class JBoneScaleSectionModifier {
public:
    JBoneScaleSectionModifier(bool undoable, JBoneHandler* handler, float first, float second, float newFirst,
                              float newSecond)
        : undoable(undoable), handler(handler), before{first, second}, after{newFirst, newSecond} {}

    const bool undoable;
    JBoneHandler* const handler;
    const std::pair<float, float> before, after;
};

class JModifierManager {
public:
    explicit JModifierManager(ZYRHumanKalvoEngine& engine) : _engine(engine) {}

    /// The change is made already.
    void addModifier(const JBoneScaleSectionModifier& modifier);
    int getModifierCount() const { return _count; }

private:
    ZYRHumanKalvoEngine& _engine;
    int _count = 0;
};

class JMeshDatabase {
public:
    explicit JMeshDatabase(ZYRHumanKalvoEngine& engine) : _engine(engine), _modifiers(engine) {}

    bool hasTextureSlot(std::string_view slot) const { return FindSkinSlot(slot).has_value(); }
    /// One handler for each proportion joint, each with its twin's; made at the first call.
    const std::vector<JBoneHandler*>& getChildHandlers();
    JModifierManager* getModifierManager() { return &_modifiers; }
    /// The set that dresses the same part on the other side of the body; empty for a set of the middle.
    std::string getSymetricMeshSetName(std::string_view set) const;

private:
    ZYRHumanKalvoEngine& _engine;
    std::deque<JBoneHandler> _handlers;
    std::vector<JBoneHandler*> _list;
    JModifierManager _modifiers;
};

/// Whether an edit of one side of the figure is mirrored on the other.
class JManipulator {
public:
    bool isSymetricMove() const { return _symmetric; }
    void toggleMoveSymetric() { _symmetric = !_symmetric; }

private:
    bool _symmetric = true;
};

class ZYRHumanKalvoEngine {
public:
    /// The kind of the document of a template figure.
    static constexpr int kTemplateDocument = 6;

    explicit ZYRHumanKalvoEngine(HumanDataRef& human);
    ~ZYRHumanKalvoEngine();

    /// kTemplateDocument for a combinable figure; 0 for another.
    int GetDocKind() const { return _document._recipe.kind == FigureKind::Combinable ? kTemplateDocument : 0; }
    /// Reshapes the body after a change of the recipe's proportions, and measures it anew.
    HRESULT updateInternalThings();

    JDocument* GetDoc() { return &_document; }
    JMeshDatabase* GetMeshDB() { return &_meshDatabase; }
    JManipulator* GetManipulator() { return &_manipulator; }

    void ActivateJointLimits(bool on) { _jointLimits = on; }
    bool IsJointLimitsEnabled() const { return _jointLimits; }

    /// Generates the run-time human's meshes anew from the document.
    HRESULT RebuildRTHuman();
    /// The recipe that the next RebuildRTHuman builds.
    FigureRecipe& EditRecipe() { return _document._recipe; }
    /// The same; the pose is always kept.
    HRESULT RebuildRTHuman(bool /*keepPose*/) { return RebuildRTHuman(); }

    /// The combiner of a combinable figure; null for the other kinds.
    ZYRVivoExpHumanApplication* GetApplication();
    /// Brings the combiner's sets up to the document, before a layout that names them is built.
    void Connect2Factory();
    /// The bricks as the undo stack last saw them. It sees the present ones from now on.
    std::vector<FigureBrick> CommitBricks();
    /// Wears earlier or later bricks, for the undo stack, and rebuilds the run-time human when they differ.
    void RestoreBricks(const std::vector<FigureBrick>& bricks);

    /// The document starts again from this recipe, with which the run-time human was just built.
    void Load(const FigureRecipe& recipe);
    /// The make-up as the undo stack last saw it. It sees the present one from now on.
    SkinLook CommitMakeUp();
    /// Shows an earlier or a later make-up, for the undo stack.
    void RestoreMakeUp(const SkinLook& makeUp);

private:
    JDocument _document;
    JMeshDatabase _meshDatabase;
    JManipulator _manipulator;
    SkinLook _committedMakeUp;
    std::vector<FigureBrick> _committedBricks;
    std::unique_ptr<ZYRVivoExpHumanApplication> _application;
    bool _jointLimits = true;
};
