// platform/loaded_module.h: the parts of the program built as modules of
// their own (the HTTP server, the town gazetteer, the print server's
// destinations), each loaded at its first use, so that a command that needs
// none of their libraries loads none of them.
//
// A module is libquillmoor-NAME.so in the program's module folder: lib/
// beside the program (build/lib in the build, libexec/quillmoor/lib
// installed), which the program's RUNPATH names. Its one entry is a
// function of C linkage that the module exports with QUILLMOOR_MODULE_ENTRY;
// everything else of it stays inside it. A module, once loaded, stays.
#pragma once

#include <stdexcept>
#include <string>

// Marks the entry function of a module.
#define QUILLMOOR_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// A module that cannot be loaded or lacks its entry: the message names the
// module and says why ("the module libquillmoor-http.so cannot be loaded:
// ... cannot open shared object file ...").
struct ModuleMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The address of the function `entry` of the module `name` ("http" for
// libquillmoor-http.so), loading the module at the first call. Safe from
// any thread. Throws ModuleMissing.
void* moduleEntry(const std::string& name, const char* entry);

// The same, as a pointer to the entry function of type `Entry`.
template <class Entry>
Entry* moduleFunction(const std::string& name, const char* entry) {
    return reinterpret_cast<Entry*>(moduleEntry(name, entry));
}
