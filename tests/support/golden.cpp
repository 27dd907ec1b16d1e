#include "tests/support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer_codes.h"
#include "platform/text_screen.h"

#ifndef QUILLMOOR_GOLDEN_DIR
#error "QUILLMOOR_GOLDEN_DIR must name tests/golden"
#endif

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// When QUILLMOOR_WRITE_GOLDEN is set, a missing golden file is written from
// what the code produced, for review before it is committed; it never
// overwrites an existing one.
void offerGolden(const std::string& name, const std::string& text) {
    if (std::getenv("QUILLMOOR_WRITE_GOLDEN") == nullptr) return;
    const std::string path = std::string(QUILLMOOR_GOLDEN_DIR) + "/" + name;
    if (std::ifstream(path).good()) return;
    std::ofstream(path, std::ios::binary) << text;
}

testing::AssertionResult compareLines(const std::string& name, const std::string& want, const std::string& got) {
    const auto w = splitLines(want);
    const auto g = splitLines(got);
    std::ostringstream diff;
    const std::size_t n = std::max(w.size(), g.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < w.size() ? w[i] : "<missing>";
        const std::string b = i < g.size() ? g[i] : "<missing>";
        if (a != b) diff << "line " << (i + 1) << "\n  want |" << a << "|\n  got  |" << b << "|\n";
    }
    if (diff.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << ":\n" << diff.str();
}

}  // namespace

std::string readGolden(const std::string& name) {
    std::ifstream in(std::string(QUILLMOOR_GOLDEN_DIR) + "/" + name, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

testing::AssertionResult matchesGoldenScreen(const TextScreen& screen, const std::string& name) {
    const std::string file = name + ".txt";
    const std::string got = screen.toText();
    const std::string want = readGolden(file);
    if (want.empty()) {
        offerGolden(file, got);
        return testing::AssertionFailure() << "no golden file " << file << "; the screen is:\n" << got;
    }
    return compareLines(file, want, got);
}

std::string visiblePrinterBytes(const std::string& bytes) {
    std::string out;
    // The byte at `k`, or -1 past the end.
    const auto byteAt = [&bytes](std::size_t k) {
        return k < bytes.size() ? static_cast<int>(static_cast<unsigned char>(bytes[k])) : -1;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int next = byteAt(i + 1);
        if (b == printerByte::escape && i + 2 < bytes.size() &&
            (next == printerByte::selectTypeface || next == printerByte::underline)) {
            out += "<ESC>";
            out += bytes[i + 1];
            out.append("<").append(std::to_string(static_cast<unsigned char>(bytes[i + 2]))).append(">");
            i += 2;
        } else if (b == printerByte::carriageReturn && next == printerByte::lineFeed) {
            out += "<CR><LF>\n";
            ++i;
        } else if (b == printerByte::formFeed) {
            out += "<FF>";
        } else if (b == printerByte::cancelCondensed) {
            out += "<DC2>";
        } else if (b == printerByte::escape) {
            out += "<ESC>";
        } else if (b < 32 || b == 127) {
            out.append("<").append(std::to_string(b)).append(">");
        } else if (b >= 128) {
            out += cp437ToUtf8(std::string(1, static_cast<char>(b)));
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

testing::AssertionResult matchesGoldenPrinterStream(const std::string& bytes, const std::string& name) {
    const std::string file = name + ".prn.txt";
    const std::string got = visiblePrinterBytes(bytes);
    const std::string want = readGolden(file);
    if (want.empty()) {
        offerGolden(file, got);
        return testing::AssertionFailure() << "no golden file " << file << "; the stream is:\n" << got;
    }
    return compareLines(file, want, got);
}
