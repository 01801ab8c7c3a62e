// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/EventPage.h"

#include "ui_PageEvent.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// The locale's short date (and time) with the whole year and without seconds: "25"
// could be any century, and nobody plans an event to the second.
QString EventFormat(bool AllDay) {
  const QLocale Locale;
  QString Format = AllDay ? Locale.dateFormat(QLocale::ShortFormat)
                          : Locale.dateTimeFormat(QLocale::ShortFormat);
  if (!Format.contains(QLatin1String("yyyy")))
    Format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  Format.remove(QRegularExpression(QStringLiteral("[:.]ss(\\.z+)?")));
  return Format;
}

// The years that calendars and scanners read in a date.
const QDate FirstEventDate(1900, 1, 1), LastEventDate(9998, 12, 31);

} // namespace

TEventPage::TEventPage(Ui::TPageEvent& Form, QObject* Parent) : QObject(Parent), ui(Form) {
  // The next full hour, for an hour: what people most often plan.
  for (QDateTimeEdit* Edit : {ui.DateTimeEditEventStart, ui.DateTimeEditEventEnd})
    Edit->setDateRange(FirstEventDate, LastEventDate);
  SetEventFormats();
  const QDateTime Now = QDateTime::currentDateTime();
  const QDateTime Start(Now.date(), QTime(Now.time().hour(), 0));
  ui.DateTimeEditEventStart->setDateTime(Start.addSecs(3600));
  ui.DateTimeEditEventEnd->setDateTime(Start.addSecs(2 * 3600));
  FEventStart = ui.DateTimeEditEventStart->dateTime();
  connect(ui.DateTimeEditEventStart, &QDateTimeEdit::dateTimeChanged, this,
          &TEventPage::DateTimeEditEventStartChange);
  connect(ui.CheckBoxEventAllDay, &QCheckBox::toggled, this,
          &TEventPage::CheckBoxEventAllDayChange);
}

// A moved start takes the end along, as calendars do: the event keeps its length.
void TEventPage::DateTimeEditEventStartChange() {
  const QDateTime Start = ui.DateTimeEditEventStart->dateTime();
  const qint64 Shift = FEventStart.secsTo(Start);
  FEventStart = Start;
  if (Shift != 0) {
    QDateTimeEdit* End = ui.DateTimeEditEventEnd;
    End->setDateTime(End->dateTime().addSecs(Shift));
  }
}

// An all-day event shows no hours; the hours it hid come back when it is unticked.
void TEventPage::CheckBoxEventAllDayChange() {
  QDateTimeEdit* Start = ui.DateTimeEditEventStart;
  QDateTimeEdit* End = ui.DateTimeEditEventEnd;
  const bool AllDay = ui.CheckBoxEventAllDay->isChecked();
  if (AllDay) {
    FEventStartTime = Start->time();
    FEventEndTime = End->time();
  }
  {
    const QSignalBlocker QuietStart(Start), QuietEnd(End);
    SetEventFormats();
    if (!AllDay) {
      Start->setTime(FEventStartTime);
      End->setTime(FEventEndTime);
    }
  }
  FEventStart = Start->dateTime();
}

void TEventPage::SetEventFormats() {
  const QString Format = EventFormat(ui.CheckBoxEventAllDay->isChecked());
  ui.DateTimeEditEventStart->setDisplayFormat(Format);
  ui.DateTimeEditEventEnd->setDisplayFormat(Format);
}
