// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/EventContent.h"

#include "content/CardText.h"

#include <cstdio>
#include <ctime>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long DaysFromCivil(long long Y, unsigned M, unsigned D) {
  Y -= M <= 2;
  const long long Era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned YoE = static_cast<unsigned>(Y - Era * 400);
  const unsigned DoY = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
  const unsigned DoE = YoE * 365 + YoE / 4 - YoE / 100 + DoY;
  return Era * 146097 + static_cast<long long>(DoE) - 719468;
}

std::tm CivilFromDays(long long Z) {
  Z += 719468;
  const long long Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const unsigned DoE = static_cast<unsigned>(Z - Era * 146097);
  const unsigned YoE = (DoE - DoE / 1460 + DoE / 36524 - DoE / 146096) / 365;
  const unsigned DoY = DoE - (365 * YoE + YoE / 4 - YoE / 100);
  const unsigned MP = (5 * DoY + 2) / 153;
  std::tm Date{};
  Date.tm_mday = int(DoY - (153 * MP + 2) / 5 + 1);
  Date.tm_mon = int(MP < 10 ? MP + 3 : MP - 9) - 1;
  Date.tm_year = int(YoE + Era * 400 + (Date.tm_mon < 2)) - 1900;
  return Date;
}

long long Days(const TLocalDateTime& T) {
  return DaysFromCivil(T.Year, unsigned(T.Month), unsigned(T.Day));
}

// The local wall-clock time as seconds since the epoch, daylight saving time as the
// time zone has it on that day.
std::time_t Instant(const TLocalDateTime& T) {
  std::tm Local{};
  Local.tm_year = T.Year - 1900;
  Local.tm_mon = T.Month - 1;
  Local.tm_mday = T.Day;
  Local.tm_hour = T.Hour;
  Local.tm_min = T.Minute;
  Local.tm_sec = T.Second;
  Local.tm_isdst = -1;
  return std::mktime(&Local);
}

std::string DateText(const std::tm& Date) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%04d%02d%02d", Date.tm_year + 1900, Date.tm_mon + 1,
                Date.tm_mday);
  return Text;
}

std::string UTCText(const TLocalDateTime& T) {
  const std::time_t Seconds = Instant(T);
  std::tm UTC{};
  gmtime_r(&Seconds, &UTC);
  char Time[16];
  std::snprintf(Time, sizeof Time, "T%02d%02d%02dZ", UTC.tm_hour, UTC.tm_min, UTC.tm_sec);
  return DateText(UTC) + Time;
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

void TEventContent::SetStart(const TLocalDateTime& Value) {
  FStart = Value;
}

bool TEventContent::SetEnd(const TLocalDateTime& Value) {
  const bool Valid = FAllDay ? Days(Value) >= Days(FStart) : Instant(Value) >= Instant(FStart);
  FEnd = Valid ? Value : FStart;
  return Valid;
}

std::string TEventContent::GetCode() {
  FCode = "BEGIN:VEVENT\r\n";
  AddLine(FCode, "SUMMARY:", FSummary);
  if (FAllDay) {
    AddLine(FCode, "DTSTART;VALUE=DATE:", DateText(CivilFromDays(Days(FStart))));
    AddLine(FCode, "DTEND;VALUE=DATE:", DateText(CivilFromDays(Days(FEnd) + 1)));
  } else {
    AddLine(FCode, "DTSTART:", UTCText(FStart));
    AddLine(FCode, "DTEND:", UTCText(FEnd));
  }
  AddLine(FCode, "LOCATION:", FLocation);
  AddLine(FCode, "DESCRIPTION:", FDescription);
  FCode += "END:VEVENT\r\n";
  return FCode;
}
