// tests/app/watching_devices.h: test devices that let a test see what was on
// the screen at the moment the program waited for a key or sounded a tone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device_error.h"
#include "platform/platform.h"
#include "testbed/test_platform.h"

// Takes its keys from a ScriptedKeyboard and keeps a copy of the screen as it
// stood at every wait for a key; `afterKey` runs after each key is handed out.
class WatchingKeyboard final : public Keyboard {
public:
    WatchingKeyboard(ScriptedKeyboard& keys, const TextScreen& screen) : keys_(keys), screen_(screen) {}

    int waitForKey() override {
        screens.push_back(screen_);
        const int key = keys_.waitForKey();
        if (afterKey) afterKey();
        return key;
    }
    bool keyIsWaiting() override { return keys_.keyIsWaiting(); }
    void discardTypedAhead() override { keys_.discardTypedAhead(); }

    std::vector<TextScreen> screens;
    std::function<void()> afterKey;

private:
    ScriptedKeyboard& keys_;
    const TextScreen& screen_;
};

// Records every tone and keeps a copy of the screen as it stood at each.
class WatchingTone final : public Tone {
public:
    explicit WatchingTone(const TextScreen& screen) : screen_(screen) {}
    void sound(int hertz, int ticks) override {
        tones.emplace_back(hertz, ticks);
        screens.push_back(screen_);
    }
    std::vector<std::pair<int, int>> tones;
    std::vector<TextScreen> screens;

private:
    const TextScreen& screen_;
};

// Record files of a directory that count opens and closes, list every record
// read and fail planned operations: the n-th open or n-th read (counted from
// 1) throws DeviceError with the planned number.
class WatchingRecordFiles final : public RecordFiles {
public:
    explicit WatchingRecordFiles(RecordFiles& files) : files_(files) {}

    std::unique_ptr<RecordFile> open(const std::string& name, std::size_t recordSize) override {
        ++opensTried;
        failIfPlanned(openFaults, opensTried);
        auto file = std::make_unique<File>(*this, files_.open(name, recordSize));
        ++openFiles;
        return file;
    }

    void failOpen(int n, int number) { openFaults.emplace_back(n, number); }
    void failRead(int n, int number) { readFaults.emplace_back(n, number); }

    int opensTried = 0;
    int openFiles = 0;  // opened and not yet closed
    int readsTried = 0;
    std::vector<std::uint64_t> recordsRead;  // every successful read, in order

private:
    class File final : public RecordFile {
    public:
        File(WatchingRecordFiles& owner, std::unique_ptr<RecordFile> file) : owner_(owner), file_(std::move(file)) {}
        ~File() override { --owner_.openFiles; }
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        std::uint64_t length() override { return file_->length(); }
        std::vector<std::uint8_t> readRecord(std::uint64_t k) override {
            ++owner_.readsTried;
            failIfPlanned(owner_.readFaults, owner_.readsTried);
            owner_.recordsRead.push_back(k);
            return file_->readRecord(k);
        }

    private:
        WatchingRecordFiles& owner_;
        std::unique_ptr<RecordFile> file_;
    };

    static void failIfPlanned(std::vector<std::pair<int, int>>& faults, int n) {
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (it->first == n) {
                const int number = it->second;
                faults.erase(it);
                throw DeviceError{number, {}};
            }
        }
    }

    RecordFiles& files_;
    std::vector<std::pair<int, int>> openFaults;
    std::vector<std::pair<int, int>> readFaults;
};

// TestPlatform's devices with the watching keyboard, tone and record files
// in their places.
struct WatchedPlatform {
    TestPlatform test;
    WatchingKeyboard keyboard{test.keyboard, test.screen};
    WatchingTone tone{test.screen};
    WatchingRecordFiles files{test.files};
    Platform platform{test.screen, keyboard, tone, test.printer, test.date, files, test.handOver};
};

// True when both screens hold the same characters in the same colours.
inline bool sameCells(const TextScreen& a, const TextScreen& b) {
    for (int row = 1; row <= TextScreen::rows; ++row)
        for (int column = 1; column <= TextScreen::columns; ++column)
            if (!(a.at(row, column) == b.at(row, column))) return false;
    return true;
}

// The text at row, column of a screen, `length` characters (code page 437).
inline std::string textAt(const TextScreen& screen, int row, int column, std::size_t length) {
    return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
}
