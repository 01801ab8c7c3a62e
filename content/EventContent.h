// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/CodeContent.h"

#include <optional>
#include <string>
#include <vector>

// A wall-clock time in the machine's local time zone, as a date-time field shows it.
struct TLocalDateTime {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

// The years an event's dates may lie in: what ZXing's parser and calendars read back
// (a year of five digits is no date to them).
inline constexpr int FirstEventYear = 1900, LastEventYear = 9998;

// An event for the calendar: one iCalendar VEVENT, with no VCALENDAR around it (iPhones
// refuse the wrapper in a code).
class TEventContent : public TStringContent {
public:
  void SetSummary(const std::string& Value);
  void SetLocation(const std::string& Value);
  void SetDescription(const std::vector<std::string>& Lines);
  void SetAllDay(bool Value);
  // A time with a UTCOffset (seconds east of UTC, "18:00+01:00" as written) is at that
  // offset; without one it is in the machine's local zone.
  void SetStart(const TLocalDateTime& Value, std::optional<int> UTCOffset = std::nullopt);
  // Fails when the end lies before the start set before (set the start and the all-day
  // flag first): compared as instants, or as days for an all-day event. A rejected end
  // is stored as the start.
  bool SetEnd(const TLocalDateTime& Value, std::optional<int> UTCOffset = std::nullopt);

  // BEGIN:VEVENT, SUMMARY, DTSTART, DTEND, LOCATION, DESCRIPTION, END:VEVENT with CR LF;
  // empty texts are left out, the others escaped by EscapeCardText. Times are converted
  // to UTC and written as YYYYMMDDTHHMMSSZ: of a local hour that repeats, the first; a start
  // that the clocks skip moves on to the change, the end as far (the event keeps its
  // length). An all-day event writes the dates instead,
  // DTSTART;VALUE=DATE: and DTEND;VALUE=DATE: the day after its last day.
  std::string GetCode() override;

private:
  std::string FSummary, FLocation, FDescription; // escaped already
  TLocalDateTime FStart, FEnd;
  std::optional<int> FStartOffset, FEndOffset;
  bool FAllDay = false;
};
