#include "report/chart/month_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "report/chart/chart_layout.h"
#include "report/chart/chart_palette.h"
#include "report/chart/sky_spans.h"
#include "report/reader_words.h"

namespace {

using namespace chartLayout;

enum class Align { left, centre, right };

// Text sizes in points.
constexpr double placeNameSize = 15;
constexpr double monthTitleSize = 12;
constexpr double smallTextSize = 9;
constexpr double labelSize = 8;
constexpr double tagSize = 6.5;

// The left column of a row: the date ends at dateRight, the weekday starts
// at weekdayLeft, the mark is centred on markCentre, the daylight-saving tag
// starts at tagLeft.
constexpr double dateRight = 16;
constexpr double weekdayLeft = 22;
constexpr double markCentre = 56;
constexpr double markRadius = 4;
constexpr double tagLeft = 66;
constexpr double rowTextBaseline = 12.25;  // below the row's top

// Fixed heights of the texts around the rows, from the box's top.
constexpr double placeNameBaseline = 20;
constexpr double monthTitleBaseline = 40;
constexpr double positionBaseline = 56;
constexpr double tidesBaseline = 66;
constexpr double hourLabelsAboveRows = 7;
constexpr double hourLabelsBelowRows = 11;
constexpr double hourTickLength = 3;
constexpr double legendFirstLine = 652;
constexpr double legendLineStep = 15;
constexpr double legendSwatchWidth = 18;
constexpr double accuracyBaseline = 714;
constexpr double litTextSize = 6.5;

constexpr double hairline = 0.4;
constexpr double ruleWidth = 0.6;
constexpr double frameWidth = 0.8;

// The hour labels every three hours, on the reader's clock (report/reader_words.h).
constexpr int hoursBetweenLabels = 3;
constexpr int hourLabelCount = 24 / hoursBetweenLabels + 1;

void useColour(cairo_t* drawing, const ChartColour& colour) {
    cairo_set_source_rgb(drawing, colour.red, colour.green, colour.blue);
}

// One filled rectangle: one element in an SVG, so that bars can be counted.
void fillBox(cairo_t* drawing, double x, double y, double width, double height, const ChartColour& colour) {
    useColour(drawing, colour);
    cairo_rectangle(drawing, x, y, width, height);
    cairo_fill(drawing);
}

void strokeLine(cairo_t* drawing, double x1, double y1, double x2, double y2, double width, const ChartColour& colour) {
    useColour(drawing, colour);
    cairo_set_line_width(drawing, width);
    cairo_move_to(drawing, x1, y1);
    cairo_line_to(drawing, x2, y2);
    cairo_stroke(drawing);
}

// The key of the drawing's user data that holds the texts kept as words
// (drawMonthChart's `texts`), absent when they are drawn.
const cairo_user_data_key_t keptTextsKey{};

void showText(cairo_t* drawing, const std::string& text, double x, double baseline, double size, Align align) {
    if (auto* kept = static_cast<std::vector<ChartText>*>(cairo_get_user_data(drawing, &keptTextsKey))) {
        double deviceX = x;
        double deviceY = baseline;
        double deviceSize = size;
        double across = 0;
        cairo_user_to_device(drawing, &deviceX, &deviceY);
        cairo_user_to_device_distance(drawing, &deviceSize, &across);
        const ChartText::Anchor anchor = align == Align::centre  ? ChartText::Anchor::middle
                                         : align == Align::right ? ChartText::Anchor::end
                                                                 : ChartText::Anchor::start;
        kept->push_back({text, deviceX, deviceY, deviceSize, anchor});
        return;
    }
    cairo_set_font_size(drawing, size);
    cairo_text_extents_t extents;
    cairo_text_extents(drawing, text.c_str(), &extents);
    if (align == Align::centre) x -= extents.x_advance / 2;
    if (align == Align::right) x -= extents.x_advance;
    useColour(drawing, chartPalette::ink);
    cairo_move_to(drawing, x, baseline);
    cairo_show_text(drawing, text.c_str());
}

void drawTitle(cairo_t* drawing, const ChartHeading& heading) {
    const double middle = boxWidth / 2;
    showText(drawing, heading.placeName, middle, placeNameBaseline, placeNameSize, Align::centre);
    showText(drawing, chartMonthTitle(heading), middle, monthTitleBaseline, monthTitleSize, Align::centre);
    showText(drawing, heading.positionText, middle, positionBaseline, smallTextSize, Align::centre);
    if (!heading.tides.empty()) showText(drawing, heading.tides, middle, tidesBaseline, labelSize, Align::centre);
}

// The labels every three hours, and a tick at every hour pointing at the rows.
void drawHourLabels(cairo_t* drawing, double baseline, double tickFrom, double tickTo) {
    for (int i = 0; i < hourLabelCount; ++i) {
        const double x = minuteX(static_cast<double>(i * hoursBetweenLabels * 60));
        showText(drawing, hourLabel(i * hoursBetweenLabels), x, baseline, labelSize, Align::centre);
    }
    for (int hour = 0; hour <= 24; ++hour)
        strokeLine(drawing, minuteX(hour * 60.0), tickFrom, minuteX(hour * 60.0), tickTo, hairline,
                   chartPalette::hourLine);
}

void fillFullMoon(cairo_t* drawing, double x, double y) {
    cairo_new_sub_path(drawing);
    cairo_arc(drawing, x, y, markRadius, 0, 2 * 3.141592653589793);
    useColour(drawing, chartPalette::daylight);
    cairo_fill_preserve(drawing);
    useColour(drawing, chartPalette::ink);
    cairo_set_line_width(drawing, frameWidth);
    cairo_stroke(drawing);
}

void fillNewMoon(cairo_t* drawing, double x, double y) {
    cairo_new_sub_path(drawing);
    cairo_arc(drawing, x, y, markRadius, 0, 2 * 3.141592653589793);
    useColour(drawing, chartPalette::ink);
    cairo_fill(drawing);
}

void fillPeak(cairo_t* drawing, double x, double y) {
    cairo_move_to(drawing, x, y - markRadius);
    cairo_line_to(drawing, x + markRadius, y + markRadius * 0.8);
    cairo_line_to(drawing, x - markRadius, y + markRadius * 0.8);
    cairo_close_path(drawing);
    useColour(drawing, chartPalette::ink);
    cairo_fill(drawing);
}

void drawMark(cairo_t* drawing, DayMarkKind mark, double x, double y) {
    switch (mark) {
    case DayMarkKind::FullMoon:
        fillFullMoon(drawing, x, y);
        break;
    case DayMarkKind::NewMoon:
        fillNewMoon(drawing, x, y);
        break;
    case DayMarkKind::PeakDay:
        fillPeak(drawing, x, y);
        break;
    case DayMarkKind::ChangeDay:  // a record's change day is told by its own field
    case DayMarkKind::None:
        break;
    }
}

void drawDaylightSavingTag(cairo_t* drawing, double x, double baseline) {
    showText(drawing, "DST", x, baseline, tagSize, Align::left);
}

// A period's bar, cut at the day's midnights: a period centred near midnight
// shows only the part that falls on its own day.
void drawPeriodBar(cairo_t* drawing, const PeriodEvent& period, double top) {
    const double left = minuteX(period.start.minutes);
    const double right = minuteX(period.end.minutes);
    if (right <= left) return;
    if (period.major)
        fillBox(drawing, left, top + majorBarTop, right - left, majorBarHeight, chartPalette::majorBar);
    else
        fillBox(drawing, left, top + minorBarTop, right - left, minorBarHeight, chartPalette::minorBar);
}

// The minutes of a kind of event of an own place's day.
std::vector<int> minutesOf(const ClockMinutes& times) {
    std::vector<int> minutes;
    for (const ClockMinute& t : times) minutes.push_back(t.minutes);
    return minutes;
}

// The day's night: an own place's from every sunrise and sunset and, on a
// day without either, from the sun's altitude (polar night dark all day,
// polar day light); the others' from their sunrise and sunset.
std::vector<MinuteSpan> nightOf(const DayRecord& day) {
    if (!day.ownPlaceTimes) return nightSpans(day.sunrise, day.sunset);
    const OwnPlaceTimes& own = *day.ownPlaceTimes;
    return restOfDay(aboveHorizonBetween(minutesOf(own.sunrises), minutesOf(own.sunsets),
                                         own.sun == SunDayState::PolarDay));
}

// When the moon is up: an own place's also on a day it stays up throughout.
std::vector<MinuteSpan> moonUpOf(const DayRecord& day) {
    if (!day.ownPlaceTimes) return aboveHorizon(day.moonrise, day.moonset);
    const OwnPlaceTimes& own = *day.ownPlaceTimes;
    return aboveHorizonBetween(minutesOf(own.moonrises), minutesOf(own.moonsets), own.moon == MoonDayState::UpAllDay);
}

// The sun's time below the horizon: as nightOf, and for a state's or the
// preset place's day without sunrise or sunset as its civil twilight says.
std::vector<MinuteSpan> sunDownOf(const DayRecord& day) {
    if (day.ownPlaceTimes || !day.glance.civil) return nightOf(day);
    return sunDownSpans(day.sunrise, day.sunset, *day.glance.civil);
}

// The day's night, under everything else of the row: in steps through
// civil and nautical twilight when the day has them.
void drawRowNight(cairo_t* drawing, const DayRecord& day, double top) {
    const auto shade = [&](const std::vector<MinuteSpan>& spans, const ChartColour& colour) {
        for (const MinuteSpan& span : spans)
            fillBox(drawing, minuteX(span.startMinutes), top, minuteX(span.endMinutes) - minuteX(span.startMinutes),
                    rowHeight, colour);
    };
    if (!day.glance.civil || !day.glance.nautical) {
        shade(nightOf(day), chartPalette::night);
        return;
    }
    shade(sunDownOf(day), chartPalette::civilTwilight);
    shade(belowTwilight(*day.glance.civil), chartPalette::nauticalTwilight);
    shade(belowTwilight(*day.glance.nautical), chartPalette::night);
}

// A five-pointed star around (x, y), its points at `radius`.
void starPath(cairo_t* drawing, double x, double y, double radius) {
    constexpr int corners = 10;
    constexpr double innerRatio = 0.45;
    for (int k = 0; k < corners; ++k) {
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double r = k % 2 == 0 ? radius : radius * innerRatio;
        if (k == 0)
            cairo_move_to(drawing, x + r * std::cos(angle), y + r * std::sin(angle));
        else
            cairo_line_to(drawing, x + r * std::cos(angle), y + r * std::sin(angle));
    }
    cairo_close_path(drawing);
}

// The rating's four stars, filled for its points, outlined for the rest.
void drawRating(cairo_t* drawing, int stars, double left, double y) {
    for (int k = 0; k < 4; ++k) {
        starPath(drawing, left + k * starStep, y, starRadius);
        if (k < stars) {
            useColour(drawing, chartPalette::ink);
            cairo_fill(drawing);
        } else {
            useColour(drawing, chartPalette::starUnearned);
            cairo_set_line_width(drawing, hairline);
            cairo_stroke(drawing);
        }
    }
}

// The moon's disc as it looks with its lit fraction and elongation (waxing
// below 180 degrees): the lit part between the limb on the sun's side and
// the terminator, a half ellipse. Seen from the north the waxing moon is lit
// on the right; from the south on the left.
void drawMoonPhase(cairo_t* drawing, double litFraction, double elongationDegrees, bool southern, double x, double y,
                   double radius) {
    cairo_new_sub_path(drawing);
    cairo_arc(drawing, x, y, radius, 0, 2 * std::numbers::pi);
    useColour(drawing, chartPalette::moonDark);
    cairo_fill(drawing);
    const bool litOnRight = (elongationDegrees < 180) != southern;
    const double side = litOnRight ? 1 : -1;
    // The terminator's half width: the radius at new and full moon, nothing
    // at the quarters; it bulges towards the lit limb before the quarter and
    // away from it after.
    const double terminator = radius * (1 - 2 * litFraction);
    cairo_save(drawing);
    cairo_translate(drawing, x, y);
    cairo_move_to(drawing, 0, -radius);
    constexpr int steps = 24;
    for (int k = 0; k <= steps; ++k) {
        const double a = -std::numbers::pi / 2 + std::numbers::pi * k / steps;
        cairo_line_to(drawing, side * radius * std::cos(a), radius * std::sin(a));
    }
    for (int k = steps; k >= 0; --k) {
        const double a = -std::numbers::pi / 2 + std::numbers::pi * k / steps;
        cairo_line_to(drawing, side * terminator * std::cos(a), radius * std::sin(a));
    }
    cairo_close_path(drawing);
    cairo_restore(drawing);
    useColour(drawing, chartPalette::moonLit);
    cairo_fill(drawing);
    cairo_new_sub_path(drawing);
    cairo_arc(drawing, x, y, radius, 0, 2 * std::numbers::pi);
    useColour(drawing, chartPalette::ink);
    cairo_set_line_width(drawing, hairline);
    cairo_stroke(drawing);
}

// "78%".
std::string litPercentText(double litFraction) {
    return std::to_string(static_cast<int>(std::floor(litFraction * 100 + 0.5))) + "%";
}

// Right of the hours: the day's rating, the moon's phase and its lit
// percentage, when the run worked them out.
void drawRowGlance(cairo_t* drawing, const DayRecord& day, bool southern, double top) {
    if (day.rating) drawRating(drawing, *day.rating, firstStarCentre, top + starMiddle);
    if (!day.glance.moon) return;
    const MoonOfDay& moon = *day.glance.moon;
    drawMoonPhase(drawing, moon.litFraction, moon.elongationDegrees, southern, phaseCentre, top + starMiddle,
                  phaseRadius);
    showText(drawing, litPercentText(moon.litFraction), boxWidth, top + rowTextBaseline - 1, litTextSize,
             Align::right);
}

// A high water's mark (pointing up from `base` to `apex`) or a low water's
// (pointing down), centred on x.
void fillTideMark(cairo_t* drawing, double x, double base, double apex) {
    cairo_move_to(drawing, x, apex);
    cairo_line_to(drawing, x + tideMarkWidth / 2, base);
    cairo_line_to(drawing, x - tideMarkWidth / 2, base);
    cairo_close_path(drawing);
    useColour(drawing, chartPalette::tideMark);
    cairo_fill(drawing);
}

void drawTideMark(cairo_t* drawing, const DayTide& tide, double top) {
    const double x = minuteX(tide.time.minutes);
    if (tide.high)
        fillTideMark(drawing, x, top + rowHeight, top + tideMarkHighApex);
    else
        fillTideMark(drawing, x, top, top + tideMarkLowApex);
}

// The moon's line and the bars, over the night and the grid so that a bar
// is one solid colour from end to end; the tides' marks over them.
void drawRowMoonAndPeriods(cairo_t* drawing, const DayRecord& day, double top) {
    for (const MinuteSpan& up : moonUpOf(day))
        fillBox(drawing, minuteX(up.startMinutes), top + moonLineMiddle - moonLineWidth / 2,
                minuteX(up.endMinutes) - minuteX(up.startMinutes), moonLineWidth, chartPalette::moonLine);
    for (const PeriodEvent& period : day.periods) drawPeriodBar(drawing, period, top);
    for (const DayTide& tide : day.tides) drawTideMark(drawing, tide, top);
}

void drawRowLabel(cairo_t* drawing, const DayRecord& day, double top) {
    const double baseline = top + rowTextBaseline;
    showText(drawing, std::to_string(day.day), dateRight, baseline, smallTextSize, Align::right);
    showText(drawing, readerWeekdayName(day.weekday), weekdayLeft, baseline, smallTextSize, Align::left);
    drawMark(drawing, day.mark, markCentre, top + rowHeight / 2);
    if (day.dstChangeDay) drawDaylightSavingTag(drawing, tagLeft, baseline);
}

// The rules between rows (darker under each Saturday, so that weeks stand
// out) and the lines every three hours.
void drawGrid(cairo_t* drawing, std::span<const DayRecord> days, double rowsBottom) {
    const double right = boxWidth;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const double below = rowTop(static_cast<int>(i)) + rowHeight;
        const bool weekEnds = days[i].weekday == 7;
        strokeLine(drawing, 0, below, right, below, weekEnds ? ruleWidth : hairline,
                   weekEnds ? chartPalette::hourLine : chartPalette::rowRule);
    }
    for (int hour = hoursBetweenLabels; hour < 24; hour += hoursBetweenLabels)
        strokeLine(drawing, minuteX(hour * 60.0), firstRowTop, minuteX(hour * 60.0), rowsBottom, ruleWidth,
                   chartPalette::hourLine);
}

