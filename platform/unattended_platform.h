// platform/unattended_platform.h: the services for a run that no one
// watches, as the command line makes it.
//
// The screen is kept in memory and never shown, the printer collects its
// bytes, the date is the one asked for, tones are silent and no program is
// handed over to. The keyboard gives the answers it was told to give; a
// question beyond them stops the run, so it can never wait for a key.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

// Thrown when an unattended run asks a question no answer was given for;
// holds the screen's rows (code page 437, rows 1..25 at 0..24), which say
// what was asked.
struct UnattendedQuestion {
    std::vector<std::string> screenRows;
};

// A question the run may ask and the key that answers it.
struct KnownQuestion {
    std::string prompt;  // code page 437 text the question shows on the screen
    char answer;
};

// Answers a question whose prompt is on the screen; any other question
// throws UnattendedQuestion.
class AnsweringKeyboard final : public Keyboard {
public:
    AnsweringKeyboard(std::vector<KnownQuestion> questions, const TextScreen& screen)
        : questions_(std::move(questions)), screen_(screen) {}
    int waitForKey() override;
    bool keyIsWaiting() override { return false; }
    void discardTypedAhead() override {}

private:
    std::vector<KnownQuestion> questions_;
    const TextScreen& screen_;
};

// The printer's bytes kept in memory; `afterSend`, if set, is told after each send.
class CollectingPrinter final : public Printer {
public:
    void send(std::string_view bytes) override;
    void setLineWidth(int) override {}
    void finishJob() override {}
    void abandonJob() override {}
    const std::string& bytes() const { return bytes_; }
    std::function<void()> afterSend;

private:
    std::string bytes_;
};

class FixedDate final : public SystemDate {
public:
    explicit FixedDate(CalendarDate date) : date_(date) {}
    CalendarDate today() override { return date_; }
    void set(CalendarDate date) { date_ = date; }

private:
    CalendarDate date_;
};

class SilentTone final : public Tone {
public:
    void sound(int, int) override {}
};

// An unattended run hands over to no program: it counts as missing.
class NoHandOver final : public HandOver {
public:
    void handOverTo(const std::string& programName) override;
};

// Owns the services of one unattended run; the record files are those of
// the current directory.
class UnattendedPlatform {
public:
    UnattendedPlatform(CalendarDate date, std::vector<KnownQuestion> questions);
    UnattendedPlatform(const UnattendedPlatform&) = delete;
    UnattendedPlatform& operator=(const UnattendedPlatform&) = delete;

    Platform& platform() { return platform_; }
    CollectingPrinter& printer() { return printer_; }
    FixedDate& date() { return date_; }
    const TextScreen& screen() const { return screen_; }

private:
    TextScreen screen_;
    AnsweringKeyboard keyboard_;
    SilentTone tone_;
    CollectingPrinter printer_;
    FixedDate date_;
    DirectoryRecordFiles files_{"."};
    NoHandOver handOver_;
    Platform platform_{screen_, keyboard_, tone_, printer_, date_, files_, handOver_};
};
