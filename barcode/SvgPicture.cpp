// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/SvgPicture.h"

#include "barcode/DarkRuns.h"

#include <QColor>
#include <QImage>

#include <charconv>
#include <string>

QByteArray SymbolSvg(const QImage& Modules, int QuietZone, QRgb Dark, QRgb Light,
                     const QByteArray& Width) {
  const QByteArray Side = QByteArray::number(Modules.width() + 2 * QuietZone);
  const QByteArray Shown = Width.isEmpty() ? Side : Width;
  // Numbers written straight into one buffer: a batch writes thousands of these paths.
  std::string Path;
  Path.reserve(std::size_t(Modules.width()) * std::size_t(Modules.height()) * 4);
  const auto Put = [&Path](int Number) {
    char Digits[12];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, Number).ptr;
    Path.append(Digits, End);
  };
  ForEachDarkRun(Modules, [&](int X, int Y, int Length) {
    Path += 'M';
    Put(X + QuietZone);
    Path += ' ';
    Put(Y + QuietZone);
    Path += 'h';
    Put(Length);
    Path += "v1h-";
    Put(Length);
    Path += 'z';
  });
  const auto Hex = [](QRgb Colour) { return QColor(Colour).name(QColor::HexRgb).toLatin1(); };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         Side + ' ' + Side + "\" width=\"" + Shown + "\" height=\"" + Shown +
         "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + Side + "\" height=\"" + Side +
         "\" fill=\"" + Hex(Light) + "\"/>\n<path fill=\"" + Hex(Dark) + "\" d=\"" +
         QByteArray::fromStdString(Path) + "\"/>\n</svg>\n";
}
