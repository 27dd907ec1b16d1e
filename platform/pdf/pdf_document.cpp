#include "platform/pdf/pdf_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <map>

#include "platform/cp437.h"
#include "platform/device_error.h"
#include "platform/pdf/printer_font.h"

namespace {

// The underline is a thin rule just under the baseline, like the printer's
// row of dots under the characters.
constexpr double underlineBelowBaselinePoints = 1.2;
constexpr double underlineThicknessPoints = 0.6;

// The face at the size whose advance is exactly one column, with unhinted
// metrics so that every glyph lands on its column.
cairo_scaled_font_t* scaledToColumnPitch(cairo_font_face_t* face) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* unit = cairo_scaled_font_create(face, &identity, &identity, options);
    cairo_text_extents_t digit;
    cairo_scaled_font_text_extents(unit, "0", &digit);
    cairo_scaled_font_destroy(unit);
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, columnPitchPoints / digit.x_advance, columnPitchPoints / digit.x_advance);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    return font;
}

// The bar of code 179 is centred on its line, so that the bars of a table's
// lines meet as one rule and the half blocks meet at the line's middle.
double baselineBelowLineTop(cairo_scaled_font_t* font) {
    cairo_text_extents_t bar;
    cairo_scaled_font_text_extents(font, "\u2502", &bar);
    return linePitchPoints / 2 - (bar.y_bearing + bar.height / 2);
}

// The printer screen for a failed write or close of the file.
DeviceError writeFailure(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DeviceError{printerOutOfPaper, {}};
    default:
        return DeviceError{printerFault, {}};
    }
}

// Opens the file without waiting on it: a named pipe that nobody reads would
// otherwise hang the program. A document needs a file that takes every byte
// at once: a regular file, or a device such as /dev/null that is not a
// terminal (the user's screen is no place for a PDF).
int openDocumentFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat status = {};
    const bool usable = ::fstat(fd, &status) == 0 &&
                        (S_ISREG(status.st_mode) || (S_ISCHR(status.st_mode) && ::isatty(fd) == 0));
    if (!usable || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

PdfDocument::PdfDocument(const std::string& path, const PageGeometry& geometry) : geometry_(geometry) {
    const FontFace face = findPrinterFont();
    if (!face) throw DeviceError{printerOffLine, {}};
    fd_ = openDocumentFile(path);
    if (fd_ < 0) throw DeviceError{printerOffLine, {}};
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::holdBytes, this, geometry.widthPoints,
                                                   geometry.heightPoints);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "QUILLMOOR TIMES");
    drawing_ = cairo_create(surface_);
    font_ = scaledToColumnPitch(face.get());
    cairo_set_scaled_font(drawing_, font_);
    baselineBelowLineTop_ = baselineBelowLineTop(font_);
    findCodeGlyphs();
}

void PdfDocument::findCodeGlyphs() {
    for (int code = 0; code < 256; ++code) {
        const std::string_view character = cp437Utf8Character(static_cast<std::uint8_t>(code));
        cairo_glyph_t* glyphs = nullptr;
        int glyphCount = 0;
        const cairo_status_t status =
            cairo_scaled_font_text_to_glyphs(font_, 0, 0, character.data(), static_cast<int>(character.size()),
                                             &glyphs, &glyphCount, nullptr, nullptr, nullptr);
        if (status == CAIRO_STATUS_SUCCESS && glyphCount == 1) codeGlyphs_[code] = {glyphs[0].index, true, false};
        cairo_glyph_free(glyphs);
    }
    // How many characters the face's character map gives each glyph.
    FT_Face face = cairo_ft_scaled_font_lock_face(font_);
    if (face == nullptr) return;
    std::map<FT_UInt, int> characters;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
        ++characters[glyph];
    cairo_ft_scaled_font_unlock_face(font_);
    for (CodeGlyph& code : codeGlyphs_) {
        const auto found = characters.find(static_cast<FT_UInt>(code.index));
        code.alone = code.drawn && found != characters.end() && found->second == 1;
    }
}

PdfDocument::~PdfDocument() {
    try {
        finish();
    } catch (const DeviceError&) {
        // Given up: what the file took stays, as paper would.
    }
    if (fd_ >= 0) ::close(fd_);
}

