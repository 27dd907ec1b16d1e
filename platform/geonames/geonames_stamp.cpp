#include "platform/geonames/geonames_stamp.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#ifndef QUILLMOOR_GEONAMES_LIBRARY
#error "QUILLMOOR_GEONAMES_LIBRARY must name libgeonames' file"
#endif

std::string geonamesStamp() {
    const char* library = QUILLMOOR_GEONAMES_LIBRARY;
    std::error_code failure;
    const std::filesystem::path real = std::filesystem::canonical(library, failure);
    struct stat file {};
    if (failure || stat(real.c_str(), &file) != 0) return library;
    return real.string() + " " + std::to_string(file.st_size) + " " + std::to_string(file.st_mtim.tv_sec) + "." +
           std::to_string(file.st_mtim.tv_nsec);
}
