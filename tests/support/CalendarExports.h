// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// Calendar entries as other programs export them, written after their published formats:
// each with the VTIMEZONE block it writes, an event at 10:00 on its wall clock, and that
// time in UTC in summer (1 July 2026) and in winter (15 January 2026).
struct TCalendarExport {
  const char* Program;
  std::string Zone;       // the VTIMEZONE block
  std::string TZID;       // as the event's DTSTART names it (quoted where the program quotes)
  const char* Summer;     // 10:00 on 2026-07-01 in UTC, as DTSTART writes it
  const char* Winter;     // 10:00 on 2026-01-15 in UTC
  std::string Event = {}; // the program's own lines in the VEVENT
};

inline const std::vector<TCalendarExport>& CalendarExports() {
  static const std::vector<TCalendarExport> Exports = {
      {"Outlook: INTERVAL=1, a Windows zone name",
       "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\n"
       "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
       "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
       "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
       "W. Europe Standard Time", "20260701T080000Z", "20260115T090000Z",
       "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\nX-MS-OLK-AUTOFILLLOCATION:FALSE\r\n"
       "X-MS-OLK-CONFTYPE:0\r\n"},
      {"Exchange: INTERVAL=1, the United States' rules",
       "BEGIN:VTIMEZONE\r\nTZID:Pacific Standard Time\r\n"
       "BEGIN:STANDARD\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0700\r\nTZOFFSETTO:-0800\r\n"
       "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=1SU;BYMONTH=11\r\nEND:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:-0800\r\nTZOFFSETTO:-0700\r\n"
       "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=2SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
       "Pacific Standard Time", "20260701T170000Z", "20260115T180000Z"},
      {"Zimbra: WKST and INTERVAL=1, TZNAME, a name with slashes",
       "BEGIN:VTIMEZONE\r\nTZID:(GMT+01.00) Amsterdam / Berlin / Bern / Rome / Stockholm / "
       "Vienna\r\n"
       "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETTO:+0100\r\nTZOFFSETFROM:+0200\r\n"
       "RRULE:FREQ=YEARLY;WKST=MO;INTERVAL=1;BYMONTH=10;BYDAY=-1SU\r\nTZNAME:CET\r\n"
       "END:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETTO:+0200\r\nTZOFFSETFROM:+0100\r\n"
       "RRULE:FREQ=YEARLY;WKST=MO;INTERVAL=1;BYMONTH=3;BYDAY=-1SU\r\nTZNAME:CEST\r\n"
       "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
       "(GMT+01.00) Amsterdam / Berlin / Bern / Rome / Stockholm / Vienna", "20260701T080000Z",
       "20260115T090000Z"},
      {"Lotus Notes: BYHOUR and BYMINUTE that repeat the start, a quoted TZID",
       "BEGIN:VTIMEZONE\r\nTZID:Eastern\r\n"
       "BEGIN:STANDARD\r\nDTSTART:19501105T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
       "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=1SU;BYMONTH=11\r\nEND:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nDTSTART:19500312T020000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
       "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=2SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
       "END:VTIMEZONE\r\n",
       "\"Eastern\"", "20260701T140000Z", "20260115T150000Z",
       "X-LOTUS-BROADCAST:FALSE\r\nX-LOTUS-NOTESVERSION:2\r\nX-LOTUS-APPTTYPE:0\r\n"},
      {"Evolution: libical's block under a /softwarestudio.org/ name",
       "BEGIN:VTIMEZONE\r\nTZID:/softwarestudio.org/Tzfile/America/Chicago\r\n"
       "X-LIC-LOCATION:America/Chicago\r\n"
       "BEGIN:STANDARD\r\nTZNAME:CST\r\nDTSTART:19701101T020000\r\nTZOFFSETFROM:-0500\r\n"
       "TZOFFSETTO:-0600\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nTZNAME:CDT\r\nDTSTART:19700308T020000\r\nTZOFFSETFROM:-0600\r\n"
       "TZOFFSETTO:-0500\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
       "END:VTIMEZONE\r\n",
       "/softwarestudio.org/Tzfile/America/Chicago", "20260701T150000Z", "20260115T160000Z"},
      {"Evolution: a block of dates that no yearly rule gives; the TZID names the zone",
       "BEGIN:VTIMEZONE\r\nTZID:/softwarestudio.org/Tzfile/America/Chicago\r\n"
       "X-LIC-LOCATION:America/Chicago\r\n"
       "BEGIN:STANDARD\r\nTZNAME:CST\r\nDTSTART:20251102T020000\r\nTZOFFSETFROM:-0500\r\n"
       "TZOFFSETTO:-0600\r\nRDATE:20251102T020000,20261101T020000\r\nEND:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nTZNAME:CDT\r\nDTSTART:20260308T020000\r\nTZOFFSETFROM:-0600\r\n"
       "TZOFFSETTO:-0500\r\nRDATE:20260308T020000\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
       "/softwarestudio.org/Tzfile/America/Chicago", "20260701T150000Z", "20260115T160000Z"},
      {"Sunbird: a /mozilla.org/ name, rules in vzic's BYMONTHDAY form that are not followed",
       "BEGIN:VTIMEZONE\r\nTZID:/mozilla.org/20050126_1/Europe/Berlin\r\n"
       "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
       "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=SU;BYMONTHDAY=25,26,27,28,29,30,31\r\n"
       "END:STANDARD\r\n"
       "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
       "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=SU;BYMONTHDAY=25,26,27,28,29,30,31\r\n"
       "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n",
       "/mozilla.org/20050126_1/Europe/Berlin", "20260701T080000Z", "20260115T090000Z"},
  };
  return Exports;
}

// A VCALENDAR as Program writes it, with one event at 10:00 on Date ("20260701") in its
// zone, for an hour.
inline std::string CalendarExport(const TCalendarExport& Export, const std::string& Date) {
  return "BEGIN:VCALENDAR\r\nPRODID:-//Example//Calendar//EN\r\nVERSION:2.0\r\n"
         "METHOD:PUBLISH\r\n" +
         Export.Zone + "BEGIN:VEVENT\r\nUID:040000008200E00074C5B7101A82E008\r\n" +
         "SUMMARY:Meeting\r\nDTSTART;TZID=" + Export.TZID + ":" + Date + "T100000\r\n" +
         "DTEND;TZID=" + Export.TZID + ":" + Date + "T110000\r\n" + "DTSTAMP:20260101T000000Z\r\n" +
         Export.Event + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}
