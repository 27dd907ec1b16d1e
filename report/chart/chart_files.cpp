#include "report/chart/chart_files.h"

#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include "platform/pdf/printer_font.h"
#include "report/chart/chart_layout.h"
#include "report/chart/chart_palette.h"
#include "report/chart/svg_words.h"

namespace {

using namespace chartLayout;

constexpr double pictureWidth = boxWidth + 2 * pictureMargin;
constexpr double pictureHeight = boxHeight + 2 * pictureMargin;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct DrawingRelease {
    void operator()(cairo_t* drawing) const { cairo_destroy(drawing); }
};
using Drawing = std::unique_ptr<cairo_t, DrawingRelease>;

// cairo's output callback: the bytes go to the caller's stream.
cairo_status_t writeToStream(void* stream, const unsigned char* data, unsigned int length) {
    auto& out = *static_cast<std::ostream*>(stream);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// cairo numbers the surfaces it makes across the process and writes the
// number into an SVG picture (<g id="surface7">): the picture's one surface
// is named surface1, so that the same month always gives the same bytes.
std::string withFirstSurfaceId(std::string svg) {
    constexpr std::string_view opening = "<g id=\"surface";
    const std::size_t at = svg.find(opening);
    if (at == std::string::npos) return svg;
    const std::size_t digits = at + opening.size();
    const std::size_t end = svg.find('"', digits);
    // Erased and inserted rather than replaced: GCC 12's restrict check
    // misreads a replace by a short literal in optimised builds.
    if (end != std::string::npos) {
        svg.erase(digits, end - digits);
        svg.insert(digits, 1, '1');
    }
    return svg;
}

// The chart's texts are in the printer's face, as the PDF pages are.
FontFace chartFont() {
    FontFace face = findPrinterFont();
    if (!face) throw ChartError(ChartError::Kind::noFont, "no monospaced face with every glyph of the tables is installed");
    return face;
}

void checkDrawn(cairo_status_t status, const std::ostream& out) {
    if (status != CAIRO_STATUS_SUCCESS || !out)
        throw ChartError(ChartError::Kind::writeFailed,
                         std::string("the chart could not be written: ") +
                             (out ? cairo_status_to_string(status) : "the output refused the bytes"));
}

// The box at the picture's margin, on a daylight background; with `texts`,
// the texts kept there as words (drawMonthChart).
void drawPicture(cairo_t* drawing, cairo_font_face_t* face, const ChartHeading& place,
                 std::span<const DayRecord> month, std::vector<ChartText>* texts = nullptr) {
    cairo_set_source_rgb(drawing, chartPalette::daylight.red, chartPalette::daylight.green,
                         chartPalette::daylight.blue);
    cairo_paint(drawing);
    cairo_translate(drawing, pictureMargin, pictureMargin);
    drawMonthChart(drawing, face, headingForMonth(place, month), month, texts);
}

// What the SVG picture says to those who cannot see it.
std::string chartDescription(const ChartHeading& heading) {
    return "The solunar periods of each day of " + chartMonthTitle(heading) + " at " + heading.placeName +
           ", a row per day across the 24 hours of the local clock: the night shaded from sunset to sunrise, "
           "the moon's time above the horizon as a thin line, each major period as a bold two-hour bar and "
           "each minor period as a lighter one-hour bar; beside each day its mark, its rating in stars and "
           "the moon's phase.";
}

// The face of the SVG picture's words: the one its PDF pages are drawn in.
constexpr std::string_view svgFace = "'DejaVu Sans Mono', monospace";

}  // namespace

std::vector<std::span<const DayRecord>> splitIntoMonths(std::span<const DayRecord> days) {
    std::vector<std::span<const DayRecord>> months;
    std::size_t first = 0;
    for (std::size_t i = 1; i <= days.size(); ++i) {
        if (i == days.size() || days[i].month != days[first].month || days[i].year != days[first].year) {
            months.push_back(days.subspan(first, i - first));
            first = i;
        }
    }
    return months;
}

ChartHeading headingForMonth(ChartHeading place, std::span<const DayRecord> month) {
    if (!month.empty()) {
        place.month = month.front().month;
        place.year = month.front().year;
    }
    return place;
}

void writeChartPng(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> month) {
    const FontFace face = chartFont();
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                     static_cast<int>(pictureWidth * pngPixelsPerPoint),
                                                     static_cast<int>(pictureHeight * pngPixelsPerPoint)));
    {
        const Drawing drawing(cairo_create(surface.get()));
        cairo_scale(drawing.get(), pngPixelsPerPoint, pngPixelsPerPoint);
        drawPicture(drawing.get(), face.get(), place, month);
        checkDrawn(cairo_status(drawing.get()), out);
    }
    checkDrawn(cairo_surface_write_to_png_stream(surface.get(), writeToStream, &out), out);
}

