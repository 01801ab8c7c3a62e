// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/RunProgram.h"

#include "support/Decode.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

QImage LoadPicture(const QString& Path) {
  const QString Suffix = QFileInfo(Path).suffix().toLower();
  if (Suffix == QLatin1String("svg")) {
    QSvgRenderer Renderer(Path);
    QImage Image(Renderer.defaultSize() * 4, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Renderer.render(&Painter);
    return Image;
  }
  if (Suffix == QLatin1String("pdf")) {
    QTemporaryDir Folder;
    QProcess::execute(QStringLiteral(PIXMARK_PDFTOPPM),
                      {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), Path, Folder.filePath(QStringLiteral("p"))});
    return QImage(Folder.filePath(QStringLiteral("p.png")));
  }
  return QImage(Path);
}

std::optional<std::string> DecodeFile(const QString& Path) {
  const QImage Picture = LoadPicture(Path);
  if (Picture.isNull())
    return std::nullopt;
  return DecodeQR(Picture, false);
}

QString PdfText(const QString& Pdf) {
  QProcess Text;
  Text.start(QStringLiteral(PIXMARK_PDFTOTEXT), {Pdf, QStringLiteral("-")});
  Text.waitForFinished(30000);
  return QString::fromUtf8(Text.readAllStandardOutput()).simplified();
}

std::vector<int> CaptionLineHeights(const QImage& Picture, int Gap) {
  std::vector<int> Heights;
  int Run = 0, Light = 0;
  for (int Y = Picture.height() - 1; Y >= 0 && Light <= Gap; --Y) {
    bool Dark = false;
    for (int X = 0; X < Picture.width() && !Dark; ++X)
      Dark = qGray(Picture.pixel(X, Y)) < 128;
    if (Dark) {
      ++Run;
      Light = 0;
    } else {
      if (Run > 0)
        Heights.push_back(Run);
      Run = 0;
      Light += Heights.empty() ? 0 : 1;
    }
  }
  return Heights;
}

QImage TerminalModules(const QByteArray& Text) {
  const QStringList Lines = QString::fromUtf8(Text)
                                .remove(QStringLiteral("\x1b[30;107m"))
                                .remove(QStringLiteral("\x1b[0m"))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (Lines.isEmpty())
    return {};
  const int Width = int(Lines[0].size());
  QImage Image(Width, int(Lines.size()) * 2, QImage::Format_RGB32);
  Image.fill(Qt::white);
  for (int Y = 0; Y < Lines.size(); ++Y)
    for (int X = 0; X < Width && X < Lines[Y].size(); ++X) {
      const QChar C = Lines[Y][X];
      if (C == QChar(0x2588) || C == QChar(0x2580))
        Image.setPixel(X, 2 * Y, qRgb(0, 0, 0));
      if (C == QChar(0x2588) || C == QChar(0x2584))
        Image.setPixel(X, 2 * Y + 1, qRgb(0, 0, 0));
    }
  return Image;
}
