// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Time zones by their rules: the system's zone database (TZif, with the POSIX rule at its
// end for the years after its last change), the yearly rules that Outlook's and other
// calendars' VTIMEZONE blocks give, and the calendar arithmetic under both. The instants
// below are those that Python's zoneinfo gives for the same zones. How an event's times
// from other calendars end up in the code is proved in EventTimesTest.
#include "content/TimeZone.h"

#include "support/CentralEuropeanTime.h"

#include <gtest/gtest.h>

namespace {

constexpr long long Hour = 3600;

// A wall-clock time or a UTC instant, in seconds since 1970.
long long At(long long Year, int Month, int Day, int Hours = 0, int Minutes = 0) {
  return DaysFromCivil(Year, Month, Day) * 86400 + Hours * Hour + Minutes * 60;
}

TEST(TimeZoneTest, DatesCountDaysFrom1970AndBack) {
  const struct {
    const char* Why;
    int Year, Month, Day;
    long long Days;
  } Cases[] = {
      {"the epoch", 1970, 1, 1, 0},
      {"the day before it", 1969, 12, 31, -1},
      {"after a leap day in a year divisible by 400", 2000, 3, 1, 11017},
      {"1900 had no 29 February", 1900, 3, 1, -25508},
      {"centuries back", 1600, 1, 1, -135140},
      {"a leap day", 2028, 2, 29, 21243},
      {"the day after it", 2028, 3, 1, 21244},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(DaysFromCivil(Case.Year, Case.Month, Case.Day), Case.Days);
    int Year = 0, Month = 0, Day = 0;
    CivilFromDays(Case.Days, Year, Month, Day);
    EXPECT_EQ(Year, Case.Year);
    EXPECT_EQ(Month, Case.Month);
    EXPECT_EQ(Day, Case.Day);
  }
  const struct {
    const char* Why;
    long long Year;
    int Month, Days;
  } Months[] = {
      {"a leap year", 2024, 2, 29},
      {"a century is no leap year", 1900, 2, 28},
      {"unless divisible by 400", 2000, 2, 29},
      {"nor is 2100", 2100, 2, 28},
      {"an ordinary year", 2026, 2, 28},
      {"April", 2026, 4, 30},
      {"December", 2026, 12, 31},
  };
  for (const auto& Case : Months) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(DaysInMonth(Case.Year, Case.Month), Case.Days);
    EXPECT_EQ(IsLeapYear(Case.Year), Case.Month == 2 && Case.Days == 29);
  }
}

TEST(TimeZoneTest, DatabaseZonesChangeAtTheInstantsTheyDo) {
  const struct {
    const char* Why;
    const char* Zone;
    long long Change; // UTC
    int Before, After;
  } Cases[] = {
      {"Central Europe's summer starts at 01:00 UTC", "Europe/Berlin", At(2026, 3, 29, 1), 3600,
       7200},
      {"and ends at 01:00 UTC", "Europe/Berlin", At(2026, 10, 25, 1), 7200, 3600},
      {"America's second Sunday in March", "America/New_York", At(2026, 3, 8, 7), -18000, -14400},
      {"and first Sunday in November", "America/New_York", At(2026, 11, 1, 6), -14400, -18000},
      {"the south's summer ends in April, the day before in UTC", "Australia/Sydney",
       At(2026, 4, 4, 16), 39600, 36000},
      {"past the database's last change: its closing rule", "Europe/Berlin", At(2100, 3, 28, 1),
       3600, 7200},
      {"", "Europe/Berlin", At(2100, 10, 31, 1), 7200, 3600},
      {"before 1970: negative instants", "America/New_York", At(1960, 4, 24, 7), -18000, -14400},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Why) + " " + Case.Zone);
    const auto Zone = TTimeZone::Find(Case.Zone);
    ASSERT_TRUE(Zone);
    EXPECT_EQ(Zone->OffsetAt(Case.Change - 1), Case.Before);
    EXPECT_EQ(Zone->OffsetAt(Case.Change), Case.After);
  }
}

