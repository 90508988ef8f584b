// What a figure wears: clothes cut from the shape of its body, and hair, hats and glasses fitted to its head.
#pragma once

#include <optional>
#include <string_view>

#include "human/figure/Figure.h"
#include "human/figure/private/BodyShape.h"
#include "human/figure/private/Surface.h"

/// One mesh of a figure, before it is bound to the skeleton.
struct BrickModel {
    std::string name, displayName;
    Surface surface;
    FigureMaterial material;
    /// How far a point lies under the brick, in millimetres from its edge; empty when it hides nothing.
    PointField cover;
    /// A brick hides the skin, and the bricks of lower layers.
    int layer = 0;
    /// From 0 to 1, how freely a point swings; empty when none does.
    PointField freedom;
};

/// Makes the sets "Top", "Bottom", "Shoes", "LeftGloves" and "RightGloves". Its models refer to the shape, which must
/// outlive them.
class Tailor {
public:
    /// `body` is sculpted, and its face is not modelled yet.
    Tailor(const BodyShape& shape, const Surface& body);

    static bool Offers(std::string_view set, std::string_view style);
    /// In the order of the catalogues; empty for a set that it does not make.
    static std::vector<std::string> Styles(std::string_view set);
    std::optional<BrickModel> Make(const FigureBrick& brick) const;

private:
    const BodyShape& _shape;
    const Surface& _body;
    /// The points of `_body`, where loose cloth would lie.
    Surface _drape;
};

/// Makes the sets "Hair", "Hat" and "Glasses". Its models refer to the shape, which must outlive them.
class Hairdresser {
public:
    Hairdresser(const BodyShape& shape, const Surface& body, const FigureRecipe& recipe);

    static bool Offers(std::string_view set, std::string_view style);
    static std::vector<std::string> Styles(std::string_view set);
    std::optional<BrickModel> Make(const FigureBrick& brick) const;

private:
    const BodyShape& _shape;
    /// The skin of the head without its ears, in the head's frame.
    std::vector<ZYRMathVector> _scalp;
    bool _wearsHat;
};
