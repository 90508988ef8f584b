// The measures of a body, and the survey's figures for them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

/// Millimetres, and kilograms for the mass. Heights are from the floor.
struct BodyMeasures {
    double stature = 0;
    double mass = 0;

    double shoulderHeight = 0;  ///< Of the acromion.
    double waistHeight = 0;     ///< Of the navel.
    double hipHeight = 0;       ///< Of the trochanter.
    double kneeHeight = 0;
    double ankleHeight = 0;

    double upperArmLength = 0;  ///< From the acromion to the elbow, the arm hanging.
    double forearmLength = 0;
    double handLength = 0;
    double palmLength = 0;
    double handBreadth = 0;
    double footLength = 0;
    double footBreadth = 0;

    double headLength = 0;
    double headBreadth = 0;
    double earToTopOfHead = 0;
    double pupilDistance = 0;

    double shoulderBreadth = 0;  ///< Between the acromia.
    double chestBreadth = 0;
    double chestDepth = 0;
    double waistBreadth = 0;
    double waistDepth = 0;
    double hipBreadth = 0;
    double buttockDepth = 0;

    double neckGirth = 0;
    double upperArmGirth = 0;  ///< With the arm flexed.
    double wristGirth = 0;
    double thighGirth = 0;
    double calfGirth = 0;
    double ankleGirth = 0;
    double chestGirth = 0;  ///< At the nipples.
    double waistGirth = 0;  ///< At the navel.
    double buttockGirth = 0;

    double span = 0;         ///< From fingertip to fingertip, the arms held out sideways.
    double wristHeight = 0;  ///< Of the stylion, the arms hanging.
};

/// What a measure is, which tells how closely a body can be expected to meet it.
enum class MeasureKind { Mass, Length, Girth };

/// A row of the survey: its title in resources/anthropometry.csv and the field that it fills.
struct BodyMeasure {
    std::string_view title;
    double BodyMeasures::*field;
    MeasureKind kind;
};

/// Every measure, in the order of the survey's rows.
std::span<const BodyMeasure> BodyMeasureTable();

enum class Percentile { Fifth, Median, NinetyFifth };

/// The survey's figures from resources/anthropometry.csv, which is read once. Nothing when it is missing or damaged.
std::optional<BodyMeasures> SurveyMeasures(bool female, Percentile percentile = Percentile::Median);
