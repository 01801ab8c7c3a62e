// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Captions on label sheets, through "pixmark batch ... -o labels.pdf": shrunk to 4 pt, no
// further, wrapped onto up to three lines, else the row's error with the label size that
// would hold them; the PDF's text is the whole caption.
#include "cli/FolderTest.h"
#include "cli/RunProgram.h"

#include "support/Decode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LabelCaptionTest : public TFolderTest {
protected:
  QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files, QDir::Name); }
  // One label a page, Label ("WxHmm") large, one code a row of "text,caption".
  TRun Sheet(const QString& Label, const QStringList& More = {}) {
    return RunPixmark(QStringList{"batch", "rows.csv", "--kind", "text", "-o", "labels.pdf",
                                  "--sheet", Label, "--grid", "1x1", "--margin", "0", "--caption",
                                  "{caption}"} +
                          More,
                      Folder.path());
  }
};

// The first page of Pdf at 600 dpi, where a code on a low label has pixels enough.
QImage Page(const QString& Pdf) {
  QTemporaryDir Pages;
  QProcess::execute(QStringLiteral(PIXMARK_PDFTOPPM),
                    {"-r", "600", "-png", "-singlefile", Pdf, Pages.filePath("p")});
  return QImage(Pages.filePath("p.png"));
}

// Capitals at 4 pt in DejaVu Sans, in pixels at Dpi.
double CapHeight(int Dpi) {
  return 0.729 * 4.0 / 72 * Dpi;
}

} // namespace

TEST_F(LabelCaptionTest, ALongCaptionWrapsAtTheLeastSizeAndStaysWholeText) {
  const QByteArray Sixty = "TABLE TWELVE BY THE WINDOW ASK FOR THE DAILY SPECIAL MENU NO";
  const struct {
    QByteArray Caption;
    std::size_t Lines;
    const char* Why;
  } Rows[] = {
      {"TABLE TWELVE", 1, "fits at the label's own size"},
      {Sixty, 2, "too wide for one line at 4 pt"},
      {Sixty + " " + Sixty.left(40), 3, "three lines at 4 pt"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    Write("rows.csv", "text,caption\nhttps://example.org/table/12," + Row.Caption + "\n");
    const TRun Run = Sheet("40x30mm");
    ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
    EXPECT_EQ(DecodeFile(Path("labels.pdf")), "https://example.org/table/12");
    EXPECT_EQ(PdfText(Path("labels.pdf")), Row.Caption) << "no line cut short";
    // Lines are well under 1 mm apart; the symbol's quiet zone is further.
    const std::vector<int> Lines = CaptionLineHeights(Page(Path("labels.pdf")), int(600 / 25.4));
    EXPECT_EQ(Lines.size(), Row.Lines);
    for (const int Height : Lines)
      EXPECT_GE(Height, 0.9 * CapHeight(600)) << "a line of capitals at 4 pt or more";
  }
}

// A caption that does not fit is its row's error before anything is written, with the
// label size that holds it; --skip-bad writes the other rows; at the size it names, it fits.
TEST_F(LabelCaptionTest, ACaptionThatDoesNotFitItsLabelIsTheRowsError) {
  const QByteArray Sixty = "TABLE TWELVE BY THE WINDOW ASK FOR THE DAILY SPECIAL MENU NO";
  const struct {
    QString Label;
    QByteArray Caption;
    const char* Needs; // the message's end, its number captured
    const char* Why;
  } Rows[] = {
      {"30x30mm", Sixty.repeated(3),
       "the caption does not fit on the label at 4 pt, even on three lines: the labels need to be "
       "at least ([0-9.]+) mm wide",
       "more than three lines at 4 pt"},
      {"70x10mm", Sixty.repeated(2) + " " + Sixty.left(40),
       "the caption's lines at 4 pt leave the code less than half of the label: the labels need "
       "to be at least ([0-9.]+) mm high",
       "three lines on a low label"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Why);
    QFile::remove(Path("labels.pdf"));
    Write("rows.csv", "text,caption\nfirst,Short one\nsecond," + Row.Caption + "\n");
    const TRun Refused = Sheet(Row.Label);
    EXPECT_EQ(Refused.Status, 1) << Refused.Err.constData();
    const QRegularExpressionMatch Needed =
        QRegularExpression(QStringLiteral("rows.csv:3: --caption: ") + Row.Needs)
            .match(QString::fromUtf8(Refused.Err));
    ASSERT_TRUE(Needed.hasMatch()) << Refused.Err.constData();
    EXPECT_EQ(Files(), QStringList{"rows.csv"});

    const TRun Skipped = Sheet(Row.Label, {"--skip-bad"});
    EXPECT_EQ(Skipped.Status, 1) << Skipped.Err.constData();
    EXPECT_TRUE(Skipped.Err.contains("1 code written, 1 failed")) << Skipped.Err.constData();
    EXPECT_EQ(DecodeQR(Page(Path("labels.pdf")), false), "first");
    EXPECT_EQ(PdfText(Path("labels.pdf")), "Short one");

    // At the size the message asks for, the caption fits.
    const QStringList Size = Row.Label.chopped(2).split('x');
    const QString Wider = QString::fromLatin1(Row.Needs).contains("wide")
                              ? Needed.captured(1) + "x" + Size[1] + "mm"
                              : Size[0] + "x" + Needed.captured(1) + "mm";
    Write("rows.csv", "text,caption\nsecond," + Row.Caption + "\n");
    const TRun Fits = Sheet(Wider);
    ASSERT_EQ(Fits.Status, 0) << Wider.toStdString() << ": " << Fits.Err.constData();
    EXPECT_EQ(DecodeQR(Page(Path("labels.pdf")), false), "second");
    EXPECT_EQ(PdfText(Path("labels.pdf")), Row.Caption);
  }
}

// The caption that a label gets without --caption, what the code is, was not asked for: where
// it does not fit, it is cut short with "…" on its last line rather than failing its row.
TEST_F(LabelCaptionTest, AnUnaskedCaptionIsCutShortWhereItDoesNotFit) {
  const QByteArray Long = QByteArray("A LONG TEXT ON A SMALL LABEL ").repeated(8).trimmed();
  Write("rows.csv", "text\n" + Long + "\n");
  const TRun Run = RunPixmark({"batch", "rows.csv", "--kind", "text", "-o", "labels.pdf", "--sheet",
                               "30x30mm", "--grid", "1x1", "--margin", "0"},
                              Folder.path());
  ASSERT_EQ(Run.Status, 0) << Run.Err.constData();
  EXPECT_EQ(DecodeFile(Path("labels.pdf")), Long.toStdString());
  const QString Shown = PdfText(Path("labels.pdf"));
  EXPECT_TRUE(Shown.endsWith(QChar(0x2026))) << Shown.toStdString();
  EXPECT_TRUE(QString::fromLatin1(Long).startsWith(Shown.chopped(1))) << Shown.toStdString();
  EXPECT_GT(Shown.size(), 60) << "wrapped onto lines before it is cut";
}
