// testbed/test_platform.h: stand-in backends of every platform service, for the
// tests and the benchmarks.
//
// Nothing here blocks: a keyboard whose script is used up fails the test at
// once instead of waiting for a key that never comes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/device_error.h"
#include "platform/platform.h"

// Thrown by ScriptedKeyboard when a test asked for more keys than it scripted.
struct KeyScriptUsedUp : std::logic_error {
    using std::logic_error::logic_error;
};

// A queue of key codes. Each char of a string is one key; use keys() for
// non-character codes.
class ScriptedKeyboard final : public Keyboard {
public:
    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(const std::string& keys) { type(keys); }

    void type(const std::string& keys) {
        for (const char c : keys) keys_.push_back(static_cast<unsigned char>(c));
    }
    void press(int code) { keys_.push_back(code); }

    int waitForKey() override {
        if (next_ >= keys_.size())
            throw KeyScriptUsedUp("key script used up after " + std::to_string(next_) + " keys");
        return keys_[next_++];
    }
    bool keyIsWaiting() override { return next_ < keys_.size(); }
    // Typed-ahead keys are those scripted before the last call of
    // markTypedAhead(); a test can mark some keys as stray to check they are
    // discarded. By default nothing is discarded, so a script is read in full.
    void discardTypedAhead() override {
        if (strayUntil_ > next_) next_ = strayUntil_;
        ++discards_;
    }
    // Keys scripted so far count as typed ahead of the next screen.
    void markTypedAhead() { strayUntil_ = keys_.size(); }

    std::size_t used() const { return next_; }
    std::size_t remaining() const { return keys_.size() - next_; }
    int discards() const { return discards_; }

private:
    std::vector<int> keys_;
    std::size_t next_ = 0;
    std::size_t strayUntil_ = 0;
    int discards_ = 0;
};

// Records every tone as (hertz, ticks).
class RecordingTone final : public Tone {
public:
    void sound(int hertz, int ticks) override { tones.emplace_back(hertz, ticks); }
    std::vector<std::pair<int, int>> tones;
};

// Records every byte sent. A fault can be planned for the k-th send (counted
// from 1 over the printer's life); that send throws and records nothing.
class RecordingPrinter final : public Printer {
public:
    void send(std::string_view bytes) override {
        ++sends_;
        for (auto it = faults_.begin(); it != faults_.end(); ++it) {
            if (it->first == sends_) {
                const int number = it->second;
                faults_.erase(it);
                throw DeviceError{number, {}};
            }
        }
        out_.append(bytes);
        operations_.emplace_back(bytes);
    }
    void setLineWidth(int columns) override { lineWidth = columns; }
    void finishJob() override { ++jobsFinished; }
    void abandonJob() override { ++jobsAbandoned; }

    // The `send`-th call of send (counted from 1) fails with `number`.
    void failSend(int send, int number) { faults_.emplace_back(send, number); }
    int sends() const { return sends_; }

    const std::string& bytes() const { return out_; }
    // Every successful send, one entry each.
    const std::vector<std::string>& operations() const { return operations_; }
    void clear() {
        out_.clear();
        operations_.clear();
    }

    int lineWidth = 0;
    int jobsFinished = 0;
    int jobsAbandoned = 0;

private:
    std::string out_;
    std::vector<std::string> operations_;
    std::vector<std::pair<int, int>> faults_;
    int sends_ = 0;
};

class FixedDate final : public SystemDate {
public:
    CalendarDate today() override { return date; }
    CalendarDate date{7, 4, 1993};
};

// Thrown by RecordingHandOver in place of ending the process.
struct HandedOver {
    std::string programName;
};

// Records the program handed over to. Programs listed in `missing` fail as
// a real hand-over to a program that is not there.
class RecordingHandOver final : public HandOver {
public:
    void handOverTo(const std::string& programName) override {
        calls.push_back(programName);
        for (const auto& name : missing)
            if (name == programName) throw DeviceError{fileNotFound, programName};
        throw HandedOver{programName};
    }
    std::vector<std::string> calls;
    std::vector<std::string> missing;
};

// A fresh temporary directory, removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file of these bytes into the directory.
    void writeFile(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Every test backend, bundled as the program gets them. Record files are read
// from a temporary directory of the fixture's own.
struct TestPlatform {
    TextScreen screen;
    ScriptedKeyboard keyboard;
    RecordingTone tone;
    RecordingPrinter printer;
    FixedDate date;
    TemporaryDirectory directory;
    DirectoryRecordFiles files{directory.path()};
    RecordingHandOver handOver;
    Platform platform{screen, keyboard, tone, printer, date, files, handOver};

    TestPlatform() = default;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;
};
