// platform/system_date.h: the system date service.
#pragma once

struct CalendarDate {
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int year = 0;   // four digits
};

class SystemDate {
public:
    virtual ~SystemDate() = default;
    // Today's local date.
    virtual CalendarDate today() = 0;
};
