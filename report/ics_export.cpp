// report/ics_export.cpp: the solunar periods and the moon's principal phases
// as iCalendar events (RFC 5545, the calendar's name as RFC 7986 and the
// common X-WR- properties give it), every line written by libical.
#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "report/data_exports.h"
#include "report/day_time_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/ical_text_line.h"
#include "report/reader_words.h"

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct PropertyFree {
    void operator()(icalproperty* p) const { icalproperty_free(p); }
};
using Property = std::unique_ptr<icalproperty, PropertyFree>;

// A text libical made, freed once copied.
std::string ownedText(char* text) {
    std::string copy(text);
    std::free(text);
    return copy;
}

std::string componentText(icalcomponent* component) { return ownedText(icalcomponent_as_ical_string_r(component)); }

std::string propertyText(icalproperty* property) { return ownedText(icalproperty_as_ical_string_r(property)); }

// A property's line as libical writes it, the property freed.
std::string lineOf(icalproperty* property) { return propertyText(Property(property).get()); }

// The instant as libical's time in UTC, made from its calendar fields.
icaltimetype utcTime(std::chrono::sys_seconds instant) {
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock{instant - day};
    icaltimetype time = icaltime_null_time();
    time.year = static_cast<int>(date.year());
    time.month = static_cast<int>(static_cast<unsigned>(date.month()));
    time.day = static_cast<int>(static_cast<unsigned>(date.day()));
    time.hour = static_cast<int>(clock.hours().count());
    time.minute = static_cast<int>(clock.minutes().count());
    time.second = static_cast<int>(clock.seconds().count());
    time.zone = icaltimezone_get_utc_timezone();
    return time;
}

// utcTime of instants that come a few days apart, the calendar fields of
// the last day kept.
class UtcTimes {
public:
    UtcTimes() : null_(icaltime_null_time()), utc_(icaltimezone_get_utc_timezone()) {}

    icaltimetype operator()(std::chrono::sys_seconds instant) {
        const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(instant);
        if (day != day_) {
            day_ = day;
            date_ = std::chrono::year_month_day{day};
        }
        const auto seconds = static_cast<int>((instant - day).count());
        icaltimetype time = null_;
        time.year = static_cast<int>(date_.year());
        time.month = static_cast<int>(static_cast<unsigned>(date_.month()));
        time.day = static_cast<int>(static_cast<unsigned>(date_.day()));
        time.hour = seconds / 3600;
        time.minute = seconds / 60 % 60;
        time.second = seconds % 60;
        time.zone = utc_;
        return time;
    }

private:
    icaltimetype null_;
    const icaltimezone* utc_;
    std::chrono::sys_days day_{std::chrono::days{std::numeric_limits<int>::min()}};
    std::chrono::year_month_day date_{};
};

// The date of a record without separators: 20261222.
std::string compactDate(const DayRecord& r) {
    const DayTimeText times(r);
    const std::string_view date = times.date();  // 2026-12-22
    std::string text;
    text.reserve(8);
    text.append(date.substr(0, 4)).append(date.substr(5, 2)).append(date.substr(8, 2));
    return text;
}

// The place's part of the identifiers: its position to four decimals,
// "44.9800N093.2700W". The name is left out, so that a place renamed keeps
// its identifiers.
std::string positionKey(const ExportPlace& place) {
    char text[48];
    std::snprintf(text, sizeof text, "%07.4f%c%08.4f%c", std::fabs(place.latitude), place.latitude < 0 ? 'S' : 'N',
                  std::fabs(place.longitude), place.longitude < 0 ? 'W' : 'E');
    return text;
}

// "Sunrise 5:26 a.m., sunset 8:51 p.m.": each event's words with its time
// ("Sunrise {1}"), or its words for a day without it ("no sunset").
struct EventWords {
    const char* at;
    const char* none;
};

void appendEventPair(std::string& text, const EventWords& first, const std::optional<int>& a, const EventWords& second,
                     const std::optional<int>& b) {
    const auto one = [&text](const EventWords& words, const std::optional<int>& minutes) {
        if (minutes)
            appendFilledIn(text, translated(words.at), {clockWords(*minutes)});
        else
            text += translated(words.none);
    };
    one(first, a);
    text += ", ";
    one(second, b);
}

