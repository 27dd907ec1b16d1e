// app/output_formats.h: the formats a `table` command writes, one row each.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/day_record.h"

struct SessionState;
struct ExportPlace;

// What a format is made from: the printed tables of the run, or the day
// records of its days.
enum class FormatSource { PrintedTables, DayRecords };

// The run as the formats need it: the printer's bytes for the tables, or the
// records of the days.
struct RunOutput {
    std::string printerBytes;
    std::vector<DayRecord> records;
    const ExportPlace* place = nullptr;
    std::string paperSetting;  // QUILLMOOR_PDF_PAPER: "A4", else US Letter
};

struct OutputFormat {
    std::string_view name;
    std::string_view description;  // for --help
    FormatSource source;
    // The tables are printed with the screen's marks (the glyphs 1, 2, 16).
    bool screenMarks;
    // The output's bytes.
    std::string (*write)(const RunOutput& run);
};

// Every format, in the order --help lists them.
std::span<const OutputFormat> outputFormats();

// The format of that name, or null.
const OutputFormat* findOutputFormat(std::string_view name);