void drawFrame(cairo_t* drawing, double rowsBottom) {
    useColour(drawing, chartPalette::ink);
    cairo_set_line_width(drawing, frameWidth);
    cairo_rectangle(drawing, hoursLeft, firstRowTop, hoursWidth, rowsBottom - firstRowTop);
    cairo_stroke(drawing);
}

// One legend entry: its sample, drawn in a swatch whose left edge and middle
// height it is given, then its text.
struct LegendEntry {
    const char* text;
    std::function<void(double left, double middle)> sample;
};

double textAdvance(cairo_t* drawing, const char* text, double size) {
    cairo_set_font_size(drawing, size);
    cairo_text_extents_t extents;
    cairo_text_extents(drawing, text, &extents);
    return extents.x_advance;
}

// The entries of one legend line spread over the box's width.
void drawLegendLine(cairo_t* drawing, double baseline, const std::vector<LegendEntry>& entries) {
    constexpr double textAfterSwatch = legendSwatchWidth + 5;
    // Words longer than the line holds (another language's) are drawn smaller.
    constexpr double leastGap = 8;
    const double count = static_cast<double>(entries.size());
    double texts = 0;
    for (const LegendEntry& entry : entries) texts += textAdvance(drawing, entry.text, labelSize);
    const double room = boxWidth - count * textAfterSwatch - (count - 1) * leastGap;
    const double size = texts > room ? labelSize * room / texts : labelSize;
    double widths = 0;
    for (const LegendEntry& entry : entries) widths += textAfterSwatch + textAdvance(drawing, entry.text, size);
    const double gap = (boxWidth - widths) / (count - 1);
    double left = 0;
    for (const LegendEntry& entry : entries) {
        entry.sample(left, baseline - 3);
        showText(drawing, entry.text, left + textAfterSwatch, baseline, size, Align::left);
        left += textAfterSwatch + textAdvance(drawing, entry.text, size) + gap;
    }
}

