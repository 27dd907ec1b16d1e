// Pins every result the program computes: the texts of every day from 1900
// to 2099 for the preset place and for every state of the shipped states
// file, reduced to digests and compared with tests/golden/results_digest.txt.
// The program's days start on 1 March 1900 (before it the day numbers'
// century corrections are uneven and runs are refused), so 1900 starts there.
//
// Each place and year is one run from 1 January (1 March in 1900) to 31
// December as a monthly run walks it: the place and the start date set up as the main menu's
// choice sets them for a run started on 1 January of that year, the carried
// day results starting as at the start of a run, each month seeded as its
// month iteration seeds it, the day's computations in the day loop's order
// and the hand-over to the next day.
//
// When the digests change, the failure names each place and decade that
// differs. QUILLMOOR_RESULTS_DUMP=CODE:YEAR (CODE a postal code or "preset")
// writes that place's and year's day lines to results-CODE-YEAR.txt in the
// current directory: write them on both sides of a change and compare them.
// A deliberate change is committed by removing the golden file and running
// this test once with QUILLMOOR_WRITE_GOLDEN set, which writes it anew.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/location.h"
#include "session/session.h"
#include "app/places/state_record.h"
#include "astro/calendar.h"
#include "astro/fixed/day_step.h"
#include "testbed/run_setup.h"
#include "testbed/test_platform.h"
#include "tests/support/golden.h"

#ifndef QUILLMOOR_DATA_DIR
#error "QUILLMOOR_DATA_DIR must name the folder of the packed data files"
#endif

namespace {

constexpr int firstYear = 1900;
constexpr int lastYear = 2099;
constexpr int yearsPerDigest = 10;
constexpr const char* goldenName = "results_digest.txt";
constexpr const char* presetCode = "preset";

// The month each year's run starts in: the program's first day is 1 March 1900.
int firstRunMonth(int year) { return year == firstYear ? 3 : 1; }

// FNV-1a over 64 bits: small, fixed and the same on every machine.
class Fnv1a64 {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The postal codes of the shipped states file, in its order, read with the
// program's own record decoding.
std::vector<std::string> stateCodes(const std::string& statesFile) {
    std::vector<std::string> codes;
    for (std::size_t at = 0; at + stateRecordSize <= statesFile.size(); at += stateRecordSize) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(statesFile.data() + at);
        codes.push_back(decodeStateRecord(std::span<const std::uint8_t, stateRecordSize>(bytes, stateRecordSize)).code);
    }
    return codes;
}

// One day as a line: the date and weekday, the four periods, sunrise and
// sunset with their suffixes, the moon's three events, the mark and whether
// daylight saving time applied.
std::string dayLine(const SessionState& s) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %d", static_cast<int>(s.loop.currentYear),
                  static_cast<int>(s.loop.currentMonth), static_cast<int>(s.loop.dayOfMonth), static_cast<int>(s.loop.weekday));
    std::string line = date;
    for (const std::string* text : {&s.day.minorAmText, &s.day.majorAmText, &s.day.minorPmText, &s.day.majorPmText, &s.day.sunriseText,
                                    &s.day.sunriseSuffix, &s.day.sunsetText, &s.day.sunsetSuffix, &s.day.moonriseText, &s.day.moonUpText,
                                    &s.day.moonDownText, &s.day.dayMark}) {
        line += '|';
        line += *text;
    }
    line += s.day.dstInEffect == 1 ? "|dst\n" : "|\n";
    return line;
}

// Builds the runs of one thread: its own platform with the states file, the
// place set up anew for each year's run.
class YearRunner {
public:
    explicit YearRunner(const std::string& statesFile) { t_.directory.writeFile("STATES.DAT", statesFile); }

    // Every day line of the run of `year` at `place`, one after another.
    std::string dayLines(const std::string& place, int year) {
        SessionState s = placeOnNewYear(place, year);
        std::string lines;
        clearCarriedDayResults(s);
        for (s.loop.runMonth = s.dates.startMonth; s.loop.runMonth <= 12; s.loop.runMonth = s.loop.runMonth + 1) {
            s.loop.dayNumber = computeDayNumber(static_cast<int>(s.loop.runMonth), static_cast<int>(s.loop.currentYear),
                                           static_cast<int>(s.dates.startDay));
            seedMonth(s);
            for (s.loop.dayIndex = 1; s.loop.dayIndex <= s.loop.monthLength; s.loop.dayIndex = s.loop.dayIndex + 1) {
                s.loop.dayOfMonth = s.loop.dayIndex;
                computeDay(s);
                lines += dayLine(s);
                handOverToNextDay(s);
            }
            advanceMonth(s);
        }
        return lines;
    }

private:
    // A monthly printer run's session for `place`, started on 1 January of
    // `year`: the preset place as menu choice 2 sets it, a state through the
    // state prompt as choice 1 does.
    SessionState placeOnNewYear(const std::string& place, int year) {
        t_.date.date = {firstRunMonth(year), 1, year};
        SessionState s;
        RunPlan plan = planOf({ReportPeriod::Monthly, OutputDevice::Printer, false, testbed::Place::Preset},
                              t_.platform.date.today());
        if (place != presetCode) {
            t_.keyboard.type(place + "\r");
            plan.place = askState(s, t_.platform);
            plan.months = naturalMonths(plan.place);
        }
        setUpRun(s, t_.platform, plan);
        return s;
    }

    TestPlatform t_;
};

