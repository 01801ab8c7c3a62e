// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Time zones by their rules, read from the TZ database's files (TZif) or built from an
// iCalendar VTIMEZONE. Nothing here touches the process's TZ or calls tzset, so any
// thread may use them at any time. Times are seconds since 1970-01-01 00:00: an instant
// in UTC, or a wall-clock time counted as if it were one.

// A yearly change, as a POSIX TZ rule ("M3.5.0/2") or an iCalendar RRULE
// (FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU) gives it.
struct TZoneChange {
  int Month = 0;             // 1 to 12, with Week and Weekday; 0 for a day of the year
  int Week = 1;              // 1 to 4, 5 for the last
  int Weekday = 0;           // 0 Sunday to 6 Saturday
  int DayOfYear = 0;         // for Month 0: 0 to 365, counting 29 February...
  bool SkipsLeapDay = false; // ...or 1 to 365, never counting it (POSIX "Jn")
  int Seconds = 2 * 3600;    // wall-clock time of the change, in the offset before it
};

class TTimeZone {
public:
  // A zone of the TZ database ($TZDIR, else the system's zoneinfo folder) by its name,
  // such as "Europe/Berlin"; null for a name that is unknown, is no file of the database,
  // or could leave the folder. Results are cached (at most a few hundred), guarded by a
  // mutex.
  static std::shared_ptr<const TTimeZone> Find(const std::string& Name);
  // A zone with one offset, or two with the yearly changes between them (Daylight
  // starts at ToDaylight, Standard at ToStandard). Offsets in seconds east of UTC.
  static std::shared_ptr<const TTimeZone> Fixed(int Offset);
  static std::shared_ptr<const TTimeZone>
  Yearly(int Standard, int Daylight, const TZoneChange& ToDaylight, const TZoneChange& ToStandard);

  // The offset east of UTC, in seconds, in effect at the instant UTC.
  int OffsetAt(long long UTC) const;
  // The instant of a wall-clock time here. Of two instants (the hour that repeats), the
  // earlier; a time that the clocks skip counts in the offset before the change.
  long long Instant(long long Wall) const;
  // The same, but a time that the clocks skip moves on to the first that exists (the
  // change itself), as calendars take it; Skipped says whether it did.
  long long FirstInstant(long long Wall, bool& Skipped) const;

private:
  TTimeZone() = default;
  int RuleOffsetAt(long long UTC) const;
  friend bool ReadTZif(const std::string& Bytes, TTimeZone& Zone);

  // From the database: the offset before the first change, then each change's instant
  // and the offset it brings; after the last one, the yearly rule if there is one.
  int FInitial = 0;
  std::vector<long long> FChanges;
  std::vector<int> FOffsets;
  bool FHasRule = false, FHasDaylight = false;
  int FStandard = 0, FDaylight = 0;
  TZoneChange FToDaylight, FToStandard;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long Year, int Month, int Day);
void CivilFromDays(long long Days, int& Year, int& Month, int& Day);
// Gregorian leap years, and the days of Month (1 to 12) in Year.
bool IsLeapYear(long long Year);
int DaysInMonth(long long Year, int Month);

// The offset east of UTC, in seconds, of the machine's local time at the instant UTC
// (localtime_r, which follows TZ).
int LocalOffsetAt(long long UTC);
// The instant of wall-clock time Wall where OffsetAt gives the offset east of UTC at an
// instant, as TTimeZone::Instant; with Skipped, as TTimeZone::FirstInstant.
long long WallInstant(long long Wall, const std::function<int(long long)>& OffsetAt,
                      bool* Skipped = nullptr);
