#include "platform/terminal/local_date.h"

#include <ctime>

CalendarDate LocalDate::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}
