// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Values as people write them, through "pixmark make" and "batch" run as the built program:
// a place pasted whole or south of the equator, phone numbers with spaces, event times with
// an offset, Wi-Fi security by the names routers give it; and what is still refused.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "support/Decode.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const std::string CRLF = "\r\n";

std::string Event(const std::string& Start, const std::string& End) {
  return "BEGIN:VEVENT" + CRLF + "SUMMARY:Feier" + CRLF + "DTSTART:" + Start + CRLF +
         "DTEND:" + End + CRLF + "END:VEVENT" + CRLF;
}

class ValuesAsWrittenTest : public TFolderTest {
protected:
  TRun Make(const QStringList& Arguments) const {
    return RunPixmark(QStringList{QStringLiteral("make")} + Arguments, Folder.path());
  }
};

TEST_F(ValuesAsWrittenTest, MakeTakesWhatTheWindowTakes) {
  const struct {
    const char* Why;
    QStringList Arguments;
    std::string Payload;
  } Cases[] = {
      {"a place pasted whole, as the page takes it",
       {"location", "52.52, 13.40"},
       "geo:52.52,13.40"},
      {"a pasted place with decimal commas", {"location", "52,52; 13,40"}, "geo:52.52,13.40"},
      {"a negative latitude is a value, not an option",
       {"location", "-33.86", "--longitude", "151.2"},
       "geo:-33.86,151.2"},
      {"a negative longitude after its option",
       {"location", "40.7", "--longitude", "-74"},
       "geo:40.7,-74"},
      {"a pair south and west", {"location", "-33.86 -70.6"}, "geo:-33.86,-70.6"},
      {"a plus for north and east needs no sign in the payload",
       {"location", "+52.5", "--longitude", "+13.4"},
       "geo:52.5,13.4"},
      {"an SMS number written as the Call page takes it",
       {"sms", "+49 30 123456", "--message", "Hallo"},
       "smsto:+4930123456:Hallo"},
      {"dashes, dots and brackets", {"sms", "(030) 123-45.6"}, "smsto:030123456:"},
      {"the trunk zero after the country code", {"sms", "+49 (0)30 123"}, "smsto:+4930123:"},
      {"an event time an hour east of UTC",
       {"event", "Feier", "--start", "2026-12-24T18:00+01:00"},
       Event("20261224T170000Z", "20261224T180000Z")},
      {"in UTC, with seconds, the end too",
       {"event", "Feier", "--start", "2026-12-24T17:00:00Z", "--end", "2026-12-24 19:30Z"},
       Event("20261224T170000Z", "20261224T193000Z")},
      {"start and end at different offsets are compared as instants",
       {"event", "Feier", "--start", "2026-12-24T18:00+01:00", "--end", "2026-12-24T17:30Z"},
       Event("20261224T170000Z", "20261224T173000Z")},
      {"west of UTC across midnight, the offset without a colon",
       {"event", "Feier", "--start", "2026-12-24T22:00-0500"},
       Event("20261225T030000Z", "20261225T040000Z")},
      {"the window's list's name",
       {"wifi", "Home", "--security", "WPA/WPA2/WPA3", "--password", "longenough"},
       "WIFI:T:WPA;S:Home;P:longenough;;"},
      {"wpa2, as routers name it",
       {"wifi", "Home", "--security", "wpa2", "--password", "longenough"},
       "WIFI:T:WPA;S:Home;P:longenough;;"},
      {"a transition network takes WPA phones",
       {"wifi", "Home", "--security", "wpa2/wpa3", "--password", "longenough"},
       "WIFI:T:WPA;S:Home;P:longenough;;"},
      {"psk",
       {"wifi", "Home", "--security", "PSK", "--password", "longenough"},
       "WIFI:T:WPA;S:Home;P:longenough;;"},
      {"sae is WPA3",
       {"wifi", "Home", "--security", "sae", "--password", "longenough"},
       "WIFI:T:SAE;S:Home;P:longenough;;"},
      {"an open network", {"wifi", "Cafe", "--security", "open"}, "WIFI:T:nopass;S:Cafe;;"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    QFile::remove(Path("code.png"));
    const TRun Run = Make(Case.Arguments + QStringList{"-o", "code.png"});
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(DecodeFile(Path("code.png")), Case.Payload);
  }
}

TEST_F(ValuesAsWrittenTest, MakeStillRefusesWhatIsNoValueAndSaysWhy) {
  Write("keep.png", "old contents");
  const struct {
    const char* Why;
    QStringList Arguments;
    QString Said;
  } Cases[] = {
      {"letters in an SMS number",
       {"sms", "0800 FLOWERS"},
       "sms: phone: Please enter only digits as phone number!"},
      {"a plus inside an SMS number", {"sms", "030+123"}, "sms: phone:"},
      {"a day February does not have",
       {"event", "Feier", "--start", "2026-02-30"},
       "event: start: There is no such day in the calendar!"},
      {"a day April does not have, with a time",
       {"event", "Feier", "--start", "2026-04-31T10:00"},
       "event: start: There is no such day in the calendar!"},
      {"the 29th of February outside a leap year",
       {"event", "Feier", "--end", "2027-02-29", "--start", "2027-02-28"},
       "event: end: There is no such day in the calendar!"},
      {"an end before the start at the same offset",
       {"event", "Feier", "--start", "2026-12-24T18:00+01:00", "--end", "2026-12-24T17:30+01:00"},
       "event: end: The event cannot end before it starts!"},
      {"an offset no zone has",
       {"event", "Feier", "--start", "2026-12-24T18:00+19:00"},
       "event: start: Please write the date and time as 2026-07-01 18:30!"},
      {"an offset on a date alone",
       {"event", "Feier", "--start", "2026-12-24Z"},
       "event: start: Please write the date and time as 2026-07-01 18:30!"},
      {"an unknown security name lists the names",
       {"wifi", "Home", "--security", "wpa4", "--password", "longenough"},
       "wifi: security: Please choose wpa (or wpa2, wpa/wpa2, wpa2/wpa3, psk), wpa3 (or sae), "
       "wep or none (or open)!"},
      {"a longitude that is no number after a pasted pair's latitude alone",
       {"location", "52.52", "--longitude", "east"},
       "location: longitude:"},
      {"a dash and letters are still an option", {"location", "-x"}, "-x"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    const TRun Run = Make(Case.Arguments + QStringList{"-o", "keep.png"});
    EXPECT_NE(Run.Status, 0);
    EXPECT_TRUE(QString::fromUtf8(Run.Err).contains(Case.Said)) << Run.Err.constData();
    QFile Kept(Path("keep.png"));
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(Kept.readAll(), "old contents");
  }
}

TEST_F(ValuesAsWrittenTest, BatchTakesTheSameCells) {
  Write("in.csv", "name,kind,latitude,phone,start,security,ssid,password,summary\n"
                  "place,location,\"52.52, 13.40\",,,,,,\n"
                  "south,location,-33.86 151.2,,,,,,\n"
                  "text,sms,,+49 30 123456,,,,,\n"
                  "party,event,,,2026-12-24T18:00+01:00,,,,Feier\n"
                  "home,wifi,,,,wpa2,Home,longenough,\n");
  const TRun Run = RunPixmark({"batch", "in.csv", "-o", "{name}.png"}, Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_EQ(DecodeFile(Path("place.png")), "geo:52.52,13.40");
  EXPECT_EQ(DecodeFile(Path("south.png")), "geo:-33.86,151.2");
  EXPECT_EQ(DecodeFile(Path("text.png")), "smsto:+4930123456:");
  EXPECT_EQ(DecodeFile(Path("party.png")), Event("20261224T170000Z", "20261224T180000Z"));
  EXPECT_EQ(DecodeFile(Path("home.png")), "WIFI:T:WPA;S:Home;P:longenough;;");

  Write("bad.csv", "summary,start\nFeier,2026-02-30\n");
  const TRun Bad =
      RunPixmark({"batch", "bad.csv", "--kind", "event", "-o", "bad-{row}.png"}, Folder.path());
  EXPECT_EQ(Bad.Status, 1);
  EXPECT_TRUE(Bad.Err.contains("bad.csv:2: start: There is no such day in the calendar!"))
      << Bad.Err.constData();
  EXPECT_EQ(QDir(Folder.path()).entryList({"bad-*"}), QStringList());
}

} // namespace
