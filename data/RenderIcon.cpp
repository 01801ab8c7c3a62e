// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the scalable icon to a square PNG: render-icon INPUT.svg SIZE OUTPUT.png
// An OUTPUT ending in .argb gets the bare premultiplied ARGB32 pixels in this machine's
// byte order instead, which the window takes as they are (no decoder, no image plugins).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(argc, argv);
  if (argc != 4)
    return 2;
  QSvgRenderer Renderer(QString::fromLocal8Bit(argv[1]));
  const int Size = QByteArray(argv[2]).toInt();
  if (!Renderer.isValid() || Size < 1)
    return 1;
  QImage Icon(Size, Size, QImage::Format_ARGB32_Premultiplied);
  Icon.fill(Qt::transparent);
  QPainter Painter(&Icon);
  Renderer.render(&Painter);
  Painter.end();
  const QString Output = QString::fromLocal8Bit(argv[3]);
  if (!Output.endsWith(QLatin1String(".argb")))
    return Icon.save(Output, "png") ? 0 : 1;
  QFile Raw(Output);
  const auto Bytes = Icon.sizeInBytes();
  return Raw.open(QIODevice::WriteOnly) &&
                 Raw.write(reinterpret_cast<const char*>(Icon.constBits()), Bytes) == Bytes
             ? 0
             : 1;
}
