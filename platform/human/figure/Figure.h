// The meshes, textures and joint positions that a recipe generates. Everything is in the human's own frame, in the
// T-pose, with the soles on z = 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "human/figure/FigureRecipe.h"
#include "math/Vector.h"

struct FigureVertex {
    ZYRMathPointf position;
    ZYRMathVectorf normal;
    /// (0, 0) is the first pixel of the texture's first row.
    ZYRMathPoint2Df uv;
    /// The ids of the joints that move the vertex, the heaviest first. A negative one ends the list.
    std::array<float, 4> joints{-1, -1, -1, -1};
    /// They add up to 1.
    std::array<float, 4> weights{};
};
static_assert(sizeof(FigureVertex) == 64 && offsetof(FigureVertex, joints) == 32 &&
              offsetof(FigureVertex, weights) == 48);

/// Opaque sRGB pixels of four bytes (red, green, blue, alpha), row after row.
struct FigureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct FigureMaterial {
    /// Never null. It holds the colour, so the surface under it is white.
    std::shared_ptr<const FigureImage> texture;
    /// From 0 for cloth to 1 for an eye.
    float gloss = 0;
};

enum class BodyPart : std::uint8_t {
    Head,
    Torso,
    LeftArm,
    RightArm,
    LeftHand,
    RightHand,
    LeftLeg,
    RightLeg,
    LeftFoot,
    RightFoot,
};

struct FigureMesh {
    std::string name;
    std::string displayName;
    /// Vertices on a seam of the texture are doubled, with equal positions and weights.
    std::vector<FigureVertex> vertices;
    /// Three a triangle, counter-clockwise from outside.
    std::vector<std::uint32_t> indices;
    /// Draw and pick only this many of `indices`: the triangles behind them lie under clothes.
    std::size_t visibleIndexCount = 0;
    /// One a triangle.
    std::vector<BodyPart> parts;
    FigureMaterial material;
    /// One a vertex, from 0 (held by the skeleton) to 1 (swings freely); empty for a mesh that does not swing.
    std::vector<float> freedom;
    /// One a vertex: how far it moves out along its normal for each millimetre that the shoulder girdle on its side
    /// has glided with its arm, so that the flesh keeps its volume; empty for a mesh that does not swell.
    std::vector<float> swell;
};

struct Figure {
    /// The skin, the eyes, then one mesh for each brick of the recipe.
    std::vector<FigureMesh> meshes;
    /// By joint id: where the joints of the recipe's skeleton rest in this body.
    std::vector<ZYRMathPoint> jointPositions;
};

/// `recipe` comes from ParseRecipe or LoadRecipe; a brick or a morph that does not exist is left out.
Figure GenerateFigure(const FigureRecipe& recipe);

/// The texture of the skin (mesh 0) alone, for a change of `recipe.skin`.
std::shared_ptr<const FigureImage> MixSkinTexture(const FigureRecipe& recipe);

/// For each texture of the slot, in its order: a square of `size` pixels of the face where the slot shows, painted as
/// the skin's texture would be with that texture. None when the body shapes cannot be read.
std::vector<std::shared_ptr<const FigureImage>> PaintSkinSlotIcons(const FigureRecipe& recipe, SkinSlot slot, int size);

/// The styles of a set of bricks of a combinable figure, in the order of its catalogue; empty for no such set.
std::vector<std::string> BrickStyles(std::string_view set);