void drawLegend(cairo_t* drawing, bool southern, bool tides) {
    const auto band = [&](const ChartColour& colour) {
        return [&drawing, colour](double x, double middle) {
            fillBox(drawing, x, middle - rowHeight / 3, legendSwatchWidth, rowHeight * 2 / 3, colour);
        };
    };
    drawLegendLine(drawing, legendFirstLine,
                   {{translated("Major period, 2 hours"),
                     [&](double x, double middle) {
                         fillBox(drawing, x, middle - majorBarHeight / 2, legendSwatchWidth, majorBarHeight,
                                 chartPalette::majorBar);
                     }},
                    {translated("Minor period, 1 hour"),
                     [&](double x, double middle) {
                         fillBox(drawing, x, middle - minorBarHeight / 2, legendSwatchWidth, minorBarHeight,
                                 chartPalette::minorBar);
                     }},
                    {translated("Moon above the horizon"), [&](double x, double middle) {
                         fillBox(drawing, x, middle - moonLineWidth / 2, legendSwatchWidth, moonLineWidth,
                                 chartPalette::moonLine);
                     }}});
    drawLegendLine(drawing, legendFirstLine + legendLineStep,
                   {{translated("Civil twilight: sun 0-6\u00b0 down"), band(chartPalette::civilTwilight)},
                    {translated("Nautical twilight: 6-12\u00b0"), band(chartPalette::nauticalTwilight)},
                    {translated("Night: sun over 12\u00b0 down"), band(chartPalette::night)}});
    const double markX = legendSwatchWidth / 2;
    drawLegendLine(drawing, legendFirstLine + 2 * legendLineStep,
                   {{translated("Full moon"), [&](double x, double middle) { fillFullMoon(drawing, x + markX, middle); }},
                    {translated("New moon"), [&](double x, double middle) { fillNewMoon(drawing, x + markX, middle); }},
                    {translated("Peak day"), [&](double x, double middle) { fillPeak(drawing, x + markX, middle); }},
                    {translated("Daylight-saving change day"),
                     [&](double x, double middle) { drawDaylightSavingTag(drawing, x + 2, middle + 2.5); }}});
    std::vector<LegendEntry> last = {{translated("Day rating, 0 to 4 stars"),
                     [&](double x, double middle) {
                         starPath(drawing, x + 4, middle, starRadius);
                         useColour(drawing, chartPalette::ink);
                         cairo_fill(drawing);
                         starPath(drawing, x + 4 + starStep, middle, starRadius);
                         useColour(drawing, chartPalette::starUnearned);
                         cairo_set_line_width(drawing, hairline);
                         cairo_stroke(drawing);
                     }},
                    {translated("The moon at noon, and how much of it is lit"), [&](double x, double middle) {
                         drawMoonPhase(drawing, 0.7, 120, southern, x + markX, middle, phaseRadius);
                     }}};
    if (tides) {
        // The marks as tall as in the rows, centred on the line.
        const double highHalf = (rowHeight - tideMarkHighApex) / 2;
        const double lowHalf = tideMarkLowApex / 2;
        last.push_back({"High water", [&, highHalf](double x, double middle) {
                            fillTideMark(drawing, x + markX, middle + highHalf, middle - highHalf);
                        }});
        last.push_back({"Low water", [&, lowHalf](double x, double middle) {
                            fillTideMark(drawing, x + markX, middle - lowHalf, middle + lowHalf);
                        }});
    }
    drawLegendLine(drawing, legendFirstLine + 3 * legendLineStep, last);
}

