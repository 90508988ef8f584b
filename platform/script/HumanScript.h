// What the human runtime adds to the script engine: the text of an exception, the files of twins, and pointer
// wrappers that hand program objects to scripts.
#pragma once

#include <string>
#include <string_view>

#include "script/Script.h"

struct ZYRHumanRTServicesJS {
    /// False, with an empty text, when no exception was raised.
    static bool ESExceptionToString(const ES::Exception& exception, std::string& text);
};

/// The text of a script file; false when it cannot be read. The third argument is kept for the callers' form.
bool ZYRReadTextStream(std::string_view path, std::string& text, bool binary = false);

namespace ES {
/// The name under which a twin's text is compiled: the same text, the same name.
std::string HashContent(std::string_view text);
}  // namespace ES

/// Wraps a component, holding a reference to it for as long as the script object lives.
struct HanBUPointerWrapper {
    static ES::NativeObject NewPtr(ES::World& world, ZYRBaseUnknown* component);
};

/// Wraps an object that the program owns; the script object answers null once the object has ended.
struct HanPointerWrapper {
    static ES::NativeObject NewPtr(ES::World& world, ZYRBaseUnknown* pointer);
    /// The object of a pointer wrapper of either kind; null for anything else (an empty wrapper).
    static ZYRBaseUnknown* Unwrap(const ES::Value& value);
};
