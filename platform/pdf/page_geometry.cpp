#include "platform/pdf/page_geometry.h"

#include <algorithm>
#include <cctype>

#include "platform/pdf/printer_stream_reader.h"

namespace {

constexpr double pointsPerMillimetre = 72.0 / 25.4;

PageGeometry centred(double widthPoints, double heightPoints) {
    const double lineWidth = columnsPerLine * columnPitchPoints;
    const double formHeight = linesPerPage * linePitchPoints;
    return {widthPoints, heightPoints, (widthPoints - lineWidth) / 2, (heightPoints - formHeight) / 2};
}

}  // namespace

PageGeometry pageGeometry(Paper paper) {
    switch (paper) {
    case Paper::a4:
        return centred(210 * pointsPerMillimetre, 297 * pointsPerMillimetre);
    case Paper::letter:
        break;
    }
    return centred(8.5 * 72, 11 * 72);
}

Paper paperNamed(std::string_view setting) {
    const auto sameLetter = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    return std::equal(setting.begin(), setting.end(), std::string_view("A4").begin(), std::string_view("A4").end(),
                      sameLetter)
               ? Paper::a4
               : Paper::letter;
}
