/*
 * Turns a day of the year into month and day by walking cumulative month ends, shifted one day for
 * years divisible by 4.
 */
#include "nav/calendar.h"

CalendarDate date_from_day_of_year(int32_t day_of_year, int32_t year) {
  const bool leap = year % 4 == 0;
  // Last day of each month, counted from 1 January.
  int32_t last[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  if (leap) {
    for (int m = 1; m < 12; ++m) ++last[m];
  }
  CalendarDate d;
  if (day_of_year < 1 || day_of_year > last[11]) return d;
  int32_t before = 0;
  for (int m = 0; m < 12; ++m) {
    if (day_of_year <= last[m]) {
      d.month = m + 1;
      // Day 60 of a leap year: last[1] is 60 and before is 31, giving month 2, day 29.
      d.day = day_of_year - before;
      return d;
    }
    before = last[m];
  }
  return d;
}
