// The calendar date from the simulator's zulu day of the year and year, as
// the ONS INIT page shows it.
#pragma once

#include <cstdint>

struct CalendarDate {
  int32_t month = 0;  // 1..12, 0 when the day is outside the year
  int32_t day = 0;    // 1..31, 0 likewise
};

// Day 1 is 1 January; February has 29 days when the year is divisible by 4,
// so day 366 of such a year is 31 December. A day below 1 or past the end of
// the year gives month 0, day 0.
CalendarDate date_from_day_of_year(int32_t day_of_year, int32_t year);
