// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QPushButton;
class QTabWidget;
class QWidget;

// One step back over a code read into a page: the page's fields as they were before the
// read, and the page that showed then.
//
// It is offered when the read replaced something beyond the page's first state (what the
// user typed, or an earlier read), through Ctrl+Z outside the text fields (and in a text
// field that has no typing of its own to undo) and through the button "Undo" beside the
// note line. The offer ends when it is used, when the page is changed or left, and at the
// next read.
class TReadUndo : public QObject {
  Q_OBJECT
public:
  // What the window keeps about a page beside its fields' values (whether each was typed
  // into): Get reads it, Put puts it back and shows the page anew.
  struct TPageMarks {
    std::function<std::vector<bool>(const QWidget* Sheet)> Get;
    std::function<void(const QWidget* Sheet, const std::vector<bool>& Marks)> Put;
  };

  // Pages is the window's page control; the button goes beside Window's note line
  // ("LabelErrorText"), and Note shows a passing line there.
  TReadUndo(QWidget* Window, QTabWidget* Pages, TPageMarks Marks,
            std::function<void(const QString&)> Note);
  ~TReadUndo() override;

  // Sheet's fields as they stand are its first state: called once a page is built.
  void PageBuilt(QWidget* Sheet);
  // Around a read that fills Sheet, before anything changes and after. A read that
  // Continues the last one (its text opened on the Text page) joins its step, so one undo
  // puts back both pages.
  void BeforeRead(QWidget* Sheet, bool Continues);
  void AfterRead();

  // Puts the pages back as they were before the read, and the page that showed then;
  // false when nothing is offered.
  bool Undo();
  bool Offered() const { return FOffered; }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  // A page's inputs: the bound fields' values (flags and choices first, as a read fills
  // them) and the address page's rows.
  struct TValues {
    std::vector<std::pair<QPointer<QWidget>, std::string>> Fields;
    std::vector<std::pair<QPointer<QWidget>, bool>> Rows;
    bool operator==(const TValues& Other) const;
  };
  struct TStep {
    QPointer<QWidget> Sheet;
    TValues Before;
    std::vector<bool> Marks;
  };
  static TValues ValuesOf(QWidget* Sheet);
  static void Restore(const TValues& Values);
  void Watch();
  void Unwatch();
  void Forget();

  QWidget* FWindow;
  QTabWidget* FPages;
  TPageMarks FMarks;
  std::function<void(const QString&)> FNote;
  QAction* FUndo;
  QPushButton* FButton;
  std::map<const QWidget*, TValues> FFirst; // each built page's first state
  std::vector<TStep> FSteps;                // the last read's pages, before it
  QPointer<QWidget> FShown;                 // the page that showed before it
  bool FOffered = false;
  // While the last read stands: its pages' changes and the page control's, and the text
  // fields whose Ctrl+Z may reach the undo.
  std::vector<QMetaObject::Connection> FWatch;
  std::vector<QPointer<QWidget>> FFiltered;
};
