// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/EventContent.h"

#include "content/CardText.h"
#include "content/TimeZone.h"

#include <cstdio>

namespace {

constexpr long long Day = 86400;

long long Days(const TLocalDateTime& T) {
  return DaysFromCivil(T.Year, T.Month, T.Day);
}

long long Wall(const TLocalDateTime& T) {
  return Days(T) * Day + T.Hour * 3600 + T.Minute * 60 + T.Second;
}

// The instant of a local wall-clock time, daylight saving time as the machine's time zone
// has it on that day: of an hour that repeats, the first; a time that the clocks skip
// moves on to the change, as calendars take it. A time given with its offset is at that.
long long Instant(const TLocalDateTime& T, std::optional<int> UTCOffset, bool* Skipped = nullptr) {
  if (!UTCOffset)
    return WallInstant(Wall(T), LocalOffsetAt, Skipped);
  if (Skipped)
    *Skipped = false;
  return Wall(T) - *UTCOffset;
}

std::string DateText(long long Days) {
  int Year = 0, Month = 0, DayOfMonth = 0;
  CivilFromDays(Days, Year, Month, DayOfMonth);
  char Text[32];
  std::snprintf(Text, sizeof Text, "%04d%02d%02d", Year, Month, DayOfMonth);
  return Text;
}

std::string UTCText(long long Instant) {
  const long long Seconds = ((Instant % Day) + Day) % Day;
  char Time[16];
  std::snprintf(Time, sizeof Time, "T%02d%02d%02dZ", int(Seconds / 3600), int(Seconds / 60 % 60),
                int(Seconds % 60));
  return DateText((Instant - Seconds) / Day) + Time;
}

} // namespace

void TEventContent::SetSummary(const std::string& Value) {
  FSummary = EscapeCardText(Value);
}

void TEventContent::SetLocation(const std::string& Value) {
  FLocation = EscapeCardText(Value);
}

void TEventContent::SetDescription(const std::vector<std::string>& Lines) {
  FDescription = EscapeCardLines(Lines);
}

void TEventContent::SetAllDay(bool Value) {
  FAllDay = Value;
}

void TEventContent::SetStart(const TLocalDateTime& Value, std::optional<int> UTCOffset) {
  FStart = Value;
  FStartOffset = UTCOffset;
}

bool TEventContent::SetEnd(const TLocalDateTime& Value, std::optional<int> UTCOffset) {
  bool Skipped = false;
  const long long Start = Instant(FStart, FStartOffset, &Skipped);
  const bool Valid = FAllDay   ? Days(Value) >= Days(FStart)
                     : Skipped ? Wall(Value) >= Wall(FStart)
                               : Instant(Value, UTCOffset) >= Start;
  FEnd = Valid ? Value : FStart;
  FEndOffset = Valid ? UTCOffset : FStartOffset;
  return Valid;
}

std::string TEventContent::GetCode() {
  FCode = "BEGIN:VEVENT\r\n";
  AddLine(FCode, "SUMMARY:", FSummary);
  if (FAllDay) {
    AddLine(FCode, "DTSTART;VALUE=DATE:", DateText(Days(FStart)));
    AddLine(FCode, "DTEND;VALUE=DATE:", DateText(Days(FEnd) + 1));
  } else {
    // A start that the clocks skip takes the end along: the event keeps its length.
    bool Skipped = false;
    const long long Start = Instant(FStart, FStartOffset, &Skipped);
    AddLine(FCode, "DTSTART:", UTCText(Start));
    AddLine(FCode, "DTEND:",
            UTCText(Skipped ? Start + Wall(FEnd) - Wall(FStart) : Instant(FEnd, FEndOffset)));
  }
  AddLine(FCode, "LOCATION:", FLocation);
  AddLine(FCode, "DESCRIPTION:", FDescription);
  FCode += "END:VEVENT\r\n";
  return FCode;
}