struct PlaceDecade {
    std::string place;
    int decade = 0;
    bool operator<(const PlaceDecade& other) const {
        return place != other.place ? place < other.place : decade < other.decade;
    }
};

// The digest file: "all DIGEST", then "PLACE DECADE DIGEST" lines; lines
// starting with # are notes.
std::string digestFile(const std::vector<std::string>& places, const std::map<PlaceDecade, std::uint64_t>& digests,
                       std::uint64_t all) {
    std::string text =
        "# FNV-1a 64 digests of every day's texts (periods, sun and moon times, mark), 1900-2099;\n"
        "# written by ResultsDigest.EveryDayOfEveryPlace1900To2099 (tests/report/results_digest_test.cpp).\n"
        "all " + hex(all) + "\n";
    for (const std::string& place : places)
        for (int decade = firstYear; decade <= lastYear; decade += yearsPerDigest)
            text += place + " " + std::to_string(decade) + " " + hex(digests.at({place, decade})) + "\n";
    return text;
}

std::map<PlaceDecade, std::string> readDigestFile(const std::string& text) {
    std::map<PlaceDecade, std::string> digests;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("all ", 0) == 0) continue;
        std::istringstream fields(line);
        PlaceDecade key;
        std::string digest;
        fields >> key.place >> key.decade >> digest;
        digests[key] = digest;
    }
    return digests;
}

// QUILLMOOR_RESULTS_DUMP=CODE:YEAR: that run's day lines into a file.
void dumpRequestedYear(const std::string& statesFile) {
    const char* request = std::getenv("QUILLMOOR_RESULTS_DUMP");
    if (request == nullptr) return;
    const std::string text = request;
    const std::size_t colon = text.find(':');
    ASSERT_NE(colon, std::string::npos) << "QUILLMOOR_RESULTS_DUMP takes CODE:YEAR, e.g. IN:1993 or preset:2026";
    const std::string place = text.substr(0, colon);
    const int year = std::atoi(text.c_str() + colon + 1);
    ASSERT_TRUE(year >= firstYear && year <= lastYear) << "the year must lie in 1900-2099";
    const std::string file = "results-" + place + "-" + std::to_string(year) + ".txt";
    YearRunner runner(statesFile);
    std::ofstream(file, std::ios::binary) << runner.dayLines(place, year);
    std::printf("day lines of %s %d written to %s\n", place.c_str(), year, file.c_str());
}

TEST(ResultsDigest, EveryDayOfEveryPlace1900To2099) {
    const std::string statesFile = readFile(std::string(QUILLMOOR_DATA_DIR) + "/STATES.DAT");
    ASSERT_GE(statesFile.size(), stateRecordSize) << "the packed STATES.DAT is missing";
    dumpRequestedYear(statesFile);

    std::vector<std::string> places{presetCode};
    for (const std::string& code : stateCodes(statesFile)) places.push_back(code);

    // Each place and decade is a task of its own; the threads share them out.
    std::vector<PlaceDecade> tasks;
    for (const std::string& place : places)
        for (int decade = firstYear; decade <= lastYear; decade += yearsPerDigest) tasks.push_back({place, decade});
    std::vector<std::uint64_t> taskDigests(tasks.size());
    std::vector<std::string> taskErrors(tasks.size());
    std::atomic<std::size_t> nextTask{0};
    const unsigned threadCount = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < threadCount; ++k) {
        threads.emplace_back([&] {
            YearRunner runner(statesFile);
            for (std::size_t i = nextTask++; i < tasks.size(); i = nextTask++) {
                Fnv1a64 digest;
                try {
                    for (int year = tasks[i].decade; year < tasks[i].decade + yearsPerDigest; ++year)
                        digest.add(runner.dayLines(tasks[i].place, year));
                } catch (const std::exception& e) {
                    taskErrors[i] = e.what();
                } catch (...) {  // a control transfer: the run was refused, or left for the menu
                    taskErrors[i] = "the run left for the menu";
                }
                taskDigests[i] = digest.value();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        ASSERT_EQ(taskErrors[i], "") << tasks[i].place << " " << tasks[i].decade;

    std::map<PlaceDecade, std::uint64_t> digests;
    Fnv1a64 all;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        digests[tasks[i]] = taskDigests[i];
        all.add(hex(taskDigests[i]));
    }
    const std::string got = digestFile(places, digests, all.value());

    const std::string want = readGolden(goldenName);
    if (want.empty() && std::getenv("QUILLMOOR_WRITE_GOLDEN") != nullptr)
        std::ofstream(std::string(QUILLMOOR_GOLDEN_DIR) + "/" + goldenName, std::ios::binary) << got;
    ASSERT_FALSE(want.empty()) << "tests/golden/" << goldenName << " is missing";
    if (want == got) return;

    const std::map<PlaceDecade, std::string> wanted = readDigestFile(want);
    std::ostringstream differing;
    for (const auto& [key, digest] : digests) {
        const auto it = wanted.find(key);
        if (it == wanted.end() || it->second != hex(digest))
            differing << "  " << key.place << " " << key.decade << "-" << key.decade + yearsPerDigest - 1 << "\n";
    }
    ADD_FAILURE() << "the day results differ from " << goldenName << " for:\n"
                  << differing.str()
                  << "QUILLMOOR_RESULTS_DUMP=CODE:YEAR writes one year's day lines, to compare with those of the "
                     "build before the change";
}

}  // namespace
