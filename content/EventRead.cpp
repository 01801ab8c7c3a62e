// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads calendar entries back: the VEVENT that TEventContent writes, and VEVENTs inside
// a VCALENDAR as calendars export them, with their times in the page's local time.
#include "content/CardLines.h"
#include "content/EventContent.h"
#include "content/TimeZone.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace {

constexpr long long Day = 86400;

struct TTime {
  enum TZone { Floating, UTC, FixedOffset, Named };
  bool Ok = false, DateOnly = false;
  long long Wall = 0; // the wall-clock time written, counted as if it were UTC
  TZone Zone = Floating;
  int Offset = 0;
  std::string TZID;
};

bool Skip(const std::string& S, std::size_t& I, char C) {
  if (I < S.size() && S[I] == C) {
    ++I;
    return true;
  }
  return false;
}

// "YYYYMMDD", "YYYYMMDDTHHMMSS" with "Z", a UTC offset or nothing after it; dashes and
// colons as in ISO 8601 are taken too, and a time without seconds.
TTime ReadTime(const TContentLine& Line) {
  TTime Time;
  const std::string V = TrimAscii(Line.Value);
  std::size_t I = 0;
  int Year = 0, Month = 0, DayOfMonth = 0, Hour = 0, Minute = 0, Second = 0;
  if (!Digits(V, I, 4, Year))
    return Time;
  Skip(V, I, '-');
  if (!Digits(V, I, 2, Month))
    return Time;
  Skip(V, I, '-');
  if (!Digits(V, I, 2, DayOfMonth) || Month < 1 || Month > 12 || DayOfMonth < 1 || DayOfMonth > 31)
    return Time;
  Time.DateOnly = I == V.size() || Line.Has("VALUE", "DATE");
  if (I < V.size() && !Time.DateOnly) {
    if (!Skip(V, I, 'T') && !Skip(V, I, 't') && !Skip(V, I, ' '))
      return Time;
    if (!Digits(V, I, 2, Hour))
      return Time;
    Skip(V, I, ':');
    if (!Digits(V, I, 2, Minute))
      return Time;
    Skip(V, I, ':');
    if (I < V.size() && V[I] >= '0' && V[I] <= '9' && !Digits(V, I, 2, Second))
      return Time;
    if (Hour > 23 || Minute > 59 || Second > 60)
      return Time;
    if (Skip(V, I, 'Z') || Skip(V, I, 'z')) {
      Time.Zone = TTime::UTC;
    } else if (I < V.size() && (V[I] == '+' || V[I] == '-')) {
      const int Sign = V[I++] == '-' ? -1 : 1;
      int OffsetHours = 0, OffsetMinutes = 0;
      if (!Digits(V, I, 2, OffsetHours))
        return Time;
      Skip(V, I, ':');
      if (I < V.size() && !Digits(V, I, 2, OffsetMinutes))
        return Time;
      Time.Zone = TTime::FixedOffset;
      Time.Offset = Sign * (OffsetHours * 3600 + OffsetMinutes * 60);
    }
    if (I != V.size())
      return Time;
    if (Time.Zone == TTime::Floating && !Line.Parameter("TZID").empty()) {
      Time.Zone = TTime::Named;
      Time.TZID = Line.Parameter("TZID");
    }
  }
  Time.Wall = DaysFromCivil(Year, Month, DayOfMonth) * Day + Hour * 3600 + Minute * 60 + Second;
  Time.Ok = true;
  return Time;
}

// "+HHMM" or "-HHMMSS", as TZOFFSETTO writes it.
bool ReadOffset(const std::string& Text, int& Offset) {
  const std::string V = TrimAscii(Text);
  std::size_t I = 1;
  int Hours = 0, Minutes = 0, Seconds = 0;
  if (V.empty() || (V[0] != '+' && V[0] != '-') || !Digits(V, I, 2, Hours) ||
      !Digits(V, I, 2, Minutes) || (I < V.size() && !Digits(V, I, 2, Seconds)) || I != V.size())
    return false;
  Offset = (V[0] == '-' ? -1 : 1) * (Hours * 3600 + Minutes * 60 + Seconds);
  return true;
}

