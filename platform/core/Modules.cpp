/*
 * Finds the folder of the library that holds an address, loads a module from there, and looks up
 * the module's exports by name.
 */
#include "core/Modules.h"

#include <dlfcn.h>

#include "core/Files.h"

void* OpenModuleBeside(const void* anchor, const std::string& fileName, std::string& failure) {
    Dl_info library{};
    if (fileName.find('/') != std::string::npos) {
        failure = "it is no file name";
    } else if (!anchor || !dladdr(anchor, &library) || !library.dli_fname) {
        failure = "the folder of the library that asks for it is unknown";
    } else {
        const std::string path = JoinPath(ZYRFilePath(library.dli_fname).directory, fileName);
        // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at a later
        // call.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) return module;
        const char* reason = dlerror();
        failure = reason ? reason : path;
    }
    return nullptr;
}

void* FindModuleEntry(void* module, const char* name) {
    return module ? dlsym(module, name) : nullptr;
}
