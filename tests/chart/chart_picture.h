// tests/chart/chart_picture.h: a chart's PNG read back, looked at where the
// chart's layout puts a day's hours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/chart/chart_palette.h"

// The pixels of a PNG chart.
class ChartPicture {
public:
    // Decodes PNG bytes; throws std::runtime_error when they are no PNG.
    explicit ChartPicture(const std::string& png);

    int width() const { return width_; }
    int height() const { return height_; }

    // The colour at a point of the chart's box (points from its top left).
    ChartColour at(double boxX, double boxY) const;

    // The colour in the row of the `row`th day at `minutes` after midnight,
    // `band` points below the row's top.
    ChartColour inRow(int row, double minutes, double band) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, row by row from the top
};

// True when the colours agree to within what 8-bit channels keep.
bool sameColour(ChartColour a, ChartColour b);

// The colour as "(r, g, b)" for a failure message.
std::string describe(ChartColour c);