// "P1W", "PT1H30M", "-P1DT2H": seconds.
bool ReadDuration(const std::string& Text, long long& Seconds) {
  const std::string V = UpperAscii(TrimAscii(Text));
  std::size_t I = 0;
  const int Sign = Skip(V, I, '-') ? -1 : (Skip(V, I, '+'), 1);
  if (!Skip(V, I, 'P'))
    return false;
  bool InTime = false, Any = false;
  Seconds = 0;
  while (I < V.size()) {
    if (Skip(V, I, 'T')) {
      InTime = true;
      continue;
    }
    long long Number = 0;
    const std::size_t Begin = I;
    while (I < V.size() && V[I] >= '0' && V[I] <= '9' && I - Begin < 9)
      Number = Number * 10 + (V[I++] - '0');
    if (I == Begin || I == V.size())
      return false;
    const char Unit = V[I++];
    const long long Scale = !InTime && Unit == 'W'   ? 7 * Day
                            : !InTime && Unit == 'D' ? Day
                            : InTime && Unit == 'H'  ? 3600
                            : InTime && Unit == 'M'  ? 60
                            : InTime && Unit == 'S'  ? 1
                                                     : 0;
    if (Scale == 0)
      return false;
    Seconds += Number * Scale;
    Any = true;
    if (Seconds > 100000 * 366 * Day) // far beyond any calendar's years
      return false;
  }
  Seconds *= Sign;
  return Any;
}

// One STANDARD or DAYLIGHT part of a VTIMEZONE.
struct TZonePart {
  bool Has = false, HasOffset = false;
  TTime Start;
  int OffsetTo = 0;
  std::string Rule;
};

struct TZoneDefinition {
  TZonePart Standard, Daylight;
};

