/*
 * Groups the side data of a ZYRBaseUnknown: a shared handle, callback signals by name, and
 * extension objects, which it owns, beside their classes, which it only points to.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Callbacks.h"

struct ZYRBaseUnknown::Attachments {
    struct Extension {
        const ZYRMetaClass* extensionClass;
        std::unique_ptr<ZYRBaseUnknown> object;
    };

    std::shared_ptr<const void> life;
    std::map<std::string, Signal<const ZYRCallbackEvent&>, std::less<>> subscribers;
    std::vector<Extension> extensions;
};
