// platform/pdf/pdf_document.h: a PDF file of printed pages, drawn with cairo.
#pragma once

#include <cstdio>
#include <string>

#include <cairo.h>

#include "platform/pdf/page_geometry.h"
#include "platform/pdf/printer_stream_reader.h"

// A PDF file being written one printed page after the other.
class PdfDocument {
public:
    // Creates the file at `path`. Throws DeviceError (printerOffLine) when the
    // file cannot be created or no fitting face is installed.
    PdfDocument(const std::string& path, const PageGeometry& geometry);
    // Finishes the document if finish was not called.
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Throws DeviceError when an earlier page could not be written to the
    // file: printerOutOfPaper when the disk was full, printerFault otherwise.
    void checkWritten() const;

    // Draws `page` as the next page of the document.
    void addPage(const PrintedPage& page);

    // Writes the end of the document and closes the file. Never throws.
    void finish();

private:
    // cairo's output callback: appends the bytes to the file, noting a failure.
    static cairo_status_t writeToFile(void* document, const unsigned char* data, unsigned int length);
    // Draws the glyphs of one line on the baseline `baseline` points from the top.
    void drawLine(const PrintedLine& line, double baseline);
    // Draws the underline under every run of underlined cells of one line.
    void underlineRuns(const PrintedLine& line, double baseline);

    PageGeometry geometry_;
    std::FILE* file_ = nullptr;
    int writeErrno_ = 0;  // errno of the first failed write, 0 while all went well
    cairo_surface_t* surface_ = nullptr;
    cairo_t* drawing_ = nullptr;
    cairo_scaled_font_t* font_ = nullptr;
    double baselineBelowLineTop_ = 0;  // points from a line's top to its baseline
};
