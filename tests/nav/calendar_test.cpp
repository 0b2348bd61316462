/*
 * Checks date_from_day_of_year against a table of day and year pairs: month edges, 29 February
 * only in a leap year, each year's last day, and out-of-range days that give month and day 0.
 */
#include "nav/calendar.h"

#include <gtest/gtest.h>

TEST(Calendar, DayOfYearToDate) {
  struct Case {
    int32_t day, year, month, day_of_month;
  } cases[] = {
      {1, 2023, 1, 1},     {31, 2023, 1, 31},   {32, 2023, 2, 1}, {59, 2023, 2, 28},
      {60, 2023, 3, 1},    {60, 2024, 2, 29},   {61, 2024, 3, 1}, {365, 2023, 12, 31},
      {365, 2024, 12, 30}, {366, 2024, 12, 31},  // the last day of a leap year is a date
      {366, 2023, 0, 0},   {0, 2023, 0, 0},     {-4, 2024, 0, 0},
  };
  for (const Case& c : cases) {
    const CalendarDate d = date_from_day_of_year(c.day, c.year);
    EXPECT_EQ(d.month, c.month) << c.day << "/" << c.year;
    EXPECT_EQ(d.day, c.day_of_month) << c.day << "/" << c.year;
  }
}