// The day in a few lines appended to `text`: its rating, the moon, the
// sun's and the moon's rises and sets.
void appendDayDescription(std::string& text, const DayRecord& r) {
    if (r.rating) {
        appendFilledIn(text, translated("Day rating {1} ({2} of 4)"),
                       {ratingStars(*r.rating), std::to_string(*r.rating)});
        text += '\n';
    }
    if (r.glance.moon) {
        appendFilledIn(text, translated("Moon: {1}"), {moonWords(*r.glance.moon)});
        text += '\n';
    }
    appendEventPair(text, {translatable("Sunrise {1}"), translatable("No sunrise")}, r.sunrise,
                    {translatable("sunset {1}"), translatable("no sunset")}, r.sunset);
    text += '\n';
    appendEventPair(text, {translatable("Moonrise {1}"), translatable("No moonrise")}, r.moonrise,
                    {translatable("moonset {1}"), translatable("no moonset")}, r.moonset);
}

// "Tides in ft above Mean Lower Low Water at STATION: low 5:42 AM -1.7,
// high 12:34 PM 3.9": the day's high and low waters, on a line of their own.
std::string tideWords(const TideHeading& heading, const DayRecord& r) {
    std::string text = "\nTides in " + heading.unit + " above " + heading.datum + " at " + heading.station + ":";
    if (r.tides.empty()) text += " none";
    for (std::size_t k = 0; k < r.tides.size(); ++k) {
        char height[32];
        std::snprintf(height, sizeof height, " %.1f", r.tides[k].height);
        text += std::string(k == 0 ? " " : ", ") + (r.tides[k].high ? "high " : "low ") +
                clockWords(r.tides[k].time.minutes) + height;
    }
    return text;
}

// The summary of a principal phase's day: "Full moon {1}", the time in place of {1}.
const char* phaseSummary(sky::PrincipalPhase phase) {
    switch (phase) {
    case sky::PrincipalPhase::NewMoon:
        return translated("New moon {1}");
    case sky::PrincipalPhase::FirstQuarter:
        return translated("First quarter {1}");
    case sky::PrincipalPhase::FullMoon:
        return translated("Full moon {1}");
    case sky::PrincipalPhase::LastQuarter:
        break;
    }
    return translated("Last quarter {1}");
}

// The zone's rules as libical builds them from the time-zone database, a
// VTIMEZONE under the zone's own name: written once for each zone the
// process writes calendars in (libical's zones stay as they are while it
// runs), the same text as written within the calendar.
std::string zoneComponentText(icaltimezone* zone, const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::string, std::less<>> written;
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto found = written.find(name); found != written.end()) return found->second;
    const Component timezone(icalcomponent_new_clone(icaltimezone_get_component(zone)));
    icalproperty_set_tzid(icalcomponent_get_first_property(timezone.get(), ICAL_TZID_PROPERTY), name.c_str());
    return written.emplace(name, componentText(timezone.get())).first->second;
}

// The most stars and one more place for a day without a rating.
constexpr int ratingKinds = 6;

// A property's line cut around its value, so that each event puts its own
// value in between; not usable when libical folded the line, and the
// events then write theirs whole.
struct LineAroundValue {
    std::string before, after;
    bool usable = false;
};

// `property`'s line around `value`, the text its value is written as (and a
// Z of UTC after it), the property freed.
LineAroundValue lineAround(icalproperty* property, std::string_view value) {
    const std::string text = lineOf(property);
    LineAroundValue line;
    const std::size_t at = text.find(value);
    if (at == std::string::npos || text.find("\r\n ") != std::string::npos) return line;
    std::size_t valueEnd = at + value.size();
    if (valueEnd < text.size() && text[valueEnd] == 'Z') ++valueEnd;
    line.before = text.substr(0, at);
    line.after = text.substr(valueEnd);
    line.usable = true;
    return line;
}

// The template events' time, 1970-01-02 03:04:05, and its value's text.
constexpr std::chrono::sys_seconds templateInstant{std::chrono::seconds{97445}};
constexpr std::string_view templateValue = "19700102T030405";
// The template all-day events' date's value.
constexpr std::string_view templateDateValue = "19700102";

