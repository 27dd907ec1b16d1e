#include "platform/pdf/printer_font.h"

#include <cstdint>
#include <memory>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "platform/cp437.h"

namespace {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

// The frames, blocks and marks are drawn as glyphs, so a face without one of
// them would print a gap in a rule or a bar.
bool coversCodePage437(FcPattern* face) {
    FcCharSet* glyphs = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &glyphs) != FcResultMatch) return false;
    for (int code = 0; code < 256; ++code)
        if (!FcCharSetHasChar(glyphs, cp437ToUnicode(static_cast<std::uint8_t>(code)))) return false;
    return true;
}

bool isMonospaced(FcPattern* face) {
    int spacing = FC_PROPORTIONAL;
    return FcPatternGetInteger(face, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO;
}

}  // namespace

FontFace findPrinterFont() {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:spacing=mono")));
    if (!wanted) return {};
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern face(FcFontMatch(nullptr, wanted.get(), &result));
    if (!face || !isMonospaced(face.get()) || !coversCodePage437(face.get())) return {};
    FontFace fontFace(cairo_ft_font_face_create_for_pattern(face.get()));
    if (cairo_font_face_status(fontFace.get()) != CAIRO_STATUS_SUCCESS) return {};
    return fontFace;
}
