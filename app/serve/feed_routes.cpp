#include "app/serve/feed_routes.h"

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <variant>
#include <string_view>

#include "app/iso_date.h"
#include "app/places/joined_text.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "app/serve/accept_language.h"
#include "app/serve/day_table_html.h"
#include "app/serve/entity_tag.h"
#include "app/serve/front_page.h"
#include "app/serve/html_text.h"
#include "app/serve/query_fields.h"
#include "app/serve/query_place.h"
#include "app/serve/serve_places.h"
#include "app/serve/shared_time.h"
#include "astro/calendar.h"
#include "platform/cp437.h"
#include "platform/memory_output.h"
#include "platform/output_file.h"
#include "report/best_days.h"
#include "report/reader_words.h"
#include "report/chart/chart_files.h"
#include "ui/error_recovery.h"
#include "ui/run_hooks.h"

namespace {

// How long a client or a cache may keep an answer: the days of a query do
// not change, and "this month" changes once a month.
constexpr std::string_view cacheFor = "max-age=3600";

// How many of the month's days the page names as its best.
constexpr int pageBestDays = 5;

// An answer that cannot be made (500), with its reason.
struct ServeFailure : MessageError {
    using MessageError::MessageError;
};

// A server run counts no progress and asks no question; a failure ends the
// answer with its reason.
class ServeHooks final : public RunHooks {
public:
    void dayBegins(const SessionState&, Platform&, long, long) override {}
    void printerReady(SessionState&, Platform&) override {}
    void failed(SessionState& session, Platform&, const DeviceError& error) override {
        throw ServeFailure{cp437ToUtf8(failureMessage(session, error))};
    }
};

HttpAnswer plainAnswer(int status, std::string_view text) {
    HttpAnswer answer;
    answer.status = status;
    answer.contentType = "text/plain; charset=utf-8";
    answer.body = std::string(text) + "\n";
    answer.headers.emplace_back("Cache-Control", "no-store");
    return answer;
}

// The days of a feed: the place and the run plan's dates.
RunPlan feedPlan(const RunPlace& place, CalendarDate start, int months, std::optional<CalendarDate> lastDay,
                 std::string_view format) {
    RunPlan plan;
    plan.period = ReportPeriod::Weekly;
    plan.device = OutputDevice::Printer;
    plan.marks = marksFor(OutputDevice::Printer);
    plan.place = place;
    plan.start = start;
    plan.months = months;
    plan.lastDay = lastDay;
    plan.output.format = std::string(format);
    if (!planInDayNumberRange(plan)) {
        const CalendarDate last = lastDay ? *lastDay : lastDayOfMonthAfter(start, months);
        throw QueryRefusal{joined({"the days asked for, ", isoDateText(start), " to ", isoDateText(last), ": ",
                                   dayNumberRangeText})};
    }
    return plan;
}

// The plan's output written by the command line's writer of its format.
std::string writtenBody(const RunPlan& plan) {
    MemoryOutput body;
    ServeHooks hooks;
    writeRunOutput(plan, [&]() -> OutputSink& { return body; }, hooks);
    return body.take();
}

HttpAnswer keptAnswer(const HttpRequest& request, std::string_view contentType, std::string body) {
    HttpAnswer answer;
    const std::string tag = entityTag(body);
    answer.headers = {{"ETag", tag}, {"Cache-Control", std::string(cacheFor)}, {"Vary", "Accept-Encoding"}};
    if (alreadyHeld(request, tag)) {
        answer.status = 304;
        return answer;
    }
    answer.contentType = std::string(contentType);
    answer.body = std::move(body);
    return answer;
}

// The parameters of each route: the place's, then its own.
template <std::size_t N>
constexpr std::array<std::string_view, placeParameters.size() + N> withPlace(std::array<std::string_view, N> own) {
    std::array<std::string_view, placeParameters.size() + N> all{};
    for (std::size_t k = 0; k < placeParameters.size(); ++k) all[k] = placeParameters[k];
    for (std::size_t k = 0; k < N; ++k) all[placeParameters.size() + k] = own[k];
    return all;
}
constexpr auto calendarParameters = withPlace<4>({"months", "remind", "periods", "tides"});
constexpr auto daysParameters = withPlace<3>({"start", "days", "tides"});
constexpr auto chartParameters = withPlace<2>({"month", "tides"});
constexpr std::array<std::string_view, 2> periodChoices = {"major", "all"};
constexpr std::array<std::string_view, 2> tidesChoices = {"0", "1"};

// The place the query names, else the server's own.
std::optional<RunPlace> askedPlace(const QueryFields& fields, const FeedServices& services) {
    std::optional<RunPlace> place = queryPlace(fields, services.places);
    return place ? place : services.ownPlace;
}

RunPlace requiredPlace(const QueryFields& fields, const FeedServices& services) {
    std::optional<RunPlace> place = askedPlace(fields, services);
    if (!place) throw QueryRefusal{"give a place: place=TOWN, lat= and lon= (with timezone=), state=CODE or preset"};
    return *place;
}

CalendarDate monthField(const QueryFields& fields, CalendarDate today) {
    const std::string* text = fields.find("month");
    if (text == nullptr) return CalendarDate{today.month, 1, today.year};
    const std::optional<CalendarDate> month = readIsoMonth(*text);
    if (!month) throw QueryRefusal{shownField("month", *text) + ": give a month as YYYY-MM"};
    return *month;
}

// With tides=1, the plan's days carry the high and low waters at the station
// nearest its place. Throws QueryRefusal for a state, the preset place, a
// place with no station within reach and a server without tide stations.
void addTides(RunPlan& plan, const QueryFields& fields, const FeedServices& services, int days) {
    if (choiceField(fields, "tides", tidesChoices, "0") != "1") return;
    const Place* own = std::get_if<Place>(&plan.place);
    if (own == nullptr) throw QueryRefusal{"tides=1 needs a town or a position (place=, or lat= and lon=)"};
    if (!services.dayTides) throw QueryRefusal{"tides=1: this server has no tide stations"};
    plan.tides = services.dayTides(*own, plan.start, days, services.places.zones());
}

// The days from `start` to the end of the month `months` - 1 months after its own.
int daysOfMonths(CalendarDate start, int months) {
    int days = monthLengthOf(start.month, start.year) - start.day + 1;
    CalendarDate month{start.month, 1, start.year};
    for (int k = 1; k < months; ++k) {
        month = dateAfter(month, monthLengthOf(month.month, month.year));
        days += monthLengthOf(month.month, month.year);
    }
    return days;
}

HttpAnswer calendarAnswer(const HttpRequest& request, const FeedServices& services) {
    const QueryFields fields(request.query, calendarParameters, "calendar.ics");
    const RunPlace place = requiredPlace(fields, services);
    const int months =
        wholeNumberField(fields, "months", 1, mostCalendarMonths, defaultCalendarMonths, "months");
    // An alarm so many minutes before each period (none when not asked
    // for), and the major periods alone or all of them.
    const int remind = wholeNumberField(fields, "remind", 0, mostReminderMinutes, 0, "minutes");
    const std::string periods = choiceField(fields, "periods", periodChoices, "all");
    const CalendarDate today = services.time.today();
    RunPlan plan = feedPlan(place, CalendarDate{today.month, 1, today.year}, months, std::nullopt, "ics");
    plan.output.calendar.majorPeriodsOnly = periods == "major";
    if (fields.find("remind") != nullptr) plan.output.calendar.remindMinutes = remind;
    addTides(plan, fields, services, daysOfMonths(plan.start, months));
    // Made today: the same query gives the same calendar, and the same tag,
    // all day.
    plan.madeAt = std::chrono::sys_days{std::chrono::year_month_day{
        std::chrono::year{today.year}, std::chrono::month{static_cast<unsigned>(today.month)},
        std::chrono::day{static_cast<unsigned>(today.day)}}};
    return keptAnswer(request, "text/calendar; charset=utf-8", writtenBody(plan));
}

HttpAnswer daysAnswer(const HttpRequest& request, const FeedServices& services) {
    const QueryFields fields(request.query, daysParameters, "days.json");
    const RunPlace place = requiredPlace(fields, services);
    CalendarDate start = services.time.today();
    if (const std::string* text = fields.find("start")) {
        const std::optional<CalendarDate> date = readIsoDate(*text);
        if (!date) throw QueryRefusal{shownField("start", *text) + ": " + isoDateRefusal(*text)};
        start = *date;
    }
    const int days = wholeNumberField(fields, "days", 1, mostDays, defaultDays, "days");
    if (!dateInDayNumberRange(start.year, start.month, start.day))
        throw QueryRefusal{joined({shownField("start", isoDateText(start)), ": ", dayNumberRangeText})};
    const CalendarDate last = dateAfter(start, days - 1);
    const int months = (last.year - start.year) * 12 + (last.month - start.month) + 1;
    RunPlan plan = feedPlan(place, start, months, last, "json");
    addTides(plan, fields, services, days);
    return keptAnswer(request, "application/json", writtenBody(plan));
}

HttpAnswer chartAnswer(const HttpRequest& request, const FeedServices& services) {
    const QueryFields fields(request.query, chartParameters, "chart.svg");
    const RunPlace place = requiredPlace(fields, services);
    RunPlan plan = feedPlan(place, monthField(fields, services.time.today()), 1, std::nullopt, "svg");
    addTides(plan, fields, services, daysOfMonths(plan.start, 1));
    return keptAnswer(request, "image/svg+xml", writtenBody(plan));
}

// Feeds one run's records to the page's writers: its chart, its table and
// its best days.
class PageWriters final : public DayRecordWriter {
public:
    PageWriters(DayRecordWriter& chart, DayRecordWriter& table) : chart_(chart), table_(table) {}
    void begin(const ExportPlace& place) override {
        chart_.begin(place);
        table_.begin(place);
        place_ = place;
    }
    void day(const DayRecord& record) override {
        chart_.day(record);
        table_.day(record);
        best_.add(record);
        if (!first_) first_ = record;
        last_ = record;
    }
    void end() override {
        chart_.end();
        table_.end();
    }
    const std::string& placeName() const { return place_.name; }
    // The month's best days as the `best` command writes them.
    std::string bestDaysText() {
        if (!first_) return {};
        MemoryOutput text;
        writeBestDaysText(text.stream(), place_, best_.ranked(), *first_, *last_);
        return text.take();
    }

private:
    DayRecordWriter& chart_;
    DayRecordWriter& table_;
    ExportPlace place_;
    BestDaysRanking best_{pageBestDays};
    std::optional<DayRecord> first_, last_;
};

// The place's parameters as given, for the calendar's link.
std::string placeQuery(const QueryFields& fields) {
    std::string query;
    for (const std::string_view name : placeParameters) {
        const std::string* value = fields.find(name);
        if (value == nullptr) continue;
        query.append(query.empty() ? "" : "&").append(name);
        if (!value->empty() || name != "preset") query.append("=").append(percentEncoded(*value));
    }
    return query;
}

std::string monthTitle(CalendarDate month) { return joined({readerMonthName(month.month), " ", std::to_string(month.year)}); }

// The page's answers keep to what the page itself holds, and differ by the
// language asked for.
HttpAnswer withPagePolicy(HttpAnswer answer) {
    bool varies = false;
    for (auto& [name, value] : answer.headers)
        if (name == "Vary") {
            value += ", Accept-Language";
            varies = true;
        }
    if (!varies) answer.headers.emplace_back("Vary", "Accept-Language");
    answer.headers.emplace_back("Content-Security-Policy",
                                "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; base-uri 'none'; "
                                "frame-ancestors 'none'");
    return answer;
}

// The page's own link to a town's month (with its tides), relative to the page.
std::string townLink(std::string_view town, std::string_view month, bool tides) {
    return "?place=" + percentEncoded(town) + "&month=" + percentEncoded(month) + (tides ? "&tides=1" : "");
}

// A refusal as the page shows it: the reason above the forms, and the towns
// an ambiguous town could mean.
// `candidateCount` is how many there are in all, `candidates` those listed.
HttpAnswer refusedPage(const PageForm& form, std::string_view reason, std::span<const std::string> candidates = {},
                       std::size_t candidateCount = 0) {
    PageRefusal shown;
    shown.reason = std::string(reason.substr(0, reason.find('\n')));
    for (const std::string& candidate : candidates) {
        if (shown.candidates.size() == mostPageCandidates) {
            ++shown.moreCandidates;
            continue;
        }
        shown.candidates.push_back({candidate, townLink(candidate, form.month, form.tides)});
    }
    if (candidateCount > candidates.size()) shown.moreCandidates += candidateCount - candidates.size();
    HttpAnswer answer;
    answer.status = 400;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = frontPage(form, std::nullopt, shown);
    answer.headers.emplace_back("Cache-Control", "no-store");
    return withPagePolicy(std::move(answer));
}

// The page's month of `place` (with tides=1 its tides).
PageMonth pageMonth(const RunPlace& place, CalendarDate month, const QueryFields& fields, const FeedServices& services) {
    RunPlan plan = feedPlan(place, month, 1, std::nullopt, "svg");
    addTides(plan, fields, services, daysOfMonths(month, 1));
    MemoryOutput chart;
    MemoryOutput table;
    const std::unique_ptr<DayRecordWriter> chartDays = chartWriter(chart.stream(), "svg", Paper::letter);
    const std::unique_ptr<DayRecordWriter> tableDays = dayTableHtmlWriter(table.stream());
    auto pageWriters = std::make_unique<PageWriters>(*chartDays, *tableDays);
    PageWriters& writers = *pageWriters;
    std::unique_ptr<DayRecordWriter> fed = std::move(pageWriters);
    if (plan.tides) fed = withDayTides(std::move(fed), *plan.tides);
    ServeHooks hooks;
    feedDayRecords(plan, [&]() -> DayRecordWriter& { return *fed; }, hooks);

    PageMonth shown;
    shown.placeName = writers.placeName();
    shown.bestDays = writers.bestDaysText();
    shown.monthTitle = monthTitle(month);
    shown.chartSvg = chart.take();
    shown.dayTable = table.take();
    return shown;
}

HttpAnswer pageAnswer(const HttpRequest& request, const FeedServices& services) {
    // The page speaks the language the browser asks for, else the server's.
    const LanguageOnThisThread language(languageOfAcceptLanguage(request.header("Accept-Language"), readerLanguage()));
    // An empty field of the form is a field not given.
    std::vector<std::pair<std::string, std::string>> given;
    for (const auto& parameter : request.query)
        if (!parameter.second.empty() || parameter.first == "preset") given.push_back(parameter);
    PageForm form;
    const auto text = [&](std::string_view name) {
        for (const auto& [key, value] : given)
            if (key == name) return value;
        return std::string();
    };
    form.town = text("place");
    form.latitude = text("lat");
    form.longitude = text("lon");
    form.tides = text("tides") == "1";
    const CalendarDate today = services.time.today();
    form.month = isoMonthText(CalendarDate{today.month, 1, today.year});  // until the query's own is read
    try {
        const QueryFields fields(given, chartParameters, "the page");
        const CalendarDate month = monthField(fields, services.time.today());
        form.month = isoMonthText(month);
        const std::optional<RunPlace> place = askedPlace(fields, services);
        if (!place) return withPagePolicy(keptAnswer(request, "text/html; charset=utf-8", frontPage(form, std::nullopt)));

        PageMonth shown = pageMonth(*place, month, fields, services);
        // The links name where clients reach the server, never the Host header.
        std::string query = placeQuery(fields);
        if (const std::string* tides = fields.find("tides"); tides != nullptr && *tides == "1")
            query += query.empty() ? "tides=1" : "&tides=1";
        const std::string target = query.empty() ? "/calendar.ics" : "/calendar.ics?" + query;
        const std::string& base = services.publicUrl;
        const std::size_t scheme = base.find("://");
        shown.calendarLink = "webcal" + base.substr(scheme == std::string::npos ? 0 : scheme) + target;
        shown.calendarUrl = base + target;
        return withPagePolicy(keptAnswer(request, "text/html; charset=utf-8", frontPage(form, shown)));
    } catch (const TownQueryRefusal& refusal) {
        return refusedPage(form, refusal.reason, refusal.candidates, refusal.candidateCount);
    } catch (const QueryRefusal& refusal) {
        return refusedPage(form, refusal.message);
    }
}

HttpAnswer healthAnswer(const HttpRequest& request, const FeedServices&) {
    // No parameter is taken: any one is refused.
    // cppcheck-suppress unreadVariable
    const QueryFields none(request.query, {}, "health");
    return plainAnswer(200, "ok");
}

struct Route {
    std::string_view path;
    HttpAnswer (*answer)(const HttpRequest&, const FeedServices&);
};

constexpr Route routes[] = {
    {"/calendar.ics", calendarAnswer}, {"/days.json", daysAnswer}, {"/chart.svg", chartAnswer},
    {"/", pageAnswer},                 {"/health", healthAnswer},
};

}  // namespace

HttpAnswer answerRequest(const HttpRequest& request, const FeedServices& services) {
    const Route* route = nullptr;
    for (const Route& candidate : routes)
        if (candidate.path == request.path) route = &candidate;
    if (route == nullptr)
        return plainAnswer(404, "no such page; the server has /, /calendar.ics, /days.json, /chart.svg and /health");
    if (request.method != "GET" && request.method != "HEAD") {
        HttpAnswer refused = plainAnswer(405, "the method is not allowed: GET or HEAD");
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    try {
        return route->answer(request, services);
    } catch (const QueryRefusal& refusal) {
        return plainAnswer(400, refusal.message);
    } catch (const ServeFailure& failure) {
        return plainAnswer(500, failure.message);
    } catch (const ChartError& error) {
        return plainAnswer(500, std::string("the chart cannot be drawn: ") + error.what());
    } catch (const OutputFailure& failure) {
        return plainAnswer(500, failure.message);
    } catch (const std::bad_alloc&) {
        return plainAnswer(500, "out of memory");
    } catch (const std::exception& failure) {
        return plainAnswer(500, failure.what());
    }
}
