// The postures and animations that come with the product, as the panels list them.
#pragma once

#include <vector>

#include "core/Strings.h"

enum class PostureType { Body = 0, Hand = 1 };

struct PosturePresetGroup {
    ZYRUnicodeString name;
    ZYRUnicodeString label;
    PostureType type = PostureType::Body;
};

struct PosturePreset {
    /// Of the set that only the switch "ZYRNewestHuman" shows.
    bool newest = false;
    /// Within the presets' folder.
    ZYRUnicodeString file;
    ZYRUnicodeString name;
    ZYRUnicodeString icon;
    ZYRUnicodeString label;
    /// An index into the groups.
    int group = 0;
};

/// Groups and postures are in display order.
struct PosturePresets {
    /// A skeleton was named, whether or not it has a folder.
    bool valid = false;
    /// With a trailing separator; empty when there is none.
    ZYRUnicodeString folder;
    std::vector<PosturePresetGroup> groups;
    std::vector<PosturePreset> postures;
};

struct AnimationPreset {
    bool newest = false;
    /// Between the presets' folder and the file, without a separator at either end.
    ZYRUnicodeString subfolder;
    ZYRUnicodeString file;
    ZYRUnicodeString name;
    ZYRUnicodeString icon;
    ZYRUnicodeString label;
};

struct AnimationPresets {
    bool valid = false;
    ZYRUnicodeString folder;
    /// Sorted by file name.
    std::vector<AnimationPreset> animations;
};
