#include "SvgPicture.h"

#include <QImage>

QByteArray SymbolSvg(const QImage& Modules, int QuietZone) {
  const int Width = Modules.width();
  const QByteArray Side = QByteArray::number(Width + 2 * QuietZone);
  // Each run of dark modules in a row is one rectangle of the path.
  QByteArray Path;
  for (int Y = 0; Y < Modules.height(); ++Y)
    for (int X = 0; X < Width;) {
      if (qGray(Modules.pixel(X, Y)) >= 128) {
        ++X;
        continue;
      }
      int Run = 1;
      while (X + Run < Width && qGray(Modules.pixel(X + Run, Y)) < 128)
        ++Run;
      Path += 'M' + QByteArray::number(X + QuietZone) + ' ' + QByteArray::number(Y + QuietZone) +
              'h' + QByteArray::number(Run) + "v1h-" + QByteArray::number(Run) + 'z';
      X += Run;
    }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         Side + ' ' + Side + "\" width=\"" + Side + "\" height=\"" + Side +
         "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + Side + "\" height=\"" + Side +
         "\" fill=\"#ffffff\"/>\n<path fill=\"#000000\" d=\"" + Path + "\"/>\n</svg>\n";
}
