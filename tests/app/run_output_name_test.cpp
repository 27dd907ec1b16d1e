// An own place's name in the outputs of a run: as given in the data formats,
// in code page 437 (its printable form) in the printed tables.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/command/command_hooks.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "platform/output_file.h"
#include "testbed/test_platform.h"

namespace {

// The run of a week at Tromsø, 69.65N 18.96E, in `format`, as the file holds it.
std::string tromsoWeekIn(const std::string& format) {
    TemporaryDirectory directory;
    const std::string path = (directory.path() / "out").string();
    RunPlan plan;
    plan.place = Place{"Troms\u00F8", 69.65, 18.96, offsetClock(1, DaylightSavingRule::None), "Tromso"};
    plan.start = {6, 14, 2027};
    plan.lastDay = CalendarDate{6, 20, 2027};
    plan.output = {format, path, ""};
    plan.marks = marksFor(OutputDevice::Printer);
    CommandHooks hooks;
    std::optional<OutputFile> output;
    writeRunOutput(
        plan,
        [&]() -> OutputFile& {
            if (!output) output.emplace(path);
            return *output;
        },
        hooks);
    output->commit();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunOutputNameTest, TheDataFormatsKeepTheNameAsGivenAndThePrintedTablesItsPrintedForm) {
    const struct {
        const char* format;
        const char* shown;
        const char* notShown;
    } cases[] = {
        {"json", "\"name\": \"Troms\u00F8\"", "Tromso"},
        {"ics", "Troms\u00F8", "Tromso"},
        {"escp", "Tromso", "Troms\u00F8"},
        {"text", "Tromso", "Troms\u00F8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string output = tromsoWeekIn(c.format);
        EXPECT_NE(output.find(c.shown), std::string::npos) << output.substr(0, 400);
        EXPECT_EQ(output.find(c.notShown), std::string::npos);
    }
}

}  // namespace
