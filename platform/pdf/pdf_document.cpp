#include "platform/pdf/pdf_document.h"

#include <cerrno>
#include <string>
#include <vector>

#include <cairo-pdf.h>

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

}  // namespace

PdfDocument::PdfDocument(const std::string& path, const PageGeometry& geometry) : geometry_(geometry) {
    const FontFace face = findPrinterFont();
    if (!face) throw DeviceError{printerOffLine, {}};
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) throw DeviceError{printerOffLine, {}};
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::writeToFile, this, geometry.widthPoints,
                                                   geometry.heightPoints);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "QUILLMOOR TIMES");
    drawing_ = cairo_create(surface_);
    font_ = scaledToColumnPitch(face.get());
    cairo_set_scaled_font(drawing_, font_);
    baselineBelowLineTop_ = baselineBelowLineTop(font_);
}

PdfDocument::~PdfDocument() { finish(); }

void PdfDocument::checkWritten() const {
    if (writeErrno_ == ENOSPC) throw DeviceError{printerOutOfPaper, {}};
    if (writeErrno_ != 0 || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw DeviceError{printerFault, {}};
}

void PdfDocument::addPage(const PrintedPage& page) {
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const double baseline =
            geometry_.topMarginPoints + static_cast<double>(i) * linePitchPoints + baselineBelowLineTop_;
        drawLine(page.lines[i], baseline);
        underlineRuns(page.lines[i], baseline);
    }
    cairo_show_page(drawing_);
    // The page goes to the disk now, so that a full disk shows at the next
    // write and not only when the document is closed.
    if (std::fflush(file_) != 0 && writeErrno_ == 0) writeErrno_ = errno;
}

void PdfDocument::finish() {
    if (file_ == nullptr) return;
    cairo_destroy(drawing_);
    cairo_scaled_font_destroy(font_);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    std::fclose(file_);
    file_ = nullptr;
}

cairo_status_t PdfDocument::writeToFile(void* document, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDocument*>(document);
    if (self->writeErrno_ == 0 && std::fwrite(data, 1, length, self->file_) == length) return CAIRO_STATUS_SUCCESS;
    if (self->writeErrno_ == 0) self->writeErrno_ = errno != 0 ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
}

// Each glyph is placed on its own column and carries its character, so that
// the text can be selected and extracted as the printer's characters.
void PdfDocument::drawLine(const PrintedLine& line, double baseline) {
    std::string text;
    std::vector<double> columnsX;
    for (std::size_t column = 0; column < line.size(); ++column) {
        if (isBlankCode(line[column].code)) continue;
        text += cp437ToUtf8(std::string(1, static_cast<char>(line[column].code)));
        columnsX.push_back(geometry_.leftMarginPoints + static_cast<double>(column) * columnPitchPoints);
    }
    if (text.empty()) return;
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status =
        cairo_scaled_font_text_to_glyphs(font_, 0, baseline, text.data(), static_cast<int>(text.size()), &glyphs,
                                         &glyphCount, &clusters, &clusterCount, &flags);
    if (status == CAIRO_STATUS_SUCCESS) {
        // The face maps each character to one glyph, so glyph i is column i's.
        for (int i = 0; i < glyphCount && i < static_cast<int>(columnsX.size()); ++i) glyphs[i].x = columnsX[i];
        cairo_show_text_glyphs(drawing_, text.data(), static_cast<int>(text.size()), glyphs, glyphCount, clusters,
                               clusterCount, flags);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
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
    cairo_fill(drawing_);
}
