// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A paste of up to 10 MB into every text field of the real window (offscreen), then
// keystrokes in the same field, each timed to its paint. Goals: every paste gives control
// back within 1 s, and a keystroke afterwards costs at most 20 ms.
#include "app/Application.h"
#include "app/Pixmark_Main.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const std::pair<int, const char*> Fields[] = {{0, "MemoPlainText"},     {1, "EditHTTP"},
                                              {1, "EditGooglePlay"},    {2, "EditPhoneNumber"},
                                              {2, "MemoSMSText"},       {3, "EditEMailAdressMain"},
                                              {3, "EditEMailAdressCC"}, {3, "EditEMailAdressBCC"},
                                              {3, "EditEMailSubject"},  {3, "MemoEMailText"}};

QString Repeated(const QString& Piece, qsizetype Units) {
  QString Text = Piece.repeated(Units / Piece.size() + 1);
  Text.truncate(Units);
  return Text;
}

double Milliseconds(const QElapsedTimer& Clock) {
  return double(Clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  TPixmarkApplication Application(argc, argv);
  const struct {
    const char* Name;
    QString Text;
  } Pastes[] = {
      {"10 MB on one line", QString(10 << 20, 'a')},
      {"220 K units of emoji sequences",
       Repeated(QString::fromUtf8("👩‍👩‍👧‍👦"), 220000)},
      {"100 K combining marks on one letter", "a" + QString(100000, QChar(0x301))},
      {"10 MB of letters with 30 marks each", Repeated("a" + QString(30, QChar(0x301)), 10 << 20)},
  };
  constexpr int Keystrokes = 21;
  double WorstPaste = 0, WorstKeystroke = 0;
  std::printf("%-20s %-36s %9s %14s %12s\n", "field", "paste", "paste ms", "keystroke ms",
              "slowest ms");
  for (const auto& Paste : Pastes)
    for (const auto& [Page, Name] : Fields) {
      TPixmarkForm Form;
      Form.show();
      if (!QTest::qWaitForWindowExposed(&Form))
        return 1;
      Form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(Page);
      QWidget* Field = Form.findChild<QWidget*>(Name);
      Field->setFocus();
      QApplication::processEvents();
      QApplication::clipboard()->setText(Paste.Text);
      QElapsedTimer Clock;
      Clock.start();
      QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
      QApplication::processEvents();
      const double PasteTime = Milliseconds(Clock);
      std::vector<double> Times;
      for (int I = 0; I < Keystrokes; ++I) {
        Clock.restart();
        QTest::keyClick(Field, I % 2 ? Qt::Key_Backspace : Qt::Key_B);
        QApplication::processEvents();
        Times.push_back(Milliseconds(Clock));
      }
      std::sort(Times.begin(), Times.end());
      std::printf("%-20s %-36s %9.1f %14.2f %12.2f\n", Name, Paste.Name, PasteTime,
                  Times[Times.size() / 2], Times.back());
      WorstPaste = std::max(WorstPaste, PasteTime);
      WorstKeystroke = std::max(WorstKeystroke, Times[Times.size() / 2]);
    }
  std::printf("slowest paste %.1f ms (goal: at most 1000 ms), slowest median keystroke %.2f ms "
              "(goal: at most 20 ms)\n",
              WorstPaste, WorstKeystroke);
}
