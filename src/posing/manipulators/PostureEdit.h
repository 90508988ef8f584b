// One edit of a human's posture, on its way to the undo stack.
#pragma once

#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Strings.h"

class ZYRIHumanInstance;
class ZYRVivoExpHumanEditionPostureTransaction;
struct HumanData;

/// A text of the posing section's catalogue, with its parameters.
ZYRUnicodeString PosingText(std::string_view key, const std::vector<ZYRUnicodeString>& parameters = {});
/// Says in the status line what has just happened.
void TellPosing(const ZYRUnicodeString& text);

/// Records the posture when it is made, and again at Commit. One that is dropped leaves no undo step and takes nothing
/// back. For a human without an instance it does nothing.
class PostureEdit {
public:
    PostureEdit() = default;
    explicit PostureEdit(const HumanData& human);

    /// Adds the undo step, once.
    void Commit(const ZYRUnicodeString& title);

private:
    Ref<ZYRIHumanInstance> _instance;
    Ref<ZYRVivoExpHumanEditionPostureTransaction> _transaction;
};