void writeChartSvg(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> month) {
    const FontFace face = chartFont();
    std::ostringstream picture;
    std::vector<ChartText> texts;
    {
        const Surface surface(cairo_svg_surface_create_for_stream(writeToStream, &picture, pictureWidth, pictureHeight));
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
        {
            const Drawing drawing(cairo_create(surface.get()));
            drawPicture(drawing.get(), face.get(), place, month, &texts);
            checkDrawn(cairo_status(drawing.get()), out);
        }
        cairo_surface_finish(surface.get());
        checkDrawn(cairo_surface_status(surface.get()), out);
    }
    const ChartHeading heading = headingForMonth(place, month);
    const std::string svg = withWords(withFirstSurfaceId(picture.str()), heading.placeName + ": " + chartMonthTitle(heading),
                                      chartDescription(heading), texts, svgFace, chartPalette::ink);
    out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    checkDrawn(out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR, out);
}

ChartPdfPages::ChartPdfPages(std::ostream& out, const ChartHeading& place, Paper paper)
    : out_(out), place_(place), face_(chartFont()), sheet_(pageGeometry(paper)) {
    surface_ = cairo_pdf_surface_create_for_stream(writeToStream, &out_, sheet_.widthPoints, sheet_.heightPoints);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "QUILLMOOR TIMES");
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, place_.placeName.c_str());
    drawing_ = cairo_create(surface_);
}

ChartPdfPages::~ChartPdfPages() {
    cairo_destroy(drawing_);
    cairo_surface_destroy(surface_);
}

void ChartPdfPages::addMonth(std::span<const DayRecord> month) {
    cairo_save(drawing_);
    cairo_translate(drawing_, (sheet_.widthPoints - boxWidth) / 2, (sheet_.heightPoints - boxHeight) / 2);
    drawMonthChart(drawing_, face_.get(), headingForMonth(place_, month), month);
    cairo_restore(drawing_);
    cairo_show_page(drawing_);
    checkDrawn(cairo_status(drawing_), out_);
}

void ChartPdfPages::finish() {
    cairo_destroy(drawing_);
    drawing_ = nullptr;
    cairo_surface_finish(surface_);
    checkDrawn(cairo_surface_status(surface_), out_);
}

void writeChartPdf(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> days, Paper paper) {
    ChartPdfPages pages(out, place, paper);
    for (const std::span<const DayRecord> month : splitIntoMonths(days)) pages.addMonth(month);
    pages.finish();
}

namespace {

ChartHeading headingOf(const ExportPlace& place) {
    return {place.name, place.position, 0, 0, place.accuracy, place.latitude < 0,
            place.tides ? "Tides in " + place.tides->unit + " above " + place.tides->datum + " at " + place.tides->station
                        : std::string()};
}

// One month's picture, drawn when its last day has come.
class ChartPictureWriter final : public DayRecordWriter {
public:
    ChartPictureWriter(std::ostream& out, bool png) : out_(out), png_(png) {}
    void begin(const ExportPlace& place) override { heading_ = headingOf(place); }
    void day(const DayRecord& record) override { month_.push_back(record); }
    void end() override {
        if (png_)
            writeChartPng(out_, heading_, month_);
        else
            writeChartSvg(out_, heading_, month_);
    }

private:
    std::ostream& out_;
    bool png_;
    ChartHeading heading_;
    std::vector<DayRecord> month_;
};

// A page per month, each drawn when the next month begins or the run ends.
class ChartPdfWriter final : public DayRecordWriter {
public:
    ChartPdfWriter(std::ostream& out, Paper paper) : out_(out), paper_(paper) {}
    void begin(const ExportPlace& place) override { pages_.emplace(out_, headingOf(place), paper_); }
    void day(const DayRecord& record) override {
        if (!month_.empty() && (record.month != month_.front().month || record.year != month_.front().year)) {
            pages_->addMonth(month_);
            month_.clear();
        }
        month_.push_back(record);
    }
    void end() override {
        if (!month_.empty()) pages_->addMonth(month_);
        pages_->finish();
    }

private:
    std::ostream& out_;
    Paper paper_;
    std::optional<ChartPdfPages> pages_;
    std::vector<DayRecord> month_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> chartWriter(std::ostream& out, std::string_view format, Paper paper) {
    if (format == "chart-pdf") return std::make_unique<ChartPdfWriter>(out, paper);
    return std::make_unique<ChartPictureWriter>(out, format == "png");
}
