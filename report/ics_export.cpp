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
        const std::size_t calendarEndAt = text.rfind(calendarEnd);
        out_ << text.substr(0, calendarEndAt);
        tail_ = text.substr(calendarEndAt);
        stamp_ = utcTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        key_ = placeKey(place.identity);
        location_ = place.name;
    }

    void day(const DayRecord& r) override {
        if (!event_) makeEvent();
        for (const PeriodColumn& column : periodColumns) {
            const std::optional<PeriodTimes> period = periodTimes(r, column.slot);
            if (!period) continue;
            const std::string uid = compactDate(r) + "-" + std::string(column.key) + "-" + key_ + "@quillmoor";
            icalproperty_set_uid(uid_, uid.c_str());
            icalproperty_set_dtstart(start_, utcTime(utcInstant(r, period->start)));
            icalproperty_set_dtend(end_, utcTime(utcInstant(r, period->end)));
            icalproperty_set_summary(summary_, std::string(column.summary).c_str());
            // The event as libical writes a component: its lines between
            // BEGIN and END, the ones that never change written once.
            text_.assign(eventBegin_);
            appendPropertyText(uid_);
            text_ += stampText_;
            appendPropertyText(start_);
            appendPropertyText(end_);
            appendPropertyText(summary_);
            text_ += closingText_;
            out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        }
    }

    void end() override { out_ << tail_; }

private:
    // One event whose varying properties are set anew for each period, in
    // the order the calendar lists them.
    void makeEvent() {
        event_.reset(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        uid_ = icalproperty_new_uid("");
        icalcomponent_add_property(event_.get(), uid_);
        icalcomponent_add_property(event_.get(), icalproperty_new_dtstamp(stamp_));
        start_ = icalproperty_new_dtstart(stamp_);
        icalcomponent_add_property(event_.get(), start_);
        end_ = icalproperty_new_dtend(stamp_);
        icalcomponent_add_property(event_.get(), end_);
        summary_ = icalproperty_new_summary("");
        icalcomponent_add_property(event_.get(), summary_);
        icalcomponent_add_property(event_.get(), icalproperty_new_location(location_.c_str()));
        icalcomponent_add_property(event_.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        // The lines of the whole event as libical writes it, cut around the
        // properties that change.
        const std::string whole = componentText(event_.get());
        const std::size_t uidLine = whole.find("UID:");
        const std::size_t locationLine = whole.find("LOCATION:");
        eventBegin_ = whole.substr(0, uidLine);
        stampText_ = propertyText(icalcomponent_get_first_property(event_.get(), ICAL_DTSTAMP_PROPERTY));
        closingText_ = whole.substr(locationLine);
    }

    void appendPropertyText(icalproperty* property) {
        char* text = icalproperty_as_ical_string_r(property);
        text_ += text;
        std::free(text);
    }

    static std::string propertyText(icalproperty* property) {
        char* text = icalproperty_as_ical_string_r(property);
        std::string copy(text);
        std::free(text);
        return copy;
    }

    static constexpr std::string_view calendarEnd = "END:VCALENDAR";
    Component event_;
    std::string eventBegin_;   // BEGIN:VEVENT
    std::string stampText_;    // DTSTAMP, the same for every event
    std::string closingText_;  // LOCATION, TRANSP and END:VEVENT, the same for every event
    std::string text_;
    icalproperty* uid_ = nullptr;
    icalproperty* start_ = nullptr;
    icalproperty* end_ = nullptr;
    icalproperty* summary_ = nullptr;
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
