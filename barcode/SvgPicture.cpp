#include "SvgPicture.h"

#include <QImage>

void ForEachDarkRun(const QImage& Modules,
                    const std::function<void(int X, int Y, int Length)>& Visit) {
  const auto Dark = [&Modules](int X, int Y) { return qGray(Modules.pixel(X, Y)) < 128; };
  for (int Y = 0; Y < Modules.height(); ++Y)
    for (int X = 0; X < Modules.width();) {
      int Length = 0;
      while (X + Length < Modules.width() && Dark(X + Length, Y))
        ++Length;
      if (Length > 0)
        Visit(X, Y, Length);
      X += Length > 0 ? Length : 1;
    }
}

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
