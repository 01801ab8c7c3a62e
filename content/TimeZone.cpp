// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/TimeZone.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

namespace {

constexpr long long Day = 86400;

long long FloorDiv(long long A, long long B) {
  return A / B - (A % B != 0 && (A < 0) != (B < 0));
}

// The day (since 1970) of a change in Year.
long long ChangeDay(long long Year, const TZoneChange& Change) {
  if (Change.Month >= 1 && Change.Month <= 12) {
    const long long First = DaysFromCivil(Year, Change.Month, 1);
    const int FirstWeekday = int(((First + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    int Offset = (Change.Weekday - FirstWeekday + 7) % 7 + (std::clamp(Change.Week, 1, 5) - 1) * 7;
    while (Offset >= DaysInMonth(Year, Change.Month))
      Offset -= 7;
    return First + Offset;
  }
  int DayOfYear = Change.DayOfYear;
  if (Change.SkipsLeapDay) {
    DayOfYear = std::clamp(DayOfYear, 1, 365) - 1;
    if (IsLeapYear(Year) && DayOfYear >= 59)
      ++DayOfYear;
  }
  return DaysFromCivil(Year, 1, 1) + std::clamp(DayOfYear, 0, 365);
}

long long ChangeInstant(long long Year, const TZoneChange& Change, int OffsetBefore) {
  return ChangeDay(Year, Change) * Day + Change.Seconds - OffsetBefore;
}

// POSIX TZ strings, as the database's files end with: "CET-1CEST,M3.5.0,M10.5.0/3".
class TPosixReader {
public:
  explicit TPosixReader(const std::string& Text) : FText(Text) {}

  bool Name() {
    if (Peek() == '<') {
      const std::size_t End = FText.find('>', FAt);
      if (End == std::string::npos)
        return false;
      FAt = End + 1;
      return true;
    }
    const std::size_t Begin = FAt;
    while (FAt < FText.size() &&
           ((FText[FAt] >= 'A' && FText[FAt] <= 'Z') || (FText[FAt] >= 'a' && FText[FAt] <= 'z')))
      ++FAt;
    return FAt > Begin;
  }
  // [+-]hh[:mm[:ss]], hours up to 167.
  bool Seconds(int& Value) {
    int Sign = 1;
    if (Peek() == '+' || Peek() == '-')
      Sign = FText[FAt++] == '-' ? -1 : 1;
    int Hours = 0, Minutes = 0, Secs = 0;
    if (!Number(Hours, 167))
      return false;
    if (Peek() == ':') {
      ++FAt;
      if (!Number(Minutes, 59))
        return false;
      if (Peek() == ':') {
        ++FAt;
        if (!Number(Secs, 59))
          return false;
      }
    }
    Value = Sign * (Hours * 3600 + Minutes * 60 + Secs);
    return true;
  }
  bool Change(TZoneChange& Change) {
    Change = TZoneChange();
    if (Peek() == 'M') {
      ++FAt;
      if (!Number(Change.Month, 12) || Change.Month < 1 || !Literal('.') ||
          !Number(Change.Week, 5) || Change.Week < 1 || !Literal('.') || !Number(Change.Weekday, 6))
        return false;
    } else if (Peek() == 'J') {
      ++FAt;
      Change.SkipsLeapDay = true;
      if (!Number(Change.DayOfYear, 365) || Change.DayOfYear < 1)
        return false;
    } else if (!Number(Change.DayOfYear, 365)) {
      return false;
    }
    if (Peek() == '/') {
      ++FAt;
      return Seconds(Change.Seconds);
    }
    return true;
  }
  bool Literal(char C) {
    if (Peek() != C)
      return false;
    ++FAt;
    return true;
  }
  char Peek() const { return FAt < FText.size() ? FText[FAt] : '\0'; }
  bool AtEnd() const { return FAt == FText.size(); }

private:
  bool Number(int& Value, int Max) {
    const std::size_t Begin = FAt;
    Value = 0;
    while (FAt < FText.size() && FText[FAt] >= '0' && FText[FAt] <= '9' && FAt - Begin < 4)
      Value = Value * 10 + (FText[FAt++] - '0');
    return FAt > Begin && Value <= Max;
  }

  const std::string& FText;
  std::size_t FAt = 0;
};

std::uint32_t Big32(const std::string& B, std::size_t At) {
  return std::uint32_t(std::uint8_t(B[At])) << 24 | std::uint32_t(std::uint8_t(B[At + 1])) << 16 |
         std::uint32_t(std::uint8_t(B[At + 2])) << 8 | std::uint32_t(std::uint8_t(B[At + 3]));
}

std::int64_t Big64(const std::string& B, std::size_t At) {
  return std::int64_t(std::uint64_t(Big32(B, At)) << 32 | Big32(B, At + 4));
}

bool IsSafeName(const std::string& Name) {
  if (Name.empty() || Name.size() > 80 || Name.front() == '/' || Name.back() == '/')
    return false;
  std::size_t Part = 0;
  for (std::size_t I = 0; I <= Name.size(); ++I) {
    if (I == Name.size() || Name[I] == '/') {
      const std::string Component = Name.substr(Part, I - Part);
      if (Component.empty() || Component == "." || Component == "..")
        return false;
      Part = I + 1;
      continue;
    }
    const char C = Name[I];
    if (!((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' ||
          C == '-' || C == '+' || C == '.'))
      return false;
  }
  return true;
}

} // namespace

long long DaysFromCivil(long long Y, int M, int D) {
  Y -= M <= 2;
  const long long Era = FloorDiv(Y, 400);
  const long long YoE = Y - Era * 400;
  const long long DoY = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const long long DoE = YoE * 365 + YoE / 4 - YoE / 100 + DoY;
  return Era * 146097 + DoE - 719468;
}

void CivilFromDays(long long Z, int& Year, int& Month, int& DayOfMonth) {
  Z += 719468;
  const long long Era = FloorDiv(Z, 146097);
  const long long DoE = Z - Era * 146097;
  const long long YoE = (DoE - DoE / 1460 + DoE / 36524 - DoE / 146096) / 365;
  const long long DoY = DoE - (365 * YoE + YoE / 4 - YoE / 100);
  const long long MP = (5 * DoY + 2) / 153;
  DayOfMonth = int(DoY - (153 * MP + 2) / 5 + 1);
  Month = int(MP < 10 ? MP + 3 : MP - 9);
  Year = int(YoE + Era * 400 + (Month <= 2));
}

namespace {

bool ParsePosixRule(const std::string& Text, int& Standard, bool& HasDaylight, int& Daylight,
                    TZoneChange& ToDaylight, TZoneChange& ToStandard) {
  TPosixReader Read(Text);
  int Offset = 0;
  if (!Read.Name() || !Read.Seconds(Offset))
    return false;
  Standard = -Offset;
  HasDaylight = !Read.AtEnd();
  if (!HasDaylight)
    return true;
  if (!Read.Name())
    return false;
  Daylight = Standard + 3600;
  if (!Read.AtEnd() && Read.Peek() != ',') {
    if (!Read.Seconds(Offset))
      return false;
    Daylight = -Offset;
  }
  // Without rules, the United States' (what POSIX systems assume).
  ToDaylight = {3, 2, 0, 0, false, 2 * 3600};
  ToStandard = {11, 1, 0, 0, false, 2 * 3600};
  if (Read.AtEnd())
    return true;
  return Read.Literal(',') && Read.Change(ToDaylight) && Read.Literal(',') &&
         Read.Change(ToStandard) && Read.AtEnd();
}

} // namespace

// The TZif format (RFC 8536), version 1 and the 64-bit data of versions 2 and later.
bool ReadTZif(const std::string& B, TTimeZone& Zone) {
  struct TCounts {
    std::uint64_t IsUT, IsStd, Leap, Time, Type, Char;
    std::uint64_t Size(std::uint64_t TimeSize) const {
      return Time * TimeSize + Time + Type * 6 + Char + Leap * (TimeSize + 4) + IsStd + IsUT;
    }
  };
  const auto Header = [&B](std::size_t At, TCounts& Counts) {
    if (B.size() < At + 44 || B.compare(At, 4, "TZif") != 0)
      return false;
    Counts = {Big32(B, At + 20), Big32(B, At + 24), Big32(B, At + 28),
              Big32(B, At + 32), Big32(B, At + 36), Big32(B, At + 40)};
    return Counts.Time < 100000 && Counts.Type >= 1 && Counts.Type < 256 && Counts.Leap < 10000 &&
           Counts.Char < 10000 && Counts.IsUT <= Counts.Type && Counts.IsStd <= Counts.Type;
  };
  TCounts Counts;
  if (!Header(0, Counts))
    return false;
  std::size_t At = 44;
  std::uint64_t TimeSize = 4;
  const bool Version2 = B[4] >= '2';
  if (Version2) {
    At += Counts.Size(4);
    if (!Header(At, Counts))
      return false;
    At += 44;
    TimeSize = 8;
  }
  if (B.size() < At + Counts.Size(TimeSize))
    return false;
  const std::size_t Indices = At + Counts.Time * TimeSize, Types = Indices + Counts.Time;
  const auto Offset = [&](std::size_t Type) {
    return int(std::int32_t(Big32(B, Types + Type * 6)));
  };
  Zone.FInitial = Offset(0);
  for (std::size_t I = 0; I < Counts.Time; ++I) {
    const std::size_t Type = std::uint8_t(B[Indices + I]);
    if (Type >= Counts.Type)
      return false;
    const long long When =
        TimeSize == 8 ? Big64(B, At + I * 8) : std::int32_t(Big32(B, At + I * 4));
    if (!Zone.FChanges.empty() && When <= Zone.FChanges.back())
      return false;
    Zone.FChanges.push_back(When);
    Zone.FOffsets.push_back(Offset(Type));
  }
  if (Version2) {
    const std::size_t Footer = At + Counts.Size(TimeSize);
    const std::size_t End = Footer + 1 < B.size() ? B.find('\n', Footer + 1) : std::string::npos;
    if (Footer < B.size() && B[Footer] == '\n' && End != std::string::npos && End > Footer + 1)
      Zone.FHasRule =
          ParsePosixRule(B.substr(Footer + 1, End - Footer - 1), Zone.FStandard, Zone.FHasDaylight,
                         Zone.FDaylight, Zone.FToDaylight, Zone.FToStandard);
  }
  if (Zone.FChanges.empty() && !Zone.FHasRule) {
    Zone.FHasRule = true;
    Zone.FStandard = Zone.FInitial;
  }
  return true;
}

std::shared_ptr<const TTimeZone> TTimeZone::Find(const std::string& Name) {
  if (!IsSafeName(Name))
    return nullptr;
  static std::mutex Guard;
  static std::map<std::string, std::shared_ptr<const TTimeZone>> Cache;
  {
    const std::lock_guard<std::mutex> Lock(Guard);
    const auto Known = Cache.find(Name);
    if (Known != Cache.end())
      return Known->second;
  }
  const char* Folder = std::getenv("TZDIR");
  const std::string Path =
      std::string(Folder && *Folder ? Folder : "/usr/share/zoneinfo") + "/" + Name;
  std::shared_ptr<TTimeZone> Zone(new TTimeZone);
  // The database's files are a few kilobytes; anything over a megabyte is none of them.
  std::ifstream File(Path, std::ios::binary | std::ios::ate);
  const std::streamoff Length = File ? std::streamoff(File.tellg()) : -1;
  std::string Bytes;
  if (Length > 0 && Length <= (1 << 20)) {
    Bytes.resize(std::size_t(Length));
    File.seekg(0);
    File.read(Bytes.data(), Length);
    Bytes.resize(std::size_t(std::max<std::streamsize>(File.gcount(), 0)));
  }
  if (!ReadTZif(Bytes, *Zone))
    Zone.reset();
  const std::lock_guard<std::mutex> Lock(Guard);
  if (Cache.size() >= 256)
    Cache.clear();
  Cache[Name] = Zone;
  return Zone;
}

std::shared_ptr<const TTimeZone> TTimeZone::Fixed(int Offset) {
  std::shared_ptr<TTimeZone> Zone(new TTimeZone);
  Zone->FHasRule = true;
  Zone->FStandard = Zone->FInitial = Offset;
  return Zone;
}

std::shared_ptr<const TTimeZone> TTimeZone::Yearly(int Standard, int Daylight,
                                                   const TZoneChange& ToDaylight,
                                                   const TZoneChange& ToStandard) {
  std::shared_ptr<TTimeZone> Zone(new TTimeZone);
  Zone->FHasRule = Zone->FHasDaylight = true;
  Zone->FStandard = Zone->FInitial = Standard;
  Zone->FDaylight = Daylight;
  Zone->FToDaylight = ToDaylight;
  Zone->FToStandard = ToStandard;
  return Zone;
}

int TTimeZone::RuleOffsetAt(long long UTC) const {
  if (!FHasDaylight)
    return FStandard;
  int Year = 0, Month = 0, DayOfMonth = 0;
  CivilFromDays(FloorDiv(UTC + FStandard, Day), Year, Month, DayOfMonth);
  const long long Start = ChangeInstant(Year, FToDaylight, FStandard);
  const long long End = ChangeInstant(Year, FToStandard, FDaylight);
  if (Start < End)
    return UTC >= Start && UTC < End ? FDaylight : FStandard;
  return UTC >= End && UTC < Start ? FStandard : FDaylight;
}

int TTimeZone::OffsetAt(long long UTC) const {
  if (FChanges.empty())
    return FHasRule ? RuleOffsetAt(UTC) : FInitial;
  if (UTC < FChanges.front())
    return FInitial;
  if (UTC >= FChanges.back() && FHasRule)
    return RuleOffsetAt(UTC);
  const auto After = std::upper_bound(FChanges.begin(), FChanges.end(), UTC);
  return FOffsets[std::size_t(After - FChanges.begin()) - 1];
}

long long TTimeZone::Instant(long long Wall) const {
  return WallInstant(Wall, [this](long long UTC) { return OffsetAt(UTC); });
}

long long TTimeZone::FirstInstant(long long Wall, bool& Skipped) const {
  return WallInstant(
      Wall, [this](long long UTC) { return OffsetAt(UTC); }, &Skipped);
}

int LocalOffsetAt(long long UTC) {
  const std::time_t Seconds = std::time_t(UTC);
  std::tm Local{};
  if (!localtime_r(&Seconds, &Local))
    return 0;
  const long long Wall =
      DaysFromCivil(Local.tm_year + 1900LL, Local.tm_mon + 1, Local.tm_mday) * Day +
      Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
  return int(Wall - UTC);
}

long long WallInstant(long long Wall, const std::function<int(long long)>& OffsetAt,
                      bool* Skipped) {
  // The offsets on either side of any change near Wall.
  const int Before = OffsetAt(Wall - 2 * Day), After = OffsetAt(Wall + 2 * Day);
  if (Skipped)
    *Skipped = false;
  if (OffsetAt(Wall - Before) == Before)
    return Wall - Before;
  if (OffsetAt(Wall - After) == After)
    return Wall - After;
  // Skipped: counted in the offset before the change, which lies less than a gap before.
  const long long Counted = Wall - Before;
  if (!Skipped)
    return Counted;
  *Skipped = true;
  long long Low = Counted - 2 * Day, High = Counted;
  const int Old = OffsetAt(Low);
  while (High - Low > 1) {
    const long long Middle = Low + (High - Low) / 2;
    (OffsetAt(Middle) == Old ? Low : High) = Middle;
  }
  return High;
}

bool IsLeapYear(long long Year) {
  return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int DaysInMonth(long long Year, int Month) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}
