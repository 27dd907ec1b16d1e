#include "platform/loaded_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/program_file.h"

namespace {

// The module's file in lib/ beside the program when it is there, else its
// bare name for the run path to find (a test program elsewhere in the
// build).
std::string moduleFileToOpen(const std::string& file) {
    const std::filesystem::path program = programFile();
    if (program.empty()) return file;
    const std::filesystem::path besideProgram = program.parent_path() / "lib" / file;
    std::error_code error;
    return std::filesystem::is_regular_file(besideProgram, error) ? besideProgram.string() : file;
}

}  // namespace

void* moduleEntry(const std::string& name, const char* entry) {
    const std::string file = "libquillmoor-" + name + ".so";
    // Every symbol bound at once: a module that lacks one fails here, not
    // at a call in the middle of a run.
    // dlmopen into the program's own namespace is dlopen, but for the run
    // path it looks a bare name up with: the caller's, which under a
    // sanitizer's interception of dlopen would be the sanitizer's runtime.
    void* module = ::dlmopen(LM_ID_BASE, moduleFileToOpen(file).c_str(), RTLD_NOW | RTLD_LOCAL);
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
