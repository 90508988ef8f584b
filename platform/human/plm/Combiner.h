// The sets of interchangeable bricks of a combinable figure: what each set offers, which brick is worn, and which sets
// a choice covers. Choices go into the figure's recipe; the run-time human shows them after RebuildRTHuman.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "human/figure/FigureRecipe.h"

class JDocument;
class JManipulator;

/// The set that dresses the same part on the other side of the body; empty for a set of the middle.
std::string_view MirrorSetOf(std::string_view set);

/// A colour that the bricks of a set can take.
struct BrickTexture {
    std::string name;
    FigureColor color;
};

/// The colours offered to the bricks of a set; none for most sets.
const std::vector<BrickTexture>& BrickTexturesOf(std::string_view set);
/// The name of the colour that a brick wears when that colour is none of its set's: it is offered too.
inline constexpr std::string_view kWornTexture = "Worn";

class Brick {
public:
    Brick(std::string set, std::string style) : _set(std::move(set)), _style(std::move(style)) {}

    const std::string& getName() const { return _style; }
    /// "<set>.<style>": the name of the mesh that the brick makes.
    std::string getJMeshName() const { return _set + "." + _style; }
    /// Its thumbnail, relative to the resource folder.
    std::string getIconName(std::string_view documentName) const;
    /// The sets that nobody sees while this brick is worn.
    std::vector<std::string> getImpactedBricksetsJid() const;

private:
    std::string _set;
    std::string _style;
};

class ZYRVivoExpHModCombine;

class BrickSet {
public:
    enum Kind { BodyPart = 1, Props = 2 };

    BrickSet(ZYRVivoExpHModCombine& combine, std::string name, Kind kind);

    const std::string& getJname() const { return _name; }
    std::string getTitle() const { return _name; }
    int kind() const { return _kind; }

    int brickCount() const { return int(_bricks.size()); }
    /// Null outside 0 to brickCount - 1.
    Brick* getBrick(int index);
    /// Null when the figure wears nothing of this set.
    Brick* getChosenBrick();
    /// Makes the brick the worn one, in the colours of the former. An index out of range changes nothing.
    void preChoose(int index);
    /// While edits are mirrored, the mirror set wears the same brick in the same colours.
    void choose(int index);
    /// With false the figure wears nothing of the set.
    void setShown(bool shown);
    /// False while another set's choice covers it, and, with `symmetric`, for a set that follows its mirror set.
    bool isVisible(bool symmetric) const;
    /// While another set's choice rules this set out: it cannot be changed then.
    bool isForbidden() const { return !forbiddenWhen().empty(); }
    /// The mesh of the brick that rules it out, such as "Hat.hood"; empty while it is allowed.
    std::string forbiddenWhen() const;
    /// The set of that brick; empty while it is allowed.
    std::string getConflict() const;

    /// The colours that its bricks can take, in the order of the catalogue.
    /// Those of BrickTexturesOf, and kWornTexture when the brick worn has none of their colours.
    std::vector<BrickTexture> getTextures() const;
    /// Whether the brick worn has that colour; the channel and the flag are those of BrickSet_activateTexture.
    bool isTextureActive(std::string_view texture, int channel, bool flag);
    /// The set of the other side of the body; null for a set of the middle.
    BrickSet* symetricBrickSet() const;

    /// Whether its catalogue shows; only the catalogues write it.
    int catalogOpened = 0;

private:
    ZYRVivoExpHModCombine& _combine;
    std::string _name;
    Kind _kind;
    std::vector<Brick> _bricks;
    int _preChosen = -1;
};

class ZYRVivoExpHModCombine {
public:
    ZYRVivoExpHModCombine(JDocument& document, const JManipulator& manipulator);
    ~ZYRVivoExpHModCombine();

    JDocument& GetDocument() const { return _document; }
    /// Whether edits of one side are mirrored on the other.
    bool IsMirrored() const;
    /// In the order of the navigator.
    std::vector<BrickSet*> GetBrickSets() const;
    int GetBrickSetSize() const { return int(_sets.size()); }
    BrickSet* GetBrickSet(int index) const;
    BrickSet* BrickSet_getByJname(std::string_view name) const;
    struct TextureInfos {
        std::vector<std::string> names;
        /// -1 while the brick worn has a colour of its own.
        int active = -1;
    };
    /// Nothing for an unknown set.
    std::optional<TextureInfos> BrickSet_getTextureInfos(std::string_view name) const;
    /// Gives the brick worn in the set that colour, on its channel 0; false for an unknown set, texture or channel, or
    /// when nothing of the set is worn. The flag is kept for the callers; it changes nothing here.
    bool BrickSet_activateTexture(std::string_view name, std::string_view texture, int channel, bool flag);
    /// The props follow the parts that carry them when the figure is rebuilt; this checks the set exists.
    bool BrickSet_updateAttachedProps(std::string_view name) const { return BrickSet_getByJname(name) != nullptr; }

private:
    JDocument& _document;
    const JManipulator& _manipulator;
    std::vector<std::unique_ptr<BrickSet>> _sets;
};

/// What the engine offers to the edition: its combiner, and the module being edited.
class ZYRVivoExpHumanApplication {
public:
    ZYRVivoExpHumanApplication(JDocument& document, const JManipulator& manipulator)
        : _combine(document, manipulator) {}

    ZYRVivoExpHModCombine* GetCombine() { return &_combine; }
    void SetCurrentModule(int module, void* instance) {
        _module = module;
        _instance = instance;
    }
    int GetCurrentModule() const { return _module; }

private:
    ZYRVivoExpHModCombine _combine;
    int _module = 0;
    void* _instance = nullptr;
};
