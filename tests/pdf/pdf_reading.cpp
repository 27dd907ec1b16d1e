#include "tests/pdf/pdf_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"

namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

std::string commandOutput(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string out;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string pdfInfoField(const std::string& pdf, const std::string& field) {
    for (const std::string& line : splitLines(commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null")))
        if (line.rfind(field + ":", 0) == 0) {
            const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    return {};
}

PageText trimmed(std::vector<std::string> lines) {
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::size_t glyphLength(unsigned char lead) { return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

// The UTF-8 text split into its glyphs.
std::vector<std::string> glyphsOf(const std::string& text) {
    std::vector<std::string> glyphs;
    for (std::size_t i = 0; i < text.size(); i += glyphLength(static_cast<unsigned char>(text[i])))
        glyphs.push_back(text.substr(i, glyphLength(static_cast<unsigned char>(text[i]))));
    return glyphs;
}

std::string unescapedHtml(std::string text) {
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), character);
    return text;
}

double attribute(const std::string& element, const std::string& name) {
    const std::size_t at = element.find(name + "=\"");
    return at == std::string::npos ? -1e9 : std::stod(element.substr(at + name.size() + 2));
}

int readNumber(std::istream& in) {
    int number = 0;
    in >> number;
    return number;
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-pdf-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(const std::string& name) const { return (path_ / name).string(); }

bool pdfToolsInstalled() {
    return std::system("command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null && "
                       "command -v pdftoppm >/dev/null") == 0;
}

int pdfPageCount(const std::string& pdf) {
    const std::string pages = pdfInfoField(pdf, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

std::string pdfPageSize(const std::string& pdf) { return pdfInfoField(pdf, "Page size"); }

// The layout mode alone joins a run of blanks into one; with the fixed pitch
// of the page's columns every blank stays in its column.
PageText pdfPageText(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    // pdftotext ends each page with a form feed of its own.
    std::string text = commandOutput("pdftotext -layout -fixed 7.2 -enc UTF-8 -f " + number + " -l " +
                                               number + " " + quoted(pdf) + " - 2>/dev/null");
    std::erase(text, '\f');
    return unindented(splitLines(text));
}

PageText unindented(PageText lines) {
    for (std::string& line : lines) line.erase(0, line.find_first_not_of(' '));
    lines.erase(lines.begin(), std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); }));
    return trimmed(lines);
}

PageText pdfPageTextByPosition(const std::string& pdf, int page, double leftPoints, double topPoints) {
    const std::string number = std::to_string(page);
    const std::string html = commandOutput("pdftotext -bbox -f " + number + " -l " + number + " " + quoted(pdf) +
                                           " - 2>/dev/null");
    std::vector<std::vector<std::string>> grid;
    for (std::size_t at = 0; (at = html.find("<word ", at)) != std::string::npos;) {
        const std::size_t textStart = html.find('>', at) + 1;
        const std::size_t textEnd = html.find("</word>", textStart);
        const std::string element = html.substr(at, textStart - at);
        at = textEnd;
        const double middle = (attribute(element, "yMin") + attribute(element, "yMax")) / 2;
        const auto line = static_cast<std::size_t>(std::floor((middle - topPoints) / 12.0));
        auto column = static_cast<std::size_t>(std::lround((attribute(element, "xMin") - leftPoints) / 7.2));
        if (grid.size() <= line) grid.resize(line + 1);
        for (const std::string& glyph : glyphsOf(unescapedHtml(html.substr(textStart, textEnd - textStart)))) {
            if (grid[line].size() <= column) grid[line].resize(column + 1, " ");
            grid[line][column++] = glyph;
        }
    }
    PageText lines;
    for (const auto& glyphs : grid) {
        std::string line;
        for (const std::string& glyph : glyphs) line += glyph;
        lines.push_back(line);
    }
    return trimmed(lines);
}

GreyPage rasterisedPage(const std::string& pdf, int page, int dotsPerInch) {
    const std::string root = pdf + "-page";
    const std::string number = std::to_string(page);
    commandOutput("pdftoppm -gray -singlefile -r " + std::to_string(dotsPerInch) + " -f " + number + " -l " + number +
                  " " + quoted(pdf) + " " + quoted(root));
    std::ifstream in(root + ".pgm", std::ios::binary);
    std::string magic;
    in >> magic;
    GreyPage image;
    image.width = readNumber(in);
    image.height = readNumber(in);
    readNumber(in);  // the largest value, 255
    in.get();
    if (magic != "P5" || image.width <= 0 || image.height <= 0) throw std::runtime_error("no page image of " + pdf);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    return image;
}

std::vector<PageText> textPagesOf(const std::string& stream) {
    std::vector<PageText> pages;
    std::vector<std::string> lines(1);
    const auto endPage = [&] {
        PageText page = trimmed(lines);
        if (!page.empty()) pages.push_back(page);
        lines.assign(1, {});
    };
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const char byte = stream[i];
        if (byte == '\x1b') {
            i += 2;  // ESC k n and ESC - n
        } else if (byte == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
        } else if (byte == '\x0c') {
            endPage();
        } else if (byte != '\x12') {
            lines.back() += cp437ToUtf8(std::string(1, byte));
        }
    }
    endPage();
    return pages;
}

std::string printerBytesShownIn(const std::string& visible) {
    const std::array<std::pair<std::string, std::string>, 5> names = {{
        {"<CR><LF>\n", "\r\n"}, {"<FF>", "\x0c"}, {"<DC2>", "\x12"}, {"<ESC>", "\x1b"}, {"<CR><LF>", "\r\n"},
    }};
    std::string bytes;
    std::size_t i = 0;
    while (i < visible.size()) {
        bool named = false;
        for (const auto& [shown, code] : names)
            if (visible.compare(i, shown.size(), shown) == 0) {
                bytes += code;
                i += shown.size();
                named = true;
                break;
            }
        if (named) continue;
        const auto lead = static_cast<unsigned char>(visible[i]);
        if (lead == '<' && visible.find('>', i) != std::string::npos) {
            const std::size_t close = visible.find('>', i);
            const std::string digits = visible.substr(i + 1, close - i - 1);
            if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
                bytes += static_cast<char>(std::stoi(digits));
                i = close + 1;
                continue;
            }
        }
        if (lead == '\n') {  // the file's own line breaks
            ++i;
            continue;
        }
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xE0 ? 3 : 2;
        char32_t glyph = lead & (length == 3 ? 0x0F : 0x1F);
        for (std::size_t k = 1; k < length; ++k) glyph = (glyph << 6) | (static_cast<unsigned char>(visible[i + k]) & 0x3F);
        const auto code = unicodeToCp437(glyph);
        if (!code) throw std::runtime_error("no code page 437 code for a glyph of a golden stream");
        bytes += static_cast<char>(*code);
        i += length;
    }
    return bytes;
}
