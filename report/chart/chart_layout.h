// report/chart/chart_layout.h: where things stand on a month's chart.
//
// Lengths are points (1/72 inch) in the chart's box, whose origin is its top
// left corner. A row is one day; across it run the 24 hours of the local
// clock, 20 points to the hour.
#pragma once

namespace chartLayout {

// The box: 8 by 10 inches, so that it fits US Letter and A4 alike.
inline constexpr double boxWidth = 576;
inline constexpr double boxHeight = 720;

// The hours: midnight at hoursLeft, the next midnight at hoursLeft + hoursWidth.
inline constexpr double hoursLeft = 90;
inline constexpr double hoursWidth = 420;
inline constexpr double minutesPerDay = 1440;

// The day rows: at most 31 below the hour labels.
inline constexpr double firstRowTop = 82;
inline constexpr double rowHeight = 17.5;
inline constexpr int mostRows = 31;

// Bands inside a row, as offsets from its top: night fills the whole row; a
// major period's bar is taller than a minor one's, both centred on barMiddle;
// the moon's line runs below them.
inline constexpr double majorBarTop = 2.5;
inline constexpr double majorBarHeight = 10;
inline constexpr double minorBarTop = 4.5;
inline constexpr double minorBarHeight = 6;
inline constexpr double barMiddle = 7.5;
inline constexpr double moonLineMiddle = 15;
inline constexpr double moonLineWidth = 1.5;
// The marks at high and low water: a high water's triangle points up from
// the row's bottom (its apex at tideMarkHighApex), a low water's down from the
// row's top (its apex at tideMarkLowApex), tideMarkWidth across, centred on
// the turn's time.
inline constexpr double tideMarkHighApex = 11.5;
inline constexpr double tideMarkLowApex = 6;
inline constexpr double tideMarkWidth = 5;
// A height in the row above the bars and away from the rules, where only
// daylight or night shows.
inline constexpr double skyProbe = 1.5;

// The column right of the hours: the rating's four stars centred from
// firstStarCentre on, starStep apart; the moon's phase centred on
// phaseCentre; its lit percentage ending at the box's right edge.
inline constexpr double firstStarCentre = 517;
inline constexpr double starStep = 7.5;
inline constexpr double starRadius = 3.3;
inline constexpr double phaseCentre = 551;
inline constexpr double phaseRadius = 4.3;
inline constexpr double starMiddle = 8.75;  // below the row's top, as the phase

// The picture formats (PNG, SVG) put this margin around the box; the PNG has
// this many pixels to the point (144 pixels to the inch).
inline constexpr double pictureMargin = 18;
inline constexpr double pngPixelsPerPoint = 2;

// The x of a clock time, minutes after midnight, kept inside the day's hours.
constexpr double minuteX(double minutes) {
    const double kept = minutes < 0 ? 0 : (minutes > minutesPerDay ? minutesPerDay : minutes);
    return hoursLeft + kept * hoursWidth / minutesPerDay;
}

// The top of the row of the `index`th day drawn (0 for the first).
constexpr double rowTop(int index) { return firstRowTop + index * rowHeight; }

}  // namespace chartLayout
