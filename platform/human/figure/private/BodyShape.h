// The numbers that one body is modelled from: the rows of resources/humans/shapes.txt, blended as a recipe asks, and
// the joints that go with them. A shape has the median stature of its gender; the finished figure is scaled.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "human/skeleton/BodyMeasures.h"
#include "human/skeleton/RestPose.h"

struct FigureRecipe;

/// The head, a hand and a foot are each drawn once, at the median man's size, and placed by such a frame.
struct PartFrame {
    ZYRMathVector origin;
    ZYRMathVector scale{1, 1, 1};

    ZYRMathVector ToBody(const ZYRMathVector& p) const {
        return origin + ZYRMathVector(p.x * scale.x, p.y * scale.y, p.z * scale.z);
    }
    ZYRMathVector FromBody(const ZYRMathVector& p) const {
        return {(p.x - origin.x) / scale.x, (p.y - origin.y) / scale.y, (p.z - origin.z) / scale.z};
    }
};

/// The same place on the left side of the body.
inline ZYRMathVector OnLeft(const ZYRMathVector& p) {
    return {p.x, std::abs(p.y), p.z};
}

struct BodyShape {
    using Row = std::array<double, 9>;
    using Rows = std::map<std::string, Row, std::less<>>;

    /// Weighs a shape, in kilograms.
    using Scale = std::function<double(const BodyShape&)>;

    /// Needs BodyShapesAreReadable. For a recipe that asks for a mass, `weigh` finds the bulk that has it.
    static BodyShape Of(const FigureRecipe& recipe, const Scale& weigh = {});
    /// The shape that loose clothes take on this body.
    BodyShape Draped() const;

    /// The rows whose names begin with `prefix`, in the order of their names.
    std::vector<Row> RowsOf(std::string_view prefix) const;
    ZYRMathVector Joint(int id) const { return joints[id].AsVector(); }
    /// 0 is the first joint of a limb, 1 its second and 2 its third.
    ZYRMathVector AlongLimb(int firstJoint, double along) const {
        const int bone = along > 1 ? 1 : 0;
        return Lerp(Joint(firstJoint + bone), Joint(firstJoint + bone + 1), along - bone);
    }

    double gender = 0;
    /// The recipe's level of detail.
    int detail = 1;
    Rows rows;
    BodyMeasures measures;
    RestPositions joints;
    /// Their origins are midway between the ear canals, at the left wrist, and on the floor under the left ankle.
    PartFrame head, hand, foot;
    /// The head's frame for the eyes and the features of the face, as wide as puts the pupils as far apart as the
    /// survey has them: the eyes of people spread more widely than their heads do.
    PartFrame face;
};

inline constexpr std::string_view kBodyShapesFile = "humans/shapes.txt";

/// Whether the shapes and the survey's measures could be read.
bool BodyShapesAreReadable();
bool IsMorph(std::string_view name);
/// The morphs that give a body its type; "standard" is the body without them.
inline constexpr std::string_view kBodyTypes[] = {"bodybuilded", "obese", "starved"};
/// The survey's mass at a percentile in [1, 99], in kilograms, for a gender between 0 (a man) and 1 (a woman). Needs
/// BodyShapesAreReadable.
double SurveyMass(double gender, double percentile);
/// The same of the survey's stature, in millimetres.
double SurveyStature(double gender, double percentile);
