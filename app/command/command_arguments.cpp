#include "app/command/command_arguments.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command/help_examples.h"
#include "app/command/own_place_options.h"
#include "app/command/parse_error_words.h"
#include "app/command/reader_help_formatter.h"
#include "app/command/run_span.h"
#include "app/run_output.h"
#include "app/places/place.h"
#include "app/settings_file.h"
#include "astro/calendar.h"
#include "platform/reader_language.h"
#include "report/reader_words.h"
#include "platform/user_message.h"

#ifndef QUILLMOOR_VERSION
#error "QUILLMOOR_VERSION must hold the program's version"
#endif

namespace {

// The end of a usage error's line.
std::string seeHelp() { return translated("run with --help for more information"); }

// The examples of the program's --help and of table, best and now.
constexpr HelpExample helpExamples[] = {
    {"quillmoor", translatable("the interactive program")},
    {"quillmoor table --state MN --start 2027-05-01 --period weekly", translatable("weekly tables for Minnesota, as text")},
    {"quillmoor table --preset --period monthly --months 12 --format pdf -o 2027.pdf", translatable("a year of monthly tables on PDF pages")},
    {"quillmoor table --state OH --period weekly --tips BASS.TIP --format escp -o /dev/lp0", translatable("weekly tables with bass tips for the printer")},
    {"quillmoor table --state WI --start 2027-01-01 --end 2027-12-31 --format ics -o periods.ics", translatable("a year of solunar periods for a calendar program")},
    {"quillmoor table --lat 44.98N --lon 93.27W --timezone America/Chicago --name Minneapolis", translatable("two months of weekly tables for a place of your own")},
    {"quillmoor table --preset --days 7 --format csv", translatable("a week of day results as CSV")},
    {"quillmoor table --place \"Duluth, MN\" --days 7", translatable("a weekly table for a town")},
    {"quillmoor places Springfield", translatable("the towns of that name, largest first")},
    {"quillmoor serve --listen 127.0.0.1:8080", translatable("the calendar feed and the web page on this machine")},
    {"quillmoor best --state MN --months 1", translatable("the month's best days in Minnesota, by their rating")},
    {"quillmoor now --state MN", translatable("the period on now or next, and today at a glance")},
    {"quillmoor tides --place \"Monterey, CA\"", translatable("a week of high and low waters at the nearest station")},
};

std::string formatList() {
    std::string list;
    for (const OutputFormat& format : outputFormats()) list += "\n  " + std::string(format.name) + ": " + translated(format.description.data());
    return list;
}

std::vector<std::string> formatNames() {
    std::vector<std::string> names;
    for (const OutputFormat& format : outputFormats()) names.emplace_back(format.name);
    return names;
}

// A --start or --end value, checked when it is read.
CalendarDate dateOption(const std::string& option, const std::string& text) {
    const std::optional<CalendarDate> date = readIsoDate(text);
    if (date) return *date;
    throw CommandFailure{exitStatus::usage, option + " " + shownValue(text) + ": " + isoDateRefusal(text)};
}

// A relative output name is taken from where the user started the command
// (the installed launcher starts the program in its data folder and names
// that directory in QUILLMOOR_START_DIRECTORY).
std::string outputPathFrom(const std::string& output, const CommandEnvironment& environment) {
    const char* start = environment.variable("QUILLMOOR_START_DIRECTORY");
    if (output == "-" || output.empty() || output[0] == '/' || start == nullptr || *start == '\0') return output;
    return std::string(start) + "/" + output;
}

// The place options as typed, shared by the commands that work out days.
struct PlaceOptions {
    std::string stateCode;
    bool preset = false;
    OwnPlaceOptions own;
};

// The date options as typed, likewise.
struct DateOptions {
    std::string start, end;
    int days = 0, months = 0;
};

// The `table` command's options as typed.
struct TableOptions {
    PlaceOptions place;
    DateOptions dates;
    std::string period = "weekly";
    std::string tipFile;
    std::string format = "text";
    std::string output = "-";
    std::string icsPeriods = "all";
    int remindMinutes = 0;
    bool tides = false;
};

// The `best` command's options as typed.
struct BestOptions {
    PlaceOptions place;
    DateOptions dates;
    int top = 10;
    std::string format = "text";
    bool tides = false;
};

// The `now` command's options as typed.
struct NowOptions {
    PlaceOptions place;
    std::string format = "text";
    bool tides = false;
};

void addPlaceOptions(CLI::App& command, PlaceOptions& options, const std::string& placeHelp) {
    CLI::Option_group* place =
        command.add_option_group(translatable("PLACE"), filledIn(translated("{1} (default: the preset place)"), {placeHelp}));
    place->add_option("--state", options.stateCode, translated("a state by its postal code (MN, OH ...)"));
    place->add_flag("--preset", options.preset, translated("the preset place, Indianapolis, Indiana"));
    place->require_option(0, 1);
    addOwnPlaceOptions(command, options.own);
}

void addDateOptions(CLI::App& command, DateOptions& options, const std::string& lengthHelp) {
    CLI::Option_group* dates = command.add_option_group(translatable("DATES"), translated("the days of the run"));
    dates->add_option("--start", options.start, translated("the first day, YYYY-MM-DD (default today)"));
    CLI::Option_group* length =
        command.add_option_group(translatable("LENGTH"), filledIn(translated("how long the run is (default: {1})"), {lengthHelp}));
    length->add_option("--days", options.days, translated("N days"));
    length->add_option("--months", options.months, translated("N months"));
    length->add_option("--end", options.end, translated("the last day, YYYY-MM-DD"));
    length->require_option(0, 1);
}

void addTableOptions(CLI::App& table, TableOptions& options) {
    addPlaceOptions(table, options.place, translated("where the tables are computed"));
    addDateOptions(table, options.dates,
                   translated("one day for daily pages; the rest of the month for a state, two months for the preset "
                              "place"));
    table.add_option("--period", options.period, translated("daily pages, weekly or monthly tables (default weekly)"))
        ->check(CLI::IsMember({"daily", "weekly", "monthly"}));
    table.add_option("--tips", options.tipFile, translated("a tip under each daily page or weekly table, from this tip file "
                                                "(GENERIC.TIP, BASS.TIP, PIKE.TIP ...)"));
    table.add_option("--format", options.format, translated("the output's format (default text):") + formatList())
        ->check(CLI::IsMember(formatNames()));
    table.add_option("-o,--output", options.output, translated("the output file (default -, standard output)"));
    table.add_option("--ics-periods", options.icsPeriods, translated("with --format ics: major periods only, or all (default)"))
        ->check(CLI::IsMember({"major", "all"}));
    table.add_option("--remind", options.remindMinutes,
                     translated("with --format ics: an alarm MINUTES before each period (0 to 1440)"))
        ->check(CLI::Range(0, 1440));
    table.add_flag("--tides", options.tides,
                   "with --format csv, json, ics, png, svg or chart-pdf and a place of your own: each day's high and "
                   "low waters at the nearest tide station");
}

void addBestOptions(CLI::App& best, BestOptions& options) {
    addPlaceOptions(best, options.place, translated("where the days are rated"));
    addDateOptions(best, options.dates, translated("the next 30 days"));
    best.add_option("--top", options.top, translated("the N best days (default 10)"))->check(CLI::Range(1, longestRunDays));
    best.add_option("--format", options.format, translated("text (default), csv or json"))
        ->check(CLI::IsMember({"text", "csv", "json"}));
    best.add_flag("--tides", options.tides,
                  "with --format text or json and a place of your own: the next high and low water at the nearest "
                  "tide station");
}

void addNowOptions(CLI::App& now, NowOptions& options) {
    addPlaceOptions(now, options.place, translated("where it is now"));
    now.add_option("--format", options.format, translated("text (default) or json"))->check(CLI::IsMember({"text", "json"}));
    now.add_flag("--tides", options.tides,
                 "with a place of your own: the next high and low water at the nearest tide station");
}

// --clock and --lang, which every command takes; their values are read
// before the rest (readerOptionsOf), and checked here.
void addReaderOptions(CLI::App& command, std::string& clock, std::string& language) {
    command.add_option("--clock", clock, translated("the clock of times: 12 or 24 hours (default: the locale's)"))
        ->check(CLI::IsMember({"12", "24"}));
    std::vector<std::string> codes(readerLanguages().begin(), readerLanguages().end());
    command
        .add_option("--lang", language,
                    filledIn(translated("the language of texts: {1} (default: the settings file's, else the "
                                        "locale's)"),
                             {languageList()}))
        ->check(CLI::IsMember(codes));
}

// The `serve` command's options as typed.
struct ServeOptions {
    std::string listen = "127.0.0.1:8080";
    int threads = 0;
    std::string log;
    std::string publicUrl;
    std::optional<int> cacheMegabytes;
};

void addServeOptions(CLI::App& serve, ServeOptions& options) {
    serve.add_option("--listen", options.listen,
                     translated("ADDRESS:PORT to listen on (default 127.0.0.1:8080, this machine only; 0.0.0.0:8080 for every "
                     "network, port 0 for any free port)"));
    serve.add_option("--threads", options.threads, translated("threads that answer requests (default: one per core)"))
        ->check(CLI::Range(1, 1024));
    serve.add_option("--log", options.log, translated("append the access log to FILE (default: standard error)"));
    serve.add_option("--public-url", options.publicUrl,
                     translated("URL where clients reach the server, the base of the page's links (default: the "
                                "settings file's, else http://ADDRESS:PORT of --listen)"));
    serve.add_option("--cache-mb", options.cacheMegabytes,
                     translated("keep the day's answers in at most N megabytes (default 64, or the settings file's; 0: none)"))
        ->check(CLI::Range(0, mostServeCacheMegabytes));
}

ServeRequest serveRequestOf(const ServeOptions& options, const CommandEnvironment& context) {
    ServeRequest request;
    const std::optional<ListenAddress> listen = readListenAddress(options.listen);
    if (!listen)
        throw CommandFailure{exitStatus::usage,
                             "--listen " + shownValue(options.listen) + ": give ADDRESS:PORT, such as 127.0.0.1:8080"};
    request.listen = *listen;
    request.threads = options.threads;
    const std::string& publicUrl = options.publicUrl.empty() ? context.settings.publicUrl : options.publicUrl;
    if (!publicUrl.empty()) {
        const std::optional<std::string> url = readPublicUrl(publicUrl);
        if (!url)
            throw CommandFailure{exitStatus::usage,
                                 (options.publicUrl.empty() ? "the settings file's public_url " : "--public-url ") +
                                     shownValue(publicUrl) +
                                     ": give http:// or https://, a host, and a path if any, such as "
                                     "https://fish.example/solunar"};
        request.publicUrl = *url;
    }
    const int cacheMegabytes = options.cacheMegabytes.value_or(
        context.settings.serveCacheMegabytes.value_or(static_cast<int>(defaultCacheMegabytes)));
    request.cacheBytes = static_cast<std::size_t>(cacheMegabytes) * bytesPerMegabyte;
    request.logPath = outputPathFrom(options.log.empty() ? std::string("-") : options.log, context);
    if (request.logPath == "-") request.logPath.clear();
    return request;
}

// The place the options name into `request` (its place and the notes on
// it); without one the settings file's place, if it has one, else the
// preset place. Throws CommandFailure.
void placeInto(TableRequest& request, const CLI::App& command, const PlaceOptions& options,
               const CommandEnvironment& context) {
    request.place = PresetPlace{};
    if (context.settings.place) request.place = *context.settings.place;
    if (ownPlaceGiven(command)) {
        if (options.preset || !options.stateCode.empty())
            throw CommandFailure{exitStatus::usage, translated("give one place: --state, --preset or a place of your own")};
        OwnPlaceRequest own = ownPlaceRequestOf(command, options.own, context.zones, context.places);
        request.place = std::move(own.place);
        request.notes = std::move(own.notes);
    }
    if (options.preset) request.place = PresetPlace{};
    if (!options.stateCode.empty()) {
        if (options.stateCode.size() != 2)
            throw CommandFailure{exitStatus::usage,
                                 "--state " + shownValue(options.stateCode) + ": " +
                                     translated("give a two-letter postal code")};
        request.place = StatePlace{options.stateCode, context.settings.statePosition, std::nullopt};
    }
}

// The days of the options into `request`. Throws CommandFailure.
void datesInto(TableRequest& request, const CLI::App& command, const DateOptions& dates,
               const CommandEnvironment& context) {
    request.start = dates.start.empty() ? context.today : dateOption("--start", dates.start);
    if (command.count("--days") != 0) request.days = dates.days;
    if (command.count("--months") != 0) request.months = dates.months;
    if (!dates.end.empty()) request.end = dateOption("--end", dates.end);
}

// The request the options make; throws CommandFailure for a value no option
// check could refuse.
TableRequest requestOf(const CLI::App& table, const TableOptions& options, const CommandEnvironment& context) {
    TableRequest request;
    placeInto(request, table, options.place, context);
    datesInto(request, table, options.dates, context);
    request.period = options.period == "daily"     ? ReportPeriod::Daily
                     : options.period == "monthly" ? ReportPeriod::Monthly
                                                   : ReportPeriod::Weekly;
    if (!options.tipFile.empty() && request.period == ReportPeriod::Monthly)
        throw CommandFailure{exitStatus::usage, std::string("--tips: ") + translated("monthly tables carry no tips")};
    request.tipFile = options.tipFile;
    request.format = options.format;
    if ((table.count("--ics-periods") != 0 || table.count("--remind") != 0) && request.format != "ics")
        throw CommandFailure{exitStatus::usage, translated("--ics-periods and --remind go with --format ics")};
    request.calendar.majorPeriodsOnly = options.icsPeriods == "major";
    if (table.count("--remind") != 0) request.calendar.remindMinutes = options.remindMinutes;
    request.outputPath = outputPathFrom(options.output, context);
    request.tides = options.tides;
    request.tideStationKilometres = context.settings.tideStationKilometres;
    const char* start = context.variable("QUILLMOOR_START_DIRECTORY");
    request.startFolder = start != nullptr ? start : "";
    const char* paper = context.variable("QUILLMOOR_PDF_PAPER");
    request.paperSetting = paper != nullptr ? paper : "";
    return request;
}

// The `best` command's request: its days exactly as asked, the next 30 days
// without a length.
BestRequest bestRequestOf(const CLI::App& best, const BestOptions& options, const CommandEnvironment& context) {
    BestRequest request;
    request.range.format = "json";  // the days as the data formats hold them: exactly those asked for
    placeInto(request.range, best, options.place, context);
    datesInto(request.range, best, options.dates, context);
    if (!request.range.days && !request.range.months && !request.range.end) request.range.days = defaultBestDays;
    request.top = options.top;
    request.format = options.format;
    request.tides = options.tides;
    request.tideStationKilometres = context.settings.tideStationKilometres;
    return request;
}

NowRequest nowRequestOf(const CLI::App& now, const NowOptions& options, const CommandEnvironment& context) {
    TableRequest place;
    placeInto(place, now, options.place, context);
    NowRequest request;
    request.place = std::move(place.place);
    request.notes = std::move(place.notes);
    request.format = options.format;
    request.tides = options.tides;
    request.tideStationKilometres = context.settings.tideStationKilometres;
    return request;
}

}  // namespace

