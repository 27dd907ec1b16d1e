#include "platform/pdf/printer_font.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "platform/cp437.h"

namespace {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

// The face the pages are drawn in, as fontconfig names it.
constexpr const char* wantedFace = "DejaVu Sans Mono";

// The frames, blocks and marks are drawn as glyphs, so a face without one of
// them would print a gap in a rule or a bar: the first character the face
// lacks, or none.
std::optional<FcChar32> firstMissingGlyph(FcPattern* face) {
    FcCharSet* glyphs = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &glyphs) != FcResultMatch) return cp437ToUnicode(0);
    for (int code = 0; code < 256; ++code) {
        const FcChar32 character = cp437ToUnicode(static_cast<std::uint8_t>(code));
        if (!FcCharSetHasChar(glyphs, character)) return character;
    }
    return std::nullopt;
}

// The family fontconfig offers in `face`, or empty when it offers none.
std::string familyOf(FcPattern* face) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(face, FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) return {};
    return reinterpret_cast<const char*>(family);
}

std::string characterName(FcChar32 character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

PrinterFontSearch noFace(const std::string& why) {
    return {nullptr, std::string("the face ") + wantedFace + " is not installed: " + why};
}

bool isMonospaced(FcPattern* face) {
    int spacing = FC_PROPORTIONAL;
    return FcPatternGetInteger(face, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO;
}

}  // namespace

PrinterFontSearch searchPrinterFont() {
    // The face by its name alone: a spacing asked for would be copied into
    // the answer of a face that has none of its own (a proportional one),
    // and the answer would look monospaced.
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(wantedFace)));
    if (!wanted) return noFace("fontconfig cannot be asked for it");
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern face(FcFontMatch(nullptr, wanted.get(), &result));
    const std::string offered = face ? familyOf(face.get()) : "";
    if (offered.empty()) return noFace("fontconfig finds no font at all");
    if (!isMonospaced(face.get())) return noFace("fontconfig offers " + offered + ", which is not monospaced");
    if (const auto missing = firstMissingGlyph(face.get()))
        return noFace("fontconfig offers " + offered + ", which lacks the glyph " + characterName(*missing));
    FontFace fontFace(cairo_ft_font_face_create_for_pattern(face.get()));
    if (const cairo_status_t status = cairo_font_face_status(fontFace.get()); status != CAIRO_STATUS_SUCCESS)
        return {nullptr, "the face " + offered + " cannot be drawn with: " + cairo_status_to_string(status)};
    return {std::move(fontFace), {}};
}

FontFace findPrinterFont() { return searchPrinterFont().face; }
