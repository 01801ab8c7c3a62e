#pragma once

#include <QByteArray>

class QImage;

// The symbol in Modules (one pixel per module, dark pixels black) as an SVG picture of
// one unit per module: a white square, viewBox 0 0 W W with W the width plus two quiet
// zones, and all dark modules as one path, drawn with crisp edges.
QByteArray SymbolSvg(const QImage& Modules, int QuietZone = 0);
