#include "platform/loaded_module.h"

#include <dlfcn.h>

void* moduleEntry(const std::string& name, const char* entry) {
    const std::string file = "libquillmoor-" + name + ".so";
    // Every symbol bound at once: a module that lacks one fails here, not
    // at a call in the middle of a run.
    // The program's RUNPATH finds it. dlmopen into the program's own
    // namespace is dlopen, but for the run path it looks the name up with:
    // the caller's, which under a sanitizer's interception of dlopen would
    // be the sanitizer's runtime.
    void* module = ::dlmopen(LM_ID_BASE, file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        throw ModuleMissing("the module " + file + " cannot be loaded: " + (why != nullptr ? why : "unknown reason"));
    }
    ::dlerror();
    void* address = ::dlsym(module, entry);
    if (address == nullptr)
        throw ModuleMissing("the module " + file + " has no entry " + entry);
    return address;
}
