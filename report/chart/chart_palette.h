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
inline constexpr ChartColour night{0.80, 0.82, 0.88};
inline constexpr ChartColour minorBar{0.40, 0.58, 0.86};
inline constexpr ChartColour majorBar{0.08, 0.16, 0.42};
inline constexpr ChartColour moonLine{0.62, 0.38, 0.02};
inline constexpr ChartColour hourLine{0.50, 0.50, 0.50};
inline constexpr ChartColour rowRule{0.72, 0.72, 0.72};
inline constexpr ChartColour ink{0.0, 0.0, 0.0};
}  // namespace chartPalette

// The grey a printer or a grey-scale conversion gives the colour: its luma
// with the weights of ITU-R BT.709, 0 black .. 1 white.
constexpr double greyLevel(ChartColour c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }
