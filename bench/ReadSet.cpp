// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the reading benchmark's pictures: screenshots of 1,280 × 800 with one to five QR
// codes, each picture in one of the looks a received code has (plain, rotated, blurred,
// noisy, low-contrast, inverted, photographed with perspective). Also writes, for each
// picture, the payloads in it (NAME.txt, one a line).
//   read_set FOLDER [COUNT]
#include "support/CodePictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>

namespace {

QImage Blurred(const QImage& Picture) {
  const QImage Small =
      Picture.scaled(Picture.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return Small.scaled(Picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Noisy(QImage Picture, QRandomGenerator& Random) {
  for (int Y = 0; Y < Picture.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
    for (int X = 0; X < Picture.width(); ++X) {
      const int Grey = std::clamp(qGray(Line[X]) + int(Random.bounded(81)) - 40, 0, 255);
      Line[X] = qRgb(Grey, Grey, Grey);
    }
  }
  return Picture;
}

QImage LowContrast(QImage Picture) {
  for (int Y = 0; Y < Picture.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
    for (int X = 0; X < Picture.width(); ++X) {
      const int Grey = 110 + qGray(Line[X]) * 60 / 255;
      Line[X] = qRgb(Grey, Grey, Grey);
    }
  }
  return Picture;
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication Application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: read_set FOLDER [COUNT]\n");
    return 2;
  }
  const QString Folder = QString::fromLocal8Bit(argv[1]);
  const int Count = argc > 2 ? std::atoi(argv[2]) : 70;
  QRandomGenerator Random(22);
  const char* const Looks[] = {"plain",        "rotated",  "blurred",    "noisy",
                               "low-contrast", "inverted", "perspective"};
  for (int I = 0; I < Count; ++I) {
    const char* Look = Looks[I % 7];
    const int Codes = 1 + I % 5;
    std::vector<TPlacedCode> Placed;
    QStringList Payloads;
    for (int C = 0; C < Codes; ++C) {
      const QString Payload = QStringLiteral("https://example.org/%1/%2?k=%3")
                                  .arg(I)
                                  .arg(C)
                                  .arg(Random.bounded(100000));
      Payloads << Payload;
      // Five places in a row of cells, away from each other.
      const QPointF Centre(140 + (C % 3) * 420 + Random.bounded(60), 200 + (C / 3) * 380);
      const double Degrees = std::string(Look) == "rotated" ? 10 + Random.bounded(340) : 0;
      Placed.push_back({QRPicture(Payload.toStdString(), 4), Centre, Degrees});
    }
    QImage Picture = Page(1280, 800, Placed);
    const std::string Name = Look;
    if (Name == "blurred")
      Picture = Blurred(Picture);
    else if (Name == "noisy")
      Picture = Noisy(Picture, Random);
    else if (Name == "low-contrast")
      Picture = LowContrast(Picture);
    else if (Name == "inverted")
      Picture.invertPixels();
    else if (Name == "perspective")
      Picture = Perspective(Picture);
    const QString Base =
        Folder +
        QStringLiteral("/%1-%2").arg(I, 3, 10, QLatin1Char('0')).arg(QString::fromLatin1(Look));
    Picture.save(Base + QStringLiteral(".png"));
    QFile List(Base + QStringLiteral(".txt"));
    if (List.open(QIODevice::WriteOnly))
      List.write((Payloads.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  }
  return 0;
}
