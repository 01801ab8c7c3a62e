// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/PdfPage.h"

#include <QPainter>
#include <QPdfDocument>

#include <cmath>
#include <exception>

namespace {

QString ReasonOf(QPdfDocument::Error Error) {
  switch (Error) {
  case QPdfDocument::Error::None:
    return {};
  case QPdfDocument::Error::FileNotFound:
    return QStringLiteral("file not found");
  case QPdfDocument::Error::InvalidFileFormat:
    return QStringLiteral("not a PDF file, or a damaged one");
  case QPdfDocument::Error::IncorrectPassword:
    return QStringLiteral("the PDF file is protected by a password");
  case QPdfDocument::Error::UnsupportedSecurityScheme:
    return QStringLiteral("the PDF file's protection is not supported");
  case QPdfDocument::Error::DataNotYetAvailable:
  case QPdfDocument::Error::Unknown:
    break;
  }
  return QStringLiteral("the PDF file cannot be read");
}

} // namespace

int PdfFirstPage(const QString& FileName, int Dpi, long long MaxPixels, QImage& Page, QSize& Size,
                 QString& Reason) {
  try {
    QPdfDocument Document;
    if (const QPdfDocument::Error Error = Document.load(FileName);
        Error != QPdfDocument::Error::None || Document.pageCount() < 1) {
      Reason = Error == QPdfDocument::Error::None ? QStringLiteral("the PDF file has no page")
                                                  : ReasonOf(Error);
      return -1;
    }
    const QSizeF Points = Document.pagePointSize(0);
    const auto At = [&](double Scale) {
      return QSize(std::max(1, int(std::ceil(Points.width() * Scale))),
                   std::max(1, int(std::ceil(Points.height() * Scale))));
    };
    double Scale = Dpi / 72.0;
    Size = At(Scale);
    const double Pixels = double(Size.width()) * Size.height();
    if (Pixels > double(MaxPixels)) {
      // A page too large at Dpi is drawn smaller: the codes on a poster are large too.
      Scale *= std::sqrt(double(MaxPixels) / Pixels) * 0.999;
      if (Scale < 1 / 72.0)
        return 0;
    }
    const QSize Drawn = At(Scale);
    const QImage Rendered = Document.render(0, Drawn);
    if (Rendered.isNull()) {
      Reason = QStringLiteral("the PDF page cannot be drawn");
      return -1;
    }
    // Pages are drawn with a transparent paper; codes are read on white, as printed, and
    // in grey, which is all the readers look at and a quarter of the bytes to send.
    QImage Paper(Drawn, QImage::Format_Grayscale8);
    if (Paper.isNull()) {
      Reason = QStringLiteral("the PDF page is too large for the memory");
      return -1;
    }
    Paper.fill(Qt::white);
    QPainter Painter(&Paper);
    Painter.drawImage(0, 0, Rendered);
    Painter.end();
    Page = std::move(Paper);
    return 1;
  } catch (const std::exception& Error) {
    Reason = QString::fromUtf8(Error.what());
    return -1;
  }
}
