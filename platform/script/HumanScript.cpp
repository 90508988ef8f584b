/*
 * Turns exceptions into text, reads script files, names script texts by their hash and wraps
 * program objects for scripts. Both wrapper classes are registered at load, and Unwrap recognizes
 * a wrapper by the class name that NewPtr gave it.
 */
#include "script/HumanScript.h"

#include <cstdio>
#include <functional>

#include "core/Files.h"
#include "script/MethodTable.h"

namespace {

constexpr const char* kOwning = "HanBUPointerWrapper";
constexpr const char* kWeak = "HanPointerWrapper";

// Wrappers have no methods: scripts hand them back to the program.
ZYR_AT_LOAD((ES::ClassTable::Register(kOwning, {}), ES::ClassTable::Register(kWeak, {}), true));

}  // namespace

bool ZYRHumanRTServicesJS::ESExceptionToString(const ES::Exception& exception, std::string& text) {
    text = ES::ExceptionToString(exception);
    return exception.raised;
}

bool ZYRReadTextStream(std::string_view path, std::string& text, bool /*binary*/) {
    std::optional<std::string> read = ReadEntireFile(path);
    if (!read) return false;
    text = std::move(*read);
    return true;
}

std::string ES::HashContent(std::string_view text) {
    char name[24];
    // A 64-bit hash fills 16 digits, which with the closing null fit the 24 characters. std::hash
    // promises equal results only within one run of the program, so the name should not be stored
    // for a later one.
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string_view>{}(text));
    return name;
}

ES::NativeObject HanBUPointerWrapper::NewPtr(ES::World& world, ZYRBaseUnknown* component) {
    return component ? ES::NativeObject::New(world, kOwning, component, true) : ES::NativeObject();
}

ES::NativeObject HanPointerWrapper::NewPtr(ES::World& world, ZYRBaseUnknown* pointer) {
    return pointer ? ES::NativeObject::New(world, kWeak, pointer, false) : ES::NativeObject();
}

ZYRBaseUnknown* HanPointerWrapper::Unwrap(const ES::Value& value) {
    const ES::NativeObject object = ES::NativeObject::Cast(value);
    const std::string& type = object.GetClassName();
    return type == kOwning || type == kWeak ? object.GetInstance() : nullptr;
}
