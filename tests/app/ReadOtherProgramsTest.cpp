// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Codes that hold what other programs export (calendar entries, contact cards, places),
// dropped on the real window as pictures: the page they open, its note, and the symbol
// the page then shows.
#include "WindowFixture.h"

#include "support/CalendarExports.h"
#include "support/CentralEuropeanTime.h"
#include "support/CodePictures.h"

#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

#include <ctime>

namespace {

class ReadOtherProgramsTest : public WindowTest {
protected:
  void SetUp() override {
    tzset();
    WindowTest::SetUp();
  }
  void TearDown() override {
    Zone.reset();
    tzset();
  }

  // Drops Payload's symbol on the window and waits until it is read.
  void Read(const std::string& Payload) { ReadPicture(QRPicture(Payload, 3)); }
  void ReadPicture(const QImage& Picture) {
    QMimeData Data;
    Data.setData(QStringLiteral("image/png"), PngBytes(Picture));
    DropToRead(Data);
  }
  std::string Note() { return Find<QLabel>("LabelErrorText")->text().toStdString(); }
  // The value of a line of the symbol shown ("DTSTART"), "" when there is none.
  std::string ShownLine(const std::string& Name) {
    const std::string Payload = Shown().value_or("");
    const std::size_t At = Payload.find("\r\n" + Name + ":");
    if (At == std::string::npos)
      return {};
    const std::size_t Begin = At + Name.size() + 3;
    return Payload.substr(Begin, Payload.find("\r\n", Begin) - Begin);
  }

  // Central European time on the machine, given by rule.
  std::unique_ptr<TScopedEnv> Zone =
      std::make_unique<TScopedEnv>("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
};

TEST_F(ReadOtherProgramsTest, CalendarEntriesKeepTheirTimeInSummerAndWinter) {
  for (const TCalendarExport& Export : CalendarExports()) {
    SCOPED_TRACE(Export.Program);
    for (const auto& [Date, UTC] :
         {std::pair{"20260701", Export.Summer}, std::pair{"20260115", Export.Winter}}) {
      SCOPED_TRACE(Date);
      Read(CalendarExport(Export, Date));
      EXPECT_EQ(ShownKind(), "event");
      EXPECT_EQ(ShownLine("DTSTART"), UTC);
      EXPECT_EQ(Note().find("Not kept"), std::string::npos) << Note();
    }
  }
}

TEST_F(ReadOtherProgramsTest, AStartInTheSkippedHourMovesToTheChange) {
  Read("BEGIN:VEVENT\r\nSUMMARY:Nacht\r\nDTSTART;TZID=Europe/Berlin:20260329T023000\r\n"
       "DTEND;TZID=Europe/Berlin:20260329T033000\r\nEND:VEVENT\r\n");
  EXPECT_EQ(ShownKind(), "event");
  EXPECT_EQ(PageField("event", "start"), "2026-03-29T03:00:00");
  EXPECT_EQ(PageField("event", "end"), "2026-03-29T04:00:00") << "an hour, as written";
  EXPECT_EQ(ShownLine("DTSTART"), "20260329T010000Z");
  EXPECT_EQ(ShownLine("DTEND"), "20260329T020000Z");
  EXPECT_NE(Note().find("start in the hour that the clocks skip"), std::string::npos) << Note();
}

TEST_F(ReadOtherProgramsTest, DatesThePageCannotHoldAreNotClampedIntoIt) {
  Read("BEGIN:VEVENT\r\nSUMMARY:Jetzt\r\nDTSTART:20260701T100000Z\r\n"
       "DTEND:20260701T110000Z\r\nEND:VEVENT\r\n");
  ASSERT_EQ(ShownLine("DTSTART"), "20260701T100000Z");
  Read("BEGIN:VEVENT\r\nSUMMARY:Fern\r\nDTSTART:99990601T100000Z\r\n"
       "DTEND:99990601T110000Z\r\nEND:VEVENT\r\n");
  EXPECT_EQ(ShownKind(), "event");
  EXPECT_EQ(PageField("event", "summary"), "Fern");
  EXPECT_EQ(PageField("event", "start"), "2026-07-01T12:00:00") << "the page's time stays";
  EXPECT_EQ(ShownLine("DTSTART"), "20260701T100000Z") << "no 9998-12-31 23:59";
  EXPECT_NE(Note().find("start time 9999-06-01"), std::string::npos) << Note();
  EXPECT_EQ(Note().find("Event Fern, 9999"), std::string::npos) << Note();
}

TEST_F(ReadOtherProgramsTest, CardsAndPlacesOpenWithWhatTheyMean) {
  // As Apple's Contacts and Google Contacts export a web address.
  Read("BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
       "N:Doe;John;;;\r\nFN:John Doe\r\nitem1.URL;type=pref:http\\://www.ibm.com\r\n"
       "item1.X-ABLabel:_$!<HomePage>!$_\r\nEND:VCARD\r\n");
  EXPECT_EQ(ShownKind(), "contact");
  EXPECT_EQ(PageField("contact", "url"), "http://www.ibm.com");
  EXPECT_EQ(ShownLine("URL"), "http://www.ibm.com");

  // Old Outlook exports: vCard 2.1 in Windows-1252, no CHARSET.
  ReadPicture(WrittenPicture("QRCode",
                             "BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xFCller;J\xFCrgen\r\n"
                             "ORG:B\xE4"
                             "ckerei \x84Zur Br\xFC"
                             "cke\x93\r\nEND:VCARD\r\n",
                             300, 300, true));
  EXPECT_EQ(PageField("contact", "last-name"), "Müller");
  EXPECT_EQ(PageField("contact", "organization"), "Bäckerei „Zur Brücke“");

  Read("geo:NaN,inf");
  EXPECT_EQ(ShownKind(), "location");
  EXPECT_EQ(PageField("location", "latitude"), "");
  EXPECT_EQ(PageField("location", "longitude"), "");
  EXPECT_NE(Note().find("latitude NaN, longitude inf"), std::string::npos)
      << "said, though no symbol shows: " << Note();
  EXPECT_TRUE(Find<QPushButton>("ButtonOpenAsText")->isVisible());
  EXPECT_EQ(Shown(), std::nullopt);
}

} // namespace
