/*
 * Decodes a PNG held in memory with cairo and answers which colour stands at a point given in the
 * chart layout's own coordinates. The constructor copies the pixels into an unpadded array and
 * releases cairo's image, so later lookups touch only that array. Lookups by row and minute are
 * first turned into layout coordinates, then into a pixel.
 */
#include "tests/chart/chart_picture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <cairo.h>

#include "report/chart/chart_layout.h"

namespace {

// The read position kept between cairo's calls; the string is borrowed and must outlive the
// decoding.
struct PngReading {
    const std::string* bytes;
    std::size_t next = 0;
};

// Delivers the full length or an error: with 10 bytes left, a request for 20 fails and moves
// nothing.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto& reading = *static_cast<PngReading*>(closure);
    if (reading.bytes->size() - reading.next < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reading.bytes->data() + reading.next, length);
    reading.next += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

ChartPicture::ChartPicture(const std::string& png) {
    PngReading reading{&png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reading);
    // Cairo reports failure through the surface's status, not a null pointer, and the failed
    // surface is still released before the throw.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        throw std::runtime_error("not a PNG image");
    }
    width_ = cairo_image_surface_get_width(image);
    height_ = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // Row by row, because cairo's stride may exceed four bytes times the width.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)],
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width_) * 4);
    cairo_surface_destroy(image);
}

ChartColour ChartPicture::at(double boxX, double boxY) const {
    using namespace chartLayout;
    // Floor sends -0.5 to -1, which the range check rejects; a bare cast would give 0, inside the
    // picture.
    const int x = static_cast<int>(std::floor((boxX + pictureMargin) * pngPixelsPerPoint));
    const int y = static_cast<int>(std::floor((boxY + pictureMargin) * pngPixelsPerPoint));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("point outside the picture");
    const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                        static_cast<std::size_t>(x)];
    // The top byte is ignored; 0xff8000 in the lower three gives 1, 0.502, 0.
    return {((pixel >> 16) & 0xff) / 255.0, ((pixel >> 8) & 0xff) / 255.0, (pixel & 0xff) / 255.0};
}

ChartColour ChartPicture::inRow(int row, double minutes, double band) const {
    return at(chartLayout::minuteX(minutes), chartLayout::rowTop(row) + band);
}

bool sameColour(ChartColour a, ChartColour b) {
    // One 8-bit step absorbs rounding: 0.5 is stored as 127 or 128, half a step away either way.
    constexpr double channelStep = 1.0 / 255;
    return std::fabs(a.red - b.red) <= channelStep && std::fabs(a.green - b.green) <= channelStep &&
           std::fabs(a.blue - b.blue) <= channelStep;
}

std::string describe(ChartColour c) {
    // Appended piece by piece: GCC 12's restrict check misreads "text" + std::to_string(...) when optimising.
    std::string text = "(";
    text.append(std::to_string(c.red)).append(", ").append(std::to_string(c.green)).append(", ");
    return text.append(std::to_string(c.blue)).append(")");
}