// A single whole number from From to To: BYHOUR=2 and the like.
bool ReadNumber(const std::string& Text, int From, int To, int& Value) {
  if (Text.empty() || Text.size() > 4 || Text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  Value = std::atoi(Text.c_str());
  return Value >= From && Value <= To;
}

// An RRULE of FREQ=YEARLY;BYMONTH=m;BYDAY=nDD, the form every zone's rule takes; also
// with what Outlook, Exchange, Zimbra and Lotus Notes add to it: INTERVAL=1, and BYHOUR,
// BYMINUTE and BYSECOND that give the time of the change (mostly the start's own).
bool ReadYearlyRule(const TZonePart& Part, TZoneChange& Change) {
  static const char* const Days[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  if (!Part.Start.Ok)
    return false;
  bool Yearly = false;
  Change = TZoneChange();
  Change.Month = 0;
  const long long Seconds = ((Part.Start.Wall % Day) + Day) % Day;
  int Hour = int(Seconds / 3600), Minute = int(Seconds / 60 % 60), Second = int(Seconds % 60);
  std::string ByDay;
  std::size_t Begin = 0;
  const std::string Rule = UpperAscii(TrimAscii(Part.Rule));
  while (Begin <= Rule.size()) {
    std::size_t End = Rule.find(';', Begin);
    if (End == std::string::npos)
      End = Rule.size();
    const std::string Item = Rule.substr(Begin, End - Begin);
    Begin = End + 1;
    const std::size_t Equals = Item.find('=');
    const std::string Name = Item.substr(0, Equals);
    const std::string Value = Equals == std::string::npos ? std::string() : Item.substr(Equals + 1);
    int Interval = 0;
    if (Item == "FREQ=YEARLY")
      Yearly = true;
    else if (Name == "BYMONTH")
      Change.Month = std::atoi(Value.c_str());
    else if (Name == "BYDAY")
      ByDay = Value;
    else if (Name == "INTERVAL") {
      if (!ReadNumber(Value, 1, 1, Interval))
        return false;
    } else if (Name == "BYHOUR") {
      if (!ReadNumber(Value, 0, 23, Hour))
        return false;
    } else if (Name == "BYMINUTE") {
      if (!ReadNumber(Value, 0, 59, Minute))
        return false;
    } else if (Name == "BYSECOND") {
      if (!ReadNumber(Value, 0, 60, Second))
        return false;
    } else if (Name != "UNTIL" && Name != "WKST" && !Item.empty())
      return false;
  }
  if (!Yearly || Change.Month < 1 || Change.Month > 12 || ByDay.size() < 3)
    return false;
  const int Week = std::atoi(ByDay.substr(0, ByDay.size() - 2).c_str());
  Change.Week = Week == -1 ? 5 : Week;
  if (Change.Week < 1 || Change.Week > 5)
    return false;
  Change.Weekday = -1;
  for (int D = 0; D < 7; ++D)
    if (ByDay.compare(ByDay.size() - 2, 2, Days[D]) == 0)
      Change.Weekday = D;
  Change.Seconds = Hour * 3600 + Minute * 60 + Second;
  return Change.Weekday >= 0;
}

// The zone a VTIMEZONE describes; Exact is false when its changes could not be read and
// the standard offset stands for the whole year.
std::shared_ptr<const TTimeZone> ZoneOf(const TZoneDefinition& Definition, bool& Exact) {
  const TZonePart &Standard = Definition.Standard, &Daylight = Definition.Daylight;
  Exact = true;
  if (!Standard.HasOffset && !Daylight.HasOffset)
    return nullptr;
  if (!Daylight.HasOffset)
    return TTimeZone::Fixed(Standard.OffsetTo);
  if (!Standard.HasOffset)
    return TTimeZone::Fixed(Daylight.OffsetTo);
  TZoneChange ToDaylight, ToStandard;
  if (ReadYearlyRule(Daylight, ToDaylight) && ReadYearlyRule(Standard, ToStandard))
    return TTimeZone::Yearly(Standard.OffsetTo, Daylight.OffsetTo, ToDaylight, ToStandard);
  Exact = false;
  return TTimeZone::Fixed(Standard.OffsetTo);
}

long long FloorDay(long long Wall) {
  return Wall - ((Wall % Day) + Day) % Day;
}

std::string WallText(long long Wall) {
  int Year = 0, Month = 0, DayOfMonth = 0;
  const long long Days = FloorDay(Wall) / Day;
  CivilFromDays(Days, Year, Month, DayOfMonth);
  const long long Seconds = Wall - Days * Day;
  char Text[48];
  std::snprintf(Text, sizeof Text, "%04d-%02d-%02dT%02d:%02d:%02d", Year, Month, DayOfMonth,
                int(Seconds / 3600), int(Seconds / 60 % 60), int(Seconds % 60));
  return Text;
}

std::string DateText(long long Wall) {
  const std::string Text = WallText(Wall);
  return Text.substr(0, Text.find('T'));
}

bool InEventYears(long long Wall) {
  int Year = 0, Month = 0, DayOfMonth = 0;
  CivilFromDays(FloorDay(Wall) / Day, Year, Month, DayOfMonth);
  return Year >= FirstEventYear && Year <= LastEventYear;
}

// The machine's wall-clock time at an instant (localtime_r: no shared buffer).
long long LocalWall(long long Instant) {
  const std::time_t Seconds = std::time_t(Instant);
  std::tm Local{};
  if (!localtime_r(&Seconds, &Local))
    return Instant;
  return DaysFromCivil(Local.tm_year + 1900LL, Local.tm_mon + 1, Local.tm_mday) * Day +
         Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
}

bool IsHousekeeping(const std::string& Name) {
  static const char* const Names[] = {"UID",      "DTSTAMP",   "CREATED", "LAST-MODIFIED",
                                      "SEQUENCE", "TRANSP",    "CLASS",   "STATUS",
                                      "PRIORITY", "X-ALT-DESC"};
  for (const char* Each : Names)
    if (Name == Each)
      return true;
  // Outlook's, Lotus Notes' and Thunderbird's own bookkeeping.
  return Name.compare(0, 12, "X-MICROSOFT-") == 0 || Name.compare(0, 8, "X-MS-OLK") == 0 ||
         Name.compare(0, 8, "X-LOTUS-") == 0 || Name.compare(0, 6, "X-MOZ-") == 0;
}

class TCalendarReader {
public:
  explicit TCalendarReader(TReadPayload& Read) : FRead(Read) {}

  void Line(const TContentLine& Line) {
    const bool Bounds = Line.Name == "BEGIN" || Line.Name == "END";
    const std::string Value = Bounds ? UpperAscii(TrimAscii(Line.Value)) : std::string();
    if (Line.Name == "BEGIN") {
      // Deeper than calendars go, components only count, so that no END searches long.
      if (FStack.size() >= MaxDepth) {
        ++FTooDeep;
        return;
      }
      Begin(Value);
      FStack.push_back(Value);
      return;
    }
    if (Line.Name == "END") {
      if (FTooDeep > 0) {
        --FTooDeep;
        return;
      }
      // Up to the component it ends, so that a missing END does not lose the rest.
      for (std::size_t I = FStack.size(); I-- > 0;)
        if (FStack[I] == Value) {
          FStack.resize(I);
          break;
        }
      FEventDone = FEventDone || (FHasEvent && FStack.size() < FEventDepth);
      return;
    }
    static const std::string None;
    const std::string& Top = FStack.empty() ? None : FStack.back();
    if (Top == "VEVENT" && InFirstEvent())
      EventLine(Line);
    else if (Top == "VTIMEZONE" && Line.Name == "TZID")
      FZoneId = TrimAscii(Line.Value);
    else if ((Top == "STANDARD" || Top == "DAYLIGHT") && FStack.size() >= 2 &&
             FStack[FStack.size() - 2] == "VTIMEZONE")
      ZoneLine(Line, Top == "DAYLIGHT" ? FZones[FZoneId].Daylight : FZones[FZoneId].Standard);
  }

  bool Finish() {
    if (!FHasEvent)
      return false;
    TFieldValues& Values = FRead.Values;
    if (!FStart.Ok)
      return true;
    const bool AllDay = FStart.DateOnly;
    long long Start = FStart.Wall, End = Start;
    if (AllDay) {
      if (FEnd.Ok)
        End = FEnd.DateOnly ? FEnd.Wall - Day : FloorDay(FEnd.Wall);
      else if (FHasDuration)
        End = Start + (FDuration / Day - 1) * Day;
      End = std::max(End, Start);
    } else {
      bool Skipped = false;
      const long long Written = Resolve(FStart, nullptr);
      Start = Resolve(FStart, &Skipped);
      End = Start;
      if (FEnd.Ok && !FEnd.DateOnly)
        End = Resolve(FEnd, nullptr);
      else if (FHasDuration)
        End = Start + FDuration;
      // A start that the clocks skip moves on to the change, and the end keeps the length
      // written (on the wall clock when both are in one zone).
      if (Skipped) {
        AddNotKept(FRead, NotKept::SkippedStartTime.Text);
        if (FEnd.Ok && !FEnd.DateOnly)
          End = Start + (SameZone(FStart, FEnd) ? FEnd.Wall - FStart.Wall : End - Written);
      }
      Start = LocalWall(Start);
      End = LocalWall(End);
    }
    // What the page cannot hold is not clamped into it: left out, with a note.
    if (!InEventYears(Start)) {
      AddNotKept(FRead, NamedPhrase(NotKept::StartTime.Text, DateText(Start)));
      return true;
    }
    if (!InEventYears(End)) {
      AddNotKept(FRead, NamedPhrase(NotKept::EndTime.Text, DateText(End)));
      End = Start;
    }
    Values["all-day"] = AllDay ? "true" : "false";
    Values["start"] = WallText(Start);
    Values["end"] = WallText(End);
    return true;
  }

private:
  bool InFirstEvent() const { return FHasEvent && !FEventDone && FStack.size() == FEventDepth; }

  void Begin(const std::string& Component) {
    if (Component == "VEVENT") {
      if (!FHasEvent) {
        FHasEvent = true;
        FEventDepth = FStack.size() + 1;
      } else {
        AddNotKept(FRead, NotKept::MoreCalendarEvents.Text);
      }
    } else if (InFirstEvent()) {
      AddNotKept(FRead, Component == "VALARM" ? std::string(NotKept::Reminder.Text)
                                              : NamedPhrase(NotKept::CalendarPart.Text, Component));
    } else if (Component == "VTIMEZONE") {
      FZoneId.clear();
    } else if (Component != "VCALENDAR" && Component != "STANDARD" && Component != "DAYLIGHT") {
      AddNotKept(FRead, NamedPhrase(NotKept::CalendarPart.Text, Component));
    }
  }

  void EventLine(const TContentLine& Line) {
    const std::string& Name = Line.Name;
    const auto Once = [&](const char* Key, const std::string& Value) {
      if (FSeen.Meet(Name))
        return;
      FRead.Values[Key] = Value;
    };
    if (Name == "SUMMARY") {
      Once("summary", CardUnescaped(Line.Value));
    } else if (Name == "LOCATION") {
      Once("location", CardUnescaped(Line.Value));
    } else if (Name == "DESCRIPTION") {
      Once("description", LineFeeds(CardUnescaped(Line.Value)));
    } else if (Name == "DTSTART" || Name == "DTEND") {
      TTime& Time = Name == "DTSTART" ? FStart : FEnd;
      if (!Time.Ok)
        Time = ReadTime(Line);
      if (!Time.Ok)
        AddNotKept(FRead, Name == "DTSTART" ? NotKept::StartTime.Text : NotKept::EndTime.Text);
    } else if (Name == "DURATION") {
      FHasDuration = FHasDuration || ReadDuration(Line.Value, FDuration);
    } else if (Name == "RRULE" || Name == "RDATE" || Name == "EXDATE") {
      AddNotKept(FRead, NotKept::RepeatRule.Text);
    } else if (!IsHousekeeping(Name)) {
      AddNotKept(FRead, NamedPhrase(NotKept::CalendarField.Text, Name));
    }
  }

  // The latest part of each kind is the one in force.
  void ZoneLine(const TContentLine& Line, TZonePart& Part) {
    if (Line.Name == "DTSTART") {
      const TTime Start = ReadTime(Line);
      if (Part.Has && Start.Ok && Part.Start.Ok && Start.Wall < Part.Start.Wall) {
        FSkipPart = true;
        return;
      }
      Part = TZonePart();
      Part.Has = true;
      Part.Start = Start;
      FSkipPart = false;
    } else if (FSkipPart) {
      return;
    } else if (Line.Name == "TZOFFSETTO") {
      Part.HasOffset = ReadOffset(Line.Value, Part.OffsetTo);
    } else if (Line.Name == "RRULE") {
      Part.Rule = Line.Value;
    }
  }

  // The instant of a time: in its zone, in the machine's local time when it has none or
  // one that is unknown. A time that the clocks skip counts in the offset before the
  // change, or, with Skipped, moves on to the change.
  long long Resolve(const TTime& Time, bool* Skipped) {
    if (Skipped)
      *Skipped = false;
    if (Time.Zone == TTime::UTC)
      return Time.Wall;
    if (Time.Zone == TTime::FixedOffset)
      return Time.Wall - Time.Offset;
    const std::shared_ptr<const TTimeZone> Zone =
        Time.Zone == TTime::Named ? NamedZone(Time.TZID) : nullptr;
    if (!Zone)
      return WallInstant(Time.Wall, LocalOffsetAt, Skipped);
    bool Moved = false;
    const long long Instant =
        Skipped ? Zone->FirstInstant(Time.Wall, Moved) : Zone->Instant(Time.Wall);
    if (Skipped)
      *Skipped = Moved;
    return Instant;
  }

  // A TZID's zone: the TZ database's, else the calendar's VTIMEZONE; null (and a note)
  // when neither knows it.
  std::shared_ptr<const TTimeZone> NamedZone(const std::string& TZID) {
    std::shared_ptr<const TTimeZone> Zone = TTimeZone::Find(TZID);
    bool Exact = true;
    std::shared_ptr<const TTimeZone> Defined;
    if (!Zone) {
      const auto Definition = FZones.find(TZID);
      if (Definition != FZones.end())
        Defined = ZoneOf(Definition->second, Exact);
      if (Exact)
        Zone = Defined;
    }
    // "/mozilla.org/20050126_1/America/New_York", "/softwarestudio.org/Tzfile/
    // America/Chicago" and the like end in a database name: better than a block whose
    // rules could not be read.
    for (std::size_t Slash = TZID.find('/'); !Zone && Slash != std::string::npos;
         Slash = TZID.find('/', Slash + 1))
      Zone = TTimeZone::Find(TZID.substr(Slash + 1));
    if (!Zone) {
      AddNotKept(FRead, NotKept::TimeZoneRule.Text);
      Zone = Defined;
    }
    return Zone;
  }

  static bool SameZone(const TTime& A, const TTime& B) {
    return A.Zone == B.Zone && A.Offset == B.Offset && A.TZID == B.TZID;
  }

  static constexpr std::size_t MaxDepth = 16;

  TReadPayload& FRead;
  std::vector<std::string> FStack;
  std::size_t FTooDeep = 0;
  bool FHasEvent = false, FEventDone = false, FHasDuration = false, FSkipPart = false;
  std::size_t FEventDepth = 0;
  TSeenNames FSeen;
  std::string FZoneId;
  TTime FStart, FEnd;
  long long FDuration = 0;
  std::map<std::string, TZoneDefinition> FZones;
};

} // namespace

bool ReadEvent(const std::string& Payload, TReadPayload& Read) {
  const std::size_t Start = SkipBlank(Payload);
  if (!StartsNoCase(Payload, "BEGIN:VEVENT", Start) &&
      !StartsNoCase(Payload, "BEGIN:VCALENDAR", Start))
    return false;
  Read = StartRead("event");
  TCalendarReader Calendar(Read);
  ForEachContentLine(Payload.substr(Start),
                     [&Calendar](const TContentLine& Line) { Calendar.Line(Line); });
  return Calendar.Finish();
}
