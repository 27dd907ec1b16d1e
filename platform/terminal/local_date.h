// platform/terminal/local_date.h: the system date from the local clock.
#pragma once

#include "platform/system_date.h"

// Today in the local time zone, read from the system clock each time (so
// that a faked clock is seen as well).
class LocalDate final : public SystemDate {
public:
    CalendarDate today() override;
};