ReaderOptions readerOptionsOf(const std::vector<std::string>& arguments) {
    ReaderOptions options;
    const auto take = [&](std::string_view name, const std::string& value) {
        if (name == "--clock") {
            if (const std::optional<ClockHours> clock = clockHoursNamed(value)) options.clock = clock;
        } else {
            for (const std::string& code : readerLanguages())
                if (value == code) options.language = value;
        }
    };
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--") break;
        for (const std::string_view name : {"--clock", "--lang"}) {
            if (argument == name && k + 1 < arguments.size()) take(name, arguments[k + 1]);
            if (argument.starts_with(std::string(name) + "=")) take(name, argument.substr(name.size() + 1));
        }
    }
    return options;
}

ParsedArguments parseArguments(const std::vector<std::string>& arguments, const CommandEnvironment& environment) {
    CLI::App app{translated("QUILLMOOR TIMES: solunar tables for anglers, hunters and bird watchers.\n"
                            "Without arguments the interactive program starts."),
                 "quillmoor"};
    app.formatter(std::make_shared<ReaderHelpFormatter>());
    for (const char* label : {translatable("Usage"), translatable("Subcommands"),
                              translatable("Positionals"), translatable("REQUIRED")})
        app.get_formatter()->label(label, translated(label));
    // What the subcommands take from the program when they are made.
    app.option_defaults()->group(translated("Options"));
    app.set_help_flag("-h,--help", translated("Print this help message and exit"));
    app.set_version_flag("--version", std::string("quillmoor ") + QUILLMOOR_VERSION,
                         translated("Display program version information and exit"));
    const std::string helpExamplesText = examplesText(helpExamples);
    app.footer(helpExamplesText);
    CLI::App* table = app.add_subcommand("table", translated("tables and calendars for a place and dates"));
    table->footer(helpExamplesText);
    TableOptions options;
    addTableOptions(*table, options);
    PlacesRequest placesRequest;
    const CLI::App& places = addPlacesCommand(app, placesRequest);
    CLI::App* serve = app.add_subcommand("serve", translated("the calendar feed and a web page over HTTP, until SIGTERM"));
    ServeOptions serveOptions;
    addServeOptions(*serve, serveOptions);
    CLI::App* best = app.add_subcommand("best", translated("the best days of a place and dates, ranked by their rating"));
    best->footer(helpExamplesText);
    BestOptions bestOptions;
    addBestOptions(*best, bestOptions);
    CLI::App* now = app.add_subcommand("now", translated("the solunar period on now or next at a place, and the day at a glance"));
    now->footer(helpExamplesText);
    NowOptions nowOptions;
    addNowOptions(*now, nowOptions);
    TidesOptions tidesOptions;
    const CLI::App& tides = addTidesCommand(app, tidesOptions);
    app.require_subcommand(0, 1);
    std::string clockOption, languageOption;
    addReaderOptions(app, clockOption, languageOption);
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        addReaderOptions(*command, clockOption, languageOption);
        // A subcommand's help flag is made before it takes the group of the program's options.
        command->get_help_ptr()->group(translated("Options"));
    }

    // An empty argument (a script's unset variable) is never a value: refused
    // before the options are read, which it would otherwise send round for ever.
    for (std::size_t k = 0; k < arguments.size(); ++k)
        if (arguments[k].empty())
            return UsageError{
                userLine(filledIn(translated("argument {1} is empty"), {std::to_string(k + 1)}) + "; " + seeHelp())};
    std::vector<const char*> argv{"quillmoor"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        if (app.exit(error, out, err) == 0) return HelpText{out.str()};
        return UsageError{userLine(shownMessage(readerParseRefusal(error.what())) + "; " + seeHelp())};
    }
    if (!table->parsed() && !places.parsed() && !serve->parsed() && !best->parsed() && !now->parsed() &&
        !tides.parsed())
        return UsageError{userLine(std::string(translated("give the command table, best, now, tides, places or serve, "
                                                          "or no arguments for the interactive program")) +
                                   "; " + seeHelp())};
    try {
        if (places.parsed()) return checkedPlacesRequest(placesRequest);
        if (serve->parsed()) return serveRequestOf(serveOptions, environment);
        if (best->parsed()) return bestRequestOf(*best, bestOptions, environment);
        if (now->parsed()) return nowRequestOf(*now, nowOptions, environment);
        if (tides.parsed()) {
            TidesRequest request = tidesRequestOf(
                tides, tidesOptions, {environment.today, environment.settings, environment.zones, environment.places});
            request.outputPath = outputPathFrom(request.outputPath, environment);
            return request;
        }
        return requestOf(*table, options, environment);
    } catch (const CommandFailure& failure) {
        return UsageError{userLine(failure.message)};
    }
}
