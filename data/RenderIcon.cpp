// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the scalable icon to a square PNG: render-icon INPUT.svg SIZE OUTPUT.png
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
  return Icon.save(QString::fromLocal8Bit(argv[3]), "png") ? 0 : 1;
}
