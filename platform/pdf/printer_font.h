// platform/pdf/printer_font.h: the monospaced face the pages are drawn in.
#pragma once

#include <memory>
#include <string>

#include <cairo.h>

// Releases a cairo font face.
struct FontFaceRelease {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};

// A cairo font face that releases itself.
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

// The face the pages are drawn in, or why there is none.
struct PrinterFontSearch {
    FontFace face;        // null when no fitting face is installed
    std::string failure;  // then one line naming the face and what fontconfig offered instead
};

// DejaVu Sans Mono as fontconfig finds it; none when the face fontconfig
// offers for it is not monospaced or lacks a code page 437 glyph.
PrinterFontSearch searchPrinterFont();

// The face of searchPrinterFont, or null.
FontFace findPrinterFont();
