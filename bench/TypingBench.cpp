// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// From a key press in the text memo to the painted symbol, in the real window on the
// offscreen platform, side by side with the bare libqrencode calls of the same text.
// Goals: the largest symbol within the bare cost + 2 ms, a short text within + 1 ms.
// Typing on the contact and Wi-Fi pages, with payloads of the same length, should cost
// what typing on the text page costs.
#include "app/Application.h"
#include "app/Pixmark_Main.h"
#include "content/ContactContent.h"

#include "BareClimb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>

namespace {

// Length bytes of prose: words and spaces, as people type.
std::string Prose(std::size_t Length) {
  static const std::string Words = "pixmark turns a piece of information into a qr code ";
  std::string Text;
  while (Text.size() < Length)
    Text += Words;
  Text.resize(Length);
  return Text;
}

void Bare(benchmark::State& State, std::size_t Length) {
  const std::string Text = Prose(Length - 1) + "a";
  for (auto _ : State)
    BareClimb(Text);
}

// Each iteration types one letter into Memo and then removes it, each followed by its
// paint.
void TypeInto(benchmark::State& State, QWidget& Window, QPlainTextEdit* Memo, std::size_t Length) {
  Window.show();
  if (!QTest::qWaitForWindowExposed(&Window))
    State.SkipWithError("window not shown");
  Memo->setPlainText(QString::fromStdString(Prose(Length - 1)));
  Memo->moveCursor(QTextCursor::End);
  Memo->setFocus();
  QApplication::processEvents();
  for (auto _ : State) {
    QTest::keyClick(Memo, Qt::Key_A);
    QApplication::processEvents();
    QTest::keyClick(Memo, Qt::Key_Backspace);
    QApplication::processEvents();
  }
  State.SetItemsProcessed(State.iterations() * 2);
}

void Typing(benchmark::State& State, std::size_t Length) {
  TPixmarkForm Form;
  TypeInto(State, Form, Form.findChild<QPlainTextEdit*>("MemoPlainText"), Length);
}

// The contact's note, with the note sized so that the card is Length bytes, as the text.
void TypingContact(benchmark::State& State, std::size_t Length) {
  TPixmarkForm Form;
  Form.CompletePages();
  Form.findChild<QLineEdit*>("EditContactLastName")->setText(QStringLiteral("X"));
  Form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(5);
  TContactContent Card;
  Card.SetLastName("X");
  const std::size_t Frame = Card.GetCode().size() + std::strlen("NOTE:\r\n");
  TypeInto(State, Form, Form.findChild<QPlainTextEdit*>("MemoContactNote"), Length - Frame);
}

// The Wi-Fi name, a line edit: one letter typed and removed per iteration, as above.
void TypingWiFi(benchmark::State& State, std::size_t Length) {
  TPixmarkForm Form;
  Form.CompletePages();
  Form.findChild<QLineEdit*>("EditWiFiPassword")->setText(QStringLiteral("password"));
  Form.findChild<QTabWidget*>("PageControl")->setCurrentIndex(4);
  auto* Edit = Form.findChild<QLineEdit*>("EditWiFiSSID");
  Form.show();
  if (!QTest::qWaitForWindowExposed(&Form))
    State.SkipWithError("window not shown");
  Edit->setText(QString::fromStdString(Prose(Length - 1)));
  Edit->end(false);
  Edit->setFocus();
  QApplication::processEvents();
  for (auto _ : State) {
    QTest::keyClick(Edit, Qt::Key_A);
    QApplication::processEvents();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QApplication::processEvents();
  }
  State.SetItemsProcessed(State.iterations() * 2);
}

// Qt's own share: the same typing into a bare text box of the memo's size.
void QtMemo(benchmark::State& State, std::size_t Length) {
  QPlainTextEdit Memo;
  Memo.resize(340, 330);
  TypeInto(State, Memo, &Memo, Length);
}

#define PIXMARK_CASE(Function, Name, Length)                                                       \
  BENCHMARK_CAPTURE(Function, Name, Length)                                                        \
      ->Unit(benchmark::kMillisecond)                                                              \
      ->Repetitions(3)                                                                             \
      ->ReportAggregatesOnly()
PIXMARK_CASE(Bare, largest, 2953);
PIXMARK_CASE(Typing, largest, 2953);
PIXMARK_CASE(QtMemo, largest, 2953);
PIXMARK_CASE(Bare, short, 12);
PIXMARK_CASE(Typing, short, 12);
PIXMARK_CASE(QtMemo, short, 12);
PIXMARK_CASE(TypingContact, largest, 2953);
PIXMARK_CASE(TypingContact, short, 80);
PIXMARK_CASE(Typing, contactshort, 80);
PIXMARK_CASE(TypingWiFi, short, 12);
PIXMARK_CASE(Typing, wifishort,
             35); // the Wi-Fi payload's length: 12 + "WIFI:T:WPA;S:;P:password;;"

// Prints keystroke-to-paint minus the bare encoding (medians); an iteration holds two
// keystrokes.
class TMarginReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.aggregate_name == "median")
        FTimes[R.run_name.function_name] = R.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* Case : {"largest", "short"}) {
      const double Bare = FTimes[std::string("Bare/") + Case];
      const double Keystroke = FTimes[std::string("Typing/") + Case] / 2;
      const double QtShare = FTimes[std::string("QtMemo/") + Case] / 2;
      std::printf("%s text: keystroke to paint %.3f ms, bare encoding %.3f ms, margin %.3f ms "
                  "(goal: at most %s), of which the text box alone %.3f ms\n",
                  Case, Keystroke, Bare, Keystroke - Bare, Case[0] == 'l' ? "2 ms" : "1 ms",
                  QtShare);
    }
    const auto Compare = [this](const char* What, const std::string& Page,
                                const std::string& Text) {
      std::printf("%s: keystroke to paint %.3f ms, on the text page %.3f ms, ratio %.2f\n", What,
                  FTimes[Page] / 2, FTimes[Text] / 2, FTimes[Page] / FTimes[Text]);
    };
    Compare("contact note, 2,953-byte card", "TypingContact/largest", "Typing/largest");
    Compare("contact note, 80-byte card", "TypingContact/short", "Typing/contactshort");
    Compare("Wi-Fi name, 35-byte payload", "TypingWiFi/short", "Typing/wifishort");
  }

private:
  std::map<std::string, double> FTimes;
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  TPixmarkApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  TMarginReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
}
