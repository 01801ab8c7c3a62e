// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// An event's times from other calendars to the code the event page makes: read back
// into the page's local time, then composed again, and checked in UTC as the code holds
// them.
#include "content/ReadPayload.h"

#include "support/CalendarExports.h"
#include "support/CentralEuropeanTime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class EventTimesTest : public TCentralEuropeanTimeTest {
protected:
  // The value of Name (such as "DTSTART") in what the event page makes of Payload.
  static std::string Made(const TReadPayload& Read, const std::string& Name) {
    const TComposed Composed = Compose(*Read.Kind, Read.Values);
    if (!Composed.Ok())
      return std::string("fails at ") + Composed.Failed->Key;
    const std::size_t At = Composed.Payload.find("\r\n" + Name + ":");
    if (At == std::string::npos)
      return "no " + Name;
    const std::size_t Begin = At + Name.size() + 3;
    return Composed.Payload.substr(Begin, Composed.Payload.find("\r\n", Begin) - Begin);
  }
  static bool Notes(const TReadPayload& Read, const std::string& Phrase) {
    return std::find(Read.NotKept.begin(), Read.NotKept.end(), Phrase) != Read.NotKept.end();
  }
};

TEST_F(EventTimesTest, TimeZonesAsOtherCalendarsWriteThemGiveTheTimeInSummerAndWinter) {
  for (const TCalendarExport& Export : CalendarExports()) {
    SCOPED_TRACE(Export.Program);
    for (const auto& [Date, UTC] :
         {std::pair{"20260701", Export.Summer}, std::pair{"20260115", Export.Winter}}) {
      SCOPED_TRACE(Date);
      const TReadPayload Read = ReadPayload(CalendarExport(Export, Date));
      ASSERT_STREQ(Read.Kind->Id, "event");
      EXPECT_EQ(Made(Read, "DTSTART"), UTC);
      EXPECT_TRUE(Read.NotKept.empty()) << Read.NotKept.front();
    }
  }
}

