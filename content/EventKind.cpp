// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// An event for the calendar (TEventContent); read back by ReadEvent
// (content/EventRead.cpp).
#include "content/KindRecord.h"

#include "content/AsciiText.h"
#include "content/EventContent.h"
#include "content/ReadHelpers.h"
#include "content/TimeZone.h"

#include <cstdio>
#include <optional>

namespace {

const TResourceString EventDateFormat{"pixmark.kind.event.date.format",
                                      "Please write the date and time as 2026-07-01 18:30!"};
const TResourceString EventDateRange{"pixmark.kind.event.date.range",
                                     "Please choose dates in the years 1900 to 9998!"};

const TResourceString EventDateNone{"pixmark.kind.event.date.none",
                                    "There is no such day in the calendar!"};

enum class TDateReading { Read, NoFormat, NoDay };

// The offset after a time: "Z", or "+HH:MM", "+HHMM", "+HH" (or "-"), up to 18 hours as
// ISO 8601 readers take them.
bool ParseOffset(const std::string& Text, std::size_t& I, std::optional<int>& Offset) {
  if (I < Text.size() && (Text[I] == 'Z' || Text[I] == 'z')) {
    ++I;
    Offset = 0;
    return true;
  }
  if (I >= Text.size() || (Text[I] != '+' && Text[I] != '-'))
    return false;
  const int Sign = Text[I++] == '-' ? -1 : 1;
  int Hours = 0, Minutes = 0;
  if (!Digits(Text, I, 2, Hours))
    return false;
  if (I < Text.size()) {
    if (Text[I] == ':')
      ++I;
    if (!Digits(Text, I, 2, Minutes))
      return false;
  }
  if (Minutes > 59 || Hours * 60 + Minutes > 18 * 60)
    return false;
  Offset = Sign * (Hours * 3600 + Minutes * 60);
  return true;
}

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space for the "T"), the
// times optionally with an offset (ParseOffset), which goes to UTCOffset. NoDay for a date
// that is written well but that no calendar has (2026-02-30).
TDateReading ParseDateTime(const std::string& Text, TLocalDateTime& Value,
                           std::optional<int>& UTCOffset) {
  TLocalDateTime Read;
  std::optional<int> Offset;
  std::size_t I = 0;
  const auto Literal = [&](char C) { return I < Text.size() && Text[I++] == C; };
  if (!Digits(Text, I, 4, Read.Year) || !Literal('-') || !Digits(Text, I, 2, Read.Month) ||
      !Literal('-') || !Digits(Text, I, 2, Read.Day))
    return TDateReading::NoFormat;
  if (I < Text.size()) {
    if (Text[I] != 'T' && Text[I] != ' ')
      return TDateReading::NoFormat;
    ++I;
    if (!Digits(Text, I, 2, Read.Hour) || !Literal(':') || !Digits(Text, I, 2, Read.Minute))
      return TDateReading::NoFormat;
    if (I < Text.size() && Text[I] == ':' && (!Literal(':') || !Digits(Text, I, 2, Read.Second)))
      return TDateReading::NoFormat;
    if (I < Text.size() && !ParseOffset(Text, I, Offset))
      return TDateReading::NoFormat;
    if (I != Text.size())
      return TDateReading::NoFormat;
  }
  if (Read.Hour > 23 || Read.Minute > 59 || Read.Second > 59)
    return TDateReading::NoFormat;
  if (Read.Month < 1 || Read.Month > 12 || Read.Day < 1 ||
      Read.Day > DaysInMonth(Read.Year, Read.Month))
    return TDateReading::NoDay;
  Value = Read;
  UTCOffset = Offset;
  return TDateReading::Read;
}

bool InEventYears(const TLocalDateTime& T) {
  return T.Year >= FirstEventYear && T.Year <= LastEventYear;
}

// An hour later on the wall clock.
TLocalDateTime HourLater(TLocalDateTime T) {
  if (++T.Hour < 24)
    return T;
  T.Hour = 0;
  if (++T.Day <= DaysInMonth(T.Year, T.Month))
    return T;
  T.Day = 1;
  if (++T.Month <= 12)
    return T;
  T.Month = 1;
  ++T.Year;
  return T;
}

std::string DateTimeText(const TLocalDateTime& T, bool DateOnly) {
  char Text[40];
  if (DateOnly)
    std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", T.Year, T.Month, T.Day);
  else
    std::snprintf(Text, sizeof Text, "%04d-%02d-%02d %02d:%02d", T.Year, T.Month, T.Day, T.Hour,
                  T.Minute);
  return Text;
}

// A date-time field that is not empty: fails for a text that is no date or a year that
// calendars do not read.
bool ReadDateTime(TFieldReader& Read, const char* Key, TLocalDateTime& Value,
                  std::optional<int>& UTCOffset) {
  const TDateReading Reading = ParseDateTime(Read.Line(Key), Value, UTCOffset);
  if (Reading != TDateReading::Read)
    return Read.Fail(Key, Reading == TDateReading::NoDay ? EventDateNone : EventDateFormat);
  return InEventYears(Value) || Read.Fail(Key, EventDateRange);
}

// As the window's event page: the end is checked against the start and the all-day
// flag by TEventContent::SetEnd.
std::string ComposeEvent(TFieldReader& Read) {
  TEventContent Content;
  Content.SetSummary(Read.Line("summary"));
  Content.SetLocation(Read.Line("location"));
  Content.SetDescription(Read.Lines("description"));
  const bool AllDay = Read.Flag("all-day");
  Content.SetAllDay(AllDay);
  TLocalDateTime Start, End;
  std::optional<int> StartOffset, EndOffset;
  if (Read.Line("start").empty()) {
    Read.Fail("start");
    return {};
  }
  if (!ReadDateTime(Read, "start", Start, StartOffset))
    return {};
  Content.SetStart(Start, StartOffset);
  if (Read.Line("end").empty()) {
    End = AllDay ? Start : HourLater(Start);
    EndOffset = StartOffset;
  } else if (!ReadDateTime(Read, "end", End, EndOffset)) {
    return {};
  }
  Read.Check(InEventYears(End), "end", EventDateRange);
  Read.Check(Content.SetEnd(End, EndOffset), "end");
  return Content.GetCode();
}

// "title, start", the start's date alone for an all-day event.
std::string CaptionEvent(const TFieldReader& Read, const TTranslate&) {
  TLocalDateTime Start;
  std::optional<int> Offset;
  bool AllDay = false;
  ParseFlag(Read.Trimmed("all-day"), AllDay);
  const std::string When = ParseDateTime(Read.Trimmed("start"), Start, Offset) == TDateReading::Read
                               ? DateTimeText(Start, AllDay)
                               : std::string();
  return Joined(Read.Trimmed("summary"), ", ", When);
}

} // namespace

const TKindRecord& EventKind() {
  static const TKindRecord Record{
      {"event",
       {"pixmark.kind.event.name", "Event"},
       {Plain("summary").AlsoCalled({"title"}), Plain("location"),
        Required("start", true, EventDateFormat,
                 {"pixmark.kind.event.start.hint", "Choose when the event starts"},
                 TFieldType::DateTime),
        Checked("end", {"pixmark_main.string_event_end", "The event cannot end before it starts!"},
                TFieldType::DateTime),
        Ruled(
            "all-day", TFieldType::Flag,
            {"pixmark.kind.event.all-day.message", "Please write yes or no for an all-day event!"}),
        Plain("description", TFieldType::Lines)},
       "summary"},
      ComposeEvent,
      CaptionEvent,
      ReadEvent,
      3, // reading rank
      {EventDateRange, EventDateNone}};
  return Record;
}