// Leading and trailing blanks, which the tables use to place the line, go.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string chartMonthTitle(const ChartHeading& heading) {
    return readerMonthName(heading.month) + " " + std::to_string(heading.year);
}

void drawMonthChart(cairo_t* drawing, cairo_font_face_t* face, const ChartHeading& heading,
                    std::span<const DayRecord> days, std::vector<ChartText>* texts) {
    days = days.first(std::min<std::size_t>(days.size(), mostRows));
    cairo_save(drawing);
    cairo_set_user_data(drawing, &keptTextsKey, texts, nullptr);
    cairo_set_font_face(drawing, face);
    drawTitle(drawing, heading);

    const double rowsBottom = rowTop(static_cast<int>(days.size()));
    for (std::size_t i = 0; i < days.size(); ++i) drawRowNight(drawing, days[i], rowTop(static_cast<int>(i)));
    drawGrid(drawing, days, rowsBottom);
    for (std::size_t i = 0; i < days.size(); ++i) {
        drawRowMoonAndPeriods(drawing, days[i], rowTop(static_cast<int>(i)));
        drawRowLabel(drawing, days[i], rowTop(static_cast<int>(i)));
        drawRowGlance(drawing, days[i], heading.southern, rowTop(static_cast<int>(i)));
    }
    drawFrame(drawing, rowsBottom);

    drawHourLabels(drawing, firstRowTop - hourLabelsAboveRows, firstRowTop - hourTickLength, firstRowTop);
    drawHourLabels(drawing, rowsBottom + hourLabelsBelowRows, rowsBottom, rowsBottom + hourTickLength);
    drawLegend(drawing, heading.southern, !heading.tides.empty());
    showText(drawing, trimmed(heading.accuracyLine), boxWidth / 2, accuracyBaseline, smallTextSize, Align::centre);
    cairo_set_user_data(drawing, &keptTextsKey, nullptr, nullptr);
    cairo_restore(drawing);
}