TEST_F(EventTimesTest, RulesThatCannotBeFollowedTakeTheStandardOffsetAndSaySo) {
  const struct {
    const char* Why;
    std::string Rule;
  } Cases[] = {
      {"every second year", "RRULE:FREQ=YEARLY;INTERVAL=2;BYDAY=-1SU;BYMONTH=3"},
      {"two hours of the day", "RRULE:FREQ=YEARLY;BYHOUR=2,3;BYDAY=-1SU;BYMONTH=3"},
      {"an hour that is none", "RRULE:FREQ=YEARLY;BYHOUR=24;BYDAY=-1SU;BYMONTH=3"},
      {"a count of changes", "RRULE:FREQ=YEARLY;COUNT=3;BYDAY=-1SU;BYMONTH=3"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const std::string Calendar =
        "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Somewhere\r\n"
        "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETTO:+0100\r\n"
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETTO:+0200\r\n" +
        Case.Rule +
        "\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nDTSTART;TZID=Somewhere:20260701T100000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const TReadPayload Read = ReadPayload(Calendar);
    EXPECT_EQ(Made(Read, "DTSTART"), "20260701T090000Z");
    EXPECT_TRUE(Notes(Read, "time zone rule"));
  }
}

TEST_F(EventTimesTest, BYHOURGivesTheTimeOfTheChange) {
  // The change at 03:00 by BYHOUR, not at the 02:00 of the part's start: 02:30 on the
  // last Sunday of March is still winter time.
  const std::string Calendar =
      "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Late\r\n"
      "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETTO:+0100\r\n"
      "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYHOUR=3;BYMINUTE=0;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
      "END:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\nDTSTART;TZID=Late:20260329T023000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const TReadPayload Read = ReadPayload(Calendar);
  EXPECT_EQ(Made(Read, "DTSTART"), "20260329T013000Z");
  EXPECT_TRUE(Read.NotKept.empty()) << Read.NotKept.front();
}

TEST_F(EventTimesTest, AStartInTheSkippedHourMovesToTheChangeAndKeepsTheLength) {
  // Central European time skips 02:00 to 03:00 on 29 March 2026 (01:00 UTC).
  const std::string Berlin = "DTSTART;TZID=Europe/Berlin:20260329T023000\r\n";
  const struct {
    const char* Why;
    std::string Event;
    const char* Start;
    const char* End;
    bool Moved;
  } Cases[] = {
      {"a named zone: an hour from the change",
       Berlin + "DTEND;TZID=Europe/Berlin:20260329T033000\r\n", "20260329T010000Z",
       "20260329T020000Z", true},
      {"the machine's time (floating)", "DTSTART:20260329T023000\r\nDTEND:20260329T033000\r\n",
       "20260329T010000Z", "20260329T020000Z", true},
      {"a duration", Berlin + "DURATION:PT45M\r\n", "20260329T010000Z", "20260329T014500Z", true},
      {"an end in UTC keeps the length counted before the change",
       Berlin + "DTEND:20260329T023000Z\r\n", "20260329T010000Z", "20260329T020000Z", true},
      {"a start in the hour after the gap stays",
       "DTSTART;TZID=Europe/Berlin:20260329T030000\r\nDTEND;TZID=Europe/Berlin:20260329T033000\r\n",
       "20260329T010000Z", "20260329T013000Z", false},
      {"the hour that repeats in autumn: the first",
       "DTSTART;TZID=Europe/Berlin:20261025T023000\r\nDTEND;TZID=Europe/Berlin:20261025T040000\r\n",
       "20261025T003000Z", "20261025T030000Z", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read = ReadPayload("BEGIN:VEVENT\r\n" + Case.Event + "END:VEVENT\r\n");
    EXPECT_EQ(Made(Read, "DTSTART"), Case.Start);
    EXPECT_EQ(Made(Read, "DTEND"), Case.End);
    EXPECT_EQ(Notes(Read, "start in the hour that the clocks skip (moved to the first time "
                          "that exists)"),
              Case.Moved);
  }
}

TEST_F(EventTimesTest, TypedTimesInTheSkippedHourMoveToTheChangeAndKeepTheLength) {
  // As the command line and a batch give them, in the machine's local time.
  const struct {
    const char* Start;
    const char* End;
    const char* MadeStart;
    const char* MadeEnd;
  } Cases[] = {
      {"2026-03-29T02:30", "2026-03-29T03:30", "20260329T010000Z", "20260329T020000Z"},
      {"2026-03-29T02:00", "2026-03-29T02:00", "20260329T010000Z", "20260329T010000Z"},
      {"2026-03-29T01:59", "2026-03-29T03:30", "20260329T005900Z", "20260329T013000Z"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Start);
    TReadPayload Typed;
    Typed.Kind = FindKind("event");
    Typed.Values = {{"start", Case.Start}, {"end", Case.End}};
    EXPECT_EQ(Made(Typed, "DTSTART"), Case.MadeStart);
    EXPECT_EQ(Made(Typed, "DTEND"), Case.MadeEnd);
  }
}

TEST_F(EventTimesTest, DatesThePageCannotHoldAreLeftOutWithANote) {
  const struct {
    const char* Why;
    std::string Event;
    const char* Start; // as the page gets it
    const char* End;
    const char* Note;
  } Cases[] = {
      {"a start in the year 9999", "DTSTART:99990601T100000Z\r\nDTEND:99990601T110000Z\r\n", "", "",
       "start time 9999-06-01"},
      {"the last evening of 9998 in UTC is 9999 here", "DTSTART:99981231T233000Z\r\n", "", "",
       "start time 9999-01-01"},
      {"before 1900", "DTSTART;VALUE=DATE:18991231\r\n", "", "", "start time 1899-12-31"},
      {"an end in 9999: the start's", "DTSTART:20260701T100000Z\r\nDTEND:99990101T000000Z\r\n",
       "2026-07-01T12:00:00", "2026-07-01T12:00:00", "end time 9999-01-01"},
      {"a duration past 9998", "DTSTART:20260701T100000Z\r\nDURATION:P3000000D\r\n",
       "2026-07-01T12:00:00", "2026-07-01T12:00:00", "end time 10240-03-21"},
      {"the last minute the page holds", "DTSTART:99981231T225900Z\r\n", "9998-12-31T23:59:00",
       "9998-12-31T23:59:00", nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TReadPayload Read =
        ReadPayload("BEGIN:VEVENT\r\nSUMMARY:Far\r\n" + Case.Event + "END:VEVENT\r\n");
    EXPECT_EQ(Read.Values.at("start"), Case.Start);
    EXPECT_EQ(Read.Values.at("end"), Case.End);
    if (Case.Note) {
      EXPECT_TRUE(Notes(Read, Case.Note)) << (Read.NotKept.empty() ? "" : Read.NotKept.front());
      EXPECT_EQ(Read.Note.find("9999"), std::string::npos) << Read.Note;
    } else {
      EXPECT_TRUE(Read.NotKept.empty()) << Read.NotKept.front();
    }
  }
}

} // namespace
