#pragma once

#include <QByteArray>

#include <functional>

class QImage;

// Calls Visit(X, Y, Length) for every horizontal run of dark modules in Modules (one
// pixel per module, dark pixels black), row by row from the top: the rectangles that a
// vector picture of the symbol is made of.
void ForEachDarkRun(const QImage& Modules,
                    const std::function<void(int X, int Y, int Length)>& Visit);

// The symbol in Modules (one pixel per module, dark pixels black) as an SVG picture of
// one unit per module: a white square, viewBox 0 0 W W with W the width plus two quiet
// zones, and all dark modules as one path, drawn with crisp edges.
QByteArray SymbolSvg(const QImage& Modules, int QuietZone = 0);
