// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// pixmark-pdf-page DPI MAX-PIXELS: the PDF on standard input, its first page on standard
// output. A program of its own, started by PdfDrawing.cpp for every PDF that is read, so
// that a PDF that the engine cannot finish (a page tree that holds itself, a stream that
// inflates without end) costs a process that is stopped, not the caller's thread or memory.
// Exit status 0: the page as a binary PGM; 3: too large, "WIDTH HEIGHT" at DPI; 1: the
// reason (English, UTF-8) why the file cannot be read.
#include "barcode/PdfPage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>

namespace {

int Answer(const QByteArray& Bytes, int Status) {
  std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), stdout);
  return std::fflush(stdout) == 0 ? Status : 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return 2;
  QCoreApplication Application(argc, argv);
  const int Dpi = std::atoi(argv[1]);
  const long long MaxPixels = std::atoll(argv[2]);
  // The engine reads files: the caller has bounded what it sends.
  QTemporaryFile File;
  if (!File.open())
    return Answer(File.errorString().toUtf8(), 1);
  char Chunk[65536];
  std::size_t Got;
  while ((Got = std::fread(Chunk, 1, sizeof Chunk, stdin)) > 0)
    if (File.write(Chunk, qint64(Got)) != qint64(Got))
      return Answer(File.errorString().toUtf8(), 1);
  if (!File.flush())
    return Answer(File.errorString().toUtf8(), 1);
  QImage Page;
  QSize Size;
  QString Reason;
  const int Drawn = PdfFirstPage(File.fileName(), Dpi, MaxPixels, Page, Size, Reason);
  if (Drawn < 0)
    return Answer(Reason.toUtf8(), 1);
  if (Drawn == 0)
    return Answer(QByteArray::number(Size.width()) + ' ' + QByteArray::number(Size.height()), 3);
  QByteArray Pgm;
  QBuffer Buffer(&Pgm);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buffer, "pgm");
  if (!Writer.write(Page))
    return Answer(Writer.errorString().toUtf8(), 1);
  return Answer(Pgm, 0);
}
