// A human written into its key-value store as text, for scripts and tools that read it back.
#pragma once

#include <map>
#include <string>

class ZYRRTHuman;
using ZYRKVStore = std::map<std::string, std::string, std::less<>>;

struct ZYRRTHumanStreamServices {
    struct Human {
        /// Keeps the recipe under "Human.Recipe" and the pose, as ".qdp" records, under "Human.Pose". 0 on success.
        static int Stream(ZYRKVStore& kdb, const ZYRRTHuman& human);
    };
};
