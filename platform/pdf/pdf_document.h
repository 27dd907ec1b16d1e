// platform/pdf/pdf_document.h: a PDF file of printed pages, drawn with cairo.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/pdf/page_geometry.h"
#include "platform/pdf/printer_stream_reader.h"

// A PDF file being written one printed page after the other. The bytes cairo
// makes are held until the file has taken them, so that a disk that fills
// part-way loses nothing: once there is room again, writing goes on from the
// first byte the file lacks.
class PdfDocument {
public:
    // Creates the file at `path`, a regular file or a device that is not a
    // terminal. Throws DeviceError (printerOffLine) when the file cannot be
    // created or is of another kind (a named pipe, the user's terminal), or
    // when no fitting face is installed.
    PdfDocument(const std::string& path, const PageGeometry& geometry);
    // Finishes the document as far as it can, if finish did not succeed.
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Writes what the file still lacks. Throws DeviceError when it cannot:
    // printerOutOfPaper when the disk is full (or the file at the size
    // limit), printerFault otherwise; what was not written stays held.
    void writeHeld();

    // Draws `page` as the next page of the document; its bytes are held
    // until writeHeld.
    void addPage(const PrintedPage& page);

    // Writes the end of the document, everything held, and closes the file.
    // Throws DeviceError as writeHeld, or when the file cannot be closed;
    // calling it again goes on where it stopped.
    void finish();

private:
    // cairo's output callback: holds the bytes for writeHeld.
    static cairo_status_t holdBytes(void* document, const unsigned char* data, unsigned int length);
    // The glyph of a code page 437 code in the face, found once. `drawn`:
    // the face gives the code's character exactly one glyph. `alone`: no
    // other character has that glyph either, so that the glyph tells its
    // character to a reader of the PDF without the character beside it.
    struct CodeGlyph {
        unsigned long index = 0;
        bool drawn = false;
        bool alone = false;
    };
    // The glyphs of a page, drawn at once: each glyph at its place, and the
    // code each stands for.
    struct PageText {
        std::vector<cairo_glyph_t> glyphs;
        std::vector<std::uint8_t> codes;
    };
    // Finds the glyph of every code in the face.
    void findCodeGlyphs();
    // Adds the glyphs of one line on the baseline `baseline` points from the top.
    void addLine(PageText& text, const PrintedLine& line, double baseline);
    // Draws a page's glyphs.
    void drawText(const PageText& text);
    // Adds the underline under every run of underlined cells of one line to the path.
    void underlineRuns(const PrintedLine& line, double baseline);

    PageGeometry geometry_;
    int fd_ = -1;
    std::string held_;  // bytes made but not yet taken by the file
    cairo_surface_t* surface_ = nullptr;
    cairo_t* drawing_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;
    double baselineBelowLineTop_ = 0;  // points from a line's top to its baseline
    std::array<CodeGlyph, 256> codeGlyphs_{};
    PageText pageText_;  // kept from page to page for its room
};
