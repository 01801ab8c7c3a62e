// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QObject>

namespace Ui {
class TPageEvent;
}

// The event page's dates beyond what its kind composes: the years that calendars read,
// the locale's format (the date alone for an all-day event), the next full hour for an
// hour to start with, the end moved along with the start, and the hours that an all-day
// tick hides given back when it is unticked. Built with the page; its reactions run
// before the page's own, so that the page shows their outcome.
class TEventPage : public QObject {
public:
  explicit TEventPage(Ui::TPageEvent& Form, QObject* Parent = nullptr);

private:
  void DateTimeEditEventStartChange();
  void CheckBoxEventAllDayChange();
  void SetEventFormats();

  Ui::TPageEvent& ui;
  QDateTime FEventStart;                // the start before its last change
  QTime FEventStartTime, FEventEndTime; // the hours that an all-day tick hides
};
