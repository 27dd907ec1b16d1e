// platform/unattended_platform.h: the services for a run that no one
// watches, as the command line makes it.
//
// The screen is kept in memory and never shown, the printer hands its bytes
// on as they come, tones are silent and no program is handed over to. Nobody
// is there to answer a question: the run's hooks answer the printer question
// and take every failure, so a key asked for is a fault of the program.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/data_folders.h"
#include "platform/platform.h"

// A key asked for where no one can answer.
struct UnattendedKeyAsked : std::logic_error {
    using std::logic_error::logic_error;
};

class NoKeyboard final : public Keyboard {
public:
    int waitForKey() override;
    bool keyIsWaiting() override { return false; }
    void discardTypedAhead() override {}
};

// The printer's bytes handed to `take` as they are sent.
class ForwardingPrinter final : public Printer {
public:
    explicit ForwardingPrinter(std::function<void(std::string_view)> take) : take_(std::move(take)) {}
    void send(std::string_view bytes) override { take_(bytes); }
    void setLineWidth(int) override {}
    void finishJob() override {}
    void abandonJob() override {}

private:
    std::function<void(std::string_view)> take_;
};

class UnattendedDate final : public SystemDate {
public:
    explicit UnattendedDate(CalendarDate date) : date_(date) {}
    CalendarDate today() override { return date_; }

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

// Owns the services of one unattended run around the printer given; the
// record files are those of the program's data folders.
class UnattendedPlatform {
public:
    explicit UnattendedPlatform(Printer& printer, CalendarDate today = {});
    UnattendedPlatform(const UnattendedPlatform&) = delete;
    UnattendedPlatform& operator=(const UnattendedPlatform&) = delete;

    Platform& platform() { return platform_; }

private:
    TextScreen screen_;
    NoKeyboard keyboard_;
    SilentTone tone_;
    UnattendedDate date_;
    DirectoryRecordFiles files_{programDataFolders()};
    NoHandOver handOver_;
    Platform platform_;
};
