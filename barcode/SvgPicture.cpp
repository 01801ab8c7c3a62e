// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SvgPicture.h"

#include "barcode/DarkRuns.h"

#include <QColor>
#include <QImage>

QByteArray SymbolSvg(const QImage& Modules, int QuietZone, QRgb Dark, QRgb Light,
                     const QByteArray& Width) {
  const QByteArray Side = QByteArray::number(Modules.width() + 2 * QuietZone);
  const QByteArray Shown = Width.isEmpty() ? Side : Width;
  QByteArray Path;
  ForEachDarkRun(Modules, [&Path, QuietZone](int X, int Y, int Length) {
    Path += 'M' + QByteArray::number(X + QuietZone) + ' ' + QByteArray::number(Y + QuietZone) +
            'h' + QByteArray::number(Length) + "v1h-" + QByteArray::number(Length) + 'z';
  });
  const auto Hex = [](QRgb Colour) { return QColor(Colour).name(QColor::HexRgb).toLatin1(); };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         Side + ' ' + Side + "\" width=\"" + Shown + "\" height=\"" + Shown +
         "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + Side + "\" height=\"" + Side +
         "\" fill=\"" + Hex(Light) + "\"/>\n<path fill=\"" + Hex(Dark) + "\" d=\"" + Path +
         "\"/>\n</svg>\n";
}
