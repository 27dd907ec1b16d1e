// report/chart/chart_palette.h: the chart's colours.
//
// Channels are 0..1 in sRGB. Each thing the chart draws has a grey level of
// its own, far enough from the others that a page printed in grey still tells
// night from day and a major period from a minor one.
#pragma once

struct ChartColour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

namespace chartPalette {
inline constexpr ChartColour daylight{1.0, 1.0, 1.0};
// The sun below the horizon in steps: civil twilight (its centre down to 6
// degrees), nautical twilight (to 12) and the night beyond; without the
// day's twilight the whole of the sun's time down is night.
inline constexpr ChartColour civilTwilight{0.90, 0.92, 0.97};
inline constexpr ChartColour nauticalTwilight{0.80, 0.83, 0.91};
inline constexpr ChartColour night{0.68, 0.72, 0.84};
inline constexpr ChartColour minorBar{0.40, 0.58, 0.86};
inline constexpr ChartColour majorBar{0.08, 0.16, 0.42};
inline constexpr ChartColour moonLine{0.62, 0.38, 0.02};
// The marks at high and low water.
inline constexpr ChartColour tideMark{0.0, 0.50, 0.47};
inline constexpr ChartColour hourLine{0.50, 0.50, 0.50};
inline constexpr ChartColour rowRule{0.72, 0.72, 0.72};
inline constexpr ChartColour ink{0.0, 0.0, 0.0};
// The moon's phase: its lit part and its dark part.
inline constexpr ChartColour moonLit{1.0, 0.92, 0.55};
inline constexpr ChartColour moonDark{0.25, 0.27, 0.36};
// A star of the rating not earned.
inline constexpr ChartColour starUnearned{0.62, 0.62, 0.62};
}  // namespace chartPalette

// The grey a printer or a grey-scale conversion gives the colour: its luma
// with the weights of ITU-R BT.709, 0 black .. 1 white.
constexpr double greyLevel(ChartColour c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }
