#include "barcode/SvgPicture.h"

#include "barcode/DarkRuns.h"

#include <QImage>

QByteArray SymbolSvg(const QImage& Modules, int QuietZone) {
  const QByteArray Side = QByteArray::number(Modules.width() + 2 * QuietZone);
  QByteArray Path;
  ForEachDarkRun(Modules, [&Path, QuietZone](int X, int Y, int Length) {
    Path += 'M' + QByteArray::number(X + QuietZone) + ' ' + QByteArray::number(Y + QuietZone) +
            'h' + QByteArray::number(Length) + "v1h-" + QByteArray::number(Length) + 'z';
  });
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         Side + ' ' + Side + "\" width=\"" + Side + "\" height=\"" + Side +
         "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + Side + "\" height=\"" + Side +
         "\" fill=\"#ffffff\"/>\n<path fill=\"#000000\" d=\"" + Path + "\"/>\n</svg>\n";
}
