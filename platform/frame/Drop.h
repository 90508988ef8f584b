// Files dropped from the desktop. The host asks the late type "<workbench>_AfrDropOnApplication" for both interfaces.
#pragma once

#include <vector>

#include "core/Callbacks.h"
#include "core/Strings.h"

inline constexpr std::string_view kDropRole = "AfrDropOnApplication";

/// Where files were dropped, in pixels of the 3D view.
struct ZYRDropPoint {
    int x = 0;
    int y = 0;
};

enum class DropResult { Taken = 0, Refused = 1 };

class ZYRDlgDroppedFileNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRDlgDroppedFileNotification, ZYRNotification);

    explicit ZYRDlgDroppedFileNotification(ZYRUnicodeString path) : fileName(std::move(path)) {}
    const ZYRUnicodeString fileName;
};

/// Takes one file.
class ZYRIAfrDropExternalObject : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIAfrDropExternalObject, ZYRBaseUnknown);

    virtual DropResult DropOnApplication(ZYRNotification* notification, ZYRDropPoint point) = 0;
};

/// Takes all the files of one drop.
class ZYRIAfrDnDExternalObjects : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIAfrDnDExternalObjects, ZYRBaseUnknown);

    /// Refused when any file was; `message` then says which, for the user.
    virtual DropResult DropExternalObjects(const std::vector<ZYRUnicodeString>& files, ZYRDropPoint point,
                                           ZYRUnicodeString& message) = 0;
};

/// Hands each file, as a ZYRDlgDroppedFileNotification, to the current workbench's ZYRIAfrDropExternalObject.
class ZYRExtIAfrDnDExternalObjects : public ZYRIAfrDnDExternalObjects {
    ZYR_COMPONENT(ZYRExtIAfrDnDExternalObjects, ZYRBaseUnknown);

    DropResult DropExternalObjects(const std::vector<ZYRUnicodeString>& files, ZYRDropPoint point,
                                   ZYRUnicodeString& message) override;
};
