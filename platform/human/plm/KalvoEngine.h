// A human's starter: the engine that edits the recipe of its figure. Every built human has one.
#pragma once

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

private:
    friend class ZYRHumanKalvoEngine;

    void AppendSlotIcons(SkinSlot slot, std::vector<std::string>& names, std::vector<std::string>& contents) const;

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

class JMeshDatabase {
public:
    bool hasTextureSlot(std::string_view slot) const { return FindSkinSlot(slot).has_value(); }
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
    explicit ZYRHumanKalvoEngine(HumanDataRef& human);
    ~ZYRHumanKalvoEngine();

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