void PdfDocument::writeHeld() {
    if (surface_ != nullptr && cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw DeviceError{printerFault, {}};
    std::size_t written = 0;
    while (written < held_.size()) {
        const ssize_t got = ::write(fd_, held_.data() + written, held_.size() - written);
        if (got > 0) {
            written += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            const int error = got < 0 ? errno : EIO;
            held_.erase(0, written);
            throw writeFailure(error);
        }
    }
    held_.clear();
}

void PdfDocument::addPage(const PrintedPage& page) {
    PageText& text = pageText_;
    text.glyphs.clear();
    text.codes.clear();
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const double baseline =
            geometry_.topMarginPoints + static_cast<double>(i) * linePitchPoints + baselineBelowLineTop_;
        addLine(text, page.lines[i], baseline);
        underlineRuns(page.lines[i], baseline);
    }
    cairo_fill(drawing_);
    drawText(text);
    cairo_show_page(drawing_);
}

void PdfDocument::finish() {
    if (fd_ < 0) return;
    if (surface_ != nullptr) {
        cairo_destroy(drawing_);
        cairo_scaled_font_destroy(font_);
        cairo_surface_finish(surface_);
        const cairo_status_t status = cairo_surface_status(surface_);
        cairo_surface_destroy(surface_);
        drawing_ = nullptr;
        font_ = nullptr;
        surface_ = nullptr;
        if (status != CAIRO_STATUS_SUCCESS) throw DeviceError{printerFault, {}};
    }
    writeHeld();
    // A file system that takes bytes only on their way to the disk reports
    // a full disk here, while the bytes can still be written again.
    struct stat status = {};
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd_) != 0 && errno != EINVAL)
        throw writeFailure(errno);
    const int closed = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    if (closed != 0 && error != EINTR) throw writeFailure(error);
}

cairo_status_t PdfDocument::holdBytes(void* document, const unsigned char* data, unsigned int length) {
    static_cast<PdfDocument*>(document)->held_.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Each glyph is placed on its own column and carries its character, so that
// the text can be selected and extracted as the printer's characters.
void PdfDocument::addLine(PageText& text, const PrintedLine& line, double baseline) {
    for (std::size_t column = 0; column < line.size(); ++column) {
        const std::uint8_t code = line[column].code;
        if (isBlankCode(code)) continue;
        text.glyphs.push_back({codeGlyphs_[code].index,
                               geometry_.leftMarginPoints + static_cast<double>(column) * columnPitchPoints, baseline});
        text.codes.push_back(code);
    }
}

void PdfDocument::drawText(const PageText& text) {
    if (text.glyphs.empty()) return;
    bool alone = true;
    for (const std::uint8_t code : text.codes) {
        // A page with a code the face does not draw as one glyph shows no text.
        if (!codeGlyphs_[code].drawn) return;
        alone = alone && codeGlyphs_[code].alone;
    }
    const int glyphCount = static_cast<int>(text.glyphs.size());
    if (alone) {
        // Every glyph tells its own character: cairo finds each one's without
        // being told.
        cairo_show_glyphs(drawing_, text.glyphs.data(), glyphCount);
        return;
    }
    std::string utf8;
    std::vector<cairo_text_cluster_t> clusters;
    clusters.reserve(text.codes.size());
    for (const std::uint8_t code : text.codes) {
        const std::string_view character = cp437Utf8Character(code);
        utf8 += character;
        clusters.push_back({static_cast<int>(character.size()), 1});
    }
    cairo_show_text_glyphs(drawing_, utf8.data(), static_cast<int>(utf8.size()), text.glyphs.data(), glyphCount,
                           clusters.data(), static_cast<int>(clusters.size()), static_cast<cairo_text_cluster_flags_t>(0));
}

void PdfDocument::underlineRuns(const PrintedLine& line, double baseline) {
    std::size_t column = 0;
    while (column < line.size()) {
        if (!line[column].underlined) {
            ++column;
            continue;
        }
        const std::size_t first = column;
        while (column < line.size() && line[column].underlined) ++column;
        cairo_rectangle(drawing_, geometry_.leftMarginPoints + static_cast<double>(first) * columnPitchPoints,
                        baseline + underlineBelowBaselinePoints,
                        static_cast<double>(column - first) * columnPitchPoints, underlineThicknessPoints);
    }
}
