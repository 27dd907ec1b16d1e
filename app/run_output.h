// app/run_output.h: a run written in one of the command line's formats,
// streamed into its output as the run goes.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "astro/sky/day_glance.h"

class DayRecordWriter;
class OutputSink;
class RunHooks;
struct RunPlan;

// What a format is made from: the printed tables of the run, or the day
// records of its days.
enum class FormatSource { PrintedTables, DayRecords };

struct OutputFormat {
    std::string_view name;
    std::string_view description;  // for --help, marked for the catalogues
    FormatSource source;
    // The tables are printed with the screen's marks (the glyphs 1, 2, 16).
    bool screenMarks;
    // The format draws one month only (a picture).
    bool oneMonth;
    // What the days' records hold besides the day results (the data formats).
    GlanceParts glance;
};

// Every format, in the order --help lists them.
std::span<const OutputFormat> outputFormats();

// The format of that name, or null.
const OutputFormat* findOutputFormat(std::string_view name);

// The run of `plan` in the format its output names: the session is set up
// first (a failure there leaves no output behind), then `openOutput` gives the
// output, which is written as the days are computed. Daily pages are one run
// per day from the plan's start to its last day. Failures go to `hooks`;
// the output's own failures throw OutputFailure. The caller commits the output.
void writeRunOutput(const RunPlan& plan, const std::function<OutputSink&()>& openOutput, RunHooks& hooks);

// The day records of the plan's days fed to the writer `openWriter` gives
// once the session is set up (a failure there leaves no writer made), as the
// data formats are fed: begin with the place, a record a day with the glance
// the plan's format shows (the whole glance for a format that is none of
// them), end. Failures go to `hooks`.
void feedDayRecords(const RunPlan& plan, const std::function<DayRecordWriter&()>& openWriter, RunHooks& hooks);
