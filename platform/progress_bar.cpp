#include "platform/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int barWidth = 40;

}  // namespace

ProgressBar::ProgressBar() : enabled_(::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() { finish(); }

void ProgressBar::show(long done, long total) {
    if (!enabled_ || total <= 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    const int filled = percent * barWidth / 100;
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(barWidth - filled), ' ');
    std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
    std::fflush(stderr);
}

void ProgressBar::finish() {
    if (!enabled_ || shownPercent_ < 0) return;
    std::fprintf(stderr, "\r%*s\r", barWidth + 8, "");
    std::fflush(stderr);
    shownPercent_ = -1;
}
