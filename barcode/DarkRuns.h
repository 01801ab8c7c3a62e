#pragma once

#include <functional>

class QImage;

// Calls Visit(X, Y, Length) for every horizontal run of dark modules in Modules (one
// pixel per module, dark pixels black), row by row from the top: the rectangles that a
// vector picture of the symbol is made of.
void ForEachDarkRun(const QImage& Modules,
                    const std::function<void(int X, int Y, int Length)>& Visit);
