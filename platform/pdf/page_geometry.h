// platform/pdf/page_geometry.h: where the printed lines stand on a PDF page.
//
// Lengths are PDF points (1/72 inch), in double as cairo takes them. The
// 80-column line of 8 inches and the 66-line form of 11 inches are centred on
// the sheet, so that a page looks like the printer's output on a form.
#pragma once

#include <string_view>

// The paper sizes a PDF page can have.
enum class Paper { letter, a4 };

// Width of one character: 10 characters per inch.
inline constexpr double columnPitchPoints = 7.2;

// Height of one line: 6 lines per inch.
inline constexpr double linePitchPoints = 12.0;

// The sheet's size and where the form's first column and first line begin.
struct PageGeometry {
    double widthPoints = 0;
    double heightPoints = 0;
    double leftMarginPoints = 0;  // paper edge to the left of the first column
    double topMarginPoints = 0;   // paper edge to the top of the first line
};

// The page and margins for `paper`.
PageGeometry pageGeometry(Paper paper);

// The paper a setting names: "A4" in any case is A4; anything else, or no
// setting, is US Letter.
Paper paperNamed(std::string_view setting);