// Writes the calendar's own lines and its time zone first, then each day's
// events as they come, then the calendar's end: the same text as the whole
// calendar written at once.
class ICalendarWriter final : public DayRecordWriter {
public:
    ICalendarWriter(std::ostream& out, CalendarOptions options, std::optional<std::chrono::sys_seconds> madeAt)
        : out_(out), options_(options), madeAt_(madeAt) {}

    void begin(const ExportPlace& place) override {
        zone_ = place.zoneName.empty() ? nullptr : icaltimezone_get_builtin_timezone(place.zoneName.c_str());
        tides_ = place.tides;
        zoneName_ = place.zoneName;
        const std::string name = filledIn(translated("Solunar periods - {1}"), {readablePlaceName(place.name)});
        Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillmoor//Quillmoor Times//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
        icalcomponent_add_property(calendar.get(), icalproperty_new_name(name.c_str()));
        addExtension(calendar.get(), "X-WR-CALNAME", name);
        if (zone_ != nullptr) addExtension(calendar.get(), "X-WR-TIMEZONE", zoneName_);
        // The calendar's properties, then its one component, the zone's.
        const std::string text = componentText(calendar.get());
        const std::size_t calendarEndAt = text.rfind(calendarEnd);
        out_ << std::string_view(text).substr(0, calendarEndAt);
        if (zone_ != nullptr) out_ << zoneComponentText(zone_, zoneName_);
        tail_ = text.substr(calendarEndAt);

        key_ = positionKey(place);
        stamp_ = utcTime(madeAt_ ? *madeAt_ : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        stampLine_ = lineOf(icalproperty_new_dtstamp(stamp_));
        closingLines_ = lineOf(icalproperty_new_location(place.name.c_str())) +
                        lineOf(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        startLine_ = lineAround(timeProperty(ICAL_DTSTART_PROPERTY, templateTime()), templateValue);
        endLine_ = lineAround(timeProperty(ICAL_DTEND_PROPERTY, templateTime()), templateValue);
        uidLine_ = lineAround(icalproperty_new_uid("x"), "x");
        phaseStartLine_ = lineAround(icalproperty_new_dtstart(templateDate()), templateDateValue);
        phaseEndLine_ = lineAround(icalproperty_new_dtend(templateDate()), templateDateValue);
        transpLine_ = lineOf(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    }

    void day(const DayRecord& r) override {
        if (zone_ != nullptr) coverZoneUntil(r.year);
        const std::string date = compactDate(r);
        // The words and their line made in the writer's own room, kept from
        // day to day.
        words_.clear();
        appendDayDescription(words_, r);
        if (tides_) words_ += tideWords(*tides_, r);
        // libical's own line, written here without its general writer.
        description_.clear();
        if (!appendIcalTextLine(description_, "DESCRIPTION", words_))
            description_ = lineOf(icalproperty_new_description(words_.c_str()));
        const std::string& description = description_;
        dayOffset_ = zone_ != nullptr ? dayZoneOffset(r) : std::nullopt;
        // The day's events gathered and written at once.
        text_.clear();
        for (const PeriodEvent& period : r.periods) {
            if (options_.majorPeriodsOnly && !period.major) continue;
            text_ += eventBegin;
            appendUid(date, periodKey(period));
            text_ += stampLine_;
            // Each time at its instant: an own place's with its clock's
            // offset then.
            appendTime(startLine_, ICAL_DTSTART_PROPERTY, utcInstant(r, period.start));
            appendTime(endLine_, ICAL_DTEND_PROPERTY, utcInstant(r, period.end));
            const PeriodKind& kind = periodKind(period.major, r.rating);
            text_ += kind.summaryLine;
            text_ += description;
            text_ += closingLines_;
            text_ += kind.alarm;
            text_ += eventEnd;
        }
        if (r.glance.moon && r.glance.moon->phase) writePhase(r, date, *r.glance.moon->phase);
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }

    void end() override { out_ << tail_; }

private:
    // The summary and alarm of a kind of period on a day of a rating.
    struct PeriodKind {
        std::string summaryLine;
        std::string alarm;  // empty without --remind
        bool made = false;
    };

    static void addExtension(icalcomponent* component, const char* name, const std::string& value) {
        icalproperty* property = icalproperty_new_x(value.c_str());
        icalproperty_set_x_name(property, name);
        icalcomponent_add_property(component, property);
    }

    // The template's time, in UTC or read on the zone's clock.
    icaltimetype templateTime() const {
        icaltimetype time = utcTime(templateInstant);
        if (zone_ != nullptr) time.zone = zone_;
        return time;
    }

    // A DTSTART or DTEND property of a time, with the zone's name as its
    // TZID when the calendar has a zone.
    icalproperty* timeProperty(icalproperty_kind kind, icaltimetype time) const {
        icalproperty* property =
            kind == ICAL_DTSTART_PROPERTY ? icalproperty_new_dtstart(time) : icalproperty_new_dtend(time);
        if (zone_ != nullptr) icalproperty_add_parameter(property, icalparameter_new_tzid(zoneName_.c_str()));
        return property;
    }

    // libical works the zone's changes out from the zone's start up to a
    // few years past the year asked for, and anew from the start whenever a
    // later year is asked: every sixth year of a long run. Asked ahead for a
    // year as far again as the run has come (at least five years), it works
    // them out a few times in all, each time over twice the years or more.
    // The offsets it gives are the same however far it has worked them out.
    void coverZoneUntil(int year) {
        constexpr int fewYears = 5;
        // The year after: a period may end on the next year's first day.
        const int needed = year + 1;
        if (coveredFirstYear_ == 0) {
            coveredFirstYear_ = year;
            coveredYear_ = year + fewYears;  // libical's own first working-out reaches so far
        }
        if (needed <= coveredYear_) return;
        coveredYear_ = needed + std::max(fewYears, needed - coveredFirstYear_);
        icaltimetype ahead = icaltime_null_time();
        ahead.year = coveredYear_;
        ahead.month = 1;
        ahead.day = 1;
        ahead.zone = icaltimezone_get_utc_timezone();
        int daylight = 0;
        icaltimezone_get_utc_offset_of_utc_time(zone_, &ahead, &daylight);
    }

    // libical's offset of the zone from UTC at an instant, seconds.
    int zoneOffset(std::chrono::sys_seconds instant) {
        icaltimetype utc = utcTimes_(instant);
        int daylight = 0;
        return icaltimezone_get_utc_offset_of_utc_time(zone_, &utc, &daylight);
    }

    // The offset libical gives every instant of the day's events, when it
    // gives the same at their last and at an instant no later than their
    // first and at most two days before the last (the last of the day
    // before, else their first): the zone's offset changes months apart,
    // never twice within two days, so that it holds between the two. None
    // where the day's events straddle a change.
    std::optional<int> dayZoneOffset(const DayRecord& r) {
        std::optional<std::chrono::sys_seconds> first, last;
        const auto widen = [&](std::chrono::sys_seconds at) {
            if (!first || at < *first) first = at;
            if (!last || at > *last) last = at;
        };
        for (const PeriodEvent& period : r.periods) {
            if (options_.majorPeriodsOnly && !period.major) continue;
            widen(utcInstant(r, period.start));
            widen(utcInstant(r, period.end));
        }
        if (!last) return std::nullopt;
        constexpr std::chrono::seconds twoDays{2 * 86400};
        const ZoneAnchor before = lastAnchor_;
        lastAnchor_ = ZoneAnchor{*last, zoneOffset(*last), true};
        if (before.made && before.at <= *first && *last - before.at <= twoDays && before.offset == lastAnchor_.offset)
            return lastAnchor_.offset;
        if (*first == *last) return lastAnchor_.offset;
        if (*last - *first <= twoDays && zoneOffset(*first) == lastAnchor_.offset) return lastAnchor_.offset;
        return std::nullopt;
    }

    // The instant as the events write it: in UTC, or as the zone's clock
    // shows it (at the day's offset where dayZoneOffset found one), as UTC's
    // calendar fields of that reading.
    std::chrono::sys_seconds shownTime(std::chrono::sys_seconds instant) {
        if (zone_ == nullptr) return instant;
        return instant + std::chrono::seconds{dayOffset_ ? *dayOffset_ : zoneOffset(instant)};
    }

    void appendTime(const LineAroundValue& line, icalproperty_kind kind, std::chrono::sys_seconds instant) {
        const std::chrono::sys_seconds shown = shownTime(instant);
        if (!line.usable) {
            icaltimetype time = utcTimes_(shown);
            if (zone_ != nullptr) time.zone = zone_;
            text_ += lineOf(timeProperty(kind, time));
            return;
        }
        // The value's digits in libical's form, 20270101T172400 with the Z
        // of UTC where the calendar has no zone, written into a buffer and
        // appended at once, the line around them libical's; the date's
        // digits kept for the day.
        const std::chrono::sys_days shownDay = std::chrono::floor<std::chrono::days>(shown);
        if (shownDay != shownDay_) {
            shownDay_ = shownDay;
            const std::chrono::year_month_day date{shownDay};
            putDateDigits(shownDate_.data(), static_cast<int>(date.year()),
                          static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())));
        }
        const auto seconds = static_cast<int>((shown - shownDay).count());
        char value[sizeof "20270101T172400Z"];
        std::copy(shownDate_.begin(), shownDate_.end(), value);
        char* at = value + shownDate_.size();
        *at++ = 'T';
        at = putTwoDigits(at, seconds / 3600);
        at = putTwoDigits(at, seconds / 60 % 60);
        at = putTwoDigits(at, seconds % 60);
        if (zone_ == nullptr) *at++ = 'Z';
        text_ += line.before;
        text_.append(value, at);
        text_ += line.after;
    }

    // "UID:20261222-major_am-44.9800N093.2700W@quillmoor": the date, the
    // period and the place's position, nothing libical would escape or fold.
    void appendUid(const std::string& date, std::string_view what) {
        if (!uidLine_.usable) {
            const std::string uid = date + "-" + std::string(what) + "-" + key_ + "@quillmoor";
            text_ += lineOf(icalproperty_new_uid(uid.c_str()));
            return;
        }
        text_ += uidLine_.before;
        text_ += date;
        text_ += '-';
        text_ += what;
        text_ += '-';
        text_ += key_;
        text_ += "@quillmoor";
        text_ += uidLine_.after;
    }

    const PeriodKind& periodKind(bool major, const std::optional<int>& rating) {
        const std::size_t index = static_cast<std::size_t>(rating ? *rating : ratingKinds - 1);
        PeriodKind& kind = kinds_[major ? 1 : 0][index < ratingKinds ? index : ratingKinds - 1];
        if (kind.made) return kind;
        std::string summary = major ? translated("Major period") : translated("Minor period");
        if (rating && *rating > 0) summary.append(" ").append(filledStars(*rating));
        kind.summaryLine = lineOf(icalproperty_new_summary(summary.c_str()));
        if (options_.remindMinutes) {
            Component alarm(icalcomponent_new(ICAL_VALARM_COMPONENT));
            icalcomponent_add_property(alarm.get(), icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(alarm.get(), icalproperty_new_description(summary.c_str()));
            icaltriggertype trigger{};
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_from_int(-*options_.remindMinutes * 60);
            icalcomponent_add_property(alarm.get(), icalproperty_new_trigger(trigger));
            kind.alarm = componentText(alarm.get());
        }
        kind.made = true;
        return kind;
    }

    // The template's date, 1970-01-02, as an all-day event's.
    static icaltimetype templateDate() {
        icaltimetype date = icaltime_null_date();
        date.year = 1970;
        date.month = 1;
        date.day = 2;
        return date;
    }

    // An all-day event on the day of a principal phase: "Full moon 23:44",
    // after the day's periods. Made from libical's lines of the template
    // where they could be cut around their values, else by libical whole.
    void writePhase(const DayRecord& r, const std::string& date, const PhaseMoment& phase) {
        std::string key(principalPhaseName(phase.phase));
        for (char& c : key)
            if (c == ' ') c = '_';
        const std::string summary = filledIn(phaseSummary(phase.phase), {clockWords(phase.time.minutes)});
        const std::optional<std::string> summaryLine = icalTextLine("SUMMARY", summary);
        if (summaryLine && uidLine_.usable && phaseStartLine_.usable && phaseEndLine_.usable) {
            text_ += eventBegin;
            appendUid(date, key);
            text_ += stampLine_;
            const std::chrono::sys_days phaseDay =
                std::chrono::year_month_day{std::chrono::year{r.year}, std::chrono::month{static_cast<unsigned>(r.month)},
                                            std::chrono::day{static_cast<unsigned>(r.day)}};
            appendDateLine(phaseStartLine_, phaseDay);
            appendDateLine(phaseEndLine_, phaseDay + std::chrono::days{1});
            text_ += *summaryLine;
            text_ += transpLine_;
            text_ += eventEnd;
            return;
        }
        writePhaseByLibical(r, date, key, summary);
    }

    // A date's line from its template: 20261222 between libical's parts.
    void appendDateLine(const LineAroundValue& line, std::chrono::sys_days day) {
        const std::chrono::year_month_day date{day};
        char value[8];
        char* at = putDateDigits(value, static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                                 static_cast<int>(static_cast<unsigned>(date.day())));
        text_ += line.before;
        text_.append(value, at);
        text_ += line.after;
    }

    void writePhaseByLibical(const DayRecord& r, const std::string& date, const std::string& key,
                             const std::string& summary) {
        Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        const std::string uid = date + "-" + key + "-" + key_ + "@quillmoor";
        icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp_));
        icaltimetype wholeDay = icaltime_null_date();
        wholeDay.year = r.year;
        wholeDay.month = r.month;
        wholeDay.day = r.day;
        icalcomponent_add_property(event.get(), icalproperty_new_dtstart(wholeDay));
        icalcomponent_add_property(event.get(),
                                   icalproperty_new_dtend(icaltime_add(wholeDay, icaldurationtype_from_int(86400))));
        icalcomponent_add_property(event.get(), icalproperty_new_summary(summary.c_str()));
        icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        text_ += componentText(event.get());
    }

