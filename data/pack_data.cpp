// pack_data: writes one data file of the program from its text source.
//
//   pack_data states SOURCE STATES.DAT
//   pack_data tips SOURCE NAME.TIP
//
// A source that cannot be packed is refused with "file:line: reason" on the
// error stream and exit status 1, and no output is written, so the build
// stops at the faulty line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "data/source_error.h"
#include "data/state_table.h"
#include "data/tip_source.h"

namespace {

struct FileFailure {
    std::string message;
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileFailure{"cannot read " + path};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside the output and renamed over it, so an interrupted build never
// leaves a short data file that looks up to date.
void writeWhole(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(partial, path, error);
    if (!out || error) {
        std::filesystem::remove(partial, error);
        throw FileFailure{"cannot write " + path};
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::string_view(argv[1]) != "states" && std::string_view(argv[1]) != "tips")) {
        std::fprintf(stderr, "usage: pack_data states|tips SOURCE OUTPUT\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string source = argv[2];
    const std::string output = argv[3];
    try {
        const std::string text = readWhole(source);
        writeWhole(output, kind == "states" ? datapack::packStateTable(text, source)
                                            : datapack::packTipSource(text, source));
        return 0;
    } catch (const datapack::SourceError& e) {
        std::fprintf(stderr, "pack_data: %s\n", e.what());
    } catch (const FileFailure& e) {
        std::fprintf(stderr, "pack_data: %s\n", e.message.c_str());
    }
    return 1;
}
