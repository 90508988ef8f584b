// The changes of data blocks that their widgets do not show yet.
#pragma once

#include <string_view>

/// Tells the bindings of the waiting changes of one property, or of all.
void ShowDataBlockChanges(std::string_view property = {});
