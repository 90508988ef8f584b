/*
 * Writes a human's recipe and its joint angles into the store as text, with one BONE line for each
 * joint of the pose.
 */
#include "human/runtime/StreamServices.h"

#include <cstdio>

#include "human/figure/FigureRecipe.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"

int ZYRRTHumanStreamServices::Human::Stream(ZYRKVStore& kdb, const ZYRRTHuman& human) {
    PostureMap pose;
    human.GetSkeleton()->GetJointsLEulerAngles(pose);
    std::string records;
    for (const auto& [name, angles] : pose) {
        std::string word = name;
        // Spaces separate the fields of a record, so a name must hold none.
        for (char& c : word) c = c == ' ' ? '_' : c;
        char line[256];
        // Seventeen significant digits bring a double back exactly.
        std::snprintf(line, sizeof line, "BONE %s %.17g %.17g %.17g\n", word.c_str(), angles.x, angles.y, angles.z);
        records += line;
    }
    kdb["Human.Recipe"] = FormatRecipe(human.GetRecipe());
    kdb["Human.Pose"] = std::move(records);
    return 0;
}
