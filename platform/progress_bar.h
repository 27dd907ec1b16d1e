// platform/progress_bar.h: the progress of a long run on standard error.
#pragma once

// A bar on standard error that shows how much of a run is done; it draws
// only when standard error is a terminal, and nothing at all otherwise.
class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // `done` of `total` steps; redrawn only when the shown percentage moves.
    void show(long done, long total);
    // Clears the bar's line, if one was drawn.
    void finish();

private:
    bool enabled_;
    int shownPercent_ = -1;
};