TEST(TimeZoneTest, OnlyZonesOfTheDatabaseAreFound) {
  EXPECT_TRUE(TTimeZone::Find("Europe/Berlin"));
  EXPECT_EQ(TTimeZone::Find("Europe/Berlin"), TTimeZone::Find("Europe/Berlin")) << "cached";
  const struct {
    const char* Why;
    const char* Name;
  } Cases[] = {
      {"nothing", ""},
      {"no such zone", "Mars/Olympus_Mons"},
      {"a folder of zones", "Europe"},
      {"a file of the database that is no zone", "zone.tab"},
      {"a way out of the folder", "../../../etc/passwd"},
      {"an absolute path", "/etc/passwd"},
      {"a way out in the middle", "Europe/../../../../etc/passwd"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_FALSE(TTimeZone::Find(Case.Name)) << Case.Name;
  }
}

// Central European time as an Outlook VTIMEZONE block gives it: last Sunday of March at
// 02:00, last Sunday of October at 03:00.
std::shared_ptr<const TTimeZone> OutlookEurope() {
  return TTimeZone::Yearly(3600, 7200, {3, 5, 0, 0, false, 2 * 3600},
                           {10, 5, 0, 0, false, 3 * 3600});
}

TEST(TimeZoneTest, WallTimesInTheSkippedAndTheRepeatedHour) {
  const auto Zone = OutlookEurope();
  const struct {
    const char* Why;
    long long Wall, Instant, First;
    bool Skipped;
  } Cases[] = {
      {"winter", At(2026, 1, 15, 12), At(2026, 1, 15, 11), At(2026, 1, 15, 11), false},
      {"summer", At(2026, 7, 1, 12), At(2026, 7, 1, 10), At(2026, 7, 1, 10), false},
      {"the last minute before the change", At(2026, 3, 29, 1, 59), At(2026, 3, 29, 0, 59),
       At(2026, 3, 29, 0, 59), false},
      {"a skipped time: the offset before, or on to the change", At(2026, 3, 29, 2, 30),
       At(2026, 3, 29, 1, 30), At(2026, 3, 29, 1), true},
      {"the first time after the gap exists", At(2026, 3, 29, 3), At(2026, 3, 29, 1),
       At(2026, 3, 29, 1), false},
      {"a repeated time: the earlier instant", At(2026, 10, 25, 2, 30), At(2026, 10, 25, 0, 30),
       At(2026, 10, 25, 0, 30), false},
      {"after the repeated hour", At(2026, 10, 25, 3), At(2026, 10, 25, 2), At(2026, 10, 25, 2),
       false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    EXPECT_EQ(Zone->Instant(Case.Wall), Case.Instant);
    bool Skipped = !Case.Skipped;
    EXPECT_EQ(Zone->FirstInstant(Case.Wall, Skipped), Case.First);
    EXPECT_EQ(Skipped, Case.Skipped);
  }
}

TEST(TimeZoneTest, YearlyRulesFallOnTheDaysTheyName) {
  const struct {
    const char* Why;
    TZoneChange ToDaylight, ToStandard;
    long long Change; // UTC; the offsets are 0 and 1 hour
    int Before, After;
  } Cases[] = {
      {"Outlook's week 5 is the last, also in a month with four such days",
       {2, 5, 0, 0, false, 2 * 3600},
       {10, 5, 0, 0, false, 3 * 3600},
       At(2026, 2, 22, 2),
       0,
       3600},
      {"week 2 is the second Sunday",
       {3, 2, 0, 0, false, 2 * 3600},
       {11, 1, 0, 0, false, 2 * 3600},
       At(2026, 3, 8, 2),
       0,
       3600},
      {"a weekday other than Sunday: first Friday",
       {4, 1, 5, 0, false, 0},
       {9, 1, 5, 0, false, 0},
       At(2026, 4, 3),
       0,
       3600},
      {"the change back is in daylight time",
       {3, 5, 0, 0, false, 2 * 3600},
       {10, 5, 0, 0, false, 3 * 3600},
       At(2026, 10, 25, 2),
       3600,
       0},
      {"POSIX Jn never counts 29 February: J60 is 1 March",
       {0, 1, 0, 60, true, 0},
       {0, 1, 0, 300, true, 0},
       At(2028, 3, 1),
       0,
       3600},
      {"POSIX n counts it: day 59 is 29 February in a leap year",
       {0, 1, 0, 59, false, 0},
       {0, 1, 0, 300, false, 0},
       At(2028, 2, 29),
       0,
       3600},
      {"and 1 March in another",
       {0, 1, 0, 59, false, 0},
       {0, 1, 0, 300, false, 0},
       At(2027, 3, 1),
       0,
       3600},
      {"the south: daylight time over the new year",
       {10, 1, 0, 0, false, 2 * 3600},
       {4, 1, 0, 0, false, 3 * 3600},
       At(2026, 10, 4, 2),
       0,
       3600},
      {"",
       {10, 1, 0, 0, false, 2 * 3600},
       {4, 1, 0, 0, false, 3 * 3600},
       At(2026, 4, 5, 2),
       3600,
       0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const auto Zone = TTimeZone::Yearly(0, 3600, Case.ToDaylight, Case.ToStandard);
    EXPECT_EQ(Zone->OffsetAt(Case.Change - 1), Case.Before);
    EXPECT_EQ(Zone->OffsetAt(Case.Change), Case.After);
  }
}

TEST(TimeZoneTest, AFixedOffsetNeverChanges) {
  const auto India = TTimeZone::Fixed(19800);
  for (const long long Wall : {At(1950, 6, 1), At(2026, 3, 29, 2, 30), At(2400, 12, 31, 23)}) {
    SCOPED_TRACE(Wall);
    EXPECT_EQ(India->OffsetAt(Wall), 19800);
    EXPECT_EQ(India->Instant(Wall), Wall - 19800);
  }
}

class LocalTimeTest : public TCentralEuropeanTimeTest {};

TEST_F(LocalTimeTest, TheMachinesLocalTimeFollowsTZ) {
  EXPECT_EQ(LocalOffsetAt(At(2026, 1, 15)), 3600);
  EXPECT_EQ(LocalOffsetAt(At(2026, 7, 1)), 7200);
  bool Skipped = false;
  EXPECT_EQ(WallInstant(At(2026, 3, 29, 2, 30), LocalOffsetAt, &Skipped), At(2026, 3, 29, 1));
  EXPECT_TRUE(Skipped);
  EXPECT_EQ(WallInstant(At(2026, 10, 25, 2, 30), LocalOffsetAt), At(2026, 10, 25, 0, 30));
}

} // namespace
