// report/ics_export.cpp: the solunar periods as iCalendar events (RFC 5545).
#include <libical/ical.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "report/data_exports.h"
#include "report/export_fields.h"

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype utcTime(std::chrono::sys_seconds instant) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(instant.time_since_epoch().count()), 0,
                                         icaltimezone_get_utc_timezone());
}

// 64-bit FNV-1a of the place's identity: the same place gives the same
// identifiers in every run.
std::string placeKey(const std::string& identity) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : identity) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The date without separators: 20261222.
std::string compactDate(const DayRecord& r) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", r.year, r.month, r.day);
    return text;
}

// The text of a component as libical writes it.
std::string componentText(icalcomponent* component) {
    char* text = icalcomponent_as_ical_string_r(component);
    std::string copy(text);
    std::free(text);
    return copy;
}

// Writes the calendar's own lines first, then each day's events as they come,
// then the calendar's end: the same text as the whole calendar written at once.
class ICalendarWriter final : public DayRecordWriter {
public:
    explicit ICalendarWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace& place) override {
        Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillmoor//Quillmoor Times//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        const std::string text = componentText(calendar.get());
        const std::size_t end = text.rfind(calendarEnd);
        out_ << text.substr(0, end);
        tail_ = text.substr(end);
        stamp_ = utcTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        key_ = placeKey(place.identity);
        location_ = place.name;
    }

    void day(const DayRecord& r) override {
        for (const PeriodColumn& column : periodColumns) {
            const std::optional<PeriodSpan>& span = periodIn(r, column.slot);
            if (!span) continue;
            Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
            const std::string uid = compactDate(r) + "-" + std::string(column.key) + "-" + key_ + "@quillmoor";
            icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
            icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp_));
            icalcomponent_add_property(event.get(), icalproperty_new_dtstart(utcTime(utcInstant(r, span->startMinutes))));
            icalcomponent_add_property(event.get(), icalproperty_new_dtend(utcTime(utcInstant(r, span->endMinutes))));
            icalcomponent_add_property(event.get(), icalproperty_new_summary(std::string(column.summary).c_str()));
            icalcomponent_add_property(event.get(), icalproperty_new_location(location_.c_str()));
            icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
            out_ << componentText(event.get());
        }
    }

    void end() override { out_ << tail_; }

private:
    static constexpr std::string_view calendarEnd = "END:VCALENDAR";
    std::ostream& out_;
    std::string tail_;
    icaltimetype stamp_{};
    std::string key_;
    std::string location_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> icalendarWriter(std::ostream& out) { return std::make_unique<ICalendarWriter>(out); }

void writeICalendar(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writeRecords(*icalendarWriter(out), place, records);
}