    static constexpr std::string_view calendarEnd = "END:VCALENDAR";
    static constexpr std::string_view eventBegin = "BEGIN:VEVENT\r\n";
    static constexpr std::string_view eventEnd = "END:VEVENT\r\n";
    std::ostream& out_;
    CalendarOptions options_;
    std::optional<std::chrono::sys_seconds> madeAt_;
    icaltimezone* zone_ = nullptr;
    int coveredFirstYear_ = 0;  // the first day's year, 0 before it
    int coveredYear_ = 0;       // the last year libical has the zone's changes of, at least
    // The last instant libical was asked the zone's offset at, and that offset (seconds).
    struct ZoneAnchor {
        std::chrono::sys_seconds at{};
        int offset = 0;
        bool made = false;
    };
    ZoneAnchor lastAnchor_;
    std::optional<int> dayOffset_;  // the offset of all the day's events, where one holds
    std::optional<TideHeading> tides_;
    std::string zoneName_;
    std::string tail_;
    std::string key_;
    std::string stampLine_;
    std::string closingLines_;  // LOCATION and TRANSP, the same for every period
    icaltimetype stamp_{};
    LineAroundValue uidLine_, startLine_, endLine_;
    UtcTimes utcTimes_;  // the events' times
    // The day of the last time appendTime wrote and its date's digits.
    std::chrono::sys_days shownDay_{std::chrono::days{std::numeric_limits<int>::min()}};
    std::array<char, 8> shownDate_{};
    LineAroundValue phaseStartLine_, phaseEndLine_;  // an all-day event's dates
    std::string transpLine_;
    std::array<std::array<PeriodKind, ratingKinds>, 2> kinds_{};
    std::string text_;
    std::string words_, description_;  // the day's description and its line
};

}  // namespace

std::unique_ptr<DayRecordWriter> icalendarWriter(std::ostream& out, CalendarOptions options,
                                                 std::optional<std::chrono::sys_seconds> madeAt) {
    return std::make_unique<ICalendarWriter>(out, options, madeAt);
}

void writeICalendar(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writeRecords(*icalendarWriter(out), place, records);
}
