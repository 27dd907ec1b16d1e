// app/serve/feed_routes.h: the server's answers, one per request, made
// from the query alone.
//
//   GET /calendar.ics  PLACE [months=1..24, default 13: this month and the
//                      ones after] [remind=0..1440] [periods=major|all] [tides=0|1]
//   GET /days.json     PLACE [start=YYYY-MM-DD, default today] [days=1..366, default 7] [tides=0|1]
//   GET /chart.svg     PLACE [month=YYYY-MM, default this month] [tides=0|1]
//   GET /              [PLACE] [month=YYYY-MM] [tides=0|1]: the page (app/serve/front_page.h);
//                      without a place the server's own place, or the form alone
// tides=1 adds each day's high and low waters at the station nearest the
// place (a town or a position) as `table --tides` does: to the calendar's
// descriptions, the days' JSON, the chart and the page's table of days. A
// state, the preset place, a place with no station within reach and a
// server without the tide stations are refused (400) as a query is.
//   GET /health        "ok"
// PLACE is one of the forms of app/serve/query_place.h; where a feed is
// given none, the server's own place (its settings file's) when it has one.
// HEAD answers as GET
// without the body.
//
// Each answer fills a run plan and writes the command line's own writers
// into memory: the iCalendar, the JSON and the chart of the same days are
// the same bytes `quillmoor table` writes. Nothing a client sends reads a
// file, names a path or reaches a printer.
//
// Answers: 200 with an ETag (a hash of the body), Cache-Control max-age=3600
// and Vary Accept-Encoding (the one header an answer varies by); the page
// with its Content-Security-Policy; 304 for an If-None-Match that holds the ETag;
// 400 with a one-line plain-text reason (an ambiguous town: the candidates
// on the lines after it) for any unknown, repeated or malformed parameter, a
// range over the limits or a place that cannot be had; 404 for another
// path; 405 for a method other than GET and HEAD; 500 when the answer
// cannot be made. The page refuses as a page: 400 with its forms and the
// reason above them, and a link to each town an ambiguous town could be.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/places/run_place.h"
#include "platform/http_exchange.h"
#include "platform/system_date.h"
#include "report/tide_days.h"

class ServePlaces;
class SharedTime;
class TimeZoneDatabase;

// The high and low waters of `days` days from `start` at the station nearest
// an own place, on the clock of its zone from `zones` (safe for many
// threads). Throws QueryRefusal (app/serve/query_fields.h) for a place with no
// station within reach, another exception when the stations cannot be read.
using DayTidesOfPlace =
    std::function<DayTideSource(const Place& place, CalendarDate start, int days, const TimeZoneDatabase& zones)>;

struct FeedServices {
    const ServePlaces& places;
    const SharedTime& time;      // today's date, the zones
    // Where clients reach the server, the base of the page's links (never
    // the request's Host header): "http://127.0.0.1:8080",
    // "https://fish.example/solunar", without a "/" at the end.
    std::string publicUrl;
    std::optional<RunPlace> ownPlace{};  // the settings file's place, for a query that names none
    DayTidesOfPlace dayTides{};           // tides=1; empty: the server has no tide stations
};

// The limits of the queries.
inline constexpr int mostCalendarMonths = 24;
inline constexpr int defaultCalendarMonths = 13;
inline constexpr int mostDays = 366;
inline constexpr int defaultDays = 7;
inline constexpr int mostReminderMinutes = 1440;

// The answer to `request`; safe to call from many threads at once.
HttpAnswer answerRequest(const HttpRequest& request, const FeedServices& services);
