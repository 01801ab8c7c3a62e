// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A label sheet of 10,000 URL codes with their captions (A4, 3 × 8 labels), written by
// Pixmark's own PDF writer or by cairo's PDF surface, drawn alike: each code's dark runs as
// rectangles over its light square, the caption as text under it. The codes and captions
// are made before the clock starts. Prints seconds, peak resident memory and file size.
//   bench_sheet_pdf pixmark|cairo FILE

#include "barcode/BarcodeQR.h"
#include "barcode/DarkRuns.h"
#include "cli/LabelSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cairo-pdf.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "pixmark") != 0 && std::strcmp(argv[1], "cairo") != 0)) {
    std::fprintf(stderr, "usage: bench_sheet_pdf pixmark|cairo FILE\n");
    return 2;
  }
  QGuiApplication App(argc, argv);
  const bool Cairo = std::strcmp(argv[1], "cairo") == 0;
  QString Error;
  const TSheetLayout Layout = *LayOutSheet(TSheetRequest(), Error);
  constexpr int Labels = 10000, QuietZone = 4;
  std::vector<QImage> Codes;
  std::vector<TLabelCaption> Captions;
  for (int Row = 1; Row <= Labels; ++Row) {
    TBarcodeQR Barcode;
    const std::string Url =
        "https://example.org/item/" + std::to_string(1000000 + Row).substr(1) + "?ref=batch";
    Barcode.SetText(Url);
    Codes.push_back(Barcode.GetModules());
    Captions.push_back(LabelCaption(Layout.Label, QString::fromStdString(Url)));
  }

  const auto Start = std::chrono::steady_clock::now();
  if (!Cairo) {
    QFile File(QString::fromLocal8Bit(argv[2]));
    File.open(QIODevice::WriteOnly);
    TLabelSheet Sheet(File, Layout, QuietZone, 0xFF000000, 0xFFFFFFFF, false);
    Sheet.Begin();
    for (int I = 0; I < Labels; ++I)
      Sheet.Add(LabelSymbol(Codes[std::size_t(I)]), Captions[std::size_t(I)]);
    Sheet.End();
  } else {
    constexpr double Pt = 72 / 25.4;
    cairo_surface_t* Surface =
        cairo_pdf_surface_create(argv[2], Layout.Page.width() * Pt, Layout.Page.height() * Pt);
    cairo_t* Cr = cairo_create(Surface);
    cairo_select_font_face(Cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    const int PerPage = Layout.Columns * Layout.Rows;
    for (int I = 0; I < Labels; ++I) {
      if (I > 0 && I % PerPage == 0)
        cairo_show_page(Cr);
      const int Column = I % PerPage % Layout.Columns, Row = I % PerPage / Layout.Columns;
      const TLabelCaption& Caption = Captions[std::size_t(I)];
      const QImage& Modules = Codes[std::size_t(I)];
      const double Left = Layout.First.x() + Column * (Layout.Label.width() + Layout.Gap.width());
      const double Top = Layout.First.y() + Row * (Layout.Label.height() + Layout.Gap.height());
      const double Side = std::min(Layout.Label.width(), Layout.Label.height() - Caption.RoomMm());
      const double SquareLeft = Left + (Layout.Label.width() - Side) / 2;
      const double SquareTop = Top + (Layout.Label.height() - Side - Caption.RoomMm()) / 2;
      cairo_set_source_rgb(Cr, 1, 1, 1);
      cairo_rectangle(Cr, SquareLeft * Pt, SquareTop * Pt, Side * Pt, Side * Pt);
      cairo_fill(Cr);
      const double Module = Side * Pt / (Modules.width() + 2 * QuietZone);
      cairo_save(Cr);
      cairo_translate(Cr, SquareLeft * Pt + QuietZone * Module,
                      SquareTop * Pt + QuietZone * Module);
      cairo_scale(Cr, Module, Module);
      cairo_set_source_rgb(Cr, 0, 0, 0);
      ForEachDarkRun(Modules,
                     [Cr](int X, int Y, int Length) { cairo_rectangle(Cr, X, Y, Length, 1); });
      cairo_fill(Cr);
      cairo_restore(Cr);
      cairo_set_font_size(Cr, Caption.FontMm * Pt);
      const double Step = Caption.BandMm / std::max<qsizetype>(1, Caption.Lines.size());
      for (qsizetype L = 0; L < Caption.Lines.size(); ++L) {
        const QByteArray Line = Caption.Lines[L].toUtf8();
        cairo_text_extents_t Extents;
        cairo_text_extents(Cr, Line.constData(), &Extents);
        cairo_move_to(Cr, (Left + Layout.Label.width() / 2) * Pt - Extents.x_advance / 2,
                      (SquareTop + Side + (L + 0.8) * Step) * Pt);
        cairo_show_text(Cr, Line.constData());
      }
    }
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  std::printf("%s: %.2f s, peak %.1f MB, file %.2f MB\n", argv[1], Seconds,
              Usage.ru_maxrss / 1024.0, QFileInfo(QString::fromLocal8Bit(argv[2])).size() / 1e6);
  return 0;
}
