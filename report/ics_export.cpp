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
    ICalendarWriter(std::ostream& out, std::optional<std::chrono::sys_seconds> madeAt) : out_(out), madeAt_(madeAt) {}

    void begin(const ExportPlace& place) override {
        Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillmoor//Quillmoor Times//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        const std::string text = componentText(calendar.get());
        const std::size_t calendarEndAt = text.rfind(calendarEnd);
        out_ << text.substr(0, calendarEndAt);
        tail_ = text.substr(calendarEndAt);
        stamp_ = utcTime(madeAt_ ? *madeAt_ : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        key_ = placeKey(place.identity);
        location_ = place.name;
    }

    void day(const DayRecord& r) override {
        if (!event_) makeEvent();
        const std::string date = compactDate(r);
        for (const PeriodColumn& column : periodColumns) {
            const std::optional<PeriodTimes> period = periodTimes(r, column.slot);
            if (!period) continue;
            // The event as libical writes a component: its lines between
            // BEGIN and END, those that never change as libical wrote them
            // once, the UID and the two UTC times (short lines of plain
            // letters and digits, which libical neither folds nor escapes)
            // in the same form.
            text_.assign(eventBegin_);
            text_ += "UID:";
            text_ += date;
            text_ += '-';
            text_ += column.key;
            text_ += '-';
            text_ += key_;
            text_ += "@quillmoor\r\n";
            text_ += stampText_;
            appendUtcLine(text_, "DTSTART:", utcInstant(r, period->start));
            appendUtcLine(text_, "DTEND:", utcInstant(r, period->end));
            text_ += column.slot == PeriodSlot::MajorAm || column.slot == PeriodSlot::MajorPm ? majorSummary_ : minorSummary_;
            text_ += closingText_;
            out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        }
    }

    void end() override { out_ << tail_; }

private:
    // One event as libical writes it, cut around the properties that change
    // from period to period.
    void makeEvent() {
        event_.reset(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        icalcomponent_add_property(event_.get(), icalproperty_new_uid(""));
        icalcomponent_add_property(event_.get(), icalproperty_new_dtstamp(stamp_));
        icalcomponent_add_property(event_.get(), icalproperty_new_dtstart(stamp_));
        icalcomponent_add_property(event_.get(), icalproperty_new_dtend(stamp_));
        icalproperty* summary = icalproperty_new_summary("");
        icalcomponent_add_property(event_.get(), summary);
        icalcomponent_add_property(event_.get(), icalproperty_new_location(location_.c_str()));
        icalcomponent_add_property(event_.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        const std::string whole = componentText(event_.get());
        const std::size_t uidLine = whole.find("UID:");
        const std::size_t locationLine = whole.find("LOCATION:");
        eventBegin_ = whole.substr(0, uidLine);
        stampText_ = propertyText(icalcomponent_get_first_property(event_.get(), ICAL_DTSTAMP_PROPERTY));
        closingText_ = whole.substr(locationLine);
        for (const PeriodColumn& column : periodColumns) {
            icalproperty_set_summary(summary, std::string(column.summary).c_str());
            const bool major = column.slot == PeriodSlot::MajorAm || column.slot == PeriodSlot::MajorPm;
            (major ? majorSummary_ : minorSummary_) = propertyText(summary);
        }
    }

    // `value` (0 or more) in `width` decimal digits, leading zeros kept;
    // past the last digit written.
    static char* digits(char* at, int value, int width) {
        for (int k = width - 1; k >= 0; --k) {
            at[k] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        return at + width;
    }

    // "DTSTART:20270101T172400Z" and the line's end, as libical writes a UTC
    // date-time property.
    static void appendUtcLine(std::string& text, std::string_view name, std::chrono::sys_seconds instant) {
        const std::chrono::sys_days midnight = std::chrono::floor<std::chrono::days>(instant);
        const std::chrono::year_month_day date{midnight};
        const std::chrono::hh_mm_ss<std::chrono::seconds> time{instant - midnight};
        char line[32];
        char* at = line;
        at = digits(at, static_cast<int>(date.year()), 4);
        at = digits(at, static_cast<int>(static_cast<unsigned>(date.month())), 2);
        at = digits(at, static_cast<int>(static_cast<unsigned>(date.day())), 2);
        *at++ = 'T';
        at = digits(at, static_cast<int>(time.hours().count()), 2);
        at = digits(at, static_cast<int>(time.minutes().count()), 2);
        at = digits(at, static_cast<int>(time.seconds().count()), 2);
        text += name;
        text.append(line, static_cast<std::size_t>(at - line));
        text += "Z\r\n";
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
    std::string majorSummary_;  // SUMMARY:Major period
    std::string minorSummary_;  // SUMMARY:Minor period
    std::string text_;
    std::ostream& out_;
    std::optional<std::chrono::sys_seconds> madeAt_;
    std::string tail_;
    icaltimetype stamp_{};
    std::string key_;
    std::string location_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> icalendarWriter(std::ostream& out, std::optional<std::chrono::sys_seconds> madeAt) {
    return std::make_unique<ICalendarWriter>(out, madeAt);
}

void writeICalendar(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writeRecords(*icalendarWriter(out), place, records);
}
